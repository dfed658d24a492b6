/*
 * Allocates a buffer of the source's size and has copyConverted fill it, from float to double or
 * back.
 */
#include "core/BufferConversion.h"

juce::AudioBuffer<double> toDoubleBuffer (const juce::AudioBuffer<float>& source)
{
    juce::AudioBuffer<double> result (source.getNumChannels(), source.getNumSamples());
    copyConverted (source, 0, result, 0, source.getNumChannels(), source.getNumSamples());
    return result;
}

juce::AudioBuffer<float> toFloatBuffer (const juce::AudioBuffer<double>& source)
{
    juce::AudioBuffer<float> result (source.getNumChannels(), source.getNumSamples());

    // Clearing keeps JUCE's cleared flag on the result; copyConverted would drop it through
    // getWritePointer.
    if (source.hasBeenCleared())
        result.clear();
    else
        copyConverted (source, 0, result, 0, source.getNumChannels(), source.getNumSamples());

    return result;
}
