/*
 * Creates row components for the items in or near the visible part of the tree, turns mouse input
 * on them into item calls, and describes them to accessibility clients. A refresh collects the
 * wanted items, reuses the rows that exist, creates the missing ones, deletes the rest and then
 * positions them all. Rows hold a reference to their item, so a removed item must have its row
 * erased first. Mouse handlers find the row from a position in the content component and compare x
 * with the item's left edge to tell the open/close marker from the item itself.
 */
#include "presets/MTreeViewRows.h"

#include <set>

//==============================================================================
class MTreeView::ItemComponent::ItemAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    explicit ItemAccessibilityHandler (ItemComponent& comp)
        : juce::AccessibilityHandler (comp, juce::AccessibilityRole::treeItem, getActions (comp),
                                      { std::make_unique<ItemCellInterface> (comp) }),
          itemComponent (comp)
    {
    }

    juce::String getTitle() const override { return itemComponent.getRepresentedItem().getAccessibilityName(); }
    juce::String getHelp() const override { return itemComponent.getRepresentedItem().getTooltip(); }

    juce::AccessibleState getCurrentState() const override
    {
        auto& treeItem = itemComponent.getRepresentedItem();
        // Rows are also created just outside the visible area, and this state lets accessibility
        // clients reach them there.
        auto state = juce::AccessibilityHandler::getCurrentState().withAccessibleOffscreen();

        if (treeItem.getOwnerView() != nullptr)
            state = state.withSelectable();

        if (treeItem.mightContainSubItems())
        {
            state = state.withExpandable();
            state = treeItem.isOpen() ? state.withExpanded() : state.withCollapsed();
        }

        if (treeItem.isSelected())
            state = state.withSelected();

        return state;
    }

    class ItemCellInterface : public juce::AccessibilityCellInterface
    {
    public:
        explicit ItemCellInterface (ItemComponent& c) : itemComponent (c) {}

        int getDisclosureLevel() const override { return itemComponent.getRepresentedItem().getItemDepth(); }

        std::vector<const juce::AccessibilityHandler*> getDisclosedRows() const override
        {
            const auto& representedItem = itemComponent.getRepresentedItem();
            const auto* tree = representedItem.getOwnerView();

            if (tree == nullptr)
                return {};

            // A closed item discloses nothing, even when it has sub items.
            const auto numSubItems = representedItem.isOpen() ? representedItem.getNumSubItems() : 0;
            std::vector<const juce::AccessibilityHandler*> result;

            for (int i = 0; i < numSubItems; ++i)
            {
                const juce::AccessibilityHandler* handler = nullptr;

                if (auto* subItem = representedItem.getSubItem (i))
                    if (auto* component = tree->getItemComponent (subItem))
                        handler = component->getAccessibilityHandler();

                // Null is stored for a sub item without a row, so that positions match sub item
                // indexes. An open item with 10 sub items, 4 of them with rows, returns 10
                // entries, at least 6 of them null.
                result.push_back (handler);
            }

            return result;
        }

        const juce::AccessibilityHandler* getTableHandler() const override
        {
            if (auto* tree = itemComponent.getRepresentedItem().getOwnerView())
                return tree->getAccessibilityHandler();

            return nullptr;
        }

    private:
        ItemComponent& itemComponent;
    };

