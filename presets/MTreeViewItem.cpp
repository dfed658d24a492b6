#include "presets/MTreeViewItem.h"

#include "core/Constants.h"
#include "platform/FileOps.h"
#include "presets/DragDescriptions.h"
#include "presets/MTreeView.h"
#include "presets/PresetFileOps.h"

#include <cwctype>

namespace
{
const juce::String favouritesUniqueName ("virtual:FAVORITES");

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

bool isExistingFolder (const juce::File& f)
{
    return f.getFullPathName().isNotEmpty() && f.isDirectory();
}

// Something is there, a dangling link included.
bool somethingExistsAt (const juce::File& f)
{
    return f.exists() || f.isSymbolicLink();
}

// Linked folders are never listed: a link can lead back up the tree (a cycle, and default
// openness lists the whole hierarchy) or out of the presets folder.
// A file from the desktop that may be imported: a preset file, regular, of a preset's size.
bool isImportablePresetFile (const juce::File& f)
{
    return isMovablePresetFile (f) && f.getSize() <= (juce::int64) maxStateChunkBytes;
}

bool isListableSubFolder (const juce::File& f)
{
    return ! f.getFileName().startsWith (".") && ! f.isHidden() && ! f.isSymbolicLink();
}

juce::Array<juce::File> findListableSubFolders (const juce::File& folder, bool stopAtFirst)
{
    juce::Array<juce::File> result;

    // An empty path would list the file-system root.
    if (! isExistingFolder (folder))
        return result;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories,
                                                           juce::File::FollowSymlinks::no))
    {
        const auto child = entry.getFile();

        if (isListableSubFolder (child))
        {
            result.add (child);

            if (stopAtFirst)
                break;
        }
    }

    return result;
}

struct FolderOrder
{
    static int compareElements (const MTreeViewItem* a, const MTreeViewItem* b)
    {
        const auto aIsFolder = a->file.isDirectory();
        const auto bIsFolder = b->file.isDirectory();

        if (aIsFolder != bIsFolder)
            return aIsFolder ? -1 : 1;

        return compareNatural (a->file.getFileName(), b->file.getFileName());
    }
};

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
MTreeViewItem::MTreeViewItem (const juce::File& folder, SelectionCallback selectionCallback)
    : file (folder), onSelected (std::move (selectionCallback))
{
}

MTreeViewItem::~MTreeViewItem()
{
    if (ownerView != nullptr)
    {
        ownerView->itemDetached (this);

        // A root deleted while still attached must not stay behind as the tree's root.
        if (ownerView->rootItem == this)
        {
            ownerView->rootItem = nullptr;
            ownerView->updateVisibleItems();
        }
    }

    deleteSubItemsInReverse();
}

void MTreeViewItem::deleteSubItemsInReverse()
{
    for (int i = subItems.size(); --i >= 0;)
    {
        subItems.getUnchecked (i)->parentItem = nullptr;
        subItems.remove (i, true);
    }
}

//==============================================================================
bool MTreeViewItem::mightContainSubItems()
{
    return hasSubFolders (*this);
}

juce::String MTreeViewItem::getUniqueName() const
{
    return file.getFullPathName();
}

void MTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen)
        listSubFolders();
}

int MTreeViewItem::getItemWidth() const
{
    return itemWidth;
}

bool MTreeViewItem::canBeSelected() const
{
    return true;
}

std::unique_ptr<juce::Component> MTreeViewItem::createItemComponent()
{
    return {};
}

void MTreeViewItem::paintItem (juce::Graphics& g, int width, int height)
{
    const auto indent = ownerView != nullptr ? ownerView->getIndentSize() : 8;

    g.setFont (0.9f * (float) height);

    g.setColour (juce::Colour (0x66FFFFFF));
    const auto guideX = (float) (int) (0.5f * (float) indent);
    g.drawLine (guideX, 0.0f, guideX, (float) height);

    if (selected)
    {
        g.setColour (juce::Colour (0xFFD3D3D3).withAlpha (0.5f));
        g.fillRect (0, 0, width, height);
    }

    g.setColour (juce::Colour (0xFFFFFFFF));
    g.drawText (file.getFileName(), juce::Rectangle<int> (indent + 5, 0, juce::jmax (width, 0), height),
                juce::Justification::centredLeft, true);
}

