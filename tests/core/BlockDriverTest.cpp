/*
 * Sends blocks of unusual length, precision and channel count through the processor and checks
 * what comes back. Most checks switch bypass on, because the right output can then be worked out
 * exactly: the input itself at zero latency, otherwise the input delayed by the reported latency.
 * A ramp goes in, processBlock overwrites the buffer in place, and the result is compared with ==
 * against a copy taken beforehand. The fixture prepares at 48 kHz with 64 samples, and the slicing
 * tests build on that 64.
 */
#include "TestSupport.h"
#include "core/ParameterIds.h"

#include <xmmintrin.h>

namespace
{
// Values exactly representable in float, so a float -> double -> float trip must not change them.
void fillRamp (juce::AudioBuffer<float>& buffer, int offset)
{
    // The ramp climbs in steps of 1/256 and repeats after 512 samples. Offset 64 starts at (64 -
    // 256) / 256 = -0.75 on channel 0 and at -0.625 on channel 1, so a shifted sample or a swapped
    // channel shows up as a different value.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, (float) ((offset + i) % 512 - 256) / 256.0f + (float) channel * 0.125f);
}

// Gives each test a fresh processor, already prepared, so parameters set by a test take effect
// after preparation, as they would in a running host.
class BlockDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = makeAaxProcessor();
        processor->prepareToPlay (48000.0, 64);
    }

    std::unique_ptr<PluginProcessor> processor;
    juce::MidiBuffer midi;
};
} // namespace

TEST_F (BlockDriver, EmptyBlocksAreLeftAlone)
{
    // Two channels but no samples: the calls have to return normally and leave the length at 0, in
    // both precisions and through the bypassed entry too.
    juce::AudioBuffer<float> empty (2, 0);
    processor->processBlock (empty, midi);
    EXPECT_EQ (empty.getNumSamples(), 0);

    juce::AudioBuffer<double> emptyDouble (2, 0);
    processor->processBlock (emptyDouble, midi);
    processor->processBlockBypassed (emptyDouble, midi);
    EXPECT_EQ (emptyDouble.getNumSamples(), 0);
}

TEST_F (BlockDriver, BypassWithoutLatencyIsBitExactThroughFloat)
{
    setParameter (*processor, ParameterIds::bypass, 1.0f);
    // The exact comparison below holds only without latency; with any delay the output would be
    // shifted, so the test stops here.
    ASSERT_EQ (processor->getLatencySamples(), 0);

    for (int block = 0; block < 4; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 64), expected (2, 64);
        // The offset carries the ramp on from block to block, so samples left over from an earlier
        // block would not match.
        fillRamp (buffer, block * 64);
        expected.makeCopyOf (buffer);

        processor->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ (buffer.getSample (channel, i), expected.getSample (channel, i)) << channel << ":" << i;
    }
}

TEST_F (BlockDriver, ClearInputComesOutClearInBypass)
{
    setParameter (*processor, ParameterIds::bypass, 1.0f);

    juce::AudioBuffer<float> buffer (2, 64);
    // Unlike a ramp, this buffer also carries JUCE's cleared flag, which lets buffer operations
    // take shortcuts; the output must be silent all the same.
    buffer.clear();
    processor->processBlock (buffer, midi);

    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}

