// Loads the built VST3 and LV2 binaries through the command-line host, the way a DAW does,
// and checks them against the in-process processor.

#include <gtest/gtest.h>

#include "core/PluginProcessor.h"
#include "core/ParameterIds.h"

#include "common/FullDisk.h"
#include "tools/host/WavWriter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
juce::File buildDir()
{
    if (auto* dir = std::getenv ("Q482_BUILD_DIR"))
        return juce::File (juce::String::fromUTF8 (dir));

    return juce::File::getCurrentWorkingDirectory();
}

juce::File findArtefact (const juce::String& format, const juce::String& bundleName)
{
    for (const auto& config : juce::RangedDirectoryIterator (buildDir().getChildFile ("Q482Zentha_artefacts"), false, "*",
                                                             juce::File::findDirectories))
    {
        auto candidate = config.getFile().getChildFile (format).getChildFile (bundleName);

        if (candidate.exists())
            return candidate;
    }

    return {};
}

struct PluginFormatCase
{
    const char* format;
    const char* bundle;
};

const PluginFormatCase formatCases[] = { { "VST3", "Q482 Zentha.vst3" }, { "LV2", "Q482 Zentha.lv2" } };

// gtest prints a parameter in failure messages: the format's name instead of the struct's bytes.
void PrintTo (const PluginFormatCase& formatCase, std::ostream* out)
{
    *out << formatCase.format;
}

// Every child process and the in-process processor see the same fresh home, so the
// "Default" preset they write and load is the same and the real one is never touched.
class HostToolTest : public ::testing::TestWithParam<PluginFormatCase>
{
protected:
    void SetUp() override
    {
        home = juce::File::createTempFile ("q482-host-home");
        ASSERT_TRUE (home.createDirectory());
        oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

        host = buildDir().getChildFile ("bin/q482host");
        plugin = findArtefact (GetParam().format, GetParam().bundle);
        ASSERT_TRUE (host.existsAsFile()) << host.getFullPathName();
        ASSERT_TRUE (plugin.exists()) << "no " << GetParam().bundle << " under " << buildDir().getFullPathName();
    }

    void TearDown() override
    {
        setenv ("HOME", oldHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    struct HostRun
    {
        juce::String output; // standard output and error
        int exitCode = -1;
        bool finished = false;
    };

    // Runs the host with these arguments and reports, without judging. It waits before it reads
    // (what the tool prints stays far below a pipe's buffer), so that a tool that blocks is ended
    // after a minute instead of holding up the suite.
    HostRun runTool (juce::StringArray args) const
    {
        args.insert (0, host.getFullPathName());
        juce::ChildProcess child;
        HostRun run;

        if (! child.start (args))
            return run;

        run.finished = child.waitForProcessToFinish (60000);

        if (! run.finished)
            child.kill();

        run.output = child.readAllProcessOutput();
        run.exitCode = run.finished ? (int) child.getExitCode() : -1;
        return run;
    }

    // Runs the host on the plug-in; returns its standard output, or fails the test.
    juce::String runHost (juce::StringArray args, int expectedExitCode = 0)
    {
        args.insert (0, plugin.getFullPathName());
        const auto run = runTool (args);
        EXPECT_TRUE (run.finished) << args.joinIntoString (" ") << " did not end";
        // clang-format off
        EXPECT_EQ (run.exitCode, expectedExitCode) << args.joinIntoString (" ") << "\n" << run.output;
        // clang-format on
        return run.output;
    }

    juce::File tempFile (const juce::String& name) const { return home.getChildFile (name); }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::File home, host, plugin;
    juce::String oldHome;
};

// "id=value", as the tool's setting options take it.
juce::String assignment (const char* id, const juce::String& value)
{
    return juce::String (id) + "=" + value;
}

// The start of the line the tool prints for a parameter's value.
juce::String valueLine (const char* id)
{
    return juce::String (id) + " =";
}

juce::String lineStartingWith (const juce::String& text, const juce::String& prefix)
{
    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.startsWith (prefix))
            return line.substring (prefix.length()).trim();

    return {};
}

juce::AudioBuffer<float> readWav (const juce::File& file, double& sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    sampleRate = reader->sampleRate;
    return audio;
}

// Normalised settings that touch the band bank, saturation, oversampling, filters and blend but
// no noise source. Normalised values mean the same in every format; value texts are read by
// the plug-in under VST3 but by the host under LV2.
// clang-format off
const juce::StringArray colouringSettings {
    assignment (ParameterIds::density, "0.5"),        assignment (ParameterIds::airOn, "1"),
    assignment (ParameterIds::airFrequency, "0.2"),   assignment (ParameterIds::depthOn, "1"),
    assignment (ParameterIds::depthFrequency, "0.3"), assignment (ParameterIds::blend, "0.75"),
    assignment (ParameterIds::foundation, "0.5"),     assignment (ParameterIds::focus, "0.65"),
    assignment (ParameterIds::oversampling, "1"),     assignment (ParameterIds::bandGain500, "0.8")
};
// clang-format on

// A WAV file of a sine on every channel, written by the toolkit.
void writeSineWav (const juce::File& file, int channels, int bitsPerSample, int frames)
{
    juce::AudioBuffer<float> audio (channels, frames);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            audio.setSample (ch, i, 0.5f * (float) std::sin (0.05 * (i + ch)));

    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    const auto writer = createWavWriter (stream, 48000.0, channels, bitsPerSample);
    ASSERT_NE (writer, nullptr);
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, frames));
}

