#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// A WAV writer onto stream, or nullptr when the format cannot take these settings. On success
// the writer owns the stream and stream is left empty; on failure stream still holds it.
// JUCE 8 deprecates the raw-pointer form, the only one JUCE 7 has.
inline std::unique_ptr<juce::AudioFormatWriter> createWavWriter (std::unique_ptr<juce::OutputStream>& stream,
                                                                 double sampleRate, int numChannels, int bitsPerSample)
{
    juce::WavAudioFormat wav;

   #if JUCE_MAJOR_VERSION >= 8
    return wav.createWriterFor (stream, juce::AudioFormatWriterOptions{}.withSampleRate (sampleRate)
                                                                        .withNumChannels (numChannels)
                                                                        .withBitsPerSample (bitsPerSample));
   #else
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                                          bitsPerSample, {}, 0));
    if (writer != nullptr)
        stream.release(); // the writer deletes it

    return writer;
   #endif
}
