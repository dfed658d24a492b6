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
        EXPECT_EQ (width, (int) std::ceil (textWidth + 60.0f));
    }

    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize ({}, true, 40, width, height);
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 8);
}
} // namespace
