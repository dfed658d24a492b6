// Writes every image the editor embeds into the given resources folder.
#include "Painters.h"

#include <iostream>
#include <map>

namespace
{
using namespace imagegen;

using FramePainter = std::function<void (juce::Graphics&, int frame, int frameCount, int width, int height)>;

// One image to generate: a vertical strip of frameCount equal frames, frame 0 at the top. name is
// both the file name without ".png" and the key under which main stores the picture for
// writePreview.
struct ImageEntry
{
    juce::String name;
    int width;
    int frameHeight;
    int frameCount;
    // Opaque images are rendered without an alpha channel and skip posterise.
    bool opaque;
    // Called once per frame with the origin at that frame's top left corner, so it paints as if
    // the frame were the whole image. The width and height passed in are those of one frame.
    FramePainter paint;
};

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

// Maps the first frame to 0 and the last to exactly 1. With 131 frames, frame 65 gives 65 / 130 =
// 0.5, so an odd count has a true middle frame. A single frame gives 0 instead of dividing by
// zero.
float positionOf (int frame, int frameCount)
{
    return frameCount > 1 ? (float) frame / (float) (frameCount - 1) : 0.0f;
}

// Fewer distinct edge and gradient values make the strips compress far better; at these steps
// the difference does not show.
void posterise (juce::Image& image)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            auto c = data.getPixelColour (x, y);
            // Alpha is rounded to one of 16 levels. 255 is 15 * 17, so solid pixels stay solid;
            // 130 becomes 8 * 17 = 136.
            const auto alpha = (juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() / 17.0f) * 17);

            // Alpha 1 to 8 also rounds down to zero. Such pixels get one common value, so colours
            // nobody can see don't add distinct values to the file.
            if (alpha == 0)
            {
                data.setPixelColour (x, y, juce::Colours::transparentBlack);
                continue;
            }

            // Rounds to a multiple of 4, so 201 becomes 200. The limit matters at the top: 255
            // rounds to 256, which would wrap to 0 in a uint8 and turn white into black.
            auto step = [] (juce::uint8 v) { return (juce::uint8) juce::jmin (255, juce::roundToInt ((float) v / 4.0f) * 4); };
            data.setPixelColour (x, y, juce::Colour (step (c.getRed()), step (c.getGreen()), step (c.getBlue()), alpha));
        }
    }
}

// Draws the frames below each other into one software image that starts out cleared, so whatever a
// painter leaves untouched stays transparent in an ARGB strip.
juce::Image renderImage (const ImageEntry& entry)
{
    juce::Image image (entry.opaque ? juce::Image::RGB : juce::Image::ARGB,
                       entry.width, entry.frameHeight * entry.frameCount, true, juce::SoftwareImageType());

    {
        // The inner block ends the Graphics before posterise opens the same pixels directly.
        juce::Graphics g (image);

        for (int frame = 0; frame < entry.frameCount; ++frame)
        {
            // Undoes the clip and origin after each frame. Without it the offsets would add up and
            // later frames would land in the wrong place.
            juce::Graphics::ScopedSaveState state (g);
            // The clip is given in strip coordinates, so it must come before setOrigin; afterwards
            // the offset would count twice. It also keeps a painter from spilling into the
            // neighbouring frame. Frame 3 of a 38 px high strip starts at y = 114.
            g.reduceClipRegion (0, frame * entry.frameHeight, entry.width, entry.frameHeight);
            g.setOrigin (0, frame * entry.frameHeight);
            entry.paint (g, frame, entry.frameCount, entry.width, entry.frameHeight);
        }
    }

    // The opaque background is left alone: its grain differs by only a few shades from row to row,
    // and steps of 4 would flatten much of it.
    if (! entry.opaque)
        posterise (image);

    return image;
}

