#include "dsp/FirDecimator.h"

#include <algorithm>
#include <cmath>

void FirDecimator::prepare (double newRate, double cutoffHz, int newFactor, int order)
{
    taps.clear();
    line.clear();
    length = 0;

    if (! (newRate > 0.0) || newFactor < 1 || order < 0)
        return;

    rate = newRate;
    factor = newFactor;
    highRate = (double) factor * rate;

    const int N = order + (order & 1) + 1;
    const int M = N - 1;
    const int half = M / 2;
    const int pad = factor - (N % factor);
    length = (size_t) (N + pad);

    const double twoPi = 2.0 * 3.141592653589793;
    const double fc = (0.5 * rate + cutoffHz) * 0.5 / ((double) factor * rate);

    taps.assign (length, 0.0);

    for (int i = 0; i < N; ++i)
    {
        double value;

        if (i == half)
        {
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

    const double normaliser = (double) (float) (1.0 / sum);
    for (double& tap : taps)
        tap *= normaliser;

    line.assign (length + (size_t) (chunkOutputs * factor), 0.0);
}

void FirDecimator::process (const double* in, double* out, int numOut) noexcept
{
    if (length == 0)
        return;

    const double* t = taps.data();
    double* h = line.data();
    const size_t step = (size_t) factor;

    for (int done = 0; done < numOut;)
    {
        const int count = std::min (chunkOutputs, numOut - done);
        const size_t fresh = (size_t) count * step;

        std::copy (in, in + fresh, h + length);
        in += fresh;

        // Output k's window ends with the inputs written for it; tap 0 meets its oldest sample.
        int k = 0;

        for (; k + 4 <= count; k += 4)
        {
            const double* w0 = h + (size_t) (k + 1) * step;
            const double* w1 = w0 + step;
            const double* w2 = w1 + step;
            const double* w3 = w2 + step;
            double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;

            for (size_t j = 0; j < length; ++j)
            {
                const double tap = t[j];
                s0 += tap * w0[j];
                s1 += tap * w1[j];
                s2 += tap * w2[j];
                s3 += tap * w3[j];
            }

            out[done + k] = s0;
            out[done + k + 1] = s1;
            out[done + k + 2] = s2;
            out[done + k + 3] = s3;
        }

        for (; k < count; ++k)
        {
            const double* window = h + (size_t) (k + 1) * step;
            double sum = 0.0;

            for (size_t j = 0; j < length; ++j)
                sum += t[j] * window[j];

            out[done + k] = sum;
        }

        // The newest `length` samples become the history for what follows.
        std::copy (h + fresh, h + fresh + length, h);
        done += count;
    }
}
