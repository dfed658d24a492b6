/*
 * Draws single frames of knobs, faders, keys, displays and a logo with JUCE, layering shapes back
 * to front, so the order of the calls decides what covers what. No painter clears the context
 * first, so pixels left uncovered keep their earlier content. A knob is split in two:
 * paintKnobScale draws the parts that stay still and paintKnob the turning parts that lie over
 * them, which lines up only while both use the same centre, size, angles and arc radius. Fonts and
 * colours set on the context stay set after a painter returns.
 */
#include "Painters.h"

namespace imagegen
{
namespace
{
// Radians clockwise from 12 o'clock, as JUCE's addCentredArc takes them. The sweep runs from -135
// to +135 degrees, so position 0.5 points straight up.
constexpr float startAngle = -2.3561945f; // 7:30
constexpr float endAngle = 2.3561945f;    // 4:30

// Sine goes to x and cosine is subtracted from y because angle 0 is at the top and y grows
// downwards. An angle of pi/2 gives { centre.x + radius, centre.y }, the 3 o'clock point.
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Font fontFrom (const juce::Typeface::Ptr& face, float height)
{
#if JUCE_MAJOR_VERSION >= 8
    // JUCE 8 deprecates building a font straight from a typeface and takes FontOptions instead.
    // Both branches yield the same face at the same height.
    return juce::Font (juce::FontOptions (face).withHeight (height));
#else
    return juce::Font (face).withHeight (height);
#endif
}

void drawCentredText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      const juce::Font& font, juce::Colour colour)
{
    g.setFont (font);
    g.setColour (colour);
    // The final false turns off the ellipsis, so text too wide for the area is not shortened with
    // dots.
    g.drawText (text, area, juce::Justification::centred, false);
}
} // namespace

// clang-format off
juce::Font Fonts::boldFont (float height) const     { return fontFrom (bold, height); }
juce::Font Fonts::regularFont (float height) const  { return fontFrom (regular, height); }
// clang-format on

