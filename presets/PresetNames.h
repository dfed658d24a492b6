#pragma once

#include <juce_core/juce_core.h>

// Turns a typed preset or folder name into one that is safe as a single file name inside the
// presets folder: outer blanks trimmed, characters the file systems reject removed, cut to
// 128 characters, trailing dots and blanks removed. Control characters are dropped and leading
// dots removed as well: a name starting with a dot would be hidden from the list, and "..x"
// must never read as a path step. A name whose preset file name would pass the file systems'
// limit (see fitsPresetFileName) is no usable name either. An empty result means the text
// holds no usable name.
juce::String makeLegalPresetName (const juce::String& text);

// True when name + ".Q482preset" fits in one file name (255 bytes of UTF-8).
bool fitsPresetFileName (const juce::String& name);

// True when the text is already a usable name, i.e. makeLegalPresetName leaves it unchanged.
bool isLegalPresetName (const juce::String& text);
