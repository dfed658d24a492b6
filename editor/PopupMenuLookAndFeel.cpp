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
    idealWidth = (int) std::ceil (EmbeddedResources::textWidth (font, text) + 60.0f);
    idealHeight = juce::jmax (idealHeight, standardMenuItemHeight);
}
