#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MTreeView;

// One folder of the preset tree. Plain items stand for the presets folder and every folder
// below it; SuperRootItem and FavoritesTreeItem are the two special entries.
// The item is never shown itself: the tree's row component paints it through draw().
class MTreeViewItem : private juce::Component
{
public:
    using SelectionCallback = std::function<void (const juce::File&)>;

    enum class Openness
    {
        opennessDefault = 0,
        opennessClosed = 1,
        opennessOpen = 2
    };

    MTreeViewItem (const juce::File& folder, SelectionCallback selectionCallback);
    ~MTreeViewItem() override;

    //==============================================================================
    // The folder this item stands for; empty for the hidden root.
    juce::File file;
    // Called with `file` whenever the item becomes selected.
    SelectionCallback onSelected;

    // Row geometry. The owner writes itemHeight and itemWidth; the tree never asks for them.
    int y = 0;
    int itemHeight = 20;
    int totalHeight = 0;
    int itemWidth = 50; // negative: the row reaches the right edge of the view
    int totalWidth = 0;

    //==============================================================================
    virtual bool mightContainSubItems();
    virtual juce::String getUniqueName() const;
    virtual void itemOpennessChanged (bool isNowOpen);
    virtual int getItemWidth() const;
    virtual bool canBeSelected() const;
    virtual std::unique_ptr<juce::Component> createItemComponent();
    virtual void paintItem (juce::Graphics& g, int width, int height);
    virtual void paintOpenCloseButton (juce::Graphics& g, const juce::Rectangle<float>& area,
                                       juce::Colour backgroundColour, bool isMouseOver);
    virtual void paintHorizontalConnectingLine (juce::Graphics& g, const juce::Line<float>& line);
    virtual void paintVerticalConnectingLine (juce::Graphics& g, const juce::Line<float>& line);
    virtual bool customComponentUsesTreeViewMouseHandler() const;
    virtual void itemClicked (const juce::MouseEvent& e);
    virtual void itemDoubleClicked (const juce::MouseEvent& e);
    virtual void itemSelectionChanged (bool isNowSelected);
    virtual void ownerViewChanged (MTreeView* newOwner);
    virtual juce::String getTooltip();
    virtual juce::String getAccessibilityName();
    virtual juce::var getDragSourceDescription();
    virtual bool isInterestedInFileDrag (const juce::StringArray& files);
    virtual void filesDropped (const juce::StringArray& files, int insertIndex);
    virtual bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details);
    virtual void itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex);

    //==============================================================================
    // Takes ownership. A negative position, or one past the end, appends.
    void addSubItem (MTreeViewItem* newItem, int insertPosition = -1);
    void clearSubItems();
    // Deletes the sub-item; leaves the re-layout to the caller.
    bool removeSubItemFromList (int index);
    int getNumSubItems() const noexcept;
    MTreeViewItem* getSubItem (int index) const noexcept;
    MTreeViewItem* getParentItem() const noexcept { return parentItem; }
    MTreeView* getOwnerView() const noexcept { return ownerView; }
    void setOwnerView (MTreeView* newOwner);

    bool isOpen() const noexcept;
    void setOpen (bool shouldBeOpen);
    Openness getOpenness() const noexcept { return openness; }
    void setOpenness (Openness newOpenness);
    bool isFullyOpen() const noexcept;

    void setSelected (bool shouldBeSelected, bool deselectOtherItemsFirst);
    bool isSelected() const noexcept { return selected; }
    void deselectAllRecursively (MTreeViewItem* itemToIgnore);

    int getRowNumberInTree() const noexcept;
    int getNumRows() const noexcept;
    MTreeViewItem* getItemOnRow (int index) noexcept;
    MTreeViewItem* getSelectedItemWithIndex (int index) noexcept;
    int countSelectedItemsRecursively() const noexcept;
    int getIndexInParent() const noexcept;
    bool isLastOfSiblings() const noexcept;
    MTreeViewItem* getTopLevelItem() noexcept;
    const MTreeViewItem* getDeepestOpenParentItem() const noexcept;
    // Number of ancestors, minus one when the tree hides its root; 0 when detached.
    int getItemDepth() const noexcept;

    int getIndentX() const noexcept;
    juce::Rectangle<int> getItemPosition (bool relativeToTreeViewTopLeft) const noexcept;
    void updatePositions (int newY);
    void treeHasChanged() const noexcept;
    void repaintItem() const;

    std::unique_ptr<juce::XmlElement> getOpennessState() const;
    void restoreOpennessState (const juce::XmlElement& state);

    // Captures the openness below an item and puts it back when it goes out of scope.
    class OpennessRestorer
    {
    public:
        explicit OpennessRestorer (MTreeViewItem& item);
        ~OpennessRestorer();

    private:
        MTreeViewItem& treeViewItem;
        std::unique_ptr<juce::XmlElement> oldOpenness;

        JUCE_DECLARE_NON_COPYABLE (OpennessRestorer)
    };

    // Paints the row; called by the tree's row component.
    void draw (juce::Graphics& g, int width, bool isMouseOverButton);

    //==============================================================================
    // After a move or copy by drop: rebuilds the whole presets tree later (posted), keeping
    // the openness, and selects the folder with this path. Safe when the item or the tree
    // is deleted before the posted step runs.
    void refreshAfterDrop (const juce::String& path);
    // After an import into this folder: lists this folder again at once and selects the path.
    void refreshAndSelect (const juce::String& path);

    // Depth-first search by unique name (full path), opening items on the way.
    static MTreeViewItem* findItemForPath (MTreeViewItem* start, const juce::String& path);

    // The first item from start down (start included, depth first) that matches; every item
    // searched is opened, so that its folders are listed.
    template <typename Predicate>
    static MTreeViewItem* findItem (MTreeViewItem* start, const Predicate& matches)
    {
        if (start == nullptr)
            return nullptr;

        if (matches (*start))
            return start;

        start->setOpen (true);

        for (int i = 0; i < start->getNumSubItems(); ++i)
            if (auto* found = findItem (start->getSubItem (i), matches))
                return found;

        return nullptr;
    }

private:
    friend class MTreeView;

    void deleteSubItemsInReverse();
    // The two kinds of drop on this folder; each reports its own refusals and failures, and a
    // false return means the drop was refused or (for presets) not every file could be taken.
    bool dropFolder (const juce::File& dragged, bool copy);
    bool dropPresets (const juce::StringArray& paths, bool copy);
    void listSubFolders();
    void postOwnerRelayout() const;
    juce::File getPresetsRootFolder() const;
    // This item's folder can take drops: an existing folder inside the presets folder.
    bool isDropFolder() const;

    MTreeView* ownerView = nullptr;
    MTreeViewItem* parentItem = nullptr;
    juce::OwnedArray<MTreeViewItem> subItems;
    Openness openness = Openness::opennessDefault;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE (MTreeViewItem)
};

//==============================================================================
// True when the folder has a direct sub-folder that the tree would show.
bool hasSubFolders (const MTreeViewItem& item);

// Three-way name order for folders: digit runs compare by value, letters ignore case.
int compareNatural (const juce::String& first, const juce::String& second);
