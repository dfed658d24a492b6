#include "editor/PopupMenuLookAndFeel.h"
#include "editor/EmbeddedResources.h"

#include <cmath>

PopupMenuLookAndFeel::PopupMenuLookAndFeel() = default;

juce::Font PopupMenuLookAndFeel::getPopupMenuFont()
{
    return EmbeddedResources::makeFont (fontHeight);
}

void PopupMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                      int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 8;
        return;
    }

    const auto font = getPopupMenuFont();
    idealHeight = (int) std::ceil (font.getHeight() * 1.35f);
    idealHeight = juce::jmax (idealHeight, standardMenuItemHeight);

    // The toolkit's item drawing takes its margins from the item's height: a 1 px frame, 5 px
    // on each side, a tick column as wide as the largest font that fits the row, a sub-menu
    // arrow and 3 px before it. At large editor sizes these outgrow a fixed allowance, so the
    // width reserves them all (every item, since a column takes its widest item's width).
    const auto tickColumn = (float) juce::roundToInt ((float) (idealHeight - 2) / 1.3f);
    const auto arrow = std::ceil (0.6f * font.getAscent());
    const auto margins = 2.0f + 10.0f + tickColumn + arrow + 3.0f + 4.0f;
    idealWidth = (int) std::ceil (EmbeddedResources::textWidth (font, text) + juce::jmax (60.0f, margins));
}
