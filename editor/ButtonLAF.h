#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/ImageGeometry.h"

namespace LAFs
{
// Draws a toggle button as one frame of an embedded image strip chosen by a look type, or for
// type 41 as a text in a rounded box. One look serves one button: it attaches itself to the
// button at the first draw (as its mouse and button listener), can make it momentary (off again
// 100 ms after each click) and gives types 1 and 17 a hot zone that MToggleButton consults in
// its hit test.
class ButtonLAF : public juce::Component,
                  public juce::LookAndFeel_V4,
                  public juce::Button::Listener,
                  public juce::MultiTimer
{
public:
    // The middle argument is unused (callers pass 0).
    ButtonLAF (int type, int unused, bool momentary);
    ~ButtonLAF() override;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void buttonClicked (juce::Button* clicked) override;
    void timerCallback (int timerID) override;

    // Button size and image box; a centre or box width not above 0 takes the default
    // (the middle of the button, the whole button).
    void setImageGeometry (float componentWidth, float componentHeight,
                           float boxWidth, float boxHeight, float centreX, float centreY);

    // Type 20 only: frames 0/1 for side A, 2/3 for side B.
    void reloadStateImages (int unused, bool sideB);

    // Whether a press at (x, y) in the button's coordinates lies in the hot zone; always true
    // for types without one.
    bool acceptsPressAt (int x, int y) const;

    juce::Rectangle<float> getDrawArea() const noexcept { return { drawArea[0], drawArea[1], drawArea[2], drawArea[3] }; }
    juce::Button* getAttachedButton() const noexcept { return button.getComponent(); }

    static constexpr int releaseTimerId = 3;

    const int type;

private:
    void loadButtonImages();
    void cutStrip();
    void attachTo (juce::Button& b);

    juce::Component::SafePointer<juce::Button> button;

public:
    const bool momentary;
    int frameCount = 2;
    juce::Array<juce::Image> frames;
    juce::Image strip;
    juce::Image onImage, offImage;
    float drawArea[4] {};
    float componentWidth = 90.0f, componentHeight = 90.0f;
    ImageBox imageBox;
    bool attachPending = true;
    int releaseDelayMs = 100;
    int pressY = 100, pressX = 100;
    bool pressedHere = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLAF)
};
} // namespace LAFs
