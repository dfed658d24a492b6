#include "presets/SuperRootItem.h"

SuperRootItem::SuperRootItem() : MTreeViewItem (juce::File(), nullptr)
{
}

bool SuperRootItem::mightContainSubItems()
{
    return true;
}

juce::String SuperRootItem::getUniqueName() const
{
    return "superRoot";
}

void SuperRootItem::itemOpennessChanged (bool)
{
}

void SuperRootItem::paintItem (juce::Graphics&, int, int)
{
}
