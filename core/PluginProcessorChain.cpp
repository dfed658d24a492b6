#include "core/PluginProcessor.h"

namespace
{
    // Focus weights of the fourteen band buffers (dB at full tilt) and which way each leans.
    constexpr float focusWeights[numBandTableEntries] { 14.0f, 12.6f, 11.2f, 9.8f, 7.0f, 4.2f, 1.4f,
                                                        1.4f, 4.2f, 7.0f, 9.8f, 11.2f, 12.6f, 14.0f };

    constexpr int firstRisingBuffer = 7; // from 1000 Hz up the tilt raises the level

    double decibelsToGain (double decibels) noexcept
    {
        return decibels > -100.0 ? std::pow (10.0, decibels / 20.0) : 0.0;
    }

    // Resizes within the prepared storage and copies, or clears when the source is marked clear.
    void copyInto (juce::AudioBuffer<double>& destination, const juce::AudioBuffer<double>& source, int channels, int numSamples)
    {
        destination.setSize (channels, numSamples, false, false, true);

        if (source.hasBeenCleared())
        {
            destination.clear();
            return;
        }

        for (int channel = 0; channel < channels; ++channel)
            destination.copyFrom (channel, 0, source, channel, 0, numSamples);
    }

    void addChannel (juce::AudioBuffer<double>& destination, int destinationChannel,
                     const juce::AudioBuffer<double>& source, int sourceChannel, int numSamples)
    {
        destination.addFrom (destinationChannel, 0, source, sourceChannel, 0, numSamples);
    }
}

void PluginProcessor::processBandFilter (juce::AudioBuffer<double>& bandBuffer, BandFilter& band)
{
    juce::dsp::AudioBlock<double> block (bandBuffer);
    juce::dsp::ProcessContextReplacing<double> context (block);

    band.gain.process (context);
    band.stageB.process (context);
    band.stageA.process (context);
}

void PluginProcessor::applyFocusTilt()
{
    const float focus = liveFocus.load();

    for (int k = 0; k < numBandTableEntries; ++k)
    {
        auto& buffer = bandBuffers[k];

        if (buffer.hasBeenCleared())
            continue;

        const float weight = focusWeights[k];
        const float sign = k < firstRisingBuffer ? -1.0f : 1.0f;
        const float level = sign * ((focus + 100.0f) * weight / 200.0f - weight / 2.0f);
        const double gain = juce::Decibels::decibelsToGain (level);

        if (gain != 1.0)
            buffer.applyGain (gain);
    }
}

void PluginProcessor::subtractBuffers (juce::AudioBuffer<double>& a, const juce::AudioBuffer<double>& b)
{
    const int channels = juce::jmin (a.getNumChannels(), b.getNumChannels());
    const int numSamples = juce::jmin (a.getNumSamples(), b.getNumSamples());

    if (b.hasBeenCleared())
        return;

    for (int channel = 0; channel < channels; ++channel)
        juce::FloatVectorOperations::subtract (a.getWritePointer (channel), b.getReadPointer (channel), numSamples);
}

void PluginProcessor::processSaturation (juce::AudioBuffer<double>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            saturationB->perSample (samples[i], channel);
            saturationA->perSample (samples[i], channel);
        }
    }
}

void PluginProcessor::processAir (juce::AudioBuffer<double>& buffer)
{
    const int channels = juce::jmin (buffer.getNumChannels(), 2);

    for (int channel = 0; channel < channels; ++channel)
        airFilters[channel]->process (buffer.getWritePointer (channel), buffer.getNumSamples());
}

void PluginProcessor::processBandBank (const juce::AudioBuffer<double>& input, int channels, int numSamples)
{
    copyInto (workingBuffer, input, channels, numSamples);

    for (auto& band : bandBuffers)
        copyInto (band, workingBuffer, channels, numSamples);

    workingBuffer.clear();

    applyFocusTilt();

    lowEdgeFilter.process (bandBuffers[0]);
    subtractBuffers (bandBuffers[0], input);

    for (int i = 0; i < numBands; ++i)
        processBandFilter (bandBuffers[i + 1], *bandFilters[i]);

    highEdgeFilter.process (bandBuffers[numBandTableEntries - 1]);
    subtractBuffers (bandBuffers[numBandTableEntries - 1], input);

    const auto isAudible = [this] (int band) { return liveBandMutes[band].load() == 0.0f; };
    const auto& lowEdge = bandBuffers[0];
    const auto& highEdge = bandBuffers[numBandTableEntries - 1];

    if (channels == 2 && getTotalNumInputChannels() == 2 && liveSplit.load() != 0.0f)
    {
        // Alternate bands to the two sides: 125, 250 ... 4000 Hz left, 175, 350 ... 5600 Hz right.
        for (int channel = 0; channel < 2; ++channel)
        {
            addChannel (workingBuffer, channel, lowEdge, channel, numSamples);

            for (int band = channel; band < numBands; band += 2)
                if (isAudible (band))
                    addChannel (workingBuffer, channel, bandBuffers[band + 1], channel, numSamples);

            addChannel (workingBuffer, channel, highEdge, channel, numSamples);
        }
        return;
    }

    for (int channel = 0; channel < channels; ++channel)
    {
        addChannel (workingBuffer, channel, lowEdge, channel, numSamples);

        for (int band = 0; band < numBands; ++band)
            if (isAudible (band))
                addChannel (workingBuffer, channel, bandBuffers[band + 1], channel, numSamples);

        addChannel (workingBuffer, channel, highEdge, channel, numSamples);
    }
}

