#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shared by the two inline panels of the preset browser.
namespace InlinePanelDrawing
{
// Whole pixels from a fraction of a side, truncated toward zero.
inline int scaled (float fraction, int side) noexcept
{
    return (int) (fraction * (float) side);
}

// Opaque black under a translucent grey.
inline void fillBackground (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF000000));
    g.fillAll (juce::Colour (0x4C555555));
}

inline void drawOutline (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xFFD3D3D3));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

inline const juce::String& confirmSymbol()
{
    static const juce::String text = juce::String::charToString ((juce::juce_wchar) 0x2714);
    return text;
}

inline const juce::String& cancelSymbol()
{
    static const juce::String text = juce::String::charToString ((juce::juce_wchar) 0x2718);
    return text;
}
} // namespace InlinePanelDrawing
