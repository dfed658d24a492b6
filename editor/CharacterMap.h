#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// The characters a TrueType or OpenType font has glyphs for, read from its "cmap" table
// (the Unicode subtables of formats 4 and 12). A font it cannot read covers nothing.
class CharacterMap
{
public:
    CharacterMap (const void* fontData, size_t fontSize);

    bool contains (juce::juce_wchar character) const;
    bool containsAll (const juce::String& text) const;

private:
    void readFormat4 (const juce::uint8* table, size_t size);
    void readFormat12 (const juce::uint8* table, size_t size);

    // Sorted, non-overlapping inclusive ranges of characters with a glyph other than glyph 0.
    std::vector<std::pair<juce::uint32, juce::uint32>> ranges;
};
