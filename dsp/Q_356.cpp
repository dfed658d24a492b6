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

    // The folder's low-cut starts again where a new unit starts; whatever it held before (a
    // non-finite value among it) must not outlive the preparation.
    for (auto& lowCut : lowPass)
        lowCut.y = sineFoldAtZero;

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

void Q_356::runSineFold (double* samples, int channel, int numSamples) noexcept
{
    constexpr int chunk = 64;
    float gains[chunk];
    float shapes[chunk];

    auto& ramp = ramps[channel];
    auto& lowCut = lowPass[channel];
    const float a = cutoffCoefficient.load (std::memory_order_relaxed);
    const double oneMinusA = 1.0 - (double) a;
    float state = lowCut.y;
    float lastIn = 0.0f;
    float lastShape = sineFoldAtZero;

    for (int start = 0; start < numSamples; start += chunk)
    {
        const int count = juce::jmin (chunk, numSamples - start);
        double* x = samples + start;

        // The shape depends on the folder's input alone, and the own oversampler holds every
        // sample for two outputs: an input equal to the one before reuses its shape.
        for (int i = 0; i < count; ++i)
        {
            const float gain = (float) ramp.getNextValue();
            const float in = toShapeInput ((double) gain * x[i]);
            gains[i] = gain;

            if (! exactlyEqual (in, lastIn))
            {
                lastIn = in;
                lastShape = exactlyEqual (in, 0.0f) ? sineFoldAtZero : sineFoldShape (in);
            }

            shapes[i] = lastShape;
        }

        for (int i = 0; i < count; ++i)
        {
            state = (float) (oneMinusA * (double) shapes[i] + (double) (a * state));
            const double y = (double) ((shapes[i] - state) * sineFoldOutputGain);
            x[i] = (double) (1.0f - gains[i]) * x[i] + y;
        }
    }

    if (numSamples > 0)
    {
        lowCut.a = a;
        lowCut.y = state;
    }
}

#if Q482_STEREO_LANES_SSE2
namespace
{
// Two stereo samples as four float lanes (left, right, next left, next right) and back.
inline __m128 toFloatLanes (__m128d first, __m128d second) noexcept
{
    return _mm_movelh_ps (_mm_cvtpd_ps (first), _mm_cvtpd_ps (second));
}

// clang-format off
inline __m128d lowLanes (__m128 v) noexcept  { return _mm_cvtps_pd (v); }
// clang-format on
inline __m128d highLanes (__m128 v) noexcept { return _mm_cvtps_pd (_mm_movehl_ps (v, v)); }

inline bool sameBits (__m128i a, __m128i b) noexcept
{
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (a, b)) == 0xffff;
}

struct SoftClipLanes
{
    explicit SoftClipLanes (float gain) noexcept : outputGain (_mm_set1_ps (gain)) {}

    const __m128 minusOne = _mm_set1_ps (-1.0f);
    const __m128 plusOne = _mm_set1_ps (1.0f);
    const __m128d one = _mm_set1_pd (1.0);
    const __m128d three = _mm_set1_pd (3.0);
    const __m128d oneAndHalf = _mm_set1_pd (1.5);
    const __m128 outputGain;

    // v = jlimit (-1, 1, in): below -1 gives -1, above 1 gives 1, anything else (NaN too) stays.
    __m128 limit (__m128 v) const noexcept
    {
        const __m128 below = _mm_cmplt_ps (v, minusOne);
        v = _mm_or_ps (_mm_and_ps (below, minusOne), _mm_andnot_ps (below, v));
        const __m128 above = _mm_cmplt_ps (plusOne, v);
        return _mm_or_ps (_mm_and_ps (above, plusOne), _mm_andnot_ps (above, v));
    }

    // One pass of the curve on the two float lanes that v2 and v widen to.
    __m128d pass (__m128d v2, __m128d v) const noexcept
    {
        return _mm_mul_pd (_mm_sub_pd (one, _mm_div_pd (v2, three)), _mm_mul_pd (oneAndHalf, v));
    }

