// Allocation-free processing, finite output under extreme input and settings, and setters
// running on another thread while audio is processed.

#include "dsp/BiquadDesigner.h"
#include "dsp/DryWetStage.h"
#include "dsp/DualBiquad.h"
#include "dsp/ExactlyEqual.h"
#include "dsp/FractionalDelayLine.h"
#include "dsp/NoiseGenerator.h"
#include "dsp/Oversampler.h"
#include "dsp/Q_337A.h"
#include "dsp/Q_356Pair.h"
#include "dsp/TripleBuffer.h"
#include "common/AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Every processing object of the chain, prepared for one shape, run in chain order.
struct Chain
{
    // The oversampling buffer is sized here for twice the largest block, so process has no need to
    // create one.
    Chain (double rate, int block, int channels)
        : maximumBlock (block), upsampled (channels, 2 * block)
    {
        registry.setSampleRate (rate);
        const auto s = dsp_test::spec (rate, block, channels);

        delay.prepare (s);
        delay.easing = true;
        // Comes after prepare because it reads the rate held by the delay line; 0.01 s is 480
        // samples at 48 kHz.
        delay.setDelay (0.01 * delay.sampleRate, -1);
        dryDelay.prepare (s);
        dryDelay.setDelay (20.0, -1);

        colour.setCurve (1);
        colour.prepare (s);
        colour.setCutoff (7.83f);
        colour.setAmount (0.008499199f);
        pair.prepare (s);
        pair.setDrive (2.0f);
        pair.setCutoff (30.0f);

        oversampler.prepare ((float) rate, block, channels);

        // Frequency, Q and gain are plain fields, so a filter that departs from its defaults below
        // also calls updateCoefficients.
        for (auto* filter : { &depth, &lowShelf, &highShelf })
            filter->prepare (s);
        depth.frequency[0] = depth.frequency[1] = 180.0f;
        depth.q[0] = depth.q[1] = 5.0f;
        depth.updateCoefficients();
        lowShelf.gain[0] = lowShelf.gain[1] = 4.0f;
        lowShelf.updateCoefficients();

        airLeft.setCutoffTarget (6500.0f);
        airLeft.setResonanceTarget (0.9f);
        airRight.setCutoffTarget (6500.0f);
        airRight.setResonanceTarget (0.9f);

        dryWet.setMix (0.5f);
        dryWet.prepare (s);
    }

    // Overwrites the buffer. Both branches run colour and then pair; they differ only in whether
    // these work on the buffer itself or on its upsampled copy.
    void process (juce::AudioBuffer<double>& buffer, bool oversampled)
    {
        lowShelf.process (buffer);
        highShelf.process (buffer);
        delay.rampDelays();
        delay.process (buffer);

        if (oversampled)
        {
            oversampler.upsample (buffer, upsampled);
            colour.process (upsampled);
            pair.process (upsampled);
            // The real block length is passed along because upsampled keeps its full size even
            // when the block is shorter than the maximum.
            oversampler.downsample (upsampled, buffer, buffer.getNumSamples());
        }
        else
        {
            colour.process (buffer);
            pair.process (buffer);
        }

        noise.addNoise (buffer, 1.0f);
        airLeft.process (buffer.getWritePointer (0), buffer.getNumSamples());
        // A mono buffer has no channel 1 to take a pointer to.
        if (buffer.getNumChannels() > 1)
            airRight.process (buffer.getWritePointer (1), buffer.getNumSamples());
        depth.process (buffer);

        // The wet signal must be saved before dryDelay changes the buffer in place; dryWet then
        // mixes the saved copy with the delayed buffer. The smaller channel count keeps the copy
        // inside both buffers.
        for (int c = 0; c < juce::jmin (buffer.getNumChannels(), dryWet.wet.getNumChannels()); ++c)
            dryWet.wet.copyFrom (c, 0, buffer, c, 0, buffer.getNumSamples());
        dryDelay.process (buffer);
        dryWet.process (buffer);
    }

    int maximumBlock;
    // Declared ahead of the units that take its address, so it is built before them and destroyed
    // after them.
    SampleRateRegistry registry;
    FractionalDelayLine delay { 44100 }, dryDelay { 500 };
    Q_356 colour { &registry };
    Q_356Pair pair { &registry };
    Oversampler oversampler;
    juce::AudioBuffer<double> upsampled;
    NoiseGenerator noise;
    Q_337A airLeft { &registry }, airRight { &registry };
    DualBiquad depth { DualBiquad::highPass }, lowShelf { DualBiquad::lowShelf }, highShelf { DualBiquad::highShelf };
    DryWetStage dryWet;
};

