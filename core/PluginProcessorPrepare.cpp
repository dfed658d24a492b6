#include "core/PluginProcessor.h"
#include "dsp/ExactlyEqual.h"

namespace
{
// The own 2x path delays by the decimator's centre tap: 40 samples at the doubled rate.
constexpr int ownOversamplerLatency = Oversampler::latencyInSamples;

constexpr float stageBQ = 0.70710677f;

// The fixed colour of the two saturation units.
constexpr float colourCutoffAtPreparation = 7.83f;
constexpr float sineFoldAmount = 0.008499199f;
constexpr float softClipAmount = 0.0064192f;

float edgeFrequency (int index) noexcept
{
    const float frequency = bandFrequencies[(size_t) index];
    return frequency > 0.0f ? frequency : 5.0f;
}
} // namespace

void PluginProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // A context no delay line or buffer can be sized for keeps the previous preparation.
    if (! isUsableSampleRate (newSampleRate) || maximumExpectedSamplesPerBlock < 1)
        return;

    sampleRate = newSampleRate;
    blockSize = maximumExpectedSamplesPerBlock;
    numChannels = getChannelCountOfBus (true, 0);

    prepareBlockDriver (juce::jmax (2, getTotalNumInputChannels(), getTotalNumOutputChannels()), blockSize);

    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels };

    registry.setSampleRate (sampleRate);
    registry.resetRateDivisor();

    saturationA->prepare (spec);
    saturationB->prepare (spec);
    saturationA->setCurve (1);
    saturationB->setCurve (0);
    saturationA->setCutoff (colourCutoffAtPreparation);
    saturationB->setCutoff (colourCutoffAtPreparation);
    saturationA->setAmount (sineFoldAmount);
    saturationB->setAmount (softClipAmount);

    prepareOversampling (spec);

    depthFilter->prepare (spec);

    // Air has no preparation of its own (its rate comes through the registry), so its states
    // are cleared here like every other state of the chain.
    for (auto& air : airFilters)
        air->reset();

    timeDelay->prepare (spec);
    timeDelay->easing = true;

    // clang-format off
    if (liveModeA.load() > 0.5f)           selectBandQTable (0);
    else if (liveModeB.load() > 0.5f)      selectBandQTable (1);
    else if (liveModeC.load() > 0.5f)      selectBandQTable (2);
    else if (liveModeRandom.load() > 0.5f) selectBandQTable (3);
    // clang-format on

    prepareFilters (spec);

    dryWet->prepare (spec);
    dryWet->setMix (liveBlend.load());

    workingBuffer.setSize (numChannels, blockSize);
    workingBuffer.clear();

    for (auto& band : bandBuffers)
    {
        band.setSize (numChannels, blockSize);
        band.clear();
    }

    saturationPair.prepare (spec);

    chainChannels = numChannels;
    chainPrepared = true;

    // Re-sending unchanged values is no user's change, so it bypasses the change tracking that
    // would otherwise mark the current preset modified after every host preparation.
    for (const auto& id : parameterIds)
        if (auto* value = parameters.getRawParameterValue (id))
            applyParameterValue (id, value->load());

    // Audio is not running during preparation, so everything requested above is taken over now.
    // Until the first block has sounded, gains and mix start at their values instead of gliding.
    soundedSincePreparation = false;
    requestSettings (settingAll);
    applyPendingSettings();

    // The LV2 wrapper prepares once, right after it starts listening to the new instance.
    announceValuesToLv2Host();
}

void PluginProcessor::prepareOversampling (const juce::dsp::ProcessSpec& spec)
{
    ownOversampler->factor = 2.0f;
    ownOversampler->inverseFactor = 0.5f;
    ownOversampler->prepare ((float) spec.sampleRate, (int) spec.maximumBlockSize, getChannelCountOfBus (true, 0));

    upsampledBuffer.setSize (getChannelCountOfBus (false, 0), 2 * (int) spec.maximumBlockSize);
    upsampledBuffer.clear();

    for (auto* line : { &dryDelay, &dryCopyDelay })
    {
        line->prepare (spec);
        line->easing = false;
    }

    for (auto* oversampler : oversamplers)
    {
        oversampler->initProcessing (spec.maximumBlockSize);
        oversampler->numChannels = spec.numChannels;
    }

    for (auto* oversampler : oversamplers)
        oversampler->reset();

    updateOversamplingAndLatency();
}

OversamplingChoice PluginProcessor::chooseOversampling (float oversamplingOn, float oversamplingType) const noexcept
{
    OversamplingChoice choice;

    if (exactlyEqual (oversamplingOn, 0.0f))
        return choice;

    if (exactlyEqual (oversamplingType, 0.0f))
    {
        choice.path = OversamplingChoice::Path::own;
        choice.latency = ownOversamplerLatency;
        return choice;
    }

    if (exactlyEqual (oversamplingType, 1.0f))
        choice.index = 1;
    else if (exactlyEqual (oversamplingType, 2.0f))
        choice.index = sampleRate <= 48000.0 ? 3 : (sampleRate >= 88200.0 && sampleRate <= 96000.0 ? 2 : 1);
    else
    {
        choice.path = OversamplingChoice::Path::none;
        return choice;
    }

    if (choice.index >= oversamplers.size())
    {
        choice = {};
        choice.path = OversamplingChoice::Path::none;
        return choice;
    }

    choice.path = OversamplingChoice::Path::toolkit;
    choice.latency = (int) oversamplers[choice.index]->getLatencyInSamples();
    return choice;
}

