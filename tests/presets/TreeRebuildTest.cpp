#include "TreeFixture.h"

class TreeRebuild : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();

        for (auto* name : { "a/a1", "a/a2", "b", "c/c1/c2", "d", "e" })
            addFolder (name);

        buildTree();
    }

    void paintTree()
    {
        const auto snapshot = tree.createComponentSnapshot (tree.getLocalBounds());
        EXPECT_EQ (snapshot.getWidth(), tree.getWidth());
    }
};

// Run this suite under AddressSanitizer: a row component left pointing at a deleted item
// shows up as a use after free in the second paint.
TEST_F (TreeRebuild, ReplacingTheRootUnderAPaintedViewLeavesNoStaleRows)
{
    paintTree();
    ASSERT_GT (tree.getNumRowComponents(), 0);

    // The panel's rebuild: detach the old root, delete it, build the new one.
    tree.setRootItem (nullptr);
    EXPECT_EQ (tree.getNumRowComponents(), 0);
    root.reset();
    paintTree();

    buildTree();
    paintTree();
    EXPECT_GT (tree.getNumRowComponents(), 0);
}

TEST_F (TreeRebuild, RelistingAndDeletingItemsUnderAPaintedView)
{
    paintTree();

    itemFor ("c")->setOpen (false);
    presetsItem->clearSubItems();
    paintTree();

    presetsItem->itemOpennessChanged (true);
    paintTree();
    layOut();
    paintTree();

    // Deleting the root while attached takes its rows with it as well.
    root.reset();
    EXPECT_EQ (tree.getNumRowComponents(), 0);
    paintTree();
}

TEST_F (TreeRebuild, DeferredRefreshAfterARebuildUsesTheNewItems)
{
    itemFor ("b")->refreshAfterDrop (presets.getChildFile ("d").getFullPathName());
    buildTree(); // the old items are gone before the refresh runs
    runPendingMessages();
    layOut();
    paintTree();

    ASSERT_NE (tree.getSelectedItem (0), nullptr);
    EXPECT_EQ (tree.getSelectedItem (0)->file, presets.getChildFile ("d"));
}

TEST_F (TreeRebuild, DeferredRelayoutAfterTheOwnerIsGone)
{
    auto panel = std::make_unique<juce::Component>();
    MTreeView other;
    panel->addChildComponent (other);

    SuperRootItem otherRoot;
    auto* otherPresets = new MTreeViewItem (presets, nullptr);
    otherRoot.addSubItem (new FavoritesTreeItem (presets.getChildFile ("FAV"), nullptr), 0);
    otherRoot.addSubItem (otherPresets, 1);
    other.setDefaultOpenness (true);
    other.setRootItem (&otherRoot);
    otherPresets->itemOpennessChanged (true); // posts re-layouts of the panel

    panel->removeChildComponent (&other);
    panel.reset();
    runPendingMessages();
    other.setRootItem (nullptr);

    EXPECT_GT (otherPresets->getNumSubItems(), 0);
}

TEST (TreePainting, OutlineShowsOnTheLeftButNeverOnTheRight)
{
    MTreeView tree;
    tree.setSize (100, 50);

    const auto image = tree.createComponentSnapshot (tree.getLocalBounds());
    const auto inside = image.getPixelAt (50, 25);

    EXPECT_EQ (inside.getAlpha(), 255);
    EXPECT_NE (image.getPixelAt (0, 25), inside);
    EXPECT_EQ (image.getPixelAt (99, 25), inside);
}
