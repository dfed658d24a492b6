/*
 * Passes one block or sample through two models held as a chain, where the output of the first is
 * the input of the second. A call to prepare puts both amounts back to zero, so setDrive has to
 * follow it before any drive is heard.
 */
#include "dsp/Q_356Pair.h"

Q_356Pair::Q_356Pair (SampleRateRegistry* sampleRateRegistry)
    : registry (sampleRateRegistry),
      first (std::make_unique<Q_356> (sampleRateRegistry)),
      second (std::make_unique<Q_356> (sampleRateRegistry))
{
}

Q_356Pair::~Q_356Pair()
{
    second.reset();
    first.reset();
}

void Q_356Pair::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto* model : { first.get(), second.get() })
    {
        model->setCurve (0);
        model->prepare (spec);
        model->setCutoff (cutoffHz);
        model->setAmount (0.0f);
    }
}

void Q_356Pair::setDrive (float v) noexcept
{
    // A drive of 1.6 gives amounts 1.0 and 0.6; a drive of 0.4 gives 0.4 and 0.
    first->setAmount (juce::jmin (v, 1.0f));
    second->setAmount (v > 1.0f ? v - 1.0f : 0.0f);
}

void Q_356Pair::setCutoff (float f) noexcept
{
    first->setCutoff (f);
    second->setCutoff (f);
}

void Q_356Pair::process (juce::AudioBuffer<double>& buffer) noexcept
{
    // Channels past the second are left untouched, and a mono buffer passes null as the right
    // channel.
    const int channels = juce::jmin (2, buffer.getNumChannels());

    if (channels > 0)
        processChannels (buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : nullptr, buffer.getNumSamples());
}
