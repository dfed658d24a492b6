/*
 * Turns a mode, a frequency and a Q into five normalised filter coefficients, using the bilinear
 * transform with a tangent-warped frequency. designSection does the arithmetic with the rate that
 * setSampleRate stored last, and makeCoefficients wraps its result in the toolkit's object. A new
 * rate affects later designs only.
 */
#include "dsp/BiquadDesigner.h"

#include <cmath>

BiquadDesigner::Section BiquadDesigner::designSection (int mode, float frequencyHz, float q) noexcept
{
    // Written as a negated test so that NaN takes the fallback too.
    double rate = sampleRate.load();
    if (! (rate > 0.0))
        rate = 48000.0;

    // At 48 kHz the cap is 22848 Hz, short of the 24 kHz where the tangent's argument reaches pi /
    // 2.
    const float cap = (float) (0.476 * rate);
    const float f = frequencyHz >= cap ? cap : frequencyHz;

    const float K = std::tan ((float) ((double) (f * 3.1415927f) / rate));
    const float K2 = K * K;
    const float KQ = 2.0f * (float) (1.0 / (2.0 * (double) q)) * K;
    const float d = KQ + 1.0f + K2;

    const float na1 = -2.0f * (1.0f - K2) / d;
    const float na2 = (1.0f - KQ + K2) / d;
    float nb0 = 1.0f, nb1 = 0.0f, nb2 = 0.0f;
    float sectionA1 = na1, sectionA2 = na2;

    switch (mode)
    {
        // clang-format off
        case lowPass:  nb0 = K2 / d; nb1 = 2.0f * nb0; nb2 = nb0; break;
        case bandPass: nb0 = KQ / d; nb1 = 0.0f; nb2 = -nb0; break;
        case highPass: nb0 = 1.0f / d; nb1 = -2.0f * nb0; nb2 = nb0; break;
        // Any other mode passes the signal unchanged: b0 stays 1 and the rest are 0.
        default:       sectionA1 = 0.0f; sectionA2 = 0.0f; break;
            // clang-format on
    }

    // The fields keep the last set for whoever inspects them; the result is the set just
    // designed, so concurrent designers never mix each other's values.
    a1.exchange (sectionA1);
    a2.exchange (sectionA2);
    b0.exchange (nb0);
    b1.exchange (nb1);
    b2.exchange (nb2);

    const Section result { (double) nb0, (double) nb1, (double) nb2, (double) sectionA1, (double) sectionA2 };
    return result;
}

juce::dsp::IIR::Coefficients<double> BiquadDesigner::makeCoefficients (int mode, float frequencyHz, float q)
{
    const auto s = designSection (mode, frequencyHz, q);
    // The 1.0 is a0, as the section is already normalised.
    return juce::dsp::IIR::Coefficients<double> (s[0], s[1], s[2], 1.0, s[3], s[4]);
}

void BiquadDesigner::setSampleRate (double rate) noexcept
{
    if (rate > 0.0)
        sampleRate.store (rate);
}
