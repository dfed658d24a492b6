#include "presets/MListBoxModel.h"

#include "core/Constants.h"
#include "core/PresetPaths.h"
#include "editor/EmbeddedResources.h"
#include "presets/BrowserFont.h"
#include "presets/DragDescriptions.h"
#include "presets/FavoritesStore.h"
#include "presets/MListBox.h"
#include "platform/BoundedFileRead.h"
#include "platform/FolderListing.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Only regular files of a state chunk's size are presets: loading a named pipe or a device
// would block, and a larger file is never loaded.
bool isListablePresetFile (const juce::File& file)
{
    return PresetPaths::isPresetFile (file) && platform::isRegularFileOfAtMost (file, maxStateChunkBytes);
}

juce::String nameKey (const juce::String& fileName)
{
    return fileName.toUpperCase();
}

bool isBeforeByName (const juce::String& a, const juce::String& b)
{
    return a.compareIgnoreCase (b) < 0;
}

// Sorted by name without extension ignoring case; each name is taken once, not per comparison.
void sortByDisplayName (juce::Array<juce::File>& files)
{
    std::vector<std::pair<juce::String, juce::File>> rows;
    rows.reserve ((size_t) files.size());

    for (const auto& file : files)
        rows.emplace_back (file.getFileNameWithoutExtension(), file);

    // clang-format off
    std::stable_sort (rows.begin(), rows.end(), [] (const auto& a, const auto& b)
    {
        // clang-format on
        return isBeforeByName (a.first, b.first);
    });

    files.clearQuick();

    for (auto& row : rows)
        files.add (std::move (row.second));
}
} // namespace

//==============================================================================
int MListBoxModel::starPadding (int rowHeight) noexcept
{
    return std::max (rowHeight / 8, 2);
}

int MListBoxModel::starSide (int rowHeight) noexcept
{
    return std::max (rowHeight - 2 * starPadding (rowHeight), 14);
}

int MListBoxModel::getNumRows()
{
    return files.size();
}

void MListBoxModel::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll (juce::Colour (0xFF555555));

    if (rowNumber < 0 || rowNumber >= files.size())
        return;

    const auto file = files.getReference (rowNumber);
    const auto pad = starPadding (height);
    const auto side = starSide (height);
    const auto favourite = isFavourite (file.getFullPathName());

    g.setColour (favourite ? juce::Colour (0xFFFFFF00) : juce::Colour (0xFFFFFFFF));
    g.setFont (makeBrowserFont (0.9f * (float) side));
    g.drawFittedText (juce::String::charToString (favourite ? (juce::juce_wchar) 0x2605 : (juce::juce_wchar) 0x2606),
                      { pad, pad, side, side }, juce::Justification::centred, 1);

    const auto textX = pad + side + std::max (height / 6, 6);
    const auto textWidth = std::max (width - textX - 4, 0);

    g.setColour (juce::Colour (0xFFFFFFFF));
    const auto name = file.getFileNameWithoutExtension();
    g.setFont (EmbeddedResources::makeFontFor (name, 0.8f * (float) height));
    g.drawText (name, textX, 0, textWidth, height,
                juce::Justification::centredLeft, true);
}

void MListBoxModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (row < 0 || row >= files.size() || listBox == nullptr)
        return;

    const auto file = files.getReference (row);
    const auto rowHeight = listBox->getRowHeight();
    const auto position = e.getEventRelativeTo (listBox).position;

    auto rowLeft = 0.0f;
    auto rowTop = (float) (row * rowHeight);

    if (auto* viewport = listBox->getViewport())
    {
        rowLeft += (float) (viewport->getX() - viewport->getViewPositionX());
        rowTop += (float) (viewport->getY() - viewport->getViewPositionY());
    }

    const auto dx = position.x - rowLeft;
    const auto dy = position.y - rowTop;
    const auto pad = (float) starPadding (rowHeight);
    const auto side = (float) starSide (rowHeight);

    if (dx >= pad && dx < pad + side && dy >= pad && dy < pad + side)
    {
        restoreSelectionBeforePress (row, e);
        const auto path = file.getFullPathName();

        if (isFavourite (path))
            removeFavourite (path);
        else
            addFavourite (path);

        listBox->updateContent();
        listBox->repaintRow (row);

        if (onFavouriteToggled)
            onFavouriteToggled (file);

        return;
    }

    auto* owner = dynamic_cast<MListBox*> (e.eventComponent);

    if (owner == nullptr && e.eventComponent != nullptr)
        owner = e.eventComponent->findParentComponentOfClass<MListBox>();

    if (owner != nullptr)
        owner->selectRow (row, true, true);

    if (onRowClicked)
        onRowClicked (file);
}

void MListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    if (lastRowSelected != selectedRow)
    {
        rowSelectedBefore = selectedRow;
        selectedRow = lastRowSelected;
    }
}

void MListBoxModel::restoreSelectionBeforePress (int pressedRow, const juce::MouseEvent& e)
{
    // A row that was not selected yet is selected on the press itself (a selected one is only
    // re-selected on the release, which changes nothing).
    const bool selectedByThisPress = e.eventTime == e.mouseDownTime && selectedRow == pressedRow;

    if (! selectedByThisPress || rowSelectedBefore == pressedRow)
        return;

    if (rowSelectedBefore >= 0 && rowSelectedBefore < files.size())
        listBox->selectRow (rowSelectedBefore, true, true);
    else
        listBox->deselectAllRows();
}

void MListBoxModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < files.size() && onRowDoubleClicked)
        onRowDoubleClicked (files.getReference (row));
}

juce::var MListBoxModel::getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe)
{
    juce::StringArray paths;

    for (int i = 0; i < rowsToDescribe.size(); ++i)
    {
        const auto row = rowsToDescribe[i];

        if (row >= 0 && row < files.size())
            paths.add (files.getReference (row).getFullPathName());
    }

    if (paths.isEmpty())
        return {};

    for (const auto& path : paths)
        if (! PresetPaths::isPresetFile (juce::File (path)))
            return {};

    return makeFilesDescription (paths);
}

//==============================================================================
void MListBoxModel::sortFilesByName()
{
    sortByDisplayName (files);
}

void MListBoxModel::setFolder (const juce::File& folderToList)
{
    favouritesMode = false;
    folder = folderToList;
    files.clear();
    folderNames.clear();

    if (! folder.isDirectory())
        return;

    const auto entries = platform::listFolder (folder);
    juce::Array<juce::File> defaults;
    folderNames.reserve ((size_t) entries.size());

    for (const auto& entry : entries)
    {
        const auto& child = entry.file;

        if (entry.isFolder || ! PresetPaths::isPresetFile (child))
            continue;

        folderNames.insert (nameKey (child.getFileName()));

        if (PresetPaths::hasDefaultPresetName (child))
        {
            if (isListablePresetFile (child))
                defaults.add (child);
        }
        else if (! child.getFileName().startsWithChar ('.') && isListablePresetFile (child))
        {
            files.add (child);
        }
    }

    sortFilesByName();

    for (const auto& defaultPreset : defaults)
        files.insert (0, defaultPreset);
}

void MListBoxModel::setFavouritesMode (bool on)
{
    if (! on)
    {
        setFolder (folder);
        return;
    }

    favouritesMode = true;
    files.clear();

    // Another instance may have changed the store since this one last read it.
    if (favouritesFile != nullptr)
        loadFavourites();

    for (const auto& path : favourites)
    {
        // A relative line in the settings file names nothing: it would resolve against
        // whatever the working folder happens to be.
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            continue;

        const juce::File file (path);

        if (isListablePresetFile (file))
            files.add (file);
    }

    sortFilesByName();

    if (listBox != nullptr)
        listBox->updateContent();
}

juce::File MListBoxModel::getFile (int row) const
{
    if (row < 0 || row >= files.size())
        return {};

    return files.getReference (row);
}

int MListBoxModel::indexOfFile (const juce::File& file) const
{
    const auto path = file.getFullPathName();

    for (int i = 0; i < files.size(); ++i)
        if (files.getReference (i).getFullPathName() == path)
            return i;

    return -1;
}

int MListBoxModel::findListedRow (const juce::File& file, int& newRow) const
{
    const auto path = file.getFullPathName();
    auto low = 0;

    // The Default presets lead; the other rows are sorted, so a row of this file can only sit
    // among those of the same name, just before where a new one would go.
    while (low < files.size() && PresetPaths::hasDefaultPresetName (files.getReference (low)))
        if (files.getReference (low++).getFullPathName() == path)
            return low - 1;

    if (PresetPaths::hasDefaultPresetName (file))
    {
        newRow = 0;
        return -1;
    }

    const auto name = file.getFileNameWithoutExtension();
    const auto firstNamed = low;
    auto high = files.size();

    while (low < high)
    {
        const auto middle = low + (high - low) / 2;

        if (isBeforeByName (name, files.getReference (middle).getFileNameWithoutExtension()))
            high = middle;
        else
            low = middle + 1;
    }

    newRow = low;

    for (auto row = low - 1; row >= firstNamed; --row)
    {
        const auto& listed = files.getReference (row);

        if (listed.getFileNameWithoutExtension().compareIgnoreCase (name) != 0)
            break;

        if (listed.getFullPathName() == path)
            return row;
    }

    return -1;
}

