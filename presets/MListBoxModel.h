#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <unordered_set>

#include "presets/FavoritesStore.h"

// The rows of the preset list: the presets of one folder ("Default" first, then by name
// ignoring case) or every favourite, plus the favourites list itself.
class MListBoxModel : public juce::ListBoxModel,
                      private juce::Timer
{
public:
    MListBoxModel() = default;

    //==============================================================================
    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent& e) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe) override;

    //==============================================================================
    // Lists the presets of a folder; the list box is not refreshed (callers call updateContent).
    void setFolder (const juce::File& folderToList);
    // On: lists the favourites and refreshes the list box. Off: lists `folder` again.
    void setFavouritesMode (bool on);

    // The file of a row, or an empty file for a row outside the list.
    juce::File getFile (int row) const;
    // The first row whose file's full path equals the file's exactly, else -1.
    int indexOfFile (const juce::File& file) const;

    // A preset just written into the listed folder takes its sorted row without the folder
    // being read again. Returns its row, or -1 when it is no listable preset.
    int addToListedFolder (const juce::File& file);
    // Drops a row of the listed folder whose file has gone or been renamed.
    void removeFromListedFolder (int row);
    void removeFromListedFolder (const juce::File& file);
    // The row the file has, or the one it would take, in the listed folder's order.
    int sortedRowOf (const juce::File& file) const;
    // True when the listed folder held a preset file of that name, in any letter case, when
    // it was last read (or gained one through addToListedFolder since). Favourites mode
    // keeps the names of the folder listed before.
    bool listedFolderHoldsName (const juce::String& fileName) const;

    //==============================================================================
    // Favourites. Membership and adding compare the exact text, removing ignores letter case.
    // Each change re-reads the store and applies only itself, so changes made meanwhile by
    // another instance stay.
    void loadFavourites();
    void addFavourite (const juce::String& path);
    void removeFavourite (const juce::String& path);
    bool isFavourite (const juce::String& path) const;
    // A file or folder moved: favourites of it or below it follow to the new path.
    void favouritesMoved (const juce::String& from, const juce::String& to);

    // The star square of a row of the given height: pad is its offset from the row's
    // top-left corner, side its width and height.
    static int starPadding (int rowHeight) noexcept;
    static int starSide (int rowHeight) noexcept;

    //==============================================================================
    std::function<void (const juce::File&)> onRowDoubleClicked;
    std::function<void (const juce::File&)> onRowClicked;
    juce::Array<juce::File> files;
    juce::File folder;
    std::function<void (const juce::File&)> onFavouriteToggled;
    // A change of the favourites that could not be read or saved: the operation's title and
    // one sentence.
    std::function<void (const juce::String& title, const juce::String& message)> onFavouritesFailure;
    juce::ListBox* listBox = nullptr;
    juce::StringArray favourites;
    bool favouritesMode = false;
    FavouritesStore* favouritesFile = nullptr;

private:
    void sortFilesByName();
    // The row of a file of the listed folder, else -1 with newRow set to where it would go.
    int findListedRow (const juce::File& file, int& newRow) const;

    // Upper-cased file names of the listed folder's preset files, hidden and unlisted ones
    // included: the same folding as the toolkit's comparisons that ignore case.
    std::unordered_multiset<juce::String> folderNames;
    void changeFavourites (const juce::String& operation, const FavouritesStore::Change& change);
    // Takes the store's answer into the list shown; failures are reported, and a deferred
    // change is retried from the timer until the store has applied it.
    void showFavouritesUpdate (const juce::String& operation, FavouritesStore::Update result);
    void timerCallback() override;

    static constexpr int deferredRetryMilliseconds = 200;
    juce::String deferredOperation; // the title a later failure of a deferred change is reported under
    void reportFavouritesFailure (const juce::String& operation, const juce::String& message);

    // The toolkit selects a row on the press, before the click reaches the model; a press on a
    // star takes that selection back.
    void restoreSelectionBeforePress (int pressedRow, const juce::MouseEvent& e);

    int selectedRow = -1, rowSelectedBefore = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MListBoxModel)
};