//==============================================================================
void paintKnobScale (juce::Graphics& g, juce::Point<float> c, float s)
{
    // Printed on the panel under each knob: static parts cost file size in every strip frame.
    g.setColour (juce::Colour (Palette::labelDim).withAlpha (0.85f));
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven ticks span 270 degrees in steps of 27: i = 0 lands at -135 degrees, i = 5 at the
        // top and i = 10 at +135 degrees.
        const auto a = startAngle + (float) i / 10.0f * (endAngle - startAngle);
        // The outer end at 0.495 s stays just inside the frame's half width of 0.5 s. The 1 pixel
        // minimum takes over when s is below 62.5.
        g.drawLine ({ onCircle (c, s * 0.458f, a), onCircle (c, s * 0.495f, a) }, juce::jmax (1.0f, s * 0.016f));
    }

    // Must match arcRadius in paintKnob, whose value arc lies on this track. The track is 0.05 s
    // wide and the value arc 0.03 s (0.04 * 0.75), which leaves a dark rim of 0.01 s on both
    // sides.
    const auto arcRadius = s * 0.418f;
    juce::Path track;
    track.addCentredArc (c.x, c.y, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour (juce::Colour (0xFF08090A));
    g.strokePath (track, juce::PathStrokeType (s * 0.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

//==============================================================================
void paintKnob (juce::Graphics& g, int size, float position, juce::Colour accent, const Fonts&)
{
    const auto s = (float) size;
    const juce::Point<float> c (s * 0.5f, s * 0.5f);
    // The position is not clamped, so callers must keep it within 0 ... 1. For example, 0.25 gives
    // -135 + 0.25 * 270 = -67.5 degrees.
    const auto angle = startAngle + position * (endAngle - startAngle);

    const auto arcRadius = s * 0.418f;
    const auto arcThickness = s * 0.04f;

    // At position 0 the arc would start and end at the same angle, so it is skipped and the track
    // stays unlit.
    if (position > 0.0f)
    {
        juce::Path value;
        value.addCentredArc (c.x, c.y, arcRadius, arcRadius, 0.0f, startAngle, angle, true);
        g.setColour (accent);
        g.strokePath (value, juce::PathStrokeType (arcThickness * 0.75f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // Silver body (few concentric edges: every anti-aliased ring costs file size in every frame).
    const auto body = s * 0.355f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFEDEFF2), c.x, c.y - body,
                                             juce::Colour (0xFF6E737B), c.x, c.y + body, false));
    g.fillEllipse (c.x - body, c.y - body, body * 2.0f, body * 2.0f);

    // Black centre with the pointer line, and the pointer dot on the silver ring.
    const auto centre = s * 0.2f;
    g.setColour (juce::Colour (0xFF16171A));
    g.fillEllipse (c.x - centre, c.y - centre, centre * 2.0f, centre * 2.0f);

    g.setColour (juce::Colour (0xFFF4F4F4));
    // The pointer ends at 0.185 s, inside the black centre of radius 0.2 s, so it never touches
    // the silver ring.
    g.drawLine ({ onCircle (c, s * 0.05f, angle), onCircle (c, s * 0.185f, angle) }, juce::jmax (1.5f, s * 0.028f));

    // Uses the pointer's angle, so dot and line point the same way. The dot covers radii 0.243 s
    // to 0.307 s and so fits in the silver ring between 0.2 s and 0.355 s.
    const auto dot = onCircle (c, s * 0.275f, angle);
    const auto dotRadius = s * 0.032f;
    g.setColour (juce::Colour (0xFF111214));
    g.fillEllipse (dot.x - dotRadius, dot.y - dotRadius, dotRadius * 2.0f, dotRadius * 2.0f);
}

//==============================================================================
void paintFader (juce::Graphics& g, int width, int height, float position, juce::Colour accent,
                 const juce::String& topMark, const juce::String& bottomMark, const Fonts& fonts)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto markFont = fonts.boldFont (w * 0.36f);

    drawCentredText (g, topMark, { 0.0f, 2.0f, w, 24.0f }, markFont, juce::Colour (Palette::label));
    drawCentredText (g, bottomMark, { 0.0f, h - 26.0f, w, 24.0f }, markFont, juce::Colour (Palette::label));

    // The 34 pixels at both ends hold the marks, whose boxes take 24 pixels starting 2 pixels from
    // the edge. The height must exceed 68 for any track to remain.
    const auto top = 34.0f, bottom = h - 34.0f;
    const auto cx = w * 0.5f;

    // Scale.
    g.setColour (juce::Colour (Palette::labelDim).withAlpha (0.7f));
    for (int i = 0; i <= 10; ++i)
    {
        // Counts upwards from the bottom, so i = 0 is the lowest tick, matching position 0 of the
        // thumb.
        const auto y = bottom - (bottom - top) * (float) i / 10.0f;
        // Ticks 0, 5 and 10 are the long ones.
        const auto len = (i % 5 == 0) ? w * 0.2f : w * 0.12f;
        g.drawLine (cx - w * 0.14f - len, y, cx - w * 0.14f, y, 1.5f);
        g.drawLine (cx + w * 0.14f, y, cx + w * 0.14f + len, y, 1.5f);
    }

    // Groove and lit fill.
    g.setColour (juce::Colour (0xFF08090A));
    g.fillRoundedRectangle (cx - 4.5f, top - 4.0f, 9.0f, bottom - top + 8.0f, 4.5f);
    g.setColour (juce::Colour (0xFF3A3E45));
    g.drawRoundedRectangle (cx - 4.5f, top - 4.0f, 9.0f, bottom - top + 8.0f, 4.5f, 1.0f);

    const auto thumbH = 30.0f;
    // The thumb's centre stops 3 pixels inside the first and last tick (15 - 12). With h = 200 the
    // scale runs from 166 up to 34 and the centre from 163 up to 37, so position 0.5 gives thumbY
    // = 100.
    const auto travelTop = top + thumbH * 0.5f - 12.0f;
    const auto travelBottom = bottom - thumbH * 0.5f + 12.0f;
    const auto thumbY = travelBottom - (travelBottom - travelTop) * position;

    g.setColour (accent);
    // Drawn before the thumb, which hides the upper end of the fill. At position 0 only 5 pixels
    // remain and the thumb covers them entirely. The lower limit of 0 matters only for a position
    // below 0, which could make the height negative.
    g.fillRoundedRectangle (cx - 2.0f, thumbY, 4.0f, juce::jmax (0.0f, bottom + 2.0f - thumbY), 2.0f);

    // Thumb.
    const juce::Rectangle<float> thumb (cx - w * 0.4f, thumbY - thumbH * 0.5f, w * 0.8f, thumbH);
    // The shadow is the thumb's own shape moved down 2.5 pixels, so it has to come first and shows
    // only below the thumb.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (thumb.translated (0.0f, 2.5f), 4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFE6E8EB), 0.0f, thumb.getY(),
                                             juce::Colour (0xFF7D828A), 0.0f, thumb.getBottom(), false));
    g.fillRoundedRectangle (thumb, 4.0f);
    g.setColour (juce::Colour (0xFF3E4248));
    g.drawRoundedRectangle (thumb, 4.0f, 1.0f);
    g.setColour (juce::Colour (0xFF4A4E55));
    g.drawLine (thumb.getX() + 5.0f, thumbY - 7.0f, thumb.getRight() - 5.0f, thumbY - 7.0f, 1.0f);
    g.drawLine (thumb.getX() + 5.0f, thumbY + 7.0f, thumb.getRight() - 5.0f, thumbY + 7.0f, 1.0f);
    g.setColour (accent);
    // This stripe is centred on thumbY and therefore marks the exact position between the two grip
    // lines.
    g.fillRect (thumb.getX() + 3.0f, thumbY - 1.5f, thumb.getWidth() - 6.0f, 3.0f);
}

