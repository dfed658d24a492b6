#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/ButtonLAF.h"

#include <functional>

// The inline question / refusal panel of the preset browser: a one-line message with a
// confirm and a cancel button, or the confirm button alone in info-only mode.
class WarningInlinePanel : public juce::Component
{
public:
    WarningInlinePanel();
    ~WarningInlinePanel() override;

    // Shows the panel with the text; the info-only mode stays as it was.
    void setMessage (const juce::String& text);
    void setInfoOnly (bool shouldBeInfoOnly);

    void resized() override;
    void paint (juce::Graphics& g) override;

    LAFs::ButtonLAF confirmLookAndFeel { 41, 0, false };
    LAFs::ButtonLAF cancelLookAndFeel { 41, 0, false };
    juce::ToggleButton confirmButton;
    juce::ToggleButton cancelButton;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    juce::String message;
    bool infoOnly = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WarningInlinePanel)
};
