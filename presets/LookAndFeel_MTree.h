#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Look of the preset browser's folder tree: a chevron as the open/close marker.
class LookAndFeel_MTree : public juce::LookAndFeel_V4
{
public:
    LookAndFeel_MTree() = default;

    void drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                   juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;

    // The chevron's outline for an area: pointing right when closed, down when open.
    static juce::Path makeMarkerPath (const juce::Rectangle<float>& area, bool isOpen);
    static juce::Colour markerColour (bool isMouseOver);
};
