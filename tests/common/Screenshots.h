#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
// Pictures for a person to look at go to <build>/screenshots (ctest sets Q482_BUILD_DIR).
inline juce::File screenshotFolder()
{
    const auto buildDir = juce::SystemStats::getEnvironmentVariable ("Q482_BUILD_DIR", {});
    const auto base = buildDir.isNotEmpty() ? juce::File (buildDir) : juce::File::getCurrentWorkingDirectory();
    return base.getChildFile ("screenshots");
}

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace testsupport
