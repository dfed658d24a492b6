#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

#include "presets/MTreeViewItem.h"

// The folder tree of the preset browser. Works like the toolkit's tree view on MTreeViewItem,
// but hands every key to onKeyPressed and passes drops to the items, which move, copy or
// import files and rebuild the tree.
class MTreeView : public juce::Component,
                  public juce::SettableTooltipClient,
                  public juce::FileDragAndDropTarget,
                  public juce::DragAndDropTarget
{
public:
    explicit MTreeView (const juce::String& name = {});
    ~MTreeView() override;

    // Gets every key pressed while the tree has focus; the tree consumes the key either way.
    std::function<bool (const juce::KeyPress&)> onKeyPressed;

    // Shows a drop failure. Empty: an asynchronous warning message box.
    std::function<void (const juce::String& title, const juce::String& message)> onDropWarning;

    // A drop moved a preset file or a folder (not called for copies).
    std::function<void (const juce::File& from, const juce::File& to)> onItemMoved;

    //==============================================================================
    // The root is not owned.
    void setRootItem (MTreeViewItem* newRootItem);
    MTreeViewItem* getRootItem() const noexcept { return rootItem; }
    void setRootItemVisible (bool shouldBeVisible);
    bool isRootItemVisible() const noexcept { return rootItemVisible; }
    void setDefaultOpenness (bool isOpenByDefault);
    bool areItemsOpenByDefault() const noexcept { return defaultOpenness; }
    void setIndentSize (int newIndentSize);
    int getIndentSize() const noexcept;
    bool isMultiSelectEnabled() const noexcept { return multiSelectEnabled; }
    bool areOpenCloseButtonsVisible() const noexcept { return openCloseButtonsVisible; }

    // Schedules an asynchronous re-layout (coalesced).
    void updateVisibleItems();
    // Runs a pending re-layout now.
    void updateLayoutNow();

    void moveSelectedRow (int delta);
    void moveByPages (int numPages);
    void scrollToKeepItemVisible (const MTreeViewItem* item);
    void clearSelectedItems();

    juce::Component* getItemComponent (const MTreeViewItem* item) const;
    int getNumRowsInTree() const;
    MTreeViewItem* getItemOnRow (int index) const;
    MTreeViewItem* getSelectedItem (int index) const noexcept;
    int getNumSelectedItems() const noexcept;
    // The item whose row is at this height (tree coordinates), or none.
    MTreeViewItem* getItemAt (int yInTree) const;
    juce::Viewport* getViewport() const noexcept;
    // Number of row components currently alive.
    int getNumRowComponents() const noexcept;

    //==============================================================================
    struct InsertPoint
    {
        juce::Point<int> pos;
        MTreeViewItem* item = nullptr;
        int insertIndex = 0;
    };

    // Where a drag at this position (tree coordinates) would land.
    InsertPoint findInsertPoint (const juce::StringArray& files,
                                 const juce::DragAndDropTarget::SourceDetails& details) const;
    bool isShowingDragHighlight() const noexcept { return dragInsertPointHighlight != nullptr; }

    //==============================================================================
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void colourChanged() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    class MTreeViewport;
    class ContentComponent;
    class ItemComponent;
    class InsertPointHighlight;
    class TargetGroupHighlight;

private:
    friend class MTreeViewItem;

    void handleDrag (const juce::StringArray& files, const SourceDetails& details);
    void handleDrop (const juce::StringArray& files, const SourceDetails& details);
    void showDragHighlight (const InsertPoint& insertPoint);
    void hideDragHighlight();
    void itemDetached (const MTreeViewItem* item);
    ContentComponent* getContentComponent() const noexcept;

    std::unique_ptr<MTreeViewport> viewport;
    MTreeViewItem* rootItem = nullptr;
    std::unique_ptr<InsertPointHighlight> dragInsertPointHighlight;
    std::unique_ptr<TargetGroupHighlight> dragTargetGroupHighlight;
    int indentSize = -1;
    bool defaultOpenness = false;
    bool rootItemVisible = true;
    bool multiSelectEnabled = false;
    bool openCloseButtonsVisible = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MTreeView)
};
