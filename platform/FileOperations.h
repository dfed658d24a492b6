#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    // True when something exists at the path and it is not a folder.
    bool isExistingPlainFile (const juce::File& file);
}
