#include "core/PluginProcessor.h"

void PluginProcessor::processChain (juce::AudioBuffer<double>& buffer)
{
    juce::ignoreUnused (buffer);
}
