#include "dsp/Q_356.h"
#include "dsp/Q_356Pair.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

using dsp_test::spec;

namespace
{
// The soft clipper written as the polynomial it is: v -> 1.5 v - 0.5 v^3, three times.
double referenceSoftClip (double in)
{
    double v = juce::jlimit (-1.0, 1.0, in);
    for (int pass = 0; pass < 3; ++pass)
        v = 1.5 * v - 0.5 * v * v * v;
    return v * std::pow (10.0, -0.2);
}

// The sine folder's chain with every product written out.
float referenceSineFoldShape (float in)
{
    float s = std::sin (in);
    const float s8 = s * s * s * s * s * s * s * s;
    s = std::sin (s8 + s - 0.1f);
    const float s4 = s * s * s * s;
    s = std::sin (s4 + s - 0.1f);
    return s * s + s - 0.1f;
}
} // namespace

TEST (Q_356, AmountThresholdsAndPairSplit)
{
    SampleRateRegistry registry;
    Q_356 model (&registry);
    EXPECT_FALSE (model.isActive());

    model.setAmount (0.0001f);
    EXPECT_FALSE (model.isActive());
    EXPECT_EQ (model.getAmount(), 0.0f);
    model.setAmount (0.00011f);
    EXPECT_TRUE (model.isActive());
    model.setAmount (1.5f);
    EXPECT_EQ (model.getAmount(), 1.0f);

    Q_356Pair pair (&registry);
    pair.setDrive (0.7f);
    EXPECT_EQ (pair.first->getAmount(), 0.7f);
    EXPECT_FALSE (pair.second->isActive());
    pair.setDrive (1.3f);
    EXPECT_EQ (pair.first->getAmount(), 1.0f);
    EXPECT_EQ (pair.second->getAmount(), 1.3f - 1.0f);
}

TEST (Q_356, SoftClipCurveAtPoints)
{
    EXPECT_EQ ((float) Q_356::softClipCurve (1.0f), 0.63095737f);
    EXPECT_EQ (Q_356::softClipCurve (4.0f), Q_356::softClipCurve (1.0f));
    EXPECT_EQ (Q_356::softClipCurve (-4.0f), -Q_356::softClipCurve (1.0f));
    EXPECT_EQ (Q_356::softClipCurve (0.0f), 0.0);

    for (float x : { 0.1f, 0.25f, 0.5f, -0.75f, 0.9f })
        EXPECT_NEAR (Q_356::softClipCurve (x), referenceSoftClip (x), 2e-6) << x;
}

TEST (Q_356, RampTakesFiftyMillisecondsAndFullAmountGivesTheCurve)
{
    SampleRateRegistry registry;
    registry.setSampleRate (48000.0);
    Q_356 model (&registry);
    model.prepare (spec (48000.0, 512, 2));
    model.setAmount (1.0f);

    for (int i = 0; i < 2399; ++i)
    {
        double x = 0.0;
        model.perSample (x, 0);
    }
    EXPECT_LT (model.getRampValue (0), 1.0);
    double x = 0.0;
    model.perSample (x, 0);
    EXPECT_EQ (model.getRampValue (0), 1.0);
    EXPECT_EQ (model.getRampValue (1), 0.0);

    // With the ramp at 1 the output is the curve alone.
    for (double in : { 0.3, 1.0, 4.0 })
    {
        double sample = in;
        model.perSample (sample, 0);
        EXPECT_EQ (sample, Q_356::softClipCurve ((float) in)) << in;
    }

    Q_356 slower (&registry);
    slower.prepare (spec (44100.0, 512, 2));
    slower.setAmount (1.0f);
    for (int i = 0; i < 2205; ++i)
    {
        double s = 0.0;
        slower.perSample (s, 1);
    }
    EXPECT_EQ (slower.getRampValue (1), 1.0);
}

TEST (Q_356, SineFoldStartsSilentAndRemovesItsOffset)
{
    SampleRateRegistry registry;
    registry.setSampleRate (48000.0);
    Q_356 model (&registry);
    EXPECT_NEAR (model.getLowPassState (0), -0.2590427f, 1e-6f);

    model.setCurve (1);
    model.prepare (spec (48000.0, 512, 2));
    model.setCutoff (30.0f);
    EXPECT_FLOAT_EQ (model.getCutoffCoefficient(), (float) std::exp (-2.0 * juce::MathConstants<double>::pi * 30.0 / 48000.0));
    EXPECT_EQ (model.sineFoldCurve (0.0f, 0), 0.0);

    // A constant input: once the low-cut has followed, the shaped part has no offset left.
    model.setAmount (1.0f);
    double last = 0.0;
    for (int i = 0; i < 48000; ++i)
    {
        last = 0.5;
        model.perSample (last, 0);
    }
    EXPECT_NEAR (last, 0.0, 1e-3);
}

