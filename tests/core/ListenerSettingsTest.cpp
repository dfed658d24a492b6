#include "ChainTestSupport.h"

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
        std::function<double (PluginProcessor&)> read;
        double expected;
    };

    const SettingCase settingCases[] {
        { "AirCutoff", "kv_q482_lpffreq_sldr", 8000.0f, [] (PluginProcessor& p) { return (double) p.airFilters[1]->block.cutoffTarget.load(); }, 8000.0 },
        { "EdgeAirFull", "kv_q482_lpfres_sldr", 1.0f, [] (PluginProcessor& p) { return (double) p.airFilters[0]->block.resonanceTarget.load(); }, 0.9 },
        { "EdgeDepthFull", "kv_q482_hpfres_sldr", 1.0f, [] (PluginProcessor& p) { return (double) p.depthFilter->q[1].load(); }, 5.0 },
        { "EdgeDepthNone", "kv_q482_hpfres_sldr", 0.0f, [] (PluginProcessor& p) { return (double) p.depthFilter->q[0].load(); }, 0.5 },
        { "Depth", "kv_q482_hpffreq_sldr", 120.0f, [] (PluginProcessor& p) { return (double) p.depthFilter->frequency[0].load(); }, 120.0 },
        { "Foundation", "kv_q482_lpfgain_sldr", 0.5f, [] (PluginProcessor& p) { return (double) p.lowEdgeFilter.gain[1].load(); }, 1.6 },
        { "HighBloom", "kv_q482_hpfgain_sldr", 0.5f, [] (PluginProcessor& p) { return (double) p.highEdgeFilter.gain[0].load(); }, 4.0 },
        { "TxHighColour", "kv_q482_tx_sldr", 4.0f, [] (PluginProcessor& p) { return (double) p.saturationA->getCutoff(); }, 30.0 },
        { "TxHighSoftClip", "kv_q482_tx_sldr", 4.0f, [] (PluginProcessor& p) { return (double) p.saturationB->getCutoff(); }, 30.0 },
        { "TxHighPair", "kv_q482_tx_sldr", 4.0f, [] (PluginProcessor& p) { return (double) p.saturationPair.second->getCutoff(); }, 30.0 },
        { "TxLow", "kv_q482_tx_sldr", 0.0f, [] (PluginProcessor& p) { return (double) p.saturationPair.first->getCutoff(); }, 3.0 },
        { "DensityFirst", "kv_q482_drive_sldr", 0.7f, [] (PluginProcessor& p) { return (double) p.saturationPair.first->getAmount(); }, 0.7 },
        { "DensitySecondIdle", "kv_q482_drive_sldr", 0.7f, [] (PluginProcessor& p) { return p.saturationPair.second->isActive() ? 1.0 : 0.0; }, 0.0 },
        { "TimeR", "kv_q482_rdelay_sldr", 10.0f, [] (PluginProcessor& p) { return p.timeDelay->getTarget (1); }, 480.0 },
        { "TimeLOn", "kv_q482_ldelayact_btn", 1.0f, [] (PluginProcessor& p) { return p.timeDelay->channelOff[0].load() ? 1.0 : 0.0; }, 0.0 },
        { "TimeROff", "kv_q482_rdelayact_btn", 0.0f, [] (PluginProcessor& p) { return p.timeDelay->channelOff[1].load() ? 1.0 : 0.0; }, 1.0 },
        { "Blend", "kv_q482_mix_sldr", 0.25f, [] (PluginProcessor& p) { return (double) p.dryWet->getMix(); }, 0.25 },
        { "BandGain", "kv_q482_2800hz_sldr", 0.4f, [] (PluginProcessor& p) { return p.bandFilters[9]->gain.getGainLinear(); }, 0.4 },
    };

    class ListenerSettingsTest : public ::testing::TestWithParam<SettingCase>
    {
    protected:
        juce::ScopedJuceInitialiser_GUI gui;
    };
}

// A change reaches its processing object no later than the next block, and preparation
// re-sends every stored value.
TEST_P (ListenerSettingsTest, ParameterReachesItsProcessingObject)
{
    const auto& c = GetParam();

    {
        auto processor = makeProcessor();
        processor->prepareToPlay (48000.0, 512);
        setParameter (*processor, c.id, c.value);

        juce::AudioBuffer<float> block (2, 64);
        block.clear();
        process (*processor, block);
        EXPECT_NEAR (c.read (*processor), c.expected, 1.0e-5) << "after a block";
    }

    {
        auto processor = makeProcessor();
        setParameter (*processor, c.id, c.value);
        processor->prepareToPlay (48000.0, 512);
        EXPECT_NEAR (c.read (*processor), c.expected, 1.0e-5) << "after preparation";
    }
}

INSTANTIATE_TEST_SUITE_P (Table, ListenerSettingsTest, ::testing::ValuesIn (settingCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (BandQTables, SwitchesSelectAndKeepTheirTables)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    EXPECT_EQ (processor->currentBandQTable, bandQTableB) << "a new instance starts with B";

    processor->prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor->currentBandQTable, bandQTableA) << "A is on by default";

    setParameter (*processor, "kv_q482_a_btn", 0.0f);
    EXPECT_EQ (processor->currentBandQTable, bandQTableA) << "switching A off keeps the table";

    setParameter (*processor, "kv_q482_c_btn", 1.0f);
    EXPECT_EQ (processor->currentBandQTable, bandQTableC);

    processor->bandQTableRandom.fill (3.0f);
    setParameter (*processor, "kv_q482_rand_btn", 1.0f);
    const auto copied = processor->currentBandQTable;
    processor->bandQTableRandom.fill (4.0f);
    EXPECT_EQ (processor->currentBandQTable, copied) << "RND copies the table at the moment it is switched on";
    EXPECT_EQ (copied[5], 3.0f);

    setParameter (*processor, "kv_q482_c_btn", 0.0f);
    setParameter (*processor, "kv_q482_rand_btn", 0.0f);
    processor->prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor->currentBandQTable, copied) << "with every mode off preparation keeps the table";
}