// Puts claimedBytes into the size field of the file's data chunk, as a recorder does that
// writes a placeholder before the take and never finishes it.
void claimDataBytes (const juce::File& file, juce::uint32 claimedBytes)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto* begin = static_cast<const char*> (bytes.getData());
    const char id[] = "data";
    const auto at = (size_t) (std::search (begin + 12, begin + bytes.getSize(), id, id + 4) - begin);
    ASSERT_LT (at + 8, bytes.getSize());
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (claimedBytes);
    bytes.copyFrom (&littleEndian, at + 4, sizeof (littleEndian));
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
}

// Makes the file size bytes long: cut, or extended with a hole that takes no disk space.
void resizeFile (const juce::File& file, juce::int64 size)
{
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (out.setPosition (size));
    ASSERT_TRUE (out.truncate().wasOk());
}

int framesIn (const juce::File& file)
{
    double rate = 0.0;
    return readWav (file, rate).getNumSamples();
}

// Every name in the folder, hidden ones (temporary files) included.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    names.sort (false);
    return names;
}

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

void makeReadOnly (const juce::File& file)
{
#if JUCE_WINDOWS
    ASSERT_TRUE (file.setReadOnly (true));
#else
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0444), 0);
#endif
}

bool isReadOnly (const juce::File& file)
{
#if JUCE_WINDOWS
    return ! file.hasWriteAccess();
#else
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0444;
#endif
}
} // namespace

TEST_P (HostToolTest, ReportsIdentityParametersAndLatency)
{
    const auto info = runHost ({ "--info" });

    EXPECT_EQ (lineStartingWith (info, "name:"), "Q482 Zentha");
    EXPECT_TRUE (lineStartingWith (info, "input:").contains ("Stereo")) << info;
    EXPECT_TRUE (lineStartingWith (info, "output:").contains ("Stereo")) << info;
    EXPECT_EQ (lineStartingWith (info, "latency:"), "0");

    // The LV2 wrapper adds its own "enabled" and "freeWheeling" ports as parameters.
    const auto count = lineStartingWith (info, "parameters:").getIntValue();
    EXPECT_TRUE (count == 54 || (juce::String (GetParam().format) == "LV2" && count >= 54 && count <= 56)) << info;

    for (auto name : { "Blend", "Density", "Focus", "M 125", "Main Out" })
        EXPECT_TRUE (info.contains ("\t" + juce::String (name) + "\t")) << name;
}

