#pragma once

#include <juce_graphics/juce_graphics.h>

// Drawing of the panel, knob, slider and switch images. Every painter draws one frame into a
// graphics context whose origin is the frame's top left corner.
namespace imagegen
{
struct Fonts
{
    juce::Typeface::Ptr bold;
    juce::Typeface::Ptr regular;

    juce::Font boldFont (float height) const;
    juce::Font regularFont (float height) const;
};

struct Palette
{
    static constexpr juce::uint32 panel = 0xFF1C1E22;
    static constexpr juce::uint32 label = 0xFFD9D4CA;
    static constexpr juce::uint32 labelDim = 0xFF8C9199;
    static constexpr juce::uint32 gold = 0xFFF2B63D;
    static constexpr juce::uint32 orange = 0xFFFF8A1F;
    static constexpr juce::uint32 blue = 0xFF39A3FF;
    static constexpr juce::uint32 red = 0xFFFF4338;
    static constexpr juce::uint32 green = 0xFF3FE37F;
    static constexpr juce::uint32 iconOff = 0xFF80868F;
};

// Scale ticks and value track of a knob of frame size s centred on c, printed on the panel.
void paintKnobScale (juce::Graphics& g, juce::Point<float> c, float s);

// Knob with a silver body, black centre, pointer dot and value arc; position 0 ... 1.
void paintKnob (juce::Graphics& g, int size, float position, juce::Colour accent, const Fonts& fonts);

// Vertical fader; topMark / bottomMark are printed at the ends of the track.
void paintFader (juce::Graphics& g, int width, int height, float position, juce::Colour accent,
                 const juce::String& topMark, const juce::String& bottomMark, const Fonts& fonts);

// Label on the left, value display on the right (the value text is drawn by the editor).
void paintLevelDisplay (juce::Graphics& g, int width, int height, float position,
                        const juce::String& caption, const Fonts& fonts);

// A word on a small dark display.
void paintWordDisplay (juce::Graphics& g, int width, int height, const juce::String& word, const Fonts& fonts);

// Small icon switch: rounded cap with content drawn by the callback in the given colour.
void paintIcon (juce::Graphics& g, int width, int height, bool lit, juce::Colour litColour,
                const std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>& content);

// Square or rounded key with an optional mark and a coloured glow when lit.
void paintKey (juce::Graphics& g, int width, int height, bool lit, juce::Colour glow,
               const juce::String& mark, bool round, const Fonts& fonts);

// Two-cell key; litCell 0 or 1.
void paintTwoCellKey (juce::Graphics& g, int width, int height, int litCell, juce::Colour glow,
                      const juce::String& left, const juce::String& right, const Fonts& fonts, bool iconStyle);

void paintBackground (juce::Graphics& g, int width, int height, const Fonts& fonts);

void paintLogo (juce::Graphics& g, int size, const Fonts& fonts);
} // namespace imagegen
