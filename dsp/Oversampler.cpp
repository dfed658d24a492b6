#include "dsp/Oversampler.h"
#include "dsp/ExactlyEqual.h"

#include <limits>

namespace
{
// The held value in single precision. The chain may lift input near the float maximum beyond
// it; held as the largest finite float instead of an infinity, it leaves the saturation and
// decimator states finite.
inline float heldValue (double sample) noexcept
{
    constexpr double largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, sample);
}
} // namespace

void Oversampler::prepare (float rate, int maximumBlockSize, int numChannels)
{
    factor = std::pow (2.0f, 1.0f);
    inverseFactor = 1.0f / factor;

    const int channels = juce::jmax (0, numChannels);
    maximumBlock = juce::jmax (0, maximumBlockSize);

    channelStates.clear();
    for (int c = 0; c < channels; ++c)
        channelStates.add (new ChannelState());

    resetStates (channels);

    work.setSize (channels, (int) ((float) maximumBlock * factor));
    work.clear();

    decimators[0].prepare ((double) rate, (double) (decimatorCutoffRatio * rate), (int) factor, decimatorOrder);

    if (channels == 2)
        decimators[1].prepare ((double) rate, (double) (decimatorCutoffRatio * rate), (int) factor, decimatorOrder);
}

void Oversampler::resetStates (int numChannels)
{
    for (int c = 0; c < juce::jmin (numChannels, channelStates.size()); ++c)
        *channelStates[c] = ChannelState();
}

void Oversampler::upsample (const juce::AudioBuffer<double>& in, juce::AudioBuffer<double>& out) noexcept
{
    out.setSize (work.getNumChannels(), work.getNumSamples(), false, false, true);

    const int outChannels = juce::jmin (out.getNumChannels(), work.getNumChannels());
    const int outSamples = juce::jmin (out.getNumSamples(), work.getNumSamples());
    const int held = holdInto (in, out.getArrayOfWritePointers(), outChannels, outSamples);
    const int heldChannels = juce::jmin (in.getNumChannels(), channelStates.size());

    if (heldChannels == 0)
    {
        out.clear();
        return;
    }

    for (int c = 0; c < outChannels; ++c)
    {
        double* target = out.getWritePointer (c);
        std::fill (target + (c < heldChannels ? held : 0), target + outSamples, 0.0);
    }
}

int Oversampler::holdInto (const juce::AudioBuffer<double>& in, double* const* out, int outChannels, int outSamples) noexcept
{
    const int channels = juce::jmin (in.getNumChannels(), channelStates.size(), outChannels);
    const int numIn = juce::jmin (in.getNumSamples(), maximumBlock);
    const int n = juce::jmin ((int) ((float) numIn * factor), outSamples);

    // Each held sample passes through single precision, as a float work buffer would give it.
    for (int c = 0; c < channels; ++c)
    {
        auto& state = *channelStates[c];
        const double* source = in.getReadPointer (c);
        double* target = out[c];
        int j = 0;
        int next = 0;

        // At factor 2 the phase steps by exactly one half, so from a whole phase every input
        // sample is held for two outputs and the phase is whole again after them.
        if (exactlyEqual (inverseFactor, 0.5f) && exactlyEqual (state.phase, 1.0))
        {
            for (; j + 2 <= n; j += 2, ++next)
            {
                const double value = (double) heldValue (source[next]);
                target[j] = value;
                target[j + 1] = value;
            }

            if (next > 0)
                state.held[0] = heldValue (source[next - 1]);
        }

        for (; j < n; ++j)
        {
            while (state.phase >= 1.0)
            {
                // The hold never reads past the block: n is at most factor x the input length.
                state.held[state.index] = next < numIn ? heldValue (source[next]) : 0.0f;
                ++next;
                state.index = 0; // one held value: the write position wraps at 1
                state.phase -= 1.0;
            }

            target[j] = (double) state.held[0];
            state.phase += (double) inverseFactor;
        }
    }

    return channels > 0 ? n : 0;
}

void Oversampler::downsample (const juce::AudioBuffer<double>& upsampled, juce::AudioBuffer<double>& host, int numOut) noexcept
{
    const int channels = juce::jmin (2, upsampled.getNumChannels(), host.getNumChannels());
    const int count = juce::jmin (numOut, host.getNumSamples(), upsampled.getNumSamples() / juce::jmax (1, (int) factor));

    for (int c = 0; c < channels; ++c)
        if (decimators[c].isDesigned())
            decimators[c].process (upsampled.getReadPointer (c), host.getWritePointer (c), count);
}