//==============================================================================
void paintLevelDisplay (juce::Graphics& g, int width, int height, float position,
                        const juce::String& caption, const Fonts& fonts)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto frameIndexish = position * 112.0f;
    // The two halves of the travel light different parts: the caption brightens up to position
    // 0.5, then the field follows up to 1. Position 0.25 gives 28 / 56 = 0.5 for the caption and 0
    // for the field; position 0.75 gives 84, so 1 for the caption and 0.5 for the field.
    const auto labelLevel = juce::jlimit (0.0f, 1.0f, frameIndexish / 56.0f);
    const auto fieldLevel = juce::jlimit (0.0f, 1.0f, (frameIndexish - 56.0f) / 56.0f);

    g.setFont (fonts.boldFont (h * 0.5f));
    // The alpha starts at 0.25, so the caption stays readable at position 0.
    g.setColour (juce::Colour (Palette::label).withAlpha (0.25f + 0.75f * labelLevel));
    g.drawText (caption, juce::Rectangle<float> (0.0f, 0.0f, w * 0.42f, h), juce::Justification::centred, false);

    const juce::Rectangle<float> field (w * 0.43f, 2.0f, w * 0.57f - 2.0f, h - 4.0f);
    g.setColour (juce::Colour (0xFF0C0E10).interpolatedWith (juce::Colour (0xFF26372C), fieldLevel));
    g.fillRoundedRectangle (field, 4.0f);
    g.setColour (juce::Colour (0xFF3A3E45));
    g.drawRoundedRectangle (field, 4.0f, 1.0f);
}

