// Settings restored before the first preparation (a project being reopened) must sound at
// their values from the first block, not fade in from the construction defaults.

#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
float peak (const juce::AudioBuffer<float>& buffer, double rate, double fromSeconds, double toSeconds)
{
    return buffer.getMagnitude (0, (int) (fromSeconds * rate), (int) ((toSeconds - fromSeconds) * rate));
}
} // namespace

// Before the preparation (a restored project), or after it but before the first block (a host
// such as an LV2 one that sends its values with the first block).
class RestoredSettings : public ::testing::TestWithParam<bool>
{
protected:
    void setThenPrepare (PluginProcessor& processor, const char* id, float value, double rate)
    {
        if (GetParam())
            processor.prepareToPlay (rate, 512);

        setParameter (processor, id, value);

        if (! GetParam())
            processor.prepareToPlay (rate, 512);
    }

    juce::ScopedJuceInitialiser_GUI gui;
};

INSTANTIATE_TEST_SUITE_P (BeforeOrAfterPreparation, RestoredSettings, ::testing::Bool(),
                          [] (const auto& testInfo) { return testInfo.param ? "AfterPreparation" : "BeforePreparation"; });

TEST_P (RestoredSettings, BandGainSoundsAtFullLevelFromTheFirstBlock)
{
    constexpr double rate = 48000.0;
    auto processor = makeProcessor();
    setThenPrepare (*processor, ParameterIds::bandGain1000, 1.0f, rate);
    const auto output = render (*processor, sine (2, (int) rate, 1000.0, rate, 0.5f), 512);

    const float settled = peak (output, rate, 0.5, 0.6);
    ASSERT_GT (settled, 0.05f);

    // The band-pass sections themselves ring up within a few milliseconds.
    EXPECT_GT (peak (output, rate, 0.004, 0.0107), 0.9f * settled) << "first block";
    EXPECT_GT (peak (output, rate, 0.045, 0.055), 0.98f * settled);
}

TEST_P (RestoredSettings, BlendIsHeardFromTheFirstBlock)
{
    constexpr double rate = 48000.0;
    auto processor = makeProcessor();
    setThenPrepare (*processor, ParameterIds::blend, 0.0f, rate);
    const auto input = sine (2, 4096, 440.0, rate, 0.5f);
    const auto output = render (*processor, input, 512);

    // All dry: the input comes back unchanged (no latency without oversampling).
    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (output.getSample (0, i), input.getSample (0, i), 1.0e-4f) << "sample " << i;
}
