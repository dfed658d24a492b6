// libFuzzer target for the audio after a restored state: a state the reader accepts must give
// finite output for finite, moderate input. The first input byte picks how the rest arrives (even:
// a host's chunk as given; odd: XML text in a well-framed chunk, as the state reader's target
// reads it, so the two share one corpus) and, in its upper bits, the sample rate. Each input gets
// a new processor, so every finding replays on its own.
#include "core/PluginProcessor.h"
#include "FuzzChunk.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
[[noreturn]] void fail (double sampleRate, int block, int channel, int sample)
{
    std::fprintf (stderr, "non-finite output after an accepted state: %.0f Hz, block %d, channel %d, sample %d\n",
                  sampleRate, block, channel, sample);
    std::abort();
}

// A sine and a little noise at about -6 dBFS: finite, moderate, the same for every input.
void fillInput (juce::AudioBuffer<float>& buffer, int blockIndex, double sampleRate)
{
    juce::Random noise (blockIndex + 1);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto t = (double) (blockIndex * buffer.getNumSamples() + i) / sampleRate;
            samples[i] = (float) (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * (440.0 + 110.0 * channel) * t))
                         + 0.05f * (noise.nextFloat() - 0.5f);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    // Never destroyed: the toolkit's shutdown list is made by the first processor, after this,
    // and so would be gone before this static's destructor ran.
    [[maybe_unused]] static const auto* gui = new juce::ScopedJuceInitialiser_GUI();

    const auto control = data[0];
    ++data;
    --size;

    juce::MemoryBlock chunk;

    if ((control & 1) == 0)
        chunk.append (data, size);
    else
        chunk = chunkAround (data, size);

    if (chunk.getSize() > (size_t) std::numeric_limits<int>::max()
        || PluginProcessor::parseStateChunk (chunk.getData(), (int) chunk.getSize()) == nullptr)
        return 0; // refused states are the state reader's target

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX); // no preset files
    PluginProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    // A second preparation at another rate, as a host that changes its rate does: whatever the
    // first run left in the processing objects must not make the second non-finite.
    constexpr double rates[] { 44100.0, 48000.0, 96000.0 };
    const double runRates[] { rates[(control >> 1) % 3], rates[((control >> 1) + 1) % 3] };
    constexpr int blockSize = 256;

    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

    juce::AudioBuffer<float> buffer (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;

    for (const auto sampleRate : runRates)
    {
        processor.prepareToPlay (sampleRate, blockSize);

        for (int block = 0; block < 4; ++block)
        {
            fillInput (buffer, block, sampleRate);
            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        fail (sampleRate, block, channel, i);
        }
    }

    processor.releaseResources();
    return 0;
}