void paintWordDisplay (juce::Graphics& g, int width, int height, const juce::String& word, const Fonts& fonts)
{
    const juce::Rectangle<float> field (1.0f, 2.0f, (float) width - 2.0f, (float) height - 4.0f);
    g.setColour (juce::Colour (0xFF111316));
    g.fillRoundedRectangle (field, 5.0f);
    g.setColour (juce::Colour (0xFF3B3F46));
    g.drawRoundedRectangle (field, 5.0f, 1.0f);

    g.setFont (fonts.boldFont ((float) height * 0.46f));
    g.setColour (juce::Colour (Palette::gold));
    // Keeps the word on one line and squeezes it to no less than 60 percent of its width before
    // JUCE shortens it. This call takes an integer rectangle, hence the rounding.
    g.drawFittedText (word, field.reduced (3.0f, 0.0f).toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

//==============================================================================
void paintIcon (juce::Graphics& g, int width, int height, bool lit, juce::Colour litColour,
                const std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>& content)
{
    const juce::Rectangle<float> cap (1.0f, 2.0f, (float) width - 2.0f, (float) height - 4.0f);

    g.setColour (lit ? juce::Colour (0xFF342D1E) : juce::Colour (0xFF24272C));
    g.fillRoundedRectangle (cap, 5.0f);
    g.setColour (lit ? litColour.withAlpha (0.85f) : juce::Colour (0xFF3B3F46));
    g.drawRoundedRectangle (cap, 5.0f, lit ? 1.5f : 1.0f);

    // The callback must not be empty, since calling an empty std::function throws. It gets the
    // area inside the cap, for a 40 x 30 frame 30 x 20 pixels at (5, 5), and has to apply the
    // colour itself, because g still holds the outline colour.
    content (g, cap.reduced (4.0f, 3.0f), lit ? litColour : juce::Colour (Palette::iconOff));
}

void paintKey (juce::Graphics& g, int width, int height, bool lit, juce::Colour glow,
               const juce::String& mark, bool round, const Fonts& fonts)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // The margin leaves room for the glow. A 100 x 60 frame has an inset of 9 and a cap of 82 x
    // 42.
    const auto inset = juce::jmin (w, h) * 0.15f;
    const auto cap = juce::Rectangle<float> (0.0f, 0.0f, w, h).reduced (inset);
    // Half the height turns a square cap into a circle and a wide one into a pill.
    const auto corner = round ? cap.getHeight() * 0.5f : juce::jmin (w, h) * 0.1f;

    if (lit)
    {
        // Four translucent layers from the widest to the narrowest, with alphas 0.09, 0.18, 0.27
        // and 0.36. They overlap, so the glow grows stronger towards the cap. The widest reaches
        // 0.88 of the inset and so stays inside the frame.
        for (int i = 4; i >= 1; --i)
        {
            g.setColour (glow.withAlpha (0.09f * (float) (5 - i)));
            const auto halo = cap.expanded ((float) i * inset * 0.22f);
            g.fillRoundedRectangle (halo, round ? halo.getHeight() * 0.5f : corner + (float) i * 2.0f);
        }
    }

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (cap.translated (0.0f, 2.5f), corner);

    const auto top = lit ? glow.interpolatedWith (juce::Colours::white, 0.25f) : juce::Colour (0xFF4A4E55);
    const auto bottom = lit ? glow.interpolatedWith (juce::Colours::black, 0.35f) : juce::Colour (0xFF25272B);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, cap.getY(), bottom, 0.0f, cap.getBottom(), false));
    g.fillRoundedRectangle (cap, corner);
    g.setColour (lit ? glow.interpolatedWith (juce::Colours::white, 0.5f) : juce::Colour (0xFF15161A));
    g.drawRoundedRectangle (cap, corner, 1.5f);

    if (mark.isNotEmpty())
    {
        // Limiting by width as well keeps marks small on narrow keys. An 82 x 42 cap gives 21
        // pixels from its height, below the 26.2 from its width.
        g.setFont (fonts.boldFont (round ? cap.getHeight() * 0.62f : juce::jmin (cap.getHeight() * 0.5f, cap.getWidth() * 0.32f)));
        g.setColour (lit ? juce::Colour (0xFF1A1A1A) : juce::Colour (0xFFB4B9C1));
        g.drawFittedText (mark, cap.toNearestInt(), juce::Justification::centred, 1, 0.6f);
    }
}

