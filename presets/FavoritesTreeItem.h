#pragma once

#include "presets/MTreeViewItem.h"

// The "Favorites" entry. Its folder ("FAV" in the presets folder) normally does not exist;
// it only tells the selection callback to show the favourites.
class FavoritesTreeItem : public MTreeViewItem
{
public:
    explicit FavoritesTreeItem (SelectionCallback selectionCallback);
    FavoritesTreeItem (const juce::File& favouritesFolder, SelectionCallback selectionCallback);

    // <documents>/Vantorel/Q482 Zentha/Presets/FAV; empty when there is no documents folder.
    static juce::File getDefaultFavouritesFolder();

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    // The entry never lists sub-folders, even when a "FAV" folder with sub-folders exists.
    void itemOpennessChanged (bool isNowOpen) override;
    void paintItem (juce::Graphics& g, int width, int height) override;
};
