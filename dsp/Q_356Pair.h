#pragma once

#include "dsp/Q_356.h"

#include <memory>

// Two saturation models in series that split one drive value: the first takes up to 1, the
// second what lies above 1.
// Threads: prepare while audio is stopped; setDrive and setCutoff on any thread; process on
// the audio thread.
class Q_356Pair
{
public:
    explicit Q_356Pair (SampleRateRegistry* sampleRateRegistry);
    ~Q_356Pair();

    // What the processor's preparation does to each model: curve 0, prepare, the pair's own
    // cut-off, amount 0.
    void prepare (const juce::dsp::ProcessSpec& spec);

    void setDrive (float v) noexcept;
    void setCutoff (float f) noexcept;

    // Every sample of every channel: the first model, then the second.
    void process (juce::AudioBuffer<double>& buffer) noexcept;

    // process on raw channels (right may be null): the first model over the block, then the
    // second, which is what the per-sample order gives since the models share no state.
    void processChannels (double* left, double* right, int numSamples) noexcept
    {
        first->processChannels (left, right, numSamples);
        second->processChannels (left, right, numSamples);
    }

    void processSample (double& x, int channel) noexcept
    {
        first->perSample (x, channel);
        second->perSample (x, channel);
    }

    SampleRateRegistry* registry;
    float cutoffHz = 15.0f;
    std::unique_ptr<Q_356> first;
    std::unique_ptr<Q_356> second;
};
