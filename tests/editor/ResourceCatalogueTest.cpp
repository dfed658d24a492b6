/*
 * Checks the images and the typeface built into the program by decoding them and comparing the
 * results with fixed expectations. One test walks the whole catalogue; another ties three lookups
 * by knob type together: strip data, frame count and decoded height. Failure results are pinned as
 * well: a type without a strip gives null bytes, and undecodable data gives an invalid image.
 */
#include <gtest/gtest.h>

#include "editor/EmbeddedResources.h"

namespace
{
TEST (EmbeddedImages, EveryImageDecodesWithItsSizeAndWholeFrames)
{
    const auto& catalogue = EmbeddedResources::catalogue();
    // Adding or removing an image means changing this count too.
    EXPECT_EQ (catalogue.size(), 38u);

    for (const auto& entry : catalogue)
    {
        const auto image = EmbeddedResources::decode (entry.data);
        // An invalid image ends the test here, since its size checks would tell nothing.
        ASSERT_TRUE (image.isValid()) << entry.name;
        EXPECT_EQ (image.getWidth(), entry.width) << entry.name;
        EXPECT_EQ (image.getHeight(), entry.height) << entry.name;
        // Frames are stacked top to bottom, so a remainder would mean a strip that cannot be cut
        // into equal frames.
        EXPECT_EQ (entry.height % entry.frames, 0) << entry.name;
        EXPECT_TRUE (image.hasAlphaChannel() || juce::String (entry.name) == "_Q482_BKG") << entry.name;
    }
}

TEST (EmbeddedImages, KnobFrameCountsMatchTheirStrips)
{
    // clang-format off
    struct Case { int type; int frames; int frameHeight; };
    // Type, frames and height of one frame: type 17 needs a strip 3 x 34 = 102 pixels high.
    const Case cases[] = { { 1, 151, 130 }, { 2, 151, 130 }, { 3, 131, 119 }, { 4, 131, 379 }, { 5, 131, 381 },
                           { 7, 131, 90 }, { 9, 151, 131 }, { 12, 131, 90 }, { 13, 113, 34 }, { 17, 3, 34 }, { 18, 5, 38 } };
    // clang-format on

    for (const auto& c : cases)
    {
        const auto strip = EmbeddedResources::decode (EmbeddedResources::knobStrip (c.type, false));
        EXPECT_EQ (EmbeddedResources::knobFrameCount (c.type), c.frames) << c.type;
        EXPECT_EQ (strip.getHeight(), c.frames * c.frameHeight) << c.type;
    }

    // For type 5 the flag must pick a different strip; the addresses are compared, not the
    // contents.
    EXPECT_NE (EmbeddedResources::knobStrip (5, true).bytes, EmbeddedResources::knobStrip (5, false).bytes);
    EXPECT_EQ (EmbeddedResources::knobStrip (16, false).bytes, nullptr);
    EXPECT_EQ (EmbeddedResources::buttonStrip (41).bytes, nullptr);
}

TEST (EmbeddedImages, UsersOfOneImageShareOneDecodedCopy)
{
    const auto first = EmbeddedResources::panelBackground();
    const auto second = EmbeddedResources::panelBackground();
    // Equal pointers mean one shared pixel buffer; a second decode would have made its own.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
    EXPECT_EQ (EmbeddedResources::logo().getBounds(), juce::Rectangle<int> (512, 512));
}

TEST (EmbeddedImages, BrokenDataYieldsANullImage)
{
    const char junk[] = "not an image";
    // sizeof counts the closing zero, so 13 bytes are passed.
    EXPECT_FALSE (EmbeddedResources::decode ({ junk, (int) sizeof (junk) }).isValid());
    EXPECT_FALSE (EmbeddedResources::decode ({}).isValid());
}

TEST (EmbeddedTypeface, CoversTheGlyphsThePresetBrowserDraws)
{
    auto typeface = EmbeddedResources::createDefaultTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_TRUE (typeface->getName().containsIgnoreCase ("DejaVu"));

#if JUCE_MAJOR_VERSION >= 8
    for (const auto character : { 0x2605, 0x2606, 0x2714, 0x2718, 0x51 })
        EXPECT_TRUE (typeface->getNominalGlyphForCodepoint ((juce::juce_wchar) character).has_value()) << character;
#else
    // A character the face lacks still gets a glyph here: the face's "missing" box.
    // clang-format off
    auto outlineOf = [&] (int character)
    {
        // clang-format on
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions (juce::String::charToString ((juce::juce_wchar) character), glyphs, offsets);
        juce::Path outline;
        if (! glyphs.isEmpty())
            typeface->getOutlineForGlyph (glyphs[0], outline);
        return outline.getBounds();
    };

    // This outline is the yardstick for a missing glyph; were it empty, the comparisons below
    // would prove nothing.
    const auto missingBox = outlineOf (0x1F600);
    ASSERT_FALSE (missingBox.isEmpty());

    for (const auto character : { 0x2605, 0x2606, 0x2714, 0x2718, 0x51 })
    {
        const auto bounds = outlineOf (character);
        EXPECT_FALSE (bounds.isEmpty()) << character;
        EXPECT_NE (bounds, missingBox) << character;
    }
#endif
}
} // namespace
