#include "dsp/NoiseGenerator.h"

NoiseGenerator::NoiseGenerator()
{
    random.setSeedRandomly();
}

void NoiseGenerator::addNoise (juce::AudioBuffer<double>& buffer, float gain) noexcept
{
    const int numSamples = buffer.getNumSamples();

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* samples = buffer.getWritePointer (c);

        for (int i = 0; i < numSamples; ++i)
            samples[i] += (double) nextNoise (gain);
    }
}
