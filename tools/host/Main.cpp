// q482host: loads a VST3 or LV2 plug-in binary the way a DAW does and drives it from the
// command line: prints what the plug-in reports, sets parameters, loads and saves its state
// chunk and renders WAV files through it in host-sized blocks.

#include "platform/BoundedFileRead.h"
#include "platform/SafeFileWrite.h"
#include "tools/host/WavWriter.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

// The VST3 SDK's interfaces by their path inside the SDK: linking the toolkit's audio processors
// puts the SDK's folder on the include path, in whichever of its modules the SDK lives.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <cstring>
#include <iostream>
#include <limits>
#include <new>
#include <optional>

namespace
{
const char* const usageText =
    "usage: q482host <plugin.vst3 | plugin.lv2> [options]\n"
    "  --info                     print name, category, buses, latency, the program names and every\n"
    "                             parameter with its value text\n"
    "  --load-state <file>        load a state chunk file (for example a .Q482preset)\n"
    "  --set <id>=<text>          set a parameter from a value text, as typed into a host (repeatable;\n"
    "                             VST3 only: an LV2 host cannot read value texts by the plug-in's rules)\n"
    "  --set-normalised <id>=<v>  set a parameter's normalised value 0..1 (repeatable)\n"
    "  --block <n>                host block size for --process (default 512)\n"
    "  --process <in.wav> <out.wav>\n"
    "                             render a mono or stereo WAV file at its own rate (32-bit float out)\n"
    "  --save-state <file>        write the plug-in's state chunk to a file\n"
    "  --program <n>              choose the host's program (preset) n after the settings\n"
    "  --get <id>                 print one parameter's value text at the end (repeatable)\n"
    "Options run in this order: load-state, set, program, info, process, save-state, get\n"
    "(a VST3 plug-in that renders prints its info after rendering).\n"
    "usage: q482host --make-signal <out.wav> [seconds] [rate]\n"
    "                             write a stereo test signal (plucked chords and drum-like bursts)\n";

// Far above any state chunk or LV2 manifest a plug-in writes, far below what strains the machine.
constexpr size_t maxStateFileBytes = (size_t) 16 << 20;
constexpr size_t maxManifestBytes = (size_t) 4 << 20;

int fail (const juce::String& message)
{
    std::cerr << "q482host: " << message << std::endl;
    return 1;
}

// Reads a whole input file as the plug-in reads a preset: only a regular file (a named pipe or a
// device is never opened) of at most maxBytes bytes.
bool readInputFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& data, juce::String& error)
{
    const auto path = file.getFullPathName();

    switch (platform::readRegularFile (file, maxBytes, data))
    {
        case platform::FileReadResult::ok: return true;
        case platform::FileReadResult::missing: error = "cannot read " + path + ": there is no such file"; break;
        case platform::FileReadResult::notRegularFile: error = "cannot read " + path + ": it is no regular file"; break;
        case platform::FileReadResult::tooLarge: error = "cannot read " + path + ": it is larger than " + juce::String ((juce::int64) (maxBytes >> 20)) + " MB"; break;
        case platform::FileReadResult::readFailed: error = "cannot read " + path; break;
    }

    return false;
}

// Writes a whole file as the plug-in saves a preset: into a new file beside it that takes the name
// only once it is complete and on the disk. A read-only file, or one that is no plain file, is
// never replaced; on any failure the file there is as it was.
bool writeOutputFile (const juce::File& file, const void* data, size_t size, juce::String& error)
{
    const auto path = file.getFullPathName();

    if (file.exists() && ! platform::isWritablePlainFile (file))
        error = "cannot write " + path + ": it is read-only or no plain file, and was left as it was";
    else if (! platform::replaceFileContent (file, data, size))
        error = "cannot write " + path + " (is the disk full or the folder read-only?); nothing there was changed";
    else
        return true;

    return false;
}

