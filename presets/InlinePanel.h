#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/ButtonLAF.h"

#include <functional>

// What the inline panels of the preset browser share: a confirm and a cancel button in the
// browser's look on the bottom row, and a cancel that closes the panel unless its owner takes it.
class InlinePanel : public juce::Component
{
public:
    ~InlinePanel() override;

    LAFs::ButtonLAF confirmLookAndFeel { 41, 0, false };
    LAFs::ButtonLAF cancelLookAndFeel { 41, 0, false };
    juce::ToggleButton confirmButton;
    juce::ToggleButton cancelButton;
    std::function<void()> onCancel;

    // What the cancel button does (Escape does the same).
    void cancel();

    // Remembers where the keyboard focus was when the panel opened and, if the panel held it
    // when it closes, gives it back there (the list or the tree) instead of leaving it with the
    // browser, where the arrow keys and Return do nothing.
    void visibilityChanged() override;

protected:
    InlinePanel() = default;

    // Adds both buttons with their symbols and tooltips; cancel is wired, confirm is the panel's.
    // A panel adds any child of its own that lies below the buttons first.
    void addButtons();

    // One button of the bottom row, its left edge at a fraction of the width, its image sized to it.
    void placeOnBottomRow (juce::ToggleButton& button, LAFs::ButtonLAF& look, float left);

private:
    juce::Component::SafePointer<juce::Component> focusBeforeOpening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlinePanel)
};
