/*
 * Delays up to two channels by a whole number of samples, using one circular buffer per channel.
 * The write and read positions both run downwards, so older samples sit at higher indices and the
 * delay is added to the read position. setDelay stores a request, rampDelays glides current
 * towards its whole part, and easing selects whether the glide or the request itself is used.
 * Audio goes through either process or pushSample followed by popSample, which share the same
 * positions.
 */
#include "dsp/FractionalDelayLine.h"
#include "dsp/ExactlyEqual.h"

#include <cmath>

// Until prepare runs, this size only sets the limit for setDelay.
FractionalDelayLine::FractionalDelayLine (int maximumDelayInSamples)
    : totalSize (juce::jmax (4, maximumDelayInSamples + 1))
{
}

void FractionalDelayLine::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (spec.sampleRate > 0.0)
        sampleRate = spec.sampleRate;

    // The buffer holds one second, so at 48 kHz the longest delay is 47999 samples.
    totalSize = juce::jmax (4, (int) sampleRate);

    const int channels = (int) spec.numChannels;
    buffer.setSize (channels, totalSize, false, false, true);
    writePos.assign ((size_t) channels, 0);
    readPos.assign ((size_t) channels, 0);

    // The glide resumes from the whole delay last used, not from the target.
    current[0] = delayInt[0];
    current[1] = delayInt[1];

    buffer.clear();
}

void FractionalDelayLine::setDelay (double samples, int channel)
{
    if (channel != 0 && channel != 1 && channel != -1)
        return;

    // A NaN request would survive the clamp; treat it as no delay.
    const double limit = (double) (totalSize - 1);
    const double clamped = std::isnan (samples) ? 0.0 : juce::jlimit (0.0, limit, samples);

    for (int c = 1; c >= 0; --c)
    {
        if (channel == c || channel == -1)
        {
            delay[c].store (clamped, std::memory_order_relaxed);
            // The glide aims at a whole number: a request of 10.7 is stored as 10.7 with a target
            // of 10.
            target[c].store (std::floor (clamped), std::memory_order_relaxed);
        }
    }
}

void FractionalDelayLine::pushSample (int channel, double sample)
{
    if (channel < 0 || channel >= numPreparedChannels())
        return;

    auto& position = writePos[(size_t) channel];
    buffer.setSample (channel, position, sample);
    position = position == 0 ? totalSize - 1 : position - 1;
}

double FractionalDelayLine::popSample (int channel, double delayInSamples)
{
    // Every call steps the glide of both channels, whichever one is popped. The step comes before
    // setDelay, so a delay passed in here moves the glide from the next call on, but applies at
    // once when easing is off.
    rampDelays();

    // A negative delay means keeping the stored one.
    if (delayInSamples >= 0.0)
        setDelay (delayInSamples, channel);

    if (channel < 0 || channel > 1 || channel >= numPreparedChannels())
        return 0.0;

    const double wanted = easing.load (std::memory_order_relaxed) ? current[channel]
                                                                  : delay[channel].load (std::memory_order_relaxed);
    // The clamp only matters after a preparation at a lower rate left an old delay behind.
    delayInt[channel] = juce::jlimit (0, totalSize - 1, (int) wanted);

    auto& position = readPos[(size_t) channel];
    // With 48000 slots, a read position of 47999 and a delay of 1 give 48000, which wraps to slot
    // 0, written one sample earlier. A delay of 0 finds the newest sample only if the push came
    // first.
    int index = delayInt[channel] + position;
    if (index >= totalSize)
        index -= totalSize;

    const double value = buffer.getSample (channel, index);
    position = position == 0 ? totalSize - 1 : position - 1;
    return value;
}

// Moves each channel by 0.05 per call, so a change of 10 samples takes about 200 calls. A step up
// that overshoots is taken back by the second test: with a goal of 1, a value near 0.97 goes to
// about 1.02 and returns. The glide can therefore rest without equalling its goal.
void FractionalDelayLine::rampDelays()
{
    for (int c = 0; c < 2; ++c)
    {
        const double goal = target[c].load (std::memory_order_relaxed);

        if (! exactlyEqual (goal, current[c]))
        {
            if (goal > current[c])
                current[c] += 0.05;

            if (current[c] > goal)
                current[c] -= 0.05;
        }
    }
}

bool FractionalDelayLine::rampStandsStill() const noexcept
{
    // One step is a pure function of current and target, and the targets only change between
    // blocks, so a step that leaves both channels where they are leaves them there all block.
    for (int c = 0; c < 2; ++c)
    {
        const double goal = target[c].load (std::memory_order_relaxed);
        // Tries the step of rampDelays on a copy, so the two must be changed together. Comparing
        // with the goal instead would miss a glide that rests beside it.
        double next = current[c];

        if (! exactlyEqual (goal, next))
        {
            if (goal > next)
                next += 0.05;

            if (next > goal)
                next -= 0.05;
        }

        if (! exactlyEqual (next, current[c]))
            return false;
    }

    return true;
}

void FractionalDelayLine::process (juce::AudioBuffer<double>& io)
{
    const int channels = juce::jmin (2, io.getNumChannels(), numPreparedChannels());
    const int numSamples = io.getNumSamples();
    const bool eased = easing.load (std::memory_order_relaxed);
    const bool steady = rampStandsStill();

    for (int c = 0; c < channels; ++c)
    {
        // A channel that is off passes its samples unchanged, while its memory and positions stand
        // still.
        if (channelOff[c].load (std::memory_order_relaxed))
            continue;

        auto* samples = io.getWritePointer (c);
        auto* memory = buffer.getWritePointer (c);
        int write = writePos[(size_t) c];
        int read = readPos[(size_t) c];

        if (steady)
        {
            // The per-sample glide step would change nothing: one whole delay for the block.
            const double wanted = eased ? current[c] : delay[c].load (std::memory_order_relaxed);
            const int whole = juce::jlimit (0, totalSize - 1, (int) wanted);

            for (int i = 0; i < numSamples; ++i)
            {
                // The input is stored before the output overwrites it in the same buffer, and a
                // delay of 0 reads this very sample back.
                memory[write] = samples[i];
                write = write == 0 ? totalSize - 1 : write - 1;

                int index = whole + read;
                if (index >= totalSize)
                    index -= totalSize;

                samples[i] = memory[index];
                read = read == 0 ? totalSize - 1 : read - 1;
            }

            // An empty block leaves delayInt alone, as the per-sample loop below does.
            if (numSamples > 0)
                delayInt[c] = whole;

            writePos[(size_t) c] = write;
            readPos[(size_t) c] = read;
            continue;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            memory[write] = samples[i];
            write = write == 0 ? totalSize - 1 : write - 1;

            rampDelays();
            // When the glide carries current from 3.98 to 4.03, the whole delay goes from 3 to 4
            // and one stored sample is read twice; gliding down skips one instead.
            const double wanted = eased ? current[c] : delay[c].load (std::memory_order_relaxed);
            const int whole = juce::jlimit (0, totalSize - 1, (int) wanted);

            int index = whole + read;
            if (index >= totalSize)
                index -= totalSize;

            samples[i] = memory[index];
            read = read == 0 ? totalSize - 1 : read - 1;
            delayInt[c] = whole;
        }

        // The positions were advanced in local copies and must be stored for the next block.
        writePos[(size_t) c] = write;
        readPos[(size_t) c] = read;
    }

    // Marks the buffer not clear, as a processed block always is.
    if (io.getNumChannels() > 0)
        io.getWritePointer (0);
}
