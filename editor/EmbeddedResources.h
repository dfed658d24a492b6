#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The images and the typeface compiled into the library. Images are decoded through the
// toolkit's image cache keyed by the data address, so every user of one image shares one copy.
// A resource that does not decode yields a null image.
namespace EmbeddedResources
{
struct Data
{
    const void* bytes = nullptr;
    int size = 0;
};

juce::Image decode (Data data);

// The panel background, 2334 x 665 (twice the design size).
juce::Image panelBackground();

// The logo of the About panel, 512 x 512.
juce::Image logo();

// The strip of a button look type (the types LAFs::ButtonLAF draws), or no data for type 41 and
// unknown types.
Data buttonStrip (int buttonType);

// The strip and frame count of a knob look type; parallel picks the PAR strip of type 5.
Data knobStrip (int knobType, bool parallel);
int knobFrameCount (int knobType);

// Every embedded image with its name, expected size and frame count, for checks and tools.
struct CatalogueEntry
{
    const char* name;
    Data data;
    int width;
    int height;
    int frames;
};
const std::vector<CatalogueEntry>& catalogue();

// The embedded TrueType face; the editor installs it as the default sans-serif typeface
// (juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface).
juce::Typeface::Ptr createDefaultTypeface();

// Whether the embedded face has a glyph for every visible character of the text.
bool defaultTypefaceCovers (const juce::String& text);

// A plain font of the default typeface; builds with both toolkit generations.
juce::Font makeFont (float height);

// The font to draw a text such as a preset name in: makeFont's where the embedded face has every
// glyph of the text, otherwise a plain font of an installed family that has them (the embedded
// face draws a box for a glyph it lacks, and this toolkit generation falls back to no other
// font by itself). Message thread only.
juce::Font makeFontFor (const juce::String& text, float height);

// Width of a one-line text in a font.
float textWidth (const juce::Font& font, const juce::String& text);
} // namespace EmbeddedResources
