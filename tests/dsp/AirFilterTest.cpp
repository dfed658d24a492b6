/*
 * Runs a stereo pair of Q_337A units tied to one sample-rate registry and checks gain at the
 * cutoff, cutoff limits, DC removal, linearity, rate changes and finite output. The tests set
 * targets first and then process whole buffers in place. Filter and smoother state carries over
 * between calls, so a comparison that needs a clean start builds new units.
 */
#include "dsp/Q_337A.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct AirPair
{
    // Both units exist before this body runs, so the rate reaches them through the registry and
    // not through their construction.
    explicit AirPair (double rate) { registry.setSampleRate (rate); }

    void setTargets (float cutoff, float resonance)
    {
        for (auto* unit : { &left, &right })
        {
            unit->setCutoffTarget (cutoff);
            unit->setResonanceTarget (resonance);
        }
    }

    // Works in place and needs a buffer with at least two channels.
    void process (juce::AudioBuffer<double>& buffer)
    {
        left.process (buffer.getWritePointer (0), buffer.getNumSamples());
        right.process (buffer.getWritePointer (1), buffer.getNumSamples());
    }

    // Must stay declared above the units: they take its address, and members are built in this
    // order and destroyed in reverse.
    SampleRateRegistry registry;
    Q_337A left { &registry }, right { &registry };
};
} // namespace

TEST (Q_337A, MagnitudeAtTheCutoffForBothEdges)
{
    struct Case
    {
        double rate;
        float cutoff;
        float edge;
        double expectedDb;
    };

    // k = 2 x 0.9 x edge; at the cut-off the two-pole gives 1 / (2 - k).
    for (auto c : { Case { 48000.0, 10000.0f, 0.0f, dsp_test::toDecibels (0.5) },
                    Case { 48000.0, 10000.0f, 1.0f, dsp_test::toDecibels (5.0) },
                    Case { 44100.0, 6500.0f, 0.5f, dsp_test::toDecibels (1.0 / 1.1) } })
    {
        AirPair air (c.rate);
        // Edge 1 gives a resonance of 0.9, so k = 1.8 and the gain is 1 / 0.2 = 5; k = 2 would
        // make the divisor zero.
        air.setTargets (c.cutoff, 0.9f * c.edge);
        const double db = dsp_test::measureGainDb ([&] (auto& b) { air.process (b); }, c.cutoff, c.rate);
        EXPECT_NEAR (db, c.expectedDb, 0.1) << c.cutoff << " edge " << c.edge;
    }
}

TEST (Q_337A, CutoffIsKeptWithinTwentyHertzAndPointFourNineOfTheRate)
{
    AirPair air (32000.0);
    // 0.49 x 32000 = 15680, so a target of 20000 has to stop there.
    air.setTargets (20000.0f, 0.0f);

    juce::AudioBuffer<double> buffer (2, 32000);
    buffer.clear();
    air.process (buffer);
    EXPECT_FLOAT_EQ (air.left.block.model.getCutoff(), 15680.0f);

    // This run starts from the cutoff the first one reached, so it has one second of audio to come
    // down to the lower limit.
    air.setTargets (5.0f, 0.0f);
    air.process (buffer);
    EXPECT_EQ (air.left.block.model.getCutoff(), 20.0f);
}

TEST (Q_337A, BlocksDcAndIsLinear)
{
    AirPair air (48000.0);
    air.setTargets (12000.0f, 0.9f);

    juce::AudioBuffer<double> buffer (2, 48000);
    for (int i = 0; i < 48000; ++i)
    {
        buffer.setSample (0, i, 0.5);
        buffer.setSample (1, i, std::sin (i * 0.05));
    }
    // Copied before processing, which overwrites the buffer in place.
    juce::AudioBuffer<double> doubled (buffer);
    doubled.applyGain (2.0);

    // A second pair with the same targets starts from the same state, so the input level is the
    // sole difference between the runs.
    AirPair twin (48000.0);
    twin.setTargets (12000.0f, 0.9f);
    air.process (buffer);
    twin.process (doubled);

    EXPECT_NEAR (buffer.getSample (0, 47999), 0.0, 1e-4);
    for (int i = 0; i < 48000; i += 97)
        EXPECT_NEAR (doubled.getSample (1, i), 2.0 * buffer.getSample (1, i), 1e-5);
}

TEST (Q_337A, RateChangeOnlyRecomputesTheTenHertzCoefficients)
{
    AirPair air (48000.0);
    air.setTargets (10000.0f, 0.5f);
    juce::AudioBuffer<double> buffer (2, 4800);
    buffer.clear();
    buffer.setSample (0, 4799, 1.0);
    air.process (buffer);

    const float cutoff = air.left.block.cutoffSmoother.y;
    const float oldCoefficient = air.left.block.dcBlocker.a;
    // Nothing is processed after this call, so the checks below see just what the registry change
    // itself did to both units.
    air.registry.setSampleRate (96000.0);

    EXPECT_EQ (air.left.block.cutoffSmoother.y, cutoff);
    EXPECT_NE (air.left.block.dcBlocker.a, oldCoefficient);
    // 62.83 is 2 pi x 10 Hz; at 96000 the coefficient comes to about 0.99935.
    EXPECT_FLOAT_EQ (air.left.block.dcBlocker.a, (float) std::exp (-62.83185307179586 / 96000.0));
    EXPECT_EQ (air.right.block.resonanceSmoother.a, air.left.block.dcBlocker.a);
}

// The model runs in single precision: input near the float maximum, lifted by the resonance,
// must not overflow it, or its states stay NaN for good.
TEST (Q_337A, InputNearTheFloatMaximumLeavesTheStatesFinite)
{
    // The first two peaks fit in a float, the last two do not and would become infinite if merely
    // converted.
    for (double peak : { 1.0e30, (double) std::numeric_limits<float>::max(), 1.0e39, 1.0e300 })
    {
        SampleRateRegistry registry;
        registry.setSampleRate (44100.0);
        Q_337A unit (&registry);
        unit.setCutoffTarget (9000.0f);
        unit.setResonanceTarget (0.9f);

        bool finite = true;

        // 1.28 radians per sample is about 8984 Hz, next to the resonant cutoff. The quiet second
        // half would expose a NaN left in the states.
        for (int i = 0; i < 44100; ++i)
            finite = finite && std::isfinite (unit.processSample (i < 22050 ? peak * std::sin (1.28 * i) : 0.1 * std::sin (0.1 * i)));

        EXPECT_TRUE (finite) << peak;
    }
}
