#pragma once

#include <juce_core/juce_core.h>
#include <array>

// Names shared by the processor, the editor and the preset browser.
extern const juce::String pluginName;
extern const juce::String productFolderName;
extern const juce::String makerFolderName;
extern const juce::String presetExtension;
extern const juce::String stateType;
extern const juce::String extraSection;
extern const juce::String versionSection;
extern const juce::String versionEntryName;
extern const juce::String versionText;
extern const juce::String presetNameEntryId;
extern const juce::String redDotEntryId;
extern const juce::String widthEntryId;
extern const juce::String heightEntryId;
extern const juce::String versionEntryId;
extern const juce::String randomQEntryPrefix;
extern const juce::String invalidTreeText;
extern const juce::String defaultPresetName;

// Index 0 is the low edge shelf, 1 to 12 the bands in rising order, 13 the high edge shelf.
constexpr int numBandTableEntries = 14;
constexpr int numBands = 12;
using BandTable = std::array<float, numBandTableEntries>;

inline constexpr BandTable bandFrequencies { 88.0f, 125.0f, 175.0f, 250.0f, 350.0f, 500.0f, 700.0f,
                                             1000.0f, 1400.0f, 2000.0f, 2800.0f, 4000.0f, 5600.0f, 7600.0f };

inline constexpr BandTable bandQTableA { 2.5629156f, 5.1011486f, 4.14822f, 5.7368565f, 5.7368565f, 5.7368565f, 5.7368565f,
                                         5.7368565f, 5.7368565f, 5.7368565f, 5.7368565f, 5.7368565f, 5.7368565f, 2.5629156f };

inline constexpr BandTable bandQTableB { 2.5629156f, 5.1011486f, 4.14822f, 4.00962f, 3.9886f, 3.96228f, 3.85122f,
                                         3.99975f, 4.13045f, 4.15668f, 3.92228f, 4.03266f, 5.7368565f, 2.5629156f };

inline constexpr BandTable bandQTableC { 2.5629156f, 5.1011486f, 2.5637949f, 3.5456467f, 3.5456467f, 3.5456467f, 3.5456467f,
                                         3.5456467f, 3.5456467f, 3.5456467f, 3.5456467f, 3.5456467f, 5.7368565f, 2.5629156f };

// The Q range the band-Q tables hold: the editor draws random tables from the lowest value up to
// (not including) the highest, and tables A, B and C lie inside it. A stored table is taken
// only when every entry, as the float the band design uses, is inside it.
constexpr float lowestBandQ = 1.9318516f;
constexpr float highestBandQ = 5.7368565f;

constexpr bool isUsableBandQ (float q) noexcept
{
    return q >= lowestBandQ && q <= highestBandQ;
}

// A preparation outside this range would size the one-second delay lines to nothing
// (or to an allocation no host could mean), so it is ignored.
constexpr double minimumUsableSampleRate = 1000.0;
constexpr double maximumUsableSampleRate = 1536000.0;

// Bounds for a state chunk read from a host or a file: a real one is a few kilobytes with under
// a hundred elements.
constexpr size_t maxStateChunkBytes = (size_t) 1 << 20;
constexpr int maxStateElements = 4096;

// The editor's design size: the panel's layout is drawn on this grid (in points; the
// background image has twice the resolution), and the Default preset stores it.
constexpr float editorDesignWidth = 1167.0f;
constexpr float editorDesignHeight = 332.5f;

bool isUsableSampleRate (double rate) noexcept;
