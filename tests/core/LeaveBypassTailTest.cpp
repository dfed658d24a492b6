/*
 * Renders a noise burst followed by silence through two identically configured processors,
 * bypasses one of them for a while, and compares how loud the two are just after bypass ends. A
 * case combines an oversampling mode with its sample rate, the delays on or off, and a route into
 * bypass together with the plugin format it is tried on. The never-bypassed render supplies both
 * the processing level and the natural tail, so the limits adapt to each configuration.
 */
#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

using namespace chain_test;

namespace
{
using P = juce::AudioProcessor;

// The rate belongs to the mode because it decides the toolkit factor: the same oversampling values
// run 4x at 96 kHz and 8x at 48 kHz.
struct TailMode
{
    OversamplingMode oversampling;
    double rate;
};

struct TailRoute
{
    const char* name;
    BypassRoute route;
    P::WrapperType wrapper;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type.
void PrintTo (const TailMode& m, std::ostream* os)
{
    *os << m.oversampling.name;
}

void PrintTo (const TailRoute& r, std::ostream* os)
{
    *os << r.name;
}

// clang-format off
const TailMode tailModes[] {
    { { "OsOff",     0.0f, 0.0f }, 48000.0 },
    { { "Own2x",     1.0f, 0.0f }, 48000.0 },
    { { "Toolkit2x", 1.0f, 1.0f }, 48000.0 },
    { { "Toolkit4x", 1.0f, 2.0f }, 96000.0 },
    { { "Toolkit8x", 1.0f, 2.0f }, 48000.0 },
};

// The wrapper matters to the route: with LV2 the bypassed entry cross-fades, so that row also
// covers leaving bypass through a fade.
const TailRoute tailRoutes[] {
    { "BypassSwitch",   BypassRoute::bypassSwitch,        P::wrapperType_VST3 },
    { "HostBypass",     BypassRoute::hostBypassParameter, P::wrapperType_VST3 },
    { "Lv2EnabledPort", BypassRoute::bypassedEntry,       P::wrapperType_LV2 },
};
// clang-format on

using TailCase = std::tuple<TailMode, bool, TailRoute>; // mode, Time L/R on at 50 ms, route

class LeaveBypassTail : public ::testing::TestWithParam<TailCase>
{
protected:
    static std::unique_ptr<PluginProcessor> makeConfigured (P::WrapperType wrapper, const TailMode& mode, bool delays)
    {
        auto processor = testsupport::makeProcessor (wrapper);
        // A wet path with long-lived states everywhere, the delays at 50 ms each side or off.
        applyHeavySetting (*processor, mode.oversampling, 0.8f, 0.8f);
        // 50 ms is 2400 samples at 48 kHz, well inside the 100 ms measured after bypass, so audio
        // left in a delay line would show up there.
        setParameter (*processor, ParameterIds::timeLOn, delays ? 1.0f : 0.0f);
        setParameter (*processor, ParameterIds::timeROn, delays ? 1.0f : 0.0f);
        setParameter (*processor, ParameterIds::timeL, 50.0f);
        setParameter (*processor, ParameterIds::timeR, 50.0f);
        processor->prepareToPlay (mode.rate, block);
        return processor;
    }

    // Averages power, not amplitude: levels of 0.3 and 0.4 give sqrt (0.5 * 0.25), about 0.354.
    static double rmsOfBothChannels (const juce::AudioBuffer<float>& buffer, int start, int length)
    {
        const double left = rms (buffer, 0, start, length), right = rms (buffer, 1, start, length);
        return std::sqrt (0.5 * (left * left + right * right));
    }

    // Both bypass edges are multiples of this at either rate, for example 43200 = 90 * 480 at 48
    // kHz.
    static constexpr int block = 480;
};

std::string caseName (const ::testing::TestParamInfo<TailCase>& info)
{
    const auto& [mode, delays, route] = info.param;
    return std::string (mode.oversampling.name) + (delays ? "Delays" : "NoDelays") + route.name;
}

// The floor turns a silent tail into -240 dB instead of minus infinity.
double toDecibels (double ratio)
{
    return 20.0 * std::log10 (juce::jmax (ratio, 1.0e-12));
}
} // namespace

// Noise until 1.0 s, then silence; bypassed from 0.9 s to 1.5 s. Whatever the chain held when
// bypass began is stale by the time it ends, so the 100 ms after bypass may be no louder than a
// never-bypassed instance's own tail there.
TEST_P (LeaveBypassTail, NothingFromBeforeTheBypassIsHeardAfterIt)
{
    const auto& [mode, delays, route] = GetParam();
    auto bypassed = makeConfigured (route.wrapper, mode, delays);
    auto reference = makeConfigured (route.wrapper, mode, delays);

    const auto rate = mode.rate;
    const int length = (int) (1.6 * rate);
    const int signalEnd = (int) (1.0 * rate);
    auto input = noise (2, length, 0.5f);

    for (int channel = 0; channel < 2; ++channel)
        input.clear (channel, signalEnd, length - signalEnd);

    const int bypassStart = (int) (0.9 * rate), bypassEnd = (int) (1.5 * rate);
    const auto output = renderWithBypass (*bypassed, input, block, bypassStart, bypassEnd, route.route);
    const auto neverBypassed = render (*reference, input, block);

    // Measured from 0.5 s to 0.9 s, while noise is still playing. The assertion stops a nearly
    // silent chain from passing without proving anything.
    const double processingLevel = rmsOfBothChannels (neverBypassed, (int) (0.5 * rate), (int) (0.4 * rate));
    ASSERT_GT (processingLevel, 0.01);

    const int window = (int) (0.1 * rate);
    const double tail = rmsOfBothChannels (output, bypassEnd, window);
    // With a processing level of 0.1 the fixed limit is 1e-6; a reference tail of 1e-5 raises it
    // to 1.122e-5.
    const double referenceTail = rmsOfBothChannels (neverBypassed, bypassEnd, window);

    // 1 dB over the reference, or 100 dB under the processing level, whichever is larger.
    EXPECT_LE (tail, juce::jmax (referenceTail * 1.122, processingLevel * 1.0e-5))
        << "after bypass " << toDecibels (tail / processingLevel) << " dB of the processing level, never bypassed "
        << toDecibels (referenceTail / processingLevel) << " dB";
}

INSTANTIATE_TEST_SUITE_P (Modes, LeaveBypassTail,
                          ::testing::Combine (::testing::ValuesIn (tailModes), ::testing::Bool(), ::testing::ValuesIn (tailRoutes)),
                          caseName);
