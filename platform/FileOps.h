#pragma once

#include <juce_core/juce_core.h>

#include <functional>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

// File operations that never replace anything: each one fails, leaving the target alone,
// when something already exists there (the check and the creation are one system call).
namespace platform
{
// True when something exists at the path and it is not a folder.
bool isExistingPlainFile (const juce::File& file);

// The path with every symbolic link (on Windows: every junction and link) resolved, for the
// part of it that exists; the missing rest is appended unchanged. Empty when the existing
// part cannot be resolved.
juce::String resolveLinks (const juce::File& file);

// True when path is base or lies below it, comparing names as the file system does:
// ignoring case on Windows.
bool isSameOrBelowPath (const juce::String& path, const juce::String& base);

// Puts a finished file, written beside the target under another name, in place under the
// target's name; fails when something exists there (the check and the step are one system
// call). Where the file system has no hard links the content is copied to a file created
// exclusively. Whatever is left under temp's name is the caller's to remove.
bool putInPlaceNoReplace (const juce::File& temp, const juce::File& target);

// Copies one plain file to a path where nothing exists yet.
bool copyFileNoReplace (const juce::File& source, const juce::File& target);

// Renames a file or a folder to a path where nothing exists yet. A file on another
// volume is copied and its original removed only after the copy succeeded.
bool moveNoReplace (const juce::File& source, const juce::File& target);

// Creates one folder (the parent must exist).
bool createFolderExclusive (const juce::File& folder);

// Copies one regular file of a folder copy to a path where nothing exists yet.
using FileCopier = std::function<bool (const juce::File& source, const juce::File& target)>;

// Creates target and copies the folder's files and sub-folders into it, recursively,
// stopping at the first failure. Regular files are copied by copyFile; named pipes, devices
// and sockets are left out, and so are names that are no UTF-8 (see listFolder). Links are
// copied as links, never followed. Refuses a target inside the source.
bool copyFolderNoReplace (const juce::File& source, const juce::File& target, const FileCopier& copyFile);

#if ! JUCE_WINDOWS
// Writes all of data to an open descriptor, going on after interrupted writes.
bool writeAllToDescriptor (int fd, const void* data, size_t size);

// Opens a regular file (links followed) for reading and fills info; -1 for anything else. A
// named pipe, device or socket is refused before it is opened, so the call never blocks.
int openRegularFileForReading (const char* path, struct stat& info);

// Copies what is left to read of in to out, in chunks, every read and write checked.
bool copyDescriptorContent (int in, int out);
#endif
} // namespace platform