void MTreeViewItem::paintOpenCloseButton (juce::Graphics& g, const juce::Rectangle<float>& area,
                                          juce::Colour backgroundColour, bool isMouseOver)
{
    if (ownerView != nullptr)
        ownerView->getLookAndFeel().drawTreeviewPlusMinusBox (g, area, backgroundColour, isOpen(), isMouseOver);
}

void MTreeViewItem::paintHorizontalConnectingLine (juce::Graphics& g, const juce::Line<float>& line)
{
    if (ownerView != nullptr)
    {
        g.setColour (ownerView->findColour (juce::TreeView::linesColourId));
        g.drawLine (line);
    }
}

void MTreeViewItem::paintVerticalConnectingLine (juce::Graphics& g, const juce::Line<float>& line)
{
    paintHorizontalConnectingLine (g, line);
}

bool MTreeViewItem::customComponentUsesTreeViewMouseHandler() const
{
    return false;
}

void MTreeViewItem::itemClicked (const juce::MouseEvent&)
{
    if (parentItem != nullptr)
    {
        for (auto* sibling : parentItem->subItems)
        {
            if (sibling->isSelected())
            {
                sibling->setSelected (false, false);
                sibling->repaintItem();
            }
        }
    }
    else if (ownerView != nullptr && ownerView->getRootItem() != nullptr)
    {
        ownerView->clearSelectedItems();
    }

    // The selection callback may rebuild the tree, which can delete this item.
    const auto callback = onSelected;
    const auto folder = file;

    setSelected (true, true);

    if (callback)
        callback (folder);
}

void MTreeViewItem::itemDoubleClicked (const juce::MouseEvent&)
{
    if (mightContainSubItems())
        setOpen (! isOpen());
}

void MTreeViewItem::itemSelectionChanged (bool isNowSelected)
{
    if (isNowSelected && onSelected)
    {
        const auto callback = onSelected;
        callback (file);
    }
}

void MTreeViewItem::ownerViewChanged (MTreeView*)
{
}

juce::String MTreeViewItem::getTooltip()
{
    return {};
}

juce::String MTreeViewItem::getAccessibilityName()
{
    const auto tooltip = getTooltip();

    if (tooltip.isNotEmpty())
        return tooltip;

    return "Level " + juce::String (getItemDepth()) + " row " + juce::String (getIndexInParent());
}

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

        if (somethingExistsAt (target) || ! platform::copyFileNoReplace (source, target))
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

    auto warn = [tree] (const juce::String& title, const juce::String& message)
    {
        showDropWarning (tree, title, message);
    };

    juce::String draggedPath;

    if (parseDirDescription (details.description, draggedPath))
    {
        const juce::File dragged (draggedPath);
        const auto target = file.getChildFile (dragged.getFileName());

        if (somethingExistsAt (target))
        {
            warn ("Move Folder", "A folder with the same name already exists here.");
            return;
        }

        const auto ok = copy ? platform::copyFolderNoReplace (dragged, target)
                             : platform::moveNoReplace (dragged, target);

        if (! ok)
        {
            warn (copy ? "Copy Folder" : "Move Folder",
                  juce::String (copy ? "Copy" : "Move") + " failed. Check permissions or disk.");
            return;
        }

        if (! copy)
            reportMove (tree, dragged, target);

        refreshAfterDrop (folder.getFullPathName());

        if (callback)
            callback (folder);

        return;
    }

    juce::StringArray paths;

    if (! parseFilesDescription (details.description, paths))
        return;

    const auto presetsRoot = getPresetsRootFolder();
    bool anyFailed = false;

    for (auto& path : paths)
    {
        const juce::File source (path);
        const auto target = file.getChildFile (source.getFileName());

        // A move takes the original away, so it only moves files of the presets folder (a row
        // of a linked folder lies elsewhere on disk).
        if (somethingExistsAt (target)
            || (! copy && ! (isStrictlyInside (source, presetsRoot) && PresetFileOps::isInsideFolder (source, presetsRoot, false))))
        {
            anyFailed = true;
            continue;
        }

        const auto ok = copy ? platform::copyFileNoReplace (source, target)
                             : platform::moveNoReplace (source, target);

        if (! ok)
            anyFailed = true;
        else if (! copy)
            reportMove (tree, source, target);
    }

    refreshAfterDrop (folder.getFullPathName());

    if (anyFailed)
        warn (copy ? "Copy Preset" : "Move Preset",
              juce::String ("Some files could not be ") + (copy ? "copied." : "moved."));

    if (callback)
        callback (folder);
}

