/*
 * Hands parameter changes to storeLiveValue; timer ticks do nothing.
 */
#include "core/PluginProcessor.h"

void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Changes to this ID stop here, unstored.
    if (parameterID == "kv_q482_dumpinfo_btn")
        return;

    storeLiveValue (parameterID, newValue);
}

void PluginProcessor::timerCallback (int)
{
}
