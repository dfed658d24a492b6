#include "core/PresetFolder.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"
#include "platform/BoundedFileRead.h"
#include "platform/FolderListing.h"
#include "platform/SafeFileWrite.h"

PresetFolder::PresetFolder()
    : presetsFolder (PresetPaths::presetsFolder())
{
}

// Every file of the folder and, when recursive, of its sub-folders at their places; linked
// folders are never entered, so nothing done to the files reaches outside the folder.
template <typename Function>
static void forEachFileBelow (const juce::File& folder, bool recursive, Function&& function)
{
    for (const auto& entry : platform::listFolder (folder))
    {
        if (! entry.isFolder)
            function (entry.file);
        else if (recursive && ! entry.isLink)
            forEachFileBelow (entry.file, true, function);
    }
}

static void addPresetFiles (juce::Array<juce::File>& list, const juce::File& folder, bool recursive)
{
    // clang-format off
    forEachFileBelow (folder, recursive, [&list] (const juce::File& file)
    {
        // clang-format on
        if (PresetPaths::isPresetFile (file))
            list.add (file);
    });
}

// The hidden temporary file the toolkit's File::replaceWithData writes beside a preset:
// "." + the preset's name + "_temp" + up to eight hexadecimal digits (a number after them when
// that name was taken) + the preset's extension. Earlier versions saved through it, so an
// interrupted save may have left one.
static bool isToolkitTemporaryName (const juce::String& fileName)
{
    if (! fileName.startsWithChar ('.') || ! fileName.endsWithIgnoreCase (presetExtension))
        return false;

    const auto middle = fileName.substring (1, fileName.length() - presetExtension.length());
    const auto marker = middle.lastIndexOf ("_temp");

    if (marker <= 0)
        return false;

    const auto tail = middle.substring (marker + 5);
    const auto number = tail.upToFirstOccurrenceOf ("_", false, false);
    const auto counter = tail.fromFirstOccurrenceOf ("_", false, false);

    return number.isNotEmpty() && number.length() <= 12 && number.containsOnly ("0123456789abcdef")
           && (! tail.containsChar ('_') || (counter.isNotEmpty() && counter.containsOnly ("0123456789")));
}

// "._" files are the companions another system writes beside a file it copied; one that holds
// a preset was put there on purpose and stays.
static bool isForeignCompanionFile (const juce::File& file)
{
    if (! file.getFileName().startsWith ("._") || ! PresetPaths::isPresetFile (file))
        return false;

    juce::MemoryBlock bytes;
    return platform::readRegularFile (file, maxStateChunkBytes, bytes) == platform::FileReadResult::ok
           && (bytes.isEmpty() || PluginProcessor::parseStateChunk (bytes.getData(), (int) bytes.getSize()) == nullptr);
}

// The temporary files of a write: the current form, and the forms earlier versions wrote.
static bool isTemporaryOfAWrite (const juce::String& fileName)
{
    return platform::isTemporaryName (fileName) || platform::targetNameOfTemporary (fileName).endsWithIgnoreCase (presetExtension)
           || isToolkitTemporaryName (fileName);
}

static void deleteLeftoversBelow (const juce::File& folder)
{
    // clang-format off
    forEachFileBelow (folder, true, [] (const juce::File& file)
    {
        // clang-format on
        // Another instance or process may be saving through a temporary file right now:
        // only one that is old and not held is a leftover.
        if (isTemporaryOfAWrite (file.getFileName()))
            platform::removeAbandonedTemporary (file);
        else if (isForeignCompanionFile (file))
            file.deleteFile();
    });
}

void PresetFolder::scanPresetFolder (PluginProcessor& processor)
{
    // Without a documents folder there is no presets folder: nothing to write, nothing to load.
    if (presetsFolder == juce::File())
        return;

    juce::Array<juce::File> files;

    if (presetsFolder.isDirectory())
        addPresetFiles (files, presetsFolder, false);

    loadDefaultPreset (processor, writeDefaultPreset (files));
}

void PresetFolder::loadDefaultPreset (PluginProcessor& processor)
{
    if (presetsFolder == juce::File() || ! presetsFolder.isDirectory())
        return;

    juce::Array<juce::File> files;
    addPresetFiles (files, presetsFolder, false);
    loadDefaultPreset (processor, files);
}

void PresetFolder::loadDefaultPreset (PluginProcessor& processor, const juce::Array<juce::File>& files)
{
    for (const auto& file : files)
    {
        if (! PresetPaths::isDefaultPreset (file, presetsFolder))
            continue;

        juce::MemoryBlock bytes;

        // Bounded and regular files only: this runs in every constructor, a host's scan included.
        if (platform::readRegularFile (file, maxStateChunkBytes, bytes) == platform::FileReadResult::ok)
            processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
    }
}

juce::Array<juce::File> PresetFolder::writeDefaultPreset (juce::Array<juce::File> files)
{
    // An empty Default is what a full disk left behind: written again like a missing one.
    juce::File emptyDefault;

    for (const auto& file : files)
    {
        if (! PresetPaths::isDefaultPreset (file, presetsFolder))
            continue;

        if (! platform::isRegularFile (file) || file.getSize() > 0)
            return files;

        emptyDefault = file;
    }

    jassert (parameterState != nullptr);

    const auto file = emptyDefault != juce::File() ? emptyDefault : PresetPaths::defaultPresetIn (presetsFolder);

    if (parameterState == nullptr || file == juce::File())
        return files;

    file.getParentDirectory().createDirectory();

    {
        // Same lock as every other writer and copier of the tree.
        juce::CriticalSection unowned;
        auto* treeLock = findStateTreeLock (*parameterState);
        const juce::ScopedLock lock (treeLock != nullptr ? *treeLock : unowned);
        auto& state = parameterState->state;

        const std::pair<juce::String, juce::var> entries[] { { presetNameEntryId, defaultPresetName },
                                                             { widthEntryId, (double) editorDesignWidth },
                                                             { heightEntryId, (double) editorDesignHeight } };

        for (const auto& [id, value] : entries)
        {
            juce::ValueTree entry (extraSection);
            entry.setProperty ("id", id, nullptr);
            entry.setProperty ("value", value, nullptr);
            state.appendChild (entry, nullptr);
        }
    }

    juce::ValueTree copy;

    {
        juce::CriticalSection unowned;
        auto* treeLock = findStateTreeLock (*parameterState);
        const juce::ScopedLock lock (treeLock != nullptr ? *treeLock : unowned);
        copy = parameterState->copyState();
    }

    if (auto xml = copy.createXml())
    {
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*xml, chunk);

        // A failed write leaves no empty or partial "Default" behind, so a later instance
        // writes it again; a Default another instance wrote meanwhile is never replaced.
        if (emptyDefault != juce::File())
            platform::replaceFileContent (file, chunk.getData(), chunk.getSize());
        else
            platform::writeNewFileContent (file, chunk.getData(), chunk.getSize());
    }

    files.addIfNotAlreadyThere (file);
    return files;
}

juce::Array<juce::File> PresetFolder::findPresetFiles (juce::Array<juce::File> files) const
{
    if (! presetsFolder.isDirectory())
        return files;

    deleteLeftoversBelow (presetsFolder);

    addPresetFiles (files, presetsFolder, true);
    return files;
}