bool writeImage (const juce::File& folder, const ImageEntry& entry, const juce::Image& image)
{
    // The extension is appended, not replaced, because some names contain a dot: "ICON_13_W.VOL"
    // has to become "ICON_13_W.VOL.png".
    const auto file = folder.getChildFile (entry.name + ".png");
    // FileOutputStream continues at the end of an existing file, so without this a second run
    // would append the new PNG to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, out);
}

// Returns null when the file can't be read. main decides what that means: an error for the regular
// face, a fallback for the bold one.
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return {};

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

using Catalogue = std::vector<ImageEntry>;
using IconDrawing = std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour, int frame)>;

// Frames are square, and the frame number becomes the knob's position from 0 to 1. Like the other
// builders that take fonts, this keeps a reference to it in the painter, so the Fonts object must
// outlive the catalogue.
ImageEntry knob (const char* name, int size, int frames, juce::uint32 accent, const Fonts& fonts)
{
    return { name, size, size, frames, false,
             // clang-format off
             [&fonts, accent] (juce::Graphics& g, int f, int n, int w, int)
             { paintKnob (g, w, positionOf (f, n), juce::Colour (accent), fonts); } };
    // clang-format on
}

// top and bottom are kept as bare pointers, so pass string literals or other text that lives until
// rendering is over.
ImageEntry fader (const char* name, int width, int height, juce::uint32 accent, const char* top, const char* bottom, const Fonts& fonts)
{
    return { name, width, height, 131, false,
             // clang-format off
             [&fonts, accent, top, bottom] (juce::Graphics& g, int f, int n, int w, int h)
             { paintFader (g, w, h, positionOf (f, n), juce::Colour (accent), top, bottom, fonts); } };
    // clang-format on
}

ImageEntry level (const char* name, juce::String caption, const Fonts& fonts)
{
    return { name, 116, 34, 113, false,
             // clang-format off
             [&fonts, caption] (juce::Graphics& g, int f, int n, int w, int h)
             { paintLevelDisplay (g, w, h, positionOf (f, n), caption, fonts); } };
    // clang-format on
}

// The strip has one frame per word, in list order, so adding or moving a word changes the frame
// numbers a user of the strip must select.
ImageEntry words (const char* name, int width, int height, juce::StringArray list, const Fonts& fonts)
{
    return { name, width, height, list.size(), false,
             // clang-format off
             [&fonts, list] (juce::Graphics& g, int f, int, int w, int h)
             { paintWordDisplay (g, w, h, list[f], fonts); } };
    // clang-format on
}

// Two frames: frame 0 passes false for the key's state and frame 1 passes true. An empty mark is
// allowed, as for the blue and red keys.
ImageEntry key (const char* name, int width, int height, juce::uint32 glow, juce::String mark, bool round, const Fonts& fonts)
{
    return { name, width, height, 2, false,
             // clang-format off
             [&fonts, glow, mark, round] (juce::Graphics& g, int f, int, int w, int h)
             { paintKey (g, w, h, f == 1, juce::Colour (glow), mark, round, fonts); } };
    // clang-format on
}

ImageEntry textIcon (const char* name, int width, juce::String text, juce::uint32 lit, const Fonts& fonts)
{
    return { name, width, 38, 2, false,
             // clang-format off
             [&fonts, text, lit] (juce::Graphics& g, int f, int, int w, int h)
             {
                 // The inner lambda refers to this call's variables, so it is valid only while
                 // paintIcon runs and must not be kept.
                 paintIcon (g, w, h, f == 1, juce::Colour (lit),
                            [&] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c)
                            {
                                // clang-format on
                                gg.setFont (fonts.boldFont (juce::jmin (r.getHeight() * 0.78f, 22.0f)));
                                gg.setColour (c);
                                // One line at most; text that is too wide is squeezed to no less
                                // than 70 % of its width.
                                gg.drawFittedText (text, r.toNearestInt(), juce::Justification::centred, 1, 0.7f);
                            });
             } };
}

