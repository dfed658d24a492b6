#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace platform
{
enum class FileReadResult
{
    ok,
    missing,        // nothing there, or it cannot be examined
    notRegularFile, // a folder, named pipe, device or socket: never opened
    tooLarge,       // more than the allowed number of bytes
    readFailed      // it could not be opened or read, or memory ran out
};

// Reads a whole regular file of at most maxBytes bytes into data. What the path names is
// checked before it is opened, so a named pipe or a device never blocks the caller, and
// the size is checked before anything is allocated. On any result but ok, data is empty.
FileReadResult readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& data);

// True when the path names a regular file (links followed), without opening it.
bool isRegularFile (const juce::File& file);

// True when the path names a regular file (links followed) of at most maxBytes bytes: one
// readRegularFile would take as it is now, told without opening it.
bool isRegularFileOfAtMost (const juce::File& file, size_t maxBytes);
} // namespace platform
