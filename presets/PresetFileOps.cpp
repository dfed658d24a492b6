#include "presets/PresetFileOps.h"

#include "platform/FolderListing.h"
#include "platform/BoundedFileRead.h"
#include "platform/FileOps.h"
#include "platform/SafeFileWrite.h"

#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"

#include <limits>

namespace PresetFileOps
{
juce::File presetFileForStateName (const juce::String& name)
{
    const auto root = PresetPaths::presetsFolder();

    if (root.getFullPathName().isEmpty())
        return {};

    return root.getChildFile (name + presetExtension);
}

juce::String stateNameForPresetFile (const juce::File& file)
{
    const auto rel = file.getRelativePathFrom (PresetPaths::presetsFolder());
    return rel.substring (0, juce::jmax (0, rel.length() - presetExtension.length()));
}

static bool hasDotComponents (const juce::String& path)
{
    juce::StringArray parts;
    parts.addTokens (path, juce::File::getSeparatorString(), {});

    return parts.contains (".") || parts.contains ("..");
}

// True when the folder, with its links resolved, is the base folder or lies below it: a linked
// folder inside the presets folder may lead anywhere.
static bool resolvesInside (const juce::File& folderToCheck, const juce::File& base)
{
    const auto resolved = platform::resolveLinks (folderToCheck);
    const auto resolvedBase = platform::resolveLinks (base);

    return resolved.isNotEmpty() && resolvedBase.isNotEmpty() && platform::isSameOrBelowPath (resolved, resolvedBase);
}

bool isInsideFolder (const juce::File& file, const juce::File& folder, bool folderItselfCounts)
{
    const auto path = file.getFullPathName();
    const auto folderPath = folder.getFullPathName();

    if (path.isEmpty() || folderPath.isEmpty() || hasDotComponents (path) || hasDotComponents (folderPath))
        return false;

    if (file == folder)
        return folderItselfCounts;

    // The item itself may be a link (renaming or trashing it acts on the link), but the folder
    // that holds it must really be the presets folder or one below it.
    return file.isAChildOf (folder) && resolvesInside (file.getParentDirectory(), folder);
}

bool canCreateInside (const juce::File& target, const juce::File& folder)
{
    return isInsideFolder (target, folder, true) && resolvesInside (target, folder);
}

bool isSameFileIgnoringCase (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName().equalsIgnoreCase (b.getFullPathName());
}

bool folderHoldsNameIgnoringCase (const juce::File& folder, const juce::String& fileName, const juce::String& except)
{
    if (! folder.isDirectory())
        return false;

    for (const auto& entry : platform::listFolder (folder))
    {
        const auto name = entry.file.getFileName();

        if (name.equalsIgnoreCase (fileName) && name != except)
            return true;
    }

    return false;
}

juce::String displayNameOf (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}

juce::String folderNameOf (const juce::File& folder)
{
    return folder.getFileName();
}

bool writeNewFile (const juce::File& target, const juce::MemoryBlock& data)
{
    // Written beside the target under a hidden name first, every write checked, then put in
    // place by an operation that fails when the name has been taken in the meantime.
    return platform::writeNewFileContent (target, data.getData(), data.getSize());
}

bool readPresetFile (const juce::File& file, juce::MemoryBlock& data)
{
    return platform::readRegularFile (file, maxStateChunkBytes, data) == platform::FileReadResult::ok;
}

bool copyPresetFile (const juce::File& source, const juce::File& target)
{
    juce::MemoryBlock data;
    return readPresetFile (source, data) && writeNewFile (target, data);
}

bool copyFolderMember (const juce::File& source, const juce::File& target)
{
    return PresetPaths::isPresetFile (source) ? copyPresetFile (source, target)
                                              : platform::copyToNewFile (source, target);
}

bool isLoadablePresetData (const juce::MemoryBlock& data)
{
    if (data.getSize() == 0 || data.getSize() > (size_t) std::numeric_limits<int>::max())
        return false;

    const auto xml = PluginProcessor::parseStateChunk (data.getData(), (int) data.getSize());
    return xml != nullptr && xml->getTagName().equalsIgnoreCase (stateType);
}
} // namespace PresetFileOps
