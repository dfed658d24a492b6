/*
 * Drives a whole processor with extreme parameter values, huge or non-finite samples and unusable
 * preparation values, and checks that its output stays finite and its derived settings hold. The
 * table test takes each row from robustnessCases, sets the parameters, prepares, then renders what
 * makeSignal builds. The preparation tests read the processor's own fields after prepareToPlay and
 * after later parameter changes. The last test calls processBlock directly, because it has to put
 * one bad sample into a chosen block.
 */
#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
// clang-format off
enum class Setting { minimum, maximum, random };
// 1.0e30 fits a float, whose largest value is about 3.4e38, but its square does not, so any
// squaring in single precision would overflow to infinity.
enum class Signal { silence, fullScaleNoise, huge, hugeConstant };
// clang-format on

juce::AudioBuffer<float> makeSignal (Signal signal, int channels, int numSamples)
{
    switch (signal)
    {
        // clang-format off
        case Signal::silence:        { juce::AudioBuffer<float> b (channels, numSamples); b.clear(); return b; }
            // clang-format on
        case Signal::fullScaleNoise: return noise (channels, numSamples, 1.0f);
        case Signal::huge:
        {
            // The noise only supplies the signs: 0.2 becomes 1.0e30, -0.2 becomes -1.0e30, and an
            // exact zero counts as positive. The result jumps between both extremes at random.
            auto b = noise (channels, numSamples, 1.0f);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < numSamples; ++i)
                    b.setSample (c, i, b.getSample (c, i) >= 0.0f ? 1.0e30f : -1.0e30f);
            return b;
        }
        case Signal::hugeConstant:
        {
            juce::AudioBuffer<float> b (channels, numSamples);
            // Both extremes of change are covered: this signal never changes sign, so it is a pure
            // offset that a filter keeps accumulating.
            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::fill (b.getWritePointer (c), 1.0e30f, numSamples);
            return b;
        }
    }

    // Reached only by a value outside the enumeration, as every enumerator returns above; the
    // buffer is then empty.
    return {};
}

struct RobustnessCase
{
    Setting setting;
    Signal signal;
    float oversamplingType;
    int channels;
};

// Crosses 3 settings, 4 signals and 3 oversampling types into 36 rows. The huge signal runs in
// mono and the other three in stereo, so both channel layouts are covered without doubling the
// table.
std::vector<RobustnessCase> robustnessCases()
{
    std::vector<RobustnessCase> cases;

    for (auto setting : { Setting::minimum, Setting::maximum, Setting::random })
        for (auto signal : { Signal::silence, Signal::fullScaleNoise, Signal::huge, Signal::hugeConstant })
            for (float type : { 0.0f, 1.0f, 2.0f })
                cases.push_back ({ setting, signal, type, signal == Signal::huge ? 1 : 2 });

    return cases;
}

class RobustnessTest : public ::testing::TestWithParam<RobustnessCase>
{
protected:
    // A fixture member is built before the test body and destroyed after it, so JUCE stays
    // initialised for the whole life of the processor made there.
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST_P (RobustnessTest, OutputIsFiniteForAnySettingAndInput)
{
    const auto c = GetParam();
    auto processor = makeProcessor (c.channels);
    // The fixed seed gives the same random settings on every run. One number is drawn per id, in
    // the order of parameterIds, so a new or moved parameter shifts the values of those after it.
    juce::Random random (17);

    for (const auto& id : processor->parameterIds)
    {
        // These are normalised values from 0 to 1, as setValueNotifyingHost expects, while
        // setParameter below takes plain ones such as type 2.
        const float normalised = c.setting == Setting::minimum ? 0.0f
                                 // clang-format off
                               : c.setting == Setting::maximum ? 1.0f : random.nextFloat();
        // clang-format on
        processor->parameters.getParameter (id)->setValueNotifyingHost (normalised);
    }

    // These fixed values must follow the loop, which writes every listed parameter and would
    // overwrite them. Bypass is off so that the signal goes through the processing.
    setParameter (*processor, ParameterIds::bypass, 0.0f);
    setParameter (*processor, ParameterIds::oversampling, 1.0f);
    setParameter (*processor, ParameterIds::oversamplingType, c.oversamplingType);
    processor->prepareToPlay (44100.0, 512);

    // One second of signal: 86 whole blocks of 512 samples and 68 samples over.
    const auto output = render (*processor, makeSignal (c.signal, c.channels, 44100), 512);
    EXPECT_TRUE (allFinite (output));
}

INSTANTIATE_TEST_SUITE_P (Table, RobustnessTest, ::testing::ValuesIn (robustnessCases()));

TEST (Preparation, UnusableContextKeepsThePreviousPreparation)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    // Oversampling gives the preparation a latency of 20 samples, so a latency reset by a refused
    // call would show below.
    setParameter (*processor, ParameterIds::oversampling, 1.0f);
    processor->prepareToPlay (48000.0, 256);

