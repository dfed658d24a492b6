#pragma once

#include "dsp/SmoothedBiquad.h"
#include "dsp/TripleBuffer.h"

#include <array>
#include <atomic>

// Two-channel filter unit: one smoothed section per channel (0 and 1), designed from a type,
// a frequency, a Q and a linear gain per channel.
//
// Threads: prepare while audio is stopped. frequency[], q[], gain[] and updateCoefficients on
// any thread while audio runs: a design is published as one complete record, and process (the
// audio thread) adopts it at the start of its next block. process never allocates.
class DualBiquad
{
public:
    // clang-format off
    enum Type { highPass = 3, lowShelf = 7, highShelf = 8 };
    // clang-format on

    // Raw (b0, b1, b2, a0, a1, a2) of one design. Frequencies at or above 0.476 x rate are
    // designed at that cap; types other than the three above give a pass-through set.
    using RawSet = std::array<double, 6>;
    static RawSet design (int type, float frequencyHz, float q, float gain, double sampleRate) noexcept;

    explicit DualBiquad (int filterType);

    void prepare (const juce::dsp::ProcessSpec& newSpec);
    void updateCoefficients();

    // Adopts the newest published design; process does this itself. Call it from the thread
    // that owns the sections.
    void adoptPendingDesign() noexcept;

    // True when running the first `channels` sections (at most 2) would leave a buffer as it is
    // and change no state: each adopted design is flat (a shelf at gain 1, whatever rounding did
    // to its normalised coefficients), the working coefficients sit on it and no signal is stored.
    // Adopt first.
    bool passesUnchanged (int channels) const noexcept;

    // A shelf at gain 1 is flat at every corner, Q and rate; a high-pass never is.
    static bool designIsFlat (int type, float gain) noexcept;

    // Channels 0 and 1 in place; further channels untouched; an empty buffer is left alone.
    void process (juce::AudioBuffer<double>& buffer) noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 512, 1 };
    std::atomic<float> frequency[2] { { 100.0f }, { 100.0f } };
    std::atomic<float> q[2] { { 0.707f }, { 0.707f } };
    std::atomic<float> gain[2] { { 1.0f }, { 1.0f } };
    const int type;
    SmoothedBiquad section[2];

private:
    struct Design
    {
        RawSet channel[2] {};
        bool valid[2] { false, false };
        bool flat[2] { false, false };
    };

    bool adoptedFlat[2] { false, false }; // audio side: the adopted design of each section is flat

    TripleBuffer<Design> pending;
    Design lastGood; // writer side, under designerBusy
    std::atomic_flag designerBusy = ATOMIC_FLAG_INIT;
    std::atomic<double> designRate { 44100.0 };

    JUCE_DECLARE_NON_COPYABLE (DualBiquad)
};
