/*
 * Checks that parameter changes arrive in the objects that do the processing, by reading those
 * objects' own state instead of the audio. The table-driven test sends each setting along two
 * paths, once changed on a prepared processor and once stored before preparation. The second test
 * follows the band Q table through a sequence of mode switches, where the result depends on what
 * was switched before.
 */
#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <functional>

using namespace chain_test;

namespace
{
struct SettingCase
{
    const char* name;
    const char* id;
    float value;
    // Returns double whatever the source type is; flags are mapped to 1.0 and 0.0 so that one
    // comparison serves every row.
    std::function<double (PluginProcessor&)> read;
    double expected;
};

// Expected values are in the processing object's units, not the parameter's. TimeR at 10 ms
// becomes 10 * 48 = 480 samples, so that row holds only at the 48 kHz used below. The two delay
// switches are read through an inverted flag: TimeLOn set to 1 must leave channelOff at 0.
const SettingCase settingCases[] {
    { "AirCutoff", ParameterIds::airFrequency, 8000.0f, [] (PluginProcessor& p) { return (double) p.airFilters[1]->block.cutoffTarget.load(); }, 8000.0 },
    { "EdgeAirFull", ParameterIds::edgeAir, 1.0f, [] (PluginProcessor& p) { return (double) p.airFilters[0]->block.resonanceTarget.load(); }, 0.9 },
    { "EdgeDepthFull", ParameterIds::edgeDepth, 1.0f, [] (PluginProcessor& p) { return (double) p.depthFilter->q[1].load(); }, 5.0 },
    { "EdgeDepthNone", ParameterIds::edgeDepth, 0.0f, [] (PluginProcessor& p) { return (double) p.depthFilter->q[0].load(); }, 0.5 },
    { "Depth", ParameterIds::depthFrequency, 120.0f, [] (PluginProcessor& p) { return (double) p.depthFilter->frequency[0].load(); }, 120.0 },
    { "Foundation", ParameterIds::foundation, 0.5f, [] (PluginProcessor& p) { return (double) p.lowEdgeFilter.gain[1].load(); }, 1.6 },
    { "HighBloom", ParameterIds::highBloom, 0.5f, [] (PluginProcessor& p) { return (double) p.highEdgeFilter.gain[0].load(); }, 4.0 },
    { "TxHighColour", ParameterIds::tx, 4.0f, [] (PluginProcessor& p) { return (double) p.saturationA->getCutoff(); }, 30.0 },
    { "TxHighSoftClip", ParameterIds::tx, 4.0f, [] (PluginProcessor& p) { return (double) p.saturationB->getCutoff(); }, 30.0 },
    { "TxHighPair", ParameterIds::tx, 4.0f, [] (PluginProcessor& p) { return (double) p.saturationPair.second->getCutoff(); }, 30.0 },
    { "TxLow", ParameterIds::tx, 0.0f, [] (PluginProcessor& p) { return (double) p.saturationPair.first->getCutoff(); }, 3.0 },
    { "DensityFirst", ParameterIds::density, 0.7f, [] (PluginProcessor& p) { return (double) p.saturationPair.first->getAmount(); }, 0.7 },
    { "DensitySecondIdle", ParameterIds::density, 0.7f, [] (PluginProcessor& p) { return p.saturationPair.second->isActive() ? 1.0 : 0.0; }, 0.0 },
    { "TimeR", ParameterIds::timeR, 10.0f, [] (PluginProcessor& p) { return p.timeDelay->getTarget (1); }, 480.0 },
    { "TimeLOn", ParameterIds::timeLOn, 1.0f, [] (PluginProcessor& p) { return p.timeDelay->channelOff[0].load() ? 1.0 : 0.0; }, 0.0 },
    { "TimeROff", ParameterIds::timeROn, 0.0f, [] (PluginProcessor& p) { return p.timeDelay->channelOff[1].load() ? 1.0 : 0.0; }, 1.0 },
    { "Blend", ParameterIds::blend, 0.25f, [] (PluginProcessor& p) { return (double) p.dryWet->getMix(); }, 0.25 },
    { "BandGain", ParameterIds::bandGain2800, 0.4f, [] (PluginProcessor& p) { return p.bandFilters[9]->gain.getGainLinear(); }, 0.4 },
};

class ListenerSettingsTest : public ::testing::TestWithParam<SettingCase>
{
protected:
    // Keeps JUCE's message manager alive for the whole test, including the destruction of the
    // processors made in its body.
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

// A change reaches its processing object no later than the next block, and preparation
// re-sends every stored value.
TEST_P (ListenerSettingsTest, ParameterReachesItsProcessingObject)
{
    const auto& c = GetParam();

    {
        // Here the change comes after preparation, so one block is processed before reading. Its
        // 64 samples are fewer than the 512 prepared for, and silence is enough because only
        // settings are inspected.
        auto processor = makeProcessor();
        processor->prepareToPlay (48000.0, 512);
        setParameter (*processor, c.id, c.value);

        juce::AudioBuffer<float> block (2, 64);
        block.clear();
        process (*processor, block);
        // The tolerance absorbs float rounding: 0.7f widened to double is about 0.69999999, not
        // 0.7.
        EXPECT_NEAR (c.read (*processor), c.expected, 1.0e-5) << "after a block";
    }

    {
        // A fresh instance, so nothing carries over from the first half. No block runs here, which
        // means preparation alone has to deliver the value.
        auto processor = makeProcessor();
        setParameter (*processor, c.id, c.value);
        processor->prepareToPlay (48000.0, 512);
        EXPECT_NEAR (c.read (*processor), c.expected, 1.0e-5) << "after preparation";
    }
}

// Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P (Table, ListenerSettingsTest, ::testing::ValuesIn (settingCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The steps build on each other: each expectation relies on the table and switches left by the
// lines above, so they can't be reordered or run separately.
TEST (BandQTables, SwitchesSelectAndKeepTheirTables)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    EXPECT_EQ (processor->currentBandQTable, bandQTableB) << "a new instance starts with B";

    processor->prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor->currentBandQTable, bandQTableA) << "A is on by default";

    setParameter (*processor, ParameterIds::modeA, 0.0f);
    EXPECT_EQ (processor->currentBandQTable, bandQTableA) << "switching A off keeps the table";

    setParameter (*processor, ParameterIds::modeC, 1.0f);
    EXPECT_EQ (processor->currentBandQTable, bandQTableC);

    // The two fill values tell a copy from a live link: the source is 3 when the mode goes on and
    // 4 afterwards, yet the selected table must still read 3.
    processor->bandQTableRandom.fill (3.0f);
    setParameter (*processor, ParameterIds::modeRandom, 1.0f);
    const auto copied = processor->currentBandQTable;
    processor->bandQTableRandom.fill (4.0f);
    EXPECT_EQ (processor->currentBandQTable, copied) << "RND copies the table at the moment it is switched on";
    EXPECT_EQ (copied[5], 3.0f);

    // A is already off from an earlier step, so clearing these two leaves no mode for preparation
    // to apply. The source still holds 4, so a fresh copy made during preparation would be
    // noticed.
    setParameter (*processor, ParameterIds::modeC, 0.0f);
    setParameter (*processor, ParameterIds::modeRandom, 0.0f);
    processor->prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor->currentBandQTable, copied) << "with every mode off preparation keeps the table";
}
