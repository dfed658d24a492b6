#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <type_traits>

// This slice copy stands in for whole-buffer conversions (toDoubleBuffer, toFloatBuffer): those
// returned new buffers, an allocation on the audio thread for every block, while this writes into
// buffers prepared beforehand.
//
// Converts numSamples of numChannels from source (from sourceStart) into destination (from
// destinationStart), widening or rounding to nearest. Both must be large enough; nothing allocates.
// Narrowing keeps the magnitude within the largest finite float: the chain works in double and
// may lift input near the float maximum beyond it, which a plain conversion turns into an
// infinity. A NaN stays a NaN.
template <typename Source, typename Destination>
void copyConverted (const juce::AudioBuffer<Source>& source, int sourceStart,
                    juce::AudioBuffer<Destination>& destination, int destinationStart,
                    int numChannels, int numSamples)
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* in = source.getReadPointer (channel, sourceStart);
        auto* out = destination.getWritePointer (channel, destinationStart);

        if constexpr (sizeof (Destination) < sizeof (Source))
        {
            constexpr auto largest = static_cast<Source> (std::numeric_limits<Destination>::max());

            for (int i = 0; i < numSamples; ++i)
                out[i] = static_cast<Destination> (juce::jlimit (-largest, largest, in[i]));
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
                out[i] = static_cast<Destination> (in[i]);
        }
    }
}
