#include "ChainTestSupport.h"
#include "TestSupport.h"
#include "core/ParameterIds.h"

#include <cmath>

namespace
{
using P = juce::AudioProcessor;

struct HostBypassCase
{
    const char* name;
    P::WrapperType wrapper;
    chain_test::BypassRoute route;
    bool faded;
};

void PrintTo (const HostBypassCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const HostBypassCase hostBypassCases[] {
    { "Lv2EnabledPort",     P::wrapperType_LV2,  chain_test::BypassRoute::bypassedEntry, true },
    { "Lv2BypassSwitch",    P::wrapperType_LV2,  chain_test::BypassRoute::bypassSwitch,  false },
    { "Vst3BypassedEntry",  P::wrapperType_VST3, chain_test::BypassRoute::bypassedEntry, false },
};
// clang-format on

class HostBypassFade : public ::testing::TestWithParam<HostBypassCase>
{
};

float largestStep (const juce::AudioBuffer<float>& buffer, int from, int to)
{
    float largest = 0.0f;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = from + 1; i < to; ++i)
            largest = juce::jmax (largest, std::abs (buffer.getSample (channel, i) - buffer.getSample (channel, i - 1)));

    return largest;
}
} // namespace

// An LV2 host's enabled port must switch without a click: the processed and the dry signal
// cross-fade over a few milliseconds, after which the output is the delayed input exactly.
// Bypass SW and the other formats switch at the block edge.
TEST_P (HostBypassFade, EnabledPortCrossFadesOtherSwitchesAreHard)
{
    const auto c = GetParam();
    auto processor = makeProcessor (c.wrapper);
    // A processed signal far from the dry one: all wet, inverted, with the own oversampling.
    setParameter (*processor, ParameterIds::blend, 1.0f);
    setParameter (*processor, ParameterIds::polarityFlip, 1.0f);
    setParameter (*processor, ParameterIds::oversampling, 1.0f);
    setParameter (*processor, ParameterIds::oversamplingType, 0.0f);
    const double rate = 48000.0;
    const int block = 480;
    processor->prepareToPlay (rate, block);
    const int latency = processor->getLatencySamples();
    ASSERT_EQ (latency, 20);

    const int length = (int) rate;
    juce::AudioBuffer<float> input (2, length);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            input.setSample (channel, i, 0.3f * (float) std::sin (juce::MathConstants<double>::twoPi * 210.0 * i / rate));

    const int bypassStart = (int) (0.3 * rate), bypassEnd = (int) (0.6 * rate);
    const auto output = chain_test::renderWithBypass (*processor, input, block, bypassStart, bypassEnd, c.route);

    const int window = (int) (0.02 * rate);
    const float stepIntoBypass = largestStep (output, bypassStart - window, bypassStart + window);
    const float stepOutOfBypass = largestStep (output, bypassEnd - window, bypassEnd + window);

    // A 0.3-amplitude 210 Hz sine moves at most 0.0083 per sample; the switch between the
    // inverted and the dry signal jumps by several times that.
    if (c.faded)
    {
        EXPECT_LT (stepIntoBypass, 0.02f);
        EXPECT_LT (stepOutOfBypass, 0.02f);
    }
    else
    {
        EXPECT_GT (stepIntoBypass, 0.05f);
        EXPECT_GT (stepOutOfBypass, 0.05f);
    }

    // Once any fade is over (10 ms), the bypassed output is the input delayed by the latency.
    const int settled = c.faded ? bypassStart + (int) (0.01 * rate) : bypassStart;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = settled; i < bypassEnd; ++i)
            ASSERT_EQ (output.getSample (channel, i), input.getSample (channel, i - latency)) << "channel " << channel << " sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Hosts, HostBypassFade, ::testing::ValuesIn (hostBypassCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
