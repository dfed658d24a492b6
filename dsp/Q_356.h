#pragma once

#include "dsp/ExactlyEqual.h"
#include "dsp/OnePoleLP.h"
#include "dsp/SampleRateRegistry.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cmath>
#include <limits>

// Per-sample saturation: the dry sample plus a shaped copy scaled by a ramped amount, through a
// three-fold soft clipper (curve 0) or a sine folder with a one-pole low-cut (curve 1). The
// shaping runs in single precision.
//
// Threads: prepare and setCurve while audio is stopped. setAmount and setCutoff on any thread
// while audio runs: they store atomics, and the audio side hands the new amount to its ramps
// on its next sample. perSample, processSample and process are audio-thread calls and never
// allocate. Channels other than 0 and 1 pass unchanged.
class Q_356
{
public:
    explicit Q_356 (SampleRateRegistry* sampleRateRegistry);
    virtual ~Q_356() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);

    // Above 0.0001 activates the model with min (1, a); otherwise bypasses it with amount 0.
    void setAmount (float a) noexcept;
    void setCutoff (float f) noexcept;
    void setCurve (int mode) noexcept;

    // What the chain calls once per sample and channel: the active function, or nothing while
    // the model is bypassed.
    void perSample (double& x, int channel) noexcept
    {
        if (active.load (std::memory_order_relaxed))
            processSample (x, channel);
    }

    void processSample (double& x, int channel) noexcept
    {
        if (channel != 0 && channel != 1)
            return;

        auto& ramp = ramps[channel];
        const double wanted = (double) amount.load (std::memory_order_relaxed);

        if (! exactlyEqual (wanted, ramp.getTargetValue()))
            ramp.setTargetValue (wanted);

        const float g = (float) ramp.getNextValue();
        const float in = toShapeInput ((double) g * x);
        const double y = sineFoldSelected.load (std::memory_order_relaxed) ? sineFoldCurve (in, channel)
                                                                           : softClipCurve (in, channel);
        x = (double) (1.0f - g) * x + y;
    }

    void processSampleBypassed (double&, int) noexcept {}

    // Every sample of channels 0 and 1 through perSample; the buffer is marked not clear.
    void process (juce::AudioBuffer<double>& buffer) noexcept;

    // What perSample does to every sample of channel 0 (left) and channel 1 (right, or null for
    // one channel): the channels share nothing, so running them side by side or one after the
    // other gives what running them sample by sample gives. The amount is taken over once for
    // the block, the curve chosen once.
    void processChannels (double* left, double* right, int numSamples) noexcept
    {
        if (! active.load (std::memory_order_relaxed) || numSamples <= 0)
            return;

        const double wanted = (double) amount.load (std::memory_order_relaxed);

        for (auto& ramp : ramps)
            if (! exactlyEqual (wanted, ramp.getTargetValue()))
                ramp.setTargetValue (wanted);

        if (sineFoldSelected.load (std::memory_order_relaxed))
        {
            runSineFold (left, 0, numSamples);

            if (right != nullptr)
                runSineFold (right, 1, numSamples);
        }
        else if (right != nullptr)
        {
            runSoftClipPair (left, right, numSamples);
        }
        else
        {
            runSoftClip (left, right, numSamples);
        }
    }

    static double softClipCurve (float in) noexcept
    {
        float v = juce::jlimit (-1.0f, 1.0f, in);

        for (int pass = 0; pass < 3; ++pass)
        {
            const float v2 = v * v;
            v = (float) ((1.0 - (double) v2 / 3.0) * (1.5 * (double) v));
        }

        return (double) (v * softClipOutputGain);
    }

    double softClipCurve (float in, int) const noexcept { return softClipCurve (in); }

    // The curves' input in single precision, its magnitude kept within the largest finite float:
    // the folder's sine of an infinity is a NaN that its low-cut would keep for good.
    static float toShapeInput (double scaled) noexcept
    {
        constexpr double largest = (double) std::numeric_limits<float>::max();
        return (float) juce::jlimit (-largest, largest, scaled);
    }

    // The folder's chain before the low-cut; its value at 0 is where the low-cut starts.
    static float sineFoldShape (float in) noexcept
    {
        float s = std::sin (in);

        // Below 1/16, s^8 is less than half a unit in the last place of s, so s^8 + s rounds to s
        // (a zero may change sign, which the subtraction that follows drops): the seven products
        // would change nothing, and this is where the folder spends most of its input range.
        const float s8Plus = std::abs (s) < 0.0625f ? s : s * s * s * s * s * s * s * s + s;
        s = std::sin (s8Plus - 0.1f);
        const float s4 = s * s * s * s;
        s = std::sin (s4 + s - 0.1f);
        return s * s + s - 0.1f;
    }

    double sineFoldCurve (float in, int channel) noexcept
    {
        float y = sineFoldShape (in);
        auto& lp = lowPass[channel];
        lp.a = cutoffCoefficient.load (std::memory_order_relaxed);
        lp.y = (float) ((1.0 - (double) lp.a) * (double) y + (double) (lp.a * lp.y));
        y = y - lp.y;
        return (double) (y * sineFoldOutputGain);
    }

    float getAmount() const noexcept { return amount.load(); }
    bool isActive() const noexcept { return active.load(); }
    float getCutoff() const noexcept { return cutoffHz.load(); }
    float getCutoffCoefficient() const noexcept { return cutoffCoefficient.load(); }
    double getRampValue (int channel) const noexcept { return ramps[channel & 1].getCurrentValue(); }
    float getLowPassState (int channel) const noexcept { return lowPass[channel & 1].y; }

    static const float softClipOutputGain;
    static const float sineFoldOutputGain;
    static const float sineFoldAtZero; // the folder's chain at an input of exactly zero, where silence keeps it

private:
    // The soft clip a sample at a time (right may be null).
    void runSoftClip (double* left, double* right, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = softClipSample (left[i], ramps[0].getNextValue());

            if (right != nullptr)
                right[i] = softClipSample (right[i], ramps[1].getNextValue());
        }
    }

    static double softClipSample (double x, double g) noexcept
    {
        const float gain = (float) g;
        const float in = (float) ((double) gain * x);
        return (double) (1.0f - gain) * x + softClipCurve (in);
    }

    // The sine folder over one channel, in chunks of two passes: first the gains and the shapes
    // (the sine calls), then the low-cut and the mix. The low-cut's recursion then runs in
    // registers, free of calls that would push its state out to memory on every sample. The
    // coefficient is the one in force when the block starts.
    void runSineFold (double* samples, int channel, int numSamples) noexcept;

    // The soft clip of both channels as the two lanes of one register; each lane performs the
    // scalar path's single- and double-precision operations in the same order.
    void runSoftClipPair (double* left, double* right, int numSamples) noexcept;

    SampleRateRegistry* registry;
    std::atomic<float> amount { 0.5f };
    std::atomic<bool> active { false };
    std::atomic<int> curveMode { 0 };
    std::atomic<bool> sineFoldSelected { false };
    OnePoleLP lowPass[2];
    std::atomic<float> cutoffHz { 3.0f };
    std::atomic<float> cutoffCoefficient { 1.0f };
    int sampleRate = 44100;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> ramps[2];

    JUCE_DECLARE_NON_COPYABLE (Q_356)
};
