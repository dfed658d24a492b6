#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
constexpr double rate = 48000.0;

float absolutePeak (const juce::AudioBuffer<float>& buffer, int channel, int start)
{
    return buffer.getMagnitude (channel, start, buffer.getNumSamples() - start);
}
} // namespace

TEST (FloorNoise, FollowsTheLevelOfChannelZeroAndReachesEveryChannel)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    setParameter (*processor, ParameterIds::floorNoise, 1.0f);
    setParameter (*processor, ParameterIds::blend, 1.0f);
    setParameter (*processor, ParameterIds::split, 0.0f);
    setParameter (*processor, ParameterIds::deltaVol, 12.0f);
    processor->prepareToPlay (rate, 512);

    // Channel 0 carries a full-scale sine (which the all-zero band gains take out of the wet
    // signal); channel 1 is silent, so all it can receive is noise.
    auto input = sine (2, (int) rate, 1000.0, rate, 1.0f);
    input.clear (1, 0, input.getNumSamples());
    const auto output = render (*processor, input, 512);

    // Noise peaks at 0.005 x 10^((12 - 40) / 20) before Delta Vol's own +12 dB.
    const float expectedPeak = 0.005f * juce::Decibels::decibelsToGain (-28.0f) * juce::Decibels::decibelsToGain (12.0f);
    const float rightPeak = absolutePeak (output, 1, 4800);
    EXPECT_GT (rightPeak, 0.5f * expectedPeak);
    EXPECT_LT (rightPeak, 1.05f * expectedPeak);

    juce::AudioBuffer<float> silence (2, 24000);
    silence.clear();
    const auto silent = render (*processor, silence, 512);
    EXPECT_LT (absolutePeak (silent, 1, 12000), 1.0e-6f) << "a silent input adds no noise";
}

TEST (Polarity, FlipsOnlyTheWetSignal)
{
    juce::ScopedJuceInitialiser_GUI gui;

    // DELTA at Blend 1 with a broadband wet copy (full Focus tilt): out = dry + g x dry.
    // clang-format off
    auto level = [] (float flip)
    {
        // clang-format on
        auto processor = makeProcessor();
        setParameter (*processor, ParameterIds::parDelta, 1.0f);
        setParameter (*processor, ParameterIds::blend, 1.0f);
        setParameter (*processor, ParameterIds::focus, 100.0f);
        setParameter (*processor, ParameterIds::polarityFlip, flip);
        processor->prepareToPlay (rate, 512);

        const auto input = sine (2, (int) rate / 2, 500.0, rate, 0.1f);
        const auto output = render (*processor, input, 512);
        return rms (output, 0, 12000, 12000) / rms (input, 0, 12000, 12000);
    };

    // The edges at full tilt: 10^(-7/20) - 1 at the low edge and 10^(7/20) - 1 at the high edge.
    const double wetGain = std::pow (10.0, -7.0 / 20.0) + std::pow (10.0, 7.0 / 20.0) - 2.0;
    EXPECT_NEAR (level (0.0f), 1.0 + wetGain, 0.02);
    EXPECT_NEAR (level (1.0f), 1.0 - wetGain, 0.02);
}

TEST (MainOut, ScalesTheBlendedOutput)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    setParameter (*processor, ParameterIds::parDelta, 1.0f);
    setParameter (*processor, ParameterIds::blend, 0.0f);
    setParameter (*processor, ParameterIds::mainOut, -6.0f);
    processor->prepareToPlay (rate, 512);

    const auto input = noise (2, 4800, 0.5f);
    const auto output = render (*processor, input, 512);
    const float gain = juce::Decibels::decibelsToGain (-6.0f);

    for (int i = 0; i < output.getNumSamples(); ++i)
        ASSERT_NEAR (output.getSample (1, i), gain * input.getSample (1, i), 1.0e-6f) << i;
}
