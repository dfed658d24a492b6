#include "core/PluginProcessor.h"
#include "dsp/ExactlyEqual.h"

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
} // namespace

double PluginProcessor::focusTiltGain (int bufferIndex) const noexcept
{
    const float focus = liveFocus.load();
    const float weight = focusWeights[bufferIndex];
    const float sign = bufferIndex < firstRisingBuffer ? -1.0f : 1.0f;
    const float level = sign * ((focus + 100.0f) * weight / 200.0f - weight / 2.0f);
    return juce::Decibels::decibelsToGain (level);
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
    // Per sample the soft-clip unit, then the sine-fold unit; each unit keeps its own state, so
    // a pass of one unit over the block followed by a pass of the other gives the same result.
    // Channels other than 0 and 1 pass unchanged.
    const int channels = juce::jmin (2, buffer.getNumChannels());

    if (channels == 0)
        return;

    double* left = buffer.getWritePointer (0);
    double* right = channels > 1 ? buffer.getWritePointer (1) : nullptr;
    saturationB->processChannels (left, right, buffer.getNumSamples());
    saturationA->processChannels (left, right, buffer.getNumSamples());
}

void PluginProcessor::processAir (juce::AudioBuffer<double>& buffer)
{
    const int channels = juce::jmin (buffer.getNumChannels(), 2);

    if (channels == 2)
    {
        Q_337A::processPair (*airFilters[0], *airFilters[1], buffer.getWritePointer (0), buffer.getWritePointer (1),
                             buffer.getNumSamples());
        return;
    }

    for (int channel = 0; channel < channels; ++channel)
        airFilters[channel]->process (buffer.getWritePointer (channel), buffer.getNumSamples());
}

// An edge buffer: the input times its Focus gain, through the edge's shelf. Returns false, and
// leaves the buffer alone, when the shelf passes its input unchanged and the Focus gain is 1: the
// edge's contribution (shelf output minus input) is then exactly zero.
bool PluginProcessor::processEdge (DualBiquad& shelf, juce::AudioBuffer<double>& edgeBuffer, double tilt,
                                   const juce::AudioBuffer<double>& input, int channels, int numSamples)
{
    shelf.adoptPendingDesign();

    if (exactlyEqual (tilt, 1.0) && shelf.passesUnchanged (channels))
        return false;

    edgeBuffer.setSize (channels, numSamples, false, false, true);

    for (int channel = 0; channel < channels; ++channel)
    {
        const double* x = input.getReadPointer (channel);
        double* edge = edgeBuffer.getWritePointer (channel);

        for (int i = 0; i < numSamples; ++i)
            edge[i] = x[i] * tilt;
    }

    shelf.process (edgeBuffer);
    return true;
}

void PluginProcessor::processBandBank (const juce::AudioBuffer<double>& input, int channels, int numSamples)
{
    startBandSumAtLowEdge (input, channels, numSamples);

    BandPassBank::BandInBlock listed[numBands];
    const int numListed = listBandsForBlock (listed, input.hasBeenCleared(), channels, numSamples);
    runBandPasses (input, channels, numSamples, listed, numListed);

    addHighEdgeToBandSum (input, channels, numSamples);
}

// 1. Low edge: shelf (tilted input) minus the input starts each channel's sum.
void PluginProcessor::startBandSumAtLowEdge (const juce::AudioBuffer<double>& input, int channels, int numSamples)
{
    auto& lowEdge = bandBuffers[0];
    const bool lowEdgeAdds = processEdge (lowEdgeFilter, lowEdge, focusTiltGain (0), input, channels, numSamples);
    workingBuffer.setSize (channels, numSamples, false, false, true);

    for (int channel = 0; channel < channels; ++channel)
    {
        const double* x = input.getReadPointer (channel);
        double* sum = workingBuffer.getWritePointer (channel);

        if (lowEdgeAdds)
        {
            const double* edge = lowEdge.getReadPointer (channel);

            for (int i = 0; i < numSamples; ++i)
                sum[i] = edge[i] - x[i];
        }
        else
        {
            std::fill (sum, sum + numSamples, 0.0);
        }
    }
}

