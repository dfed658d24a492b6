#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Writes that never leave a file empty or half written under its name. The bytes go to a new
// file beside the target (created exclusively, named as isTemporaryName recognises), every write,
// the flush to the disk and the close are checked, and only then does that file take the
// target's name. On any failure the temporary file is removed and the target is as it was.
namespace platform
{
// Replaces the target's content with data (an empty block gives an empty file). Refuses a
// target that exists but is not a plain file or that the user cannot write (no write
// permission, or a read-only file), so that a file the user protected stays as it is. The
// new file keeps the old one's permissions.
bool replaceFileContent (const juce::File& target, const void* data, size_t size);

// Creates the target with data; fails, leaving it alone, when something exists there (the
// check and the step are one system call).
bool writeNewFileContent (const juce::File& target, const void* data, size_t size);

// Copies a regular file (links followed) to a target where nothing exists yet, the way
// writeNewFileContent writes: streamed in chunks to a temporary file beside the target, never
// read whole into memory, and put in place without replacing anything. A named pipe, device
// or socket is refused before it is opened.
bool copyToNewFile (const juce::File& source, const juce::File& target);

// True when something exists at the path and it is a plain file the user may write.
bool isWritablePlainFile (const juce::File& file);

// True for a name of the form the writes above give their temporary files: ".q482-" + 16
// hexadecimal digits + ".tmp", the same length whatever the target's name.
bool isTemporaryName (const juce::String& fileName);

// Removes a temporary file an interrupted write left (the caller has recognised its name), but
// only when no write can still be using it: a plain file last modified at least ten minutes ago
// that no writer holds (the writes above hold a lock on their temporary file, or on Windows
// keep it open, until it has its final name). True when it was removed.
bool removeAbandonedTemporary (const juce::File& file);

// For a name of the form earlier versions gave their temporary files ("." + the target's
// name + "." + 16 hexadecimal digits + ".tmp"), the target's name; otherwise empty. Such
// files may still be left from an interrupted write.
juce::String targetNameOfTemporary (const juce::String& fileName);
} // namespace platform
