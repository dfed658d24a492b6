#include "dsp/Q_356.h"
#include "dsp/StereoLanes.h"

const float Q_356::softClipOutputGain = std::pow (10.0f, -0.2f);
const float Q_356::sineFoldOutputGain = std::pow (10.0f, 0.2f);
const float Q_356::sineFoldAtZero = Q_356::sineFoldShape (0.0f);

Q_356::Q_356 (SampleRateRegistry* sampleRateRegistry)
    : registry (sampleRateRegistry),
      lowPass { OnePoleLP (sampleRateRegistry), OnePoleLP (sampleRateRegistry) }
{
    lowPass[0].y = lowPass[1].y = sineFoldShape (0.0f);

    for (auto& ramp : ramps)
        ramp.setCurrentAndTargetValue (0.0);
}

void Q_356::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (spec.sampleRate > 0.0)
        sampleRate = (int) spec.sampleRate;

    setCutoff (cutoffHz.load());

    for (auto& ramp : ramps)
    {
        ramp.reset ((int) std::floor (0.05 * (double) sampleRate));
        ramp.setCurrentAndTargetValue (0.0);
    }
}

void Q_356::setAmount (float a) noexcept
{
    if (a > 0.0001f)
    {
        amount.store (juce::jmin (1.0f, a));
        active.store (true);
    }
    else
    {
        active.store (false);
        amount.store (0.0f);
    }
}

void Q_356::setCutoff (float f) noexcept
{
    cutoffHz.store (f);

    const double rate = registry->sampleRate.load();
    const int divisor = juce::jmax (1, registry->rateDivisor.load());
    const float a = (float) std::exp (-2.0 * juce::MathConstants<double>::pi * (double) f / (rate / (double) (float) divisor));

    // A corner that leaves the coefficient outside [0, 1] would make the low-cut diverge.
    cutoffCoefficient.store (std::isfinite (a) ? juce::jlimit (0.0f, 1.0f, a) : 1.0f);
}

void Q_356::setCurve (int mode) noexcept
{
    if (mode != curveMode.load())
    {
        // Modes other than 0 and 1 keep the curve that was selected.
        if (mode == 1 || mode == 0)
            sineFoldSelected.store (mode == 1);

        curveMode.store (mode);
    }
}

void Q_356::process (juce::AudioBuffer<double>& buffer) noexcept
{
    const int channels = juce::jmin (2, buffer.getNumChannels());
    const int numSamples = buffer.getNumSamples();

    for (int c = 0; c < channels; ++c)
    {
        auto* samples = buffer.getWritePointer (c);

        if (! active.load (std::memory_order_relaxed))
            continue;

        for (int i = 0; i < numSamples; ++i)
            processSample (samples[i], c);
    }

    if (buffer.getNumChannels() > 0)
        buffer.getWritePointer (0);
}

void Q_356::runSoftClipPair (double* left, double* right, int numSamples) noexcept
{
#if Q482_STEREO_LANES_SSE2
    const __m128 minusOne = _mm_set1_ps (-1.0f);
    const __m128 plusOne = _mm_set1_ps (1.0f);
    const __m128d one = _mm_set1_pd (1.0);
    const __m128d three = _mm_set1_pd (3.0);
    const __m128d oneAndHalf = _mm_set1_pd (1.5);
    const __m128 outputGain = _mm_set1_ps (softClipOutputGain);

    for (int i = 0; i < numSamples; ++i)
    {
        const double gainLeft = ramps[0].getNextValue();
        const double gainRight = ramps[1].getNextValue();
        const __m128d x = _mm_set_pd (right[i], left[i]);

        // gain = (float) ramp value; in = (float) (gain x x)
        const __m128 gain = _mm_cvtpd_ps (_mm_set_pd (gainRight, gainLeft));
        __m128 v = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (gain), x));

        // v = jlimit (-1, 1, in): below -1 gives -1, above 1 gives 1, anything else (NaN too) stays.
        const __m128 below = _mm_cmplt_ps (v, minusOne);
        v = _mm_or_ps (_mm_and_ps (below, minusOne), _mm_andnot_ps (below, v));
        const __m128 above = _mm_cmplt_ps (plusOne, v);
        v = _mm_or_ps (_mm_and_ps (above, plusOne), _mm_andnot_ps (above, v));

        for (int pass = 0; pass < 3; ++pass)
        {
            const __m128d v2 = _mm_cvtps_pd (_mm_mul_ps (v, v));
            const __m128d shaped = _mm_mul_pd (_mm_sub_pd (one, _mm_div_pd (v2, three)),
                                               _mm_mul_pd (oneAndHalf, _mm_cvtps_pd (v)));
            v = _mm_cvtpd_ps (shaped);
        }

        const __m128d y = _mm_cvtps_pd (_mm_mul_ps (v, outputGain));
        const __m128d dry = _mm_cvtps_pd (_mm_sub_ps (plusOne, gain));
        const __m128d result = _mm_add_pd (_mm_mul_pd (dry, x), y);

        _mm_storel_pd (left + i, result);
        _mm_storeh_pd (right + i, result);
    }
#else
    runChannels<false> (left, right, numSamples);
#endif
}