bool isLv2Bundle (const juce::File& f)
{
    return f.isDirectory() && platform::isRegularFile (f.getChildFile ("manifest.ttl"));
}

// The plug-in URI of an LV2 bundle is the subject of its "a lv2:Plugin" statement.
juce::String findLv2Uri (const juce::File& bundle)
{
    juce::MemoryBlock manifest;
    juce::String error;

    if (! readInputFile (bundle.getChildFile ("manifest.ttl"), maxManifestBytes, manifest, error))
        return {};

    const auto lines = juce::StringArray::fromLines (manifest.toString());

    for (int i = 0; i + 1 < lines.size(); ++i)
    {
        const auto subject = lines[i].trim();

        if (subject.startsWith ("<") && subject.endsWith (">") && lines[i + 1].contains ("a lv2:Plugin"))
            return subject.substring (1, subject.length() - 1);
    }

    return {};
}

struct LoadedPlugin
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    bool isLv2 = false;
};

LoadedPlugin loadPlugin (juce::AudioPluginFormatManager& formats, const juce::File& file,
                         double sampleRate, int blockSize, juce::String& error)
{
    LoadedPlugin loaded;
    juce::OwnedArray<juce::PluginDescription> found;
    juce::String identifier = file.getFullPathName();

    for (auto* format : formats.getFormats())
    {
        const bool lv2Format = format->getName() == "LV2";

        if (lv2Format != isLv2Bundle (file))
            continue;

        if (lv2Format)
        {
            // The format has read its default folders (~/.lv2 among them) when it was made;
            // reading one of them again reloads its bundles, with a warning for each.
            const auto folder = file.getParentDirectory();
            const auto defaults = format->getDefaultLocationsToSearch();
            bool folderIsRead = false;

            for (int i = 0; i < defaults.getNumPaths(); ++i)
                folderIsRead = folderIsRead || defaults[i] == folder;

            if (! folderIsRead)
                format->searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), false, false);

            identifier = findLv2Uri (file);
        }

        format->findAllTypesForFile (found, identifier);

        if (! found.isEmpty())
        {
            loaded.isLv2 = lv2Format;
            break;
        }
    }

    if (found.isEmpty())
    {
        error = "no VST3 or LV2 plug-in found in " + file.getFullPathName();
        return loaded;
    }

    loaded.instance = formats.createPluginInstance (*found[0], sampleRate, blockSize, error);
    return loaded;
}

// The hosted VST3 parameter ids are hashes of the plug-in's own string ids, the hosted LV2 ids
// end in ":" and the plug-in's id. Accept the plug-in's id, the hosted id or the name.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& id)
{
    const auto vst3Hash = juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);

    for (auto* p : plugin.getParameters())
    {
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
        {
            const auto hostedId = hosted->getParameterID();

            if (hostedId == id || hostedId == vst3Hash || hostedId.endsWith (":" + id))
                return p;
        }
    }

    for (auto* p : plugin.getParameters())
        if (p->getName (256) == id)
            return p;

    return nullptr;
}

juce::String describeBus (const juce::AudioProcessor::Bus* bus)
{
    if (bus == nullptr)
        return "none";

    return bus->getName() + " (" + bus->getCurrentLayout().getDescription() + ", "
           + juce::String (bus->getNumberOfChannels()) + " ch" + (bus->isEnabled() ? "" : ", disabled") + ")";
}

// A VST3 host reads the program lists through the component's unit information even when
// the plug-in has no program-change parameter (the toolkit's hosting classes list programs only
// through that parameter).
struct Vst3ProgramLister : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override
    {
        isVst3 = true;
        auto* component = client.getIComponentPtr();
        Steinberg::Vst::IUnitInfo* units = nullptr;

        if (component == nullptr
            || component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&units)) != Steinberg::kResultOk
            || units == nullptr)
            return;

        for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
        {
            Steinberg::Vst::ProgramListInfo info {};

            if (units->getProgramListInfo (list, info) != Steinberg::kResultOk)
                continue;

            for (Steinberg::int32 program = 0; program < info.programCount; ++program)
            {
                Steinberg::Vst::String128 name {};

                if (units->getProgramName (info.id, program, name) == Steinberg::kResultOk)
                    names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
                else
                    names.add ({});
            }
        }

        units->release();
    }

    bool isVst3 = false;
    juce::StringArray names;
};

