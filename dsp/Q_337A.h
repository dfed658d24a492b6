#pragma once

#include "dsp/AbsModule.h"
#include "dsp/IBlock.h"
#include "dsp/OnePoleHP.h"
#include "dsp/OnePoleLP.h"
#include "dsp/SallenKeyFilter.h"

#include <algorithm>
#include <atomic>

// One channel of the "Air" resonant low-pass: input scaling, a 10 Hz DC blocker, 10 Hz
// smoothing of the cut-off and resonance targets and a Sallen-Key model; single precision.
//
// Threads: the targets (setCutoffTarget, setResonanceTarget) may be written from any thread
// while audio runs (atomics). processSample and process are audio-thread calls and never
// allocate. Rate changes reach the block through the registry while audio is stopped.
class Q_337A : public AbsModule
{
public:
    class FilterBlock : public IBlock
    {
    public:
        explicit FilterBlock (SampleRateRegistry* sampleRateRegistry);
        ~FilterBlock() override;

        void sampleRateChanged (double newRate, double oldRate) override;
        double tick (const Frame& frame) override { return airStep (frame.input); }
        float lastOutput() override { return lastY; }

        double airStep (double x) noexcept
        {
            const float target = cutoffTarget.load (std::memory_order_relaxed);
            const float resonance = resonanceTarget.load (std::memory_order_relaxed);

            const float ac = cutoffSmoother.a;
            cutoffSmoother.y = (float) ((double) (1.0f - ac) * (double) target + (double) (ac * cutoffSmoother.y));
            const float ar = resonanceSmoother.a;
            resonanceSmoother.y = (float) ((double) (1.0f - ar) * (double) resonance + (double) (ar * resonanceSmoother.y));

            model.setParams ((double) cutoffSmoother.y, (double) resonanceSmoother.y);

            const double scaled = (double) inputGain * x;
            const float u = (float) std::clamp (scaled, -largestScaledInput, largestScaledInput);
            const float ad = dcBlocker.a;
            dcBlocker.lp = (1.0f - ad) * u + ad * dcBlocker.lp;
            const float v = u - dcBlocker.lp;

            lastY = model.step (v) / inputGain;
            return (double) lastY;
        }

        void resetStates() noexcept;

        // The scaled input is held within this, far above any signal and far enough below the
        // float maximum that the resonance and the rescaling cannot overflow single precision:
        // an infinity there would leave the model's states NaN for good.
        static constexpr double largestScaledInput = 1.0e30;

        float inputGain;
        OnePoleHP dcBlocker;
        SallenKeyFilter model;
        std::atomic<float> cutoffTarget { 0.0f };
        std::atomic<float> resonanceTarget { 0.0f };
        OnePoleLP cutoffSmoother;
        OnePoleLP resonanceSmoother;

    private:
        void computeCoefficients() noexcept;
        float lastY = 0.0f;
    };

    explicit Q_337A (SampleRateRegistry* sampleRateRegistry);
    ~Q_337A() override;

    void reset() override;

    void setCutoffTarget (float hz) noexcept { block.cutoffTarget.store (hz, std::memory_order_relaxed); }
    void setResonanceTarget (float r) noexcept { block.resonanceTarget.store (r, std::memory_order_relaxed); }

    double processSample (double x) noexcept { return block.airStep (x); }
    void process (double* samples, int numSamples) noexcept;

    // left through one unit and right through another, side by side sample by sample: the two
    // recursions are independent, so they overlap in the pipeline.
    static void processPair (Q_337A& leftUnit, Q_337A& rightUnit, double* left, double* right, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = leftUnit.block.airStep (left[i]);
            right[i] = rightUnit.block.airStep (right[i]);
        }
    }

    FilterBlock block;
};
