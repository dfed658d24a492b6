#pragma once

#include "dsp/FirDecimator.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The own 2x oversampler: sample-and-hold up (every input sample twice, in single precision),
// 82-tap FIR decimators back down on channels 0 and 1. Latency 20 host samples.
// Threads: prepare while audio is stopped; upsample and the decimators on the audio thread.
// Nothing allocates after prepare as long as blocks stay within the prepared maximum.
class Oversampler
{
public:
    struct ChannelState
    {
        float held[1] { 0.0f };
        double phase = 1.0;
        int index = 0;
    };

    static constexpr int latencyInSamples = 20;

    Oversampler() = default;

    void prepare (float rate, int maximumBlockSize, int numChannels);
    void resetStates (int numChannels);

    // out takes the work buffer's shape (channels x factor x maximum block) when its storage
    // allows, and receives the held samples followed by zeros. Input beyond the prepared
    // channels or length is ignored.
    void upsample (const juce::AudioBuffer<double>& in, juce::AudioBuffer<double>& out) noexcept;

    // The held samples alone: channel c of in (up to the prepared channels and outChannels) into
    // out[c], at most outSamples of them and nothing past them. Returns how many were written per
    // channel, which is 0 when no channel was.
    int holdInto (const juce::AudioBuffer<double>& in, double* const* out, int outChannels, int outSamples) noexcept;

    // Brings channels 0 and 1 of upsampled back into host, numOut samples each, with decimators
    // 0 and 1; channels the decimators were not designed for are left alone.
    void downsample (const juce::AudioBuffer<double>& upsampled, juce::AudioBuffer<double>& host, int numOut) noexcept;

    float factor = 2.0f;
    float inverseFactor = 0.5f;
    float decimatorCutoffRatio = 0.43f;
    int decimatorOrder = 80;

    juce::OwnedArray<ChannelState> channelStates;
    juce::AudioBuffer<float> work;
    FirDecimator decimators[2];

private:
    int maximumBlock = 0;
};
