/*
 * Counts the heap allocations made while the processor handles audio or a parameter change and
 * expects zero, over a table of sample rates, channel counts and processing settings. Each
 * parameterised test prepares a processor and its input outside the counted stretch, then opens a
 * Scope just around the call under test; finish() gives the count. The last test checks the
 * counter itself.
 */
#include "common/AllocationCounter.h"
#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
// One row of the test table. Settings are applied in order, so a later entry for the same id wins
// over an earlier one.
struct Mode
{
    const char* name;
    int channels;
    double rate;
    std::vector<std::pair<const char*, float>> settings;
};

// clang-format off
const std::vector<std::pair<const char*, float>> busyWetPath {
    { ParameterIds::density, 1.0f },     { ParameterIds::airOn, 1.0f }, { ParameterIds::depthOn, 1.0f },
    { ParameterIds::edgeAir, 1.0f },    { ParameterIds::edgeDepth, 1.0f }, { ParameterIds::floorNoise, 1.0f },
    { ParameterIds::timeLOn, 1.0f },  { ParameterIds::timeROn, 1.0f }, { ParameterIds::timeL, 30.0f },
    { ParameterIds::bandGain500, 1.0f },     { ParameterIds::focus, 40.0f }, { ParameterIds::foundation, 0.7f },
    { ParameterIds::highBloom, 0.7f },   { ParameterIds::polarityFlip, 1.0f },
};
// clang-format on

std::vector<std::pair<const char*, float>> with (std::vector<std::pair<const char*, float>> extra)
{
    // The extras go behind the 14 common entries, so they can override them; one extra, as for
    // SplitOff, gives 15 entries.
    auto all = busyWetPath;
    all.insert (all.end(), extra.begin(), extra.end());
    return all;
}

// Has to stay below busyWetPath: with() copies that vector while this table is initialised, and
// that happens in order of definition.
const Mode modes[] {
    { "BaseRate", 2, 48000.0, with ({}) },
    { "Own2x", 2, 48000.0, with ({ { ParameterIds::oversampling, 1.0f }, { ParameterIds::oversamplingType, 0.0f } }) },
    { "Toolkit2x", 2, 44100.0, with ({ { ParameterIds::oversampling, 1.0f }, { ParameterIds::oversamplingType, 1.0f } }) },
    { "Toolkit8x", 2, 48000.0, with ({ { ParameterIds::oversampling, 1.0f }, { ParameterIds::oversamplingType, 2.0f } }) },
    { "Toolkit4x", 2, 96000.0, with ({ { ParameterIds::oversampling, 1.0f }, { ParameterIds::oversamplingType, 2.0f } }) },
    { "Delta", 2, 48000.0, with ({ { ParameterIds::parDelta, 1.0f } }) },
    { "SplitOff", 2, 48000.0, with ({ { ParameterIds::split, 0.0f } }) },
    { "Bypass", 2, 48000.0, with ({ { ParameterIds::bypass, 1.0f }, { ParameterIds::oversampling, 1.0f } }) },
    { "MonoOwn2x", 1, 48000.0, with ({ { ParameterIds::oversampling, 1.0f }, { ParameterIds::oversamplingType, 0.0f } }) },
    { "MonoToolkit8x", 1, 48000.0, with ({ { ParameterIds::oversampling, 1.0f }, { ParameterIds::oversamplingType, 2.0f } }) },
};

class AudioThreadAllocationTest : public ::testing::TestWithParam<Mode>
{
protected:
    // Allocations made while processing `blocks` blocks of noise (varying lengths up to the maximum).
    std::size_t allocationsWhileProcessing (PluginProcessor& processor, int channels, int blocks)
    {
        auto input = noise (channels, maximumBlock, 0.9f);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> block (channels, maximumBlock);
        std::size_t total = 0;

        for (int b = 0; b < blocks; ++b)
        {
            // Every third block has full length, the others 1 to 512 samples: b = 1 gives 38, b =
            // 2 gives 75 and b = 14 gives 1 + 518 % 512 = 7.
            const int length = b % 3 == 0 ? maximumBlock : 1 + (b * 37) % maximumBlock;
            block.setSize (channels, length, false, false, true);

            for (int c = 0; c < channels; ++c)
                block.copyFrom (c, 0, input, c, 0, length);

            allocation_counter::Scope scope;
            processor.processBlock (block, midi);
            total += scope.finish();
        }

        return total;
    }