private:
    // Accessibility actions have no real mouse event, so one is made up at the item's top left
    // corner, with zero clicks and the modifiers that tell a press from a menu request.
    static juce::MouseEvent makeMouseEvent (ItemComponent& itemComp, juce::ModifierKeys mods)
    {
        auto topLeft = itemComp.getRepresentedItem().getItemPosition (false).toFloat().getTopLeft();

        return { juce::Desktop::getInstance().getMainMouseSource(), topLeft, mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &itemComp, &itemComp, juce::Time::getCurrentTime(),
                 topLeft, juce::Time::getCurrentTime(), 0, false };
    }

    // Runs while the base class is being constructed, before the handler's own members exist;
    // hence it is static and the lambdas capture the component passed in.
    static juce::AccessibilityActions getActions (ItemComponent& itemComponent)
    {
        // clang-format off
        auto onFocus = [&itemComponent]
        {
            // clang-format on
            auto& treeItem = itemComponent.getRepresentedItem();

            if (auto* tree = treeItem.getOwnerView())
                tree->scrollToKeepItemVisible (&treeItem);
        };

        // clang-format off
        auto onPress = [&itemComponent]
        {
            // clang-format on
            itemComponent.getRepresentedItem().itemClicked (makeMouseEvent (itemComponent, { juce::ModifierKeys::leftButtonModifier }));
        };

        // clang-format off
        auto onShowMenu = [&itemComponent]
        {
            // clang-format on
            itemComponent.getRepresentedItem().itemClicked (makeMouseEvent (itemComponent, { juce::ModifierKeys::popupMenuClickModifier }));
        };

        // clang-format off
        auto onToggle = [&itemComponent, onFocus]
        {
            if (auto* handler = itemComponent.getAccessibilityHandler())
            {
                // clang-format on
                const auto isSelected = handler->getCurrentState().isSelected();

                // Scrolls just when the toggle is about to select the item; deselecting leaves the
                // scroll position alone.
                if (! isSelected)
                    onFocus();

                itemComponent.getRepresentedItem().setSelected (! isSelected, true);
            }
        };

        // The toggle action holds its own copy of the focus action, so moving the original here
        // does not empty it.
        return juce::AccessibilityActions()
            .addAction (juce::AccessibilityActionType::focus, std::move (onFocus))
            .addAction (juce::AccessibilityActionType::press, std::move (onPress))
            .addAction (juce::AccessibilityActionType::showMenu, std::move (onShowMenu))
            .addAction (juce::AccessibilityActionType::toggle, std::move (onToggle));
    }

    ItemComponent& itemComponent;
};

void MTreeView::ItemComponent::paint (juce::Graphics& g)
{
    item.draw (g, getWidth(), mouseIsOverButton);
}

void MTreeView::ItemComponent::setMouseIsOverButton (bool isOver)
{
    mouseIsOverButton = isOver;
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> MTreeView::ItemComponent::createAccessibilityHandler()
{
    return std::make_unique<ItemAccessibilityHandler> (*this);
}

//==============================================================================
juce::String MTreeView::ContentComponent::getTooltip()
{
    if (auto* itemComponent = getItemComponentAt (getMouseXYRelative()))
        return itemComponent->getRepresentedItem().getTooltip();

    return owner.getTooltip();
}

MTreeView::ItemComponent* MTreeView::ContentComponent::getItemComponentAt (juce::Point<int> p) const
{
    for (auto& c : itemComponents)
        if (c->getBounds().contains (p))
            return c.get();

    return nullptr;
}

MTreeView::ItemComponent* MTreeView::ContentComponent::getComponentForItem (const MTreeViewItem* item) const
{
    for (auto& c : itemComponents)
        if (&c->getRepresentedItem() == item)
            return c.get();

    return nullptr;
}

const MTreeViewItem* MTreeView::ContentComponent::getItemForItemComponent (const juce::Component* comp) const
{
    // Gives null for a component that is not a current row, since the row deleter takes its entry
    // out of the map.
    const auto iter = itemForItemComponent.find (comp);
    return iter != itemForItemComponent.cend() ? iter->second : nullptr;
}

// The item is going away (deleted or detached): its row must not outlive it.
void MTreeView::ContentComponent::itemBeingRemoved (const MTreeViewItem* item)
{
    for (auto iter = itemComponents.begin(); iter != itemComponents.end(); ++iter)
    {
        if (&(*iter)->getRepresentedItem() != item)
            continue;

        // Must happen before the erase: the next mouse move would otherwise call into a deleted
        // row.
        if (itemUnderMouse == iter->get())
            itemUnderMouse = nullptr;

        if (isMouseDraggingInChildComp (**iter))
            owner.hideDragHighlight();

        // An item has at most one row, and erasing invalidates the iterator, so the search ends
        // here.
        itemComponents.erase (iter);
        return;
    }
}

// Brings the rows in line with the current scroll position and item layout. Rows still needed are
// reused, which keeps their hover state and accessibility handler.
void MTreeView::ContentComponent::updateComponents()
{
    std::set<ItemComponent*> componentsToKeep;

    for (auto* treeItem : getAllVisibleItems())
    {
        if (auto* itemComp = getComponentForItem (treeItem))
        {
            componentsToKeep.insert (itemComp);
            continue;
        }

        // The deleter gets the lookup map, so however a row is destroyed its map entry goes with
        // it.
        std::unique_ptr<ItemComponent, Deleter> newComp { new ItemComponent (*treeItem), Deleter { itemForItemComponent } };
        itemForItemComponent.emplace (newComp.get(), treeItem);

        addAndMakeVisible (*newComp);
        // The content component listens to each row, which is how presses on a row reach the
        // handlers below.
        newComp->addMouseListener (this, treeItem->customComponentUsesTreeViewMouseHandler());
        componentsToKeep.insert (newComp.get());
        itemComponents.push_back (std::move (newComp));
    }

    for (auto iter = itemComponents.begin(); iter != itemComponents.end();)
    {
        // A row with a drag in progress stays even when scrolled out of view, because its
        // component is the one receiving the drag's mouse events. A later update removes it.
        if (componentsToKeep.count (iter->get()) == 0 && ! isMouseDraggingInChildComp (**iter))
        {
            if (itemUnderMouse == iter->get())
                itemUnderMouse = nullptr;

            iter = itemComponents.erase (iter);
        }
        else
        {
            ++iter;
        }
    }

    for (auto& comp : itemComponents)
    {
        auto& treeItem = comp->getRepresentedItem();
        // Rows span the full content width, so the marker area left of the item belongs to the row
        // too. Kept rows are also moved, as their items may have shifted.
        comp->setBounds ({ 0, treeItem.y, getWidth(), treeItem.itemHeight });
    }
}

std::unique_ptr<juce::AccessibilityHandler> MTreeView::ContentComponent::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}

