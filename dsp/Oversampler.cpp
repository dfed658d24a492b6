#include "dsp/Oversampler.h"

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
    const int channels = juce::jmin (in.getNumChannels(), channelStates.size());
    const int numIn = juce::jmin (in.getNumSamples(), maximumBlock);
    const int n = (int) ((float) numIn * factor);

    out.setSize (work.getNumChannels(), work.getNumSamples(), false, false, true);

    if (channels == 0)
    {
        out.clear();
        return;
    }

    const int outChannels = juce::jmin (out.getNumChannels(), work.getNumChannels());
    const int outSamples = juce::jmin (out.getNumSamples(), work.getNumSamples());

    // The hold writes straight into out: each held sample still passes through single precision,
    // as a float work buffer would give it, and only the tail past the signal is zeroed, so a short
    // host block no longer pays for clearing and converting the whole prepared length.
    for (int c = 0; c < outChannels; ++c)
    {
        double* target = out.getWritePointer (c);
        int written = 0;

        if (c < channels)
        {
            auto& state = *channelStates[c];
            const double* source = in.getReadPointer (c);
            int next = 0;

            for (int j = 0; j < n; ++j)
            {
                while (state.phase >= 1.0)
                {
                    // The hold never reads past the block: n is factor x the input length.
                    state.held[state.index] = next < numIn ? (float) source[next] : 0.0f;
                    ++next;
                    state.index = 0; // one held value: the write position wraps at 1
                    state.phase -= 1.0;
                }

                target[j] = (double) state.held[0];
                state.phase += (double) inverseFactor;
            }

            written = juce::jmin (n, outSamples);
        }

        std::fill (target + written, target + outSamples, 0.0);
    }
}

void Oversampler::downsample (const juce::AudioBuffer<double>& upsampled, juce::AudioBuffer<double>& host, int numOut) noexcept
{
    const int channels = juce::jmin (2, upsampled.getNumChannels(), host.getNumChannels());
    const int count = juce::jmin (numOut, host.getNumSamples(), upsampled.getNumSamples() / juce::jmax (1, (int) factor));

    for (int c = 0; c < channels; ++c)
        if (decimators[c].isDesigned())
            decimators[c].process (upsampled.getReadPointer (c), host.getWritePointer (c), count);
}