juce::StringArray findProgramNames (juce::AudioPluginInstance& plugin)
{
    Vst3ProgramLister lister;
    plugin.getExtensions (lister);

    if (lister.isVst3)
        return lister.names;

    juce::StringArray names;

    for (int i = 0; i < plugin.getNumPrograms(); ++i)
        names.add (plugin.getProgramName (i));

    return names;
}

void printInfo (juce::AudioPluginInstance& plugin)
{
    const auto programNames = findProgramNames (plugin);

    std::cout << "name: " << plugin.getName() << "\n"
              << "category: " << plugin.getPluginDescription().category << "\n"
              << "input: " << describeBus (plugin.getBus (true, 0)) << "\n"
              << "output: " << describeBus (plugin.getBus (false, 0)) << "\n"
              << "latency: " << plugin.getLatencySamples() << "\n"
              << "programs: " << programNames.size() << "\n";

    for (int i = 0; i < programNames.size(); ++i)
        std::cout << "  program " << i << "\t" << programNames[i] << "\n";

    std::cout << "parameters: " << plugin.getParameters().size() << "\n";

    for (auto* p : plugin.getParameters())
    {
        juce::String id;

        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            id = hosted->getParameterID();

        std::cout << "  " << p->getParameterIndex() << "\t" << id << "\t" << p->getName (256) << "\t"
                  << juce::String (p->getValue(), 6) << "\t" << p->getCurrentValueAsText() << "\n";
    }

    std::cout.flush();
}

// A VST3 host keeps the component state (which for this plug-in is its own chunk) inside an
// XML wrapper; an LV2 host keeps it as a base64 text property of the plug-in's saved state.
// The property under which the toolkit's LV2 wrapper stores the chunk.
const char* const lv2StateKey = ":StateString>";

// The toolkit's VST3 wrapper appends its own data to the plug-in's chunk: 8 zero bytes, the
// data, its 64-bit size and the text "JUCEPrivateData". The wrapper strips it again on load, so
// without it the chunk loads the same and is what the plug-in itself writes to a preset file.
void removeToolkitVst3Suffix (juce::MemoryBlock& chunk)
{
    static constexpr char identifier[] = "JUCEPrivateData";
    constexpr auto identifierSize = sizeof (identifier) - 1;
    const auto size = chunk.getSize();

    if (size < identifierSize + 2 * sizeof (juce::int64))
        return;

    const auto* bytes = static_cast<const char*> (chunk.getData());

    if (std::memcmp (bytes + size - identifierSize, identifier, identifierSize) != 0)
        return;

    juce::uint64 privateSize = 0;
    std::memcpy (&privateSize, bytes + size - identifierSize - sizeof (juce::uint64), sizeof (privateSize));
    privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);

    const auto suffixSize = (juce::uint64) (identifierSize + 2 * sizeof (juce::int64)) + privateSize;

    if (privateSize <= (juce::uint64) size && suffixSize <= (juce::uint64) size)
        chunk.setSize ((size_t) ((juce::uint64) size - suffixSize));
}

bool readStateChunk (juce::AudioPluginInstance& plugin, bool isLv2, juce::MemoryBlock& chunk)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);

    if (! isLv2)
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

        if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
            return false;

        if (! chunk.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText()))
            return false;

        removeToolkitVst3Suffix (chunk);
        return true;
    }

    const auto text = hostState.toString();
    const auto key = text.indexOf (lv2StateKey);

    if (key < 0)
        return false;

    const auto open = text.indexOfChar (key, '"');
    const auto close = open < 0 ? -1 : text.indexOfChar (open + 1, '"');

    if (close < 0)
        return false;

    return chunk.fromBase64Encoding (text.substring (open + 1, close));
}

