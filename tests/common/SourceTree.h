#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace testsupport
{
// A file of the source tree: below Q482_SOURCE_DIR, else below the folder the build directory
// (Q482_BUILD_DIR) was configured from, else in the nearest folder above the working directory
// that holds it.
inline juce::File sourceTreeFile (const juce::String& relative)
{
    if (const auto* source = std::getenv ("Q482_SOURCE_DIR"))
        return juce::File (source).getChildFile (relative);

    if (const auto* build = std::getenv ("Q482_BUILD_DIR"))
    {
        juce::StringArray cache;
        cache.addLines (juce::File (build).getChildFile ("CMakeCache.txt").loadFileAsString());

        for (const auto& line : cache)
            if (line.startsWith ("CMAKE_HOME_DIRECTORY:INTERNAL="))
                return juce::File (line.fromFirstOccurrenceOf ("=", false, false)).getChildFile (relative);
    }

    for (auto folder = juce::File::getCurrentWorkingDirectory(); ! folder.isRoot(); folder = folder.getParentDirectory())
        if (folder.getChildFile (relative).exists())
            return folder.getChildFile (relative);

    return {};
}
} // namespace testsupport