// A non-finite sample leaves the folder's low-cut non-finite for good; a preparation starts it
// again where a new unit starts, so the unit then plays what a new one plays.
TEST (Q_356, PreparationClearsWhatTheSineFoldLowCutHeld)
{
    SampleRateRegistry registry;
    registry.setSampleRate (48000.0);
    Q_356 used (&registry), fresh (&registry);

    for (auto* model : { &used, &fresh })
    {
        model->setCurve (1);
        model->prepare (spec (48000.0, 512, 2));
        model->setCutoff (10.0f);
        model->setAmount (0.5f);
    }

    double left[64], right[64];
    std::fill (std::begin (left), std::end (left), std::numeric_limits<double>::quiet_NaN());
    std::fill (std::begin (right), std::end (right), std::numeric_limits<double>::infinity());
    used.processChannels (left, right, 64);
    ASSERT_FALSE (std::isfinite (used.getLowPassState (0)));

    used.prepare (spec (48000.0, 512, 2));
    EXPECT_EQ (used.getLowPassState (0), fresh.getLowPassState (0));
    EXPECT_EQ (used.getLowPassState (1), fresh.getLowPassState (1));

    double usedOut[2][256], freshOut[2][256];
    for (int i = 0; i < 256; ++i)
        usedOut[0][i] = usedOut[1][i] = freshOut[0][i] = freshOut[1][i] = 0.3 * std::sin (0.01 * i);

    used.processChannels (usedOut[0], usedOut[1], 256);
    fresh.processChannels (freshOut[0], freshOut[1], 256);

    for (int i = 0; i < 256; ++i)
    {
        EXPECT_EQ (usedOut[0][i], freshOut[0][i]) << i;
        EXPECT_EQ (usedOut[1][i], freshOut[1][i]) << i;
    }
}

// A finite sample beyond the float range would reach the folder as an infinity, whose sine is
// a NaN that its low-cut keeps for good; the block path and the per-sample path alike.
TEST (Q_356, SineFoldStaysFiniteBeyondTheFloatRange)
{
    SampleRateRegistry registry;
    registry.setSampleRate (48000.0);

    for (bool blockPath : { true, false })
    {
        Q_356 model (&registry);
        model.setCurve (1);
        model.prepare (spec (48000.0, 512, 2));
        model.setAmount (1.0f);

        double samples[2][512];
        bool finite = true;

        for (int b = 0; b < 8; ++b)
        {
            for (int i = 0; i < 512; ++i)
                samples[0][i] = samples[1][i] = b < 4 ? (i % 2 == 0 ? 1.0e39 : -1.0e39) : 0.25;

            if (blockPath)
                model.processChannels (samples[0], samples[1], 512);
            else
                for (int i = 0; i < 512; ++i)
                    for (int c = 0; c < 2; ++c)
                        model.perSample (samples[c][i], c);

            for (const auto& channel : samples)
                for (double x : channel)
                    finite = finite && std::isfinite (x);
        }

        EXPECT_TRUE (finite) << (blockPath ? "block path" : "per-sample path");
        EXPECT_TRUE (std::isfinite (model.getLowPassState (0)));
    }
}

TEST (Q_356, OnlyChannelsZeroAndOneAreShaped)
{
    SampleRateRegistry registry;
    Q_356 model (&registry);
    model.prepare (spec (48000.0, 512, 3));
    model.setAmount (1.0f);

    juce::AudioBuffer<double> buffer (3, 4000);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 4000; ++i)
            buffer.setSample (c, i, 0.9);

    model.process (buffer);
    EXPECT_NE (buffer.getSample (0, 3999), 0.9);
    EXPECT_NE (buffer.getSample (1, 3999), 0.9);
    EXPECT_EQ (buffer.getSample (2, 3999), 0.9);

    // A bypassed model leaves everything alone.
    Q_356 bypassed (&registry);
    double x = 0.42;
    bypassed.perSample (x, 0);
    EXPECT_EQ (x, 0.42);
}