void MTreeView::ContentComponent::mouseDownInternal (const juce::MouseEvent& e)
{
    updateItemUnderMouse (e);

    isDragging = false;
    // Ends the scroll block of the previous drag; it lasts until this next press, not just until
    // the button is released.
    scopedScrollDisabler.reset();

    if (! isEnabled())
        return;

    if (auto* itemComponent = getItemComponentAt (e.getPosition()))
    {
        auto& item = itemComponent->getRepresentedItem();
        const auto pos = item.getItemPosition (false);

        // With the item's left edge at 40 and an indent of 20, a press at 25 toggles it, one at 15
        // does nothing and one at 45 selects and clicks it.
        if (e.x < pos.getX())
        {
            // Presses further left than the open/close marker are ignored.
            if (e.x >= pos.getX() - owner.getIndentSize())
                item.setOpen (! item.isOpen());
        }
        else
        {
            // Selection comes first, so the item's click handler already finds it selected. The
            // event is then shifted to be relative to the item's own corner.
            item.setSelected (true, true);
            item.itemClicked (e.withNewPosition (e.position - pos.getPosition().toFloat()));
        }
    }
}

void MTreeView::ContentComponent::mouseDoubleClickInternal (const juce::MouseEvent& e)
{
    // A third quick click is ignored, so a triple click does not count as two double clicks.
    if (! isEnabled() || e.getNumberOfClicks() == 3)
        return;

    if (auto* itemComponent = getItemComponentAt (e.getPosition()))
    {
        auto& item = itemComponent->getRepresentedItem();
        const auto pos = item.getItemPosition (false);

        if (e.x >= pos.getX())
            item.itemDoubleClicked (e.withNewPosition (e.position - pos.getPosition().toFloat()));
    }
}

void MTreeView::ContentComponent::mouseDragInternal (const juce::MouseEvent& e)
{
    if (! isEnabled() || isDragging || e.mouseWasClicked() || e.getDistanceFromDragStart() < 5
        || e.mods.isPopupMenu())
        return;

    // Set before the remaining checks, so each press gets one attempt: if the drag cannot start,
    // further movement does not retry until the next press.
    isDragging = true;

    // The item is looked up where the button went down, as the pointer may have moved onto another
    // row by now.
    auto* itemComponent = getItemComponentAt (e.getMouseDownPosition());

    if (itemComponent == nullptr)
        return;

    auto& item = itemComponent->getRepresentedItem();
    auto pos = item.getItemPosition (false);

    if (e.getMouseDownX() < pos.getX())
        return;

    const auto description = item.getDragSourceDescription();

    // A void or empty description means that the item cannot be dragged.
    if (description.isVoid() || (description.isString() && description.toString().isEmpty()))
        return;

    if (auto* dragContainer = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        pos.setSize (pos.getWidth(), item.itemHeight);

        const auto additionalScale = 2.0f;
        // The snapshot is taken at twice the size and shown at half scale to stay sharp: at a
        // component scale of 1, an item 100 wide gives a 200 pixel image drawn 100 wide.
        auto dragImage = createComponentSnapshot (pos, true,
                                                  juce::Component::getApproximateScaleFactorForComponent (itemComponent)
                                                      * additionalScale);
        dragImage.multiplyAllAlphas (0.6f);

        // Keeps the image where the item was under the pointer: an item at (40, 60) with the
        // pointer at (55, 70) gives an offset of (-15, -10).
        auto imageOffset = pos.getPosition() - e.getPosition();
        dragContainer->startDragging (description, &owner, juce::ScaledImage (dragImage, additionalScale),
                                      true, &imageOffset, &e.source);

        // Stops the viewport from scrolling by the same drag gesture.
        scopedScrollDisabler.emplace (*itemComponent);
    }
}

