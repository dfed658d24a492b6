#include "core/PluginProcessor.h"

void PluginProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // A context no delay line or buffer can be sized for keeps the previous preparation.
    if (! isUsableSampleRate (newSampleRate) || maximumExpectedSamplesPerBlock < 1)
        return;

    sampleRate = newSampleRate;
    blockSize = maximumExpectedSamplesPerBlock;
    numChannels = getChannelCountOfBus (true, 0);

    prepareBlockDriver (juce::jmax (2, getTotalNumInputChannels(), getTotalNumOutputChannels()), blockSize);

    workingBuffer.setSize (numChannels, blockSize);
    workingBuffer.clear();

    for (auto& band : bandBuffers)
    {
        band.setSize (numChannels, blockSize);
        band.clear();
    }

    setLatencySamples (0);
}
