#include "presets/MTreeViewItem.h"

#include "core/Constants.h"
#include "platform/FileOps.h"
#include "presets/DragDescriptions.h"
#include "presets/MTreeView.h"
#include "presets/MTreeViewItemDetail.h"
#include "presets/PresetFileOps.h"

using MTreeViewItemDetail::isExistingFolder;

namespace
{
// Names on disk compare ignoring case here, also where the file system itself does not.
bool isSameOrInside (const juce::File& candidate, const juce::File& folder)
{
    const auto candidatePath = candidate.getFullPathName();
    const auto folderPath = folder.getFullPathName();

    if (candidatePath.isEmpty() || folderPath.isEmpty())
        return false;

    return candidatePath.equalsIgnoreCase (folderPath)
           || candidatePath.startsWithIgnoreCase (juce::File::addTrailingSeparator (folderPath));
}

bool isStrictlyInside (const juce::File& candidate, const juce::File& folder)
{
    return isSameOrInside (candidate, folder)
           && ! candidate.getFullPathName().equalsIgnoreCase (folder.getFullPathName());
}

// Something is there, a dangling link included.
bool somethingExistsAt (const juce::File& f)
{
    return f.exists() || f.isSymbolicLink();
}

// A file from the desktop that may be imported: a preset file, regular, of a preset's size.
bool isImportablePresetFile (const juce::File& f)
{
    return isMovablePresetFile (f) && f.getSize() <= (juce::int64) maxStateChunkBytes;
}

void showDropWarning (const juce::Component::SafePointer<MTreeView>& tree,
                      const juce::String& title, const juce::String& message)
{
    if (tree != nullptr && tree->onDropWarning)
        tree->onDropWarning (title, message);
    else
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}

void reportMove (const juce::Component::SafePointer<MTreeView>& tree, const juce::File& from, const juce::File& to)
{
    if (tree != nullptr && tree->onItemMoved)
        tree->onItemMoved (from, to);
}

void refreshWholeTree (MTreeView& tree, const juce::String& path)
{
    auto* root = tree.getRootItem();

    if (root == nullptr)
        return;

    juce::Component::SafePointer<juce::Component> parent (tree.getParentComponent());
    juce::Component::SafePointer<MTreeView> treeStillThere (&tree);

    if (root->getNumSubItems() >= 2)
    {
        auto* presetsRoot = root->getSubItem (1);
        const auto openness = presetsRoot->getOpennessState();

        presetsRoot->setOpen (true);
        presetsRoot->clearSubItems();
        presetsRoot->itemOpennessChanged (true);
        tree.updateVisibleItems();

        if (auto* found = MTreeViewItem::findItemForPath (presetsRoot, path))
        {
            found->setOpen (true);
            found->setSelected (true, true);

            if (treeStillThere == nullptr)
                return;

            tree.scrollToKeepItemVisible (found);
        }

        if (openness != nullptr && tree.getRootItem() == root)
            presetsRoot->restoreOpennessState (*openness);
    }

    if (auto* p = parent.getComponent())
        p->resized();
}
} // namespace

//==============================================================================
juce::var MTreeViewItem::getDragSourceDescription()
{
    if (isExistingFolder (file))
        return makeDirDescription (file.getFullPathName());

    return {};
}

bool MTreeViewItem::isDropFolder() const
{
    // The folder must be inside the presets folder also once its links are resolved: the
    // "Favorites" entry's fixed folder FAV is never listed, so nothing else checked that a
    // link of that name leads elsewhere.
    if (! isExistingFolder (file))
        return false;

    // Only an item of the panel's tree knows the presets folder; drops reach no other.
    const auto presetsRoot = getPresetsRootFolder();
    return presetsRoot.getFullPathName().isEmpty() || PresetFileOps::canCreateInside (file, presetsRoot);
}

bool MTreeViewItem::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (! isDropFolder())
        return false;

    for (auto& path : files)
        if (! juce::File::isAbsolutePath (path) || ! isImportablePresetFile (juce::File (path)))
            return false;

    return true;
}

void MTreeViewItem::filesDropped (const juce::StringArray& files, int)
{
    if (! isDropFolder())
        return;

    bool anyFailed = false;

    for (auto& path : files)
    {
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        {
            anyFailed = true;
            continue;
        }

        const juce::File source (path);

        // Checked before anything opens it: a named pipe would block, a huge file fill the disk.
        if (! isImportablePresetFile (source))
        {
            anyFailed = true;
            continue;
        }

        const auto target = file.getChildFile (source.getFileName());

        if (somethingExistsAt (target) || ! PresetFileOps::copyPresetFile (source, target))
            anyFailed = true;
    }

    const juce::Component::SafePointer<MTreeView> tree (ownerView);

    refreshAndSelect (file.getFullPathName());

    if (anyFailed)
        showDropWarning (tree, "Import Preset", "Some files could not be copied.");
}

