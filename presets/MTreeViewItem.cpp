/*
 * Implements one node of a folder tree: it owns its sub-items, tracks whether it is open and
 * selected, and paints its own row. Opening an item triggers the listing of its sub-folders, so
 * the branches are filled on demand and not up front. Structural and openness changes go to the
 * owning view through treeHasChanged(); updatePositions() then stores the geometry that
 * getItemPosition() and draw() read. Row numbers, depth and indent are worked out from the parent
 * links at each call, with a correction when the view hides its root. Selecting an item ends in
 * the onSelected callback, which may delete the item, so member access after that point needs
 * care.
 */
#include "presets/MTreeViewItem.h"

#include "core/Constants.h"
#include "editor/EmbeddedResources.h"
#include "platform/FileOps.h"
#include "presets/DragDescriptions.h"
#include "presets/MTreeView.h"
#include "presets/PresetFileOps.h"

#include <cwctype>

//==============================================================================
MTreeViewItem::MTreeViewItem (const juce::File& folder, SelectionCallback selectionCallback)
    : file (folder), onSelected (std::move (selectionCallback))
{
}

MTreeViewItem::~MTreeViewItem()
{
    if (ownerView != nullptr)
    {
        // Comes before the sub-items are deleted, while this item is still whole. Each sub-item
        // still has its ownerView and reports itself the same way from its own destructor.
        ownerView->itemDetached (this);

        // A root deleted while still attached must not stay behind as the tree's root.
        if (ownerView->rootItem == this)
        {
            // Cleared before the update below, so that the view does not lay out an item that is
            // being destroyed.
            ownerView->rootItem = nullptr;
            ownerView->updateVisibleItems();
        }
    }

    deleteSubItemsInReverse();
}

void MTreeViewItem::deleteSubItemsInReverse()
{
    // Goes from the end so that a removal shifts no remaining entry. The parent link is cut first,
    // so a sub-item's destructor cannot climb back into a list that is being emptied.
    for (int i = subItems.size(); --i >= 0;)
    {
        subItems.getUnchecked (i)->parentItem = nullptr;
        subItems.remove (i, true);
    }
}

//==============================================================================
bool MTreeViewItem::mightContainSubItems()
{
    // Asks about the folder and not about subItems, which is still empty until the item has been
    // opened for the first time.
    return hasSubFolders (*this);
}

juce::String MTreeViewItem::getUniqueName() const
{
    // The full path doubles as the key for findItemForPath() and as the "id" in the saved openness
    // state, so it must differ between siblings. A renamed or moved folder no longer matches a
    // state saved earlier.
    return file.getFullPathName();
}

void MTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen)
        listSubFolders();
}

