#pragma once

#include "presets/InlinePanel.h"

#include <functional>

// The inline name-entry panel of the preset browser (save as, rename): a one-line name field
// with a confirm and a cancel button. Cleaning the typed name is the owner's business.
class SaveAsInlinePanel : public InlinePanel,
                          public juce::TextEditor::Listener
{
public:
    SaveAsInlinePanel();

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::TextEditor editor;
    std::function<void (const juce::String&)> onConfirm;

private:
    void confirm();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveAsInlinePanel)
};
