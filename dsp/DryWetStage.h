#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>

// Parallel dry/wet blend with the toolkit's equal-power sine rule.
// Threads: prepare while audio is stopped. setMix on any thread: it only stores the proportion,
// which process (the audio thread) hands to the mixer at the start of its next block. The
// caller fills wet just before process; process never allocates for blocks within the
// prepared shape.
class DryWetStage
{
public:
    DryWetStage();

    void prepare (const juce::dsp::ProcessSpec& spec);

    // Below 0 gives dry only, above 1 wet only.
    void setMix (float m) noexcept;

    // io carries the dry signal in and the blend out. Channels and samples beyond the prepared
    // shape (or beyond wet's) are left as they are.
    void process (juce::AudioBuffer<double>& io) noexcept;

    float getMix() const noexcept { return pendingMix.load(); }

    // Takes the stored proportion without a ramp; for the audio thread before anything sounded.
    void startAtPendingMix() noexcept;

    juce::AudioBuffer<double> wet { 2, 4096 };

private:
    void applyPendingMix() noexcept;

    juce::dsp::DryWetMixer<double> mixer;
    std::atomic<float> pendingMix { 1.0f };
    float appliedMix = 1.0f;
    int preparedChannels = 0;
    int preparedBlock = 0;
};