bool MTreeView::ContentComponent::isMouseDraggingInChildComp (const juce::Component& comp)
{
    // The first dragging source that is over a component decides the answer.
    for (auto& ms : juce::Desktop::getInstance().getMouseSources())
        if (ms.isDragging())
            if (auto* underMouse = ms.getComponentUnderMouse())
                return (&comp == underMouse || comp.isParentOf (underMouse));

    return false;
}

void MTreeView::ContentComponent::updateItemUnderMouse (const juce::MouseEvent& e)
{
    ItemComponent* newItem = nullptr;

    if (auto* itemComponent = getItemComponentAt (e.getPosition()))
    {
        auto& item = itemComponent->getRepresentedItem();

        if (item.mightContainSubItems())
        {
            const auto xPos = item.getItemPosition (false).getX();

            // The marker area includes its left edge and excludes the item's: with the item at 40
            // and an indent of 20 it covers 20 to 39.
            if (xPos - owner.getIndentSize() <= e.x && e.x < xPos)
                newItem = itemComponent;
        }
    }

    // Acting on changes alone avoids a repaint for every mouse move.
    if (itemUnderMouse != newItem)
    {
        if (itemUnderMouse != nullptr)
            itemUnderMouse->setMouseIsOverButton (false);

        if (newItem != nullptr)
            newItem->setMouseIsOverButton (true);

        itemUnderMouse = newItem;
    }
}

MTreeViewItem* MTreeView::ContentComponent::getNextVisibleItem (MTreeViewItem* item, bool forwards) const
{
    if (item == nullptr || item->getOwnerView() != &owner)
        return nullptr;

    auto* nextItem = owner.getItemOnRow (item->getRowNumberInTree() + (forwards ? 1 : -1));

    // A hidden root is reported as no item, which ends a backward walk at the first real row.
    return nextItem == owner.rootItem && ! owner.rootItemVisible ? nullptr : nextItem;
}

std::vector<MTreeViewItem*> MTreeView::ContentComponent::getAllVisibleItems() const
{
    if (owner.rootItem == nullptr)
        return {};

    // Scrolling moves the content up, so its y is negative: at -300 in a parent 200 high, the
    // visible range is 300 to 500.
    const auto visibleTop = -getY();
    const auto visibleBottom = visibleTop + getParentHeight();

    std::vector<MTreeViewItem*> visibleItems;

    auto* item = owner.rootItemVisible ? owner.rootItem : owner.rootItem->getSubItem (0);

    // A closed root that is itself hidden leaves nothing to show.
    if (item != nullptr && ! owner.rootItemVisible && ! owner.rootItem->isOpen())
        item = nullptr;

    while (item != nullptr && item->y + item->itemHeight < visibleTop)
        item = getNextVisibleItem (item, true);

    // clang-format off
    auto addOffscreenItems = [this, &visibleItems] (MTreeViewItem* i, int num, bool forwards)
    {
        while (--num >= 0)
        {
            // clang-format on
            i = getNextVisibleItem (i, forwards);

            if (i == nullptr)
                return;

            visibleItems.push_back (i);
        }
    };

    // These two are appended nearest first, so the result is not in row order; callers must place
    // rows by the item's y, not by index.
    addOffscreenItems (item, 2, false);

    while (item != nullptr && item->y <= visibleBottom)
    {
        visibleItems.push_back (item);
        item = getNextVisibleItem (item, true);
    }

    // The loop stopped at the first item below the visible area. It and the one after it are
    // added, giving up to two spare rows on this side as well.
    if (item != nullptr)
        visibleItems.push_back (item);

    addOffscreenItems (item, 1, true);
    return visibleItems;
}
