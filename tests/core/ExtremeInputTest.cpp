// Input at the edge of the float range and an instance whose states went non-finite: the output
// for finite input stays finite, and a preparation brings a poisoned instance back to what a
// clean one with the same history plays.

#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using namespace chain_test;

namespace
{
// Type 2 at 44.1 kHz runs the toolkit's 8x.
const OversamplingMode oversamplingModes[] { { "off", 0.0f, 0.0f }, { "own2x", 1.0f, 0.0f }, { "toolkit2x", 1.0f, 1.0f }, { "toolkit8x", 1.0f, 2.0f } };

// The heavy setting with both shelves high: it gives the chain its largest gain.
void applyHeavySetting (PluginProcessor& processor, const OversamplingMode& mode)
{
    chain_test::applyHeavySetting (processor, mode, 0.8f, 0.8f);
}

constexpr double rate = 44100.0;
constexpr int block = 512;

int countNonFinite (const juce::AudioBuffer<float>& buffer)
{
    int count = 0;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            count += std::isfinite (buffer.getSample (c, i)) ? 0 : 1;

    return count;
}

//==============================================================================
enum class NearMaximum
{
    alternating1e30,
    alternating1e37,
    plusDc1e37,
    minusDc1e37,
    alternatingMax,
    plusDcMax,
    randomSignMax,
    noise1e37,
    noiseMax,
    sine1e37,
    sineMax
};

const char* describe (NearMaximum signal)
{
    switch (signal)
    {
        case NearMaximum::alternating1e30: return "alternating1e30";
        case NearMaximum::alternating1e37: return "alternating1e37";
        case NearMaximum::plusDc1e37: return "plusDc1e37";
        case NearMaximum::minusDc1e37: return "minusDc1e37";
        case NearMaximum::alternatingMax: return "alternatingMax";
        case NearMaximum::plusDcMax: return "plusDcMax";
        case NearMaximum::randomSignMax: return "randomSignMax";
        case NearMaximum::noise1e37: return "noise1e37";
        case NearMaximum::noiseMax: return "noiseMax";
        case NearMaximum::sine1e37: return "sine1e37";
        case NearMaximum::sineMax: return "sineMax";
    }

    return "";
}

juce::AudioBuffer<float> makeNearMaximum (NearMaximum signal, int channels, int numSamples)
{
    juce::AudioBuffer<float> buffer (channels, numSamples);
    juce::Random random (11);
    // Near the Air corner, where the setting resonates.
    const auto sineAt = [] (int i) { return (float) std::sin (juce::MathConstants<double>::twoPi * 8000.0 * i / rate); };

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            float value = 0.0f;

            switch (signal)
            {
                case NearMaximum::alternating1e30: value = sign * 1.0e30f; break;
                case NearMaximum::alternating1e37: value = sign * 1.0e37f; break;
                case NearMaximum::plusDc1e37: value = 1.0e37f; break;
                case NearMaximum::minusDc1e37: value = -1.0e37f; break;
                case NearMaximum::alternatingMax: value = sign * FLT_MAX; break;
                case NearMaximum::plusDcMax: value = FLT_MAX; break;
                case NearMaximum::randomSignMax: value = random.nextBool() ? FLT_MAX : -FLT_MAX; break;
                case NearMaximum::noise1e37: value = 1.0e37f * (2.0f * random.nextFloat() - 1.0f); break;
                case NearMaximum::noiseMax: value = FLT_MAX * (2.0f * random.nextFloat() - 1.0f); break;
                case NearMaximum::sine1e37: value = 1.0e37f * sineAt (i); break;
                case NearMaximum::sineMax: value = FLT_MAX * sineAt (i); break;
            }

            buffer.setSample (c, i, value);
        }

    return buffer;
}

struct NearMaximumCase
{
    const OversamplingMode* mode;
    int channels;
    NearMaximum signal;
    bool doublePrecision;
    bool outputGains; // also Delta Vol and Main Out at +12 dB, the wet signal added as a delta
};

