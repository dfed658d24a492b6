#include "presets/FavoritesTreeItem.h"

#include "core/Constants.h"
#include "core/PresetPaths.h"
#include "presets/MTreeView.h"

FavoritesTreeItem::FavoritesTreeItem (SelectionCallback selectionCallback)
    : FavoritesTreeItem (getDefaultFavouritesFolder(), std::move (selectionCallback))
{
}

FavoritesTreeItem::FavoritesTreeItem (const juce::File& favouritesFolder, SelectionCallback selectionCallback)
    : MTreeViewItem (favouritesFolder, std::move (selectionCallback))
{
}

juce::File FavoritesTreeItem::getDefaultFavouritesFolder()
{
    return PresetPaths::favouritesFolder();
}

bool FavoritesTreeItem::mightContainSubItems()
{
    return false;
}

juce::String FavoritesTreeItem::getUniqueName() const
{
    return "virtual:FAVORITES";
}

void FavoritesTreeItem::itemOpennessChanged (bool)
{
}

void FavoritesTreeItem::paintItem (juce::Graphics& g, int width, int height)
{
    if (getOwnerView() != nullptr && isSelected())
    {
        g.setColour (juce::Colour (0xFFD3D3D3).withAlpha ((juce::uint8) 128));
        g.fillRect (0, 0, width, height);
    }

    g.setColour (juce::Colour (0xFFFFFF00));
    g.setFont (0.9f * (float) height);
    g.drawText ("Favorites",
                juce::Rectangle<float> ((float) (int) (0.12f * (float) width), 0.0f,
                                        (float) juce::jmax (width, 0), (float) height),
                juce::Justification::centredLeft, true);
}
