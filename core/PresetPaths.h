#pragma once

#include <juce_core/juce_core.h>

// Where the preset files live and which files count as presets, for the processor and the
// preset panel alike. Without a documents folder every folder here is the empty File: paths
// composed against an empty base would start at the file-system root, so nothing is created
// or written anywhere then.
namespace PresetPaths
{
// <documents>/Vantorel/Q482 Zentha/Presets below the given documents folder; empty when
// that folder's path is empty. Touches no file.
juce::File presetsFolderIn (const juce::File& documentsFolder);

// The presets folder below the machine's documents folder (or empty, as above).
juce::File presetsFolder();

// The favourites folder "FAV" inside the given presets folder; empty when that is empty.
juce::File favouritesFolderIn (const juce::File& presetsFolder);
juce::File favouritesFolder();

// Where the "Default" preset belongs inside the given presets folder; empty when that is empty.
juce::File defaultPresetIn (const juce::File& presetsFolder);

// The name ends with the preset extension in any letter case. A name test only: whether
// the file exists, and what it holds, is the caller's question.
bool isPresetFile (const juce::File& file);

// A preset file named "Default" in any letter case, in any folder. The panel protects every
// such file from renaming, deleting, dragging and importing, and the default-size rewrite
// reaches copies in sub-folders too.
bool hasDefaultPresetName (const juce::File& file);

// The "Default" preset itself: named as above and directly inside the presets folder. A copy
// in a sub-folder is not it. Never true for an empty presets folder.
bool isDefaultPreset (const juce::File& file, const juce::File& presetsFolder);
bool isDefaultPreset (const juce::File& file);
} // namespace PresetPaths
