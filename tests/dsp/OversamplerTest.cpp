/*
 * Tests the decimating filter alone, then the oversampler, which holds each host sample twice on
 * the way up and filters on the way down with one decimator per prepared channel. Filter history
 * carries over between calls, so consecutive blocks act as one stream and the result must not
 * depend on where that stream is cut.
 */
#include "dsp/Oversampler.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

TEST (FirDecimator, DesignedTaps)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        FirDecimator decimator;
        decimator.prepare (rate, (double) (0.43f * (float) rate), 2, 80);
        const auto& taps = decimator.getTaps();

        // The argument 80 yields 82 taps: a zero at index 0, then 81 symmetric ones centred on
        // index 41.
        ASSERT_EQ (taps.size(), 82u);
        EXPECT_EQ (taps[0], 0.0);
        for (size_t i = 1; i < 41; ++i)
            EXPECT_NEAR (taps[41 - i], taps[41 + i], 1e-15) << i;

        EXPECT_NEAR (std::accumulate (taps.begin(), taps.end(), 0.0), 1.0, 1e-6);
        // The cutoff is a fixed fraction of the rate, so the same tap values are expected at all
        // three rates.
        EXPECT_NEAR (taps[41], 0.464968, 2e-6);
        EXPECT_NEAR (taps[40], 0.315582, 2e-6);
        EXPECT_NEAR (taps[1], 5.2057e-5, 1e-8);
        EXPECT_EQ (std::max_element (taps.begin(), taps.end()) - taps.begin(), 41);
    }
}

// Every output is the plain tap-by-tap sum over the newest window, oldest sample first, bit for
// bit, whatever the block lengths: they cross the decimator's chunk and register-group sizes.
TEST (FirDecimator, OutputsAreTheOrderedWindowSumsForAnyBlockLength)
{
    for (int factor : { 2, 4 })
    {
        FirDecimator decimator;
        decimator.prepare (48000.0, 0.43 * 48000.0, factor, 80);
        const auto& taps = decimator.getTaps();

        juce::Random random (7);
        std::vector<double> input;
        std::vector<double> output;

        for (int numOut : { 1, 2, 3, 15, 16, 17, 31, 63, 64, 65, 129, 200 })
        {
            // input keeps growing because a window reaches back into earlier blocks; start marks
            // where this block begins.
            const size_t start = input.size();
            for (int i = 0; i < numOut * factor; ++i)
                input.push_back (random.nextDouble() * 2.0 - 1.0);

            output.assign ((size_t) numOut, 0.0);
            decimator.process (input.data() + start, output.data(), numOut);

            for (int k = 0; k < numOut; ++k)
            {
                // Output k's window ends with input sample start + (k + 1) x factor - 1.
                const long newest = (long) start + (long) (k + 1) * factor - 1;
                double sum = 0.0;

                for (size_t j = 0; j < taps.size(); ++j)
                {
                    // With 82 taps, factor 2 and newest = 1, the window runs from index -80 to 1.
                    // Indices below 0 stand for the zeros of a fresh history.
                    const long index = newest - (long) taps.size() + 1 + (long) j;
                    sum += taps[j] * (index >= 0 ? input[(size_t) index] : 0.0);
                }

                // Floating-point sums depend on the order of addition, so a decimator that adds
                // the same products in another order can fail here.
                ASSERT_EQ (output[(size_t) k], sum) << "factor " << factor << ", block " << numOut << ", output " << k;
            }
        }
    }
}

TEST (Oversampler, HoldsEverySampleTwiceAndZeroesTheTail)
{
    Oversampler oversampler;
    oversampler.prepare (48000.0f, 8, 2);

    juce::AudioBuffer<double> in (2, 3), out (2, 16);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3; ++i)
            in.setSample (c, i, 0.1 * (i + 1));

    out.clear();
    oversampler.upsample (in, out);
    EXPECT_EQ (out.getNumChannels(), 2);
    EXPECT_EQ (out.getNumSamples(), 16);

    // The array is float because samples pass through single precision on the way up: 0.1 comes
    // back as (double) 0.1f, which is not equal to the double 0.1.
    const float expected[] = { 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f };
    for (int c = 0; c < 2; ++c)
    {
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ (out.getSample (c, j), (double) expected[j]);
        // Three input samples fill six of the 16 slots; the other ten must be cleared, not left
        // with old content.
        for (int j = 6; j < 16; ++j)
            EXPECT_EQ (out.getSample (c, j), 0.0);
    }
}

TEST (Oversampler, ImpulseResponseDcGainAndLatency)
{
    const int block = 64;
    Oversampler oversampler;
    oversampler.prepare (48000.0f, block, 2);

    juce::AudioBuffer<double> host (2, block), up (2, 2 * block);
    std::vector<double> response;

    for (int b = 0; b < 2; ++b)
    {
        host.clear();
        if (b == 0)
        {
            host.setSample (0, 0, 1.0);
            host.setSample (1, 0, 1.0);
        }

        oversampler.upsample (host, up);
        oversampler.downsample (up, host, block);

        for (int i = 0; i < block; ++i)
        {
            response.push_back (host.getSample (0, i));
            EXPECT_EQ (host.getSample (1, i), host.getSample (0, i));
        }
    }

    const auto peak = std::max_element (response.begin(), response.end()) - response.begin();
    EXPECT_EQ (peak, Oversampler::latencyInSamples);
    // The impulse is held for two samples, so it meets one even and one odd tap per output. Over
    // the whole run the response therefore adds up all taps, whose total is 1.
    EXPECT_NEAR (std::accumulate (response.begin(), response.end(), 0.0), 1.0, 1e-6);

    // A constant input settles at 1 once the history is full.
    for (int b = 0; b < 4; ++b)
    {
        // downsample writes into host, so the constant has to be filled in again. Only the last of
        // the four blocks is checked, after 192 samples of settling.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                host.setSample (c, i, 1.0);

        oversampler.upsample (host, up);
        oversampler.downsample (up, host, block);
    }
    for (int i = 0; i < block; ++i)
        EXPECT_NEAR (host.getSample (0, i), 1.0, 1e-6);
}

TEST (Oversampler, MonoDesignsOnlyTheFirstDecimator)
{
    Oversampler oversampler;
    oversampler.prepare (48000.0f, 32, 1);
    EXPECT_TRUE (oversampler.decimators[0].isDesigned());
    EXPECT_FALSE (oversampler.decimators[1].isDesigned());

    juce::AudioBuffer<double> stereo (2, 32), up (2, 64);
    for (int i = 0; i < 32; ++i)
    {
        stereo.setSample (0, i, 0.5);
        stereo.setSample (1, i, 0.25);
    }

    oversampler.upsample (stereo, up);
    // upsample brings the work buffer down to the prepared channel count, although it was created
    // with two.
    EXPECT_EQ (up.getNumChannels(), 1);
    oversampler.downsample (up, stereo, 32);
    // The second decimator was not designed, so channel 1 of the host buffer must keep its
    // samples.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (stereo.getSample (1, i), 0.25);
}

TEST (Oversampler, LongerBlocksThanPreparedAreCutToTheWorkBuffer)
{
    Oversampler oversampler;
    oversampler.prepare (48000.0f, 16, 2);

    juce::AudioBuffer<double> in (2, 40), up (2, 32);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 40; ++i)
            in.setSample (c, i, 1.0);

    oversampler.upsample (in, up);
    // 40 samples would need 80 slots; only 16 are taken, which fill 2 x 16 = 32.
    EXPECT_EQ (up.getNumSamples(), 32);
    EXPECT_EQ (up.getSample (0, 31), 1.0);
}
