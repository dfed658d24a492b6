#pragma once

#include <juce_core/juce_core.h>

// File-system helpers of the preset panel. Names and paths here come from the user, from
// preset and project state and from the favourites file, so every write goes through checks
// that keep it inside the presets folder and never replaces an existing file.
namespace PresetFileOps
{
// The preset file an "EXTRA" preset-name entry names (the entry is the path relative to
// the presets folder without the extension). Empty when there is no presets folder.
juce::File presetFileForStateName (const juce::String& name);

// The entry for a preset file: its path relative to the presets folder without the
// extension's length of characters.
juce::String stateNameForPresetFile (const juce::File& file);

// True for the folder itself (when allowed) or anything below it; paths with "." or ".."
// components never count, whatever they resolve to.
// The folder holding the file must also be inside once its symbolic links are resolved.
bool isInsideFolder (const juce::File& file, const juce::File& folder, bool folderItselfCounts);

// True for a folder new files or folders may be created in: the folder itself or one below
// it, also once its links are resolved.
bool canCreateInside (const juce::File& target, const juce::File& folder);

bool isSameFileIgnoringCase (const juce::File& a, const juce::File& b);

// True when the folder holds a file or folder whose name equals fileName ignoring case, other
// than one named exactly `except`; one reading of the folder, stopping at the first match.
bool folderHoldsNameIgnoringCase (const juce::File& folder, const juce::String& fileName, const juce::String& except = {});

// Display name: the name without folder and extension.
juce::String displayNameOf (const juce::File& file);

// Folder name: the text after the last separator of the path.
juce::String folderNameOf (const juce::File& folder);

// Creates the file with the given bytes only when nothing exists at the path yet; the check
// and the creation are one step, and a partly written file never appears under the name.
bool writeNewFile (const juce::File& target, const juce::MemoryBlock& data);

// True when the bytes are a state chunk the processor would take (root tag "Q482").
bool isLoadablePresetData (const juce::MemoryBlock& data);

// Copies a preset file to a path where nothing exists yet. The source is read as loading
// reads it (a regular file of a state chunk's size at most, checked again on the opened file,
// never read past that size) and the copy written as writeNewFile writes; anything else is
// refused and nothing is written.
bool copyPresetFile (const juce::File& source, const juce::File& target);

// Copies one regular file of a folder copy: a preset as copyPresetFile copies it (it must
// load), any other file (a manual, a picture of a pack) as it is, whatever its size, with the
// same no-replace write.
bool copyFolderMember (const juce::File& source, const juce::File& target);

// Reads a whole preset file when it is a regular file of a state chunk's size at most;
// anything else (a named pipe, a device, a huge file) is refused before it is opened or
// allocated. On false, data is empty.
bool readPresetFile (const juce::File& file, juce::MemoryBlock& data);
} // namespace PresetFileOps
