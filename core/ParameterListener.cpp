/*
 * Carries parameter changes from the thread that reports them to the audio thread.
 * parameterChanged filters the callback and passes it to applyParameterValue, which stores the
 * value in its live field and then, where a processing object depends on it, raises a flag in
 * pendingSettings; mode, bypass and oversampling changes call their update functions at once
 * instead. At the start of a block applyPendingSettings takes the flags and sets the processing
 * objects from the live fields. Separately, timerCallback turns touched parameters into the
 * preset's modified mark.
 */
#include "core/PluginProcessor.h"
#include "core/ParameterIds.h"
#include "dsp/ExactlyEqual.h"

#include <algorithm>

namespace
{
// Corner of the saturation low-cuts for each TX position.
float txCutoff (float tx) noexcept
{
    // clang-format off
    if (exactlyEqual (tx, 0.0f)) return 3.0f;
    // The comparisons are exact because TX moves in whole steps; a value between two positions,
    // such as 1.5, falls through to 3.
    if (exactlyEqual (tx, 1.0f)) return 10.0f;
    if (exactlyEqual (tx, 2.0f)) return 15.0f;
    if (exactlyEqual (tx, 3.0f)) return 20.0f;
    if (exactlyEqual (tx, 4.0f)) return 30.0f;
    // clang-format on
    return 3.0f;
}

bool isBandGainId (const juce::String& id) noexcept
{
    return std::any_of (ParameterIds::bandGains.begin(), ParameterIds::bandGains.end(),
                        [&id] (const char* gainId) { return id == gainId; });
}
} // namespace

void PluginProcessor::requestSettings (juce::uint32 flags) noexcept
{
    // The release order pairs with the acquire in applyPendingSettings: a thread that sees the
    // flag also sees the live value stored before it. Repeated requests before a block merge into
    // one bit, and the newest value wins.
    pendingSettings.fetch_or (flags, std::memory_order_release);
}

void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // A callback during an announcement is dropped whole: it neither reaches the live field nor
    // counts as a change to the preset.
    if (isAnnouncingValues())
        return;

    if (parameterID == ParameterIds::dumpInfo)
        return;

    // Bypass is applied like the others but never marks the preset as modified.
    if (parameterID != ParameterIds::bypass && isTimerRunning (changeTrackingTimerId))
        parametersTouched = true;

    applyParameterValue (parameterID, newValue);
}

void PluginProcessor::applyParameterValue (const juce::String& parameterID, float newValue)
{
    if (parameterID == ParameterIds::dumpInfo)
        return;

    // The store has to come before any request below, since the audio thread reads the live field,
    // not newValue. Parameters without a branch, such as Focus, are finished once stored.
    const float value = storeLiveValue (parameterID, newValue);

    // The processing objects belong to the audio thread, which takes these requests over at the
    // start of its next block (applyPendingSettings); only the band design is made here.
    if (parameterID == ParameterIds::airFrequency || parameterID == ParameterIds::edgeAir)
        requestSettings (settingAir);
    else if (parameterID == ParameterIds::depthFrequency || parameterID == ParameterIds::edgeDepth)
        requestSettings (settingDepth);
    else if (parameterID == ParameterIds::foundation)
        requestSettings (settingLowEdge);
    else if (parameterID == ParameterIds::highBloom)
        requestSettings (settingHighEdge);
    else if (isBandGainId (parameterID))
        requestSettings (settingBandGains);
    else if (parameterID == ParameterIds::blend)
        requestSettings (settingMix);
    else if (parameterID == ParameterIds::bypass || parameterID == ParameterIds::oversampling
             || parameterID == ParameterIds::oversamplingType)
        updateOversamplingAndLatency();
    else if (parameterID == ParameterIds::modeA || parameterID == ParameterIds::modeB
             || parameterID == ParameterIds::modeC || parameterID == ParameterIds::modeRandom)
    {
        // Switching a mode off selects nothing. Going from A to B, the 1 for B selects table 1 and
        // the 0 for A leaves that choice alone, in whichever order they arrive.
        if (value > 0.5f)
        {
            // clang-format off
            if (parameterID == ParameterIds::modeA)      selectBandQTable (0);
            else if (parameterID == ParameterIds::modeB) selectBandQTable (1);
            else if (parameterID == ParameterIds::modeC) selectBandQTable (2);
            else                                        selectBandQTable (3);
            // clang-format on
        }

        updateBandFilters();
    }
    else if (parameterID == ParameterIds::timeL || parameterID == ParameterIds::timeR
             || parameterID == ParameterIds::timeLOn || parameterID == ParameterIds::timeROn)
        requestSettings (settingTimeDelay);
    else if (parameterID == ParameterIds::density)
        requestSettings (settingDrive);
    else if (parameterID == ParameterIds::tx)
        requestSettings (settingTx);
}

void PluginProcessor::applyPendingSettings() noexcept
{
    // This has no flag of its own, so it must run before the early return below.
    applyBandDesignAndOversampling();

    // Reading and zeroing in one step loses no request: a flag raised after the exchange waits for
    // the next block.
    const auto flags = pendingSettings.exchange (0, std::memory_order_acquire);

    if (flags == 0)
        return;

    applyFilterSettings (flags);

    // Nothing has sounded since the preparation, so there is nothing to glide from: a restored
    // project, or a host that sends its values with the first block, is heard at them at once.
    const bool glide = soundedSincePreparation;

    applyMixAndBandGainSettings (flags, glide);
    applyDelayAndSaturationSettings (flags);
}

