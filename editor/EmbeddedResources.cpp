/*
 * Maps look type numbers to compiled-in image strips, and supplies the editor's fonts and text
 * widths. A strip travels as an address and a byte count until decode turns it into an image; the
 * panel background and the logo are decoded right here. knobStrip and knobFrameCount are separate
 * switches over the same type numbers and have to agree. makeFontFor first asks
 * defaultTypefaceCovers and searches the installed families only when that fails. The catalogue,
 * the character map and the family lookup are built on first use and stay in memory for later
 * calls.
 */
#include "editor/EmbeddedResources.h"

#include "BinaryData.h"
#include "editor/CharacterMap.h"
#include "platform/FontFallback.h"

#include <map>

namespace EmbeddedResources
{
juce::Image decode (Data data)
{
    // The empty Data that buttonStrip and knobStrip return for an unknown type ends here as a null
    // image, which callers can test with isValid.
    if (data.bytes == nullptr || data.size <= 0)
        return {};

    // A cached image is found again by its address alone, so the bytes must stay unchanged at that
    // address, as compiled-in arrays do.
    return juce::ImageCache::getFromMemory (data.bytes, data.size);
}

// Pastes the symbol into two names, the byte array and its length: logo_png gives
// BinaryData::logo_png and BinaryData::logo_pngSize. A misspelt or removed resource therefore
// fails at compile time.
#define Q482_RESOURCE(symbol) \
    Data { BinaryData::symbol, BinaryData::symbol##Size }

// clang-format off
juce::Image panelBackground()   { return decode (Q482_RESOURCE (_Q482_BKG_png)); }
juce::Image logo()              { return decode (Q482_RESOURCE (logo_png)); }
// clang-format on

Data buttonStrip (int buttonType)
{
    switch (buttonType)
    {
        // clang-format off
        case 1:  return Q482_RESOURCE (Q482_BTN_MUTE_png);
        case 2:  return Q482_RESOURCE (ICON_01_bypass_png);
        case 3:  return Q482_RESOURCE (ICON_02_phase_delta_png);
        case 4:  return Q482_RESOURCE (ICON_03_grain_png);
        case 5:  return Q482_RESOURCE (ICON_04_os_png);
        // clang-format on
        case 10: return Q482_RESOURCE (Q481_BTN_BLUE_png);
        case 11: return Q482_RESOURCE (Q481_BTN_RED_png);
        case 12: return Q482_RESOURCE (ICON_17_RND_png);
        case 13: return Q482_RESOURCE (ICON_14_A_png);
        case 14: return Q482_RESOURCE (ICON_15_B_png);
        case 15: return Q482_RESOURCE (ICON_16_C_png);
        case 16: return Q482_RESOURCE (ICON_20_menu_png);
        case 17: return Q482_RESOURCE (Q482_BTN_SPLIT_png);
        case 18: return Q482_RESOURCE (Q482_BTN_SUM_png);
        case 19: return Q482_RESOURCE (ICON_11_state_switch_png);
        // This strip holds four frames, 152 rows of 38 each, where the other button strips have
        // two. Cutting it in two would put two pictures into each frame.
        case 20: return Q482_RESOURCE (ICON_14_state_copy_png);
        case 23: return Q482_RESOURCE (ICON_07_arrow_LEFT_png);
        case 24: return Q482_RESOURCE (ICON_09_arrow_RIGHT_png);
        case 38: return Q482_RESOURCE (Q482_BTN_SPLIT_L_png);
        case 39: return Q482_RESOURCE (Q482_BTN_SPLIT_R_png);
        // Null bytes and size 0, from the defaults of Data.
        default: return {};
    }
}

// Only type 5 looks at parallel. Both of its strips measure 56 x 49911 with 131 frames, so
// switching between them changes neither the frame count nor the frame size.
Data knobStrip (int knobType, bool parallel)
{
    switch (knobType)
    {
        // clang-format off
        case 1:  return Q482_RESOURCE (Q482_KNB_BAND_L_png);
        case 2:  return Q482_RESOURCE (Q482_KNB_BAND_R_png);
        case 3:  return Q482_RESOURCE (Q482_KNB_DRV_png);
        case 4:  return Q482_RESOURCE (Q482_SLD_HL_png);
        case 5:  return parallel ? Q482_RESOURCE (Q482_SLD_WD_png) : Q482_RESOURCE (Q482_SLD_DELTA_png);
        case 7:  return Q482_RESOURCE (Q482_KNB_SHLF1_LOW_png);
        case 8:  return Q482_RESOURCE (Q482_KNB_SHLF2_HIGH_png);
        case 9:  return Q482_RESOURCE (Q482_KNB_FLT_HPF_png);
        // clang-format on
        case 10: return Q482_RESOURCE (Q482_KNB_FLT_HPF_res_png);
        case 11: return Q482_RESOURCE (Q482_KNB_FLT_LPF_png);
        case 12: return Q482_RESOURCE (Q482_KNB_FLT_LPF_res_png);
        case 13: return Q482_RESOURCE (ICON_13_W_VOL_png);
        case 14: return Q482_RESOURCE (ICON_13_M_OUT_png);
        case 17: return Q482_RESOURCE (ICON_05_os_type_png);
        case 18: return Q482_RESOURCE (ICON_05_TX_png);
        default: return {};
    }
}

// The strip height divided by this count is the height of one frame: type 1 has 19630 / 151 = 130
// rows, type 17 has 102 / 3 = 34. A count that does not match the strip shifts every cut after the
// first frame, so change it together with the image and its catalogue entry.
int knobFrameCount (int knobType)
{
    switch (knobType)
    {
        // clang-format off
        case 1: case 2: case 9: case 11:                            return 151;
        case 3: case 4: case 5: case 7: case 8: case 10: case 12:   return 131;
        case 13: case 14:                                           return 113;
        case 17:                                                    return 3;
        case 18:                                                    return 5;
        // With a count of 0, appendStripFrames adds no frames and does not divide by it.
        default:                                                    return 0;
            // clang-format on
    }
}

// The width and height describe the whole strip, not one frame. The names are plain labels and may
// differ from the symbols, as in ICON_13_W.VOL, since a symbol cannot contain a dot. The list is
// built at the first call and returned by reference, so callers need not copy it.
const std::vector<CatalogueEntry>& catalogue()
{
    // clang-format off
    static const std::vector<CatalogueEntry> entries {
        { "_Q482_BKG",            Q482_RESOURCE (_Q482_BKG_png),            2334, 665,   1 },
        { "logo",                 Q482_RESOURCE (logo_png),                 512,  512,   1 },
        { "Q482_KNB_BAND_L",      Q482_RESOURCE (Q482_KNB_BAND_L_png),      130,  19630, 151 },
        { "Q482_KNB_BAND_R",      Q482_RESOURCE (Q482_KNB_BAND_R_png),      130,  19630, 151 },
        { "Q482_KNB_DRV",         Q482_RESOURCE (Q482_KNB_DRV_png),         119,  15589, 131 },
        { "Q482_SLD_HL",          Q482_RESOURCE (Q482_SLD_HL_png),          57,   49649, 131 },
        { "Q482_SLD_WD",          Q482_RESOURCE (Q482_SLD_WD_png),          56,   49911, 131 },
        { "Q482_SLD_DELTA",       Q482_RESOURCE (Q482_SLD_DELTA_png),       56,   49911, 131 },
        { "Q482_KNB_SHLF1_LOW",   Q482_RESOURCE (Q482_KNB_SHLF1_LOW_png),   90,   11790, 131 },
        { "Q482_KNB_SHLF2_HIGH",  Q482_RESOURCE (Q482_KNB_SHLF2_HIGH_png),  90,   11790, 131 },
        { "Q482_KNB_FLT_HPF",     Q482_RESOURCE (Q482_KNB_FLT_HPF_png),     131,  19781, 151 },
        { "Q482_KNB_FLT_HPF_res", Q482_RESOURCE (Q482_KNB_FLT_HPF_res_png), 90,   11790, 131 },
        { "Q482_KNB_FLT_LPF",     Q482_RESOURCE (Q482_KNB_FLT_LPF_png),     131,  19781, 151 },
        { "Q482_KNB_FLT_LPF_res", Q482_RESOURCE (Q482_KNB_FLT_LPF_res_png), 90,   11790, 131 },
        { "ICON_13_W.VOL",        Q482_RESOURCE (ICON_13_W_VOL_png),        116,  3842,  113 },
        { "ICON_13_M.OUT",        Q482_RESOURCE (ICON_13_M_OUT_png),        116,  3842,  113 },
        { "ICON_05_os_type",      Q482_RESOURCE (ICON_05_os_type_png),      89,   102,   3 },
        { "ICON_05_TX",           Q482_RESOURCE (ICON_05_TX_png),           67,   190,   5 },
        { "Q482_BTN_MUTE",        Q482_RESOURCE (Q482_BTN_MUTE_png),        93,   186,   2 },
        { "ICON_01_bypass",       Q482_RESOURCE (ICON_01_bypass_png),       60,   76,    2 },
        { "ICON_02_phase_delta",  Q482_RESOURCE (ICON_02_phase_delta_png),  58,   76,    2 },
        { "ICON_03_grain",        Q482_RESOURCE (ICON_03_grain_png),        84,   76,    2 },
        { "ICON_04_os",           Q482_RESOURCE (ICON_04_os_png),           60,   76,    2 },
        { "Q481_BTN_BLUE",        Q482_RESOURCE (Q481_BTN_BLUE_png),        93,   186,   2 },
        { "Q481_BTN_RED",         Q482_RESOURCE (Q481_BTN_RED_png),         93,   186,   2 },
        { "ICON_17_RND",          Q482_RESOURCE (ICON_17_RND_png),          62,   76,    2 },
        { "ICON_14_A",            Q482_RESOURCE (ICON_14_A_png),            46,   76,    2 },
        { "ICON_15_B",            Q482_RESOURCE (ICON_15_B_png),            46,   76,    2 },
        { "ICON_16_C",            Q482_RESOURCE (ICON_16_C_png),            46,   76,    2 },
        { "ICON_20_menu",         Q482_RESOURCE (ICON_20_menu_png),         62,   76,    2 },
        { "Q482_BTN_SPLIT",       Q482_RESOURCE (Q482_BTN_SPLIT_png),       85,   130,   2 },
        { "Q482_BTN_SUM",         Q482_RESOURCE (Q482_BTN_SUM_png),         97,   130,   2 },
        { "ICON_11_state_switch", Q482_RESOURCE (ICON_11_state_switch_png), 96,   76,    2 },
        { "ICON_14_state_copy",   Q482_RESOURCE (ICON_14_state_copy_png),   64,   152,   4 },
        { "ICON_07_arrow_LEFT",   Q482_RESOURCE (ICON_07_arrow_LEFT_png),   22,   76,    2 },
        { "ICON_09_arrow_RIGHT",  Q482_RESOURCE (ICON_09_arrow_RIGHT_png),  22,   76,    2 },
        { "Q482_BTN_SPLIT_L",     Q482_RESOURCE (Q482_BTN_SPLIT_L_png),     54,   108,   2 },
        { "Q482_BTN_SPLIT_R",     Q482_RESOURCE (Q482_BTN_SPLIT_R_png),     54,   108,   2 },
    };
    // clang-format on
    return entries;
}

// The result can be null if the platform does not accept the font data, so test it before
// installing it, as the editor's constructor does.
juce::Typeface::Ptr createDefaultTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (BinaryData::DejaVuSans_ttf, (size_t) BinaryData::DejaVuSans_ttfSize);
}

bool defaultTypefaceCovers (const juce::String& text)
{
    // Parsed at the first call only; later calls just search it. It has to read the same font
    // bytes as createDefaultTypeface, or the answer would describe a face other than the one that
    // draws.
    static const CharacterMap characters (BinaryData::DejaVuSans_ttf, (size_t) BinaryData::DejaVuSans_ttfSize);
    return characters.containsAll (text);
}

juce::Font makeFont (float height)
{
#if JUCE_MAJOR_VERSION >= 8
    // No family is named, so the font resolves to the default sans-serif typeface, which is the
    // embedded face once the editor has installed it.
    return juce::Font (juce::FontOptions (height));
#else
    return juce::Font (height);
#endif
}

// Tries the embedded face, then the remembered family for this text, then a system search. If that
// finds nothing either, the embedded face is used after all.
juce::Font makeFontFor (const juce::String& text, float height)
{
    if (defaultTypefaceCovers (text))
        return makeFont (height);

    // Asking the system for a family takes a while, and rows are painted often.
    static std::map<juce::String, juce::String> familyOfText;

    // The key is the whole text without the height, so one search serves every size it is drawn
    // at. Nothing locks the map, which is why calls must stay on one thread.
    auto found = familyOfText.find (text);

    if (found == familyOfText.end())
    {
        // Bounds the memory when many different texts pass through: the 513th distinct text
        // empties the map first. Clearing invalidates found, but the next statement assigns it
        // anew.
        if (familyOfText.size() >= 512)
            familyOfText.clear();

        // An empty answer is stored too, so a text that no family covers is not searched for again
        // at each paint.
        found = familyOfText.emplace (text, platform::findFontFamilyCovering (text)).first;
    }

    // An empty name means no family was found; the text is then drawn in the default face, with
    // boxes for the glyphs it lacks.
    if (found->second.isEmpty())
        return makeFont (height);

#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (found->second, height, juce::Font::plain));
#else
    return juce::Font (found->second, height, juce::Font::plain);
#endif
}

// The width depends on the font's family and height, so measure with the font that will draw the
// text, such as makeFontFor's result for that same text.
float textWidth (const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::GlyphArrangement::getStringWidth (font, text);
#else
    return font.getStringWidthFloat (text);
#endif
}
} // namespace EmbeddedResources
