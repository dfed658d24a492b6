#pragma once

#include "dsp/ExactlyEqual.h"
#include "dsp/SampleRateRegistry.h"
#include "dsp/VCFilter.h"

#include <cmath>

// Two-pole Sallen-Key low-pass in trapezoidal (zero-delay feedback) form, feedback gain k;
// single precision. Cut-offs are kept within [20 Hz, 0.49 x rate].
// Threads: audio thread (the rate is read from the registry's atomic).
class SallenKeyFilter : public VCFilter
{
public:
    explicit SallenKeyFilter (SampleRateRegistry* sampleRateRegistry);
    ~SallenKeyFilter() override = default;

    void reset() override;

    void setParams (double cutoffHz, double resonance) override
    {
        const double rate = (double) (float) registry->sampleRate.load (std::memory_order_relaxed);

        // Once the owner's smoothers have settled the same inputs arrive every sample; the
        // design would come out identical, so the tangent is skipped.
        if (exactlyEqual (cutoffHz, lastCutoffHz) && exactlyEqual (resonance, lastResonance) && exactlyEqual (rate, lastRate))
            return;

        lastCutoffHz = cutoffHz;
        lastResonance = resonance;
        lastRate = rate;

        const double limit = 0.49 * rate;

        fc = (float) cutoffHz;
        if ((double) fc > limit)
            fc = (float) limit;
        else if (fc < 20.0f)
            fc = 20.0f;

        g = (float) std::tan (3.141592653589793 * (double) fc / rate);
        k = (float) (2.0 * resonance);

        const float d = (float) (1.0 + (double) g);
        A = (float) (1.0 / (double) (d * d - k * g));
        Ak = A * k;
        Ag = A * g;
        Agg = A * g * g;
        A1g = (float) ((double) A * (1.0 + (double) g));
        Ag1g = A1g * g;
    }

    float tick (float x) override { return step (x); }

    // The tick without virtual dispatch, for the owner's per-sample loop.
    float step (float x) noexcept
    {
        const float y1 = Ak * s2 + A1g * s1 + Ag1g * x;
        const float y2 = Ag * s1 + A1g * s2 + Agg * x;
        s1 = (float) (2.0 * (double) (y1 - k * y2) - (double) s1);
        s2 = (float) (2.0 * (double) y2 - (double) s2);
        return y2;
    }

    float getCutoff() const noexcept { return fc; }

private:
    float fc;
    float s1 = 0.0f, s2 = 0.0f;
    float g = 0.0f, k = 0.0f;
    float A = 1.0f, Ak = 0.0f, A1g = 0.0f, Ag1g = 0.0f, Ag = 0.0f, Agg = 0.0f;
    double lastCutoffHz = -1.0, lastResonance = -1.0, lastRate = 0.0;
};
