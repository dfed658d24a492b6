/*
 * Paints the static panel picture that the controls are placed over. paintBackground runs three
 * passes over one Graphics, and a later pass covers what an earlier one left, so their order
 * decides what stays visible. Only the metal pass follows the width and height it is given;
 * plates, scales and labels use fixed panel coordinates and neither move nor scale with the size.
 * The small helpers set their own colour or gradient before drawing, so they don't depend on the
 * state an earlier call left behind.
 */
#include "Painters.h"

namespace imagegen
{
namespace
{
// Positions are in the panel's pixel grid (2334 x 665), where the editor lays out its controls.
struct Text
{
    // ASCII only: label() receives this through juce::String's plain char constructor. Other
    // characters need fromUTF8, as in the last label of paintLabels.
    const char* text;
    float cx, cy;
};

void label (juce::Graphics& g, const juce::String& text, float cx, float cy, const juce::Font& font, juce::Colour colour)
{
    g.setFont (font);
    g.setColour (colour);
    // The box is centred on (cx, cy), so table entries give the middle of the text and not its
    // baseline. A 20 px font at cy = 268 gets a box from y = 256 to 280. The 800 px width is just
    // room for the text to centre in.
    g.drawText (text, juce::Rectangle<float> (cx - 400.0f, cy - font.getHeight() * 0.6f, 800.0f, font.getHeight() * 1.2f),
                juce::Justification::centred, false);
}

// The 2 px border is centred on the edge of r and so reaches 1 px outside it. Neighbouring plates
// stand 3 px apart (14 + 553 = 567, the next starts at 570), which leaves 1 px of metal between
// their borders.
void plate (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (juce::Colour (0xFF222428));
    g.fillRoundedRectangle (r, 10.0f);
    g.setColour (juce::Colour (0xFF0E0F11));
    g.drawRoundedRectangle (r, 10.0f, 2.0f);
    g.setColour (juce::Colour (0xFF34373C));
    // The highlight is inset by the corner radius, 10 px, so it stays on the straight part of the
    // top edge.
    g.drawLine (r.getX() + 10.0f, r.getY() + 2.0f, r.getRight() - 10.0f, r.getY() + 2.0f, 1.0f);
}

void screw (juce::Graphics& g, float cx, float cy)
{
    const float r = 9.0f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF9A9EA5), cx, cy - r, juce::Colour (0xFF44474D), cx, cy + r, false));
    g.fillEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f);
    g.setColour (juce::Colour (0xFF1B1C1F));
    g.drawEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f, 1.0f);
    g.drawLine (cx - r * 0.6f, cy - r * 0.3f, cx + r * 0.6f, cy + r * 0.3f, 2.0f);
}

void displayWell (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (juce::Colour (0xFF0A0B0C));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (juce::Colour (0xFF3A3E45));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
}

void paintMetalAndTopBar (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;

    // Brushed metal: one shade per pixel row keeps the file small.
    juce::Random random (482);
    // The generator above has a fixed seed, so the grain is the same on every run and the image
    // doesn't change without a reason.
    for (int y = 0; y < height; ++y)
    {
        const auto wave = 0.5f + 0.5f * std::sin ((float) y * 0.043f) * std::sin ((float) y * 0.0071f);
        // wave lies in 0..1 and the random term in -2..2, while the last term darkens the metal by
        // up to 6 towards the bottom. The shade therefore stays between about 19 and 33.
        const auto shade = 27.0f + 4.0f * wave + (float) random.nextInt (5) - 2.0f - 6.0f * (float) y / h;
        const auto v = (juce::uint8) juce::jlimit (0, 255, (int) shade);
        g.setColour (juce::Colour (v, v, (juce::uint8) juce::jmin (255, v + 3)));
        g.fillRect (0, y, width, 1);
    }

    // Top bar.
    g.setColour (juce::Colour (0xFF121315));
    g.fillRect (0.0f, 0.0f, w, 48.0f);
    g.setColour (juce::Colour (0xFF3A3D42));
    // A 1 px line centred on y = 48.5 covers exactly pixel row 48, directly below the bar. At a
    // whole number it would blur over two rows.
    g.drawLine (0.0f, 48.5f, w, 48.5f, 1.0f);
}

void paintPlatesAndScales (juce::Graphics& g)
{
    // Section plates.
    plate (g, { 14.0f, 72.0f, 553.0f, 578.0f });   // low edge
    plate (g, { 570.0f, 72.0f, 1160.0f, 578.0f }); // band bank
    plate (g, { 1733.0f, 72.0f, 112.0f, 578.0f }); // time and split
    plate (g, { 1848.0f, 72.0f, 340.0f, 578.0f }); // high edge
    plate (g, { 2191.0f, 72.0f, 129.0f, 578.0f }); // mix

    // The screws come after the plates because they overlap them: with radius 9 they span y = 646
    // to 664, and the plates end at 650.
    screw (g, 24.0f, 655.0f);
    screw (g, 2310.0f, 655.0f);
    screw (g, 1139.0f, 655.0f);

    // Knob scales, under the knobs' frames: centre (x + w / 2, y + 0.4 h), frame size w.
    const float knobs[][4] = {
        // clang-format off
        { 227, 156, 90, 130 }, { 322, 281, 131, 162 }, { 228, 414, 90, 130 }, { 446, 145, 119, 155 },
        { 1888, 281, 131, 162 }, { 2018, 414, 90, 130 }, { 2019, 156, 90, 130 },
        { 612, 165, 129, 160 }, { 808, 164, 129, 160 }, { 1004, 164, 129, 160 }, { 1200, 164, 129, 160 },
        { 1396, 164, 129, 160 }, { 1593, 164, 129, 160 },
        { 612, 397, 129, 160 }, { 808, 397, 129, 160 }, { 1004, 397, 129, 160 }, { 1200, 397, 129, 160 },
        { 1396, 397, 129, 160 }, { 1593, 397, 129, 160 },
        // clang-format on
    };
    // Each row is x, y, w, h of a control. { 227, 156, 90, 130 } gives the centre (272, 208) and
    // size 90. writePreview repeats these rectangles in its own tables, so a knob that moves must
    // be changed in both places.
    for (const auto& k : knobs)
        paintKnobScale (g, { k[0] + k[2] * 0.5f, k[1] + k[3] * 0.4f }, k[2]);

    // Display wells of Time L and Time R (their values are drawn as text over them).
    displayWell (g, { 1760.0f, 213.0f, 49.0f, 32.0f });
    displayWell (g, { 1760.0f, 444.0f, 49.0f, 32.0f });
}

