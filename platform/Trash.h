#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Moves a file or folder (a symbolic link is moved as the link) to the user's trash, from
// where it can be restored: the recycle bin on Windows, the freedesktop.org trash on Linux
// (the home trash; for an item on another file system, found by its real path, the trash at
// that file system's top, else a copy into the home trash). Returns false when it could not
// be moved; then the item is where it was (after a copy whose original could not be removed,
// the trash holds a whole copy too) and the caller chooses whether to delete it for good.
bool moveToTrash (const juce::File& fileOrFolder);

// The Linux trash folder used by moveToTrash ($XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash); empty on other systems.
juce::File getTrashFolder();

// The Path= text of a .trashinfo entry: the absolute path, every byte outside the
// unreserved URI characters and '/' percent-encoded.
juce::String escapePathForTrashInfo (const juce::String& absolutePath);
} // namespace platform
