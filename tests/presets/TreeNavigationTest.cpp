/*
 * Drives the preset tree with keys, row steps, pages, direct selection and mouse presses, and
 * checks which item ends up selected or open. Every test starts from the folders a, b/b1 and c,
 * made on disk before buildTree() turns them into items. The selection is read back in two ways:
 * from the tree itself, and from the fixture's selections, whose last entry is the folder reported
 * last.
 */
#include "TreeFixture.h"

class TreeNavigation : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        addFolder ("a");
        addFolder ("b/b1");
        addFolder ("c");
        buildTree();
    }

    juce::String selectedName() const
    {
        // Favorites is recognised by its pointer, so it gets this label whatever its folder is
        // called; an empty selection gives "none" instead of a null dereference.
        auto* item = tree.getSelectedItem (0);
        // clang-format off
        return item == nullptr ? "none" : item == favouritesItem ? "Favorites" : item->file.getFileName();
        // clang-format on
    }
};

TEST_F (TreeNavigation, KeysGoToTheCallbackAndAreAlwaysConsumed)
{
    EXPECT_TRUE (tree.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (tree.getSelectedItem (0), root.get()); // the tree never moves by itself

    std::vector<int> keys;
    // The callback returns false, yet both calls below must return true: the tree reports a key as
    // used whatever the callback says.
    tree.onKeyPressed = [&keys] (const juce::KeyPress& key) { keys.push_back (key.getKeyCode()); return false; };

    EXPECT_TRUE (tree.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    // A key given to the viewport must reach the same callback; if the viewport handled page down
    // itself, the list could scroll away from position 0.
    EXPECT_TRUE (tree.getViewport()->keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey)));
    EXPECT_EQ (keys, (std::vector<int> { juce::KeyPress::upKey, juce::KeyPress::pageDownKey }));
    EXPECT_EQ (tree.getViewport()->getViewPositionY(), 0);
}

TEST_F (TreeNavigation, MoveSelectedRowStepsAndClamps)
{
    // Rows: Favorites, Presets, a, b, b1, c. The hidden root starts selected (row 0).
    struct Step
    {
        int delta;
        const char* expected;
    };

    // Each step goes on from the row the last one reached: 0, then 1, 2, 4, 5, 5, 0, 0. The huge
    // deltas stop at the end rows, and 0x3fffffff plus a small row number still fits an int.
    const Step steps[] = {
        { 1, "Presets" },
        { 1, "a" },
        { 2, "b1" },
        { 0x3fffffff, "c" },
        { 1, "c" },
        { -0x3fffffff, "Favorites" },
        { -1, "Favorites" },
    };

    for (const auto& s : steps)
    {
        tree.moveSelectedRow (s.delta);
        EXPECT_EQ (selectedName(), s.expected) << "delta " << s.delta;
    }

    EXPECT_EQ (selections.back(), favouritesItem->file);
}

TEST_F (TreeNavigation, PagesStopAtTheEnds)
{
    // From row 1, a page down must land on the last of the six rows and a page up from there on
    // the first.
    tree.moveSelectedRow (1);
    tree.moveByPages (1);
    EXPECT_EQ (selectedName(), "c");
    tree.moveByPages (-1);
    EXPECT_EQ (selectedName(), "Favorites");
}

TEST_F (TreeNavigation, NoRootMeansNothingMoves)
{
    // Detaches the root without deleting it. The layout then runs at once, so the size checks see
    // empty content and not the old extent.
    tree.setRootItem (nullptr);
    tree.updateLayoutNow();

    tree.moveSelectedRow (1);
    tree.moveByPages (1);
    EXPECT_EQ (tree.getNumRowsInTree(), 0);
    EXPECT_EQ (tree.getViewport()->getViewedComponent()->getWidth(), 0);
    EXPECT_EQ (tree.getViewport()->getViewedComponent()->getHeight(), 0);
}

TEST_F (TreeNavigation, SelectingDeselectsTheOldItemFirst)
{
    std::vector<juce::String> events;

    struct RecordingItem : MTreeViewItem
    {
        RecordingItem (const juce::File& f, std::vector<juce::String>& log) : MTreeViewItem (f, nullptr), events (log) {}
        void itemSelectionChanged (bool now) override { events.push_back (file.getFileName() + (now ? "+" : "-")); }
        std::vector<juce::String>& events;
    };

    auto* first = new RecordingItem (presets.getChildFile ("p"), events);
    auto* second = new RecordingItem (presets.getChildFile ("q"), events);
    presetsItem->addSubItem (first, -1);
    presetsItem->addSubItem (second, -1);

    first->setSelected (true, true);
    // Has to log p- before q+; in the reverse order both items would be selected for a moment.
    second->setSelected (true, true);

    EXPECT_EQ (events, (std::vector<juce::String> { "p+", "p-", "q+" }));
    EXPECT_EQ (tree.getNumSelectedItems(), 1);
}

TEST_F (TreeNavigation, OpennessStateRecordsClosedFoldersByPath)
{
    EXPECT_EQ (presetsItem->getOpennessState(), nullptr);

    itemFor ("b")->setOpen (false);
    const auto state = presetsItem->getOpennessState();

    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getTagName(), "OPEN");
    ASSERT_EQ (state->getNumChildElements(), 1);
    EXPECT_EQ (state->getChildElement (0)->getTagName(), "CLOSED");
    EXPECT_EQ (state->getChildElement (0)->getStringAttribute ("id"), presets.getChildFile ("b").getFullPathName());

    // Closed only after the state was taken, so the state does not name a. Restoring must
    // therefore reopen folders it does not list, besides closing those it does.
    itemFor ("a")->setOpen (false);
    presetsItem->restoreOpennessState (*state);
    EXPECT_TRUE (itemFor ("a")->isOpen());
    EXPECT_FALSE (itemFor ("b")->isOpen());
}

TEST_F (TreeNavigation, ClickSelectsAndReportsTheFolder)
{
    layOut();
    auto* b = itemFor ("b");
    auto* rowComponent = tree.getItemComponent (b);
    ASSERT_NE (rowComponent, nullptr);

    const auto x = b->getItemPosition (false).getX() + 3;
    const auto e = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { (float) x, 2.0f },
                                     juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, rowComponent, rowComponent, juce::Time::getCurrentTime(),
                                     { (float) x, 2.0f }, juce::Time::getCurrentTime(), 1, false);
    // The press goes to the row component's parent, so its position is first converted to the
    // parent's coordinates.
    rowComponent->getParentComponent()->mouseDown (e.getEventRelativeTo (rowComponent->getParentComponent()));

    EXPECT_TRUE (b->isSelected());
    ASSERT_GE (selections.size(), 2u);
    EXPECT_EQ (selections.back(), presets.getChildFile ("b"));

    // A press within one indent left of the item toggles it without selecting.
    const auto markerX = b->getItemPosition (false).getX() - 2;
    const auto onMarker = e.withNewPosition (juce::Point<float> ((float) markerX, 2.0f));
    auto* c = itemFor ("c");
    // With c selected first, a marker press that also selected b would show, as c would lose the
    // selection. b starts open, so one toggle closes it.
    c->setSelected (true, true);
    rowComponent->getParentComponent()->mouseDown (onMarker.getEventRelativeTo (rowComponent->getParentComponent()));
    EXPECT_FALSE (b->isOpen());
    EXPECT_TRUE (c->isSelected());
}