bool MTreeViewItem::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    juce::String draggedPath;

    if (parseDirDescription (details.description, draggedPath))
    {
        const juce::File dragged (draggedPath);
        const auto presetsRoot = getPresetsRootFolder();

        // A folder never goes into itself or below itself, with or without Shift: a copy
        // would recurse into its own result. Only real folders of the presets folder take
        // part, so the hidden root and "Favorites" refuse, and nothing outside is touched.
        return isExistingFolder (dragged)
               && isDropFolder()
               && ! isSameOrInside (file, dragged)
               && isStrictlyInside (dragged, presetsRoot)
               && isSameOrInside (file, presetsRoot);
    }

    juce::StringArray paths;

    if (parseFilesDescription (details.description, paths))
    {
        if (! isDropFolder())
            return false;

        for (auto& path : paths)
            if (! isMovablePresetFile (juce::File (path)))
                return false;

        return true;
    }

    return false;
}

void MTreeViewItem::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int)
{
    // Drops can be handed in directly, so the acceptance rules are applied again here.
    if (! isInterestedInDragSource (details))
        return;

    const bool copy = juce::ModifierKeys::getCurrentModifiers().isShiftDown();
    const juce::Component::SafePointer<MTreeView> tree (ownerView);
    const auto callback = onSelected;
    const auto folder = file;

    juce::String draggedPath;
    juce::StringArray paths;
    bool somePresetsFailed = false;

    if (parseDirDescription (details.description, draggedPath))
    {
        if (! dropFolder (juce::File (draggedPath), copy))
            return;
    }
    else if (parseFilesDescription (details.description, paths))
    {
        somePresetsFailed = ! dropPresets (paths, copy);
    }
    else
    {
        return;
    }

    refreshAfterDrop (folder.getFullPathName());

    if (somePresetsFailed)
        showDropWarning (tree, copy ? "Copy Preset" : "Move Preset",
                         juce::String ("Some files could not be ") + (copy ? "copied." : "moved."));

    if (callback)
        callback (folder);
}

bool MTreeViewItem::dropFolder (const juce::File& dragged, bool copy)
{
    const juce::Component::SafePointer<MTreeView> tree (ownerView);
    const auto target = file.getChildFile (dragged.getFileName());

    if (somethingExistsAt (target))
    {
        showDropWarning (tree, "Move Folder", "A folder with the same name already exists here.");
        return false;
    }

    const auto ok = copy ? platform::copyFolderNoReplace (dragged, target, PresetFileOps::copyFolderMember)
                         : platform::moveNoReplace (dragged, target);

    if (! ok)
    {
        showDropWarning (tree, copy ? "Copy Folder" : "Move Folder",
                         juce::String (copy ? "Copy" : "Move") + " failed. Check permissions or disk.");
        return false;
    }

    if (! copy)
        reportMove (tree, dragged, target);

    return true;
}

bool MTreeViewItem::dropPresets (const juce::StringArray& paths, bool copy)
{
    const juce::Component::SafePointer<MTreeView> tree (ownerView);
    const auto presetsRoot = getPresetsRootFolder();
    bool allDone = true;

    for (auto& path : paths)
    {
        const juce::File source (path);
        const auto target = file.getChildFile (source.getFileName());

        // A move takes the original away, so it only moves files of the presets folder (a row
        // of a linked folder lies elsewhere on disk).
        if (somethingExistsAt (target)
            || (! copy && ! (isStrictlyInside (source, presetsRoot) && PresetFileOps::isInsideFolder (source, presetsRoot, false))))
        {
            allDone = false;
            continue;
        }

        const auto ok = copy ? PresetFileOps::copyPresetFile (source, target)
                             : platform::moveNoReplace (source, target);

        if (! ok)
            allDone = false;
        else if (! copy)
            reportMove (tree, source, target);
    }

    return allDone;
}
//==============================================================================
MTreeViewItem* MTreeViewItem::findItemForPath (MTreeViewItem* start, const juce::String& path)
{
    return findItem (start, [&path] (const MTreeViewItem& item) { return item.getUniqueName() == path; });
}

void MTreeViewItem::refreshAfterDrop (const juce::String& path)
{
    if (ownerView == nullptr)
        return;

    juce::Component::SafePointer<MTreeView> tree (ownerView);

    // Runs later: by then this item (and the whole item tree) may be gone, so the message
    // holds only the tree and looks the items up again.
    // clang-format off
    juce::MessageManager::callAsync ([tree, path]
    {
        // clang-format on
        if (auto* t = tree.getComponent())
            refreshWholeTree (*t, path);
    });
}

void MTreeViewItem::refreshAndSelect (const juce::String& path)
{
    if (ownerView == nullptr)
        return;

    auto* tree = ownerView;
    juce::Component::SafePointer<MTreeView> treeStillThere (tree);

    {
        OpennessRestorer restorer (*this);
        setOpen (true);
        clearSubItems();
        itemOpennessChanged (true);
    }

    tree->updateVisibleItems();

    MTreeViewItem* toSelect = nullptr;

    if (path != file.getFullPathName())
    {
        MTreeViewItem* start = this;

        if (auto* root = tree->getRootItem())
            if (auto* presetsRoot = root->getSubItem (1))
                if (path == presetsRoot->file.getFullPathName())
                    start = presetsRoot;

        toSelect = findItemForPath (start, path);

        if (toSelect == nullptr)
            return;
    }
    else
    {
        toSelect = this;
    }

    toSelect->setOpen (true);
    toSelect->setSelected (true, true);

    if (treeStillThere == nullptr)
        return;

    tree->scrollToKeepItemVisible (toSelect);

    if (auto* parent = tree->getParentComponent())
        parent->resized();
}
