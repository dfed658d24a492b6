#include "editor/EmbeddedResources.h"

namespace EmbeddedResources
{
juce::Image decode (Data data)
{
    if (data.bytes == nullptr || data.size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data.bytes, data.size);
}

juce::Image panelBackground()   { return {}; }
juce::Image logo()              { return {}; }
Data buttonStrip (int)          { return {}; }
Data knobStrip (int, bool)      { return {}; }
int knobFrameCount (int)        { return 0; }

const std::vector<CatalogueEntry>& catalogue()
{
    static const std::vector<CatalogueEntry> entries;
    return entries;
}

juce::Typeface::Ptr createDefaultTypeface()
{
    return {};
}

juce::Font makeFont (float height)
{
   #if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height));
   #else
    return juce::Font (height);
   #endif
}

float textWidth (const juce::Font& font, const juce::String& text)
{
   #if JUCE_MAJOR_VERSION >= 8
    return juce::GlyphArrangement::getStringWidth (font, text);
   #else
    return font.getStringWidthFloat (text);
   #endif
}
} // namespace EmbeddedResources