TEST_P (HostToolTest, TheOneProgramHasAName)
{
    const auto info = runHost ({ "--info" });
    EXPECT_EQ (lineStartingWith (info, "programs:"), "1") << info;
    EXPECT_EQ (lineStartingWith (info, "  program 0"), "Default") << info;
}

// A fresh instance loads the "Default" preset before the host listens to it; the host must
// still show the values the plug-in holds, not the declared defaults.
TEST_P (HostToolTest, TheHostSeesTheValuesOfTheDefaultPreset)
{
    PluginProcessor processor;
    // clang-format off
    const std::pair<const char*, float> settings[] = { { ParameterIds::density, 0.4f }, { ParameterIds::airFrequency, 9000.0f },
                                                       { ParameterIds::split, 0.0f }, { ParameterIds::focus, 3.0f },
                                                       { ParameterIds::oversampling, 1.0f } };
    // clang-format on

    for (const auto& [id, plain] : settings)
    {
        auto* parameter = processor.parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    ASSERT_TRUE (processor.presetFolder.presetsFolder.getChildFile ("Default.Q482preset").replaceWithData (chunk.getData(), chunk.getSize()));

    const auto info = runHost ({ "--info" });
    const bool lv2 = juce::String (GetParam().format) == "LV2";
    int compared = 0;

    for (const auto& line : juce::StringArray::fromLines (info))
    {
        const auto columns = juce::StringArray::fromTokens (line.trim(), "\t", "");

        if (columns.size() < 4)
            continue;

        for (auto* p : processor.getParameters())
        {
            auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);

            if (parameter == nullptr || parameter->getName (256) != columns[2])
                continue;

            // An LV2 host scales the plain value linearly over the declared range.
            const auto& range = parameter->getNormalisableRange();
            const auto expected = lv2 ? (parameter->convertFrom0to1 (parameter->getValue()) - range.start) / (range.end - range.start)
                                      : parameter->getValue();
            EXPECT_NEAR (columns[3].getDoubleValue(), expected, 2.0e-6) << line;
            ++compared;
        }
    }

    EXPECT_EQ (compared, 54) << info;
}

// Value texts follow the plug-in's own rules under VST3; under LV2 the host would read them as
// plain port values, so the tool refuses them instead of reporting a success it did not have.
TEST_P (HostToolTest, ValueTextsApplyThePluginsRulesOrFailLoudly)
{
    const juce::StringArray args { "--set", assignment (ParameterIds::oversampling, "1"),
                                   "--set", assignment (ParameterIds::density, "50"),
                                   "--get", ParameterIds::oversampling, "--get", ParameterIds::density };

    if (juce::String (GetParam().format) == "LV2")
    {
        const auto output = runHost (args, 1);
        EXPECT_TRUE (output.contains ("--set-normalised")) << output;
        EXPECT_FALSE (output.contains (valueLine (ParameterIds::oversampling))) << output;
        return;
    }

    const auto output = runHost (args);
    EXPECT_EQ (lineStartingWith (output, valueLine (ParameterIds::oversampling)), "ON") << output;
    EXPECT_EQ (lineStartingWith (output, valueLine (ParameterIds::density)), "50") << output;
}

// Hosts file the plug-in with the equalisers: the VST3 sub-categories, the LV2 plug-in class.
TEST_P (HostToolTest, HostsFileThePluginAsAnEqualiser)
{
    const auto category = lineStartingWith (runHost ({ "--info" }), "category:");

    if (juce::String (GetParam().format) == "LV2")
        EXPECT_EQ (category, "Equaliser Plugin");
    else
        EXPECT_EQ (category, "Fx|EQ");
}

TEST_P (HostToolTest, OversamplingReportsItsLatencyToTheHost)
{
    const auto info = runHost ({ "--set-normalised", assignment (ParameterIds::oversampling, "1"), "--info" });
    EXPECT_EQ (lineStartingWith (info, "latency:"), "20") << info;
}

