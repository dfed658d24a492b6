#include "presets/LookAndFeel_MTree.h"

juce::Path LookAndFeel_MTree::makeMarkerPath (const juce::Rectangle<float>& area, bool isOpen)
{
    const auto cx = area.getX() + area.getWidth() / 2.0f;
    const auto cy = area.getY() + area.getHeight() / 2.0f;
    const auto s = 0.35f * juce::jmin (area.getWidth(), area.getHeight());

    juce::Path path;

    if (isOpen)
    {
        path.startNewSubPath (cx - s, cy - 0.5f * s);
        path.lineTo (cx, cy + 0.6f * s);
        path.lineTo (cx + s, cy - 0.5f * s);
    }
    else
    {
        path.startNewSubPath (cx - 0.4f * s, cy - s);
        path.lineTo (cx + 0.6f * s, cy);
        path.lineTo (cx - 0.4f * s, cy + s);
    }

    return path;
}

juce::Colour LookAndFeel_MTree::markerColour (bool isMouseOver)
{
    return isMouseOver ? juce::Colour (0xFFFFFFFF) : juce::Colour (0xE6FFFFFF);
}

void LookAndFeel_MTree::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                                  juce::Colour, bool isOpen, bool isMouseOver)
{
    g.setColour (markerColour (isMouseOver));
    g.strokePath (makeMarkerPath (area, isOpen),
                  juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
