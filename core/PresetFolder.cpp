#include "core/PresetFolder.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"
#include "platform/BoundedFileRead.h"

PresetFolder::PresetFolder()
    : presetsFolder (PresetPaths::presetsFolder())
{
}

static void addPresetFiles (juce::Array<juce::File>& list, const juce::File& folder, bool recursive)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, recursive, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
        if (PresetPaths::isPresetFile (entry.getFile()))
            list.add (entry.getFile());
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
    for (const auto& file : files)
        if (PresetPaths::isDefaultPreset (file, presetsFolder))
            return files;

    jassert (parameterState != nullptr && undoManager != nullptr);

    const auto file = PresetPaths::defaultPresetIn (presetsFolder);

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
            state.appendChild (entry, undoManager);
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

        // replaceWithData writes a temporary file and moves it into place, so a failed write
        // leaves no empty or partial "Default" behind.
        file.replaceWithData (chunk.getData(), chunk.getSize());
    }

    files.add (file);
    return files;
}

juce::Array<juce::File> PresetFolder::findPresetFiles (juce::Array<juce::File> files) const
{
    if (! presetsFolder.isDirectory())
        return files;

    // Links are not followed: the deletion below must stay inside the presets folder.
    juce::Array<juce::File> found;
    addPresetFiles (found, presetsFolder, true);

    for (const auto& file : found)
        if (file.getFileName().startsWithChar ('.'))
            file.deleteFile();

    addPresetFiles (files, presetsFolder, true);
    return files;
}
