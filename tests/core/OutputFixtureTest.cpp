// The chain's steady-state output, compared with recorded fixtures: a fixed noise and sine signal
// through the heavy and the default setting, in every oversampling mode, at 44.1, 48 and 96 kHz,
// mono and stereo, in blocks of 64 and 512. Any change to how the chain computes must keep its
// sound within 1e-9.
//
// Recording: Q482_RECORD_CHAIN_FIXTURES=1 (with Q482_SOURCE_DIR naming the source tree) writes the fixture file from the code under test
// instead of comparing (only ever from code whose sound is the reference).

#include "ChainTestSupport.h"
#include "common/SourceTree.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace chain_test;

namespace
{
constexpr double tolerance = 1.0e-9;
constexpr double warmUpSeconds = 0.5; // every ramp and fade has ended, their traces decayed
constexpr int recordedLength = 2048;
constexpr int samplesKept = 24;
constexpr int sampleStride = recordedLength / samplesKept;

using Mode = OversamplingMode;
const Mode modes[] { { "off", 0.0f, 0.0f }, { "own2x", 1.0f, 0.0f }, { "toolkit2x", 1.0f, 1.0f }, { "toolkitType2", 1.0f, 2.0f } };

// The setting the fixtures were recorded at.
void applyHeavySetting (PluginProcessor& processor, const Mode& mode)
{
    chain_test::applyHeavySetting (processor, mode, 0.6f, 0.4f);
}

void applyDefaultSetting (PluginProcessor& processor, const Mode& mode)
{
    setParameter (processor, ParameterIds::oversampling, mode.osSwitch);
    setParameter (processor, ParameterIds::oversamplingType, mode.osType);
}

// Noise plus a different sine on each channel, in double precision.
juce::AudioBuffer<double> makeSignal (int channels, int numSamples, double rate)
{
    juce::Random random (482);
    juce::AudioBuffer<double> signal (channels, numSamples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            // clang-format off
            signal.setSample (c, i, 0.25 * (2.0 * random.nextDouble() - 1.0)
                                      + 0.4 * std::sin (juce::MathConstants<double>::twoPi * (c == 0 ? 997.0 : 331.0) * i / rate));
    // clang-format on

    return signal;
}

// Samples at a fixed stride plus sums over the whole recorded window: the plain sum, the
// energy and two fixed random-sign projections, so a change anywhere in the window shows.
std::vector<double> summarise (const juce::AudioBuffer<double>& output, int start)
{
    std::vector<double> values;

    for (int c = 0; c < output.getNumChannels(); ++c)
    {
        const double* samples = output.getReadPointer (c, start);

        for (int k = 0; k < samplesKept; ++k)
            values.push_back (samples[k * sampleStride + 7]);

        double sum = 0.0, energy = 0.0, projectionA = 0.0, projectionB = 0.0;
        juce::Random signsA (17), signsB (91);

        for (int i = 0; i < recordedLength; ++i)
        {
            sum += samples[i];
            energy += samples[i] * samples[i];
            projectionA += signsA.nextBool() ? samples[i] : -samples[i];
            projectionB += signsB.nextBool() ? samples[i] : -samples[i];
        }

        values.insert (values.end(), { sum, energy, projectionA, projectionB });
    }

    return values;
}

struct Case
{
    bool heavy;
    const Mode* mode;
    double rate;
    int channels;
    int block;

    std::string name() const
    {
        return std::string (heavy ? "heavy" : "default") + "/" + mode->name + "/" + std::to_string ((int) rate)
               + "/" + (channels == 1 ? "mono" : "stereo") + "/b" + std::to_string (block);
    }
};

std::vector<Case> allCases()
{
    std::vector<Case> cases;

    for (const bool heavy : { true, false })
        for (const auto& mode : modes)
            for (const double rate : { 44100.0, 48000.0, 96000.0 })
                for (const int channels : { 1, 2 })
                    for (const int block : { 64, 512 })
                        cases.push_back ({ heavy, &mode, rate, channels, block });

    return cases;
}

std::vector<double> runCase (const Case& c)
{
    auto processor = makeProcessor (c.channels);
    processor->noiseSource->random.setSeed (4821);
    processor->prepareToPlay (c.rate, c.block);

    if (c.heavy)
        applyHeavySetting (*processor, *c.mode);
    else
        applyDefaultSetting (*processor, *c.mode);

    const int warmUp = (int) (warmUpSeconds * c.rate);
    auto signal = makeSignal (c.channels, warmUp + recordedLength, c.rate);
    juce::AudioBuffer<double> chunk (c.channels, c.block);
    juce::MidiBuffer midi;

    for (int start = 0; start < signal.getNumSamples(); start += c.block)
    {
        const int length = juce::jmin (c.block, signal.getNumSamples() - start);
        chunk.setSize (c.channels, length, false, false, true);

        for (int channel = 0; channel < c.channels; ++channel)
            chunk.copyFrom (channel, 0, signal, channel, start, length);

        processor->processBlock (chunk, midi);

        for (int channel = 0; channel < c.channels; ++channel)
            signal.copyFrom (channel, start, chunk, channel, 0, length);
    }

    return summarise (signal, warmUp);
}

// The source tree: Q482_SOURCE_DIR, else the one the build directory (Q482_BUILD_DIR) was
// configured from, else the nearest folder above the working directory that holds the file.
juce::File fixtureFile()
{
    return testsupport::sourceTreeFile ("tests/core/fixtures/chain-output.txt");
}

std::map<std::string, std::vector<double>> readFixtures (const juce::File& file)
{
    std::map<std::string, std::vector<double>> fixtures;
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());

    for (const auto& line : lines)
    {
        auto tokens = juce::StringArray::fromTokens (line, " ", "");
        tokens.removeEmptyStrings();

        if (tokens.size() < 2 || line.startsWith ("#"))
            continue;

        auto& values = fixtures[tokens[0].toStdString()];

        for (int i = 1; i < tokens.size(); ++i)
            values.push_back (std::strtod (tokens[i].toRawUTF8(), nullptr));
    }

    return fixtures;
}
} // namespace

