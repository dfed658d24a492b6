/*
 * Supplies the tree's invisible top item and assembles the two visible branches under it. The
 * caller's unique_ptr owns the root, the root owns both branches, and the tree only points at
 * them.
 */
#include "presets/SuperRootItem.h"

#include "presets/FavoritesTreeItem.h"
#include "presets/MTreeView.h"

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

// Left empty so that opening the root does not touch the branches added by hand.
void SuperRootItem::itemOpennessChanged (bool)
{
}

void SuperRootItem::paintItem (juce::Graphics&, int, int)
{
}

void buildPresetTreeItems (MTreeView& tree, const juce::File& favouritesFolder, const juce::File& presetsFolder,
                           const MTreeViewItem::SelectionCallback& onSelected, std::unique_ptr<SuperRootItem>& root,
                           FavoritesTreeItem*& favourites, MTreeViewItem*& presets)
{
    // Deletes any previous root together with its branches, so the tree must have let go of it
    // before this call.
    root = std::make_unique<SuperRootItem>();
    favourites = new FavoritesTreeItem (favouritesFolder, onSelected);
    presets = new MTreeViewItem (presetsFolder, onSelected);
    root->addSubItem (favourites, 0);
    root->addSubItem (presets, 1);

    tree.setRootItem (root.get());
    tree.setRootItemVisible (false);

    root->itemOpennessChanged (true);
    root->setSelected (true, true);
    presets->itemOpennessChanged (true);
}
