#include "presets/MListBox.h"

MListBox::MListBox()
    : juce::ListBox ("File List", nullptr)
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
}

void MListBox::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF000000));
    g.fillAll (juce::Colour (0x4C555555));
}

void MListBox::paintOverChildren (juce::Graphics& g)
{
    // Drawn wider than the list so that its right edge, next to the tree, stays open.
    g.setColour (juce::Colour (0x80D3D3D3));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, 1.1f * (float) getWidth(), (float) getHeight()), 1.0f);
}

bool MListBox::keyPressed (const juce::KeyPress& key)
{
    if (keyPressedCallback)
        keyPressedCallback (key);

    return true;
}
