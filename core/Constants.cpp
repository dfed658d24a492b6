/*
 * Defines the shared names in one place and decides which sample rates a preparation accepts.
 */
#include "core/Constants.h"

#include <cmath>

// These strings are built during static initialisation, and the order between source files is
// unspecified, so no static initialiser elsewhere may read them.
const juce::String pluginName { "Q482 Zentha" };
const juce::String productFolderName { "Q482 Zentha" };
const juce::String makerFolderName { "Vantorel" };
const juce::String presetExtension { ".Q482preset" };
const juce::String stateType { "Q482" };
const juce::String extraSection { "EXTRA" };
const juce::String versionSection { "VERSION" };
const juce::String versionEntryName { "ver" };
const juce::String versionText { Q482_VERSION_STRING }; // the project version, from CMakeLists.txt
const juce::String presetNameEntryId { "kv_q482_presetname" };
const juce::String redDotEntryId { "kv_q482_reddotstate" };
const juce::String widthEntryId { "kv_q482_width" };
const juce::String heightEntryId { "kv_q482_height" };
const juce::String versionEntryId { "kv_q482_version" };
const juce::String randomQEntryPrefix { "kv_q482_q" };
const juce::String invalidTreeText { "InvalidTree" };
const juce::String defaultPresetName { "Default" };

bool isUsableSampleRate (double rate) noexcept
{
    // Both ends are usable: 1000.0 passes and 999.9 fails, as do NaN and the infinities.
    return std::isfinite (rate) && rate >= minimumUsableSampleRate && rate <= maximumUsableSampleRate;
}
