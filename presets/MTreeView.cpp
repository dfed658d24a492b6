/*
 * Keeps a tree of MTreeViewItem rows laid out inside a scrolling viewport and handles selection
 * moves, drags and accessibility for it. Changes to the tree only request a layout; the viewport
 * merges these requests and later recomputes positions from the root, resizes its content and
 * refreshes the row components. File drags and component drags share one path: a position is
 * turned into an insert point, which is highlighted while dragging and passed to the receiving
 * item on drop. The root item is borrowed, so it is detached rather than deleted when it is
 * replaced or the tree goes away.
 */
#include "presets/MTreeView.h"
#include "presets/MTreeViewRows.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

//==============================================================================
class MTreeView::MTreeViewport : public juce::Viewport,
                                 private juce::AsyncUpdater
{
public:
    explicit MTreeViewport (MTreeView& treeView) : owner (treeView) {}

    // Runs on scrolling and on size changes. A sideways move goes through the content's full
    // resized(), while a purely vertical one only updates the row components. The accessibility
    // notice is deferred, so many scroll steps in a row end in one event.
    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override
    {
        const auto hasScrolledSideways = (newVisibleArea.getX() != lastX);
        lastX = newVisibleArea.getX();

        if (auto* content = getContentComp())
        {
            if (hasScrolledSideways)
                content->resized();
            else
                content->updateComponents();
        }

        repaint();
        structureChanged = true;
        triggerAsyncUpdate();
    }

    // Offers the key to the tree first. The tree's keyPressed always returns true, so the
    // viewport's own scrolling keys are reached only when it has no parent.
    bool keyPressed (const juce::KeyPress& key) override
    {
        if (auto* tree = getParentComponent())
            if (tree->keyPressed (key))
                return true;

        return juce::Viewport::keyPressed (key);
    }

    ContentComponent* getContentComp() const noexcept
    {
        // The unchecked cast holds because the tree's constructor installs a ContentComponent as
        // the viewed component. With no viewed component the result is nullptr.
        return static_cast<ContentComponent*> (getViewedComponent());
    }

    // Each call replaces the stored view position, so an empty one cancels a position that is
    // still waiting. The work happens in handleAsyncUpdate, once for any number of calls made
    // before it runs.
    void recalculatePositions (std::optional<juce::Point<int>> viewPosition)
    {
        needsRecalculating = true;
        viewPositionAfterRecalculation = std::move (viewPosition);
        triggerAsyncUpdate();
    }

    void runPendingUpdate() { handleUpdateNowIfNeeded(); }

private:
    // Leaves the viewport itself out of the accessibility tree, so that the rows are reported
    // beneath the tree component instead of beneath a scrolling container.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        return createIgnoredAccessibilityHandler (*this);
    }

    // Serves two independent requests, each with its own flag. The flags are cleared before the
    // work starts, because resizing the content can call visibleAreaChanged and set
    // structureChanged again; that leads to one more pass which only sends the notice, not to an
    // endless series of layouts.
    void handleAsyncUpdate() override
    {
        if (std::exchange (structureChanged, false))
            if (auto* handler = owner.getAccessibilityHandler())
                handler->notifyAccessibilityEvent (juce::AccessibilityEvent::structureChanged);

        if (! std::exchange (needsRecalculating, false))
            return;

        if (auto* root = owner.rootItem)
        {
            // A hidden root is still laid out, but one row above the content's top edge, so its
            // first child lands at y = 0. With a 20 pixel root row and a total height of 100,
            // startY is -20 and the content becomes 80 high.
            const auto startY = owner.rootItemVisible ? 0 : -root->itemHeight;
            root->updatePositions (startY);
            // The content is at least as wide as the view. In a view 300 wide, a totalWidth of 200
            // gives 300, while 280 gives 330 and makes the tree scroll sideways.
            getViewedComponent()->setSize (juce::jmax (getMaximumVisibleWidth(), root->totalWidth + 50),
                                           root->totalHeight + startY);
        }
        else
        {
            getViewedComponent()->setSize (0, 0);
        }

        // Called explicitly because setSize does nothing when the size is unchanged, although rows
        // may have moved or been replaced.
        if (auto* content = getContentComp())
            content->updateComponents();

        repaint();

        // Comes last because the viewport limits a view position to the content's current size;
        // before the resize, a position further down could be cut short.
        if (const auto position = std::exchange (viewPositionAfterRecalculation, {}))
            setViewPosition (position->getX(), position->getY());
    }

    MTreeView& owner;
    // Starts at -1 so that the first notification, normally at x = 0, counts as a sideways move
    // and gives the content a full resized().
    int lastX = -1;
    bool structureChanged = false;
    bool needsRecalculating = false;
    std::optional<juce::Point<int>> viewPositionAfterRecalculation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MTreeViewport)
};