// With noisy set, samples spread evenly from -value up to value: a draw of 0.75 gives half of
// value. Otherwise the whole buffer holds the constant.
void fill (juce::AudioBuffer<double>& buffer, double value, juce::Random& random, bool noisy)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, noisy ? value * (2.0 * random.nextDouble() - 1.0) : value);
}
} // namespace

TEST (AudioThread, ProcessingAllocatesNothingAfterPreparation)
{
    {
        // A counter that missed everything would let the zero checks below pass, so it first has
        // to see one certain allocation.
        allocation_counter::Scope probe;
        std::vector<double> allocated (16);
        EXPECT_GT (probe.allocations(), 0u) << "the allocation hook is not installed";
    }

    for (int channels : { 1, 2 })
    {
        // Built outside the counting scope, since preparation is free to allocate. The same chain
        // then serves both modes and all block sizes without being prepared again.
        Chain chain (48000.0, 512, channels);
        juce::AudioBuffer<double> buffer (channels, 512);
        juce::Random random (7);
        BiquadDesigner designer;

        for (bool oversampled : { false, true })
        {
            for (int block : { 512, 64, 1 })
            {
                // Refers to the memory of buffer instead of owning samples, which lets a chain
                // prepared for 512 samples receive blocks of 64 and 1.
                juce::AudioBuffer<double> view (buffer.getArrayOfWritePointers(), channels, block);
                fill (view, 0.5, random, true);

                // Opened only after the view is made and filled, so the count covers processing
                // and parameter changes alone.
                allocation_counter::Scope scope;
                chain.process (view, oversampled);

                // What a parameter change does while audio runs, on the audio thread at worst.
                chain.depth.frequency[0] = 90.0f;
                chain.depth.updateCoefficients();
                chain.pair.setDrive (1.5f);
                chain.pair.setCutoff (10.0f);
                chain.dryWet.setMix (0.25f);
                chain.delay.setDelay (100.0, 0);
                chain.airLeft.setCutoffTarget (9000.0f);
                designer.designSection (BiquadDesigner::bandPass, 1000.0f, 2.0f);
                // Processing again after the changes also catches an allocation that a setter puts
                // off until the next block.
                chain.process (view, oversampled);

                EXPECT_EQ (scope.allocations(), 0u) << channels << " channels, block " << block << (oversampled ? " oversampled" : "");
            }
        }
    }
}

TEST (AudioThread, OutputStaysFiniteForExtremeInputAndSettings)
{
    struct Case
    {
        const char* name;
        double value;
        bool noisy;
    };

    for (auto c : { Case { "silence", 0.0, false }, Case { "full-scale noise", 1.0, true },
                    Case { "+1e30", 1.0e30, false }, Case { "-1e30", -1.0e30, false }, Case { "1e30 noise", 1.0e30, true } })
    {
        for (bool oversampled : { false, true })
        {
            // A new chain for each case and mode keeps states driven by 1e30 from leaking into the
            // next one.
            Chain chain (44100.0, 256, 2);
            // These settings lie far outside any usable range, such as cutoffs above half the rate
            // or below zero. Nothing here limits them, so the processing objects have to cope by
            // themselves.
            chain.pair.setDrive (1.0e6f);
            chain.depth.frequency[0] = chain.depth.frequency[1] = 1.0e9f;
            chain.depth.updateCoefficients();
            chain.highShelf.gain[0] = chain.highShelf.gain[1] = 1000.0f;
            chain.highShelf.frequency[0] = chain.highShelf.frequency[1] = 1.0e6f;
            chain.highShelf.updateCoefficients();
            chain.airLeft.setCutoffTarget (1.0e9f);
            chain.airRight.setCutoffTarget (-5.0f);
            chain.colour.setCutoff (-100.0f);

            juce::AudioBuffer<double> buffer (2, 256);
            juce::Random random (3);

            for (int block = 0; block < 50; ++block)
            {
                // Refilled each time because process leaves its output in the buffer.
                fill (buffer, c.value, random, c.noisy);
                chain.process (buffer, oversampled);
                // A failure leaves the whole test at once, so the message names the first bad
                // block and later cases do not run.
                ASSERT_TRUE (dsp_test::allFinite (buffer)) << c.name << " block " << block << (oversampled ? " oversampled" : "");
            }
        }
    }
}

