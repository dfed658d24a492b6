/*
 * Builds the preset paths step by step from the documents folder and sorts files by name and
 * place. An empty base comes back as an empty File at each step, so callers need test only the
 * final result. No path is kept here between calls.
 */
#include "core/PresetPaths.h"

#include "core/Constants.h"
#include "platform/SpecialFolders.h"

namespace PresetPaths
{
static bool isUnknown (const juce::File& folder)
{
    // Looks at the path text only: a folder that does not exist on disk yet still counts as known.
    return folder.getFullPathName().isEmpty();
}

juce::File presetsFolderIn (const juce::File& documentsFolder)
{
    if (isUnknown (documentsFolder))
        return {};

    return documentsFolder.getChildFile (makerFolderName).getChildFile (productFolderName).getChildFile ("Presets");
}

juce::File presetsFolder()
{
    return presetsFolderIn (platform::getCommonDocumentsFolder());
}

juce::File favouritesFolderIn (const juce::File& folder)
{
    return isUnknown (folder) ? juce::File() : folder.getChildFile ("FAV");
}

juce::File favouritesFolder()
{
    return favouritesFolderIn (presetsFolder());
}

juce::File defaultPresetIn (const juce::File& folder)
{
    return isUnknown (folder) ? juce::File() : folder.getChildFile (defaultPresetName + presetExtension);
}

// Names on disk match ignoring case; the toolkit's wildcards would not on Linux.
bool isPresetFile (const juce::File& file)
{
    return file.getFileName().endsWithIgnoreCase (presetExtension);
}

bool hasDefaultPresetName (const juce::File& file)
{
    return file.getFileName().equalsIgnoreCase (defaultPresetName + presetExtension);
}

// With presets folder P, a Default file in P/FAV fails because its parent is P/FAV, not P.
bool isDefaultPreset (const juce::File& file, const juce::File& folder)
{
    // The folder comparison follows the platform: ignoring case where file names do.
    return ! isUnknown (folder) && hasDefaultPresetName (file) && file.getParentDirectory() == folder;
}

bool isDefaultPreset (const juce::File& file)
{
    return isDefaultPreset (file, presetsFolder());
}
} // namespace PresetPaths
