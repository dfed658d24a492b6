#pragma once

#include "presets/MTreeView.h"
#include "presets/MTreeViewItem.h"

namespace testsupport
{
// The labels of a preset tree's rows as laid out now, indented by two spaces per level below
// the top entries; the favourites entry shows as "Favorites".
inline juce::StringArray shownTreeRows (const MTreeView& tree, const MTreeViewItem* favouritesItem)
{
    juce::StringArray rows;

    for (int i = 0; i < tree.getNumRowsInTree(); ++i)
    {
        auto* item = tree.getItemOnRow (i);
        const auto label = item == favouritesItem ? juce::String ("Favorites") : item->file.getFileName();
        rows.add (juce::String::repeatedString ("  ", juce::jmax (0, item->getItemDepth())) + label);
    }

    return rows;
}
} // namespace testsupport