TEST (AudioThread, SettersOnAnotherThreadNeverBreakProcessing)
{
    Chain chain (48000.0, 128, 2);
    std::atomic<bool> running { true };

    // clang-format off
    std::thread automation ([&]
    {
        // clang-format on
        juce::Random random (11);

        while (running.load())
        {
            // One draw moves several settings together. With r = 0.4 the depth frequency is 78 Hz,
            // the shelf gain 1.6, the drive 0.8, the delay 1920 samples and the air cutoff 11900
            // Hz.
            const float r = random.nextFloat();
            chain.depth.frequency[0] = chain.depth.frequency[1] = 10.0f + 170.0f * r;
            chain.depth.q[0] = chain.depth.q[1] = 0.5f + 4.5f * random.nextFloat();
            chain.depth.updateCoefficients();
            chain.lowShelf.gain[0] = chain.lowShelf.gain[1] = 4.0f * r;
            chain.lowShelf.updateCoefficients();
            chain.pair.setDrive (2.0f * r);
            // The thresholds make these settings jump between two values instead of gliding, so
            // abrupt changes are covered as well.
            chain.pair.setCutoff (r > 0.5f ? 30.0f : 3.0f);
            chain.colour.setAmount (r > 0.3f ? 0.0085f : 0.0f);
            chain.dryWet.setMix (r);
            chain.delay.setDelay (r * 4800.0, -1);
            chain.delay.channelOff[1] = r > 0.5f;
            chain.airLeft.setCutoffTarget (6500.0f + 13500.0f * r);
            chain.airLeft.setResonanceTarget (0.9f * r);
        }
    });

    juce::AudioBuffer<double> buffer (2, 128);
    juce::Random random (5);
    // Kept as a flag rather than asserted in the loop: leaving the test early would destroy a
    // thread that is still joinable, which terminates the program.
    bool finite = true;

    // 3000 blocks of 128 samples are 8 seconds of audio at 48 kHz, cut short by the first value
    // that is not finite.
    for (int block = 0; block < 3000 && finite; ++block)
    {
        fill (buffer, 0.7, random, true);
        // Switches mode every 100 blocks: 0 to 99 run plain, 100 to 199 oversampled, and so on.
        chain.process (buffer, (block / 100) % 2 == 1);
        finite = dsp_test::allFinite (buffer);
    }

    // Has to be cleared before the join, or the automation loop would never end.
    running = false;
    automation.join();
    EXPECT_TRUE (finite);
}

TEST (AudioThread, HandedOverRecordsAreNeverTorn)
{
    struct Record
    {
        // A writer puts the same number in every slot, so a record mixed from two writes shows up
        // as unequal values.
        double values[12];
    };

    TripleBuffer<Record> exchange;
    std::atomic<bool> running { true };

    // clang-format off
    auto writer = [&] (double offset)
    {
        for (int n = 1; running.load(); ++n)
        {
            // clang-format on
            Record record;
            // Offsets of 0 and 0.5 keep the writers apart: one sends 1, 2, 3, the other 1.5, 2.5,
            // 3.5, so a mix of both is visible too.
            for (double& v : record.values)
                v = offset + n;
            exchange.publish (record);
        }
    };

    std::thread first (writer, 0.0), second (writer, 0.5);
    int torn = 0, seen = 0;

    // Bounds the test if records arrive too slowly to reach 20000.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (2);

    while (seen < 20000 && std::chrono::steady_clock::now() < deadline)
    {
        // A null result carries no record and does not add to seen.
        if (const auto* record = exchange.fetch())
        {
            ++seen;
            for (double v : record->values)
                torn += exactlyEqual (v, record->values[0]) ? 0 : 1;
        }
    }

    // Both writers loop on this flag, so it must drop before they are joined.
    running = false;
    first.join();
    second.join();

    // With no record read, a torn count of zero would prove nothing.
    EXPECT_GT (seen, 0);
    EXPECT_EQ (torn, 0);
}

TEST (AudioThread, ConcurrentBandDesignsNeverMixTheirSets)
{
    BiquadDesigner designer;
    designer.setSampleRate (48000.0);
    // Both reference sections are designed before any thread starts, so no concurrent call can
    // have disturbed them.
    const auto low = designer.designSection (BiquadDesigner::bandPass, 125.0f, 0.7f);
    const auto high = designer.designSection (BiquadDesigner::bandPass, 5600.0f, 3.0f);

    // Atomic because both threads may increment it.
    std::atomic<int> mixed { 0 };

    // clang-format off
    auto designRepeatedly = [&] (float frequency, float q, const BiquadDesigner::Section& expected)
    {
        // clang-format on
        for (int i = 0; i < 100000; ++i)
            if (designer.designSection (BiquadDesigner::bandPass, frequency, q) != expected)
                ++mixed;
    };

    // The threads share one designer but ask for bands with different settings, so a result built
    // from the other thread's values would differ from the expected section.
    std::thread first (designRepeatedly, 125.0f, 0.7f, low);
    std::thread second (designRepeatedly, 5600.0f, 3.0f, high);
    first.join();
    second.join();

    EXPECT_EQ (mixed.load(), 0);
}