void paintLabels (juce::Graphics& g, const Fonts& fonts)
{
    const auto sectionFont = fonts.boldFont (22.0f).withExtraKerningFactor (0.12f);
    const auto controlFont = fonts.boldFont (20.0f).withExtraKerningFactor (0.04f);
    const auto captionFont = fonts.boldFont (15.0f).withExtraKerningFactor (0.06f);
    const auto labelColour = juce::Colour (Palette::label);
    const auto dimColour = juce::Colour (Palette::labelDim);
    const auto goldColour = juce::Colour (Palette::gold);

    // Section titles.
    label (g, "LOW EDGE", 300.0f, 92.0f, sectionFont, goldColour);
    label (g, "TIME", 1789.0f, 92.0f, sectionFont, goldColour);
    label (g, "HIGH EDGE", 2018.0f, 92.0f, sectionFont, goldColour);

    // Captions of the top row.
    // clang-format off
    const Text captions[] = {
        { "BYPASS", 35.0f, 60.0f }, { "PHASE", 100.0f, 60.0f }, { "NOISE", 174.0f, 60.0f },
        { "COLOUR", 253.5f, 60.0f }, { "OVERSAMPLING", 367.5f, 60.0f }, { "Q TABLE", 656.0f, 60.0f },
        { "COMPARE", 1518.0f, 60.0f }, { "COPY", 1602.0f, 60.0f },
        { "DELTA VOLUME", 1808.0f, 60.0f }, { "MAIN OUTPUT", 1933.0f, 60.0f },
    };
    // clang-format on
    for (const auto& c : captions)
        label (g, c.text, c.cx, c.cy, captionFont, dimColour);

    // Controls of the edge sections.
    // clang-format off
    const Text controls[] = {
        { "FOUNDATION", 272.0f, 268.0f }, { "DENSITY", 505.5f, 284.0f }, { "DEPTH", 387.5f, 428.0f },
        { "EDGE DEPTH", 273.0f, 528.0f }, { "DEPTH ON", 210.5f, 374.0f }, { "FOCUS", 72.5f, 612.0f },
        { "HIGH BLOOM", 2064.0f, 268.0f }, { "AIR", 1953.5f, 428.0f }, { "EDGE AIR", 2063.0f, 528.0f },
        { "AIR ON", 2124.5f, 374.0f }, { "BLEND", 2261.5f, 612.0f }, { "PAR / DELTA", 2249.5f, 84.0f },
        { "TIME L", 1784.5f, 199.0f }, { "TIME R", 1784.5f, 492.0f },
    };
    // clang-format on
    for (const auto& c : controls)
        label (g, c.text, c.cx, c.cy, controlFont, labelColour);

    // The units stand just right of the wells, which end at x = 1809, and at their mid height: 213
    // + 16 = 229 and 444 + 16 = 460.
    label (g, "ms", 1823.0f, 229.0f, captionFont, dimColour);
    label (g, "ms", 1823.0f, 460.0f, captionFont, dimColour);

    // Band labels, between each mute key and its knob.
    const float bandX[] = { 612.0f, 808.0f, 1004.0f, 1200.0f, 1396.0f, 1593.0f };
    const char* lowBands[] = { "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz" };
    const char* highBands[] = { "175 Hz", "350 Hz", "700 Hz", "1.4 kHz", "2.8 kHz", "5.6 kHz" };
    for (int i = 0; i < 6; ++i)
    {
        // The three arrays are read in step, six entries each. The first column's label is centred
        // at 612 + 72 = 684, a little right of its knob's centre at 676.5, to make room for the
        // mute key on the left.
        label (g, lowBands[i], bandX[i] + 72.0f, 149.0f, controlFont, labelColour);
        label (g, highBands[i], bandX[i] + 72.0f, 382.0f, controlFont, labelColour);
    }

    // Maker and product.
    label (g, "Q482 ZENTHA", 1150.0f, 606.0f, fonts.boldFont (38.0f).withExtraKerningFactor (0.1f), labelColour);
    // The two escaped bytes are one UTF-8 middle dot, hence fromUTF8. The space after them also
    // ends the hex escape; a hex digit there would be read as part of it.
    label (g, juce::String::fromUTF8 ("V A N T O R E L   \xc2\xb7   R E S O N A N C E   B A N K"), 1150.0f, 636.0f, captionFont, dimColour);
}
} // namespace

// Back to front: metal, plates, scales, then the printed labels.
void paintBackground (juce::Graphics& g, int width, int height, const Fonts& fonts)
{
    paintMetalAndTopBar (g, width, height);
    paintPlatesAndScales (g);
    paintLabels (g, fonts);
}
} // namespace imagegen
