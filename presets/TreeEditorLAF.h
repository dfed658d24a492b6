#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Look of the name fields in the preset browser: a translucent dark background.
class TreeEditorLAF : public juce::LookAndFeel_V4
{
public:
    TreeEditorLAF() = default;

    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
};
