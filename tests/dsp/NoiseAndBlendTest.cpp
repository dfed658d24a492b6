/*
 * Checks added noise by its statistics and the dry/wet stage by its blend gains. The stage takes
 * the dry signal from the buffer passed to process and the wet one from its own wet buffer, then
 * overwrites the former with the blend. A mix set before prepare applies at once, while one set
 * afterwards glides.
 */
#include "dsp/DryWetStage.h"
#include "dsp/ExactlyEqual.h"
#include "dsp/NoiseGenerator.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

using dsp_test::spec;

TEST (NoiseGenerator, LevelAndStatistics)
{
    NoiseGenerator noise;
    const int n = 48000;

    for (float gain : { 1.0f, 0.25f })
    {
        juce::AudioBuffer<double> buffer (2, n);
        // addNoise adds to what is there, so the buffer must start at zero for the samples to be
        // pure noise.
        buffer.clear();
        noise.addNoise (buffer, gain);

        const double bound = 0.005 * gain;
        double sum = 0.0, squares = 0.0;
        int differing = 0;

        for (int i = 0; i < n; ++i)
        {
            for (int c = 0; c < 2; ++c)
            {
                const double v = buffer.getSample (c, i);
                ASSERT_GE (v, -bound - 1e-12);
                ASSERT_LT (v, bound);
                sum += v;
                squares += v * v;
            }
            differing += exactlyEqual (buffer.getSample (0, i), buffer.getSample (1, i)) ? 0 : 1;
        }

        const double mean = sum / (2 * n);
        // Uniform values within plus or minus bound have a deviation of bound / sqrt (3), about
        // 0.00289 at gain 1. Over 96000 values the mean strays by roughly 0.00001, well inside the
        // tolerance of 0.0001.
        const double deviation = std::sqrt (squares / (2 * n) - mean * mean);
        EXPECT_NEAR (mean, 0.0, bound * 0.02);
        EXPECT_NEAR (deviation, bound / std::sqrt (3.0), bound * 0.02);
        // Leaves room for up to nine chance matches between the channels.
        EXPECT_GT (differing, n - 10);
    }

    juce::AudioBuffer<double> untouched (1, 64);
    for (int i = 0; i < 64; ++i)
        untouched.setSample (0, i, 0.3);
    noise.addNoise (untouched, 0.0f);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (untouched.getSample (0, i), 0.3);

    NoiseGenerator other;
    juce::AudioBuffer<double> a (1, 16), b (1, 16);
    a.clear();
    b.clear();
    noise.addNoise (a, 1.0f);
    other.addNoise (b, 1.0f);
    EXPECT_NE (a.getSample (0, 0), b.getSample (0, 0));
}

TEST (DryWetStage, EqualPowerBlend)
{
    struct Case
    {
        float mix;
        double dryGain;
        double wetGain;
    };

    const double half = std::sin (0.25 * juce::MathConstants<double>::pi);

    // Mixes outside 0 to 1 act like the nearest end. At 0.5 both gains are sin (pi / 4) = 0.7071,
    // so dry 1.0 and wet 0.5 give 1.0607.
    for (auto c : { Case { -0.5f, 1.0, 0.0 }, Case { 0.0f, 1.0, 0.0 }, Case { 0.5f, half, half },
                    Case { 1.0f, 0.0, 1.0 }, Case { 1.7f, 0.0, 1.0 } })
    {
        DryWetStage stage;
        stage.setMix (c.mix);
        stage.prepare (spec (48000.0, 256, 2));

        juce::AudioBuffer<double> io (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
            {
                io.setSample (ch, i, 1.0);
                stage.wet.setSample (ch, i, 0.5);
            }

        stage.process (io);

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (io.getSample (ch, 100), c.dryGain * 1.0 + c.wetGain * 0.5, 1e-9) << c.mix;
    }
}

TEST (DryWetStage, MixChangesGlideAndSilentWetKeepsTheDry)
{
    DryWetStage stage;
    stage.setMix (0.0f);
    stage.prepare (spec (48000.0, 512, 2));
    stage.setMix (1.0f);

    juce::AudioBuffer<double> io (2, 512);
    for (int block = 0; block < 10; ++block)
    {
        // io holds the previous blend after process, so the dry signal is written again.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                io.setSample (ch, i, 1.0);
        stage.wet.clear();
        stage.process (io);

        if (block == 0)
        {
            EXPECT_GT (io.getSample (0, 0), 0.9);
            EXPECT_LT (io.getSample (0, 511), io.getSample (0, 0));
        }
    }
    // Ten blocks are 5120 samples, about 107 ms; by then the glide to fully wet is over, and the
    // wet side is silent.
    EXPECT_NEAR (io.getSample (1, 511), 0.0, 1e-9);

    // A dry-only blend with a cleared wet buffer still passes the dry signal.
    stage.setMix (0.0f);
    // Preparing again after setMix skips the glide, so sample 10 is already at the full 0.25.
    stage.prepare (spec (48000.0, 512, 1));
    juce::AudioBuffer<double> mono (1, 512);
    for (int i = 0; i < 512; ++i)
        mono.setSample (0, i, 0.25);
    stage.wet.clear();
    stage.process (mono);
    EXPECT_NEAR (mono.getSample (0, 10), 0.25, 1e-12);
}
