#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// One-pole follower that moves a value toward its target once per call. A component by
// heritage only: it is never shown or added to a parent.
// Threads: prepare while audio is stopped; getNextValue on the audio thread.
class MSmoother : public juce::Component
{
public:
    MSmoother() = default;
    ~MSmoother() override = default;

    // coefficient = c x rate x maximumBlockSize / (44100 x 256), kept within [0, maximumCoefficient]:
    // from 1 upward the follower would overshoot (and diverge from 2); below 1 it only gets faster.
    void prepare (const juce::dsp::ProcessSpec& newSpec);

    double getNextValue (double target) noexcept
    {
        current += (target - current) * coefficient;

        if (std::abs (target - current) < threshold)
            current = target;

        return current;
    }

    double getCoefficient() const noexcept { return coefficient; }

    static constexpr double maximumCoefficient = 1.0 - 1.0e-6;

    juce::dsp::ProcessSpec spec { 44100.0, 256, 1 };
    double current = 0.0;
    double time = 0.001;
    double coefficient = 0.001;
    double threshold = (double) 1e-6f;
    double maximumTime = (double) 0.1f;
};
