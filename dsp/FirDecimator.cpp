#include "dsp/FirDecimator.h"

#include <cmath>

void FirDecimator::prepare (double newRate, double cutoffHz, int newFactor, int order)
{
    taps.clear();
    history.clear();
    length = 0;
    writeIndex = 0;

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

    history.assign (2 * length, 0.0);
}

void FirDecimator::process (const double* in, double* out, int numOut) noexcept
{
    if (length == 0)
        return;

    const double* t = taps.data();
    double* h = history.data();

    for (int k = 0; k < numOut; ++k)
    {
        for (int j = 0; j < factor; ++j)
        {
            const double x = *in++;
            h[writeIndex + (size_t) j] = x;
            h[writeIndex + (size_t) j + length] = x;
        }

        writeIndex += (size_t) factor;
        if (writeIndex >= length)
            writeIndex = 0;

        // Oldest sample first: history[writeIndex] meets tap 0.
        const double* window = h + writeIndex;
        double sum = 0.0;

        for (size_t j = 0; j < length; ++j)
            sum += t[j] * window[j];

        out[k] = sum;
    }
}