// Odd frames are painted in the lit state, so frames come in pairs of unlit and lit. A strip of
// four therefore holds two drawings, and draw gets the frame number to tell them apart.
ImageEntry pathIcon (const char* name, int width, int height, int frames, juce::uint32 lit, IconDrawing draw)
{
    return { name, width, height, frames, false,
             // clang-format off
             [lit, draw] (juce::Graphics& g, int f, int, int w, int h)
             {
                 // clang-format on
                 paintIcon (g, w, h, (f % 2) == 1, juce::Colour (lit),
                            [&] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { draw (gg, r, c, f); });
             } };
}

// In the 22 x 38 frame the centre is (11, 19). The left arrow has its tip at x = 5 and its base at
// x = 16, from y = 10 to 28; the right one is its mirror image. Frame 1 is gold, frame 0 grey.
ImageEntry arrow (const char* name, bool left)
{
    return { name, 22, 38, 2, false,
             // clang-format off
             [left] (juce::Graphics& g, int f, int, int w, int h)
             {
                 // clang-format on
                 const auto cx = (float) w * 0.5f, cy = (float) h * 0.5f;
                 juce::Path p;
                 if (left)
                     p.addTriangle (cx - 6.0f, cy, cx + 5.0f, cy - 9.0f, cx + 5.0f, cy + 9.0f);
                 else
                     p.addTriangle (cx + 6.0f, cy, cx - 5.0f, cy - 9.0f, cx - 5.0f, cy + 9.0f);
                 g.setColour (f == 1 ? juce::Colour (Palette::gold) : juce::Colour (0xFFB4B9C1));
                 g.fillPath (p);
             } };
}

void addPanel (Catalogue& entries, const Fonts& fonts)
{
    // The one opaque entry. writePreview fetches it by this name as the base it draws on.
    entries.push_back ({ "_Q482_BKG", 2334, 665, 1, true,
                         [&fonts] (juce::Graphics& g, int, int, int w, int h) { paintBackground (g, w, h, fonts); } });
    entries.push_back ({ "logo", 512, 512, 1, false,
                         [&fonts] (juce::Graphics& g, int, int, int w, int) { paintLogo (g, w, fonts); } });
}

// Names and frame counts here are repeated in writePreview, which divides the strip height by its
// own count. Change both together, or the preview cuts frames at the wrong rows.
void addKnobsFadersAndDisplays (Catalogue& entries, const Fonts& fonts)
{
    entries.push_back (knob ("Q482_KNB_BAND_L", 130, 151, Palette::gold, fonts));
    entries.push_back (knob ("Q482_KNB_BAND_R", 130, 151, Palette::gold, fonts));
    entries.push_back (knob ("Q482_KNB_DRV", 119, 131, 0xFFFF6A2B, fonts));
    entries.push_back (knob ("Q482_KNB_SHLF1_LOW", 90, 131, 0xFFFFB347, fonts));
    entries.push_back (knob ("Q482_KNB_SHLF2_HIGH", 90, 131, 0xFF7FD4FF, fonts));
    entries.push_back (knob ("Q482_KNB_FLT_HPF", 131, 151, Palette::red, fonts));
    entries.push_back (knob ("Q482_KNB_FLT_HPF_res", 90, 131, Palette::red, fonts));
    entries.push_back (knob ("Q482_KNB_FLT_LPF", 131, 151, Palette::blue, fonts));
    entries.push_back (knob ("Q482_KNB_FLT_LPF_res", 90, 131, Palette::blue, fonts));

    entries.push_back (fader ("Q482_SLD_HL", 57, 379, Palette::gold, "L", "H", fonts));
    entries.push_back (fader ("Q482_SLD_WD", 56, 381, Palette::green, "D", "W", fonts));
    entries.push_back (fader ("Q482_SLD_DELTA", 56, 381, Palette::orange, "", "B", fonts));

    entries.push_back (level ("ICON_13_W.VOL", utf8 ("\xce\x94 VOL"), fonts));
    entries.push_back (level ("ICON_13_M.OUT", "OUT", fonts));

    entries.push_back (words ("ICON_05_os_type", 89, 34, { "VINTAGE", "INTEL", "HD" }, fonts));
    entries.push_back (words ("ICON_05_TX", 67, 38, { "TX LO", "TX LM", "TX MID", "TX HM", "TX HI" }, fonts));
}

