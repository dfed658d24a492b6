/*
 * Lays out preset files and folders for a test under a presets folder inside a temporary home, and
 * turns file lists into names that are easy to compare.
 */
#pragma once

#include <juce_core/juce_core.h>

#include "TemporaryHome.h"

// A temporary presets folder with helpers to lay out small fixtures in it.
class PresetFolderFixture
{
public:
    PresetFolderFixture()
    {
        root.createDirectory();
    }

    juce::File add (const juce::String& relativePath, const juce::String& content = "preset") const
    {
        const auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (content);
        return file;
    }

    juce::File addFolder (const juce::String& relativePath) const
    {
        const auto folder = root.getChildFile (relativePath);
        folder.createDirectory();
        return folder;
    }

    // Must stay declared before root, whose initialiser reads home.folder.
    TemporaryHome home;
    const juce::File root { home.folder.getChildFile ("Documents/Vantorel/Q482 Zentha/Presets") };
};

// Keeps the order of the files, so a comparison also checks sorting.
inline juce::StringArray namesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;

    for (const auto& file : files)
        names.add (file.getFileName());

    return names;
}