//==============================================================================
class MTreeView::InsertPointHighlight : public juce::Component
{
public:
    InsertPointHighlight()
    {
        setSize (100, 12);
        setAlwaysOnTop (true);
        // Keeps the marker from becoming the component under the mouse, which would disturb the
        // drag it is drawn for.
        setInterceptsMouseClicks (false, false);
    }

    // Centres the circle on the insert point and runs the line to the right edge. With a height of
    // 12, a point at (40, 60) and a width of 300, the bounds are x 34, y 54, width 266. The width
    // is held at zero when the point lies beyond the right edge.
    void setTargetPosition (const InsertPoint& insertPoint, int width) noexcept
    {
        lastItem = insertPoint.item;
        lastIndex = insertPoint.insertIndex;
        const auto offset = getHeight() / 2;
        setBounds (insertPoint.pos.x - offset, insertPoint.pos.y - offset,
                   juce::jmax (0, width - (insertPoint.pos.x - offset)), getHeight());
    }

    void paint (juce::Graphics& g) override
    {
        juce::Path p;
        const auto h = (float) getHeight();
        // At height 12 the circle spans 2 to 10 on both axes, and the line starts at x = 10,
        // exactly where the circle ends, halfway down.
        p.addEllipse (2.0f, 2.0f, h - 4.0f, h - 4.0f);
        p.startNewSubPath (h - 2.0f, h / 2.0f);
        p.lineTo ((float) getWidth(), h / 2.0f);

        g.setColour (findColour (juce::TreeView::dragAndDropIndicatorColourId, true));
        g.strokePath (p, juce::PathStrokeType (2.0f));
    }

    // The target shown at present. handleDrag compares it with the new one to skip needless work,
    // and itemDetached removes the marker when this item leaves the tree, so the pointer does not
    // outlive it.
    const MTreeViewItem* lastItem = nullptr;
    int lastIndex = 0;
};

// Frames the row of the item that would receive the drop, while InsertPointHighlight marks the
// place among its sub-items.
class MTreeView::TargetGroupHighlight : public juce::Component
{
public:
    TargetGroupHighlight()
    {
        setAlwaysOnTop (true);
        setInterceptsMouseClicks (false, false);
    }

    void setTargetPosition (const MTreeViewItem& item) noexcept
    {
        const auto area = item.getItemPosition (true);
        // Uses the item's own row height in place of the height of the returned area, so the frame
        // covers a single row.
        setBounds (area.withHeight (juce::jmax (0, item.itemHeight)));
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (findColour (juce::TreeView::dragAndDropIndicatorColourId, true));
        g.drawRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 3.0f, 2.0f);
    }
};

//==============================================================================
MTreeView::MTreeView (const juce::String& name) : juce::Component (name)
{
    viewport = std::make_unique<MTreeViewport> (*this);
    addAndMakeVisible (viewport.get());
    // The viewport takes ownership of the content component, so it is deleted together with the
    // viewport and needs no member here.
    viewport->setViewedComponent (new ContentComponent (*this));

    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::focusContainer);
}

MTreeView::~MTreeView()
{
    // The root is detached while the viewport and its content still exist, since items reach both
    // through their owner view. The viewport goes last for the same reason.
    if (rootItem != nullptr)
        rootItem->setOwnerView (nullptr);

    rootItem = nullptr;
    hideDragHighlight();
    viewport.reset();
}

MTreeView::ContentComponent* MTreeView::getContentComponent() const noexcept
{
    return viewport != nullptr ? viewport->getContentComp() : nullptr;
}

void MTreeView::setRootItem (MTreeViewItem* newRootItem)
{
    if (rootItem == newRootItem)
        return;

    // An item can be the root of one tree only, so the tree that holds it lets go first. Doing
    // this after setOwnerView would detach the item from its new tree.
    if (newRootItem != nullptr && newRootItem->ownerView != nullptr)
        newRootItem->ownerView->setRootItem (nullptr);

    if (rootItem != nullptr)
        rootItem->setOwnerView (nullptr);

    rootItem = newRootItem;

    if (newRootItem != nullptr)
        newRootItem->setOwnerView (this);

    // A hidden root has no row from which the user could open it, so it is forced open even when
    // items are closed by default; otherwise the tree would look empty.
    if (rootItem != nullptr && (defaultOpenness || ! rootItemVisible))
    {
        rootItem->setOpen (false); // closing and reopening runs itemOpennessChanged
        rootItem->setOpen (true);
    }

    updateVisibleItems();
}

