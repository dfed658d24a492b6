#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Uniform white noise of a fixed base level, added to a buffer with a gain.
// Threads: audio thread only; never allocates.
class NoiseGenerator
{
public:
    NoiseGenerator();

    // Every channel, every sample: += (2u - 1) x level x (2 x gain), u uniform in [0, 1).
    void addNoise (juce::AudioBuffer<double>& buffer, float gain) noexcept;

    float nextNoise (float gain) noexcept { return (2.0f * random.nextFloat() - 1.0f) * level * (2.0f * gain); }

    float level = 0.0025f;
    juce::Random random { 1 };
};
