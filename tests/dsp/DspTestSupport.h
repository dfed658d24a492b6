/*
 * Measures the level of a block processor: a sine runs through it, the tail of the output is
 * projected onto that frequency, and the ratio to the input amplitude is turned into decibels.
 */
#pragma once

#include "common/ProcessorHelpers.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

namespace dsp_test
{
inline juce::dsp::ProcessSpec spec (double rate, int block, int channels)
{
    return { rate, (juce::uint32) block, (juce::uint32) channels };
}

inline double toDecibels (double gain) { return 20.0 * std::log10 (gain); }

// Amplitude at frequencyHz of samples[start, end), by projection onto the sine.
inline double amplitudeAt (const std::vector<double>& samples, size_t start, double frequencyHz, double rate)
{
    std::complex<double> sum;
    const double w = 2.0 * juce::MathConstants<double>::pi * frequencyHz / rate;

    for (size_t n = start; n < samples.size(); ++n)
        sum += samples[n] * std::polar (1.0, -w * (double) n);

    // The projection yields half the amplitude of a real sine, hence the factor 2. start must be
    // below the sample count, or there is nothing to divide by.
    return 2.0 * std::abs (sum) / (double) (samples.size() - start);
}

// Gain in dB of a block processor at frequencyHz: a sine of amplitude 0.1 runs through
// `seconds` of audio in blocks; the last quarter is measured.
inline double measureGainDb (const std::function<void (juce::AudioBuffer<double>&)>& process,
                             double frequencyHz, double rate, int channels = 2, int block = 512,
                             double seconds = 2.0, int measuredChannel = 0)
{
    // Rounds down to whole blocks: 2 s at 48 kHz is 96000 samples, which gives 187 x 512 = 95744.
    const int total = (int) (seconds * rate) / block * block;
    std::vector<double> output;
    output.reserve ((size_t) total);
    juce::AudioBuffer<double> buffer (channels, block);
    const double w = 2.0 * juce::MathConstants<double>::pi * frequencyHz / rate;

    for (int start = 0; start < total; start += block)
    {
        // process overwrites the buffer, so it is refilled per block; start + i keeps the phase
        // continuous across blocks.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < block; ++i)
                buffer.setSample (c, i, 0.1 * std::sin (w * (double) (start + i)));

        process (buffer);

        for (int i = 0; i < block; ++i)
            output.push_back (buffer.getSample (measuredChannel, i));
    }

    // For 95744 samples the measurement starts at 71808, leaving about 1.5 s for filters and
    // glides to settle.
    return toDecibels (amplitudeAt (output, (size_t) (total * 3 / 4), frequencyHz, rate) / 0.1);
}

using testsupport::allFinite;
} // namespace dsp_test
