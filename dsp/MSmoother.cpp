#include "dsp/MSmoother.h"

void MSmoother::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    const double c = (double) (float) juce::jmin (maximumTime, juce::jmax (threshold, time));
    const double raw = c * spec.sampleRate * (double) spec.maximumBlockSize / (44100.0 * 256.0);

    coefficient = std::isfinite (raw) ? juce::jlimit (0.0, maximumCoefficient, raw) : 0.0;
}