void addKeys (Catalogue& entries, const Fonts& fonts)
{
    entries.push_back (key ("Q482_BTN_MUTE", 93, 93, Palette::orange, "M", false, fonts));
    entries.push_back (key ("Q481_BTN_BLUE", 93, 93, Palette::blue, {}, false, fonts));
    entries.push_back (key ("Q481_BTN_RED", 93, 93, Palette::red, {}, false, fonts));
    entries.push_back (key ("Q482_BTN_SPLIT", 85, 65, Palette::green, "SPLIT", false, fonts));
    entries.push_back (key ("Q482_BTN_SPLIT_L", 54, 54, Palette::green, "L", true, fonts));
    entries.push_back (key ("Q482_BTN_SPLIT_R", 54, 54, Palette::green, "R", true, fonts));

    // Unlike key(), this painter receives the frame number itself and not a lit flag, since the
    // two frames stand for the two cells.
    entries.push_back ({ "Q482_BTN_SUM", 97, 65, 2, false,
                         // clang-format off
                         [&fonts] (juce::Graphics& g, int f, int, int w, int h)
                         { paintTwoCellKey (g, w, h, f, juce::Colour (Palette::gold), "//", utf8 ("\xce\x94"), fonts, false); } });
    entries.push_back ({ "ICON_11_state_switch", 96, 38, 2, false,
                         [&fonts] (juce::Graphics& g, int f, int, int w, int h)
                         { paintTwoCellKey (g, w, h, f, juce::Colour (Palette::gold), "A", "B", fonts, true); } });
    // clang-format on
}

void drawBypassMark (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int)
{
    const auto centre = r.getCentre();
    const auto radius = r.getHeight() * 0.36f;
    juce::Path arc;
    // JUCE measures arc angles clockwise from the top, in radians. Running from 0.6 to 5.7 leaves
    // a gap of about 68 degrees around the top.
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, 0.6f, 5.7f, true);
    g.setColour (c);
    g.strokePath (arc, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The point where the arc starts: sine for x and minus cosine for y, because angles count from
    // the top and y grows downwards. The angle must stay equal to the arc's first angle, or the
    // head comes off the line.
    const juce::Point<float> tip (centre.x + radius * std::sin (0.6f), centre.y - radius * std::cos (0.6f));
    juce::Path head;
    head.addTriangle (tip.x - 5.0f, tip.y - 5.0f, tip.x + 4.0f, tip.y - 1.0f, tip.x - 3.0f, tip.y + 5.0f);
    g.fillPath (head);
}

void drawMenuMark (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int)
{
    g.setColour (c);
    const auto barWidth = r.getHeight() * 1.1f;
    // Three bars 7 px apart and 3 px thick. Taking off 1.5, half the thickness, centres the middle
    // bar on the icon.
    for (int i = -1; i <= 1; ++i)
        g.fillRoundedRectangle (r.getCentreX() - barWidth * 0.5f, r.getCentreY() + (float) i * 7.0f - 1.5f, barWidth, 3.0f, 1.5f);
}

// An arrow and the letter of the other slot: B in the first two frames, A in the last two.
void drawStateCopyMark (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int frame, const Fonts& fonts)
{
    g.setColour (c);
    const auto y = r.getCentreY();
    const auto x0 = r.getX() + 4.0f;
    const auto x1 = r.getCentreX() + 2.0f;
    // The shaft stops 4 px short of the tip, while the head's base lies 8 px behind it. The
    // overlap leaves no gap, and the blunt end of the line stays inside the head.
    g.drawLine (x0, y, x1 - 4.0f, y, 2.6f);
    juce::Path head;
    head.addTriangle (x1, y, x1 - 8.0f, y - 6.0f, x1 - 8.0f, y + 6.0f);
    g.fillPath (head);
    g.setFont (fonts.boldFont (r.getHeight() * 0.8f));
    // The letter is centred in the space that is left, from 2 px after the tip to the right edge.
    g.drawText (frame < 2 ? "B" : "A", juce::Rectangle<float> (x1 + 2.0f, r.getY(), r.getRight() - x1 - 2.0f, r.getHeight()),
                juce::Justification::centred, false);
}