TEST_P (HostToolTest, StateChunkRoundTripsThroughTheHost)
{
    const auto first = tempFile ("first.Q482preset");
    const auto second = tempFile ("second.Q482preset");
    runHost ({ "--set-normalised", assignment (ParameterIds::density, "0.25"), "--set-normalised",
               assignment (ParameterIds::airOn, "1"), "--save-state", first.getFullPathName() });

    juce::MemoryBlock chunk;
    ASSERT_TRUE (first.loadFileAsData (chunk));
    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()), 4), "VC2!");
    // The file is the plug-in's own chunk, as a preset file holds it (nothing a wrapper adds).
    EXPECT_NE (PluginProcessor::parseStateChunk (chunk.getData(), (int) chunk.getSize()), nullptr);

    const auto loaded = runHost ({ "--load-state", first.getFullPathName(), "--get", ParameterIds::density,
                                   "--get", ParameterIds::airOn, "--save-state", second.getFullPathName() });
    const auto fresh = runHost ({ "--get", ParameterIds::density });

    EXPECT_NE (lineStartingWith (loaded, valueLine (ParameterIds::density)), lineStartingWith (fresh, valueLine (ParameterIds::density)));

    juce::MemoryBlock reloaded;
    ASSERT_TRUE (second.loadFileAsData (reloaded));
    EXPECT_EQ (reloaded, chunk);
}

TEST_P (HostToolTest, ProcessingMatchesTheInProcessProcessor)
{
    const auto dry = tempFile ("dry.wav");
    const auto wet = tempFile ("wet.wav");
    constexpr int blockSize = 256;

    juce::ChildProcess generator;
    ASSERT_TRUE (generator.start (juce::StringArray { host.getFullPathName(), "--make-signal", dry.getFullPathName(), "1", "48000" }));
    generator.waitForProcessToFinish (60000);

    juce::StringArray args;
    for (auto& s : colouringSettings)
        args.addArray ({ "--set-normalised", s });
    args.addArray ({ "--block", juce::String (blockSize), "--process", dry.getFullPathName(), wet.getFullPathName() });
    runHost (args);

    double rate = 0.0, wetRate = 0.0;
    auto input = readWav (dry, rate);
    const auto hosted = readWav (wet, wetRate);
    ASSERT_EQ (input.getNumChannels(), 2);
    ASSERT_EQ (hosted.getNumSamples(), input.getNumSamples());
    ASSERT_EQ (wetRate, rate);

    PluginProcessor processor;

    for (auto& s : colouringSettings)
    {
        auto* parameter = processor.parameters.getParameter (s.upToFirstOccurrenceOf ("=", false, false));
        ASSERT_NE (parameter, nullptr) << s;
        parameter->setValueNotifyingHost (s.fromFirstOccurrenceOf ("=", false, false).getFloatValue());
    }

    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin (blockSize, input.getNumSamples() - start);
        juce::AudioBuffer<float> block (input.getArrayOfWritePointers(), 2, start, n);
        processor.processBlock (block, midi);
    }

    double largestDifference = 0.0, largestSample = 0.0;

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            largestDifference = juce::jmax (largestDifference, (double) std::abs (input.getSample (ch, i) - hosted.getSample (ch, i)));
            largestSample = juce::jmax (largestSample, (double) std::abs (hosted.getSample (ch, i)));
        }

    EXPECT_GT (largestSample, 0.01);
    EXPECT_LE (largestDifference, 1.0e-6);
}

