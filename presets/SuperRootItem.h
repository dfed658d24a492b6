#pragma once

#include "presets/MTreeViewItem.h"

#include <memory>

class FavoritesTreeItem;
class MTreeView;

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

// Builds the tree's items as the preset browser shows them: a new hidden root with "Favorites"
// at index 0 and the presets folder at index 1, set into the tree and opened. The items are
// handed out before the tree holds them, so any callback on the way sees them.
void buildPresetTreeItems (MTreeView& tree, const juce::File& favouritesFolder, const juce::File& presetsFolder,
                           const MTreeViewItem::SelectionCallback& onSelected, std::unique_ptr<SuperRootItem>& root,
                           FavoritesTreeItem*& favourites, MTreeViewItem*& presets);