    static constexpr int maximumBlock = 512;
    // As a fixture member it outlives the processors, which are locals of the test bodies.
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

// One processor goes through all three stages. Automation comes last because its random values
// replace the mode's settings and stay in place from one parameter to the next.
TEST_P (AudioThreadAllocationTest, ProcessingNeverAllocates)
{
    const auto& mode = GetParam();
    auto processor = makeProcessor (mode.channels);

    for (const auto& [id, value] : mode.settings)
        setParameter (*processor, id, value);

    processor->prepareToPlay (mode.rate, maximumBlock);
    EXPECT_EQ (allocationsWhileProcessing (*processor, mode.channels, 40), 0u);

    // The double-precision entry, with a block longer than prepared (the driver slices it).
    juce::AudioBuffer<double> doubleBlock (mode.channels, 3 * maximumBlock + 5);
    // AudioBuffer does not initialise its samples. The 1541 samples here are three full blocks of
    // 512 and a rest of 5.
    doubleBlock.clear();
    juce::MidiBuffer midi;
    {
        allocation_counter::Scope scope;
        processor->processBlock (doubleBlock, midi);
        EXPECT_EQ (scope.finish(), 0u) << "double-precision block";
    }

    // Automate every parameter to somewhere else in its range, block after block.
    juce::Random random (3);

    for (int round = 0; round < 3; ++round)
    {
        for (const auto& id : processor->parameterIds)
        {
            auto* parameter = processor->parameters.getParameter (id);
            // The call expects a normalised value from 0 to 1. It runs outside the counted
            // stretch, so only the two blocks after it, of 512 and 38 samples, are measured.
            parameter->setValueNotifyingHost (random.nextFloat());
            EXPECT_EQ (allocationsWhileProcessing (*processor, mode.channels, 2), 0u) << "after automating " << id;
        }
    }
}

// The chain runs behind every kind of bypass, and the LV2 enabled port fades; switching between
// them block after block, in either wrapper, still takes nothing from the heap.
TEST_P (AudioThreadAllocationTest, BypassTogglingNeverAllocates)
{
    const auto& mode = GetParam();

    for (const auto wrapper : { juce::AudioProcessor::wrapperType_AAX, juce::AudioProcessor::wrapperType_LV2 })
    {
        auto processor = testsupport::makeProcessor (wrapper, mode.channels);

        for (const auto& [id, value] : mode.settings)
            setParameter (*processor, id, value);

        processor->prepareToPlay (mode.rate, maximumBlock);
        const auto input = noise (mode.channels, maximumBlock, 0.9f);
        juce::AudioBuffer<float> block (mode.channels, maximumBlock);
        juce::MidiBuffer midi;
        std::size_t total = 0;

        for (int b = 0; b < 48; ++b)
        {
            // Bypass SW on and off, each time also through the host's bypassed entry.
            setParameter (*processor, ParameterIds::bypass, (b / 4) % 2 == 0 ? 1.0f : 0.0f);
            // Processing works in place, so the noise is copied in afresh for each block.
            block.makeCopyOf (input, true);

            allocation_counter::Scope scope;

            // The entry changes every two blocks and Bypass SW every four, so eight blocks cover
            // all four combinations: 0 and 1 switch on with the normal entry, 2 and 3 on with the
            // bypassed one, 4 to 7 the same with the switch off.
            if (b % 4 >= 2)
                processor->processBlockBypassed (block, midi);
            else
                processor->processBlock (block, midi);

            total += scope.finish();
        }

        EXPECT_EQ (total, 0u) << juce::AudioProcessor::getWrapperTypeDescription (wrapper);
    }
}

// Hosts may deliver automation on the audio thread, so the listener itself stays allocation-free.
TEST_P (AudioThreadAllocationTest, ParameterListenerNeverAllocates)
{
    const auto& mode = GetParam();
    auto processor = makeProcessor (mode.channels);
    processor->prepareToPlay (mode.rate, maximumBlock);

    juce::Random random (5);

    for (const auto& id : processor->parameterIds)
    {
        const auto& range = processor->parameters.getParameterRange (id);
        // The listener is given plain values, so the random 0 to 1 number is first mapped into the
        // parameter's own range.
        const float value = range.convertFrom0to1 (random.nextFloat());

        allocation_counter::Scope scope;
        processor->parameterChanged (id, value);
        EXPECT_EQ (scope.finish(), 0u) << id;
    }
}

// Cases end in the mode's name, such as Own2x instead of 1, so the names in the table must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (AllModes, AudioThreadAllocationTest, ::testing::ValuesIn (modes),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// The counter must see both roads to the heap, or the tests above would pass for nothing.
TEST (AllocationCounter, SeesToolkitBuffersAndOperatorNew)
{
    allocation_counter::Scope buffers;
    juce::AudioBuffer<double> buffer (2, 64);
    EXPECT_GT (buffers.finish(), 0u);

    // make_unique goes through operator new, while the AudioBuffer above takes its memory from
    // malloc.
    allocation_counter::Scope objects;
    auto object = std::make_unique<juce::String> ("q");
    EXPECT_GT (objects.finish(), 0u);
}
