/*
 * Checks second-order filters from the bottom up: the coefficient smoother, one smoothed section,
 * the two-channel filter that uses such sections, and a separate band-pass designer. Designs are
 * compared as plain arrays, or by sending a sine through the audio path and measuring its level.
 * Two array layouts occur: DualBiquad::design returns six values with a0 at index 3, while
 * sections hold five with a0 divided out.
 */
#include "dsp/BiquadDesigner.h"
#include "dsp/DualBiquad.h"
#include "dsp/ExactlyEqual.h"
#include "dsp/MSmoother.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <complex>

using dsp_test::spec;

namespace
{
// Evaluates the transfer function at one frequency from { b0, b1, b2, a1, a2 }. The 1.0 in the
// denominator stands for a0, so the section has to be normalised already. z holds the unit delay,
// hence the negative angle.
double sectionGainDb (const BiquadDesigner::Section& s, double frequencyHz, double rate)
{
    const auto z = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * frequencyHz / rate);
    const auto h = (s[0] + s[1] * z + s[2] * z * z) / (1.0 + s[3] * z + s[4] * z * z);
    return dsp_test::toDecibels (std::abs (h));
}

// True exactly when both poles lie inside the unit circle. With a2 = 0.4, a1 = -1.0 passes because
// 1.0 < 1.4, while a1 = -1.5 fails. NaN fails too, since comparisons with it are false.
bool isStable (double a1, double a2) { return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2; }
} // namespace

// The expected coefficient is 0.001f x rate x block / (44100 x 256), so 48000 x 512 gives 0.001 x
// 2.17687. Rates of zero or below give 0.
TEST (MSmoother, CoefficientFollowsRateAndBlockAndIsClampedJustBelowOne)
{
    struct Case
    {
        double rate;
        int block;
        double expected;
    };
    // The float widened to double is slightly above 0.001, which is why 1000 times it (block
    // 256000) lands just over 1 and meets the clamp.
    const double c = (double) 0.001f;

    for (auto k : { Case { 44100.0, 256, c },
                    Case { 48000.0, 512, 0.0021768707 },
                    Case { 192000.0, 32768, c * 192000.0 * 32768.0 / (44100.0 * 256.0) }, // 0.557, kept
                    Case { 44100.0, 255900, c * 255900.0 / 256.0 },                       // 0.9996, kept
                    Case { 44100.0, 256000, MSmoother::maximumCoefficient },              // 1.0000000475
                    Case { 44100.0, 512000, MSmoother::maximumCoefficient },              // 2: would diverge
                    Case { 192000.0, 1 << 20, MSmoother::maximumCoefficient },
                    Case { 0.0, 512, 0.0 },
                    Case { -48000.0, 512, 0.0 } })
    {
        MSmoother smoother;
        smoother.prepare (spec (k.rate, k.block, 1));
        EXPECT_NEAR (smoother.getCoefficient(), k.expected, 1e-9) << k.rate << " x " << k.block;
        EXPECT_LT (smoother.getCoefficient(), 1.0);

        // A step is followed without passing the target.
        double previous = 0.0;

        for (int i = 0; i < 64; ++i)
        {
            const double value = smoother.getNextValue (1.0);
            EXPECT_GE (value, previous) << k.rate << " x " << k.block << " step " << i;
            EXPECT_LE (value, 1.0) << k.rate << " x " << k.block << " step " << i;
            previous = value;
        }
    }

    MSmoother smoother;
    smoother.prepare (spec (44100.0, 256, 1));
    // An ordinary step at coefficient 0.001 would still leave about 4.995e-7 of this distance, so
    // the exact equality below shows that the smoother snaps to a target this close.
    smoother.current = 1.0 - 5e-7;
    EXPECT_EQ (smoother.getNextValue (1.0), 1.0);
}

TEST (SmoothedBiquad, SetsNormalisedCoefficientsAndFlushesTinyStates)
{
    SmoothedBiquad section;
    EXPECT_EQ (section.getOrder(), 1u);

    // Arguments run b0, b1, b2, a0, a1, a2 and are divided by a0: 2 / 2 = 1 lands in slot 0 and
    // 0.5 / 2 = 0.25 in slot 4.
    section.setCoefficients (2.0, 4.0, 6.0, 2.0, 1.0, 0.5);
    ASSERT_EQ (section.coefficients.size(), 5);
    EXPECT_EQ (section.coefficients[0], 1.0);
    EXPECT_EQ (section.coefficients[4], 0.25);

    // An a0 of 0 cannot be divided by; the set becomes all zeros instead of infinities.
    section.setCoefficients (1.0, 2.0, 3.0, 0.0, 4.0, 5.0);
    for (double value : section.coefficients)
        EXPECT_EQ (value, 0.0);

    // A decaying low-pass reaches exact zeros on silence.
    section.prepare (spec (48000.0, 512, 1));
    // The poles have radius sqrt (0.4), about 0.63, so the states shrink on silence; the 200
    // silent blocks give them 102400 samples to do so.
    section.setCoefficients (0.1, 0.2, 0.1, 1.0, -1.0, 0.4);
    std::vector<double> block (512, 1.0);
    section.process (block.data(), block.data(), 512, section.coefficients.getRawDataPointer());
    const std::vector<double> silence (512, 0.0);
    std::vector<double> output (512);
    for (int i = 0; i < 200; ++i)
        section.process (silence.data(), output.data(), 512, section.coefficients.getRawDataPointer());
    EXPECT_EQ (output[511], 0.0);
    EXPECT_EQ (section.getState (0), 0.0);
    EXPECT_EQ (section.getState (1), 0.0);
}

