/*
 * Blends a dry buffer with the wet one through the toolkit's mixer and returns the result in the
 * dry buffer. The proportion travels from setMix through an atomic to applyPendingMix, which
 * passes it to the mixer only when it has changed.
 */
#include "dsp/DryWetStage.h"
#include "dsp/ExactlyEqual.h"

#include <cmath>

DryWetStage::DryWetStage()
{
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::sin3dB);
    mixer.setWetLatency (0.0);
}

void DryWetStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    wet.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, false, true);
    wet.clear();
    preparedChannels = (int) spec.numChannels;
    preparedBlock = (int) spec.maximumBlockSize;

    // Before the mixer's preparation, which starts its gain ramps at their targets.
    applyPendingMix();

    // Without a rate or channels the mixer stays unprepared, and a channel count of 0 keeps
    // process and startAtPendingMix from using it.
    if (spec.sampleRate > 0.0 && spec.numChannels > 0)
        mixer.prepare (spec);
    else
        preparedChannels = 0;
}

void DryWetStage::setMix (float m) noexcept
{
    // NaN gets its own test because m < 0 is false for it; it gives 0, dry only.
    pendingMix.store (std::isnan (m) ? 0.0f : (m < 0.0f ? 0.0f : juce::jmin (1.0f, m)));
}

void DryWetStage::applyPendingMix() noexcept
{
    const float m = pendingMix.load();

    if (! exactlyEqual (m, appliedMix))
    {
        appliedMix = m;
        mixer.setWetMixProportion ((double) m);
    }
}

void DryWetStage::startAtPendingMix() noexcept
{
    applyPendingMix();

    // The reset ends the gain ramps at their targets, so the new proportion has to be set first.
    if (preparedChannels > 0)
        mixer.reset();
}

void DryWetStage::process (juce::AudioBuffer<double>& io) noexcept
{
    applyPendingMix();

    const int channels = juce::jmin (io.getNumChannels(), wet.getNumChannels(), preparedChannels);
    const int numSamples = juce::jmin (io.getNumSamples(), wet.getNumSamples(), preparedBlock);

    if (channels <= 0 || numSamples <= 0)
        return;

    juce::dsp::AudioBlock<double> dryBlock (io.getArrayOfWritePointers(), (size_t) channels, (size_t) numSamples);
    mixer.pushDrySamples (dryBlock);

    juce::dsp::AudioBlock<double> wetBlock (wet.getArrayOfWritePointers(), (size_t) channels, (size_t) numSamples);
    // The blend is written over wet, so the caller must fill wet again before each block.
    mixer.mixWetSamples (wetBlock);

    for (int c = 0; c < channels; ++c)
        io.copyFrom (c, 0, wet, c, 0, numSamples);
}
