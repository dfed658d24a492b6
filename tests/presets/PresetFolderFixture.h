/*
 * Gives a test an empty presets folder inside a temporary home and short calls that add files and
 * folders by relative path.
 */
#pragma once

#include <juce_core/juce_core.h>

#include "common/PresetFiles.h"
#include "common/TemporaryHome.h"

using testsupport::TemporaryHome;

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
        return testsupport::addFile (root, relativePath, content);
    }

    juce::File addFolder (const juce::String& relativePath) const
    {
        return testsupport::addFolder (root, relativePath);
    }

    TemporaryHome home;
    // Built from home, so home must stay declared above it: members are initialised in the order
    // of their declaration.
    const juce::File root { home.presetsFolder() };
};

inline juce::StringArray namesOf (const juce::Array<juce::File>& files)
{
    return testsupport::fileNamesOf (files);
}