// "Bypass SW" set by the host bypasses in both formats (the LV2 wrapper once overwrote it from
// its enabled port on every block).
TEST_P (HostToolTest, BypassSwitchSetByTheHostPassesTheInputUnchanged)
{
    const auto dry = tempFile ("dry.wav");
    const auto wet = tempFile ("bypassed.wav");
    juce::ChildProcess generator;
    ASSERT_TRUE (generator.start (juce::StringArray { host.getFullPathName(), "--make-signal", dry.getFullPathName(), "0.5", "48000" }));
    generator.waitForProcessToFinish (60000);

    juce::StringArray args;

    for (auto& s : { assignment (ParameterIds::density, "0.5"), assignment (ParameterIds::airOn, "1"),
                     assignment (ParameterIds::airFrequency, "0.2"), assignment (ParameterIds::blend, "0.75"),
                     assignment (ParameterIds::bypass, "1") })
        args.addArray ({ "--set-normalised", s });

    args.addArray ({ "--process", dry.getFullPathName(), wet.getFullPathName() });
    runHost (args);

    double rate = 0.0, wetRate = 0.0;
    const auto input = readWav (dry, rate);
    const auto output = readWav (wet, wetRate);
    ASSERT_EQ (output.getNumChannels(), input.getNumChannels());
    ASSERT_EQ (output.getNumSamples(), input.getNumSamples());

    float largestDifference = 0.0f;

    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            largestDifference = juce::jmax (largestDifference, std::abs (input.getSample (ch, i) - output.getSample (ch, i)));

    EXPECT_EQ (largestDifference, 0.0f);
}

TEST_P (HostToolTest, MonoFileIsProcessedAsMono)
{
    if (juce::String (GetParam().format) == "LV2")
        GTEST_SKIP() << "an LV2 bundle declares one fixed port layout (stereo)";

    const auto dry = tempFile ("mono.wav");
    const auto wet = tempFile ("mono-wet.wav");
    {
        juce::AudioBuffer<float> audio (1, 4800);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.5f * (float) std::sin (0.05 * i));

        dry.deleteFile();
        std::unique_ptr<juce::OutputStream> stream (dry.createOutputStream());
        const auto writer = createWavWriter (stream, 48000.0, 1, 32);
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    runHost ({ "--process", dry.getFullPathName(), wet.getFullPathName() });

    double rate = 0.0;
    const auto out = readWav (wet, rate);
    EXPECT_EQ (out.getNumChannels(), 1);
    EXPECT_EQ (out.getNumSamples(), 4800);
    EXPECT_GT (out.getMagnitude (0, 0, out.getNumSamples()), 0.1f);
}

// An LV2 host lists the one program as the preset "Default"; choosing it there brings back the
// values of the "Default" preset after the user changed them.
TEST_P (HostToolTest, ChoosingTheDefaultProgramLoadsTheDefaultPreset)
{
    if (juce::String (GetParam().format) != "LV2")
        GTEST_SKIP() << "a VST3 host has no program to choose: the plug-in names no program-change parameter";

    const auto id = ParameterIds::focus;
    const auto defaultText = lineStartingWith (runHost ({ "--get", id }), valueLine (id));
    const auto changedText = lineStartingWith (runHost ({ "--set-normalised", assignment (id, "0.9"), "--get", id }), valueLine (id));
    ASSERT_NE (changedText, defaultText);

    const auto chosen = runHost ({ "--set-normalised", assignment (id, "0.9"), "--program", "0", "--get", id });
    EXPECT_EQ (lineStartingWith (chosen, valueLine (id)), defaultText) << chosen;
}

// A state save that cannot complete (a full disk, a file the user made read-only) reports the
// failure and leaves the file that was there as it was, with no temporary file beside it.
TEST_P (HostToolTest, AFailedStateSaveLeavesTheOldFileAsItWas)
{
    const auto preset = tempFile ("user.Q482preset");
    runHost ({ "--save-state", preset.getFullPathName() });
    const auto before = contentOf (preset);
    ASSERT_GT (before.getSize(), 1024u);
    const auto namesBefore = namesIn (home);

    struct Case
    {
        const char* name;
        bool readOnly;
    };

    for (const auto& c : { Case { "full disk", false }, Case { "read-only file", true } })
    {
        SCOPED_TRACE (c.name);
        const juce::StringArray args { plugin.getFullPathName(), "--set-normalised", assignment (ParameterIds::density, "0.7"),
                                       "--save-state", preset.getFullPathName() };
        HostRun run;

        if (c.readOnly)
        {
            makeReadOnly (preset);
            run = runTool (args);
        }
        else
        {
            // The toolkit's LV2 host writes the LV2 vocabulary bundles it carries to a temporary
            // folder at each start, larger than this limit: under LV2 the tool would not reach its
            // own write.
            if (juce::String (GetParam().format) == "LV2")
                continue;

            testsupport::FullDisk fullDisk (1024);

            if (! fullDisk.isActive())
                continue;

            run = runTool (args);
        }

        EXPECT_TRUE (run.finished);
        EXPECT_EQ (run.exitCode, 1) << run.output;
        EXPECT_TRUE (run.output.contains (preset.getFileName())) << run.output;
        EXPECT_EQ (contentOf (preset), before);
        EXPECT_EQ (isReadOnly (preset), c.readOnly);
        EXPECT_EQ (namesIn (home), namesBefore);
    }
}