void addIconSwitches (Catalogue& entries, const Fonts& fonts)
{
    entries.push_back (pathIcon ("ICON_01_bypass", 60, 38, 2, Palette::red, drawBypassMark));

    entries.push_back (textIcon ("ICON_02_phase_delta", 58, utf8 ("\xc3\x98 \xce\x94"), Palette::gold, fonts));
    entries.push_back (textIcon ("ICON_03_grain", 84, "GRAIN", Palette::gold, fonts));
    entries.push_back (textIcon ("ICON_04_os", 60, "OS", Palette::gold, fonts));
    entries.push_back (textIcon ("ICON_17_RND", 62, "RND", Palette::gold, fonts));
    entries.push_back (textIcon ("ICON_14_A", 46, "A", Palette::gold, fonts));
    entries.push_back (textIcon ("ICON_15_B", 46, "B", Palette::gold, fonts));
    entries.push_back (textIcon ("ICON_16_C", 46, "C", Palette::gold, fonts));

    entries.push_back (pathIcon ("ICON_20_menu", 62, 38, 2, Palette::gold, drawMenuMark));
    // Frames 0 and 1 are the unlit and lit "B", frames 2 and 3 the same for "A". The lambda is
    // there because drawStateCopyMark needs the fonts, which IconDrawing doesn't pass.
    entries.push_back (pathIcon ("ICON_14_state_copy", 64, 38, 4, Palette::gold,
                                 // clang-format off
                                 [&fonts] (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int frame)
                                 { drawStateCopyMark (g, r, c, frame, fonts); }));
    // clang-format on

    entries.push_back (arrow ("ICON_07_arrow_LEFT", true));
    entries.push_back (arrow ("ICON_09_arrow_RIGHT", false));
}

// In the order the images are written.
Catalogue buildCatalogue (const Fonts& fonts)
{
    // Only descriptions are built here; nothing is painted until renderImage calls an entry's
    // painter.
    Catalogue entries;
    addPanel (entries, fonts);
    addKnobsFadersAndDisplays (entries, fonts);
    addKeys (entries, fonts);
    addIconSwitches (entries, fonts);
    return entries;
}

