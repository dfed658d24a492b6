/*
 * Designs a high-pass or shelf filter per channel and runs it on a buffer in place. Settings flow
 * one way: updateCoefficients reads the atomics, designs both channels and publishes one record,
 * which adoptPendingDesign then hands to the sections. lastGood belongs to the designing side and
 * adoptedFlat to the audio side, and only the published record passes between them.
 */
#include "dsp/DualBiquad.h"
#include "dsp/ExactlyEqual.h"

#include <cmath>

// The high-pass set is already divided by a0, hence its literal 1.0, and it ignores the gain. The
// shelves return a0 undivided as the fourth value. At 44.1 kHz the frequency cap is about 20992
// Hz.
DualBiquad::RawSet DualBiquad::design (int filterType, float frequencyHz, float qValue, float gainFactor, double sampleRate) noexcept
{
    const float cap = (float) (0.476 * sampleRate);
    const double f = (double) (frequencyHz >= cap ? cap : frequencyHz);
    const double Q = (double) qValue;
    const double G = (double) gainFactor;
    const double pi = juce::MathConstants<double>::pi;

    if (filterType == highPass)
    {
        const double K = std::tan (pi * f / sampleRate);
        const double n = 1.0 / (K / Q + 1.0 + K * K);
        return { n, -2.0 * n, n, 1.0, 2.0 * n * (K * K - 1.0), n * (1.0 - K / Q + K * K) };
    }

    if (filterType == lowShelf || filterType == highShelf)
    {
        // A is the square root of the linear gain. For gain 1, A is 1, aMinus 0 and aPlus 2, so
        // the low shelf gives 2 + beta, -4c, 2 - beta both as numerator and as denominator: a flat
        // response.
        const double A = juce::jmax (0.0, std::sqrt (G));
        const double omega = 2.0 * pi * juce::jmax (f, 2.0) / sampleRate;
        const double c = std::cos (omega);
        const double beta = std::sin (omega) * std::sqrt (A) / Q;
        const double aMinus = A - 1.0;
        const double aPlus = A + 1.0;

        if (filterType == lowShelf)
            return { A * (aPlus - aMinus * c + beta),
                     2.0 * A * (aMinus - aPlus * c),
                     A * (aPlus - aMinus * c - beta),
                     aPlus + aMinus * c + beta,
                     -2.0 * (aMinus + aPlus * c),
                     aPlus + aMinus * c - beta };

        return { A * (aPlus + aMinus * c + beta),
                 -2.0 * A * (aMinus + aPlus * c),
                 A * (aPlus + aMinus * c - beta),
                 aPlus - aMinus * c + beta,
                 2.0 * (aMinus - aPlus * c),
                 aPlus - aMinus * c - beta };
    }

    return { 1.0, 0.0, 0.0, 1.0, 0.0, 0.0 };
}

DualBiquad::DualBiquad (int filterType) : type (filterType)
{
}

void DualBiquad::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // A spec without a valid rate keeps the earlier design rate.
    if (spec.sampleRate > 0.0)
        designRate.store (spec.sampleRate);

    section[0].prepare (spec);
    section[1].prepare (spec);
    // The design is published and adopted before prepareState, so the sections have already been
    // given coefficients for the new rate when it runs.
    updateCoefficients();
    adoptPendingDesign();
    section[0].prepareState();
    section[1].prepareState();
}

void DualBiquad::updateCoefficients()
{
    const double rate = designRate.load();
    RawSet designed[2];
    bool flat[2];

    // The designs are worked out before the flag is taken, so other designers spin only while
    // results are copied and published.
    for (int c = 0; c < 2; ++c)
    {
        const float g = gain[c].load();
        designed[c] = design (type, frequency[c].load(), q[c].load(), g, rate);
        flat[c] = designIsFlat (type, g);
    }

    // clang-format off
    while (designerBusy.test_and_set (std::memory_order_acquire)) {}
    // clang-format on

    for (int c = 0; c < 2; ++c)
    {
        // A set that is not finite (a Q of 0, say) would poison the filter state for good;
        // the channel keeps its previous design instead.
        bool finite = true;
        for (double value : designed[c])
            finite = finite && std::isfinite (value);

        if (finite)
        {
            lastGood.channel[c] = designed[c];
            lastGood.valid[c] = true;
            lastGood.flat[c] = flat[c];
        }
    }

    // Publishing inside the flag keeps it to one writer at a time. The record holds both channels,
    // so a channel whose new design was rejected goes out again with its last good one.
    pending.publish (lastGood);
    designerBusy.clear (std::memory_order_release);
}

void DualBiquad::adoptPendingDesign() noexcept
{
    // A null result changes nothing. A channel that has never had a finite design is not valid and
    // is skipped, so its section keeps the coefficients it has.
    if (const auto* next = pending.fetch())
        for (int c = 0; c < 2; ++c)
            if (next->valid[c])
            {
                const auto& s = next->channel[c];
                section[c].setCoefficients (s[0], s[1], s[2], s[3], s[4], s[5]);
                adoptedFlat[c] = next->flat[c];
            }
}

bool DualBiquad::designIsFlat (int filterType, float gainFactor) noexcept
{
    return (filterType == lowShelf || filterType == highShelf) && exactlyEqual (gainFactor, 1.0f);
}

// Flatness comes from the gain, not from the normalised coefficients: dividing by a0 can leave
// b0 an ulp below 1 at some corners and rates, and an exact test on it would then run a flat shelf.
bool DualBiquad::passesUnchanged (int channels) const noexcept
{
    // With 0 channels the loop does not run and the answer is true.
    for (int c = 0; c < juce::jmin (2, channels); ++c)
        if (! (adoptedFlat[c] && section[c].hasSettled() && section[c].holdsNoSignal()))
            return false;

    return true;
}

void DualBiquad::process (juce::AudioBuffer<double>& buffer) noexcept
{
    const int channels = juce::jmin (2, buffer.getNumChannels());

    if (channels == 0)
        return;

    // Adoption comes before the settled tests below, which must judge the sections against the
    // newest design.
    adoptPendingDesign();

    const int numSamples = buffer.getNumSamples();

    // The joint path needs both sections settled; if either is still moving, or the buffer is
    // mono, each channel runs on its own.
    if (channels == 2 && section[0].hasSettled() && section[1].hasSettled())
    {
        SmoothedBiquad::processSettledPair (section[0], section[1], buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples);
        return;
    }

    for (int c = 0; c < channels; ++c)
    {
        auto* samples = buffer.getWritePointer (c);
        section[c].process (samples, samples, numSamples, section[c].coefficients.getRawDataPointer());
    }
}