void MTreeView::setRootItemVisible (bool shouldBeVisible)
{
    rootItemVisible = shouldBeVisible;

    if (rootItem != nullptr && (defaultOpenness || ! rootItemVisible))
    {
        rootItem->setOpen (false);
        rootItem->setOpen (true);
    }

    updateVisibleItems();
}

void MTreeView::setDefaultOpenness (bool isOpenByDefault)
{
    if (defaultOpenness != isOpenByDefault)
    {
        defaultOpenness = isOpenByDefault;
        updateVisibleItems();
    }
}

void MTreeView::setIndentSize (int newIndentSize)
{
    if (indentSize != newIndentSize)
    {
        indentSize = newIndentSize;
        resized();
    }
}

int MTreeView::getIndentSize() const noexcept
{
    // Any negative indentSize, including the initial -1, means the default of 8 pixels. Zero is a
    // valid indent.
    return indentSize >= 0 ? indentSize : 8;
}

// Only schedules the layout, so item positions read straight afterwards are still those of the
// last finished pass. The null check covers calls made while the viewport is being created or
// destroyed.
void MTreeView::updateVisibleItems()
{
    if (viewport != nullptr)
        viewport->recalculatePositions ({});
}

// The content's pending update runs first, so that a layout it requests from the viewport is still
// carried out within this call.
void MTreeView::updateLayoutNow()
{
    if (auto* content = getContentComponent())
        content->handleUpdateNowIfNeeded();

    if (viewport != nullptr)
        viewport->runPendingUpdate();
}

juce::Viewport* MTreeView::getViewport() const noexcept
{
    return viewport.get();
}

int MTreeView::getNumRowComponents() const noexcept
{
    if (auto* content = getContentComponent())
        return content->getNumItemComponents();

    return 0;
}

void MTreeView::clearSelectedItems()
{
    if (rootItem != nullptr)
        rootItem->deselectAllRecursively (nullptr);
}

int MTreeView::getNumSelectedItems() const noexcept
{
    return rootItem != nullptr ? rootItem->countSelectedItemsRecursively() : 0;
}

MTreeViewItem* MTreeView::getSelectedItem (int index) const noexcept
{
    return rootItem != nullptr ? rootItem->getSelectedItemWithIndex (index) : nullptr;
}

// Rows are counted without a hidden root. With a hidden root and three visible children, the root
// reports 4 rows and this returns 3; getItemOnRow shifts the index by one to match, so row 0 is
// the first child.
int MTreeView::getNumRowsInTree() const
{
    return rootItem != nullptr ? rootItem->getNumRows() - (rootItemVisible ? 0 : 1) : 0;
}

MTreeViewItem* MTreeView::getItemOnRow (int index) const
{
    if (! rootItemVisible)
        ++index;

    if (rootItem != nullptr && index >= 0)
        return rootItem->getItemOnRow (index);

    return nullptr;
}

// Only the height matters: x is taken as 0 in the tree and then converted to content coordinates,
// which accounts for scrolling. The search goes through row components, so only an item that
// currently has one can be found.
MTreeViewItem* MTreeView::getItemAt (int yInTree) const
{
    if (auto* content = getContentComponent())
        if (auto* itemComponent = content->getItemComponentAt (content->getLocalPoint (this, juce::Point<int> (0, yInTree))))
            return &itemComponent->getRepresentedItem();

    return nullptr;
}

juce::Component* MTreeView::getItemComponent (const MTreeViewItem* item) const
{
    if (auto* content = getContentComponent())
        return content->getComponentForItem (item);

    return nullptr;
}

// Called when an item leaves the tree. The drag marker and the content both refer to items by
// pointer and must drop this one before it can be deleted.
void MTreeView::itemDetached (const MTreeViewItem* item)
{
    if (dragInsertPointHighlight != nullptr && dragInsertPointHighlight->lastItem == item)
        hideDragHighlight();

    if (auto* content = getContentComponent())
        content->itemBeingRemoved (item);
}

//==============================================================================
void MTreeView::enablementChanged()
{
    repaint();
}