// A take whose header claims more than the file holds (a recorder's placeholder size, a take cut
// short) is processed for the frames that are there, without allocating for the claim.
TEST_P (HostToolTest, ProcessingTakesTheFramesTheFileHolds)
{
    struct Case
    {
        const char* name;
        int frames;
        juce::uint32 claimedBytes; // 0: the true size
        int framesCut;
    };

    // clang-format off
    const Case cases[] { { "placeholder 0xFFFFFFF0", 245, 0xFFFFFFF0u, 0 },
                         { "placeholder 0x80000010", 245, 0x80000010u, 0 },
                         { "placeholder 0x3FFFFFF0", 245, 0x3FFFFFF0u, 0 },
                         { "take cut short", 4800, 0, 3000 } };
    // clang-format on

    const auto take = tempFile ("take.wav");
    const auto wet = tempFile ("wet.wav");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeSineWav (take, 2, 16, c.frames);

        if (c.claimedBytes != 0)
            claimDataBytes (take, c.claimedBytes);

        resizeFile (take, take.getSize() - c.framesCut * 4);
        wet.deleteFile();
        runHost ({ "--process", take.getFullPathName(), wet.getFullPathName() });

        double rate = 0.0;
        const auto out = readWav (wet, rate);
        EXPECT_EQ (out.getNumSamples(), c.frames - c.framesCut);
        EXPECT_GT (out.getNumSamples() > 0 ? out.getMagnitude (0, 0, out.getNumSamples()) : 0.0f, 0.1f);
    }
}

// More frames than the tool can hold, really on the disk (a file with a hole): a clear error
// before anything is allocated, and no output.
TEST_P (HostToolTest, ProcessingRefusesMoreFramesThanItCanHold)
{
    const auto take = tempFile ("long.wav");
    const auto wet = tempFile ("wet.wav");
    writeSineWav (take, 1, 8, 100);
    claimDataBytes (take, 0xFFFFFFF0u);
    resizeFile (take, take.getSize() + (juce::int64) 0xFFFFFFF0u);

    const auto output = runHost ({ "--process", take.getFullPathName(), wet.getFullPathName() }, 1);
    EXPECT_TRUE (output.contains ("more than")) << output;
    EXPECT_FALSE (wet.exists());
}

// The output goes to a temporary file beside it and takes its name only when complete: a failed
// write leaves the input and any earlier output as they were, and no temporary file.
TEST_P (HostToolTest, AFailedRenderLeavesTheOldOutputAsItWas)
{
    const auto take = tempFile ("take.wav");
    const auto older = tempFile ("older.wav");
    writeSineWav (take, 2, 16, 48000);
    runHost ({ "--process", take.getFullPathName(), older.getFullPathName() });
    ASSERT_EQ (framesIn (older), 48000);

    struct Case
    {
        const char* name;
        juce::File output;
        bool fullDisk;
    };

    for (const auto& c : { Case { "onto the input, full disk", take, true }, Case { "over an older output, full disk", older, true },
                           Case { "over a read-only output", older, false } })
    {
        SCOPED_TRACE (c.name);
        const auto takeBefore = contentOf (take);
        const auto outputBefore = contentOf (c.output);
        const auto namesBefore = namesIn (home);
        const juce::StringArray args { plugin.getFullPathName(), "--process", take.getFullPathName(), c.output.getFullPathName() };
        HostRun run;

        if (c.fullDisk)
        {
            // Room for the 16-bit input's size, not for the 32-bit output.
            testsupport::FullDisk fullDisk ((size_t) take.getSize() + 4096);

            if (! fullDisk.isActive())
                continue;

            run = runTool (args);
        }
        else
        {
            makeReadOnly (c.output);
            run = runTool (args);
        }

        EXPECT_TRUE (run.finished);
        EXPECT_EQ (run.exitCode, 1) << run.output;
        EXPECT_TRUE (run.output.contains (c.output.getFileName())) << run.output;
        EXPECT_EQ (contentOf (take), takeBefore);
        EXPECT_EQ (contentOf (c.output), outputBefore);
        EXPECT_EQ (namesIn (home), namesBefore);
    }
}

