/*
 * Runs pairs of second-order sections over a stereo signal and adds their outputs to a running
 * sum. setSections fills a coefficient table that process reads, while a separate state table
 * carries each band's recursion from one block to the next. New coefficients leave the states
 * alone, so a retuned band goes on from the signal it holds until reset clears it.
 */
#include "dsp/BandPassBank.h"
#include "dsp/ExactlyEqual.h"

#include <juce_dsp/juce_dsp.h>

void BandPassBank::setSections (int band, const Section& stageB, const Section& stageA) noexcept
{
    if (band < 0 || band >= maximumBands)
        return;

    for (int k = 0; k < 5; ++k)
    {
        coefficients[band][0][k] = StereoLanes::broadcast (stageB[(size_t) k]);
        coefficients[band][1][k] = StereoLanes::broadcast (stageA[(size_t) k]);
    }
}

void BandPassBank::reset() noexcept
{
    for (auto& band : states)
        for (auto& state : band)
            state[0] = state[1] = 0.0;
}

bool BandPassBank::isSilent (int band) const noexcept
{
    // Both stages and both lanes count, so one nonzero value out of the eight is enough to make
    // the band not silent. The snap that ends process lets a decaying band arrive at exact zeros.
    for (const auto& state : states[band])
        if (! exactlyEqual (state[0], 0.0) || ! exactlyEqual (state[1], 0.0))
            return false;

    return true;
}

void BandPassBank::process (const double* left, const double* right, double* sumLeft, double* sumRight, int numSamples,
                            const BandInBlock* bands, int numListed) noexcept
{
    if (numListed <= 0)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = StereoLanes::load (left[i], right[i]);
        auto sum = StereoLanes::load (sumLeft[i], sumRight[i]);

        for (int j = 0; j < numListed; ++j)
        {
            // The band number indexes both tables unchecked, so it must lie in 0 to maximumBands -
            // 1.
            const auto& listed = bands[j];
            const auto* stage = coefficients[listed.band];
            auto* state = states[listed.band];

            const double gain = listed.gains != nullptr ? listed.gains[i] : listed.gain;
            const auto input = (x * StereoLanes::broadcast (listed.tilt)) * StereoLanes::broadcast (gain);

            // Stage B: output = input b0 + s1; s1 = input b1 - output a1 + s2; s2 = input b2 - output a2.
            auto s1 = StereoLanes::loadPair (state[0]);
            auto s2 = StereoLanes::loadPair (state[1]);
            const auto b = (input * stage[0][0]) + s1;
            // s1 needs the old s2, so it is computed before the next line replaces s2.
            s1 = (input * stage[0][1]) - (b * stage[0][3]) + s2;
            s2 = (input * stage[0][2]) - (b * stage[0][4]);
            s1.storePair (state[0]);
            s2.storePair (state[1]);

            // Stage A on stage B's output, the same way.
            auto t1 = StereoLanes::loadPair (state[2]);
            auto t2 = StereoLanes::loadPair (state[3]);
            const auto a = (b * stage[1][0]) + t1;
            t1 = (b * stage[1][1]) - (a * stage[1][3]) + t2;
            t2 = (b * stage[1][2]) - (a * stage[1][4]);
            t1.storePair (state[2]);
            t2.storePair (state[3]);

            // The mask acts on the output only: a masked lane adds nothing to the sum, but its
            // states still advance.
            sum = sum + (a & listed.sumMask);
        }

        sumLeft[i] = sum.left();
        sumRight[i] = sum.right();
    }

    // As the toolkit's filter does after every block.
    for (int j = 0; j < numListed; ++j)
        for (auto& state : states[bands[j].band])
        {
            juce::dsp::util::snapToZero (state[0]);
            juce::dsp::util::snapToZero (state[1]);
        }
}
