/*
 * Declares the row component and the content component that owns the rows and shares their lookup
 * map. Resizing the content schedules an asynchronous update, which asks the tree view to update
 * its visible items. Mouse events are converted to content coordinates before they are handled,
 * since they may come from a row.
 */
#pragma once

// Private to the tree view's own sources: the rows of the tree and the component that holds
// them inside the viewport. Nothing outside MTreeView*.cpp includes this header.

#include "presets/MTreeView.h"

#include <map>
#include <optional>
#include <vector>

//==============================================================================
class MTreeView::ItemComponent : public juce::Component,
                                 public juce::TooltipClient
{
public:
    explicit ItemComponent (MTreeViewItem& itemToRepresent) : item (itemToRepresent) {}

    void paint (juce::Graphics& g) override;

    void setMouseIsOverButton (bool isOver);

    MTreeViewItem& getRepresentedItem() const noexcept { return item; }

    juce::String getTooltip() override { return item.getTooltip(); }

    class ItemAccessibilityHandler;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    // Not owned. The item has to outlive the row, or be reported through itemBeingRemoved before
    // it goes.
    MTreeViewItem& item;
    bool mouseIsOverButton = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemComponent)
};

//==============================================================================
class MTreeView::ContentComponent : public juce::Component,
                                    public juce::TooltipClient,
                                    public juce::AsyncUpdater
{
public:
    explicit ContentComponent (MTreeView& tree) : owner (tree) {}

    // Deferred, so that several size changes in a row lead to one update, and rows are not created
    // or deleted in the middle of a layout.
    void resized() override { triggerAsyncUpdate(); }

    juce::String getTooltip() override;

    // clang-format off
    void mouseDown (const juce::MouseEvent& e) override        { mouseDownInternal (e.getEventRelativeTo (this)); }
    void mouseUp (const juce::MouseEvent& e) override          { updateItemUnderMouse (e.getEventRelativeTo (this)); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { mouseDoubleClickInternal (e.getEventRelativeTo (this)); }
    void mouseDrag (const juce::MouseEvent& e) override        { mouseDragInternal (e.getEventRelativeTo (this)); }
    void mouseMove (const juce::MouseEvent& e) override        { updateItemUnderMouse (e.getEventRelativeTo (this)); }
    void mouseExit (const juce::MouseEvent& e) override        { updateItemUnderMouse (e.getEventRelativeTo (this)); }
    // clang-format on

    ItemComponent* getItemComponentAt (juce::Point<int> p) const;

    ItemComponent* getComponentForItem (const MTreeViewItem* item) const;

    const MTreeViewItem* getItemForItemComponent (const juce::Component* comp) const;

    int getNumItemComponents() const noexcept { return (int) itemComponents.size(); }

    // The item is going away (deleted or detached): its row must not outlive it.
    void itemBeingRemoved (const MTreeViewItem* item);

    void updateComponents();

private:
    // Makes the viewport ignore drags on one row for as long as this object lives.
    struct ScopedDisableViewportScroll
    {
        explicit ScopedDisableViewportScroll (ItemComponent& c) : item (&c) { item->setViewportIgnoreDragFlag (true); }

        ~ScopedDisableViewportScroll()
        {
            if (item != nullptr)
                item->setViewportIgnoreDragFlag (false);
        }

        // The row can be deleted during the drag when its item is removed; the pointer then turns
        // null and the destructor leaves it alone.
        juce::Component::SafePointer<ItemComponent> item;

        JUCE_DECLARE_NON_COPYABLE (ScopedDisableViewportScroll)
    };

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void mouseDownInternal (const juce::MouseEvent& e);

    void mouseDoubleClickInternal (const juce::MouseEvent& e);

    void mouseDragInternal (const juce::MouseEvent& e);

    static bool isMouseDraggingInChildComp (const juce::Component& comp);

    void updateItemUnderMouse (const juce::MouseEvent& e);

    void handleAsyncUpdate() override { owner.updateVisibleItems(); }

    MTreeViewItem* getNextVisibleItem (MTreeViewItem* item, bool forwards) const;

    std::vector<MTreeViewItem*> getAllVisibleItems() const;

    // Keeps the map and the rows in step: a row leaves the map before it is deleted, so a lookup
    // cannot return an entry for a dead row.
    class Deleter
    {
    public:
        explicit Deleter (std::map<const juce::Component*, const MTreeViewItem*>& map) : itemForItemComponent (&map) {}

        void operator() (ItemComponent* ptr) const
        {
            itemForItemComponent->erase (ptr);
            delete ptr;
        }

    private:
        // A pointer, not a reference, so that the deleter can be assigned; erasing from the middle
        // of the vector moves the later elements down.
        std::map<const juce::Component*, const MTreeViewItem*>* itemForItemComponent = nullptr;
    };

    MTreeView& owner;
    // Must stay declared before itemComponents. Members are destroyed in reverse order, and the
    // deleters of the remaining rows still erase from this map.
    std::map<const juce::Component*, const MTreeViewItem*> itemForItemComponent;
    std::vector<std::unique_ptr<ItemComponent, Deleter>> itemComponents;
    // Not owned: the row whose open/close marker is under the mouse, or null. Code that erases a
    // row must clear this first if it points there.
    ItemComponent* itemUnderMouse = nullptr;
    // Declared after the rows, so on destruction the scroll flag is restored while the row still
    // exists.
    std::optional<ScopedDisableViewportScroll> scopedScrollDisabler;
    // True once a press has used its drag attempt, even if no drag began; the next press clears
    // it.
    bool isDragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};