bool writeStateChunk (juce::AudioPluginInstance& plugin, bool isLv2, const juce::MemoryBlock& chunk)
{
    if (! isLv2)
    {
        juce::XmlElement xml ("VST3PluginState");
        xml.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
        juce::MemoryBlock hostState;
        juce::AudioProcessor::copyXmlToBinary (xml, hostState);
        plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
        return true;
    }

    // Take the plug-in's own saved state as the template and swap in the new chunk.
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    auto text = hostState.toString();
    const auto key = text.indexOf (lv2StateKey);
    const auto open = key < 0 ? -1 : text.indexOfChar (key, '"');
    const auto close = open < 0 ? -1 : text.indexOfChar (open + 1, '"');

    if (close < 0)
        return false;

    text = text.replaceSection (open + 1, close - open - 1, chunk.toBase64Encoding());

    // Drop the template's port values: restoring them would put the old parameter values back
    // over the new chunk on the next run.
    const auto ports = text.indexOf ("lv2:port [");
    const auto stateStart = text.indexOf ("state:state [");

    if (ports >= 0 && stateStart > ports)
        text = text.replaceSection (ports, stateStart - ports, {});
    plugin.setStateInformation (text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
    return true;
}

juce::File fileArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// The whole file is made in memory first and then written as one checked write, so an earlier
// file of that name (the input itself, too) stays whole until the new one is complete.
bool writeWav (const juce::File& outFile, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error)
{
    juce::MemoryBlock bytes;

    try
    {
        std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
        // The writer owns the stream and completes the header when it goes, at the end of this block.
        auto writer = createWavWriter (stream, sampleRate, audio.getNumChannels(), 32);

        if (writer == nullptr)
            return (error = "cannot make a WAV file of " + juce::String (audio.getNumChannels()) + " channels at "
                            + juce::String (sampleRate) + " Hz"),
                   false;

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return (error = "cannot write " + outFile.getFullPathName()), false;
    }
    catch (const std::bad_alloc&)
    {
        return (error = "not enough memory for the output " + outFile.getFullPathName()), false;
    }

    return writeOutputFile (outFile, bytes.getData(), bytes.getSize(), error);
}

// A few seconds of material that shows a colouring effect: plucked chords with
// harmonics across the band range and short noise bursts, slightly different per side.
juce::AudioBuffer<float> makeDemoSignal (double seconds, double sampleRate)
{
    const auto length = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> audio (2, length);
    audio.clear();
    juce::Random random (482);
    const double chordRoots[] = { 110.0, 146.83, 130.81, 98.0 };
    const auto noteLength = (int) (sampleRate * 0.5);

    for (int start = 0, note = 0; start < length; start += noteLength, ++note)
    {
        const auto root = chordRoots[note % 4];

        for (int ch = 0; ch < 2; ++ch)
        {
            auto* out = audio.getWritePointer (ch);

            for (int i = 0; i < noteLength && start + i < length; ++i)
            {
                const auto t = i / sampleRate;
                const auto envelope = std::exp (-4.0 * t);
                double v = 0.0;

                for (int h = 1; h <= 12; ++h)
                    for (const auto ratio : { 1.0, 1.25, 1.5 })
                        v += std::sin (juce::MathConstants<double>::twoPi * root * ratio * h * (1.0 + 0.001 * ch) * t) / (h * 3.0);

                const auto burst = (note % 2 == 1 && t < 0.03) ? (random.nextFloat() * 2.0f - 1.0f) * std::exp (-80.0 * t) : 0.0;
                out[start + i] = (float) (0.25 * envelope * v + 0.5 * burst);
            }
        }
    }

    return audio;
}

// The frames an audio file really holds: its header's count, cut to what lies on the disk. A
// recorder that never finished a take leaves a placeholder count (up to 4 GB) in the header, and a
// take cut short claims more than it has, so the header alone never sizes a buffer. The toolkit's
// memory-mapped reader knows where the audio starts and maps no more than the file has; where it
// cannot map the file (no address space for it, or the file ends before its audio starts), the
// file's whole size bounds the count.
std::optional<juce::int64> findFramesHeld (juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader,
                                           const juce::File& file)
{
    if (reader.lengthInSamples <= 0)
        return (juce::int64) 0;

    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat (i);

        if (format->getFormatName() != reader.getFormatName())
            continue;

        std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped (format->createMemoryMappedReader (file));

        if (mapped != nullptr && mapped->mapEntireFile())
            return juce::jlimit ((juce::int64) 0, reader.lengthInSamples, mapped->getMappedSection().getEnd());
    }

    const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);

    if (bytesPerFrame <= 0)
        return std::nullopt;

    return juce::jmin (reader.lengthInSamples, file.getSize() / bytesPerFrame);
}

