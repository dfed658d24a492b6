#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Switch whose mouse area can be limited to a rectangle inside its image. When its look is a
// LAFs::ButtonLAF with a hot zone, presses outside that zone never reach the button, so neither
// the parameter attachment nor any other listener sees them.
class MToggleButton : public juce::ToggleButton
{
public:
    MToggleButton();
    explicit MToggleButton (const juce::String& name);
    ~MToggleButton() override;

    bool hitTest (int x, int y) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void handleCommandMessage (int commandId) override;

    // True while the button reacts to the user's own click (the mouse, or triggerClick); false
    // while it follows its parameter, which a host or a state restore may have set.
    bool isHandlingUserClick() const noexcept { return handlingUserClick; }

    // 0: the whole bounds accept the mouse; 1: only hitArea.
    int hitTestMode = 0;

    // The accepting rectangle as fractions of the width and height (x, y, width, height).
    float hitArea[4] { 0.0f, 0.0f, 1.0f, 1.0f };

private:
    bool handlingUserClick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MToggleButton)
};