TEST (DualBiquad, DesignCapsBelowNyquistAndTreatsShelvesBelowTwoHertz)
{
    const double rate = 48000.0;
    // 30 kHz lies above the 24 kHz Nyquist limit and must give the very set designed for 22848 Hz,
    // which is 0.476 x 48000.
    const auto capped = DualBiquad::design (DualBiquad::highPass, 30000.0f, 0.7f, 1.0f, rate);
    const auto atCap = DualBiquad::design (DualBiquad::highPass, 22848.0f, 0.7f, 1.0f, rate);
    EXPECT_EQ (capped, atCap);

    EXPECT_EQ (DualBiquad::design (DualBiquad::lowShelf, 0.5f, 1.0f, 2.0f, rate),
               DualBiquad::design (DualBiquad::lowShelf, 2.0f, 1.0f, 2.0f, rate));

    // Gain 1 is an exact pass-through after normalisation.
    for (int type : { 7, 8 })
    {
        const auto s = DualBiquad::design (type, 1000.0f, 0.7f, 1.0f, rate);
        // Slot 3 is a0, so numerator and denominator match term by term and the response is 1 at
        // all frequencies.
        EXPECT_DOUBLE_EQ (s[0] / s[3], 1.0);
        EXPECT_NEAR (s[1], s[4], 1e-12);
        EXPECT_NEAR (s[2], s[5], 1e-12);
    }
}

// Through the smoothed sections: the working coefficients glide from the identity to the design.
TEST (DualBiquad, MagnitudeAtCornerFrequencies)
{
    struct Case
    {
        int type;
        float frequency;
        float q;
        float gain;
        double expectedDb;
    };

    // The gain of a high-pass at its corner equals Q: 0.5 gives -6.02 dB and 5 gives +13.98 dB. A
    // shelf reaches the square root of its linear gain there: 4 gives 2, or 6.02 of its 12.04 dB.
    const Case cases[] = {
        { DualBiquad::highPass, 100.0f, 0.5f, 1.0f, dsp_test::toDecibels (0.5) }, // Edge Depth 0
        { DualBiquad::highPass, 100.0f, 5.0f, 1.0f, dsp_test::toDecibels (5.0) }, // Edge Depth 1
        { DualBiquad::lowShelf, 88.0f, 1.0f, 4.0f, dsp_test::toDecibels (2.0) },  // half the shelf's dB
        { DualBiquad::lowShelf, 88.0f, 1.0f, 0.25f, dsp_test::toDecibels (0.5) },
        { DualBiquad::highShelf, 7600.0f, 0.5f, 4.0f, dsp_test::toDecibels (2.0) },
    };

    for (const auto& c : cases)
    {
        DualBiquad filter (c.type);
        // Both entries get the same settings, so one expected value serves either channel. Set
        // before prepare, they need no updateCoefficients call.
        filter.q[0] = filter.q[1] = c.q;
        filter.frequency[0] = filter.frequency[1] = c.frequency;
        filter.gain[0] = filter.gain[1] = c.gain;
        filter.prepare (spec (48000.0, 512, 2));

        for (int channel : { 0, 1 })
        {
            // The second pass reuses the filter with whatever states the first left. Only the last
            // quarter of the two seconds is measured, which keeps those and the coefficient glide
            // out of the result.
            const double db = dsp_test::measureGainDb ([&] (auto& b) { filter.process (b); }, c.frequency, 48000.0, 2, 512, 2.0, channel);
            EXPECT_NEAR (db, c.expectedDb, 0.05) << "type " << c.type << " at " << c.frequency << " channel " << channel;
        }
    }
}

TEST (DualBiquad, RedesignReachesTheAudioSideAndBadSetsAreIgnored)
{
    DualBiquad filter (DualBiquad::highPass);
    filter.prepare (spec (48000.0, 512, 2));

    filter.frequency[0] = filter.frequency[1] = 1000.0f;
    filter.q[0] = filter.q[1] = 0.5f;
    filter.updateCoefficients();

    // A Q of 0 designs a non-finite set; the last good design stays.
    filter.q[0] = filter.q[1] = 0.0f;
    filter.updateCoefficients();

    // The sections take a new design over inside process, so a silent block has to run before
    // their coefficients are read.
    juce::AudioBuffer<double> probe (2, 16);
    probe.clear();
    filter.process (probe);
    const auto expected = DualBiquad::design (DualBiquad::highPass, 1000.0f, 0.5f, 1.0f, 48000.0);
    EXPECT_DOUBLE_EQ (filter.section[0].coefficients[0], expected[0]);
    EXPECT_DOUBLE_EQ (filter.section[1].coefficients[4], expected[5]);

    // q still holds 0 here, so a corner gain of 0.5 can come only from the earlier design.
    const double db = dsp_test::measureGainDb ([&] (auto& b) { filter.process (b); }, 1000.0, 48000.0);
    EXPECT_NEAR (db, dsp_test::toDecibels (0.5), 0.05);
}

