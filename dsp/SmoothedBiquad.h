#pragma once

#include "dsp/ExactlyEqual.h"
#include "dsp/MSmoother.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

// IIR section in the toolkit's coefficient layout (b0..bN, a1..aN, divided by a0) whose
// working coefficients follow the designed ones through one-pole smoothers, so a redesign
// never jumps.
// Threads: every call belongs to the thread that owns the section (the audio thread while
// audio runs, the preparing thread while it is stopped); DualBiquad hands designs over.
// Nothing allocates after construction: the coefficient storage and the state memory are
// sized for the largest set the reserved storage can hold.
class SmoothedBiquad
{
public:
    SmoothedBiquad();

    void prepare (const juce::dsp::ProcessSpec& spec);

    // Raw set; a0 of exactly 0 stores five zeros.
    void setCoefficients (double b0, double b1, double b2, double a0, double a1, double a2);

    void prepareState();

    // input and output may be the same memory. targets follows the layout of the coefficient
    // array; the processor always passes the section's own.
    void process (const double* input, double* output, int numSamples, const double* targets) noexcept;

    // True when the working coefficients of a second-order set sit exactly on their targets:
    // smoothing then changes nothing, and a block runs as a plain section.
    bool hasSettled() const noexcept;

    // True when the first two states are exactly zero: the section holds nothing of past input.
    bool holdsNoSignal() const noexcept { return exactlyEqual (state[0], 0.0) && exactlyEqual (state[1], 0.0); }

    // Two settled sections (see hasSettled) over their own channels side by side, sample by
    // sample, so the two recursions overlap; each gives what its own process would.
    static void processSettledPair (SmoothedBiquad& leftSection, SmoothedBiquad& rightSection,
                                    double* left, double* right, int numSamples) noexcept;

    size_t getOrder() const noexcept { return order; }
    double getState (int index) const noexcept { return state[index]; }

    static constexpr int reservedCoefficients = 16;

    juce::Array<double> coefficients;

private:
    size_t orderOfCoefficients() const noexcept { return (size_t) juce::jmax (0, (coefficients.size() - 1) / 2); }

    // The forms process chooses between; each runs the whole block.
    void processSettledSecondOrder (const double* input, double* output, int numSamples, const double* targets) noexcept;
    void processSecondOrder (const double* input, double* output, int numSamples, const double* targets) noexcept;
    void processFirstOrder (const double* input, double* output, int numSamples, const double* targets) noexcept;
    void processAnyOrder (const double* input, double* output, int numSamples, const double* targets) noexcept;

    juce::HeapBlock<char> stateMemory;
    double* state = nullptr;
    size_t stateCapacity = 0;
    size_t order = 0;

    // b0, b1, b2, b3, a1, a2, a3
    MSmoother smoothers[7];

    JUCE_DECLARE_NON_COPYABLE (SmoothedBiquad)
};
