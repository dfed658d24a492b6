#include "ChainTestSupport.h"
#include "core/ParameterIds.h"
#include "dsp/ExactlyEqual.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
struct NullCase
{
    const char* name;
    float bypass;
    float parDelta;
    float oversamplingOn;
    float oversamplingType;
};

// clang-format off
const NullCase nullCases[] {
    { "BypassOsOff", 1.0f, 0.0f, 0.0f, 0.0f },   { "BypassOwn2x", 1.0f, 0.0f, 1.0f, 0.0f },
    { "BypassToolkit8x", 1.0f, 0.0f, 1.0f, 2.0f },
    { "ParOsOff", 0.0f, 0.0f, 0.0f, 0.0f },      { "ParOwn2x", 0.0f, 0.0f, 1.0f, 0.0f },
    { "ParToolkit2x", 0.0f, 0.0f, 1.0f, 1.0f },  { "ParToolkit8x", 0.0f, 0.0f, 1.0f, 2.0f },
    { "DeltaOsOff", 0.0f, 1.0f, 0.0f, 0.0f },    { "DeltaOwn2x", 0.0f, 1.0f, 1.0f, 0.0f },
    { "DeltaToolkit8x", 0.0f, 1.0f, 1.0f, 2.0f },
};
// clang-format on

class NullTest : public ::testing::TestWithParam<NullCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

// Bypass, PAR at Blend 0 and DELTA at Blend 0 all give the input delayed by exactly the reported
// latency, sample for sample, whatever the wet path is doing.
TEST_P (NullTest, OutputIsTheInputDelayedByTheLatency)
{
    const auto c = GetParam();
    auto processor = makeProcessor();
    setParameter (*processor, ParameterIds::blend, 0.0f);
    setParameter (*processor, ParameterIds::parDelta, c.parDelta);
    setParameter (*processor, ParameterIds::bypass, c.bypass);
    setParameter (*processor, ParameterIds::oversampling, c.oversamplingOn);
    setParameter (*processor, ParameterIds::oversamplingType, c.oversamplingType);
    // A busy wet path, so any leak of it would show.
    setParameter (*processor, ParameterIds::density, 1.0f);
    setParameter (*processor, ParameterIds::bandGain250, 1.0f);
    setParameter (*processor, ParameterIds::focus, -60.0f);
    setParameter (*processor, ParameterIds::floorNoise, 1.0f);
    setParameter (*processor, ParameterIds::airOn, 1.0f);
    processor->prepareToPlay (48000.0, 480);

    const int latency = processor->getLatencySamples();
    const auto input = noise (2, 48000, 0.8f);
    const auto output = render (*processor, input, 480);

    // The PAR mixer glides to its Blend over 50 ms after preparation; bypass and DELTA hold
    // from the first sample, the first latency samples being silence.
    const bool parallel = exactlyEqual (c.bypass, 0.0f) && exactlyEqual (c.parDelta, 0.0f);
    const int start = parallel ? 4800 : 0;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = start; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (channel, i), i >= latency ? input.getSample (channel, i - latency) : 0.0f)
                << "channel " << channel << " sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Modes, NullTest, ::testing::ValuesIn (nullCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (DefaultInstance, GivesTheEqualPowerHalfOfTheInput)
{
    juce::ScopedJuceInitialiser_GUI gui;

    for (const int channels : { 1, 2 })
    {
        auto processor = makeProcessor (channels);
        processor->prepareToPlay (44100.0, 512);
        EXPECT_EQ (processor->getLatencySamples(), 0);

        const auto input = noise (channels, 44100, 0.5f);
        const auto output = render (*processor, input, 512);

        // The PAR mixer glides from its initial all-wet setting to Blend over 50 ms.
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 4410; i < output.getNumSamples(); ++i)
                ASSERT_NEAR (output.getSample (channel, i), 0.70710678f * input.getSample (channel, i), 2.0e-4f)
                    << channels << " channels, channel " << channel << " sample " << i;
    }
}

namespace
{
struct LeaveBypassCase
{
    const char* name;
    BypassRoute route;
    float oversamplingOn;
    float oversamplingType;
    double rate;
};

// clang-format off
const LeaveBypassCase leaveBypassCases[] {
    { "SwitchOsOff",       BypassRoute::bypassSwitch,  0.0f, 0.0f, 48000.0 },
    { "SwitchOwn2x",       BypassRoute::bypassSwitch,  1.0f, 0.0f, 48000.0 },
    { "SwitchToolkit2x",   BypassRoute::bypassSwitch,  1.0f, 1.0f, 48000.0 },
    { "SwitchToolkit4x",   BypassRoute::bypassSwitch,  1.0f, 2.0f, 96000.0 },
    { "SwitchToolkit8x",   BypassRoute::bypassSwitch,  1.0f, 2.0f, 48000.0 },
    { "EntryOsOff",        BypassRoute::bypassedEntry, 0.0f, 0.0f, 48000.0 },
    { "EntryOwn2x",        BypassRoute::bypassedEntry, 1.0f, 0.0f, 48000.0 },
    { "EntryToolkit2x",    BypassRoute::bypassedEntry, 1.0f, 1.0f, 48000.0 },
    { "EntryToolkit4x",    BypassRoute::bypassedEntry, 1.0f, 2.0f, 96000.0 },
    { "EntryToolkit8x",    BypassRoute::bypassedEntry, 1.0f, 2.0f, 48000.0 },
};
// clang-format on

void PrintTo (const LeaveBypassCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeaveBypassTest : public ::testing::TestWithParam<LeaveBypassCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

// PAR at Blend 0 is the input delayed by the latency. Bypassed from 0.3 s to 0.6 s, the output
// must stay that signal throughout: leaving bypass continues the input, it replays nothing from
// before the bypass began.
TEST_P (LeaveBypassTest, OutputStaysTheDelayedInputAcrossBypass)
{
    const auto c = GetParam();
    auto processor = makeProcessor();
    setParameter (*processor, ParameterIds::blend, 0.0f);
    setParameter (*processor, ParameterIds::parDelta, 0.0f);
    setParameter (*processor, ParameterIds::oversampling, c.oversamplingOn);
    setParameter (*processor, ParameterIds::oversamplingType, c.oversamplingType);
    setParameter (*processor, ParameterIds::density, 1.0f);
    const int block = 480;
    processor->prepareToPlay (c.rate, block);

    const int latency = processor->getLatencySamples();
    const int length = (int) c.rate;
    const auto input = sine (2, length, 441.0, c.rate, 0.3f);
    const int bypassStart = (int) (0.3 * c.rate);
    const int bypassEnd = (int) (0.6 * c.rate);
    const auto output = renderWithBypass (*processor, input, block, bypassStart, bypassEnd, c.route);

    // The PAR mixer glides to Blend 0 over the first 50 ms.
    const int checkedFrom = (int) (0.1 * c.rate);
    float worst = 0.0f;
    int worstAt = -1;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = checkedFrom; i < length; ++i)
        {
            const float error = std::abs (output.getSample (channel, i) - input.getSample (channel, i - latency));

            if (error > worst)
            {
                worst = error;
                worstAt = i;
            }
        }

    EXPECT_LT (worst, 1.0e-6f) << "latency " << latency << ", worst at sample " << worstAt;
}

INSTANTIATE_TEST_SUITE_P (Modes, LeaveBypassTest, ::testing::ValuesIn (leaveBypassCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
