#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The machine's shared documents folder on Windows; the user's documents folder on Linux,
// where the common one is not writable by users. Never created here.
juce::File getCommonDocumentsFolder();
} // namespace platform
