#pragma once

#include "presets/InlinePanel.h"

#include <functional>

// The inline question / refusal panel of the preset browser: a one-line message with a
// confirm and a cancel button, or the confirm button alone in info-only mode.
class WarningInlinePanel : public InlinePanel
{
public:
    WarningInlinePanel();

    // Shows the panel with the text; the info-only mode stays as it was.
    void setMessage (const juce::String& text);
    void setInfoOnly (bool shouldBeInfoOnly);

    void resized() override;
    void paint (juce::Graphics& g) override;
    // Return answers as the confirm button does, Escape as the cancel button.
    bool keyPressed (const juce::KeyPress& key) override;

    std::function<void()> onConfirm;
    juce::String message;
    bool infoOnly = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WarningInlinePanel)
};
