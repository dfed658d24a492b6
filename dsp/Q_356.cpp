#include "dsp/Q_356.h"

const float Q_356::softClipOutputGain = std::pow (10.0f, -0.2f);
const float Q_356::sineFoldOutputGain = std::pow (10.0f, 0.2f);

Q_356::Q_356 (SampleRateRegistry* sampleRateRegistry)
    : registry (sampleRateRegistry),
      lowPass { OnePoleLP (sampleRateRegistry), OnePoleLP (sampleRateRegistry) }
{
    lowPass[0].y = lowPass[1].y = sineFoldShape (0.0f);

    for (auto& ramp : ramps)
        ramp.setCurrentAndTargetValue (0.0);
}

void Q_356::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (spec.sampleRate > 0.0)
        sampleRate = (int) spec.sampleRate;

    setCutoff (cutoffHz.load());

    for (auto& ramp : ramps)
    {
        ramp.reset ((int) std::floor (0.05 * (double) sampleRate));
        ramp.setCurrentAndTargetValue (0.0);
    }
}

void Q_356::setAmount (float a) noexcept
{
    if (a > 0.0001f)
    {
        amount.store (juce::jmin (1.0f, a));
        active.store (true);
    }
    else
    {
        active.store (false);
        amount.store (0.0f);
    }
}

void Q_356::setCutoff (float f) noexcept
{
    cutoffHz.store (f);

    const double rate = registry->sampleRate.load();
    const int divisor = juce::jmax (1, registry->rateDivisor.load());
    const float a = (float) std::exp (-2.0 * juce::MathConstants<double>::pi * (double) f / (rate / (double) (float) divisor));

    // A corner that leaves the coefficient outside [0, 1] would make the low-cut diverge.
    cutoffCoefficient.store (std::isfinite (a) ? juce::jlimit (0.0f, 1.0f, a) : 1.0f);
}

void Q_356::setCurve (int mode) noexcept
{
    if (mode != curveMode.load())
    {
        // Modes other than 0 and 1 keep the curve that was selected.
        if (mode == 1 || mode == 0)
            sineFoldSelected.store (mode == 1);

        curveMode.store (mode);
    }
}

void Q_356::process (juce::AudioBuffer<double>& buffer) noexcept
{
    const int channels = juce::jmin (2, buffer.getNumChannels());
    const int numSamples = buffer.getNumSamples();

    for (int c = 0; c < channels; ++c)
    {
        auto* samples = buffer.getWritePointer (c);

        if (! active.load (std::memory_order_relaxed))
            continue;

        for (int i = 0; i < numSamples; ++i)
            processSample (samples[i], c);
    }

    if (buffer.getNumChannels() > 0)
        buffer.getWritePointer (0);
}
