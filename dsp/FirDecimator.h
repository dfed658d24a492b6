#pragma once

#include <cstddef>
#include <vector>

// Windowed-sinc (exact Blackman) low-pass that brings a signal at factor x rate back to rate.
// Threads: prepare while audio is stopped; process on the audio thread, allocation-free.
class FirDecimator
{
public:
    FirDecimator() = default;

    // Designs the taps for (order + (order & 1) + 1) points, padded with leading zeros to a
    // multiple of factor, and clears the history. Rates of 0 or less and factors below 1 leave
    // the decimator undesigned.
    void prepare (double rate, double cutoffHz, int factor, int order);

    // Consumes factor x numOut samples of in and writes numOut samples to out. An undesigned
    // decimator writes nothing.
    void process (const double* in, double* out, int numOut) noexcept;

    bool isDesigned() const noexcept { return length > 0; }
    const std::vector<double>& getTaps() const noexcept { return taps; }

    double rate = 0.0;
    double highRate = 0.0;

private:
    int factor = 0;
    std::vector<double> taps;
    std::size_t length = 0;

    // The last `length` input samples, oldest first, followed by room for one chunk of new
    // input: each output's window is then one contiguous run, and the windows of a chunk's
    // outputs can be summed side by side (each sum still tap by tap in order, oldest first).
    static constexpr int chunkOutputs = 64;
    std::vector<double> line;
};