int MTreeViewItem::getItemWidth() const
{
    // updatePositions() assigns this result back to itemWidth, so returning the field keeps the
    // value the owner wrote. An override replaces that value at the next layout.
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

    g.setFont (EmbeddedResources::makeFontFor (file.getFileName(), 0.9f * (float) height));

    g.setColour (juce::Colour (0x66FFFFFF));
    // The cast puts the guide line on a whole pixel: an indent of 15 gives 7.5, drawn at 7.
    const auto guideX = (float) (int) (0.5f * (float) indent);
    g.drawLine (guideX, 0.0f, guideX, (float) height);

    if (selected)
    {
        // Half transparent and drawn between the guide line and the name, so the guide shows
        // through and the text stays on top.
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
        // The loop includes this item. A click on a row that is already selected therefore clears
        // it first, and setSelected() below sees a real change instead of returning early.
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

    // Also clears selected items outside this sibling group, and already runs onSelected through
    // itemSelectionChanged(). What follows uses only the local copies.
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

    // Both numbers count from zero: the third folder directly below a hidden root reads "Level 0
    // row 2".
    return "Level " + juce::String (getItemDepth()) + " row " + juce::String (getIndexInParent());
}

//==============================================================================
void MTreeViewItem::addSubItem (MTreeViewItem* newItem, int insertPosition)
{
    if (newItem == nullptr)
        return;

    // The view is set before the new item is linked in, because isOpen() below needs it to resolve
    // the default openness. The geometry is reset here and gets real values from the next
    // updatePositions().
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

    // An item that is open from the start never passes through a change in setOpenness(), so its
    // opening hook has to be run by hand.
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
    // The array's index operator gives null for an index out of range, which ends in the false
    // return.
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

    // Carries the view down the whole branch. ownerViewChanged() runs for the items below, after
    // their own branches are done, but not for the item this was called on.
    for (auto* item : subItems)
    {
        item->setOwnerView (newOwner);
        item->ownerViewChanged (newOwner);
    }
}

//==============================================================================
bool MTreeViewItem::isOpen() const noexcept
{
    // The default follows the view's setting. Without a view, an item left at the default counts
    // as closed.
    if (openness == Openness::opennessDefault)
        return ownerView != nullptr && ownerView->areItemsOpenByDefault();

    return openness == Openness::opennessOpen;
}

void MTreeViewItem::setOpen (bool shouldBeOpen)
{
    // Compares the visible state, so an item that is open by default keeps opennessDefault when
    // asked to open and goes on following the view's setting.
    if (isOpen() != shouldBeOpen)
        setOpenness (shouldBeOpen ? Openness::opennessOpen : Openness::opennessClosed);
}

void MTreeViewItem::setOpenness (Openness newOpenness)
{
    // The effective state is compared before and after. Going from the default to an explicit
    // value that looks the same stores the value but causes no layout and no hook.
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

    // Items without sub-items count too: one closed leaf makes the whole branch not fully open.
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

    // Happens before the early return below, so the other items are cleared even when this one is
    // already selected. Starting at the top-level item reaches the whole tree.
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

    // Kept last: the hook can run onSelected, which may delete this item, so no member may be used
    // after it.
    itemSelectionChanged (shouldBeSelected);
}

void MTreeViewItem::deselectAllRecursively (MTreeViewItem* itemToIgnore)
{
    // Only the ignored item itself is spared; the items below it are still deselected.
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

    // Inside a closed parent the item has no row of its own and reports the row of the nearest
    // ancestor that shows.
    if (! parentItem->isOpen())
        return parentItem->getRowNumberInTree();

    // Counts the parent's row, then all rows of the earlier siblings. With a visible root holding
    // A (open, two closed sub-items) and B, B gets 1 + 0 + 3 = 4.
    auto n = 1 + parentItem->getRowNumberInTree();
    auto ourIndex = parentItem->subItems.indexOf (this);

    while (--ourIndex >= 0)
        n += parentItem->subItems[ourIndex]->getNumRows();

    // Applied only directly below the root, since deeper items inherit the correction through
    // their parent's number. With the root hidden, B in the example above becomes row 3.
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

            // Skips whole branches that end before the wanted row. For row 4 in the same tree, the
            // index becomes 3, A's three rows bring it to 0, and B is returned.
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

            // Reached only when the branch held too few selected items, so its count is at most
            // index and the index never drops below zero here.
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

    // Does not stop at the first closed ancestor: the outermost one wins, as that is the item
    // whose row stands in for this one. With all ancestors open the result is the item itself.
    for (auto* item = parentItem; item != nullptr; item = item->parentItem)
        if (! item->isOpen())
            result = item;

    return result;
}

int MTreeViewItem::getItemDepth() const noexcept
{
    if (ownerView == nullptr)
        return 0;

    // A hidden root gets depth -1 so that its direct sub-items start at 0. draw() relies on this
    // to leave out the root's button.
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

    // With buttons shown this comes to depth + 1 steps, which leaves one free step left of the row
    // for the button. At depth 1 and an indent of 20, the button starts at 20 and the row at 40.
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

    // The height is that of the whole open branch, not of the single row; y and totalHeight are as
    // of the last updatePositions().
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

        // Each sub-item starts where the previous branch ended. An open item with two closed
        // sub-items, all 20 high, gets a totalHeight of 60, so its next sibling starts 60 further
        // down.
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

    // Without a name, restoreOpennessState() could not match the entry to an item again.
    if (name.isEmpty())
        return {};

    std::unique_ptr<juce::XmlElement> e;

    if (isOpen())
    {
        // Null means "as the view's default", so a branch that is open throughout needs no entry
        // when items open by default.
        if (ownerView != nullptr && ownerView->areItemsOpenByDefault() && isFullyOpen())
            return {};

        e = std::make_unique<juce::XmlElement> ("OPEN");

        // Walking backwards and prepending leaves the entries in the order of the sub-items.
        for (int i = subItems.size(); --i >= 0;)
            if (auto child = subItems.getUnchecked (i)->getOpennessState())
                e->prependChildElement (child.release());
    }
    else
    {
        // Closed is the default here, so nothing is stored. A closed item never records the
        // openness of the items below it, in either mode.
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
        // Opened before the sub-items are copied, because opening is what lists the folders the
        // entries are matched against.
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
                    // Removes the pointer from the local list only. What remains at the end are
                    // the sub-items that no entry named.
                    items.remove (i);
                    break;
                }
            }
        }

        // getOpennessState() leaves out sub-items that match the default, so those without an
        // entry go back to following the view.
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
    // Null when the item matched the view's default or had no name; it then stays as the scope
    // left it. The item must outlive the restorer, which holds only a reference.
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
        // Ends with this block, so the shifted origin and the reduced clip do not affect the
        // button, which lies left of the row and is placed in unshifted coordinates.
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

    // mightContainSubItems() is asked at each paint, so a folder that has never been opened can
    // already show its button.
    if (depth >= 0 && ownerView->areOpenCloseButtonsVisible() && mightContainSubItems())
    {
        const auto background = ownerView->findColour (juce::TreeView::backgroundColourId);

        // clang-format off
        paintOpenCloseButton (g, juce::Rectangle<float> ((float) (depth * indentWidth), 0.0f,
                                                         (float) indentWidth, (float) itemHeight),
                              // clang-format on
                              background.isTransparent() ? juce::Colours::white : background,
                              isMouseOverButton);
    }
}
