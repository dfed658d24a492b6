#include "dsp/Q_337A.h"

#include <cmath>

Q_337A::FilterBlock::FilterBlock (SampleRateRegistry* sampleRateRegistry)
    : IBlock (sampleRateRegistry),
      inputGain (std::pow (10.0f, -0.6f)),
      dcBlocker (sampleRateRegistry),
      model (sampleRateRegistry),
      cutoffSmoother (sampleRateRegistry),
      resonanceSmoother (sampleRateRegistry)
{
    computeCoefficients();
    registry->addClient (this);
}

Q_337A::FilterBlock::~FilterBlock()
{
    registry->removeClient (this);
}

void Q_337A::FilterBlock::sampleRateChanged (double, double)
{
    computeCoefficients();
}

void Q_337A::FilterBlock::computeCoefficients() noexcept
{
    const double rate = registry->sampleRate.load();
    const float a = (float) std::exp (-62.83185307179586 / rate);

    dcBlocker.a = a;
    cutoffSmoother.a = a;
    resonanceSmoother.a = a;
}

void Q_337A::FilterBlock::resetStates() noexcept
{
    dcBlocker.lp = 0.0f;
    cutoffSmoother.y = 0.0f;
    resonanceSmoother.y = 0.0f;
    model.reset();
    lastY = 0.0f;
}

Q_337A::Q_337A (SampleRateRegistry* sampleRateRegistry)
    : AbsModule (sampleRateRegistry),
      block (sampleRateRegistry)
{
}

Q_337A::~Q_337A() = default;

void Q_337A::reset()
{
    block.resetStates();
}

void Q_337A::process (double* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = block.airStep (samples[i]);
}
