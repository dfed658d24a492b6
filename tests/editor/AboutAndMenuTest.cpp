#include <gtest/gtest.h>

#include "editor/EmbeddedResources.h"
#include "editor/PopupMenuLookAndFeel.h"
#include "editor/VersionWindowGui.h"

namespace
{
TEST (AboutText, NamesProductBuildHostFormatAndSystem)
{
    struct Case
    {
        const char* wrapper;
        const char* system;
        const char* lastLine;
    };
    const Case cases[] = {
        { "AAX", "Windows 11", "AAX plug-in for Windows" },
        { "VST3", "Linux", "VST3 plug-in for Linux" },
        { "LV2", "Mac OSX 14.2", "LV2 plug-in for Mac OSX" },
        { "Standalone", "", "Standalone plug-in for " },
    };

    for (const auto& c : cases)
    {
        const auto text = VersionWindowGui::composeText (c.wrapper, c.system);
        const auto lines = juce::StringArray::fromLines (text);

        ASSERT_EQ (lines.size(), 5) << text;
        // The published version, written out: a test that read it from the build would pin nothing.
        EXPECT_EQ (lines[0], "Q482 Zentha v2.0.2");
        EXPECT_TRUE (lines[1].isEmpty());
        EXPECT_TRUE (lines[2].startsWith ("Build date: "));
        EXPECT_EQ (lines[2].length(), juce::String ("Build date: Feb  6 2026").length());
        EXPECT_TRUE (lines[3].isEmpty());
        EXPECT_EQ (lines[4], c.lastLine);
    }
}

struct MenuCase
{
    float fontHeight;
    int standardHeight;
    int expectedHeight;
};

TEST (MenuLook, ItemSizesFollowTheFontHeight)
{
    PopupMenuLookAndFeel look;
    EXPECT_FLOAT_EQ (look.fontHeight, 18.0f);

    const MenuCase cases[] = { { 29.88f, 20, 41 }, { 59.85f, 20, 81 }, { 29.88f, 50, 50 }, { 18.0f, 0, 25 } };

    for (const auto& c : cases)
    {
        look.fontHeight = c.fontHeight;
        EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), c.fontHeight);

        int width = 0, height = 0;
        look.getIdealPopupMenuItemSize ("Set Default Size", false, c.standardHeight, width, height);
        EXPECT_EQ (height, c.expectedHeight) << c.fontHeight;

        const auto textWidth = EmbeddedResources::textWidth (look.getPopupMenuFont(), "Set Default Size");
        EXPECT_GE (width, (int) std::ceil (textWidth + 60.0f));
    }

    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize ({}, true, 40, width, height);
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 8);
}

// Drawn at its ideal size, every entry of the settings menu reads in full at every editor size:
// the text is drawn exactly as it is in a far wider item (neither squeezed nor cut to "...").
TEST (MenuLook, EveryEntryReadsInFullAtItsIdealWidth)
{
    struct Entry
    {
        const char* text;
        bool hasSubMenu;
    };
    const Entry entries[] = { { "About", false }, { "Manuals", true }, { "Set Default Size", false }, { "EN", true }, { "DE", true }, { "JA", true }, { "Dark", true }, { "Print", true }, { "User Guide", false }, { "Quick Guide", false } };

    PopupMenuLookAndFeel look;

    for (const auto editorHeight : { 332, 541, 665, 1080 })
    {
        look.fontHeight = (float) editorHeight * 0.09f;

        for (const auto& entry : entries)
        {
            int width = 0, height = 0;
            look.getIdealPopupMenuItemSize (entry.text, false, 0, width, height);

            auto draw = [&] (int itemWidth) {
                juce::Image image (juce::Image::ARGB, itemWidth, height, true);
                juce::Graphics g (image);
                look.drawPopupMenuItem (g, { 0, 0, itemWidth, height }, false, true, false, false, entry.hasSubMenu,
                                        entry.text, {}, nullptr, nullptr);
                return image;
            };

            const auto atIdeal = draw (width);
            const auto wide = draw (width + 1000);
            // Up to the sub-menu arrow of the narrow item (its stroke reaches a pixel further left).
            const auto compared = width - 6 - (int) std::ceil (0.6f * look.getPopupMenuFont().getAscent()) - 2;
            // An item narrower than 100 px has a side margin of a twentieth of its width, not 5 px.
            const auto shift = 5 - juce::jmin (5, width / 20);
            int differing = 0;

            for (int y = 0; y < height; ++y)
                for (int x = 0; x < compared; ++x)
                    differing += atIdeal.getPixelAt (x, y) != wide.getPixelAt (x + shift, y) ? 1 : 0;

            EXPECT_EQ (differing, 0) << entry.text << " at editor height " << editorHeight;
        }
    }
}
} // namespace