void MTreeView::paint (juce::Graphics& g)
{
    // The opaque black goes first so that the half-transparent grey blends over a known colour;
    // the result is about 42 of 255 in each channel.
    g.fillAll (juce::Colour (0xFF000000));
    g.fillAll (juce::Colour (0xFF555555).withAlpha (0.5f));
}

void MTreeView::paintOverChildren (juce::Graphics& g)
{
    // Wider than the tree on purpose: only the left, top and bottom edges show.
    g.setColour (juce::Colour (0xFFD3D3D3).withAlpha (0.5f));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, 1.1f * (float) getWidth(), (float) getHeight()), 1.0f);
}

bool MTreeView::keyPressed (const juce::KeyPress& key)
{
    if (onKeyPressed)
        onKeyPressed (key);

    return true;
}

void MTreeView::resized()
{
    // The viewport is used without a null check, so it must exist before the tree gets its first
    // size. It fills the tree from (0, 0), which lets handleDrag pass tree coordinates straight to
    // it.
    viewport->setBounds (getLocalBounds());
    updateVisibleItems();
}

void MTreeView::colourChanged()
{
    setOpaque (findColour (juce::TreeView::backgroundColourId).isOpaque());
    repaint();
}

//==============================================================================
void MTreeView::moveSelectedRow (int delta)
{
    if (rootItem == nullptr)
        return;

    const auto numRows = getNumRowsInTree();

    if (numRows <= 0)
        return;

    int row = 0;

    if (auto* firstSelected = getSelectedItem (0))
        row = firstSelected->getRowNumberInTree();

    // The sum is formed in 64 bits, so a very large delta used to jump to either end cannot
    // overflow before it is limited.
    row = (int) juce::jlimit<juce::int64> (0, numRows - 1, (juce::int64) row + delta);

    if (auto* item = getItemOnRow (row))
    {
        item->setSelected (true, true);
        scrollToKeepItemVisible (item);
    }
}

// Steps the selection until it has covered the wanted distance, since rows may differ in height.
// With a tree 220 high and 20 pixel rows, one page from y 100 aims for y 300 and takes ten steps.
// Each step moves numPages rows, so larger values also take larger strides. Without a selection
// nothing happens.
void MTreeView::moveByPages (int numPages)
{
    auto* currentItem = getSelectedItem (0);

    if (currentItem == nullptr)
        return;

    const auto pos = currentItem->getItemPosition (false);
    const auto targetY = pos.getY() + numPages * (getHeight() - pos.getHeight());
    auto currentRow = currentItem->getRowNumberInTree();

    for (;;)
    {
        moveSelectedRow (numPages);
        currentItem = getSelectedItem (0);

        if (currentItem == nullptr)
            break;

        const auto y = currentItem->getItemPosition (false).getY();

        if ((numPages < 0 && y <= targetY) || (numPages > 0 && y >= targetY))
            break;

        const auto newRow = currentItem->getRowNumberInTree();

        // The row stops changing at the first or last row, or when numPages is 0. Without this
        // check the loop would not end there, because targetY is out of reach.
        if (newRow == currentRow)
            break;

        currentRow = newRow;
    }
}

// Scrolls by the smallest amount that shows the whole row, and not at all if it is already in
// view. For a view from 100 to 300, a 20 pixel row at y 290 ends at 310, so the view moves to 110.
// Null and items of another tree are ignored.
void MTreeView::scrollToKeepItemVisible (const MTreeViewItem* item)
{
    if (item == nullptr || item->ownerView != this)
        return;

    updateVisibleItems();

    // An item inside a closed parent has no visible row, so the ancestor returned here is scrolled
    // to instead.
    item = item->getDeepestOpenParentItem();

    const auto y = item->y;
    const auto viewTop = viewport->getViewPositionY();

    if (y < viewTop)
        viewport->setViewPosition (viewport->getViewPositionX(), y);
    else if (y + item->itemHeight > viewTop + viewport->getViewHeight())
        viewport->setViewPosition (viewport->getViewPositionX(), (y + item->itemHeight) - viewport->getViewHeight());
}

