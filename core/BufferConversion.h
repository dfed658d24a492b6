#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Whole-buffer conversions; they allocate, so the audio thread uses the copy forms below.
juce::AudioBuffer<double> toDoubleBuffer (const juce::AudioBuffer<float>& source);
juce::AudioBuffer<float> toFloatBuffer (const juce::AudioBuffer<double>& source);

// Converts numSamples of numChannels from source (from sourceStart) into destination (from
// destinationStart), widening or rounding to nearest. Both must be large enough; nothing allocates.
template <typename Source, typename Destination>
void copyConverted (const juce::AudioBuffer<Source>& source, int sourceStart,
                    juce::AudioBuffer<Destination>& destination, int destinationStart,
                    int numChannels, int numSamples)
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* in = source.getReadPointer (channel, sourceStart);
        auto* out = destination.getWritePointer (channel, destinationStart);

        for (int i = 0; i < numSamples; ++i)
            out[i] = static_cast<Destination> (in[i]);
    }
}
