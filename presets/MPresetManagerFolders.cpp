/*
 * Keeps the folder tree, the preset list and the files on disk in step while folders are shown,
 * created, renamed or deleted. Rename and delete take two steps: the click handler picks the
 * selected row, or the listed folder when no row is selected, and stores it in pendingRename or
 * pendingDelete; renameSelected and deleteSelected then take that stored path and check it again
 * before touching the disk. After a change on disk the list model is filled first and the list box
 * updated from it, and when folders changed the tree is rebuilt as well. A rebuild replaces the
 * tree's items, so item pointers must be looked up again afterwards.
 */
#include "presets/MPresetManager.h"

#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "platform/Trash.h"
#include "presets/MPresetManagerDetail.h"
#include "presets/PresetFileOps.h"

using MPresetManagerDetail::takeFocus;

namespace
{
// Removes the folder and what it holds, links removed but never followed. A name that cannot
// be listed stays, and with it the folders above it.
bool deleteFolderTree (const juce::File& folder)
{
    // The loop below never recurses into a link, so this test matters for the folder the first
    // call is given: only the link goes, not what it points to.
    if (folder.isSymbolicLink())
        return folder.deleteFile();

    bool allGone = true;

    // One failed entry does not stop the loop; the rest is still removed and the failure is only
    // remembered.
    for (const auto& entry : platform::listFolder (folder))
        if (! (entry.isFolder && ! entry.isLink ? deleteFolderTree (entry.file) : entry.file.deleteFile()))
            allGone = false;

    // The folder's own removal comes first in the expression, so it is tried even after a failure
    // inside; the result is true only when both went well.
    return folder.deleteFile() && allGone;
}
} // namespace

//==============================================================================
void MPresetManager::buildTreeItems()
{
    buildPresetTreeItems (tree, favouritesFolder, presetsRoot, onFolderSelected, superRootItem, favouritesItem, presetsRootItem);
}

void MPresetManager::folderSelected (const juce::File& folder)
{
    // The second test also accepts the favourites path written in another letter case.
    const bool favourites = folder == favouritesFolder || PresetFileOps::isSameFileIgnoringCase (folder, favouritesFolder);

    if (favourites)
        listModel.setFavouritesMode (true);
    else
        listModel.setFolder (folder);

    // Both states are set on every call, so choosing an ordinary folder turns the buttons back on
    // after the favourites had turned them off.
    newFolderButton.setEnabled (! favourites);
    deleteButton.setEnabled (! favourites);

    listBox.updateContent();
    // With no row selected, rename and delete act on the folder itself rather than on a preset.
    listBox.deselectAllRows();
    resized();
    repaint();
}

void MPresetManager::rebuildTree (const juce::File& folderToSelect)
{
    // The tree view does not own its root item, so it has to let go of it before the item changes
    // hands.
    if (tree.getRootItem() != nullptr)
        tree.setRootItem (nullptr);

    // This destroys the tree retired by the previous rebuild; the one just detached stays alive
    // until the next.
    retiredTreeRoot = std::move (superRootItem);
    // Both pointers lead into the retired tree and would dangle after the next rebuild.
    presetsRootItem = nullptr;
    favouritesItem = nullptr;

    // Set before the items are built, because buildTreeItems hands this callback on.
    onFolderSelected = [this] (const juce::File& folder) { folderSelected (folder); };
    buildTreeItems();

    if (folderToSelect.getFullPathName().isNotEmpty())
        selectFolderInTree (folderToSelect);
}

MTreeViewItem* MPresetManager::findTreeItemForFile (MTreeViewItem* item, const juce::File& folder)
{
    return MTreeViewItem::findItem (item, [&folder] (const MTreeViewItem& candidate) { return candidate.file == folder; });
}

void MPresetManager::selectFolderInTree (const juce::File& folder)
{
    if (auto* root = tree.getRootItem())
    {
        // A folder without an item in the tree leaves the selection as it was.
        if (auto* item = findTreeItemForFile (root, folder))
        {
            item->setOpen (true);
            item->setSelected (true, true);
            tree.scrollToKeepItemVisible (item);
        }
    }
}