    // One stereo sample: x as two lanes, its gains in the low two float lanes.
    __m128d oneSample (__m128d x, __m128 gain) const noexcept
    {
        __m128 v = limit (_mm_cvtpd_ps (_mm_mul_pd (lowLanes (gain), x)));

        for (int p = 0; p < 3; ++p)
            v = _mm_cvtpd_ps (pass (lowLanes (_mm_mul_ps (v, v)), lowLanes (v)));

        const __m128d y = lowLanes (_mm_mul_ps (v, outputGain));
        return _mm_add_pd (_mm_mul_pd (lowLanes (_mm_sub_ps (plusOne, gain)), x), y);
    }

    // Two stereo samples side by side, so their chains of divisions overlap.
    void twoSamples (__m128d x0, __m128d x1, __m128 gain, __m128d& result0, __m128d& result1) const noexcept
    {
        __m128 v = limit (toFloatLanes (_mm_mul_pd (lowLanes (gain), x0), _mm_mul_pd (highLanes (gain), x1)));

        for (int p = 0; p < 3; ++p)
        {
            const __m128 v2 = _mm_mul_ps (v, v);
            v = toFloatLanes (pass (lowLanes (v2), lowLanes (v)), pass (highLanes (v2), highLanes (v)));
        }

        const __m128 y = _mm_mul_ps (v, outputGain);
        const __m128 dry = _mm_sub_ps (plusOne, gain);
        result0 = _mm_add_pd (_mm_mul_pd (lowLanes (dry), x0), lowLanes (y));
        result1 = _mm_add_pd (_mm_mul_pd (highLanes (dry), x1), highLanes (y));
    }
};
} // namespace
#endif

void Q_356::runSoftClipPair (double* left, double* right, int numSamples) noexcept
{
#if Q482_STEREO_LANES_SSE2
    const SoftClipLanes clip (softClipOutputGain);
    int i = 0;

    // Two stereo samples per step; each lane performs the scalar path's single- and double-
    // precision operations in the same order. The curve has no state, so a sample equal in every
    // bit to the one before, with the same gains, gives the same result: the own oversampler
    // holds every sample for two outputs, and such a pair costs one curve instead of two.
    for (; i + 2 <= numSamples; i += 2)
    {
        const double gainLeft0 = ramps[0].getNextValue();
        const double gainRight0 = ramps[1].getNextValue();
        const double gainLeft1 = ramps[0].getNextValue();
        const double gainRight1 = ramps[1].getNextValue();
        const __m128d x0 = _mm_set_pd (right[i], left[i]);
        const __m128d x1 = _mm_set_pd (right[i + 1], left[i + 1]);

        // gain = (float) ramp value, lanes left, right, next left, next right
        const __m128 gain = toFloatLanes (_mm_set_pd (gainRight0, gainLeft0), _mm_set_pd (gainRight1, gainLeft1));
        const __m128i gainBits = _mm_castps_si128 (gain);
        __m128d result0, result1;

        if (sameBits (_mm_castpd_si128 (x0), _mm_castpd_si128 (x1))
            && sameBits (gainBits, _mm_shuffle_epi32 (gainBits, _MM_SHUFFLE (1, 0, 3, 2))))
        {
            result0 = result1 = clip.oneSample (x0, gain);
        }
        else
        {
            clip.twoSamples (x0, x1, gain, result0, result1);
        }

        _mm_storel_pd (left + i, result0);
        _mm_storeh_pd (right + i, result0);
        _mm_storel_pd (left + i + 1, result1);
        _mm_storeh_pd (right + i + 1, result1);
    }

    if (i < numSamples)
        runSoftClip (left + i, right + i, numSamples - i);
#else
    runSoftClip (left, right, numSamples);
#endif
}