//==============================================================================
void MTreeViewItem::addSubItem (MTreeViewItem* newItem, int insertPosition)
{
    if (newItem == nullptr)
        return;

    newItem->parentItem = nullptr;
    newItem->setOwnerView (ownerView);
    newItem->y = 0;
    newItem->totalHeight = 0;
    newItem->itemWidth = newItem->getItemWidth();
    newItem->totalWidth = 0;
    newItem->parentItem = this;

    subItems.insert (insertPosition, newItem);

    if (ownerView != nullptr)
        treeHasChanged();

    if (newItem->isOpen())
        newItem->itemOpennessChanged (true);
}

void MTreeViewItem::clearSubItems()
{
    if (subItems.isEmpty())
        return;

    deleteSubItemsInReverse();

    if (ownerView != nullptr)
        treeHasChanged();
}

bool MTreeViewItem::removeSubItemFromList (int index)
{
    if (auto* child = subItems[index])
    {
        child->parentItem = nullptr;
        subItems.remove (index, true);
        return true;
    }

    return false;
}

int MTreeViewItem::getNumSubItems() const noexcept
{
    return subItems.size();
}

MTreeViewItem* MTreeViewItem::getSubItem (int index) const noexcept
{
    return subItems[index];
}

void MTreeViewItem::setOwnerView (MTreeView* newOwner)
{
    // A row component must never outlive the tree's knowledge of its item.
    if (ownerView != nullptr && ownerView != newOwner)
        ownerView->itemDetached (this);

    ownerView = newOwner;

    for (auto* item : subItems)
    {
        item->setOwnerView (newOwner);
        item->ownerViewChanged (newOwner);
    }
}

//==============================================================================
bool MTreeViewItem::isOpen() const noexcept
{
    if (openness == Openness::opennessDefault)
        return ownerView != nullptr && ownerView->areItemsOpenByDefault();

    return openness == Openness::opennessOpen;
}

void MTreeViewItem::setOpen (bool shouldBeOpen)
{
    if (isOpen() != shouldBeOpen)
        setOpenness (shouldBeOpen ? Openness::opennessOpen : Openness::opennessClosed);
}

void MTreeViewItem::setOpenness (Openness newOpenness)
{
    const auto wasOpen = isOpen();
    openness = newOpenness;
    const auto isNowOpen = isOpen();

    if (isNowOpen != wasOpen)
    {
        treeHasChanged();
        itemOpennessChanged (isNowOpen);
    }
}

bool MTreeViewItem::isFullyOpen() const noexcept
{
    if (! isOpen())
        return false;

    for (auto* item : subItems)
        if (! item->isFullyOpen())
            return false;

    return true;
}

//==============================================================================
void MTreeViewItem::setSelected (bool shouldBeSelected, bool deselectOtherItemsFirst)
{
    if (shouldBeSelected && ! canBeSelected())
        return;

    if (deselectOtherItemsFirst)
        getTopLevelItem()->deselectAllRecursively (this);

    if (shouldBeSelected == selected)
        return;

    selected = shouldBeSelected;

    if (ownerView != nullptr)
    {
        ownerView->repaint();

        if (selected)
            if (auto* itemComponent = ownerView->getItemComponent (this))
                if (auto* itemHandler = itemComponent->getAccessibilityHandler())
                    if (! itemHandler->hasFocus (false))
                        itemHandler->grabFocus();

        if (auto* handler = ownerView->getAccessibilityHandler())
            handler->notifyAccessibilityEvent (juce::AccessibilityEvent::rowSelectionChanged);
    }

    itemSelectionChanged (shouldBeSelected);
}

