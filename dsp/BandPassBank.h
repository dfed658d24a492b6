#pragma once

#include "dsp/StereoLanes.h"

#include <array>

// The band bank's band-pass sections: per band a gain, then stage B, then stage A, each a
// second-order section in the toolkit's transposed direct form II with the toolkit's order of
// operations, for one or two channels.
//
// The two channels run as the two lanes of one register, and the bands are interleaved sample
// by sample so that their independent recursions overlap in the pipeline. Each lane computes
// exactly what the toolkit's IIR filter computes on its channel, including the snap of tiny
// states to zero after each block.
//
// Threads: setSections, reset and process belong to the audio thread (or the preparing thread
// while audio is stopped); nothing here allocates.
class BandPassBank
{
public:
    static constexpr int maximumBands = 12;

    // b0, b1, b2, a1, a2, normalised (the toolkit's coefficient layout for second order).
    using Section = std::array<double, 5>;

    void setSections (int band, const Section& stageB, const Section& stageA) noexcept;
    void reset() noexcept;

    // True when the band holds no signal: fed exact zeros, it gives exact zeros.
    bool isSilent (int band) const noexcept;

    // One band's part in a block: its input is (x x tilt) x gain, with gain per sample from
    // gains when not null, else the constant gain; its output, and-ed with sumMask, is added to
    // the sum.
    struct BandInBlock
    {
        int band = 0;
        double tilt = 1.0;
        const double* gains = nullptr;
        double gain = 0.0;
        StereoLanes sumMask = StereoLanes::mask (true, true);
    };

    // For each sample, the listed bands in list order add their outputs to sumLeft/sumRight
    // (one addition per band, as the sum of separate band buffers would). For one channel pass
    // the same pointer twice for the input and a scratch row as sumRight.
    void process (const double* left, const double* right, double* sumLeft, double* sumRight, int numSamples,
                  const BandInBlock* bands, int numListed) noexcept;

private:
    // Per band: stage B then stage A, each b0, b1, b2, a1, a2 broadcast to both lanes.
    StereoLanes coefficients[maximumBands][2][5] {};

    // Per band: stage B's two states, then stage A's, each as a (left, right) pair.
    alignas (16) double states[maximumBands][4][2] {};
};