void PluginProcessor::applyBandDesignAndOversampling() noexcept
{
    // Designs published between two blocks replace one another, so the newest alone is installed.
    if (auto* sets = bandCoefficientExchange.fetch())
        installBandCoefficients (*sets, false);

    const auto choice = chooseOversampling (liveOversampling.load(), liveOversamplingType.load());

    // The dry signals are held back by the latency of the saturation road. A new road with equal
    // latency leaves the delay lines untouched.
    if (choice.latency != activeOversampling.latency)
    {
        dryDelay.setDelay (choice.latency, -1);
        dryCopyDelay.setDelay (choice.latency, -1);
    }

    activeOversampling = choice;
}

void PluginProcessor::applyFilterSettings (juce::uint32 flags) noexcept
{
    if ((flags & settingAir) != 0)
    {
        const float minimum = parameterRanges[0];
        const float maximum = parameterRanges[1];
        // Maps the parameter's range onto 0 to 0.9, with its midpoint at 0.45. The two limits must
        // differ, or this divides by zero.
        const float resonance = (liveEdgeAir.load() - minimum) * 0.9f / (maximum - minimum);

        for (auto& unit : airFilters)
        {
            unit->setCutoffTarget (liveAirFrequency.load());
            unit->setResonanceTarget (resonance);
        }
    }

    if ((flags & settingDepth) != 0)
    {
        const float frequency = liveDepthFrequency.load();
        // An edge depth of 0 gives a Q of 0.5, 0.5 gives 2.75 and 1 gives 5.
        const float q = liveEdgeDepth.load() * 4.5f + 0.5f;

        for (int channel = 0; channel < 2; ++channel)
        {
            // Zero, a negative value and NaN all fail the test and become 5 Hz.
            depthFilter->frequency[channel] = frequency > 0.0f ? frequency : 5.0f;
            depthFilter->q[channel] = q;
        }

        depthFilter->updateCoefficients();
    }

    if ((flags & settingLowEdge) != 0)
    {
        // Foundation 0 is unity gain, 0.5 gives 1.6 and 1 gives 2.2.
        const auto gain = (float) ((double) liveFoundation.load() * 1.2 + 1.0);
        lowEdgeFilter.gain[0] = gain;
        lowEdgeFilter.gain[1] = gain;
        lowEdgeFilter.updateCoefficients();
    }

    if ((flags & settingHighEdge) != 0)
    {
        // High Bloom 0 is unity gain, 0.5 gives 4 and 1 gives 7.
        const float gain = liveHighBloom.load() * 6.0f + 1.0f;
        highEdgeFilter.gain[0] = gain;
        highEdgeFilter.gain[1] = gain;
        highEdgeFilter.updateCoefficients();
    }
}

void PluginProcessor::applyMixAndBandGainSettings (juce::uint32 flags, bool glide) noexcept
{
    if ((flags & settingMix) != 0)
    {
        dryWet->setMix (liveBlend.load());

        if (! glide)
            dryWet->startAtPendingMix();
    }

    if ((flags & settingBandGains) != 0)
    {
        for (int band = 0; band < numBands; ++band)
        {
            // The target is set before the reset, which makes the gain start there instead of
            // ramping from its old value.
            bandFilters[band]->gain.setGainLinear (liveBandGains[band].load());

            if (! glide)
                bandFilters[band]->gain.reset();
        }
    }
}

void PluginProcessor::applyDelayAndSaturationSettings (juce::uint32 flags) noexcept
{
    if ((flags & settingTimeDelay) != 0)
    {
        const double rate = timeDelay->sampleRate;
        timeDelay->channelOff[0] = exactlyEqual (liveTimeLOn.load(), 0.0f);
        timeDelay->channelOff[1] = exactlyEqual (liveTimeROn.load(), 0.0f);
        // Milliseconds become samples at the delay's own rate: 10 ms at 48000 Hz is 480 samples.
        // The time is set even while the channel is off, so switching it on needs no other value.
        timeDelay->setDelay ((double) liveTimeL.load() / 1000.0 * rate, 0);
        timeDelay->setDelay ((double) liveTimeR.load() / 1000.0 * rate, 1);
    }

    if ((flags & settingDrive) != 0)
        saturationPair.setDrive (liveDensity.load());

    if ((flags & settingTx) != 0)
    {
        const float cutoff = txCutoff (liveTx.load());
        saturationA->setCutoff (cutoff);
        saturationB->setCutoff (cutoff);
        saturationPair.setCutoff (cutoff);
    }
}

void PluginProcessor::timerCallback (int timerID)
{
    // parameterChanged can run on the audio thread, so it just raises parametersTouched; the state
    // is written here, on the message thread. All changes within one interval end in a single
    // write.
    if (timerID != changeTrackingTimerId || ! parametersTouched)
        return;

    setStateValue (1, redDotEntryId, extraSection);
    presetModified = true;
    parametersTouched = false;
}