std::vector<NearMaximumCase> nearMaximumCases()
{
    std::vector<NearMaximumCase> cases;

    for (const auto& mode : oversamplingModes)
        for (int channels : { 1, 2 })
            for (auto signal : { NearMaximum::alternating1e30, NearMaximum::alternating1e37, NearMaximum::plusDc1e37,
                                 NearMaximum::minusDc1e37, NearMaximum::alternatingMax, NearMaximum::plusDcMax,
                                 NearMaximum::randomSignMax, NearMaximum::noise1e37, NearMaximum::noiseMax,
                                 NearMaximum::sine1e37, NearMaximum::sineMax })
                for (bool doublePrecision : { false, true })
                    for (bool outputGains : { false, true })
                        cases.push_back ({ &mode, channels, signal, doublePrecision, outputGains });

    return cases;
}

std::string nameOf (const ::testing::TestParamInfo<NearMaximumCase>& info)
{
    const auto& c = info.param;
    return std::string (c.mode->name) + "_" + (c.channels == 1 ? "mono" : "stereo") + "_" + describe (c.signal) + "_"
           + (c.doublePrecision ? "double" : "float") + (c.outputGains ? "_outputGains" : "");
}

class NearMaximumInputTest : public ::testing::TestWithParam<NearMaximumCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

// Renders input through the processor in blocks, in the float or the double entry, and counts
// the output samples that are not finite in that entry's own precision.
int renderCountingNonFinite (PluginProcessor& processor, const juce::AudioBuffer<float>& input, bool doublePrecision)
{
    if (! doublePrecision)
        return countNonFinite (render (processor, input, block));

    juce::AudioBuffer<double> chunk (input.getNumChannels(), block);
    juce::MidiBuffer midi;
    int count = 0;

    for (int start = 0; start < input.getNumSamples(); start += block)
    {
        const int length = juce::jmin (block, input.getNumSamples() - start);
        chunk.setSize (input.getNumChannels(), length, false, false, true);

        for (int c = 0; c < input.getNumChannels(); ++c)
            for (int i = 0; i < length; ++i)
                chunk.setSample (c, i, (double) input.getSample (c, start + i));

        processor.processBlock (chunk, midi);

        for (int c = 0; c < input.getNumChannels(); ++c)
            for (int i = 0; i < length; ++i)
                count += std::isfinite (chunk.getSample (c, i)) ? 0 : 1;
    }

    return count;
}
} // namespace

TEST_P (NearMaximumInputTest, OutputStaysFiniteAtTheHeavySetting)
{
    const auto c = GetParam();
    auto processor = makeProcessor (c.channels);
    processor->setProcessingPrecision (c.doublePrecision ? juce::AudioProcessor::doublePrecision
                                                         : juce::AudioProcessor::singlePrecision);
    applyHeavySetting (*processor, *c.mode);

    if (c.outputGains)
    {
        setParameter (*processor, ParameterIds::deltaVol, 12.0f);
        setParameter (*processor, ParameterIds::mainOut, 12.0f);
        setParameter (*processor, ParameterIds::parDelta, 1.0f);
    }

    processor->prepareToPlay (rate, block);

    // Half a second at the edge of the range straight after the preparation, while the ramps
    // still move (where the chain's gain peaks), then ordinary input, which nothing may have
    // poisoned.
    const auto settled = noise (c.channels, (int) rate / 4, 0.5f);

    EXPECT_EQ (renderCountingNonFinite (*processor, makeNearMaximum (c.signal, c.channels, (int) rate / 2), c.doublePrecision), 0);
    EXPECT_EQ (renderCountingNonFinite (*processor, settled, c.doublePrecision), 0) << "ordinary input afterwards";
}

INSTANTIATE_TEST_SUITE_P (Table, NearMaximumInputTest, ::testing::ValuesIn (nearMaximumCases()), nameOf);

