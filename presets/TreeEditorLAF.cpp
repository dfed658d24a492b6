/*
 * Fills name fields with black at about 30% opacity (0x4C of 0xFF).
 */
#include "presets/TreeEditorLAF.h"

void TreeEditorLAF::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor&)
{
    g.fillAll (juce::Colour (0x4C000000));
}
