/*
 * Checks which folders the preset tree shows, in what order, and the names and sizes its items
 * start with. Folders go on disk before buildTree(), or before a closed item is reopened, because
 * that is when they are listed. In shownRows() each level below the top entries is indented by two
 * spaces. compareNatural() is tested on its own, without a tree.
 */
#include "TreeFixture.h"

#if ! JUCE_WINDOWS
#include <unistd.h>
#endif

TEST (CompareNatural, OrdersNumbersByValueAndIgnoresCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        // Compared exactly: the result has to be -1, 0 or 1, not just a value of the right sign.
        int expected;
    };

    // Digit runs compare as numbers: a2 comes before a10 because 2 < 10, although '1' sorts before
    // '2' as text. Leading zeros do not count, so x007y equals x7y.
    const Case cases[] = {
        { "a2", "a10", -1 },
        { "a10", "a2", 1 },
        { "A10", "a2", 1 },
        { "02", "2", 0 },
        { "x007y", "x7y", 0 },
        { "abc", "ABC", 0 },
        { "ab", "abc", -1 },
        { "abc", "ab", 1 },
        { "b", "a", 1 },
        { "", "", 0 },
        { "", "a", -1 },
        { "Take 9", "Take 10", -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (compareNatural (c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// clang-format off
class TreeOrder : public TreeFixture {};
// clang-format on

TEST_F (TreeOrder, FoldersInNaturalOrderWithDotHiddenAndLinkedFoldersLeftOut)
{
    // b is made before A10 and x10 before x9, so creation order alone cannot give the expected
    // rows.
    addFolder ("b");
    addFolder ("A10");
    addFolder ("a2/x10");
    addFolder ("a2/x9");
    addFolder (".git");
    addFolder ("FAV");
    addFile ("Presets/loose.Q482preset");
#if ! JUCE_WINDOWS // Wine cannot make symbolic links
    // A link back up the tree: listing it would never end.
    ASSERT_EQ (::symlink (presets.getFullPathName().toRawUTF8(),
                          // clang-format off
                          presets.getChildFile ("b/loop").getFullPathName().toRawUTF8()), 0);
    // clang-format on
#endif

    buildTree();

    EXPECT_EQ (shownRows(), juce::StringArray ({ "Favorites", "Presets", "  a2", "    x9", "    x10",
                                                 "  A10", "  b", "  FAV" }));
}

TEST_F (TreeOrder, ReopeningRelistsFromDiskWithoutDuplicates)
{
    addFolder ("FAV");
    addFolder ("keep");
    addFolder ("gone");
    buildTree();

    auto* item = presetsItem;
    // The disk changes while the item is closed, and reopening has to pick that up. The second
    // reopening shows that old sub items are replaced, not added to.
    item->setOpen (false);
    presets.getChildFile ("gone").deleteRecursively();
    addFolder ("new");
    item->setOpen (true);
    item->setOpen (false);
    item->setOpen (true);
    layOut();

    EXPECT_EQ (shownRows(), juce::StringArray ({ "Favorites", "Presets", "  FAV", "  keep", "  new" }));
}

TEST_F (TreeOrder, FolderMarkersFollowVisibleSubFolders)
{
    addFolder ("onlyDot/.hidden");
    addFolder ("real/sub");
    buildTree();

    // Its one sub folder is hidden and never listed, so a marker here would open onto nothing.
    EXPECT_FALSE (itemFor ("onlyDot")->mightContainSubItems());
    EXPECT_TRUE (itemFor ("real")->mightContainSubItems());
    EXPECT_FALSE (favouritesItem->mightContainSubItems());
}

TEST_F (TreeOrder, ItemWithoutFolderListsNothing)
{
    buildTree();

    // An empty path must not be taken for the file-system root.
    auto* empty = new MTreeViewItem (juce::File(), nullptr);
    presetsItem->addSubItem (empty, -1);

    EXPECT_EQ (empty->getNumSubItems(), 0);
    EXPECT_FALSE (empty->mightContainSubItems());
}

TEST_F (TreeOrder, TopEntriesNamesAndGeometryDefaults)
{
    buildTree();

    EXPECT_EQ (favouritesItem->getAccessibilityName(), "Level 0 row 0");
    EXPECT_EQ (presetsItem->getAccessibilityName(), "Level 0 row 1");
    EXPECT_EQ (favouritesItem->getUniqueName(), "virtual:FAVORITES");
    EXPECT_EQ (root->getUniqueName(), "superRoot");

    MTreeViewItem fresh (presets, nullptr);
    EXPECT_EQ (fresh.itemHeight, 20);
    EXPECT_EQ (fresh.itemWidth, 50);

    auto* sized = new MTreeViewItem (presets.getChildFile ("x"), nullptr);
    // A height set before the item joins the tree must survive addSubItem() and not fall back to
    // 20.
    sized->itemHeight = 33;
    presetsItem->addSubItem (sized, -1);
    EXPECT_EQ (sized->itemHeight, 33);

    // A negative width counts as none, so totalWidth is 0 and not -5.
    sized->itemWidth = -5;
    sized->updatePositions (0);
    EXPECT_EQ (sized->totalWidth, 0);
}
