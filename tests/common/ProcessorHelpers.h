#pragma once

#include <gtest/gtest.h>
#include "core/PluginProcessor.h"

#include <cmath>
#include <memory>

namespace testsupport
{
// A processor as the given wrapper would build it. The wrapper type is reset afterwards, so the
// next processor a test builds is not silently of the same kind. An AAX-flavoured instance
// touches no preset file; the other wrappers write and load the "Default" preset.
inline std::unique_ptr<PluginProcessor> makeProcessor (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_AAX,
                                                       int channels = 2)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    if (channels == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        processor->setBusesLayout (mono);
    }

    return processor;
}

// Sets a parameter the way a host does, by its plain value. A misspelt id fails the test (it
// would otherwise test nothing) and leaves the processor alone.
inline void setParameter (PluginProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);

    if (parameter == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return;
    }

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

template <typename Sample>
bool allFinite (const juce::AudioBuffer<Sample>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}
} // namespace testsupport
