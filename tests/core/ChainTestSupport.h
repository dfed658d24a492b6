#pragma once

#include "common/ProcessorHelpers.h"
#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>
#include <vector>

namespace chain_test
{
// An AAX-flavoured instance touches no preset file, so the tests need no private home folder.
inline std::unique_ptr<PluginProcessor> makeProcessor (int channels = 2)
{
    return testsupport::makeProcessor (juce::AudioProcessor::wrapperType_AAX, channels);
}

using testsupport::setParameter;
using testsupport::allFinite;

inline void process (PluginProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// Runs a whole signal through the processor in blocks; returns the output.
inline juce::AudioBuffer<float> render (PluginProcessor& processor, const juce::AudioBuffer<float>& input, int block)
{
    juce::AudioBuffer<float> output (input);
    juce::AudioBuffer<float> chunk (input.getNumChannels(), block);

    for (int start = 0; start < input.getNumSamples(); start += block)
    {
        const int length = juce::jmin (block, input.getNumSamples() - start);
        chunk.setSize (input.getNumChannels(), length, false, false, true);

        for (int c = 0; c < input.getNumChannels(); ++c)
            chunk.copyFrom (c, 0, input, c, start, length);

        process (processor, chunk);

        for (int c = 0; c < input.getNumChannels(); ++c)
            output.copyFrom (c, start, chunk, c, 0, length);
    }

    return output;
}

inline juce::AudioBuffer<float> noise (int channels, int numSamples, float amplitude, int seed = 7)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, numSamples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

inline juce::AudioBuffer<float> sine (int channels, int numSamples, double frequency, double rate, float amplitude)
{
    juce::AudioBuffer<float> buffer (channels, numSamples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));

    return buffer;
}

inline double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return std::sqrt (sum / length);
}

// An oversampling choice: OS SW and OS Type (type 2 at 44.1 kHz runs the toolkit's 8x).
struct OversamplingMode
{
    const char* name;
    float osSwitch;
    float osType;
};

// The benchmark's heavy setting: every band, both shelves (at the gains given), Focus, Density 1,
// Air, Depth, both delays, floor noise, Blend 1, with the oversampling given.
inline void applyHeavySetting (PluginProcessor& processor, const OversamplingMode& mode, float foundation, float highBloom)
{
    setParameter (processor, ParameterIds::density, 1.0f);
    setParameter (processor, ParameterIds::focus, 35.0f);
    setParameter (processor, ParameterIds::blend, 1.0f);
    setParameter (processor, ParameterIds::airOn, 1.0f);
    setParameter (processor, ParameterIds::airFrequency, 9000.0f);
    setParameter (processor, ParameterIds::edgeAir, 0.7f);
    setParameter (processor, ParameterIds::depthOn, 1.0f);
    setParameter (processor, ParameterIds::depthFrequency, 120.0f);
    setParameter (processor, ParameterIds::edgeDepth, 0.5f);
    setParameter (processor, ParameterIds::timeLOn, 1.0f);
    setParameter (processor, ParameterIds::timeROn, 1.0f);
    setParameter (processor, ParameterIds::timeL, 10.0f);
    setParameter (processor, ParameterIds::timeR, 15.0f);
    setParameter (processor, ParameterIds::floorNoise, 1.0f);
    setParameter (processor, ParameterIds::oversampling, mode.osSwitch);
    setParameter (processor, ParameterIds::oversamplingType, mode.osType);

    for (const char* mute : ParameterIds::bandMutes)
        setParameter (processor, mute, 0.0f);

    for (const char* gain : ParameterIds::bandGains)
        setParameter (processor, gain, 0.8f);

    setParameter (processor, ParameterIds::foundation, foundation);
    setParameter (processor, ParameterIds::highBloom, highBloom);
}

// How bypass reaches the processor.
enum class BypassRoute
{
    bypassSwitch,        // Bypass SW, as automation sets it
    hostBypassParameter, // the host's own bypass, through getBypassParameter (VST3)
    bypassedEntry        // processBlockBypassed, as the LV2 wrapper calls for its enabled port
};

// Renders the input in blocks with bypass on from bypassStart to bypassEnd (in samples), through
// the route given.
inline juce::AudioBuffer<float> renderWithBypass (PluginProcessor& processor, const juce::AudioBuffer<float>& input, int block,
                                                  int bypassStart, int bypassEnd, BypassRoute route)
{
    juce::AudioBuffer<float> output (input);
    juce::AudioBuffer<float> chunk (input.getNumChannels(), block);
    juce::MidiBuffer midi;
    auto* hostBypass = processor.getBypassParameter();

    if (route == BypassRoute::hostBypassParameter && hostBypass == nullptr)
    {
        ADD_FAILURE() << "the processor offers this host no bypass parameter";
        return output;
    }

    for (int start = 0; start + block <= input.getNumSamples(); start += block)
    {
        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            chunk.copyFrom (channel, 0, input, channel, start, block);

        const bool bypassed = start >= bypassStart && start < bypassEnd;

        if (route == BypassRoute::bypassSwitch)
            setParameter (processor, ParameterIds::bypass, bypassed ? 1.0f : 0.0f);
        else if (route == BypassRoute::hostBypassParameter)
            hostBypass->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);

        if (route == BypassRoute::bypassedEntry && bypassed)
            processor.processBlockBypassed (chunk, midi);
        else
            processor.processBlock (chunk, midi);

        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            output.copyFrom (channel, start, chunk, channel, 0, block);
    }

    return output;
}
} // namespace chain_test
