#include "core/PluginProcessor.h"
#include "core/BufferConversion.h"
#include "dsp/ExactlyEqual.h"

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

// The host's own bypass runs the same block as Bypass SW: the chain keeps running behind the
// dry copy, so leaving bypass resumes where a never-bypassed instance would be.
void PluginProcessor::processBypassedInternal (juce::AudioBuffer<double>& buffer)
{
    processBlockInternal (buffer, /* hostBypassed */ true);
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

    const bool bypassed = ! exactlyEqual (liveBypass.load(), 0.0f);

    dryBuffer.makeCopyOf (buffer, true);
    dryCopyDelay.process (dryBuffer);
    timeDelay->rampDelays();

    // The chain runs in bypass too, heard or not: its filters, oversamplers and delay lines then
    // follow the input instead of holding the block before the bypass and playing it out when
    // the bypass ends, and its own dry delay stays aligned with the dry copy.
    processChain (buffer);

    if (bypassed)
        buffer.makeCopyOf (dryBuffer, true);

    // An LV2 plug-in with an enabled port must switch without a click, so its bypass fades;
    // every other host's bypass switches at the block edge, as Bypass SW does.
    if (wrapperType == wrapperType_LV2)
    {
        const double target = hostBypassed ? 1.0 : 0.0;

        // Nothing has sounded since preparation, so there is nothing to fade from.
        if (! soundedSincePreparation || exactlyEqual (hostBypassMix, target))
        {
            hostBypassMix = target;

            if (hostBypassed)
                buffer.makeCopyOf (dryBuffer, true);
        }
        else
        {
            fadeHostBypass (buffer, hostBypassed);
        }
    }
    else if (hostBypassed)
    {
        buffer.makeCopyOf (dryBuffer, true);
    }

    soundedSincePreparation = true;
}