void MTreeViewItem::deselectAllRecursively (MTreeViewItem* itemToIgnore)
{
    if (this != itemToIgnore)
        setSelected (false, false);

    for (int i = 0; i < subItems.size(); ++i)
        if (auto* item = subItems[i])
            item->deselectAllRecursively (itemToIgnore);
}

//==============================================================================
int MTreeViewItem::getRowNumberInTree() const noexcept
{
    if (parentItem == nullptr || ownerView == nullptr)
        return 0;

    if (! parentItem->isOpen())
        return parentItem->getRowNumberInTree();

    auto n = 1 + parentItem->getRowNumberInTree();
    auto ourIndex = parentItem->subItems.indexOf (this);

    while (--ourIndex >= 0)
        n += parentItem->subItems[ourIndex]->getNumRows();

    if (parentItem->parentItem == nullptr && ! ownerView->isRootItemVisible())
        --n;

    return n;
}

int MTreeViewItem::getNumRows() const noexcept
{
    int num = 1;

    if (isOpen())
        for (auto* item : subItems)
            num += item->getNumRows();

    return num;
}

MTreeViewItem* MTreeViewItem::getItemOnRow (int index) noexcept
{
    if (index == 0)
        return this;

    if (index > 0 && isOpen())
    {
        --index;

        for (auto* item : subItems)
        {
            if (index == 0)
                return item;

            const auto numRows = item->getNumRows();

            if (numRows > index)
                return item->getItemOnRow (index);

            index -= numRows;
        }
    }

    return nullptr;
}

int MTreeViewItem::countSelectedItemsRecursively() const noexcept
{
    int total = selected ? 1 : 0;

    for (auto* item : subItems)
        total += item->countSelectedItemsRecursively();

    return total;
}

MTreeViewItem* MTreeViewItem::getSelectedItemWithIndex (int index) noexcept
{
    if (selected)
    {
        if (index == 0)
            return this;

        --index;
    }

    if (index >= 0)
    {
        for (auto* item : subItems)
        {
            if (auto* found = item->getSelectedItemWithIndex (index))
                return found;

            index -= item->countSelectedItemsRecursively();
        }
    }

    return nullptr;
}

int MTreeViewItem::getIndexInParent() const noexcept
{
    return parentItem == nullptr ? 0 : parentItem->subItems.indexOf (this);
}

bool MTreeViewItem::isLastOfSiblings() const noexcept
{
    return parentItem == nullptr || parentItem->subItems.getLast() == this;
}

MTreeViewItem* MTreeViewItem::getTopLevelItem() noexcept
{
    return parentItem == nullptr ? this : parentItem->getTopLevelItem();
}

const MTreeViewItem* MTreeViewItem::getDeepestOpenParentItem() const noexcept
{
    const auto* result = this;

    for (auto* item = parentItem; item != nullptr; item = item->parentItem)
        if (! item->isOpen())
            result = item;

    return result;
}

int MTreeViewItem::getItemDepth() const noexcept
{
    if (ownerView == nullptr)
        return 0;

    auto depth = ownerView->isRootItemVisible() ? 0 : -1;

    for (auto* p = parentItem; p != nullptr; p = p->parentItem)
        ++depth;

    return depth;
}

//==============================================================================
int MTreeViewItem::getIndentX() const noexcept
{
    if (ownerView == nullptr)
        return 0;

    int x = ownerView->isRootItemVisible() ? 1 : 0;

    if (! ownerView->areOpenCloseButtonsVisible())
        --x;

    for (auto* p = parentItem; p != nullptr; p = p->parentItem)
        ++x;

    return x * ownerView->getIndentSize();
}

juce::Rectangle<int> MTreeViewItem::getItemPosition (bool relativeToTreeViewTopLeft) const noexcept
{
    const auto indentX = getIndentX();
    auto width = itemWidth;

    if (ownerView != nullptr && width < 0)
        width = ownerView->getViewport()->getViewWidth() - indentX;

    juce::Rectangle<int> r (indentX, y, juce::jmax (0, width), totalHeight);

    if (relativeToTreeViewTopLeft && ownerView != nullptr)
        r -= ownerView->getViewport()->getViewPosition();

    return r;
}

