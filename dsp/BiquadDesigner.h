#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

// Second-order designs for the band bank, computed in single precision.
// Threads: any, lock-free. makeCoefficients allocates (the toolkit object it returns) and so belongs off
// the audio thread; designSection does not allocate and serves any thread.
class BiquadDesigner
{
public:
    // clang-format off
    enum Mode { lowPass = 0, bandPass = 1, highPass = 2 };
    // clang-format on

    // Normalised (b0, b1, b2, a1, a2) in the toolkit's IIR layout.
    using Section = std::array<double, 5>;

    // Centre frequencies at or above 0.476 x rate are designed at that cap, so low rates never
    // give an unstable section; a stored rate of 0 or less designs for 48 kHz.
    Section designSection (int mode, float frequencyHz, float q) noexcept;

    juce::dsp::IIR::Coefficients<double> makeCoefficients (int mode, float frequencyHz, float q);

    // Ignores rates of 0 or less.
    void setSampleRate (double rate) noexcept;

    std::atomic<double> sampleRate { 48000.0 };
    std::atomic<float> b0 { 0.0f }, b1 { 0.0f }, b2 { 0.0f }, a0 { 1.0f }, a1 { 0.0f }, a2 { 0.0f };
};