// A picture of the whole panel with every control at its place, for checking the artwork.
void writePreview (const juce::File& file, std::map<juce::String, juce::Image>& images)
{
    struct Control
    {
        // Must be a name from the catalogue, spelt exactly: the map's operator[] adds an empty
        // image for a name it doesn't know.
        const char* image;
        // Must equal the frameCount of the catalogue entry.
        int frames;
        float x, y, w, h;
        int kind;
        // From 0 to 1 over the strip, so 0.3 of 131 frames selects frame 39. Buttons use 0 or 1
        // for their two frames.
        float value;
    };
    // kind 0: knob (square frame of the control width centred at 0.4 h), 1: button (fills the
    // control), 2: fader (box width 57 at the given centre x), 3: strip scaled to the width.
    // clang-format off
    const Control controls[] = {
        { "ICON_01_bypass", 2, 6, 5, 60, 38, 1, 1 }, { "ICON_02_phase_delta", 2, 70, 5, 58, 38, 1, 0 },
        { "ICON_03_grain", 2, 132, 5, 84, 38, 1, 1 }, { "ICON_05_TX", 5, 220, 5, 67, 38, 3, 0.5f },
        { "ICON_04_os", 2, 291, 5, 60, 38, 1, 1 }, { "ICON_05_os_type", 3, 355, 5, 89, 38, 3, 1 },
        { "ICON_14_A", 2, 550, 5, 46, 38, 1, 0 }, { "ICON_15_B", 2, 600, 5, 46, 38, 1, 1 },
        { "ICON_16_C", 2, 650, 5, 46, 38, 1, 0 }, { "ICON_17_RND", 2, 700, 5, 62, 38, 1, 0 },
        { "ICON_07_arrow_LEFT", 2, 888, 5, 22, 38, 1, 0 }, { "ICON_09_arrow_RIGHT", 2, 1423, 5, 22, 38, 1, 0 },
        { "ICON_11_state_switch", 2, 1470, 5, 96, 38, 1, 0 }, { "ICON_14_state_copy", 4, 1570, 5, 64, 38, 1, 0 },
        { "ICON_13_W.VOL", 113, 1750, 5, 116, 38, 3, 0.6f }, { "ICON_13_M.OUT", 113, 1875, 5, 116, 38, 3, 0.5f },
        { "ICON_20_menu", 2, 2262, 5, 62, 38, 1, 0 },
        { "Q482_SLD_HL", 131, 44, 185, 85, 400, 2, 0.5f },
        { "Q482_KNB_SHLF1_LOW", 131, 227, 156, 90, 130, 0, 0.3f }, { "Q481_BTN_RED", 2, 164, 272, 93, 93, 1, 1 },
        { "Q482_KNB_FLT_HPF", 151, 322, 281, 131, 162, 0, 0.2f }, { "Q482_KNB_FLT_HPF_res", 131, 228, 414, 90, 130, 0, 0.0f },
        { "Q482_KNB_DRV", 131, 446, 145, 119, 155, 0, 0.7f },
        { "Q482_BTN_SPLIT", 2, 1740, 312, 85, 65, 1, 1 }, { "Q482_BTN_SPLIT_L", 2, 1757, 261, 54, 54, 1, 1 },
        { "Q482_BTN_SPLIT_R", 2, 1757, 377, 54, 54, 1, 0 },
        { "Q481_BTN_BLUE", 2, 2078, 272, 93, 93, 1, 0 }, { "Q482_KNB_FLT_LPF", 151, 1888, 281, 131, 162, 0, 1.0f },
        { "Q482_KNB_FLT_LPF_res", 131, 2018, 414, 90, 130, 0, 0.5f }, { "Q482_KNB_SHLF2_HIGH", 131, 2019, 156, 90, 130, 0, 0.5f },
        { "Q482_BTN_SUM", 2, 2201, 94, 97, 65, 1, 0 }, { "Q482_SLD_WD", 131, 2207, 185, 85, 400, 2, 0.5f },
    };
    // clang-format on

    auto panel = images["_Q482_BKG"].createCopy();
    // The panel is a real copy because juce::Image objects share their pixels; drawing on the
    // stored image would change the one in the map.
    juce::Graphics g (panel);

    // clang-format off
    auto frameOf = [&] (const char* name, int frames, int index)
    {
        // clang-format on
        auto& strip = images[name];
        const int fh = strip.getHeight() / frames;
        // The clipped image refers to the strip's pixels, so picking a frame copies nothing.
        return strip.getClippedImage ({ 0, index * fh, strip.getWidth(), fh });
    };

    // clang-format off
    auto draw = [&] (const Control& c)
    {
        // clang-format on
        const int index = juce::roundToInt (c.value * (float) (c.frames - 1));
        const auto frame = frameOf (c.image, c.frames, index);
        // Height divided by width. Kinds 2 and 3 derive their height from it, so a strip scaled to
        // another width keeps its proportions.
        const auto aspect = (float) frame.getHeight() / (float) frame.getWidth();

        juce::Rectangle<float> r;
        // The knob's square frame doesn't fill its control. A control at (612, 165) of 129 x 160
        // gets a 129 px square centred at (676.5, 229), the point paintKnobScale is given for that
        // knob.
        if (c.kind == 0)
            r = juce::Rectangle<float> (c.w, c.w).withCentre ({ c.x + c.w * 0.5f, c.y + c.h * 0.4f });
        else if (c.kind == 1)
            r = { c.x, c.y, c.w, c.h };
        else if (c.kind == 2)
            r = juce::Rectangle<float> (57.0f, 57.0f * aspect).withCentre ({ c.x + (c.image[8] == 'H' ? 28.5f : 54.72f), c.y + 189.5f });
        else
            r = juce::Rectangle<float> (c.w, c.w * aspect).withCentre ({ c.x + c.w * 0.5f, c.y + c.h * 0.5f });

        g.drawImage (frame, r, juce::RectanglePlacement::stretchToFit);
    };

    for (const auto& c : controls)
        draw (c);

    // Left edges of the mute keys. The knobs start 45 px further right, and the last column one
    // more: 1547 + 45 + 1 = 1593, as in the background's knob table.
    const float bandX[] = { 567, 763, 959, 1155, 1351, 1547 };
    for (int i = 0; i < 6; ++i)
    {
        draw ({ "Q482_BTN_MUTE", 2, bandX[i], 79, 93, 93, 1, (float) (i == 1) });
        draw ({ "Q482_BTN_MUTE", 2, bandX[i], 312, 93, 93, 1, 0 });
        // The upper knobs step through the whole range, i / 5, which selects frames 0, 30, 60 and
        // so on up to 150, so one picture shows several positions.
        draw ({ "Q482_KNB_BAND_L", 151, bandX[i] + 45 + (i == 5 ? 1.0f : 0.0f), i == 0 ? 165.0f : 164.0f, 129, 160, 0, (float) i / 5.0f });
        draw ({ "Q482_KNB_BAND_R", 151, bandX[i] + 45 + (i == 5 ? 1.0f : 0.0f), 397, 129, 160, 0, 0.5f });
    }

    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    png.writeImageToStream (panel, out);
}
} // namespace