void PluginProcessor::processOversampledSaturation (int channels, int numSamples)
{
    switch (activeOversampling.path)
    {
        case OversamplingChoice::Path::baseRate:
            processSaturation (workingBuffer);
            saturationPair.process (workingBuffer);
            break;

        case OversamplingChoice::Path::toolkit:
        {
            auto& oversampler = *oversamplers[activeOversampling.index];
            // The toolkit oversamplers are built for the default stereo bus.
            const auto usable = (size_t) juce::jmin (channels, 2);
            auto block = juce::dsp::AudioBlock<double> (workingBuffer).getSubsetChannelBlock (0, usable)
                                                                      .getSubBlock (0, (size_t) numSamples);
            auto up = oversampler.processSamplesUp (block);

            // The units keep their base-rate coefficients and ramps here, as they always have.
            for (size_t channel = 0; channel < up.getNumChannels(); ++channel)
            {
                auto* samples = up.getChannelPointer (channel);

                for (size_t i = 0; i < up.getNumSamples(); ++i)
                {
                    saturationB->perSample (samples[i], (int) channel);
                    saturationA->perSample (samples[i], (int) channel);
                }
            }

            for (size_t channel = 0; channel < up.getNumChannels(); ++channel)
            {
                auto* samples = up.getChannelPointer (channel);

                for (size_t i = 0; i < up.getNumSamples(); ++i)
                    saturationPair.processSample (samples[i], (int) channel);
            }

            oversampler.processSamplesDown (block);
            break;
        }

        case OversamplingChoice::Path::own:
        {
            ownOversampler->upsample (workingBuffer, upsampledBuffer);

            // Only the part of the doubled block that holds this block's signal goes through the
            // stateful saturation: running it over the zero tail of a short block would let its
            // ramps and low-cut settle towards silence between blocks and click at every block edge.
            const auto upsampledLength = juce::jmin (2 * numSamples, upsampledBuffer.getNumSamples());
            juce::AudioBuffer<double> signalPart (upsampledBuffer.getArrayOfWritePointers(),
                                                  upsampledBuffer.getNumChannels(), 0, upsampledLength);
            processSaturation (signalPart);
            saturationPair.process (signalPart);
            ownOversampler->downsample (upsampledBuffer, workingBuffer, numSamples);
            break;
        }

        case OversamplingChoice::Path::none:
            break;
    }
}

void PluginProcessor::addFloorNoise (const juce::AudioBuffer<double>& input, int numSamples)
{
    float level = -100.0f;

    if (! input.hasBeenCleared() && input.getNumChannels() > 0)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (input.getReadPointer (0), numSamples);
        const double peak = juce::jmax (std::abs (range.getStart()), std::abs (range.getEnd()));

        if (peak > 0.0)
            level = (float) juce::jmax (-100.0, 20.0 * std::log10 (peak));
    }

    level = juce::jlimit (-100.0f, 0.0f, level);

    const float deltaVol = juce::jlimit (0.0f, 12.0f, liveDeltaVol.load());
    const float amplitude = juce::Decibels::decibelsToGain (deltaVol - 40.0f);
    noiseSource->addNoise (workingBuffer, amplitude * ((level + 100.0f) / 100.0f));
}

void PluginProcessor::processChain (juce::AudioBuffer<double>& input)
{
    const int numSamples = input.getNumSamples();
    const int channels = juce::jmin (input.getNumChannels(), chainChannels);

    if (! chainPrepared || channels < 1 || numSamples > blockSize)
        return;

    processBandBank (input, channels, numSamples);

    timeDelay->process (workingBuffer);
    processOversampledSaturation (channels, numSamples);

    if (liveFloorNoise.load() != 0.0f)
        addFloorNoise (input, numSamples);

    if (liveAirOn.load() != 0.0f)
        processAir (workingBuffer);

    if (liveDepthOn.load() != 0.0f)
        depthFilter->process (workingBuffer);

    workingBuffer.applyGain (decibelsToGain (liveDeltaVol.load()));

    if (livePolarityFlip.load() != 0.0f)
        workingBuffer.applyGain (-1.0);

    dryDelay.process (input);

    if (liveParDelta.load() == 0.0f)
    {
        copyInto (dryWet->wet, workingBuffer, channels, numSamples);
        dryWet->process (input);
    }
    else
    {
        const double blend = liveBlend.load();

        if (! workingBuffer.hasBeenCleared())
            for (int channel = 0; channel < channels; ++channel)
                input.addFrom (channel, 0, workingBuffer, channel, 0, numSamples, blend);
    }

    input.applyGain (decibelsToGain (liveMainOut.load()));
}
