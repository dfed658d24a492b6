/*
 * Filters a signal at a multiple of the target rate and computes only the output samples that are
 * kept. prepare designs the taps and lays out the phase memory; process then deals the input into
 * phases chunk by chunk, has sumWindows form the outputs and moves the newest samples to the front
 * as history. A length of 0 marks the undesigned state throughout.
 */
#include "dsp/FirDecimator.h"
#include "dsp/StereoLanes.h"

#include <algorithm>
#include <cmath>

void FirDecimator::prepare (double newRate, double cutoffHz, int newFactor, int order)
{
    // Clearing comes before the argument check, so a rejected call also discards the previous
    // design.
    taps.clear();
    phases.clear();
    tapOffsets.clear();
    length = 0;

    if (! (newRate > 0.0) || newFactor < 1 || order < 0)
        return;

    rate = newRate;
    factor = newFactor;
    highRate = (double) factor * rate;

    // N is always odd, which gives the filter a centre tap. Order 4 with factor 2 gives N = 5, pad
    // = 1 and length = 6. When N is already a multiple of the factor, pad is a whole factor of
    // zeros, not 0.
    const int N = order + (order & 1) + 1;
    const int M = N - 1;
    const int half = M / 2;
    const int pad = factor - (N % factor);
    length = (size_t) (N + pad);

    const double twoPi = 2.0 * 3.141592653589793;
    // The corner lies midway between half the target rate and cutoffHz, as a fraction of the high
    // rate. For 48 kHz, 20 kHz and factor 4 that is 22000 / 192000, about 0.115.
    const double fc = (0.5 * rate + cutoffHz) * 0.5 / ((double) factor * rate);

    taps.assign (length, 0.0);

    for (int i = 0; i < N; ++i)
    {
        double value;

        if (i == half)
        {
            // The limit of sin (twoPi fc n) / n at n = 0, where the formula below would divide by
            // zero. The window is 1 at the centre, so no factor is missing.
            value = twoPi * fc;
        }
        else
        {
            const double window = M > 0 ? 0.4265907136715391 - 0.4965606190885641 * std::cos (twoPi * i / M)
                                              + 0.07684866723989682 * std::cos (2.0 * twoPi * i / M)
                                        : 1.0;
            const double n = (double) (i - half);
            value = window * std::sin (twoPi * fc * n) / n;
        }

        taps[(size_t) (pad + i)] = value;
    }

    double sum = 0.0;
    for (double tap : taps)
        sum += tap;

    // Scales the taps to a sum of 1, to single precision, so a constant input keeps its level.
    const double normaliser = (double) (float) (1.0 / sum);
    for (double& tap : taps)
        tap *= normaliser;

    phaseHistory = length / (size_t) factor;
    phaseStride = phaseHistory + (size_t) chunkOutputs;
    phases.assign (phaseStride * (size_t) factor, 0.0);

    tapOffsets.resize (length);
    // With length 6 and factor 2, phaseHistory is 3 and phaseStride 67. Tap 5 then gets 67 + 2 + 1
    // = 70, which is slot 3 of phase 1: the first new sample.
    for (size_t j = 0; j < length; ++j)
        tapOffsets[j] = (j % (size_t) factor) * phaseStride + j / (size_t) factor + 1;
}

void FirDecimator::process (const double* in, double* out, int numOut) noexcept
{
    if (length == 0)
        return;

    const size_t step = (size_t) factor;

    for (int done = 0; done < numOut;)
    {
        const int count = std::min (chunkOutputs, numOut - done);

        for (size_t r = 0; r < step; ++r)
        {
            double* phase = phases.data() + r * phaseStride + phaseHistory;

            for (int k = 0; k < count; ++k)
                phase[k] = in[(size_t) k * step + r];
        }

        in += (size_t) count * step;
        // The offsets refer to the chunk just written, so the sums must be taken before the
        // history moves.
        sumWindows (out + done, count);

        // The newest samples of each phase become the history for what follows.
        for (size_t r = 0; r < step; ++r)
        {
            double* phase = phases.data() + r * phaseStride;
            // The ranges can overlap, but count is at least 1, so the source lies ahead of the
            // destination and a forward copy works.
            std::copy (phase + count, phase + count + phaseHistory, phase);
        }

        done += count;
    }
}

void FirDecimator::sumWindows (double* out, int count) const noexcept
{
    const double* t = taps.data();
    const size_t* offsets = tapOffsets.data();
    const double* p = phases.data();
    int k = 0;

#if Q482_STEREO_LANES_SSE2
    // Sixteen outputs at a time: eight independent sums keep the adder busy.
    for (; k + 16 <= count; k += 16)
    {
        __m128d s[8];
        for (auto& lane : s)
            lane = _mm_setzero_pd();

        for (size_t j = 0; j < length; ++j)
        {
            const __m128d tap = _mm_set1_pd (t[j]);
            const double* w = p + offsets[j] + k;

            for (int g = 0; g < 8; ++g)
                s[g] = _mm_add_pd (s[g], _mm_mul_pd (tap, _mm_loadu_pd (w + 2 * g)));
        }

        for (int g = 0; g < 8; ++g)
            _mm_storeu_pd (out + k + 2 * g, s[g]);
    }

    for (; k + 2 <= count; k += 2)
    {
        __m128d sum = _mm_setzero_pd();

        for (size_t j = 0; j < length; ++j)
            sum = _mm_add_pd (sum, _mm_mul_pd (_mm_set1_pd (t[j]), _mm_loadu_pd (p + offsets[j] + k)));

        _mm_storeu_pd (out + k, sum);
    }
#endif

    // Takes what the register loops leave. With them, a count of 35 runs as two groups of sixteen,
    // one pair and one single output; without them, every output is summed here.
    for (; k < count; ++k)
    {
        double sum = 0.0;

        for (size_t j = 0; j < length; ++j)
            sum += t[j] * p[offsets[j] + (size_t) k];

        out[k] = sum;
    }
}