void MPresetManager::revealFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return;

    if (! PresetFileOps::isSameFileIgnoringCase (file, presetsRoot) && ! isWritable (file, true))
        return;

    if (file.isDirectory())
    {
        selectFolderInTree (file);
        // The list is filled directly as well, so it shows the folder even when the tree has no
        // item for it.
        listModel.setFolder (file);
        listBox.updateContent();
        return;
    }

    const auto parent = file.getParentDirectory();

    if (parent.getFullPathName().isEmpty() || ! parent.exists())
        return;

    if (auto* root = tree.getRootItem())
    {
        if (auto* item = findTreeItemForFile (root, parent))
        {
            item->setOpen (true);
            item->setSelected (true, true);
            tree.scrollToKeepItemVisible (item);
        }
    }

    listModel.setFolder (parent);
    // The list box takes its row count from the model here; selectRow ignores a row beyond the
    // count it knows.
    listBox.updateContent();

    const auto index = listModel.indexOfFile (file);

    if (index >= 0)
    {
        listBox.selectRow (index);
        listBox.scrollToEnsureRowIsOnscreen (index);
    }
}

void MPresetManager::refreshAfterFavouriteToggle (const juce::File&)
{
    // Outside the favourites list a toggle adds or removes no row, so nothing is read again.
    if (! listModel.favouritesMode)
        return;

    const auto row = selectedRow();

    if (row >= 0)
        listBox.selectRow (row);

    listBox.repaint();

    listModel.setFolder (listModel.folder);
    // The empty path makes the rebuild select nothing; the favourites item is selected below
    // instead.
    rebuildTree ({});

    if (favouritesItem != nullptr)
        favouritesItem->setSelected (true, true);
}

void MPresetManager::createNewFolder()
{
    const auto parent = listModel.folder;

    if (! PresetFileOps::canCreateInside (parent, presetsRoot))
        return;

    if (! parent.exists())
        parent.createDirectory();

    // The name is claimed by the creation itself, so a folder made meanwhile under the same
    // name is never taken over.
    juce::File created;
    int n = 2;

    // Tries "New Folder", "New Folder (2)", "New Folder (3)" and so on. The suffix is made with
    // n++, so the bound sees the number already raised: "(9998)" is checked with n at 9999 and is
    // the last name tried.
    for (auto candidate = parent.getChildFile ("New Folder"); n < 10000; candidate = parent.getChildFile ("New Folder (" + juce::String (n++) + ")"))
    {
        if (candidate.exists())
            continue;

        if (platform::createFolderExclusive (candidate))
        {
            created = candidate;
            break;
        }

        // Creation failed although the name is still free, so another number would not help. If
        // the name exists by now, somebody else took it and the loop goes on to the next.
        if (! candidate.exists())
            break;
    }

    // Only a folder that now exists is offered for renaming.
    if (created.getFullPathName().isEmpty())
        return;

    listModel.setFolder (created);
    listBox.updateContent();
    rebuildTree (created);
    resized();
    // Runs folderSelected, which clears the row selection; beginRename then finds no row and
    // offers the new folder, by now the model's folder, for renaming.
    onFolderSelected (created);

    beginRename();
}

//==============================================================================
void MPresetManager::onRenameClicked()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        // With no row selected beginRename turns to the listed folder and makes its own checks.
        beginRename();
        return;
    }

    const auto file = listModel.getFile (row);

    if (! platform::isExistingPlainFile (file))
        return;

    if (isProtectedDefault (file))
    {
        renameRefusalPanel.setInfoOnly (true);
        renameRefusalPanel.setMessage ("Cannot rename the Default Preset!");
        return;
    }

    renameRefusalPanel.setInfoOnly (false);
    beginRename();
}