// What the tool reads as a state chunk or a take must be a regular file of sensible size: a
// device, a named pipe, a folder or a huge file is refused at once with a message.
TEST_P (HostToolTest, InputsThatAreNoSensibleFileAreRefused)
{
    // Named as takes, so that the audio readers do not pass them over by their names.
    const auto folder = tempFile ("folder.wav");
    ASSERT_TRUE (folder.createDirectory());
    const auto huge = tempFile ("huge.Q482preset");
    ASSERT_TRUE (huge.create());
    resizeFile (huge, (juce::int64) 256 << 20);

    std::vector<juce::File> sources { folder, tempFile ("missing.wav") };
#if ! JUCE_WINDOWS
    const auto pipe = tempFile ("pipe.wav");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);
    sources.push_back (pipe);
    sources.push_back (juce::File ("/dev/zero"));
#endif

    std::vector<juce::StringArray> runs;

    for (const auto& source : sources)
    {
        runs.push_back ({ "--load-state", source.getFullPathName() });
        runs.push_back ({ "--process", source.getFullPathName(), tempFile ("wet.wav").getFullPathName() });
    }

    runs.push_back ({ "--load-state", huge.getFullPathName() });

    for (const auto& args : runs)
    {
        SCOPED_TRACE (args.joinIntoString (" "));
        const auto output = runHost (args, 1);
        EXPECT_TRUE (output.contains (args[1])) << output;
        EXPECT_FALSE (tempFile ("wet.wav").exists());
    }
}

// The tool reads an LV2 bundle's manifest itself, so it reads it as it reads any other input.
TEST_P (HostToolTest, AnLv2ManifestThatIsNoRegularFileIsNotRead)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "named pipes are a POSIX test here";
#else
    if (juce::String (GetParam().format) != "LV2")
    {
        GTEST_SKIP() << "only an LV2 bundle has a manifest";
    }

    const auto bundle = tempFile ("Pipe.lv2");
    ASSERT_TRUE (bundle.createDirectory());
    ASSERT_EQ (::mkfifo (bundle.getChildFile ("manifest.ttl").getFullPathName().toRawUTF8(), 0644), 0);

    const auto run = runTool ({ bundle.getFullPathName(), "--info" });
    EXPECT_TRUE (run.finished);
    EXPECT_EQ (run.exitCode, 1) << run.output;
#endif
}

// A bundle installed where hosts look for plug-ins (~/.vst3, ~/.lv2), as the README's examples
// load it: the tool loads it once and prints no warning about loading it again.
TEST_P (HostToolTest, InstalledBundleLoadsWithoutWarnings)
{
    const auto installed = home.getChildFile (juce::String (".") + juce::String (GetParam().format).toLowerCase())
                               .getChildFile (GetParam().bundle);
    ASSERT_TRUE (installed.getParentDirectory().createDirectory());
    ASSERT_TRUE (plugin.createSymbolicLink (installed, false));
    plugin = installed;

    const auto output = runHost ({ "--info" });
    EXPECT_FALSE (output.containsIgnoreCase ("warning")) << output;
}

INSTANTIATE_TEST_SUITE_P (Formats, HostToolTest, ::testing::ValuesIn (formatCases),
                          [] (const auto& testCase) { return std::string (testCase.param.format); });

