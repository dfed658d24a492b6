// libFuzzer target for everything that reads a state from outside: host chunks, preset files and
// the favourites file. The first input byte picks the reader, the rest is its input. Each input
// must return (libFuzzer's -timeout), raise no sanitizer report, change nothing when it is
// refused, and leave every parameter finite and in range when it is accepted; the state then
// saved must be accepted again and restore to the same state.
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "FuzzChunk.h"
#include "platform/BoundedFileRead.h"
#include "platform/SafeXml.h"
#include "presets/FavoritesStore.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
struct Fixture
{
    Fixture()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX); // no preset files
        processor = std::make_unique<PluginProcessor>();
        scratch = juce::File::createTempFile (".Q482preset");
    }

    ~Fixture() { scratch.deleteFile(); }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<PluginProcessor> processor;
    juce::File scratch;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "state reader invariant broken: %s\n", what);
    std::abort();
}

juce::MemoryBlock chunkOf (PluginProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

void checkParameters (PluginProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        const auto& range = ranged->getNormalisableRange();
        const auto raw = processor.parameters.getRawParameterValue (ranged->paramID)->load();

        if (! std::isfinite (ranged->getValue()) || ! std::isfinite (raw) || raw < range.start || raw > range.end)
            fail ("a parameter is not finite or out of its range");
    }
}

// Restores a state the way the host or the preset manager does; refused input changes nothing.
void restore (PluginProcessor& processor, const void* data, size_t size)
{
    const auto before = chunkOf (processor);
    const int sizeInBytes = (int) std::min (size, (size_t) std::numeric_limits<int>::max());
    const bool accepted = PluginProcessor::parseStateChunk (data, sizeInBytes) != nullptr;

    processor.setStateInformation (data, sizeInBytes);

    if (! accepted && chunkOf (processor) != before)
        fail ("a refused state changed the state");

    if (! accepted)
        return;

    checkParameters (processor);

    const auto saved = chunkOf (processor);

    if (PluginProcessor::parseStateChunk (saved.getData(), (int) saved.getSize()) == nullptr)
        fail ("the state saved after an accepted state is refused");

    processor.setStateInformation (saved.getData(), (int) saved.getSize());

    if (chunkOf (processor) != saved)
        fail ("the state saved after an accepted state restores to another state");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    auto& f = fixture();
    auto& processor = *f.processor;
    const auto mode = data[0] % 4;
    ++data;
    --size;

    switch (mode)
    {
        case 0: // a host's chunk as given
            restore (processor, data, size);
            break;

        case 1: // XML text in a well-framed chunk, so the fuzzer reaches the parser at once
        {
            const auto chunk = chunkAround (data, size);
            restore (processor, chunk.getData(), chunk.getSize());
            break;
        }

        case 2: // a preset file: the bounded read, then the same restore
        {
            if (! f.scratch.replaceWithData (data, size))
                break;

            juce::MemoryBlock bytes;

            if (platform::readRegularFile (f.scratch, maxStateChunkBytes, bytes) == platform::FileReadResult::ok)
                restore (processor, bytes.getData(), bytes.getSize());

            break;
        }

        default: // a favourites file, read the way the preset panel reads it
        {
            if (! f.scratch.replaceWithData (data, size))
                break;

            const auto favourites = FavouritesStore (f.scratch).read();

            for (const auto& path : favourites)
                if (path.isEmpty())
                    std::abort(); // blank lines are dropped by the reader

            break;
        }
    }

    return 0;
}