void MTreeViewItem::updatePositions (int newY)
{
    y = newY;
    totalHeight = itemHeight;
    itemWidth = getItemWidth();
    totalWidth = juce::jmax (itemWidth, 0);

    if (isOpen())
    {
        newY += totalHeight;

        for (auto* item : subItems)
        {
            item->updatePositions (newY);
            newY += item->totalHeight;
            totalHeight += item->totalHeight;
            totalWidth = juce::jmax (totalWidth, item->totalWidth);
        }
    }
}

void MTreeViewItem::treeHasChanged() const noexcept
{
    if (ownerView != nullptr)
        ownerView->updateVisibleItems();
}

void MTreeViewItem::repaintItem() const
{
    if (ownerView != nullptr)
        if (auto* component = ownerView->getItemComponent (this))
            component->repaint();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> MTreeViewItem::getOpennessState() const
{
    const auto name = getUniqueName();

    if (name.isEmpty())
        return {};

    std::unique_ptr<juce::XmlElement> e;

    if (isOpen())
    {
        if (ownerView != nullptr && ownerView->areItemsOpenByDefault() && isFullyOpen())
            return {};

        e = std::make_unique<juce::XmlElement> ("OPEN");

        for (int i = subItems.size(); --i >= 0;)
            if (auto child = subItems.getUnchecked (i)->getOpennessState())
                e->prependChildElement (child.release());
    }
    else
    {
        if (ownerView != nullptr && ! ownerView->areItemsOpenByDefault())
            return {};

        e = std::make_unique<juce::XmlElement> ("CLOSED");
    }

    e->setAttribute ("id", name);
    return e;
}

void MTreeViewItem::restoreOpennessState (const juce::XmlElement& state)
{
    if (state.getTagName().equalsIgnoreCase ("CLOSED"))
    {
        setOpen (false);
    }
    else if (state.getTagName().equalsIgnoreCase ("OPEN"))
    {
        setOpen (true);

        juce::Array<MTreeViewItem*> items;
        items.addArray (subItems);

        for (auto* child : state.getChildIterator())
        {
            const auto id = child->getStringAttribute ("id");

            for (int i = 0; i < items.size(); ++i)
            {
                auto* item = items.getUnchecked (i);

                if (item->getUniqueName() == id)
                {
                    item->restoreOpennessState (*child);
                    items.remove (i);
                    break;
                }
            }
        }

        for (auto* item : items)
            item->setOpenness (Openness::opennessDefault);
    }
}

MTreeViewItem::OpennessRestorer::OpennessRestorer (MTreeViewItem& item)
    : treeViewItem (item), oldOpenness (item.getOpennessState())
{
}

MTreeViewItem::OpennessRestorer::~OpennessRestorer()
{
    if (oldOpenness != nullptr)
        treeViewItem.restoreOpennessState (*oldOpenness);
}

//==============================================================================
void MTreeViewItem::draw (juce::Graphics& g, int width, bool isMouseOverButton)
{
    if (ownerView == nullptr)
        return;

    const auto indent = getIndentX();
    const auto itemW = itemWidth < 0 ? width - indent : itemWidth;

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (indent, 0);

        if (g.reduceClipRegion (0, 0, juce::jmax (0, width - indent), itemHeight))
        {
            if (selected)
                g.fillAll (ownerView->findColour (juce::TreeView::selectedItemBackgroundColourId));
            else
                g.fillAll (getRowNumberInTree() % 2 == 0 ? ownerView->findColour (juce::TreeView::oddItemsColourId)
                                                         : ownerView->findColour (juce::TreeView::evenItemsColourId));

            paintItem (g, itemW, itemHeight);
        }
    }

    const auto depth = getItemDepth();
    const auto indentWidth = ownerView->getIndentSize();

    if (depth >= 0 && ownerView->areOpenCloseButtonsVisible() && mightContainSubItems())
    {
        const auto background = ownerView->findColour (juce::TreeView::backgroundColourId);

        paintOpenCloseButton (g, juce::Rectangle<float> ((float) (depth * indentWidth), 0.0f,
                                                         (float) indentWidth, (float) itemHeight),
                              background.isTransparent() ? juce::Colours::white : background,
                              isMouseOverButton);
    }
}

