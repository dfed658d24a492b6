#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Moves a file or folder (a symbolic link is moved as the link) to the user's trash, from
// where it can be restored: the recycle bin on Windows, the freedesktop.org home trash on
// Linux. Returns false when it could not be moved; then nothing was changed and the caller
// chooses whether to delete it for good.
bool moveToTrash (const juce::File& fileOrFolder);

// The Linux trash folder used by moveToTrash ($XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash); empty on other systems.
juce::File getTrashFolder();

// The Path= text of a .trashinfo entry: the absolute path, every byte outside the
// unreserved URI characters and '/' percent-encoded.
juce::String escapePathForTrashInfo (const juce::String& absolutePath);
} // namespace platform