// The block path (pairs of stereo samples in one register, shapes reused for repeated inputs,
// the low-cut in a pass of its own) gives what the per-sample path gives, bit for bit: for held
// pairs as the own oversampler makes them, for neighbours that differ only in the sign of zero
// or in the last bit, for plain noise, for one channel and two, and while the ramps move.
TEST (Q_356, BlockPathIsThePerSamplePathBitForBit)
{
    struct Signal
    {
        const char* name;
        std::function<double (int, int)> sample; // (channel, index)
    };

    juce::Random random (11);
    std::vector<double> noise (4096);
    for (auto& value : noise)
        value = random.nextDouble() * 2.4 - 1.2;

    // clang-format off
    const Signal signals[] = {
        { "held pairs", [&] (int c, int i) { return noise[(size_t) ((i / 2) * 2 + c) % noise.size()]; } },
        { "signed zeros", [] (int c, int i) { return (i + c) % 2 == 0 ? 0.0 : -0.0; } },
        { "last bit", [&] (int c, int i)
          {
              const double held = noise[(size_t) ((i / 2) * 2 + c) % noise.size()];
              return i % 2 == 0 ? held : std::nextafter (held, 2.0);
          } },
        { "noise", [&] (int c, int i) { return noise[(size_t) (3 * i + c) % noise.size()]; } },
    };
    // clang-format on

    for (int curve : { 0, 1 })
        for (int channels : { 1, 2 })
            for (const auto& signal : signals)
            {
                SampleRateRegistry registry;
                registry.setSampleRate (48000.0);
                Q_356 block (&registry), perSample (&registry);

                for (auto* model : { &block, &perSample })
                {
                    model->setCurve (curve);
                    model->prepare (spec (48000.0, 512, channels));
                    model->setCutoff (40.0f);
                }

                int index = 0;

                // Block lengths that are odd, even and long; the amount changes while ramps move.
                for (int length : { 7, 64, 1, 300, 512, 33, 2048, 1024, 64 })
                {
                    const float amount = index < 400 ? 0.6f : 0.05f;
                    block.setAmount (amount);
                    perSample.setAmount (amount);

                    juce::AudioBuffer<double> a (channels, length), b (channels, length);
                    for (int c = 0; c < channels; ++c)
                        for (int i = 0; i < length; ++i)
                            a.setSample (c, i, signal.sample (c, index + i));
                    b.makeCopyOf (a);

                    block.processChannels (a.getWritePointer (0), channels > 1 ? a.getWritePointer (1) : nullptr, length);
                    for (int i = 0; i < length; ++i)
                        for (int c = 0; c < channels; ++c)
                            perSample.processSample (b.getWritePointer (c)[i], c);

                    for (int c = 0; c < channels; ++c)
                        for (int i = 0; i < length; ++i)
                        {
                            const double x = a.getSample (c, i), y = b.getSample (c, i);
                            ASSERT_EQ (std::memcmp (&x, &y, sizeof (double)), 0)
                                << "curve " << curve << ", " << channels << " channel(s), " << signal.name
                                << ", sample " << index + i << ", channel " << c << ": " << x << " vs " << y;
                        }

                    index += length;
                }
            }
}

// The folder skips products that cannot change its sum; over inputs on both sides of where it
// does (every 997th float up to 0.25 in size, densely around 1/16, and the zeros) it gives the
// full chain's result bit for bit.
TEST (Q_356, SineFoldShapeIsTheFullChainBitForBit)
{
    // clang-format off
    auto check = [] (float in)
    {
        // clang-format on
        const float shaped = Q_356::sineFoldShape (in), reference = referenceSineFoldShape (in);
        return std::memcmp (&shaped, &reference, sizeof (float)) == 0;
    };

    auto bitsOf = [] (float value) { juce::uint32 bits; std::memcpy (&bits, &value, sizeof (bits)); return bits; };
    auto fromBits = [] (juce::uint32 bits) { float value; std::memcpy (&value, &bits, sizeof (value)); return value; };

    std::vector<float> inputs { 0.0f, -0.0f, std::asin (0.0625f), -std::asin (0.0625f) };
    for (juce::uint32 bits = 0; bits < bitsOf (0.25f); bits += 997)
        inputs.insert (inputs.end(), { fromBits (bits), -fromBits (bits) });

    const juce::uint32 edge = bitsOf (std::asin (0.0625f));
    for (juce::uint32 bits = edge - 4096; bits < edge + 4096; ++bits)
        inputs.insert (inputs.end(), { fromBits (bits), -fromBits (bits) });

    int mismatches = 0;
    for (float in : inputs)
        if (! check (in) && ++mismatches <= 5)
            ADD_FAILURE() << "input " << in;

    EXPECT_EQ (mismatches, 0);
}