TEST (OutputFixtures, TheChainSoundsAsRecorded)
{
#if JUCE_WINDOWS
    // The fixtures hold glibc's sinf and friends; the Windows C library rounds some of them
    // differently. The Windows render is compared with the Linux one by the cross-build check.
    GTEST_SKIP() << "fixtures are recorded with the Linux C library";
#endif
    juce::ScopedJuceInitialiser_GUI gui;
    const auto file = fixtureFile();
    ASSERT_NE (file, juce::File()) << "the source tree was not found (set Q482_SOURCE_DIR)";

    if (std::getenv ("Q482_RECORD_CHAIN_FIXTURES") != nullptr)
    {
        juce::String text ("# name, then per channel: 24 samples at a stride of 85 from sample 7 of the window,"
                           " its sum, energy and two random-sign projections\n");

        for (const auto& c : allCases())
        {
            text << c.name();

            for (const double value : runCase (c))
            {
                char number[40];
                std::snprintf (number, sizeof (number), " %.17g", value);
                text << number;
            }

            text << "\n";
        }

        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));
        GTEST_SKIP() << "fixtures written to " << file.getFullPathName();
    }

    const auto fixtures = readFixtures (file);
    ASSERT_EQ (fixtures.size(), allCases().size()) << file.getFullPathName();

    for (const auto& c : allCases())
    {
        const auto found = fixtures.find (c.name());
        ASSERT_NE (found, fixtures.end()) << c.name();

        const auto& expected = found->second;
        const auto actual = runCase (c);
        ASSERT_EQ (actual.size(), expected.size()) << c.name();

        for (size_t i = 0; i < actual.size(); ++i)
            ASSERT_NEAR (actual[i], expected[i], tolerance * juce::jmax (1.0, std::abs (expected[i])))
                << c.name() << ", value " << i;
    }
}