int MListBoxModel::sortedRowOf (const juce::File& file) const
{
    int newRow = 0;
    const auto row = findListedRow (file, newRow);
    return row >= 0 ? row : newRow;
}

int MListBoxModel::addToListedFolder (const juce::File& file)
{
    jassert (! favouritesMode && file.getParentDirectory() == folder);

    if (! PresetPaths::isPresetFile (file) || file.getFileName().startsWithChar ('.'))
        return -1;

    int newRow = 0;

    if (const auto row = findListedRow (file, newRow); row >= 0)
        return row;

    if (! isListablePresetFile (file))
        return -1;

    folderNames.insert (nameKey (file.getFileName()));
    files.insert (newRow, file);
    return newRow;
}

void MListBoxModel::removeFromListedFolder (const juce::File& file)
{
    int newRow = 0;
    removeFromListedFolder (favouritesMode ? -1 : findListedRow (file, newRow));
}

void MListBoxModel::removeFromListedFolder (int row)
{
    if (favouritesMode || row < 0 || row >= files.size())
        return;

    if (const auto name = folderNames.find (nameKey (files.getReference (row).getFileName())); name != folderNames.end())
        folderNames.erase (name);

    files.remove (row);
}

bool MListBoxModel::listedFolderHoldsName (const juce::String& fileName) const
{
    return folderNames.count (nameKey (fileName)) > 0;
}

//==============================================================================
void MListBoxModel::loadFavourites()
{
    favourites.clear();

    if (favouritesFile != nullptr)
        favourites = favouritesFile->read();
}

void MListBoxModel::changeFavourites (const juce::String& operation, const FavouritesStore::Change& change)
{
    if (favouritesFile == nullptr)
    {
        change (favourites);
        return;
    }

    showFavouritesUpdate (operation, favouritesFile->update (change));
}

void MListBoxModel::showFavouritesUpdate (const juce::String& operation, FavouritesStore::Update result)
{
    switch (result.outcome)
    {
        case FavouritesStore::Update::Outcome::stored:
            favourites = std::move (result.favourites);
            break;

        case FavouritesStore::Update::Outcome::deferred:
            // Another process holds the favourites file: the change is shown now and stored
            // when the store can take the lock (retried from the timer).
            favourites = std::move (result.favourites);
            deferredOperation = operation;

            if (! isTimerRunning())
                startTimer (deferredRetryMilliseconds);

            return;

        case FavouritesStore::Update::Outcome::unreadable:
            // Nothing is known of the stored list: the one shown stays.
            reportFavouritesFailure (operation, "Couldn't read the favorites file, so nothing was changed.");
            break;

        case FavouritesStore::Update::Outcome::notWritten:
            favourites = std::move (result.favourites);
            reportFavouritesFailure (operation, "Couldn't save the favorites file.");
            break;
    }

    stopTimer();
}

void MListBoxModel::timerCallback()
{
    if (favouritesFile == nullptr || ! favouritesFile->hasDeferredChanges())
    {
        stopTimer();
        return;
    }

    const auto shownBefore = favourites;
    showFavouritesUpdate (deferredOperation, favouritesFile->retryDeferred());

    // Another instance may have changed the list meanwhile.
    if (listBox != nullptr && favourites != shownBefore)
    {
        listBox->updateContent();
        listBox->repaint();
    }
}

void MListBoxModel::reportFavouritesFailure (const juce::String& operation, const juce::String& message)
{
    if (onFavouritesFailure)
        onFavouritesFailure (operation, message);
}

void MListBoxModel::addFavourite (const juce::String& path)
{
    // clang-format off
    // The change may wait in the store for a while: it holds copies, never references.
    changeFavourites ("Add to Favorites", [path] (juce::StringArray& list)
    {
        // clang-format on
        if (! list.contains (path, false))
            list.add (path);
    });
}

void MListBoxModel::removeFavourite (const juce::String& path)
{
    changeFavourites ("Remove from Favorites", [path] (juce::StringArray& list) { list.removeString (path, true); });
}

void MListBoxModel::favouritesMoved (const juce::String& from, const juce::String& to)
{
    // clang-format off
    changeFavourites ("Update Favorites", [from, to] (juce::StringArray& list)
    {
        // clang-format on
        for (auto& path : list)
            path = pathAfterMove (path, from, to);

        removeDuplicateFavourites (list);
    });
}

bool MListBoxModel::isFavourite (const juce::String& path) const
{
    return favourites.contains (path, false);
}