//==============================================================================
void MTreeViewItem::listSubFolders()
{
    // Step 1: drop the old listing. Only the favourites entry is kept; a real folder named
    // "FAV" is listed again below like any other, so it never appears twice.
    for (int i = subItems.size(); --i >= 0;)
    {
        if (subItems.getUnchecked (i)->getUniqueName() == favouritesUniqueName)
            continue;

        if (removeSubItemFromList (i) && ownerView != nullptr)
            treeHasChanged();
    }

    for (auto& child : findListableSubFolders (file, false))
        addSubItem (new MTreeViewItem (child, onSelected), -1);

    postOwnerRelayout();

    if (subItems.size() >= 2)
    {
        FolderOrder order;
        subItems.sort (order, true);
    }
}

void MTreeViewItem::postOwnerRelayout() const
{
    if (ownerView == nullptr)
        return;

    if (auto* parent = ownerView->getParentComponent())
    {
        juce::Component::SafePointer<juce::Component> weakParent (parent);

        juce::MessageManager::callAsync ([weakParent]
        {
            if (auto* p = weakParent.getComponent())
                p->resized();
        });
    }
}

juce::File MTreeViewItem::getPresetsRootFolder() const
{
    if (ownerView != nullptr)
        if (auto* root = ownerView->getRootItem())
            if (auto* presetsRoot = root->getSubItem (1))
                return presetsRoot->file;

    return {};
}

//==============================================================================
MTreeViewItem* MTreeViewItem::findItemForPath (MTreeViewItem* start, const juce::String& path)
{
    if (start == nullptr)
        return nullptr;

    if (start->getUniqueName() == path)
        return start;

    start->setOpen (true);

    for (int i = 0; i < start->getNumSubItems(); ++i)
        if (auto* found = findItemForPath (start->getSubItem (i), path))
            return found;

    return nullptr;
}

void MTreeViewItem::refreshAfterDrop (const juce::String& path)
{
    if (ownerView == nullptr)
        return;

    juce::Component::SafePointer<MTreeView> tree (ownerView);

    // Runs later: by then this item (and the whole item tree) may be gone, so the message
    // holds only the tree and looks the items up again.
    juce::MessageManager::callAsync ([tree, path]
    {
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

//==============================================================================
bool hasSubFolders (const MTreeViewItem& item)
{
    return ! findListableSubFolders (item.file, true).isEmpty();
}

int compareNatural (const juce::String& first, const juce::String& second)
{
    auto a = first.getCharPointer();
    auto b = second.getCharPointer();

    auto isDigit = [] (juce::juce_wchar c) { return std::iswdigit ((wint_t) c) != 0; };

    while (! a.isEmpty() && ! b.isEmpty())
    {
        if (isDigit (*a) && isDigit (*b))
        {
            while (*a == '0')
                ++a;

            while (*b == '0')
                ++b;

            juce::uint64 numberA = 0, numberB = 0;

            for (; ! a.isEmpty() && isDigit (*a); ++a)
                numberA = numberA * 10 + (juce::uint64) (*a - 48);

            for (; ! b.isEmpty() && isDigit (*b); ++b)
                numberB = numberB * 10 + (juce::uint64) (*b - 48);

            if (numberA != numberB)
                return (juce::int64) numberA < (juce::int64) numberB ? -1 : 1;

            if (a.isEmpty())
                break;

            continue;
        }

        const auto lowerA = (juce::uint16) std::towlower ((wint_t) (juce::uint16) *a);
        const auto lowerB = (juce::uint16) std::towlower ((wint_t) (juce::uint16) *b);

        if (lowerA != lowerB)
            return lowerA < lowerB ? -1 : 1;

        ++a;
        ++b;
    }

    if (a.isEmpty() && b.isEmpty())
        return 0;

    return a.isEmpty() ? -1 : 1;
}
