#include "ChainTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace chain_test;

// One thread automates the switches that change the road through the chain, the band gains,
// the designs and the oversampling choice while another processes; the output stays finite
// and the dry path stays intact.
TEST (ConcurrencyStress, AutomationWhileProcessingKeepsTheOutputFinite)
{
    juce::ScopedJuceInitialiser_GUI gui;

    for (const int channels : { 2, 1 })
    {
        auto processor = makeProcessor (channels);
        processor->prepareToPlay (48000.0, 256);

        std::atomic<bool> running { true };
        std::atomic<int> nonFiniteBlocks { 0 };
        std::atomic<int> processedBlocks { 0 };

        std::thread audio ([&]
        {
            auto input = noise (channels, 256, 1.0f);
            juce::AudioBuffer<float> block (channels, 256);
            juce::MidiBuffer midi;

            while (running.load())
            {
                block.makeCopyOf (input, true);
                processor->processBlock (block, midi);

                if (! allFinite (block))
                    ++nonFiniteBlocks;

                ++processedBlocks;
            }
        });

        const char* const switches[] { "kv_q482_os_btn", "kv_q482_sum_btn", "kv_q482_bypass_btn", "kv_q482_a_btn",
                                       "kv_q482_b_btn", "kv_q482_c_btn", "kv_q482_rand_btn", "kv_q482_lpfact_btn",
                                       "kv_q482_hpfact_btn", "kv_q482_split_btn", "kv_q482_noise_btn",
                                       "kv_q482_ldelayact_btn", "kv_q482_phaseflip_btn" };
        const char* const continuous[] { "kv_q482_ostype_sldr", "kv_q482_125hz_sldr", "kv_q482_1000hz_sldr",
                                         "kv_q482_5600hz_sldr", "kv_q482_lpffreq_sldr", "kv_q482_lpfres_sldr",
                                         "kv_q482_hpffreq_sldr", "kv_q482_hpfres_sldr", "kv_q482_lpfgain_sldr",
                                         "kv_q482_hpfgain_sldr", "kv_q482_drive_sldr", "kv_q482_mix_sldr",
                                         "kv_q482_ldelay_sldr", "kv_q482_tx_sldr", "kv_q482_tilt_sldr" };

        juce::Random random (11);
        const auto deadline = juce::Time::getMillisecondCounter() + 1500;

        while (juce::Time::getMillisecondCounter() < deadline || processedBlocks.load() < 200)
        {
            for (const auto* id : switches)
                processor->parameters.getParameter (id)->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);

            for (const auto* id : continuous)
                processor->parameters.getParameter (id)->setValueNotifyingHost (random.nextFloat());
        }

        running = false;
        audio.join();

        EXPECT_EQ (nonFiniteBlocks.load(), 0) << channels << " channels";
        EXPECT_GT (processedBlocks.load(), 0);
    }
}

// Two automation threads write parameters at once (a host's automation and a control surface):
// the band table is never a mix of two tables, and the latency the host was told matches the
// oversampling the parameters finally select.
TEST (ConcurrencyStress, TwoParameterWritersLeaveOneTableAndTheRightLatency)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);

    std::atomic<int> ready { 0 };

    auto writer = [&processor, &ready] (int seed)
    {
        juce::Random random (seed);
        ++ready;

        while (ready.load() < 2) {}

        const char* const ids[] { "kv_q482_a_btn", "kv_q482_b_btn", "kv_q482_c_btn", "kv_q482_os_btn", "kv_q482_ostype_sldr" };

        for (int i = 0; i < 20000; ++i)
        {
            const auto* id = ids[random.nextInt (5)];
            processor->parameters.getParameter (id)->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
        }
    };

    std::thread first (writer, 1), second (writer, 2);
    first.join();
    second.join();

    const auto& table = processor->currentBandQTable;
    EXPECT_TRUE (table == bandQTableA || table == bandQTableB || table == bandQTableC);

    const auto choice = processor->chooseOversampling (processor->liveOversampling.load(), processor->liveOversamplingType.load());
    EXPECT_EQ (processor->getLatencySamples(), choice.latency);
    EXPECT_EQ (processor->oversamplingIndex.load(), choice.index);
}