//==============================================================================
// The LV2 description: maintainer, class, and what the LV2 validator says about it.
class Lv2Description : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bundle = findArtefact ("LV2", "Q482 Zentha.lv2");
        ASSERT_TRUE (bundle.isDirectory()) << "no LV2 bundle under " << buildDir().getFullPathName();
        dsp = bundle.getChildFile ("dsp.ttl").loadFileAsString();
        ASSERT_TRUE (dsp.isNotEmpty());
    }

    juce::File bundle;
    juce::String dsp;
};

TEST_F (Lv2Description, MaintainerHasTheWebsiteAndNoFileUrl)
{
    EXPECT_TRUE (dsp.contains ("foaf:homepage <https://vantorel.com> ;")) << dsp;
    EXPECT_FALSE (dsp.contains ("<>"));

    // A mailbox, if any, is a mailto: IRI; anything else resolves to a file URL in the bundle.
    for (const auto& line : juce::StringArray::fromLines (dsp))
    {
        if (line.contains ("foaf:mbox"))
        {
            EXPECT_TRUE (line.fromFirstOccurrenceOf ("<", false, false).startsWith ("mailto:")) << line;
        }
    }

    EXPECT_TRUE (dsp.contains ("\ta lv2:Plugin , lv2:EQPlugin , doap:Project ;"));
}

// Every error the validator reports comes from what the toolkit writes and the project cannot
// change: port properties on parameter properties (its marking of switches), the features it
// lists in ui.ttl and the program property of its preset.
TEST_F (Lv2Description, ValidatorFindsOnlyTheToolkitsKnownErrors)
{
    const juce::File validator ("/usr/bin/lv2_validate");

    if (! validator.existsAsFile())
        GTEST_SKIP() << "lv2_validate is not installed (Debian packages lv2-dev and sordi)";

    // The validator script splits its arguments on spaces, so it reads a copy without any.
    const auto scratch = juce::File::createTempFile ("q482-lv2-validate");
    const auto copy = scratch.getChildFile ("q482.lv2");
    ASSERT_TRUE (copy.createDirectory());

    juce::StringArray args { validator.getFullPathName() };

    for (const auto& name : { "manifest.ttl", "dsp.ttl", "ui.ttl" })
    {
        ASSERT_TRUE (bundle.getChildFile (name).copyFileTo (copy.getChildFile (name))) << name;
        args.add (copy.getChildFile (name).getFullPathName());
    }

    juce::ChildProcess child;
    ASSERT_TRUE (child.start (args));
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    scratch.deleteRecursively();

    ASSERT_TRUE (output.contains ("Found ")) << output;

    // Each error: its message, then (after blank lines) subject, predicate and object.
    auto lines = juce::StringArray::fromLines (output);
    lines.removeEmptyStrings();
    std::map<juce::String, int> errorsByPredicate;
    int errors = 0;
    const juce::StringArray knownPredicates { "http://lv2plug.in/ns/lv2core#portProperty",
                                              "http://lv2plug.in/ns/lv2core#extensionData",
                                              "http://lv2plug.in/ns/lv2core#optionalFeature",
                                              "https://vantorel.com/plugins/q482zentha:Program" };

    for (int i = 0; i + 2 < lines.size(); ++i)
    {
        if (! lines[i].startsWith ("error:"))
            continue;

        ++errors;
        const auto predicate = lines[i + 2].trim();
        errorsByPredicate[predicate]++;
        // clang-format off
        EXPECT_TRUE (knownPredicates.contains (predicate)) << lines[i] << "\n" << lines[i + 1] << "\n" << predicate;
        // clang-format on
    }

    // The switches: lv2:enumeration and lv2:toggled on each of the 27.
    EXPECT_EQ (errorsByPredicate["http://lv2plug.in/ns/lv2core#portProperty"], 54) << output;
    EXPECT_EQ (lineStartingWith (output, "Found").upToFirstOccurrenceOf (" ", false, false).getIntValue(), errors) << output;
}
