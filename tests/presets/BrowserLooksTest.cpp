/*
 * Renders the tree marker and the editor background into off-screen ARGB images and checks their
 * pixels, so no window or reference picture is needed. The marker's geometry is checked apart from
 * its drawing, by comparing the points of makeMarkerPath with coordinates worked out by hand.
 * drawMarker supplies the images that maximumAlpha and sameImages then judge.
 */
#include <gtest/gtest.h>

#include "presets/LookAndFeel_MTree.h"
#include "presets/TreeEditorLAF.h"

namespace
{
juce::Image drawMarker (LookAndFeel_MTree& look, juce::Rectangle<float> area, juce::Colour background,
                        bool isOpen, bool isMouseOver)
{
    // The image starts cleared to transparent, so whatever alpha is found later was put there by
    // the look.
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    look.drawTreeviewPlusMinusBox (g, area, background, isOpen, isMouseOver);
    return image;
}

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    // Only a's bounds are walked, so both images must have the same size, as those from drawMarker
    // do.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Antialiased edge pixels are fainter than the colour drawn; the maximum finds a fully covered
// pixel, which carries the colour's own alpha.
juce::uint8 maximumAlpha (const juce::Image& image)
{
    juce::uint8 result = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result = juce::jmax (result, image.getPixelAt (x, y).getAlpha());

    return result;
}

void expectPoints (const juce::Path& path, std::initializer_list<juce::Point<float>> expected)
{
    juce::Path::Iterator it (path);
    auto point = expected.begin();

    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::closePath)
        {
            ADD_FAILURE() << "the marker path must stay open";
            continue;
        }

        // Stops before reading past the expected points when the path has too many; the check
        // after the loop catches too few.
        ASSERT_NE (point, expected.end());
        EXPECT_NEAR (it.x1, point->x, 1.0e-4f);
        EXPECT_NEAR (it.y1, point->y, 1.0e-4f);
        ++point;
    }

    EXPECT_EQ (point, expected.end());
}
} // namespace

TEST (TreeMarker, ChevronsFollowTheShorterSide)
{
    // s = 0.35 * min (w, h), centre (cx, cy).
    const juce::Rectangle<float> square (0.0f, 0.0f, 20.0f, 20.0f); // cx = cy = 10, s = 7
    // The closed chevron runs from cx - 0.4s to cx + 0.6s: 10 - 2.8 = 7.2 and 10 + 4.2 = 14.2.
    expectPoints (LookAndFeel_MTree::makeMarkerPath (square, false), { { 7.2f, 3.0f }, { 14.2f, 10.0f }, { 7.2f, 17.0f } });
    // The open one starts at cy - 0.5s, not 0.4s: 10 - 3.5 = 6.5, so it is no exact rotation of
    // the closed one.
    expectPoints (LookAndFeel_MTree::makeMarkerPath (square, true), { { 3.0f, 6.5f }, { 10.0f, 14.2f }, { 17.0f, 6.5f } });

    const juce::Rectangle<float> wide (10.0f, 4.0f, 40.0f, 10.0f); // cx = 30, cy = 9, s = 3.5
    expectPoints (LookAndFeel_MTree::makeMarkerPath (wide, false), { { 28.6f, 5.5f }, { 32.1f, 9.0f }, { 28.6f, 12.5f } });
    expectPoints (LookAndFeel_MTree::makeMarkerPath (wide, true), { { 26.5f, 7.25f }, { 30.0f, 11.1f }, { 33.5f, 7.25f } });
}

TEST (TreeMarker, IsOpaqueOnlyUnderTheMouseAndIgnoresTheBackground)
{
    EXPECT_EQ (LookAndFeel_MTree::markerColour (false), juce::Colour (0xE6FFFFFF));
    EXPECT_EQ (LookAndFeel_MTree::markerColour (true), juce::Colour (0xFFFFFFFF));

    LookAndFeel_MTree look;
    const juce::Rectangle<float> area (4.0f, 4.0f, 32.0f, 32.0f);
    EXPECT_EQ (maximumAlpha (drawMarker (look, area, juce::Colours::red, false, false)), 0xE6);
    EXPECT_EQ (maximumAlpha (drawMarker (look, area, juce::Colours::red, false, true)), 0xFF);
    EXPECT_TRUE (sameImages (drawMarker (look, area, juce::Colours::red, true, false),
                             drawMarker (look, area, juce::Colours::blue, true, false)));
    // Without this, the equality above would also hold if nothing were drawn.
    EXPECT_FALSE (sameImages (drawMarker (look, area, juce::Colours::red, true, false),
                              drawMarker (look, area, juce::Colours::red, false, false)));
}

TEST (TreeEditorLook, FillsTheNameFieldWithTranslucentBlack)
{
    // Declared first so that JUCE is shut down only after the editor and the look are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    TreeEditorLAF look;
    juce::TextEditor editor;
    editor.setSize (30, 10);

    juce::Image image (juce::Image::ARGB, 30, 10, true);
    {
        juce::Graphics g (image);
        look.fillTextEditorBackground (g, 30, 10, editor);
    }

    // Opposite corners show that the fill covers the whole area; over a transparent image the fill
    // keeps its own alpha.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0x4C000000));
    EXPECT_EQ (image.getPixelAt (29, 9), juce::Colour (0x4C000000));
}
