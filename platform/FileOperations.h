#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    // True when something exists at the path and it is not a folder.
    bool isExistingPlainFile (const juce::File& file);

    // Copies a file to a path where nothing exists yet. Fails, leaving the target alone,
    // when anything is already there (the check and the creation are one step).
    bool copyFileWithoutOverwriting (const juce::File& source, const juce::File& target);
}
