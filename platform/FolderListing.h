#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Reading folders. Every listing of the plug-in goes through here: on Linux a name on disk is
// any sequence of bytes, while the toolkit's strings take well-formed UTF-8 only (a string
// made from other bytes is sized by decoding but filled by copying, and overruns its buffer).
namespace platform
{
struct FolderEntry
{
    juce::File file;
    bool isFolder = false; // a folder, or a link that leads to one
    bool isLink = false;   // the entry itself is a symbolic link (on Windows: a junction or link)
};

// The entries of one folder, not recursive, in the order the file system gives them, hidden
// ones included and without "." and "..". A name that is not well-formed UTF-8 is left out:
// it could not be shown, typed or passed on as a path. Empty when the folder cannot be read;
// couldRead, when given, tells that apart from an empty folder.
juce::Array<FolderEntry> listFolder (const juce::File& folder, bool* couldRead = nullptr);

// True when the bytes are well-formed UTF-8 (no stray continuation bytes, truncated or
// overlong sequences, surrogates or code points beyond U+10FFFF).
bool isWellFormedUtf8 (const char* bytes, size_t length);

// The file system's name or path as a string; false (and name empty) when it is not
// well-formed UTF-8.
bool stringFromFileSystem (const char* bytes, juce::String& name);
} // namespace platform