void MPresetManager::beginRename()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        const auto folder = listModel.folder;

        if (folder == presetsRoot || PresetFileOps::isSameFileIgnoringCase (folder, presetsRoot)
            || ! folder.isDirectory() || ! isWritable (folder, false))
            return;

        // A visible panel is about to be closed by the toggle, so nothing stays pending. This has
        // to read the visibility before toggleRenamePanel changes it.
        pendingRename = renamePanel.isVisible() ? juce::File() : folder;
        toggleRenamePanel (PresetFileOps::folderNameOf (folder));
        return;
    }

    const auto file = listModel.getFile (row);

    if (! platform::isExistingPlainFile (file) || ! isWritable (file, false))
        return;

    pendingRename = renamePanel.isVisible() ? juce::File() : file;
    toggleRenamePanel (PresetFileOps::displayNameOf (file));
}

void MPresetManager::toggleRenamePanel (const juce::String& text)
{
    if (renamePanel.isVisible())
    {
        renamePanel.setVisible (false);
    }
    else
    {
        renamePanel.editor.setText (text, juce::dontSendNotification);
        renamePanel.editor.selectAll();
        // Shown before the focus is asked for, since takeFocus does nothing for a component that
        // is not showing.
        renamePanel.setVisible (true);
        takeFocus (renamePanel.editor);
    }

    resized();
}

void MPresetManager::renameSelected (const juce::String& newName)
{
    // Acts on what the panel offered when it opened, whatever is selected now.
    const auto target = pendingRename;
    // Cleared before acting, so a second confirm without a newly opened panel finds an empty path
    // and returns.
    pendingRename = juce::File();

    if (target.getFullPathName().isEmpty())
        return;

    // The disk decides which kind it is now. A path that has vanished is no directory and goes to
    // renamePresetFile, whose first check stops it.
    if (target.isDirectory())
        renameFolder (target, newName);
    else
        renamePresetFile (target, newName);
}

bool MPresetManager::moveToUnusedName (const juce::File& source, const juce::File& target, const juce::String& title,
                                       const juce::String& nameTakenText, const juce::String& failedText)
{
    if (target.exists())
    {
        showMessage (title, nameTakenText);
        return false;
    }

    // A target that appears after the check above is not replaced; that case is reported with
    // failedText.
    if (! platform::moveNoReplace (source, target))
    {
        showMessage (title, failedText);
        return false;
    }

    return true;
}

void MPresetManager::renamePresetFile (const juce::File& file, const juce::String& newName)
{
    if (! platform::isExistingPlainFile (file) || isProtectedDefault (file) || ! isWritable (file, false))
        return;

    const auto legal = makeLegalPresetName (newName);

    if (legal.isEmpty())
        return;

    const auto target = file.getParentDirectory().getChildFile (legal).withFileExtension (presetExtension);

    if (target == file)
        return;

    // A name that would make a second Default preset gets the same message as a taken one.
    if (isReservedDefaultName (target) || isPresetNameTaken (target, file))
    {
        showMessage ("Rename Preset", "A file with that name already exists.");
        return;
    }

    if (! moveToUnusedName (file, target, "Rename Preset", "A file with that name already exists.", "Could not rename preset."))
        return;

    // Comes before the list is read again, so that a favourite already carries its new path when
    // the favourites are listed and searched for target.
    presetMoved (file, target);

    if (listModel.favouritesMode)
    {
        listModel.setFavouritesMode (true);
        const auto index = listModel.indexOfFile (target);

        if (index >= 0)
            listBox.selectRow (index, true, true);
    }
    else if (file.getParentDirectory() == listModel.folder)
    {
        // The renamed row moves to its new place; the rest of the folder is not read again.
        listModel.removeFromListedFolder (file);
        listModel.addToListedFolder (target);
        listBox.updateContent();
        repaint();
    }
    else
    {
        listModel.setFolder (listModel.folder);
        listBox.updateContent();
        repaint();
    }

    // Negative when the list now shows a folder that does not hold the renamed preset; no row is
    // selected here then.
    const auto index = listModel.indexOfFile (target);

    if (index >= 0)
        listBox.selectRow (index);
}

