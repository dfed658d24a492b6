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
    // Sums the windows of the current chunk's count outputs, two outputs per register where it
    // can; every sum still goes tap by tap in order, oldest sample first.
    void sumWindows (double* out, int count) const noexcept;

    int factor = 0;
    std::vector<double> taps;
    std::size_t length = 0;

    // The input split into its factor phases (phase r holds input samples r, r + factor, ...),
    // each phase as the last length / factor samples, oldest first, followed by room for one
    // chunk. Output k of a chunk meets tap j at sample k + 1 + j / factor of phase j % factor,
    // so neighbouring outputs read neighbouring samples of one phase: two outputs fill the two
    // lanes of one register with a single load.
    static constexpr int chunkOutputs = 64;
    std::size_t phaseHistory = 0;
    std::size_t phaseStride = 0;
    std::vector<double> phases;
    std::vector<std::size_t> tapOffsets; // where tap j's sample for output 0 sits in phases
};
