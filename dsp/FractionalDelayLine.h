#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <vector>

// Two-channel circular delay of whole samples with one second of memory after prepare.
// Channel delays may glide toward a new value in steps of 0.05 samples ("easing").
//
// Threads: prepare on the preparing thread (audio stopped). setDelay, channelOff[] and easing
// may be written from any thread while audio runs (they are atomics). pushSample, popSample,
// rampDelays and process are audio-thread calls and never allocate.
class FractionalDelayLine
{
public:
    explicit FractionalDelayLine (int maximumDelayInSamples = 0);

    // Sizes the memory to one second at the given rate (a rate of 0 or less keeps the last
    // rate), clears it and rewinds every position. Requested delays and switches are kept.
    void prepare (const juce::dsp::ProcessSpec& spec);

    // Channel 0 or 1, or -1 for both; other channel numbers change nothing.
    void setDelay (double samples, int channel);

    void pushSample (int channel, double sample);
    double popSample (int channel, double delayInSamples = -1.0);
    void rampDelays();

    // Channels 0 and 1 in place unless switched off; further channels are left untouched.
    void process (juce::AudioBuffer<double>& buffer);

    int getTotalSize() const noexcept { return totalSize; }
    double getDelay (int channel) const noexcept { return delay[channel & 1].load (std::memory_order_relaxed); }
    double getTarget (int channel) const noexcept { return target[channel & 1].load (std::memory_order_relaxed); }
    double getCurrent (int channel) const noexcept { return current[channel & 1]; }
    int getDelayInt (int channel) const noexcept { return delayInt[channel & 1]; }

    double sampleRate = 44100.0;

    std::atomic<bool> channelOff[2] { { false }, { false } };
    std::atomic<bool> easing { false };

private:
    bool rampStandsStill() const noexcept;
    int numPreparedChannels() const noexcept { return (int) writePos.size(); }

    juce::AudioBuffer<double> buffer;
    std::vector<int> writePos, readPos;
    std::atomic<double> delay[2] { { 0.0 }, { 0.0 } };
    int delayInt[2] { 0, 0 };
    int totalSize = 4;
    double current[2] { 0.0, 0.0 };
    std::atomic<double> target[2] { { 0.0 }, { 0.0 } };

    JUCE_DECLARE_NON_COPYABLE (FractionalDelayLine)
};