    // Each row has one unusable value beside a usable one. The rate 1.0e-3 is positive and finite,
    // so refusing it takes more than a sign check, and NaN makes every ordered comparison false,
    // so it needs a condition that fails on it.
    for (const auto& [rate, block] : { std::pair { 0.0, 256 }, std::pair { -44100.0, 256 }, std::pair { 1.0e-3, 256 },
                                       std::pair { std::nan (""), 256 }, std::pair { 44100.0, 0 } })
    {
        // The same processor takes every row, so a refusal must also leave it fit to refuse the
        // next.
        processor->prepareToPlay (rate, block);
        EXPECT_EQ (processor->sampleRate, 48000.0) << rate;
        EXPECT_EQ (processor->blockSize, 256) << rate;
        EXPECT_EQ (processor->getLatencySamples(), 20) << rate;
    }

    // Rendering goes on without another prepareToPlay, which shows that the kept preparation still
    // works and not just that its numbers remain.
    auto input = noise (2, 4800, 0.5f);
    EXPECT_TRUE (allFinite (render (*processor, input, 256)));
}

TEST (Preparation, DerivedSettingsAgreeWithTheParameters)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = makeProcessor();
    setParameter (*processor, ParameterIds::timeL, 10.0f);
    setParameter (*processor, ParameterIds::modeA, 1.0f);
    processor->prepareToPlay (48000.0, 512);

    // 10 ms at 48000 Hz is 10 / 1000 * 48000 = 480 samples.
    EXPECT_EQ (processor->timeDelay->getTarget (0), 480.0);
    EXPECT_EQ (processor->currentBandQTable, bandQTableA) << "A designs with table A although the instance starts with B";

    setParameter (*processor, ParameterIds::modeA, 0.0f);
    EXPECT_EQ (processor->currentBandQTable, bandQTableA) << "switching A off keeps the table";
    // The table follows a mode being switched on, here without a new preparation.
    setParameter (*processor, ParameterIds::modeC, 1.0f);
    EXPECT_EQ (processor->currentBandQTable, bandQTableC);
}

// One non-finite sample from the host must not stay in any filter or smoother state: the
// processing recovers within a block, in every oversampling mode, mono and stereo, both precisions.
TEST (Robustness, OneNonFiniteInputSampleDoesNotPoisonLaterOutput)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Blocks 0 to 2 fill the filters with ordinary signal, block 3 holds the bad sample, and
    // blocks 4 to 11 are judged.
    constexpr int block = 256, blocks = 12, badBlock = 3;
    const double badValues[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity() };
    struct Mode
    {
        float on, type;
    };

    // Oversampling off, then on with each of the three types: with 2 layouts, 3 bad values and 2
    // precisions this makes 48 runs, each on a new processor so that no state carries over.
    for (const auto mode : { Mode { 0.0f, 1.0f }, Mode { 1.0f, 0.0f }, Mode { 1.0f, 1.0f }, Mode { 1.0f, 2.0f } })
        for (int channels : { 1, 2 })
            for (double bad : badValues)
                for (bool doublePrecision : { false, true })
                {
                    auto processor = makeProcessor (channels);
                    setParameter (*processor, ParameterIds::oversampling, mode.on);
                    setParameter (*processor, ParameterIds::oversamplingType, mode.type);
                    // JUCE wants the precision chosen before prepareToPlay, which sets up for it.
                    processor->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                                       : juce::AudioProcessor::singlePrecision);
                    processor->prepareToPlay (44100.0, block);

                    // One continuous signal is cut into blocks, so the only disturbance is the bad
                    // sample.
                    const auto input = noise (channels, block * blocks, 0.5f);
                    bool laterOutputFinite = true;

                    for (int b = 0; b < blocks; ++b)
                    {
                        juce::AudioBuffer<float> chunk (channels, block);
                        for (int c = 0; c < channels; ++c)
                            chunk.copyFrom (c, 0, input, c, b * block, block);

                        // The last channel is 0 in mono and 1 in stereo. The cast to float keeps
                        // NaN and the infinities as they are.
                        if (b == badBlock)
                            chunk.setSample (channels - 1, 100, (float) bad);

                        juce::MidiBuffer midi;
                        bool finite = true;

                        if (doublePrecision)
                        {
                            juce::AudioBuffer<double> wide (channels, block);
                            // The bad value goes in directly as a double; all other samples are
                            // the widened floats, so both precisions get the same signal.
                            for (int c = 0; c < channels; ++c)
                                for (int i = 0; i < block; ++i)
                                    wide.setSample (c, i, b == badBlock && c == channels - 1 && i == 100 ? bad : (double) chunk.getSample (c, i));

                            processor->processBlock (wide, midi);

                            for (int c = 0; c < channels; ++c)
                                for (int i = 0; i < block; ++i)
                                    finite = finite && std::isfinite (wide.getSample (c, i));
                        }
                        else
                        {
                            processor->processBlock (chunk, midi);
                            finite = allFinite (chunk);
                        }

                        // The block with the bad sample is not judged, since its own output may be
                        // non-finite.
                        if (b > badBlock)
                            laterOutputFinite = laterOutputFinite && finite;
                    }

                    EXPECT_TRUE (laterOutputFinite) << "os " << mode.on << " type " << mode.type << " channels " << channels
                                                    << " value " << bad << (doublePrecision ? " double" : " float");
                }
}
