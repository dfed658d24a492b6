#include "core/PluginProcessor.h"
#include "core/BufferConversion.h"

#include <cmath>
#include <limits>

void PluginProcessor::prepareBlockDriver (int maximumChannels, int maximumBlock)
{
    driverMaximumChannels = juce::jmax (1, maximumChannels);
    driverMaximumBlock = juce::jmax (1, maximumBlock);

    hostDoubleBuffer.setSize (driverMaximumChannels, driverMaximumBlock, false, true, false);
    dryBuffer.setSize (driverMaximumChannels, driverMaximumBlock, false, true, false);
}

// Runs function over views of at most the prepared shape, so nothing downstream sees a block
// longer than it was prepared for. A view only refers to the host's memory.
template <typename Function>
void PluginProcessor::forEachSlice (juce::AudioBuffer<double>& buffer, Function&& function)
{
    const int numSamples = buffer.getNumSamples();
    const int channels = juce::jmin (buffer.getNumChannels(), driverMaximumChannels);

    if (numSamples <= driverMaximumBlock && channels == buffer.getNumChannels())
    {
        function (buffer);
        return;
    }

    const bool wasClear = buffer.hasBeenCleared();

    for (int channel = 0; channel < channels; ++channel)
        buffer.getWritePointer (channel); // the views write behind the buffer's back

    for (int start = 0; start < numSamples; start += driverMaximumBlock)
    {
        const int length = juce::jmin (driverMaximumBlock, numSamples - start);
        juce::AudioBuffer<double> slice (buffer.getArrayOfWritePointers(), channels, start, length);

        if (wasClear)
            slice.clear();

        function (slice);
    }
}

// Runs function over the host's float block converted into hostDoubleBuffer, a prepared-length
// slice at a time, and converts each slice back. With clearedStaysClear a slice the function
// left cleared clears the host's range instead of being copied.
template <typename Function>
void PluginProcessor::forEachConvertedSlice (juce::AudioBuffer<float>& buffer, bool clearedStaysClear,
                                             Function&& function)
{
    const int numSamples = buffer.getNumSamples();
    const int channels = juce::jmin (buffer.getNumChannels(), driverMaximumChannels);
    const bool wasClear = buffer.hasBeenCleared();

    for (int start = 0; start < numSamples; start += driverMaximumBlock)
    {
        const int length = juce::jmin (driverMaximumBlock, numSamples - start);

        hostDoubleBuffer.setSize (channels, length, false, false, true);

        if (wasClear)
            hostDoubleBuffer.clear();
        else
            copyConverted (buffer, start, hostDoubleBuffer, 0, channels, length);

        function (hostDoubleBuffer);

        if (clearedStaysClear && hostDoubleBuffer.hasBeenCleared())
            for (int channel = 0; channel < channels; ++channel)
                buffer.clear (channel, start, length);
        else
            copyConverted (hostDoubleBuffer, 0, buffer, start, channels, length);
    }
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumSamples() < 1)
        return;

    forEachConvertedSlice (buffer, /* clearedStaysClear */ true, [this] (juce::AudioBuffer<double>& slice) { processBlockInternal (slice); });
}

void PluginProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumSamples() < 1)
        return;

    forEachSlice (buffer, [this] (juce::AudioBuffer<double>& slice) { processBlockInternal (slice); });
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumSamples() < 1)
        return;

    forEachSlice (buffer, [this] (juce::AudioBuffer<double>& slice) { processBypassedInternal (slice); });
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumSamples() < 1)
        return;

    forEachConvertedSlice (buffer, /* clearedStaysClear */ false, [this] (juce::AudioBuffer<double>& slice) { processBypassedInternal (slice); });
}

