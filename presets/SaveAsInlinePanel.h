#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/ButtonLAF.h"

#include <functional>

// The inline name-entry panel of the preset browser (save as, rename): a one-line name field
// with a confirm and a cancel button. Cleaning the typed name is the owner's business.
class SaveAsInlinePanel : public juce::Component,
                          public juce::TextEditor::Listener
{
public:
    SaveAsInlinePanel();
    ~SaveAsInlinePanel() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::TextEditor editor;
    LAFs::ButtonLAF confirmLookAndFeel { 41, 0, false };
    LAFs::ButtonLAF cancelLookAndFeel { 41, 0, false };
    juce::ToggleButton confirmButton;
    juce::ToggleButton cancelButton;
    std::function<void (const juce::String&)> onConfirm;
    std::function<void()> onCancel;

private:
    void confirm();
    void cancel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveAsInlinePanel)
};
