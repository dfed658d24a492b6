/*
 * Reads a font's character table once, in the constructor, and afterwards answers lookups from a
 * sorted list of ranges. The constructor finds the table, picks one subtable, lets readFormat12 or
 * readFormat4 append its ranges, then sorts them. contains searches that list and containsAll asks
 * it about each visible character. A font without a usable table leaves the list empty, so
 * contains returns false for every character. The font bytes are not needed after construction.
 */
#include "editor/CharacterMap.h"

#include <algorithm>
#include <cstring>

namespace
{
// Font numbers are stored high byte first: 0x01 0x2C reads as 300. Neither reader checks bounds,
// so the caller does that first.
juce::uint32 read16 (const juce::uint8* p) { return ((juce::uint32) p[0] << 8) | p[1]; }
juce::uint32 read32 (const juce::uint8* p) { return (read16 (p) << 16) | read16 (p + 2); }
} // namespace

CharacterMap::CharacterMap (const void* fontData, size_t fontSize)
{
    const auto* font = static_cast<const juce::uint8*> (fontData);

    if (font == nullptr || fontSize < 12)
        return;

    // The table directory: 12 bytes of header, then 16 bytes per table.
    const auto numTables = read16 (font + 4);
    const juce::uint8* cmap = nullptr;
    size_t cmapSize = 0;

    for (juce::uint32 i = 0; i < numTables && 12 + 16 * (size_t) (i + 1) <= fontSize; ++i)
    {
        const auto* entry = font + 12 + 16 * (size_t) i;
        const auto offset = (size_t) read32 (entry + 8), length = (size_t) read32 (entry + 12);

        // Subtracting only once offset is known to fit keeps the unsigned arithmetic from
        // wrapping, as offset + length could.
        if (std::memcmp (entry, "cmap", 4) == 0 && offset <= fontSize && length <= fontSize - offset)
        {
            cmap = font + offset;
            cmapSize = length;
        }
    }

    if (cmap == nullptr || cmapSize < 4)
        return;

    // The widest Unicode subtable there is: format 12 (every plane) before format 4 (the BMP).
    const juce::uint8* best = nullptr;
    size_t bestSize = 0;
    juce::uint32 bestFormat = 0;
    const auto numSubtables = read16 (cmap + 2);

    for (juce::uint32 i = 0; i < numSubtables && 4 + 8 * (size_t) (i + 1) <= cmapSize; ++i)
    {
        const auto* record = cmap + 4 + 8 * (size_t) i;
        const auto platformId = read16 (record), encodingId = read16 (record + 2);
        const auto offset = (size_t) read32 (record + 4);
        const bool unicode = platformId == 0 || (platformId == 3 && (encodingId == 1 || encodingId == 10));

        if (! unicode || offset + 4 > cmapSize)
            continue;

        const auto format = read16 (cmap + offset);

        // The strict comparison keeps the first of several subtables with the same format.
        if ((format == 12 || format == 4) && format > bestFormat)
        {
            best = cmap + offset;
            bestSize = cmapSize - offset;
            bestFormat = format;
        }
    }

    if (bestFormat == 12)
        readFormat12 (best, bestSize);
    else if (bestFormat == 4)
        readFormat4 (best, bestSize);

    // The binary search in contains relies on this order; the readers append ranges as the font
    // lists them.
    std::sort (ranges.begin(), ranges.end());
}

void CharacterMap::readFormat4 (const juce::uint8* table, size_t size)
{
    if (size < 14)
        return;

    size = std::min (size, (size_t) read16 (table + 2));
    const auto segments = (size_t) read16 (table + 6) / 2;

    // The 14 header bytes, a 2-byte gap after the end codes and four 2-byte arrays: 3 segments
    // need 40 bytes.
    if (size < 16 + 8 * segments)
        return;

    const auto* ends = table + 14;
    const auto* starts = ends + 2 * segments + 2;
    const auto* deltas = starts + 2 * segments;
    const auto* rangeOffsets = deltas + 2 * segments;

    for (size_t s = 0; s < segments; ++s)
    {
        const auto start = read16 (starts + 2 * s), end = read16 (ends + 2 * s);
        const auto delta = read16 (deltas + 2 * s), rangeOffset = read16 (rangeOffsets + 2 * s);

        for (auto c = start; c <= end && c != 0xFFFF; ++c)
        {
            juce::uint32 glyph = 0;

            if (rangeOffset == 0)
            {
                // The sum wraps at 16 bits, which lets a delta act as negative: 0x41 + 0xFFE3
                // gives glyph 0x24.
                glyph = (c + delta) & 0xFFFF;
            }
            else
            {
                // The offset counts bytes from this segment's own slot in rangeOffsets, not from
                // the start of the table.
                const auto* at = rangeOffsets + 2 * s + rangeOffset + 2 * (c - start);

                if (at + 2 <= table + size && (glyph = read16 (at)) != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }

            if (glyph == 0)
                continue;

            // Neighbours merge, even across segments: 0x41, 0x42 and 0x43 end up as the one pair
            // (0x41, 0x43).
            if (! ranges.empty() && ranges.back().second + 1 == c)
                ranges.back().second = c;
            else
                ranges.emplace_back (c, c);
        }
    }
}

void CharacterMap::readFormat12 (const juce::uint8* table, size_t size)
{
    if (size < 16)
        return;

    size = std::min (size, (size_t) read32 (table + 4));
    const auto groups = (size_t) read32 (table + 12);

    for (size_t g = 0; g < groups && 16 + 12 * (g + 1) <= size; ++g)
    {
        const auto* group = table + 16 + 12 * g;
        auto first = read32 (group);
        const auto last = read32 (group + 4);

        // Glyph numbers rise with the characters of a group, so only the first can be glyph 0. A
        // group of just that character becomes empty and is dropped below.
        if (read32 (group + 8) == 0) // the group's first character maps to glyph 0
            ++first;

        if (first <= last)
            ranges.emplace_back (first, last);
    }
}

bool CharacterMap::contains (juce::juce_wchar character) const
{
    const auto c = (juce::uint32) character;
    // Finds the first range that starts after c, so only the one before it can hold c. With (0x20,
    // 0x7E) and (0xA0, 0xFF), 0x90 lands on the second range, and the first ends too early: false.
    const auto after = std::upper_bound (ranges.begin(), ranges.end(), std::make_pair (c, (juce::uint32) 0xFFFFFFFF));

    return after != ranges.begin() && std::prev (after)->second >= c;
}

bool CharacterMap::containsAll (const juce::String& text) const
{
    // An empty text passes, as no character fails the test.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // Controls and white space draw nothing whichever font is chosen.
        if (c > 0x20 && ! contains (c))
            return false;
    }

    return true;
}