void paintTwoCellKey (juce::Graphics& g, int width, int height, int litCell, juce::Colour glow,
                      const juce::String& left, const juce::String& right, const Fonts& fonts, bool iconStyle)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // The icon style uses the same margins and corner radius as the cap in paintIcon, so both
    // kinds match side by side.
    const auto area = iconStyle ? juce::Rectangle<float> (1.0f, 2.0f, w - 2.0f, h - 4.0f)
                                : juce::Rectangle<float> (0.0f, 0.0f, w, h).reduced (juce::jmin (w, h) * 0.14f);
    const auto corner = iconStyle ? 5.0f : 6.0f;

    g.setColour (juce::Colour (0xFF15161A));
    g.fillRoundedRectangle (area, corner);

    for (int cell = 0; cell < 2; ++cell)
    {
        auto r = area.reduced (2.0f);
        // Starts from a fresh copy of the area on each pass, because removeFromLeft and
        // removeFromRight shrink the rectangle they are called on. Taking 1 pixel off both halves
        // leaves a gap of 2 in the middle: an inner width of 54 gives two cells of 26.
        r = cell == 0 ? r.removeFromLeft (r.getWidth() * 0.5f - 1.0f) : r.removeFromRight (r.getWidth() * 0.5f - 1.0f);
        // Any litCell other than 0 or 1 leaves both cells dark.
        const bool lit = cell == litCell;

        g.setColour (lit ? glow : juce::Colour (0xFF2C2F34));
        g.fillRoundedRectangle (r, corner - 1.5f);

        g.setFont (fonts.boldFont (juce::jmin (r.getHeight() * 0.62f, r.getWidth() * 0.5f)));
        g.setColour (lit ? juce::Colour (0xFF17181A) : juce::Colour (Palette::iconOff));
        g.drawText (cell == 0 ? left : right, r, juce::Justification::centred, false);
    }

    g.setColour (juce::Colour (0xFF3B3F46));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

//==============================================================================
void paintLogo (juce::Graphics& g, int size, const Fonts& fonts)
{
    const auto s = (float) size;
    const juce::Point<float> c (s * 0.5f, s * 0.5f);

    g.setColour (juce::Colour (0xFF15171A));
    g.fillEllipse (s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f);
    g.setColour (juce::Colour (Palette::gold));
    g.drawEllipse (s * 0.06f, s * 0.06f, s * 0.88f, s * 0.88f, s * 0.025f);
    g.setColour (juce::Colour (Palette::gold).withAlpha (0.35f));
    g.drawEllipse (s * 0.11f, s * 0.11f, s * 0.78f, s * 0.78f, s * 0.008f);

    juce::Path v;
    v.startNewSubPath (s * 0.3f, s * 0.27f);
    v.lineTo (s * 0.5f, s * 0.62f);
    v.lineTo (s * 0.7f, s * 0.27f);
    g.setColour (juce::Colour (Palette::label));
    // Mitred joints and butt ends keep the tip and the ends of the strokes sharp.
    g.strokePath (v, juce::PathStrokeType (s * 0.07f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (juce::Colour (Palette::gold));
    // The dot sits between the two arms, centred on the same vertical axis as their tip.
    g.fillEllipse (c.x - s * 0.035f, s * 0.24f, s * 0.07f, s * 0.07f);

    drawCentredText (g, "VANTOREL", { 0.0f, s * 0.68f, s, s * 0.09f }, fonts.boldFont (s * 0.075f), juce::Colour (Palette::label));
}
} // namespace imagegen
