/*
 * Reset clears only the two states; the designed coefficients and the cut-off stay.
 */
#include "dsp/SallenKeyFilter.h"

SallenKeyFilter::SallenKeyFilter (SampleRateRegistry* sampleRateRegistry)
    : VCFilter (sampleRateRegistry),
      fc (0.49f * (float) sampleRateRegistry->sampleRate.load())
{
}

void SallenKeyFilter::reset()
{
    s1 = s2 = 0.0f;
}