bool processFile (juce::AudioPluginInstance& plugin, const juce::File& inFile, const juce::File& outFile,
                  int blockSize, juce::String& error)
{
    // Checked before anything opens it: a named pipe would block the tool, a device never ends.
    if (! platform::isRegularFile (inFile))
        return (error = "cannot read " + inFile.getFullPathName() + (inFile.exists() ? ": it is no regular file" : ": there is no such file")),
               false;

    juce::AudioFormatManager audioFormats;
    audioFormats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (audioFormats.createReaderFor (inFile));

    if (reader == nullptr)
        return (error = "cannot read " + inFile.getFullPathName()), false;

    const auto channels = (int) reader->numChannels;

    if (channels != 1 && channels != 2)
        return (error = "only mono and stereo files are processed"), false;

    const auto framesHeld = findFramesHeld (audioFormats, *reader, inFile);

    if (! framesHeld)
        return (error = "cannot read the audio in " + inFile.getFullPathName()), false;

    constexpr auto maxFrames = std::numeric_limits<int>::max();

    if (*framesHeld > maxFrames)
        return (error = inFile.getFullPathName() + " holds " + juce::String (*framesHeld) + " frames, more than the "
                        + juce::String (maxFrames) + " this tool can process at once"),
               false;

    const auto length = (int) *framesHeld;
    juce::AudioBuffer<float> audio;

    try
    {
        audio.setSize (channels, length);
    }
    catch (const std::bad_alloc&)
    {
        return (error = "not enough memory for the " + juce::String (length) + " frames of " + inFile.getFullPathName()), false;
    }

    if (! reader->read (&audio, 0, length, 0, true, true))
        return (error = "cannot read the audio in " + inFile.getFullPathName()), false;

    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! plugin.setBusesLayout (layout))
        return (error = "the plug-in refuses the " + set.getDescription() + " layout"), false;

    const auto sampleRate = reader->sampleRate;
    plugin.setNonRealtime (true);
    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    // Rendered in place: each block's output replaces the input it was made from.
    const auto bufferChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(), channels);
    juce::AudioBuffer<float> block (bufferChannels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, length - start);
        block.setSize (bufferChannels, n, false, false, true);
        block.clear();

        for (int ch = 0; ch < channels; ++ch)
            block.copyFrom (ch, 0, audio, ch, start, n);

        plugin.processBlock (block, midi);

        for (int ch = 0; ch < channels; ++ch)
            audio.copyFrom (ch, start, block, ch, 0, n);
    }

    plugin.releaseResources();
    return writeWav (outFile, audio, sampleRate, error);
}

bool failed (const juce::String& message)
{
    fail (message);
    return false;
}