// 2. The twelve bands, each (tilted input) x ramped gain through stage B and stage A, added in
//    frequency order. With Split SW in stereo the left side sums 125, 250 ... 4000 Hz and the
//    right side 175, 350 ... 5600 Hz. A muted band keeps running, so it comes back without a
//    jump; a band at gain 0 that holds no signal any more gives exact zeros and is skipped.
//    inputMarkedClear: a buffer marked clear holds zeros, so its samples can be read like any
//    others, but no band's output joins the sum.
int PluginProcessor::listBandsForBlock (BandPassBank::BandInBlock* listed, bool inputMarkedClear, int channels,
                                        int numSamples)
{
    const bool split = channels == 2 && getTotalNumInputChannels() == 2 && ! exactlyEqual (liveSplit.load(), 0.0f);
    int numListed = 0;

    for (int band = 0; band < numBands; ++band)
    {
        auto& gain = bandFilters[band]->gain;
        const bool ramping = gain.isSmoothing();

        if (! ramping && exactlyEqual (gain.getGainLinear(), 0.0) && bandPasses.isSilent (band))
            continue;

        auto& entry = listed[numListed++];
        entry.band = band;
        entry.tilt = focusTiltGain (band + 1);
        entry.gain = gain.getGainLinear();
        entry.gains = nullptr;

        if (ramping)
        {
            // The ramp's values for this block: the gain applied to a row of ones.
            auto& ramp = bandBuffers[band + 1];
            ramp.setSize (juce::jmax (1, ramp.getNumChannels()), numSamples, false, false, true);
            double* values = ramp.getWritePointer (0);
            std::fill (values, values + numSamples, 1.0);
            juce::dsp::AudioBlock<double> block (&values, 1, (size_t) numSamples);
            gain.process (juce::dsp::ProcessContextReplacing<double> (block));
            entry.gains = values;
        }

        // A block marked clear leaves every band's output out of the sum, as the band buffers
        // copied from it stay marked clear.
        const bool audible = exactlyEqual (liveBandMutes[band].load(), 0.0f) && ! inputMarkedClear;
        entry.sumMask = StereoLanes::mask (audible && (! split || band % 2 == 0), audible && (! split || band % 2 == 1));
    }

    return numListed;
}

void PluginProcessor::runBandPasses (const juce::AudioBuffer<double>& input, int channels, int numSamples,
                                     const BandPassBank::BandInBlock* listed, int numListed)
{
    if (channels == 2)
        bandPasses.process (input.getReadPointer (0), input.getReadPointer (1),
                            workingBuffer.getWritePointer (0), workingBuffer.getWritePointer (1), numSamples, listed, numListed);
    else
    {
        // The second lane runs the same channel again; its sum goes to a scratch row.
        auto& lowEdge = bandBuffers[0];
        lowEdge.setSize (juce::jmax (1, lowEdge.getNumChannels()), numSamples, false, false, true);
        bandPasses.process (input.getReadPointer (0), input.getReadPointer (0),
                            workingBuffer.getWritePointer (0), lowEdge.getWritePointer (0), numSamples, listed, numListed);
    }
}

// 3. High edge last: shelf (tilted input) minus the input.
void PluginProcessor::addHighEdgeToBandSum (const juce::AudioBuffer<double>& input, int channels, int numSamples)
{
    auto& highEdge = bandBuffers[numBandTableEntries - 1];

    if (! processEdge (highEdgeFilter, highEdge, focusTiltGain (numBandTableEntries - 1), input, channels, numSamples))
        return;

    for (int channel = 0; channel < channels; ++channel)
    {
        const double* x = input.getReadPointer (channel);
        const double* edge = highEdge.getReadPointer (channel);
        double* sum = workingBuffer.getWritePointer (channel);

        for (int i = 0; i < numSamples; ++i)
            sum[i] = sum[i] + (edge[i] - x[i]);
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
            // clang-format off
            auto block = juce::dsp::AudioBlock<double> (workingBuffer).getSubsetChannelBlock (0, usable)
                                                                      .getSubBlock (0, (size_t) numSamples);
            // clang-format on
            auto up = oversampler.processSamplesUp (block);

            // The units keep their base-rate coefficients and ramps here, as they always have.
            const int upChannels = (int) juce::jmin ((size_t) 2, up.getNumChannels());
            const int upSamples = (int) up.getNumSamples();

            if (upChannels > 0)
            {
                double* left = up.getChannelPointer (0);
                double* right = upChannels > 1 ? up.getChannelPointer (1) : nullptr;
                saturationB->processChannels (left, right, upSamples);
                saturationA->processChannels (left, right, upSamples);
                saturationPair.processChannels (left, right, upSamples);
            }

            oversampler.processSamplesDown (block);
            break;
        }

        case OversamplingChoice::Path::own:
        {
            // Only the part of the doubled block that holds this block's signal is written and goes
            // through the stateful saturation: running it over a zero tail would let its ramps and
            // low-cut settle towards silence between blocks and click at every block edge, and the
            // decimators read no further either.
            const int upsampledChannels = juce::jmin (channels, upsampledBuffer.getNumChannels());
            const int upsampledLength = ownOversampler->holdInto (workingBuffer, upsampledBuffer.getArrayOfWritePointers(),
                                                                  upsampledChannels, upsampledBuffer.getNumSamples());
            juce::AudioBuffer<double> signalPart (upsampledBuffer.getArrayOfWritePointers(), upsampledChannels, 0,
                                                  upsampledLength);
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

    if (! exactlyEqual (liveFloorNoise.load(), 0.0f))
        addFloorNoise (input, numSamples);

    if (! exactlyEqual (liveAirOn.load(), 0.0f))
        processAir (workingBuffer);

    if (! exactlyEqual (liveDepthOn.load(), 0.0f))
        depthFilter->process (workingBuffer);

    workingBuffer.applyGain (decibelsToGain (liveDeltaVol.load()));

    if (! exactlyEqual (livePolarityFlip.load(), 0.0f))
        workingBuffer.applyGain (-1.0);

    dryDelay.process (input);

    if (exactlyEqual (liveParDelta.load(), 0.0f))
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
