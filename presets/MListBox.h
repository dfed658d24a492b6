#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The preset list box. Every key goes to the preset manager's handler, so the toolkit's own
// list navigation never runs.
class MListBox : public juce::ListBox
{
public:
    MListBox();

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

    std::function<bool (const juce::KeyPress&)> keyPressedCallback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MListBox)
};