void MPresetManager::renameFolder (const juce::File& folder, const juce::String& newName)
{
    if (folder == presetsRoot || PresetFileOps::isSameFileIgnoringCase (folder, presetsRoot)
        || ! folder.isDirectory() || ! isWritable (folder, false))
        return;

    const auto legal = makeLegalPresetName (newName);

    if (legal.isEmpty())
        return;

    const auto target = folder.getParentDirectory().getChildFile (legal);

    if (target == folder)
        return;

    if (! moveToUnusedName (folder, target, "Rename Folder", "A folder with that name already exists.", "Could not rename folder."))
        return;

    // Must follow the move, because presetMoved asks the disk whether the new path is a folder. If
    // "Leads" became "Keys" and the current preset was "Leads/Old/Pad", it becomes "Keys/Old/Pad".
    presetMoved (folder, target);

    // The model may still name the old path, which no longer exists, so it is pointed at the new
    // one before the tree is rebuilt.
    listModel.setFolder (target);
    listBox.updateContent();
    rebuildTree (target);
    resized();
}

//==============================================================================
void MPresetManager::onDeleteClicked()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        const auto folder = listModel.folder;

        if (folder == presetsRoot || PresetFileOps::isSameFileIgnoringCase (folder, presetsRoot))
            return;

        // A folder removed behind the panel's back offers nothing to delete.
        if (! folder.isDirectory() || ! isWritable (folder, false))
            return;

        pendingDelete = folder;
        deletePanel.setInfoOnly (false);
        deletePanel.setMessage ("Delete folder '" + PresetFileOps::folderNameOf (folder) + "'?");
        deletePanel.setVisible (true);
        return;
    }

    const auto file = listModel.getFile (row);

    if (! platform::isExistingPlainFile (file))
        return;

    if (isProtectedDefault (file))
    {
        // Confirming this notice must delete nothing, so a target left from an earlier question is
        // dropped.
        pendingDelete = juce::File();
        deletePanel.setInfoOnly (true);
        deletePanel.setMessage ("Cannot delete the Default Preset!");
        return;
    }

    if (! isWritable (file, false))
        return;

    pendingDelete = file;
    deletePanel.setInfoOnly (false);
    deletePanel.setMessage ("Delete preset '" + PresetFileOps::displayNameOf (file) + "'?");
}

void MPresetManager::deleteSelected()
{
    // Acts on what the question named when it opened, checked once more.
    const auto target = pendingDelete;
    pendingDelete = juce::File();

    if (target.getFullPathName().isEmpty())
        return;

    if (target.isDirectory())
    {
        if (target == presetsRoot || PresetFileOps::isSameFileIgnoringCase (target, presetsRoot) || ! isWritable (target, false))
            return;

        // The permanent removal runs only when the move to the trash fails; an error is shown only
        // when both fail.
        if (! platform::moveToTrash (target) && ! deleteFolderTree (target))
        {
            showMessage ("Delete Folder", "Could not delete folder.");
            return;
        }

        // Worked out from the path alone, so it is valid after the deletion. The target lay
        // strictly inside the presets folder, so its parent is that folder or one within it.
        const auto parent = target.getParentDirectory();
        listModel.setFolder (parent);
        listBox.updateContent();
        rebuildTree (parent);
        resized();
        return;
    }

    if (! platform::isExistingPlainFile (target) || isProtectedDefault (target) || ! isWritable (target, false))
        return;

    if (! platform::moveToTrash (target) && ! target.deleteFile())
    {
        showMessage ("Delete Preset", "Could not delete preset.");
        return;
    }

    // The view the delete was made in stays: the favourites list without the deleted
    // preset, or the folder again.
    if (listModel.favouritesMode)
        listModel.setFavouritesMode (true);
    else
        listModel.setFolder (listModel.folder);

    listBox.updateContent();
    // The selection is kept by row number: after deleting row 3, the preset that moved up into row
    // 3 would otherwise be selected.
    listBox.deselectAllRows();

    // With no row selected a delete would name listModel.folder, which is not what the favourites
    // list shows.
    if (listModel.favouritesMode)
        deleteButton.setEnabled (false);
}

bool MPresetManager::isProtectedDefault (const juce::File& file) const
{
    // The parent is compared without regard to letter case, so a differently written path to the
    // presets folder still protects its Default preset.
    return PresetPaths::hasDefaultPresetName (file) && PresetFileOps::isSameFileIgnoringCase (file.getParentDirectory(), presetsRoot);
}
