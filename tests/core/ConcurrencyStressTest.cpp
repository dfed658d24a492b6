#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <thread>
#include <vector>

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

        // clang-format off
        std::thread audio ([&]
        {
            // clang-format on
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

        const char* const switches[] { ParameterIds::oversampling, ParameterIds::parDelta, ParameterIds::bypass, ParameterIds::modeA,
                                       ParameterIds::modeB, ParameterIds::modeC, ParameterIds::modeRandom, ParameterIds::airOn,
                                       ParameterIds::depthOn, ParameterIds::split, ParameterIds::floorNoise,
                                       ParameterIds::timeLOn, ParameterIds::polarityFlip };
        const char* const continuous[] { ParameterIds::oversamplingType, ParameterIds::bandGain125, ParameterIds::bandGain1000,
                                         ParameterIds::bandGain5600, ParameterIds::airFrequency, ParameterIds::edgeAir,
                                         ParameterIds::depthFrequency, ParameterIds::edgeDepth, ParameterIds::foundation,
                                         ParameterIds::highBloom, ParameterIds::density, ParameterIds::blend,
                                         ParameterIds::timeL, ParameterIds::tx, ParameterIds::focus };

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

    // clang-format off
    auto writer = [&processor, &ready] (int seed)
    {
        // clang-format on
        juce::Random random (seed);
        ++ready;

        // clang-format off
        while (ready.load() < 2) {}
        // clang-format on

        const char* const ids[] { ParameterIds::modeA, ParameterIds::modeB, ParameterIds::modeC, ParameterIds::oversampling, ParameterIds::oversamplingType };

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

namespace
{
juce::MemoryBlock rndStateWithTable (float q)
{
    auto source = makeProcessor();
    setParameter (*source, ParameterIds::modeA, 0.0f);
    setParameter (*source, ParameterIds::modeRandom, 1.0f);

    for (int i = 0; i < numBandTableEntries; ++i)
        source->setStateValue ((double) q, randomQEntryPrefix + juce::String (i), extraSection);

    juce::MemoryBlock chunk;
    source->getStateInformation (chunk);
    return chunk;
}

bool isOneOf (const BandTable& table, std::initializer_list<BandTable> tables)
{
    return std::find (tables.begin(), tables.end(), table) != tables.end();
}
} // namespace

// A host thread restores states that bring their own random tables while two automation threads
// switch the band-Q modes. The tables are only ever written by the writer at work, so whenever
// none is at work each is one whole table, never part of one and part of another.
TEST (ConcurrencyStress, RestoredRandomTablesNeverMixWithTheAutomatedOnes)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, 256);

    BandTable low {}, high {};
    low.fill (2.0f);
    high.fill (5.5f);
    const juce::MemoryBlock states[] { rndStateWithTable (2.0f), rndStateWithTable (5.5f) };

    std::atomic<bool> running { true };
    std::vector<std::thread> threads;

    // clang-format off
    threads.emplace_back ([&]
    {
        // clang-format on
        for (int i = 0; running.load(); ++i)
            processor->setStateInformation (states[i % 2].getData(), (int) states[i % 2].getSize());
    });

    for (int seed : { 1, 2 })
    {
        // clang-format off
        threads.emplace_back ([&, seed]
        {
            // clang-format on
            const char* const ids[] { ParameterIds::modeA, ParameterIds::modeB, ParameterIds::modeC, ParameterIds::modeRandom };
            juce::Random random (seed);

            while (running.load())
                processor->parameters.getParameter (ids[random.nextInt (4)])->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
        });
    }

    int mixed = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + 1500;

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        // Looks at the tables as a writer would: with the writers' flag held.
        // clang-format off
        while (processor->writerAtWork.exchange (true, std::memory_order_acquire)) { std::this_thread::yield(); }
        // clang-format on

        const auto random = processor->bandQTableRandom;
        const auto current = processor->currentBandQTable;
        processor->writerAtWork.store (false, std::memory_order_release);
        processor->runWriterRequests (0); // what others left while the flag was held here

        if (! isOneOf (random, { bandQTableB, low, high }) || ! isOneOf (current, { bandQTableA, bandQTableB, bandQTableC, low, high }))
            ++mixed;
    }

    running = false;

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (mixed, 0);
}