void PluginProcessor::updateOversamplingAndLatency()
{
    runWriterRequests (requestLatency);
}

void PluginProcessor::publishOversamplingAndLatency()
{
    const auto choice = chooseOversampling (liveOversampling.load(), liveOversamplingType.load());

    // The audio thread makes the same choice from the live fields at its next block and moves
    // the dry delays with it; here the host hears of the latency.
    oversamplingIndex = choice.index;
    setLatencySamples (choice.latency);
}

void PluginProcessor::prepareFilters (const juce::dsp::ProcessSpec& spec)
{
    bandDesigner.setSampleRate (spec.sampleRate);

    lowEdgeFilter.prepare (spec);
    lowEdgeFilter.q[0] = lowEdgeFilter.q[1] = 1.0f;
    lowEdgeFilter.updateCoefficients();
    lowEdgeFilter.frequency[0] = lowEdgeFilter.frequency[1] = edgeFrequency (0);
    lowEdgeFilter.updateCoefficients();

    // Second-order sets go in before the sections are prepared, so their state memory is sized
    // here and never on the audio thread; later designs only overwrite these values in place.
    installBandCoefficients (designBandFilters(), true);

    for (auto* band : bandFilters)
    {
        band->gain.prepare (spec);
        band->stageB.prepare (spec);
        band->stageA.prepare (spec);
        band->gain.reset();
        band->stageB.reset();
        band->stageA.reset();
        band->gain.setRampDurationSeconds (0.1);
    }

    bandPasses.reset();

    highEdgeFilter.prepare (spec);
    highEdgeFilter.q[0] = highEdgeFilter.q[1] = 0.5f;
    highEdgeFilter.updateCoefficients();
    highEdgeFilter.frequency[0] = highEdgeFilter.frequency[1] = edgeFrequency (numBandTableEntries - 1);
    highEdgeFilter.updateCoefficients();

    updateBandFilters();
}

BandCoefficientSets PluginProcessor::designBandFilters() noexcept
{
    BandCoefficientSets sets;

    // designSection makes no toolkit object, so a redesign on a host's audio thread (automation
    // of A, B, C or RND) allocates nothing.
    for (size_t band = 0; band < (size_t) numBands; ++band)
    {
        const float frequency = bandFrequencies[band + 1];
        sets.stageB[band] = bandDesigner.designSection (BiquadDesigner::bandPass, frequency, stageBQ);
        sets.stageA[band] = bandDesigner.designSection (BiquadDesigner::bandPass, frequency, currentBandQTable[band + 1]);
    }

    return sets;
}

void PluginProcessor::updateBandFilters()
{
    runWriterRequests (requestBandDesign);
}

void PluginProcessor::publishBandDesign()
{
    bandCoefficientExchange.publish (designBandFilters());
    requestSettings (settingBandGains);
}

void PluginProcessor::installBandCoefficients (const BandCoefficientSets& sets, bool mayAllocate)
{
    // clang-format off
    const auto install = [mayAllocate] (BandFilter::Stage& stage, const BandCoefficientSets::Section& section)
    {
        // clang-format on
        auto& coefficients = *stage.state;

        if (mayAllocate)
        {
            coefficients = juce::dsp::IIR::Coefficients<double> (section[0], section[1], section[2], 1.0, section[3], section[4]);
            return;
        }

        // In place: the sections keep reading the same object, and nothing is freed or allocated.
        // Before the first preparation the object has no second-order shape yet; it gets one there.
        if (coefficients.coefficients.size() != (int) section.size())
            return;

        std::copy (section.begin(), section.end(), coefficients.getRawCoefficients());
    };

    // The band bank runs copies of what the coefficient objects now hold.
    // clang-format off
    const auto copyOut = [] (const BandFilter::Stage& stage, BandPassBank::Section& section)
    {
        // clang-format on
        const auto& coefficients = *stage.state;

        if (coefficients.coefficients.size() == (int) section.size())
            std::copy_n (coefficients.coefficients.begin(), section.size(), section.begin());
        else
            section = { 1.0, 0.0, 0.0, 0.0, 0.0 };
    };

    for (int band = 0; band < juce::jmin (numBands, bandFilters.size()); ++band)
    {
        install (bandFilters[band]->stageA, sets.stageA[(size_t) band]);
        install (bandFilters[band]->stageB, sets.stageB[(size_t) band]);

        BandPassBank::Section stageB, stageA;
        copyOut (bandFilters[band]->stageB, stageB);
        copyOut (bandFilters[band]->stageA, stageA);
        bandPasses.setSections (band, stageB, stageA);
    }
}