//==============================================================================
MTreeView::InsertPoint MTreeView::findInsertPoint (const juce::StringArray& files,
                                                   const juce::DragAndDropTarget::SourceDetails& details) const
{
    InsertPoint result;
    result.pos = details.localPosition;
    result.item = getItemAt (details.localPosition.y);

    auto* item = result.item;

    if (item == nullptr)
    {
        // No row lies under the pointer, as in the space below the last one, so the drop is
        // appended to the root's sub-items.
        if (rootItem != nullptr)
        {
            result.item = rootItem;
            result.insertIndex = rootItem->getNumSubItems();
            result.pos = rootItem->getItemPosition (true).getBottomLeft();
            result.pos.x += getIndentSize();
        }

        return result;
    }

    auto itemPos = item->getItemPosition (true);
    // Starts from inserting before the hovered row, with the marker on its top edge. The steps
    // below change this to a drop into the row or after it.
    result.insertIndex = item->getIndexInParent();
    const auto oldY = result.pos.y;
    result.pos.y = itemPos.getY();

    if (item->getNumSubItems() == 0 || ! item->isOpen())
    {
        // A non-empty file list marks a file drag; an empty one means a component drag described
        // by details. The same test is used throughout the drag code.
        const auto interested = files.size() > 0 ? item->isInterestedInFileDrag (files)
                                                 : item->isInterestedInDragSource (details);

        // The middle half of a row without visible sub-items drops into it.
        if (interested && oldY > itemPos.getY() + itemPos.getHeight() / 4
            && oldY < itemPos.getBottom() - itemPos.getHeight() / 4)
        {
            result.insertIndex = 0;
            result.pos.x = itemPos.getX() + getIndentSize();
            result.pos.y = itemPos.getBottom();
            return result;
        }
    }

    if (oldY > itemPos.getCentreY())
    {
        result.pos.y += item->itemHeight;

        // Below the last sibling, the pointer's x decides how far out the drop lands: at or left
        // of the row's x it climbs to the parent, and may climb again. If the row's folder has
        // index 2 in its own parent, one climb gives insert index 3 there. The loop stops below
        // the root, so the item reached still has a parent to insert into.
        while (item->isLastOfSiblings() && item->getParentItem() != nullptr
               && item->getParentItem()->getParentItem() != nullptr)
        {
            if (result.pos.x > itemPos.getX())
                break;

            item = item->getParentItem();
            itemPos = item->getItemPosition (true);
            result.insertIndex = item->getIndexInParent();
        }

        ++result.insertIndex;
    }

    result.pos.x = itemPos.getX();
    // Null when the hovered item is the root itself. handleDrag then hides the markers, while
    // handleDrop falls back to the root.
    result.item = item->getParentItem();
    return result;
}

// Needs a non-null insertPoint.item, which handleDrag checks. Both markers are created and removed
// together, so testing one of them is enough.
void MTreeView::showDragHighlight (const InsertPoint& insertPoint)
{
    // Repeats drag events every 100 ms while the mouse is held still, so a drag resting near an
    // edge keeps scrolling.
    beginDragAutoRepeat (100);

    if (dragInsertPointHighlight == nullptr)
    {
        dragInsertPointHighlight = std::make_unique<InsertPointHighlight>();
        dragTargetGroupHighlight = std::make_unique<TargetGroupHighlight>();

        addAndMakeVisible (dragInsertPointHighlight.get());
        addAndMakeVisible (dragTargetGroupHighlight.get());
    }

    dragInsertPointHighlight->setTargetPosition (insertPoint, viewport->getViewWidth());
    dragTargetGroupHighlight->setTargetPosition (*insertPoint.item);
}

void MTreeView::hideDragHighlight()
{
    dragInsertPointHighlight = nullptr;
    dragTargetGroupHighlight = nullptr;
}

void MTreeView::handleDrag (const juce::StringArray& files, const SourceDetails& details)
{
    // Scrolls before the insert point is found, because scrolling changes which row lies under the
    // pointer.
    const auto scrolled = viewport->autoScroll (details.localPosition.x, details.localPosition.y, 20, 10);
    const auto insertPoint = findInsertPoint (files, details);

    if (insertPoint.item == nullptr)
    {
        hideDragHighlight();
        return;
    }

    // With an unchanged target the markers can stay as they are. After a scroll they must be
    // placed again even for the same target, since its row has moved.
    if (! scrolled && dragInsertPointHighlight != nullptr
        && dragInsertPointHighlight->lastItem == insertPoint.item
        && dragInsertPointHighlight->lastIndex == insertPoint.insertIndex)
        return;

    if (files.size() > 0 ? insertPoint.item->isInterestedInFileDrag (files)
                         : insertPoint.item->isInterestedInDragSource (details))
        showDragHighlight (insertPoint);
    else
        hideDragHighlight();
}

