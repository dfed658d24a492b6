#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// True for a file that the system could run as a program (on Linux: any execute bit).
bool isExecutableFile (const juce::File& file);

// Opens a document with the system's default application for its type, without a shell:
// xdg-open with an argument list on Linux, the shell's "open" verb on Windows. Refuses
// anything but an existing, non-executable file. Returns whether the opener was started.
bool openWithDefaultApplication (const juce::File& document);
} // namespace platform