// A shelf at 0 dB is flat whatever its corner and the rate: once settled it reports that it would
// pass its input unchanged, so the chain can leave it out. Any other gain never does.
TEST (DualBiquad, ShelfAtUnityGainPassesUnchangedAtEveryRate)
{
    const float corners[] = { 88.0f, 250.0f, 1000.0f, 4200.0f, 7600.0f, 15000.0f };

    for (int type : { (int) DualBiquad::lowShelf, (int) DualBiquad::highShelf })
        for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
            for (float corner : corners)
                for (float gain : { 1.0f, 1.001f })
                {
                    DualBiquad filter (type);
                    filter.q[0] = filter.q[1] = type == DualBiquad::lowShelf ? 1.0f : 0.5f;
                    filter.frequency[0] = filter.frequency[1] = corner;
                    filter.gain[0] = filter.gain[1] = gain;
                    filter.prepare (spec (rate, 512, 2));

                    // Long enough for the working coefficients to reach the design.
                    juce::AudioBuffer<double> block (2, 512);
                    for (int i = 0; i < (int) rate / 256; ++i)
                    {
                        block.clear();
                        filter.process (block);
                    }

                    filter.adoptPendingDesign();
                    // A gain of 1.001 is only about 0.009 dB, yet it must not count as unchanged:
                    // the decision has no room for a tolerance that wide.
                    EXPECT_EQ (filter.passesUnchanged (2), exactlyEqual (gain, 1.0f))
                        << "type " << type << " at " << rate << " Hz, corner " << corner << ", gain " << gain;
                }
}

// The filter is prepared for one channel, then given one, three and zero. Channel 2 must come back
// as it was.
TEST (DualBiquad, ChannelGuards)
{
    DualBiquad filter (DualBiquad::highPass);
    filter.frequency[0] = filter.frequency[1] = 1000.0f;
    filter.prepare (spec (48000.0, 512, 1));

    juce::AudioBuffer<double> mono (1, 64);
    mono.clear();
    mono.setSample (0, 0, 1.0);
    filter.process (mono);
    EXPECT_TRUE (dsp_test::allFinite (mono));

    juce::AudioBuffer<double> three (3, 64);
    for (int i = 0; i < 64; ++i)
        three.setSample (2, i, 0.25);
    filter.process (three);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (three.getSample (2, i), 0.25);

    juce::AudioBuffer<double> none;
    filter.process (none);
}

TEST (BiquadDesigner, BandPassPeaksAtItsCentreAndStaysStableAtLowRates)
{
    struct Case
    {
        double rate;
        float frequency;
        float q;
    };

    for (auto c : { Case { 48000.0, 1000.0f, 0.70710677f }, Case { 44100.0, 5600.0f, 2.0f }, Case { 96000.0, 125.0f, 1.0f } })
    {
        BiquadDesigner designer;
        designer.setSampleRate (c.rate);
        const auto s = designer.designSection (BiquadDesigner::bandPass, c.frequency, c.q);
        EXPECT_EQ (s[1], 0.0);
        EXPECT_EQ (s[2], -s[0]);
        EXPECT_NEAR (sectionGainDb (s, c.frequency, c.rate), 0.0, 0.01) << c.frequency;
        // Half the centre is well down the skirt: a Q of 0.707 gives about -3.3 dB there, a Q of 2
        // about -10 dB.
        EXPECT_LT (sectionGainDb (s, c.frequency * 0.5, c.rate), -1.0);
    }

    // Band centres at or above Nyquist (5600 Hz at 8 kHz) are designed below it.
    for (double rate : { 8000.0, 11025.0 })
    {
        BiquadDesigner designer;
        designer.setSampleRate (rate);

        // 4000 Hz is exactly Nyquist at 8 kHz but below it at 11.025 kHz, where 5600 lies just
        // over the 5512.5 Hz limit.
        for (float frequency : { 4000.0f, 5600.0f, 7600.0f })
        {
            const auto s = designer.designSection (BiquadDesigner::bandPass, frequency, 0.70710677f);
            EXPECT_TRUE (isStable (s[3], s[4])) << rate << " Hz, band " << frequency;
        }
    }

    BiquadDesigner designer;
    designer.setSampleRate (0.0);
    EXPECT_EQ (designer.sampleRate.load(), 48000.0);
    const auto coefficients = designer.makeCoefficients (BiquadDesigner::bandPass, 1000.0f, 0.7f);
    EXPECT_EQ (coefficients.coefficients.size(), 5u);
    // makeCoefficients also leaves its result in the designer's own members, and both places must
    // hold the same value.
    EXPECT_EQ ((double) designer.b0.load(), coefficients.coefficients[0]);
}