void MTreeView::handleDrop (const juce::StringArray& files, const SourceDetails& details)
{
    // The markers go first, because the drop can rebuild the tree and delete the items they point
    // to. For the same reason insertPoint.item is not used again once the drop has been passed on.
    hideDragHighlight();

    auto insertPoint = findInsertPoint (files, details);

    if (insertPoint.item == nullptr)
        insertPoint.item = rootItem;

    if (insertPoint.item == nullptr)
        return;

    if (files.size() > 0)
    {
        if (insertPoint.item->isInterestedInFileDrag (files))
            insertPoint.item->filesDropped (files, insertPoint.insertIndex);
    }
    else if (insertPoint.item->isInterestedInDragSource (details))
    {
        insertPoint.item->itemDropped (details, insertPoint.insertIndex);
    }
}

// clang-format off
bool MTreeView::isInterestedInFileDrag (const juce::StringArray&)                 { return true; }
void MTreeView::fileDragEnter (const juce::StringArray& files, int x, int y)      { fileDragMove (files, x, y); }
// Wraps the position in a SourceDetails with an empty description, so that file drags can share
// handleDrag; the file list tells it which kind of drag this is.
void MTreeView::fileDragMove (const juce::StringArray& files, int x, int y)       { handleDrag (files, SourceDetails (juce::var(), this, { x, y })); }
void MTreeView::fileDragExit (const juce::StringArray&)                           { hideDragHighlight(); }
void MTreeView::filesDropped (const juce::StringArray& files, int x, int y)       { handleDrop (files, SourceDetails (juce::var(), this, { x, y })); }
// clang-format on

// clang-format off
bool MTreeView::isInterestedInDragSource (const SourceDetails&)                   { return true; }
void MTreeView::itemDragEnter (const SourceDetails& details)                      { itemDragMove (details); }
void MTreeView::itemDragMove (const SourceDetails& details)                       { handleDrag (juce::StringArray(), details); }
void MTreeView::itemDragExit (const SourceDetails&)                               { hideDragHighlight(); }
void MTreeView::itemDropped (const SourceDetails& details)                        { handleDrop (juce::StringArray(), details); }
// clang-format on

//==============================================================================
std::unique_ptr<juce::AccessibilityHandler> MTreeView::createAccessibilityHandler()
{
    // Presents the tree to assistive technology as a table with one column, whose row numbers are
    // those of getItemOnRow and getRowNumberInTree.
    class TableInterface : public juce::AccessibilityTableInterface
    {
    public:
        explicit TableInterface (MTreeView& treeViewToWrap) : treeView (treeViewToWrap) {}

        // clang-format off
        int getNumRows() const override    { return treeView.getNumRowsInTree(); }
        // clang-format on
        int getNumColumns() const override { return 1; }

        const juce::AccessibilityHandler* getHeaderHandler() const override { return nullptr; }

        const juce::AccessibilityHandler* getRowHandler (int row) const override
        {
            // A row scrolled out of view may have no component, and then there is no handler to
            // return.
            if (auto* itemComp = treeView.getItemComponent (treeView.getItemOnRow (row)))
                return itemComp->getAccessibilityHandler();

            return nullptr;
        }

        const juce::AccessibilityHandler* getCellHandler (int, int) const override { return nullptr; }

        juce::Optional<Span> getRowSpan (const juce::AccessibilityHandler& handler) const override
        {
            if (auto* item = getItemForHandler (handler))
                return Span { item->getRowNumberInTree(), 1 };

            return juce::nullopt;
        }

        juce::Optional<Span> getColumnSpan (const juce::AccessibilityHandler&) const override
        {
            return Span { 0, 1 };
        }

        void showCell (const juce::AccessibilityHandler& cellHandler) const override
        {
            // The lookup may give nullptr, which scrollToKeepItemVisible accepts and ignores.
            treeView.scrollToKeepItemVisible (getItemForHandler (cellHandler));
        }

    private:
        const MTreeViewItem* getItemForHandler (const juce::AccessibilityHandler& handler) const
        {
            // The handler may belong to a component nested inside a row, so the search climbs
            // through the parents until one is a row component, and gives up at the tree itself.
            for (auto* comp = &handler.getComponent(); comp != nullptr && comp != &treeView; comp = comp->getParentComponent())
                if (auto* content = treeView.getContentComponent())
                    if (auto* result = content->getItemForItemComponent (comp))
                        return result;

            return nullptr;
        }

        MTreeView& treeView;
    };

    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::tree, juce::AccessibilityActions {},
                                                         juce::AccessibilityHandler::Interfaces { std::make_unique<TableInterface> (*this) });
}