// Exit codes: 0 when every image was written, 1 when the regular typeface couldn't be loaded or an
// image failed, 2 when the folder argument is missing.
int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: q482_imagegen <resources folder> [bold font] [regular font] [panel preview png]\n";
        return 2;
    }

    // A relative folder is resolved against the working directory, and an absolute one is taken as
    // it is. The other path arguments go straight to juce::File, which expects absolute paths.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File boldFile (argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf");
    const juce::File regularFile (argc > 3 ? juce::File (argv[3]) : folder.getChildFile ("DejaVuSans.ttf"));

    // Must stay alive until the loop below is done, since the painters hold references to it.
    Fonts fonts { loadTypeface (boldFile), loadTypeface (regularFile) };

    if (fonts.regular == nullptr)
    {
        std::cerr << "cannot load the typeface " << regularFile.getFullPathName() << "\n";
        return 1;
    }

    // The bold face is optional. The fallback has to be set before the first image is rendered,
    // because the labels ask for bold fonts.
    if (fonts.bold == nullptr)
        fonts.bold = fonts.regular;

    int failures = 0;
    std::map<juce::String, juce::Image> images;

    for (const auto& entry : buildCatalogue (fonts))
    {
        const auto image = renderImage (entry);
        // Stored whether or not the file can be written, so the preview still finds it. Assigning
        // a juce::Image shares the pixels and is cheap even for long strips.
        images[entry.name] = image;

        // A failed image is counted and the run goes on, so one bad file doesn't hold back the
        // rest. The size printed is that of the whole strip: 119 x 15589 for 131 frames of 119 px.
        if (writeImage (folder, entry, image))
            std::cout << entry.name << ".png " << entry.width << " x " << entry.frameHeight * entry.frameCount << "\n";
        else
            ++failures;
    }

    // Arguments are positional, so a preview needs both font paths as well. It comes after the
    // loop because it draws from the finished images.
    if (argc > 4)
        writePreview (juce::File (argv[4]), images);

    return failures == 0 ? 0 : 1;
}