int makeSignalCommand (const juce::StringArray& args)
{
    if (args.size() < 2)
        return fail (usageText);

    const auto seconds = args.size() > 2 ? juce::jlimit (0.1, 60.0, args[2].getDoubleValue()) : 4.0;
    const auto rate = args.size() > 3 ? juce::jlimit (8000.0, 384000.0, args[3].getDoubleValue()) : 48000.0;

    juce::String error;

    if (! writeWav (fileArgument (args[1]), makeDemoSignal (seconds, rate), rate, error))
        return fail (error);

    return 0;
}

struct HostOptions
{
    juce::File pluginFile;
    bool info = false;
    int blockSize = 512;
    int program = -1;
    juce::String loadState, saveState, processIn, processOut;
    juce::StringArray sets, normalisedSets, gets;
};

// Reports what is wrong and gives nothing back for an unknown option or an unusable block size.
std::optional<HostOptions> parseOptions (const juce::StringArray& args)
{
    HostOptions options;
    options.pluginFile = fileArgument (args[0]);

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& a = args[i];
        const bool hasValue = i + 1 < args.size();

        // clang-format off
        if (a == "--info")                                 options.info = true;
        else if (a == "--load-state" && hasValue)          options.loadState = args[++i];
        else if (a == "--save-state" && hasValue)          options.saveState = args[++i];
        else if (a == "--set" && hasValue)                 options.sets.add (args[++i]);
        else if (a == "--set-normalised" && hasValue)      options.normalisedSets.add (args[++i]);
        else if (a == "--get" && hasValue)                 options.gets.add (args[++i]);
        else if (a == "--block" && hasValue)               options.blockSize = args[++i].getIntValue();
        else if (a == "--program" && hasValue)             options.program = args[++i].getIntValue();
        else if (a == "--process" && i + 2 < args.size())  { options.processIn = args[++i]; options.processOut = args[++i]; }
        // clang-format on
        else
        {
            fail ("unknown or incomplete option " + a + "\n" + usageText);
            return std::nullopt;
        }
    }

    if (options.blockSize < 1 || options.blockSize > 65536)
    {
        fail ("block size must be 1 to 65536");
        return std::nullopt;
    }

    return options;
}

bool applySetting (juce::AudioPluginInstance& plugin, const juce::String& setting, bool normalised)
{
    const auto id = setting.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = setting.fromFirstOccurrenceOf ("=", false, false).trim();
    auto* p = findParameter (plugin, id);

    if (p == nullptr || ! setting.containsChar ('='))
        return false;

    const auto v = normalised ? value.getFloatValue() : p->getValueForText (value);
    p->beginChangeGesture();
    p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, v));
    p->endChangeGesture();
    return true;
}

bool applyStateAndSettings (juce::AudioPluginInstance& plugin, bool isLv2, const HostOptions& options)
{
    if (options.loadState.isNotEmpty())
    {
        juce::MemoryBlock chunk;
        juce::String error;

        if (! readInputFile (fileArgument (options.loadState), maxStateFileBytes, chunk, error))
            return failed (error);

        if (! writeStateChunk (plugin, isLv2, chunk))
            return failed ("the plug-in's state cannot be replaced");
    }

    // An LV2 host reads a value text as the port's plain value, not by the plug-in's own text
    // rules ("1" leaves a switch off, "50" is not 50 %), so value texts are refused there.
    if (isLv2 && ! options.sets.isEmpty())
        return failed ("--set takes value texts only for a VST3 plug-in; an LV2 host cannot read them by the"
                       // clang-format off
                       " plug-in's own rules. Use --set-normalised " + options.sets[0].upToFirstOccurrenceOf ("=", true, false) + "<0..1>");
    // clang-format on

    for (auto& s : options.sets)
        if (! applySetting (plugin, s, false))
            return failed ("no parameter for --set " + s);

    for (auto& s : options.normalisedSets)
        if (! applySetting (plugin, s, true))
            return failed ("no parameter for --set-normalised " + s);

    return true;
}

