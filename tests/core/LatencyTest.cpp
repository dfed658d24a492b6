#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
struct LatencyCase
{
    float oversamplingOn;
    float oversamplingType;
    double rate;
    int expectedFactorExponent; // -1: none, -2: the own 2x
};

// The latency a toolkit oversampler of this factor reports, built as the processor builds its own.
int toolkitLatency (int exponent)
{
    juce::dsp::Oversampling<double> reference (2, (size_t) exponent,
                                               juce::dsp::Oversampling<double>::filterHalfBandFIREquiripple, true, false);
    return (int) reference.getLatencyInSamples();
}

int expectedLatency (const LatencyCase& c)
{
    // clang-format off
    if (c.expectedFactorExponent == -1) return 0;
    if (c.expectedFactorExponent == -2) return 20;
    // clang-format on
    return toolkitLatency (c.expectedFactorExponent);
}

// A processor with the case's oversampling choice and the given blend.
auto processorFor (const LatencyCase& c, float blend)
{
    auto processor = makeProcessor();
    setParameter (*processor, ParameterIds::oversampling, c.oversamplingOn);
    setParameter (*processor, ParameterIds::oversamplingType, c.oversamplingType);
    setParameter (*processor, ParameterIds::blend, blend);
    return processor;
}

// clang-format off
const LatencyCase latencyCases[] {
    { 0.0f, 0.0f, 48000.0, -1 },  { 0.0f, 2.0f, 44100.0, -1 },
    { 1.0f, 0.0f, 44100.0, -2 },  { 1.0f, 0.0f, 96000.0, -2 },
    { 1.0f, 1.0f, 44100.0, 1 },   { 1.0f, 1.0f, 192000.0, 1 },
    { 1.0f, 2.0f, 44100.0, 3 },   { 1.0f, 2.0f, 48000.0, 3 },
    { 1.0f, 2.0f, 88200.0, 2 },   { 1.0f, 2.0f, 96000.0, 2 },
    { 1.0f, 2.0f, 64000.0, 1 },   { 1.0f, 2.0f, 176400.0, 1 },  { 1.0f, 2.0f, 192000.0, 1 },
};
// clang-format on

class LatencyTest : public ::testing::TestWithParam<LatencyCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

// Index of the largest magnitude in channel 0.
int peakIndex (const juce::AudioBuffer<float>& buffer)
{
    int best = 0;

    for (int i = 1; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (0, i)) > std::abs (buffer.getSample (0, best)))
            best = i;

    return best;
}

// A fifth of a second of silence lets the filters settle before the impulse.
int settleSamples (double rate) { return (int) rate / 5; }

constexpr int impulseOffset = 300;

// Silence with one impulse of 0.5 on both channels, impulseOffset samples after the settling time.
juce::AudioBuffer<float> settledImpulse (double rate)
{
    const int at = settleSamples (rate) + impulseOffset;
    juce::AudioBuffer<float> input (2, settleSamples (rate) + 1024);
    input.clear();
    input.setSample (0, at, 0.5f);
    input.setSample (1, at, 0.5f);
    return input;
}
} // namespace

TEST_P (LatencyTest, ReportedLatencyFollowsTheChoiceAndAlignsTheDryPath)
{
    const auto c = GetParam();
    auto processor = processorFor (c, 0.0f);
    processor->prepareToPlay (c.rate, 256);

    const int latency = expectedLatency (c);
    EXPECT_EQ (processor->getLatencySamples(), latency);

    // Blend 0: the dry impulse alone, exactly latency samples late.
    const int impulseAt = settleSamples (c.rate) + impulseOffset;
    auto dryOnly = render (*processor, settledImpulse (c.rate), 256);
    EXPECT_EQ (peakIndex (dryOnly), impulseAt + latency);
    EXPECT_FLOAT_EQ (dryOnly.getSample (0, impulseAt + latency), 0.5f);
}

TEST_P (LatencyTest, WetImpulseArrivesWithTheReportedLatency)
{
    const auto c = GetParam();
    auto processor = processorFor (c, 1.0f);
    // Full tilt with flat shelves makes the edges a broadband gain, so the wet path is a
    // scaled copy of the input plus the oversampling delay.
    setParameter (*processor, ParameterIds::focus, 100.0f);
    processor->prepareToPlay (c.rate, 256);

    auto wetOnly = render (*processor, settledImpulse (c.rate), 256);
    const int peak = peakIndex (wetOnly) - settleSamples (c.rate) - impulseOffset;
    const int latency = expectedLatency (c);

    // A fractional toolkit latency is reported truncated, so its peak may fall one sample later.
    EXPECT_GE (peak, latency);
    EXPECT_LE (peak, latency + 1);
}

INSTANTIATE_TEST_SUITE_P (AllChoices, LatencyTest, ::testing::ValuesIn (latencyCases));

TEST (LatencySwitching, HostIsToldOnlyWhenTheValueChanges)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();

    struct Counter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
                ++latencyChanges;
        }
        int latencyChanges = 0;
    } counter;

    processor->prepareToPlay (48000.0, 512);
    processor->addListener (&counter);

    setParameter (*processor, ParameterIds::oversamplingType, 0.0f);
    setParameter (*processor, ParameterIds::oversampling, 1.0f);
    EXPECT_EQ (processor->getLatencySamples(), 20);
    setParameter (*processor, ParameterIds::bypass, 1.0f);
    EXPECT_EQ (processor->getLatencySamples(), 20);
    setParameter (*processor, ParameterIds::oversampling, 0.0f);
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (counter.latencyChanges, 2);

    processor->removeListener (&counter);
}
