#pragma once

#include "presets/MTreeViewItem.h"

// The tree's hidden root: holds the "Favorites" entry and the presets folder item.
class SuperRootItem : public MTreeViewItem
{
public:
    SuperRootItem();

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    void paintItem (juce::Graphics& g, int width, int height) override;
};