void runOneSilentBlock (juce::AudioPluginInstance& plugin, int blockSize)
{
    plugin.prepareToPlay (44100.0, blockSize);
    juce::AudioBuffer<float> silence (juce::jmax (2, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
    silence.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (silence, midi);
    plugin.releaseResources();
}

bool renderFile (juce::AudioPluginInstance& plugin, const HostOptions& options)
{
    juce::String error;

    if (! processFile (plugin, fileArgument (options.processIn), fileArgument (options.processOut), options.blockSize, error))
        return failed (error);

    std::cout << "wrote " << fileArgument (options.processOut).getFullPathName() << " (latency "
              << plugin.getLatencySamples() << " samples)" << std::endl;
    return true;
}

bool saveState (juce::AudioPluginInstance& plugin, bool isLv2, const juce::String& path)
{
    juce::MemoryBlock chunk;

    if (! readStateChunk (plugin, isLv2, chunk))
        return failed ("the plug-in's state cannot be read");

    juce::String error;

    if (! writeOutputFile (fileArgument (path), chunk.getData(), chunk.getSize(), error))
        return failed (error);

    return true;
}

bool reportValues (juce::AudioPluginInstance& plugin, const juce::StringArray& ids)
{
    for (auto& id : ids)
    {
        auto* p = findParameter (plugin, id);

        if (p == nullptr)
            return failed ("no parameter " + id);

        std::cout << id << " = " << p->getCurrentValueAsText() << std::endl;
    }

    return true;
}

int run (const juce::StringArray& args)
{
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h")
    {
        std::cout << usageText;
        return args.isEmpty() ? 1 : 0;
    }

    if (args[0] == "--make-signal")
        return makeSignalCommand (args);

    const auto options = parseOptions (args);

    if (! options)
        return 1;

    juce::AudioPluginFormatManager formats;
   #if JUCE_MAJOR_VERSION >= 8
    formats.addFormat (std::make_unique<juce::VST3PluginFormat>());
    formats.addFormat (std::make_unique<juce::LV2PluginFormat>());
   #else
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::LV2PluginFormat());
   #endif

    juce::String error;
    auto loaded = loadPlugin (formats, options->pluginFile, 44100.0, options->blockSize, error);

    if (loaded.instance == nullptr)
        return fail ("cannot load " + options->pluginFile.getFullPathName() + (error.isNotEmpty() ? ": " + error : juce::String()));

    auto& plugin = *loaded.instance;

    if (! applyStateAndSettings (plugin, loaded.isLv2, *options))
        return 1;

    if (options->program >= 0)
    {
        if (options->program >= plugin.getNumPrograms())
            return fail ("no program " + juce::String (options->program));

        // The settings reach an LV2 plug-in in the next block; run it first, so that they do
        // not arrive after the program and override it.
        runOneSilentBlock (plugin, options->blockSize);
        plugin.setCurrentProgram (options->program);
    }

    // A DAW runs a plug-in before it relies on what the plug-in reports: the latency is known
    // only once it is prepared, and an LV2 plug-in reads its control ports only while it runs.
    // One silent block settles both before anything is read back. A VST3 plug-in that is about
    // to render is left unprepared until then, so the file starts from a fresh preparation
    // exactly as in a DAW that starts playback.
    const bool settleFirst = loaded.isLv2 || options->processIn.isEmpty();

    if (settleFirst)
        runOneSilentBlock (plugin, options->blockSize);

    if (options->info && settleFirst)
        printInfo (plugin);

    if (options->processIn.isNotEmpty() && ! renderFile (plugin, *options))
        return 1;

    if (options->info && ! settleFirst)
        printInfo (plugin);

    if (options->saveState.isNotEmpty() && ! saveState (plugin, loaded.isLv2, options->saveState))
        return 1;

    return reportValues (plugin, options->gets) ? 0 : 1;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto result = run (args);
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