// A double host may send any finite double; the chain takes what lies beyond the float range as
// the float range's edge.
TEST (NearMaximumInput, DoubleEntryBeyondTheFloatRangeStaysFinite)
{
    juce::ScopedJuceInitialiser_GUI gui;

    for (const auto& mode : oversamplingModes)
        for (double value : { 1.0e300, DBL_MAX, 1.0e39 })
        {
            auto processor = makeProcessor (2);
            processor->setProcessingPrecision (juce::AudioProcessor::doublePrecision);
            applyHeavySetting (*processor, mode);
            processor->prepareToPlay (rate, block);

            juce::AudioBuffer<double> buffer (2, block);
            juce::MidiBuffer midi;
            bool finite = true;

            for (int b = 0; b < 20; ++b)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < block; ++i)
                        buffer.setSample (c, i, b < 10 ? (i % 2 == 0 ? value : -value) : 0.25 * std::sin (0.05 * i));

                processor->processBlock (buffer, midi);
                finite = finite && allFinite (buffer);
            }

            EXPECT_TRUE (finite) << mode.name << " " << value;
        }
}

//==============================================================================
// A band Q far below the float range designs non-finite sections, and what they put out spreads
// through every state behind the band bank. Once the table is sound again, a preparation must
// reset every filter, follower and oversampler state of the chain: the instance then plays
// exactly what an instance with the same history of clean blocks plays.
namespace
{
struct PoisonCase
{
    const OversamplingMode* mode;
    int channels;
    float tx;
};

std::vector<PoisonCase> poisonCases()
{
    std::vector<PoisonCase> cases;

    for (const auto& mode : oversamplingModes)
        for (int channels : { 1, 2 })
            for (float tx : { 0.0f, 4.0f })
                cases.push_back ({ &mode, channels, tx });

    return cases;
}

std::string poisonName (const ::testing::TestParamInfo<PoisonCase>& info)
{
    const auto& c = info.param;
    return std::string (c.mode->name) + "_" + (c.channels == 1 ? "mono" : "stereo") + "_tx" + std::to_string ((int) c.tx);
}

class PreparationResetTest : public ::testing::TestWithParam<PoisonCase>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST_P (PreparationResetTest, PreparationBringsAPoisonedInstanceBack)
{
    const auto c = GetParam();
    const auto history = noise (c.channels, 8 * block, 0.5f, 3);
    const auto later = noise (c.channels, 16 * block, 0.5f, 5);

    // poisoned: whether the middle blocks run with a Q table entry below the float range.
    // clang-format off
    const auto play = [&] (bool poisoned, bool& middleFinite)
    {
        // clang-format on
        auto processor = makeProcessor (c.channels);
        processor->noiseSource->random.setSeed (1);
        applyHeavySetting (*processor, *c.mode);
        setParameter (*processor, ParameterIds::tx, c.tx);
        setParameter (*processor, ParameterIds::modeA, 0.0f);
        setParameter (*processor, ParameterIds::modeRandom, 1.0f);
        processor->prepareToPlay (rate, block);
        render (*processor, history, block);

        const auto soundTable = processor->bandQTableRandom;

        if (poisoned)
            processor->bandQTableRandom[3] = 1.0e-42f;

        setParameter (*processor, ParameterIds::modeRandom, 0.0f);
        setParameter (*processor, ParameterIds::modeRandom, 1.0f);
        middleFinite = allFinite (render (*processor, history, block));

        processor->bandQTableRandom = soundTable;
        processor->releaseResources();
        processor->prepareToPlay (rate, block);
        return render (*processor, later, block);
    };

    bool poisonedMiddleFinite = true, cleanMiddleFinite = false;
    const auto recovered = play (true, poisonedMiddleFinite);
    const auto reference = play (false, cleanMiddleFinite);

    ASSERT_FALSE (poisonedMiddleFinite) << "the table entry no longer poisons; this test needs another way in";
    ASSERT_TRUE (cleanMiddleFinite);
    EXPECT_EQ (countNonFinite (recovered), 0);

    double largestDifference = 0.0;

    for (int ch = 0; ch < c.channels; ++ch)
        for (int i = 0; i < later.getNumSamples(); ++i)
            largestDifference = juce::jmax (largestDifference, std::abs ((double) recovered.getSample (ch, i) - reference.getSample (ch, i)));

    EXPECT_EQ (largestDifference, 0.0);
}

INSTANTIATE_TEST_SUITE_P (Table, PreparationResetTest, ::testing::ValuesIn (poisonCases()), poisonName);