// A host block longer than the prepared maximum is cut into prepared-size slices; every sample
// still arrives, in order, and nothing is read or written past the prepared buffers.
TEST_F (BlockDriver, BlocksLongerThanPreparedArePassedInSlices)
{
    setParameter (*processor, ParameterIds::bypass, 1.0f);

    // With 64 prepared, 65 leaves a last slice of one sample, 128 divides evenly into two, and
    // 1000 gives fifteen full slices and one of 40.
    for (int length : { 65, 128, 1000 })
    {
        juce::AudioBuffer<float> buffer (2, length), expected (2, length);
        fillRamp (buffer, length);
        expected.makeCopyOf (buffer);

        processor->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (buffer.getSample (channel, i), expected.getSample (channel, i)) << length << " " << channel << ":" << i;

        // The same values go through the double entry of the same instance. A double holds every
        // float exactly, so equality is still the right test.
        juce::AudioBuffer<double> doubles (2, length);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                doubles.setSample (channel, i, expected.getSample (channel, i));

        processor->processBlock (doubles, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (doubles.getSample (channel, i), (double) expected.getSample (channel, i));
    }
}

TEST_F (BlockDriver, RestoresTheCallersFloatingPointControlState)
{
    const auto before = _mm_getcsr();
    // Clears the flush-to-zero and denormals-are-zero bits, so a processor that sets them while it
    // works and does not put them back is noticed.
    _mm_setcsr (before & ~0x8040u);
    const auto callers = _mm_getcsr();

    juce::AudioBuffer<float> buffer (2, 64);
    fillRamp (buffer, 0);
    processor->processBlock (buffer, midi);
    EXPECT_EQ (_mm_getcsr(), callers);

    setParameter (*processor, ParameterIds::bypass, 1.0f);
    processor->processBlock (buffer, midi);
    EXPECT_EQ (_mm_getcsr(), callers);

    // The control register belongs to the thread, so later tests would inherit the changed state.
    // The checks above are EXPECT, which do not return early, so a failed one still gets here.
    _mm_setcsr (before);
}

TEST_F (BlockDriver, UnusablePreparationKeepsThePreviousOne)
{
    // Zero, negative and too small rates, then zero and negative block sizes. Each must leave the
    // 48000 and 64 from SetUp in place.
    for (const auto& [rate, block] : { std::pair { 0.0, 64 }, std::pair { -1.0, 64 }, std::pair { 0.25, 64 },
                                       std::pair { 48000.0, 0 }, std::pair { 48000.0, -5 } })
    {
        processor->prepareToPlay (rate, block);
        EXPECT_EQ (processor->sampleRate, 48000.0);
        EXPECT_EQ (processor->blockSize, 64);
    }

    setParameter (*processor, ParameterIds::bypass, 1.0f);
    // Four times the block size that was kept, so the buffers from the first preparation must
    // still be usable for slicing.
    juce::AudioBuffer<float> buffer (2, 256), expected (2, 256);
    fillRamp (buffer, 3);
    expected.makeCopyOf (buffer);
    processor->processBlock (buffer, midi);

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (buffer.getSample (1, i), expected.getSample (1, i));
}

// With a latency L, bypass gives the input delayed by exactly L samples on both channels, the
// first L samples silent, bit-exact through float, and it stays aligned across toggling because
// the dry copy is delayed in every block, bypassed or not.
TEST_F (BlockDriver, BypassIsTheInputDelayedByTheLatencyAcrossToggling)
{
    setParameter (*processor, ParameterIds::oversampling, 1.0f);
    setParameter (*processor, ParameterIds::oversamplingType, 0.0f);
    setParameter (*processor, ParameterIds::bypass, 1.0f);

    const int latency = processor->getLatencySamples();
    // Pins the delay to a nonzero value; at 0 the comparison below would not test any alignment.
    ASSERT_EQ (latency, 20);

    constexpr int blockLength = 64, numBlocks = 8;
    juce::AudioBuffer<float> input (2, blockLength * numBlocks);
    fillRamp (input, 1);

    for (int block = 0; block < numBlocks; ++block)
    {
        // Blocks 1, 4 and 7 are processed, the others bypassed, so bypass is entered again after
        // each processed block but the last.
        const bool bypassed = block % 3 != 1;
        setParameter (*processor, ParameterIds::bypass, bypassed ? 1.0f : 0.0f);

        juce::AudioBuffer<float> buffer (2, blockLength);
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, input, channel, block * blockLength, blockLength);

        processor->processBlock (buffer, midi);

        if (! bypassed)
            continue;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockLength; ++i)
            {
                // In block 0, i = 19 gives -1, hence silence, and i = 20 gives the first input
                // sample. In block 2, i = 0 gives 108, which arrived during block 1 while bypass
                // was off.
                const int source = block * blockLength + i - latency;
                const float expected = source < 0 ? 0.0f : input.getSample (channel, source);
                ASSERT_EQ (buffer.getSample (channel, i), expected) << "block " << block << " ch " << channel << " i " << i;
            }
    }
}

TEST (BlockDriverMono, MonoBypassIsDelayedByTheLatency)
{
    auto processor = makeAaxProcessor();
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // The layout is set before prepareToPlay, which the fixture would already have called in
    // SetUp.
    ASSERT_TRUE (processor->setBusesLayout (mono));

    processor->prepareToPlay (44100.0, 32);
    setParameter (*processor, ParameterIds::oversampling, 1.0f);
    setParameter (*processor, ParameterIds::bypass, 1.0f);
    ASSERT_EQ (processor->getLatencySamples(), 20);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> input (1, 96);
    fillRamp (input, 5);
    juce::AudioBuffer<float> output (input);
    processor->processBlock (output, midi); // longer than prepared: three slices

    for (int i = 0; i < 96; ++i)
        ASSERT_EQ (output.getSample (0, i), i < 20 ? 0.0f : input.getSample (0, i - 20)) << i;
}
