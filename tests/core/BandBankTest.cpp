#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
constexpr double rate = 48000.0;

// Level (dB) of channel's steady-state response to a sine, with only one band at full gain
// and the mix fully wet.
double bandLevel (int band, double frequency, int channels, float split, int channel)
{
    auto processor = makeProcessor (channels);
    setParameter (*processor, ParameterIds::blend, 1.0f);
    setParameter (*processor, ParameterIds::split, split);
    setParameter (*processor, ParameterIds::bandGains[(size_t) band], 1.0f);
    processor->prepareToPlay (rate, 512);

    const auto input = sine (channels, (int) rate, frequency, rate, 0.25f);
    const auto output = render (*processor, input, 512);
    const int start = (int) rate / 2;
    return juce::Decibels::gainToDecibels (rms (output, channel, start, (int) rate / 2)
                                               // clang-format off
                                               / rms (input, channel, start, (int) rate / 2), -200.0);
    // clang-format on
}

class BandResponseTest : public ::testing::TestWithParam<int>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

// Both band-pass sections peak at 0 dB at the band's own frequency; an octave away the
// high-Q section alone takes well over 10 dB.
TEST_P (BandResponseTest, BandPeaksAtItsCentre)
{
    const int band = GetParam();
    const double centre = bandFrequencies[(size_t) band + 1];

    EXPECT_NEAR (bandLevel (band, centre, 2, 0.0f, 0), 0.0, 0.3) << centre << " Hz";
    EXPECT_LT (bandLevel (band, centre * 2.0, 2, 0.0f, 0), -10.0) << centre << " Hz";
    EXPECT_LT (bandLevel (band, centre / 2.0, 2, 0.0f, 0), -10.0) << centre << " Hz";
}

INSTANTIATE_TEST_SUITE_P (AllBands, BandResponseTest, ::testing::Range (0, numBands));

TEST (SplitRouting, AlternateBandsGoToAlternateSides)
{
    juce::ScopedJuceInitialiser_GUI gui;

    struct Case
    {
        int band;
        int heardOn;
    };

    for (const auto c : { Case { 0, 0 }, Case { 1, 1 }, Case { 6, 0 }, Case { 11, 1 } })
    {
        const double centre = bandFrequencies[(size_t) c.band + 1];
        EXPECT_NEAR (bandLevel (c.band, centre, 2, 1.0f, c.heardOn), 0.0, 0.3) << centre << " Hz";
        EXPECT_LT (bandLevel (c.band, centre, 2, 1.0f, 1 - c.heardOn), -60.0) << centre << " Hz";
    }
}

TEST (SplitRouting, MonoHearsEveryBand)
{
    juce::ScopedJuceInitialiser_GUI gui;

    for (const int band : { 0, 1 })
        EXPECT_NEAR (bandLevel (band, bandFrequencies[(size_t) band + 1], 1, 1.0f, 0), 0.0, 0.3);
}

TEST (BandMutes, MutedBandIsLeftOutOfTheSum)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    setParameter (*processor, ParameterIds::blend, 1.0f);
    setParameter (*processor, ParameterIds::split, 0.0f);
    setParameter (*processor, ParameterIds::bandGain1000, 1.0f);
    setParameter (*processor, ParameterIds::bandMute1000, 1.0f);
    processor->prepareToPlay (rate, 512);

    const auto input = sine (2, (int) rate / 2, 1000.0, rate, 0.25f);
    const auto output = render (*processor, input, 512);
    EXPECT_LT (rms (output, 0, 12000, 12000), 1.0e-3 * rms (input, 0, 12000, 12000));
}

// At the default setting both edge shelves are at 0 dB: at every rate the chain finds them flat
// once they have settled and leaves them out of the band sum.
TEST (EdgeShelves, FlatAtTheDefaultSettingAtEveryRate)
{
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        auto processor = makeProcessor();
        processor->prepareToPlay (rate, 512);
        render (*processor, noise (2, (int) rate, 0.5f), 512);

        for (auto* shelf : { &processor->lowEdgeFilter, &processor->highEdgeFilter })
        {
            shelf->adoptPendingDesign();
            EXPECT_TRUE (shelf->passesUnchanged (2)) << (shelf == &processor->lowEdgeFilter ? "low" : "high") << " edge at " << rate << " Hz";
        }
    }
}