void PluginProcessor::processBypassedInternal (juce::AudioBuffer<double>& buffer)
{
    // An LV2 plug-in with an enabled port must switch without a click: the chain keeps running
    // until the fade to the dry signal is over.
    if (wrapperType == wrapperType_LV2)
    {
        // Nothing has sounded since preparation, so there is nothing to fade from.
        if (! soundedSincePreparation)
            hostBypassMix = 1.0;

        if (hostBypassMix < 1.0)
        {
            processBlockInternal (buffer, /* hostBypassed */ true);
            return;
        }
    }

    const juce::ScopedNoDenormals noDenormals;

    applyPendingSettings();
    feedChainDryDelay (buffer);
    dryCopyDelay.process (buffer);
    soundedSincePreparation = true;
}

// The chain's dry delay line hears the input while the chain does not run, so that leaving
// bypass continues the signal instead of replaying the latency's worth of samples from before
// the bypass began. Fed through dryBuffer, which the caller may reuse afterwards.
void PluginProcessor::feedChainDryDelay (const juce::AudioBuffer<double>& input)
{
    if (! chainPrepared)
        return;

    dryBuffer.makeCopyOf (input, true);
    dryDelay.process (dryBuffer);
}

// Cross-fades the block from the processed towards the latency-aligned dry signal (or back)
// at a fixed rate per sample, continuing where the previous block left off.
void PluginProcessor::fadeHostBypass (juce::AudioBuffer<double>& buffer, bool towardsDry)
{
    constexpr double fadeSeconds = 0.005;
    const double step = 1.0 / juce::jmax (1.0, fadeSeconds * sampleRate);
    const int numSamples = buffer.getNumSamples();
    const int channels = juce::jmin (buffer.getNumChannels(), dryBuffer.getNumChannels());
    double mix = hostBypassMix;

    if (buffer.hasBeenCleared() && dryBuffer.hasBeenCleared())
    {
        hostBypassMix = juce::jlimit (0.0, 1.0, mix + (towardsDry ? step : -step) * numSamples);
        return;
    }

    auto* const* out = buffer.getArrayOfWritePointers();
    const auto* const* dry = dryBuffer.getArrayOfReadPointers();

    for (int i = 0; i < numSamples; ++i)
    {
        mix = towardsDry ? juce::jmin (1.0, mix + step) : juce::jmax (0.0, mix - step);

        for (int channel = 0; channel < channels; ++channel)
            out[channel][i] = (1.0 - mix) * out[channel][i] + mix * dry[channel][i];
    }

    hostBypassMix = mix;
}

void PluginProcessor::processBlockInternal (juce::AudioBuffer<double>& buffer, bool hostBypassed)
{
    // Flush-to-zero and denormals-are-zero for this block; the thread's own setting comes back
    // when the guard goes.
    const juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    for (int channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, numSamples);

    // A NaN or an infinity from the host would stay in every filter and smoother state for good;
    // taken as silence here, it costs one sample and the processing recovers at once. A finite
    // sample beyond the float range (only the double entry carries one) is taken at the range's
    // edge: the chain's single-precision stages are built for that range and no further.
    constexpr double largestInput = (double) std::numeric_limits<float>::max();

    if (! buffer.hasBeenCleared())
        for (int channel = 0; channel < juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels()); ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);

            for (int i = 0; i < numSamples; ++i)
                if (! (std::abs (samples[i]) <= largestInput))
                    samples[i] = std::isfinite (samples[i]) ? std::copysign (largestInput, samples[i]) : 0.0;
        }

    // Settings changed on other threads (latency, delay targets, coefficients) take effect here,
    // before the dry copy is aligned to the latency.
    applyPendingSettings();

    const bool bypassed = liveBypass.load() != 0.0f;

    if (bypassed)
        feedChainDryDelay (buffer);

    dryBuffer.makeCopyOf (buffer, true);
    dryCopyDelay.process (dryBuffer);
    timeDelay->rampDelays();

    if (! bypassed)
        processChain (buffer);
    else
        buffer.makeCopyOf (dryBuffer, true);

    if (! soundedSincePreparation)
        hostBypassMix = hostBypassed ? 1.0 : 0.0;
    else if (hostBypassMix != (hostBypassed ? 1.0 : 0.0))
        fadeHostBypass (buffer, hostBypassed);

    soundedSincePreparation = true;
}
