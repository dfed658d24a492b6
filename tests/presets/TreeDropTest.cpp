/*
 * Drops folders, presets and desktop files on the preset tree and checks the files on disk, the
 * warnings and the state of the tree. A table of cases drives one parameterised test: it takes a
 * snapshot of the base folder, makes the drop, runs the posted messages and compares a new
 * snapshot with the old one as edited by the case's lists. A second fixture with a smaller tree
 * covers which item a pointer position picks, and what happens to openness, selection and deferred
 * refreshes after a drop. In both, the files are made before the tree that is built over them.
 */
#include "TreeFixture.h"

#include "core/Constants.h"
#include "presets/DragDescriptions.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// No source component and a zero position: the table test calls the item directly, so only the
// description tells it anything.
juce::DragAndDropTarget::SourceDetails detailsFor (const juce::var& description)
{
    return { description, nullptr, {} };
}

// clang-format off
enum class Drag { folder, presets, desktop };
// clang-format on

// Paths below are relative to the base folder, which holds "Presets" and "Desktop".
struct DropCase
{
    // Also the source of the test's name, so it has to be unique and hold only letters, digits,
    // spaces and hyphens.
    const char* name;
    // Picks the way in: desktop goes through the file drag calls, the other two through a drag
    // description.
    Drag drag;
    // A folder drag uses only the first entry; the other kinds pass on the whole list.
    std::vector<const char*> sources;
    // An empty string means the presets folder itself, because itemFor maps an empty path to it.
    const char* target; // relative to "Presets"; "<favorites>" and "<root>" name the special items
    bool shift;
    // The answer to the interest question, not the success of the drop: "preset copy onto its own
    // folder" is accepted, yet ends in a warning with nothing changed.
    bool accepted;
    const char* warningTitle; // empty: no warning
    const char* warningText;
    // Keys as the snapshot writes them, folders with a closing slash. Moving a folder has to list
    // everything below it too, since each entry is a key of its own.
    std::vector<const char*> gone;                          // paths that vanish
    // An empty source marks a folder, whose snapshot content is the empty string.
    std::vector<std::pair<const char*, const char*>> added; // new path, copied from
    bool favouritesLinkedOut = false;                       // "Presets/FAV" is a link to "Desktop/linked"
};

// Expected for a move and for a shift copy alike, and also where the thing in the way is a file
// and not a folder.
const char* const folderExists = "A folder with the same name already exists here.";

// clang-format off
const DropCase dropCases[] = {
    { "folder move", Drag::folder, { "Presets/b" }, "a", false, true, "", "",
      { "Presets/b/", "Presets/b/one.Q482preset", "Presets/b/deep/", "Presets/b/deep/two.Q482preset" },
      { { "Presets/a/b/", "" }, { "Presets/a/b/one.Q482preset", "Presets/b/one.Q482preset" },
        { "Presets/a/b/deep/", "" }, { "Presets/a/b/deep/two.Q482preset", "Presets/b/deep/two.Q482preset" } } },
    { "folder copy with shift", Drag::folder, { "Presets/b" }, "a", true, true, "", "", {},
      { { "Presets/a/b/", "" }, { "Presets/a/b/one.Q482preset", "Presets/b/one.Q482preset" },
        { "Presets/a/b/deep/", "" }, { "Presets/a/b/deep/two.Q482preset", "Presets/b/deep/two.Q482preset" } } },
    { "folder onto itself", Drag::folder, { "Presets/b" }, "b", false, false, "", "", {}, {} },
    { "folder onto its descendant", Drag::folder, { "Presets/b" }, "b/deep", false, false, "", "", {}, {} },
    // A pack holds more than presets: other regular files are copied as they are, whatever
    // their size; a named pipe is left out (and never opened).
    { "folder copy of a pack with other files", Drag::folder, { "Presets/pack" }, "a", true, true, "", "", {},
      { { "Presets/a/pack/", "" }, { "Presets/a/pack/one.Q482preset", "Presets/pack/one.Q482preset" },
        { "Presets/a/pack/Manual.pdf", "Presets/pack/Manual.pdf" }, { "Presets/a/pack/readme.txt", "Presets/pack/readme.txt" },
        { "Presets/a/pack/sub/", "" }, { "Presets/a/pack/sub/two.Q482preset", "Presets/pack/sub/two.Q482preset" } } },
    { "folder copy onto its descendant", Drag::folder, { "Presets/b" }, "b/deep", true, false, "", "", {}, {} },
    { "folder onto favorites", Drag::folder, { "Presets/b" }, "<favorites>", false, false, "", "", {}, {} },
    { "folder copy onto favorites", Drag::folder, { "Presets/b" }, "<favorites>", true, false, "", "", {}, {} },
    { "folder copy onto hidden root", Drag::folder, { "Presets/b" }, "<root>", true, false, "", "", {}, {} },
    { "presets folder onto sub-folder", Drag::folder, { "Presets" }, "a", true, false, "", "", {}, {} },
    { "folder from outside", Drag::folder, { "Desktop/outside" }, "a", false, false, "", "", {}, {} },
    { "folder onto its parent", Drag::folder, { "Presets/b" }, "", false, true, "Move Folder", folderExists, {}, {} },
    { "folder copy onto its parent", Drag::folder, { "Presets/b" }, "", true, true, "Move Folder", folderExists, {}, {} },
    { "folder onto same-named file", Drag::folder, { "Presets/b" }, "c", false, true, "Move Folder", folderExists, {}, {} },

    { "preset move", Drag::presets, { "Presets/p.Q482preset" }, "a", false, true, "", "",
      { "Presets/p.Q482preset" }, { { "Presets/a/p.Q482preset", "Presets/p.Q482preset" } } },
    { "preset copy with shift", Drag::presets, { "Presets/p.Q482preset" }, "a", true, true, "", "", {},
      { { "Presets/a/p.Q482preset", "Presets/p.Q482preset" } } },
    { "preset onto a same-named preset", Drag::presets, { "Presets/p.Q482preset", "Presets/q.Q482preset" }, "c",
      false, true, "Move Preset", "Some files could not be moved.",
      { "Presets/q.Q482preset" }, { { "Presets/c/q.Q482preset", "Presets/q.Q482preset" } } },
    { "preset copy onto its own folder", Drag::presets, { "Presets/p.Q482preset" }, "", true, true,
      "Copy Preset", "Some files could not be copied.", {}, {} },
    { "default preset", Drag::presets, { "Presets/Default.Q482preset" }, "a", false, false, "", "", {}, {} },
    { "default preset in other case with others", Drag::presets, { "Presets/p.Q482preset", "Presets/a/DEFAULT.q482preset" },
      "c", false, false, "", "", {}, {} },
    { "not a preset", Drag::presets, { "Presets/notes.txt" }, "a", false, false, "", "", {}, {} },
    { "preset onto favorites", Drag::presets, { "Presets/p.Q482preset" }, "<favorites>", false, false, "", "", {}, {} },
    { "move of a preset outside", Drag::presets, { "Desktop/ext.Q482preset" }, "a", false, true,
      "Move Preset", "Some files could not be moved.", {}, {} },
    { "copy of a preset outside", Drag::presets, { "Desktop/ext.Q482preset" }, "a", true, true, "", "", {},
      { { "Presets/a/ext.Q482preset", "Desktop/ext.Q482preset" } } },

    { "import", Drag::desktop, { "Desktop/ext.Q482preset" }, "a", false, true, "", "", {},
      { { "Presets/a/ext.Q482preset", "Desktop/ext.Q482preset" } } },
    { "import onto a same-named preset", Drag::desktop, { "Desktop/p.Q482preset", "Desktop/ext.Q482preset" }, "", false, true,
      "Import Preset", "Some files could not be copied.", {},
      { { "Presets/ext.Q482preset", "Desktop/ext.Q482preset" } } },
    { "import of mixed files", Drag::desktop, { "Desktop/ext.Q482preset", "Desktop/readme.txt" }, "a", false, false, "", "", {}, {} },
    { "import of a folder", Drag::desktop, { "Desktop/outside" }, "a", false, false, "", "", {}, {} },
    { "import of a default preset", Drag::desktop, { "Desktop/default.Q482preset" }, "a", false, false, "", "", {}, {} },
    { "import onto favorites", Drag::desktop, { "Desktop/ext.Q482preset" }, "<favorites>", false, false, "", "", {}, {} },

    // Files that are no regular preset files of a preset's size are never opened.
    { "import of a named pipe", Drag::desktop, { "Desktop/pipe.Q482preset" }, "a", false, false, "", "", {}, {} },
    { "import of a huge file", Drag::desktop, { "Desktop/huge.Q482preset" }, "a", false, false, "", "", {}, {} },
    { "copy of a named pipe", Drag::presets, { "Desktop/pipe.Q482preset" }, "a", true, false, "", "", {}, {} },
    { "import of a link to a named pipe", Drag::desktop, { "Desktop/pipelink.Q482preset" }, "a", false, false, "", "", {}, {} },
    { "copy of a link to a named pipe", Drag::presets, { "Desktop/pipelink.Q482preset" }, "a", true, false, "", "", {}, {} },

    // Copies read the source as loading does, so a file too large to load is refused (quickly,
    // writing nothing) also where the drag was taken. A folder copy stops at it.
    { "copy of a huge file", Drag::presets, { "Desktop/huge.Q482preset" }, "a", true, true,
      "Copy Preset", "Some files could not be copied.", {}, {} },
    { "copy of a file one byte too large", Drag::presets, { "Presets/h/big.Q482preset" }, "a", true, true,
      "Copy Preset", "Some files could not be copied.", {}, {} },
    { "folder copy holding a file too large", Drag::folder, { "Presets/h" }, "a", true, true,
      "Copy Folder", "Copy failed. Check permissions or disk.", {}, { { "Presets/a/h/", "" } } },

    // "Favorites" whose fixed folder is a link out of the presets folder takes nothing.
    { "folder onto linked favorites", Drag::folder, { "Presets/b" }, "<favorites>", false, false, "", "", {}, {}, true },
    { "folder copy onto linked favorites", Drag::folder, { "Presets/b" }, "<favorites>", true, false, "", "", {}, {}, true },
    { "preset onto linked favorites", Drag::presets, { "Presets/p.Q482preset" }, "<favorites>", false, false, "", "", {}, {}, true },
    { "import onto linked favorites", Drag::desktop, { "Desktop/ext.Q482preset" }, "<favorites>", false, false, "", "", {}, {}, true },
};
// clang-format on

class TreeDrop : public TreeFixture,
                 public ::testing::WithParamInterface<DropCase>
{
protected:
    // The contents differ wherever two files share a name, so that an overwritten file shows up in
    // the snapshot and not just a missing one.
    void SetUp() override
    {
        TreeFixture::SetUp();
        addFile ("Presets/Default.Q482preset", "default");
        addFile ("Presets/p.Q482preset", "p at root");
        addFile ("Presets/q.Q482preset", "q at root");
        addFile ("Presets/notes.txt", "notes");
        addFile ("Presets/b/one.Q482preset", "one");
        addFile ("Presets/b/deep/two.Q482preset", "two");
        // Differs from "Default.Q482preset" in the case of both name and extension; one such file
        // among the sources is enough for the whole drag to be refused.
        addFile ("Presets/a/DEFAULT.q482preset", "default in a");
        addFile ("Presets/c/p.Q482preset", "p in c");
        // A plain file that bears the name of the folder "b", so that dropping that folder on "c"
        // meets a file.
        addFile ("Presets/c/b", "a file named b");
        addFile ("Presets/pack/one.Q482preset", "pack one");
        addFile ("Presets/pack/readme.txt", "pack readme");
        addFile ("Presets/pack/sub/two.Q482preset", "pack two");
        addManual ("Presets/pack/Manual.pdf");
        addFile ("Desktop/ext.Q482preset", "external");
        addFile ("Desktop/p.Q482preset", "external p");
        addFile ("Desktop/default.Q482preset", "external default");
        addFile ("Desktop/readme.txt", "readme");
        addFile ("Desktop/outside/keep.Q482preset", "outside");
        // Outside the presets folder but below the base folder, so anything written through the
        // link would land where the snapshot looks.
        testsupport::addFolder (base, "Desktop/linked");
        // Comes after the files above because a pipe can only be made in a folder that exists, and
        // "pack" comes from addFile.
        makeSpecialFiles();

        // The link has to be there before buildTree, which hands the path of "FAV" to the
        // Favorites entry.
        if (GetParam().favouritesLinkedOut)
        {
            ASSERT_TRUE (base.getChildFile ("Desktop/linked").createSymbolicLink (presets.getChildFile ("FAV"), false));
        }

        buildTree();
    }

    // Larger than any preset may be, and no text.
    void addManual (const juce::String& relativePath) const
    {
        // 2 << 20 is 2,097,152 bytes.
        juce::MemoryBlock bytes ((size_t) 2 << 20);
        // A fixed seed gives the same bytes on every run, so a failing comparison can be repeated.
        juce::Random random (482);

        for (size_t i = 0; i < bytes.getSize(); ++i)
            bytes[i] = (char) random.nextInt (256);

        ASSERT_TRUE (base.getChildFile (relativePath).replaceWithData (bytes.getData(), bytes.getSize()));
    }

    // Opening a pipe that has no writer for reading blocks by default, so code that opened one of
    // these would hang the test instead of failing it.
    void makeSpecialFiles()
    {
#if ! JUCE_WINDOWS
        ASSERT_EQ (::mkfifo (presets.getChildFile ("pack/pipe").getFullPathName().toRawUTF8(), 0644), 0);
        ASSERT_EQ (::mkfifo (base.getChildFile ("Desktop/pipe.Q482preset").getFullPathName().toRawUTF8(), 0644), 0);
        const auto huge = base.getChildFile ("Desktop/huge.Q482preset");
        // truncate only resizes a file that is already there, so an empty one is made first.
        ASSERT_TRUE (huge.create().wasOk());
        // The cast comes before the shift because 64 << 30, which is 68,719,476,736, does not fit
        // an int. Growing a file this way writes no data, so on file systems with sparse files it
        // takes hardly any space.
        ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), (off_t) 64 << 30), 0);
        // The relative link target is resolved from the link's own folder, so it reaches the pipe
        // in "Desktop" wherever the base folder lies.
        ASSERT_EQ (::symlink ("pipe.Q482preset", base.getChildFile ("Desktop/pipelink.Q482preset").getFullPathName().toRawUTF8()), 0);
        const auto big = addFile ("Presets/h/big.Q482preset", "");
        // The smallest size above the limit, so that a comparison that is off by one is noticed.
        ASSERT_EQ (::truncate (big.getFullPathName().toRawUTF8(), (off_t) maxStateChunkBytes + 1), 0);
#endif
    }

    // Favorites needs a name of its own because itemFor skips that entry. Other targets have to be
    // shown rows: "b/deep" is found because folders start open. An unknown path gives null, which
    // the test checks for.
    MTreeViewItem* targetItem (const juce::String& target)
    {
        if (target == "<favorites>")
            return favouritesItem;

        if (target == "<root>")
            return root.get();

        return itemFor (target);
    }
};
} // namespace

// The expected state comes from the snapshot and not from a written list, so a file that the case
// does not mention has to stay as it was, after a refused drop as well.
TEST_P (TreeDrop, NeverLosesOrOverwritesAFile)
{
    const auto& c = GetParam();
    auto* item = targetItem (c.target);
    ASSERT_NE (item, nullptr);

    juce::StringArray paths;

    for (auto* s : c.sources)
        paths.add (base.getChildFile (s).getFullPathName());

    // Taken after all files are in place and before the item is asked anything, so a change made
    // by the question alone would also be caught.
    const auto before = diskSnapshot();
    // The modifier state is global to the program. It is set for the question and the drop alike,
    // and put back before the checks, some of which can leave the test early.
    setShift (c.shift);

    bool accepted = false;

    if (c.drag == Drag::desktop)
    {
        accepted = item->isInterestedInFileDrag (paths);

        // JUCE hands dropped files only to a target that showed interest, so a refused desktop
        // drag ends here.
        if (accepted)
            item->filesDropped (paths, 0);
    }
    else
    {
        const auto description = c.drag == Drag::folder ? makeDirDescription (paths[0]) : makeFilesDescription (paths);
        accepted = item->isInterestedInDragSource (detailsFor (description));

        // Handed in even when refused: the drop itself must refuse as well.
        item->itemDropped (detailsFor (description), 0);
    }

    // Work that the drop has posted must finish before disk and warnings are read; shift is still
    // as it was during the drop.
    runPendingMessages();
    setShift (false);

    EXPECT_EQ (accepted, c.accepted);

    if (juce::String (c.warningTitle).isEmpty())
    {
        // The message is only streamed when the check fails, which means the list is not empty and
        // front() is valid.
        EXPECT_TRUE (warnings.empty()) << warnings.front().first;
    }
    else
    {
        // Exactly one warning per drop, even when only some of the files failed. The check has to
        // be fatal because the next lines read the first entry.
        ASSERT_EQ (warnings.size(), 1u);
        EXPECT_EQ (warnings[0].first, c.warningTitle);
        EXPECT_EQ (warnings[0].second, c.warningText);
    }

    auto expected = before;

    // "preset onto a same-named preset" loses only "Presets/q.Q482preset" here; "p" stays expected
    // at the root, as its move has to fail.
    for (auto* g : c.gone)
        expected.erase (g);

    // Contents are read from the old snapshot because a move has already erased its source from
    // the expected one. In "preset move" the new "Presets/a/p.Q482preset" gets "p at root". A
    // source that the snapshot does not hold makes at() throw.
    for (auto& [path, from] : c.added)
        expected[path] = juce::String (from).isEmpty() ? juce::String() : before.at (from);

    EXPECT_EQ (diskSnapshot(), expected);
}

INSTANTIATE_TEST_SUITE_P (Cases, TreeDrop, ::testing::ValuesIn (dropCases),
                          // clang-format off
                          [] (const ::testing::TestParamInfo<DropCase>& paramInfo)
                          {
                              // GoogleTest takes only letters, digits and underscores here:
                              // "folder onto same-named file" becomes
                              // "folder_onto_same_named_file".
                              return juce::String (paramInfo.param.name).replaceCharacter (' ', '_')
                                                                   .replaceCharacter ('-', '_').toStdString();
                              // clang-format on
                          });

//==============================================================================
class TreeDropTargets : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        // addFile counts from the base folder, while addFolder counts from the presets folder,
        // hence the different prefixes.
        addFile ("Presets/p.Q482preset", "p");
        addFolder ("a/a1");
        addFolder ("a/a2");
        addFolder ("b");
        addFolder ("c");
        buildTree();

        // Rows of 20 pixels: Favorites, Presets, a, a1, a2, b, c.
        presetDrag = makeFilesDescription ({ presets.getChildFile ("p.Q482preset").getFullPathName() });
    }

    // Asks where a drop at this height would go without making it. No files are passed, only the
    // preset description, and x stays at 60.
    MTreeView::InsertPoint insertAt (int y)
    {
        return tree.findInsertPoint ({}, { presetDrag, nullptr, { 60, y } });
    }

    // Passing true gives a position relative to the tree view and not to its scrolled content, the
    // same space that insertAt uses.
    int rowTop (const juce::String& relativePath)
    {
        return itemFor (relativePath)->getItemPosition (true).getY();
    }

    juce::var presetDrag;
};

TEST_F (TreeDropTargets, RowQuartersChooseTheTarget)
{
    // In a row of 20 pixels, offset 10 is the middle, 2 lies in the top quarter (0 to 5) and 18 in
    // the bottom quarter (15 to 20).
    const auto bTop = rowTop ("b");
    auto* b = itemFor ("b");

    auto middle = insertAt (bTop + 10);
    EXPECT_EQ (middle.item, b);
    EXPECT_EQ (middle.insertIndex, 0);

    auto top = insertAt (bTop + 2);
    // The edges of the row stand for a place beside "b" in its parent. "b" follows "a", so its
    // index is 1: the top edge gives 1 and the bottom edge 2.
    EXPECT_EQ (top.item, presetsItem);
    EXPECT_EQ (top.insertIndex, b->getIndexInParent());

    auto bottom = insertAt (bTop + 18);
    EXPECT_EQ (bottom.item, presetsItem);
    EXPECT_EQ (bottom.insertIndex, b->getIndexInParent() + 1);

    // An open folder with sub-folders is never the target of its own row.
    auto overOpen = insertAt (rowTop ("a") + 10);
    EXPECT_EQ (overOpen.item, presetsItem);

    // The top quarter of a sub-folder's row inserts into the open folder above it.
    auto overChild = insertAt (rowTop ("a/a1") + 2);
    EXPECT_EQ (overChild.item, itemFor ("a"));
    EXPECT_EQ (overChild.insertIndex, 0);

    // Seven rows of 20 pixels end at 140, so 390 is empty space within the tree's height of 400.
    // The result is the hidden root, at the index after Favorites and Presets.
    auto belowAll = insertAt (390);
    EXPECT_EQ (belowAll.item, root.get());
    EXPECT_EQ (belowAll.insertIndex, 2);
}

TEST_F (TreeDropTargets, DropThroughTheTreeMovesIntoTheFolderUnderThePointer)
{
    // The move comes first so that there is a highlight for the drop to clear.
    tree.itemDragMove ({ presetDrag, nullptr, { 60, rowTop ("b") + 10 } });
    EXPECT_TRUE (tree.isShowingDragHighlight());

    tree.itemDropped ({ presetDrag, nullptr, { 60, rowTop ("b") + 10 } });
    EXPECT_FALSE (tree.isShowingDragHighlight());
    runPendingMessages();
    layOut();

    EXPECT_TRUE (presets.getChildFile ("b/p.Q482preset").existsAsFile());
    EXPECT_FALSE (presets.getChildFile ("p.Q482preset").exists());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE (selections.empty());
    EXPECT_EQ (selections.back(), presets.getChildFile ("b"));
    ASSERT_NE (tree.getSelectedItem (0), nullptr);
    // Compared by file, which holds whether or not the refresh has replaced the items.
    EXPECT_EQ (tree.getSelectedItem (0)->file, presets.getChildFile ("b"));
}

TEST_F (TreeDropTargets, FolderMoveKeepsOpennessAndSelectsTheTarget)
{
    // Closed before the drop, so that a refresh which fell back to the default openness would show
    // "a1" and "a2" again.
    itemFor ("a")->setOpen (false);
    layOut();

    itemFor ("c")->itemDropped ({ makeDirDescription (presets.getChildFile ("b").getFullPathName()), nullptr, {} }, 0);
    // Checked before the posted messages run: the selection has to be reported by the drop itself,
    // not by the later refresh.
    EXPECT_EQ (selections.back(), presets.getChildFile ("c"));
    runPendingMessages();
    layOut();

    EXPECT_TRUE (presets.getChildFile ("c/b").isDirectory());
    EXPECT_FALSE (itemFor ("a")->isOpen());
    EXPECT_EQ (tree.getSelectedItem (0), itemFor ("c"));
    EXPECT_EQ (shownRows(), juce::StringArray ({ "Favorites", "Presets", "  a", "  c", "    b" }));

    // Moving into a closed folder selects it and leaves it closed.
    itemFor ("c")->setOpen (false);
    itemFor ("a")->itemDropped ({ makeDirDescription (presets.getChildFile ("c").getFullPathName()), nullptr, {} }, 0);
    runPendingMessages();
    layOut();

    // "b" went into "c" in the first step and has to travel along with it.
    EXPECT_TRUE (presets.getChildFile ("a/c/b").isDirectory());
    EXPECT_EQ (shownRows(), juce::StringArray ({ "Favorites", "Presets", "  a" }));
    ASSERT_NE (tree.getSelectedItem (0), nullptr);
    EXPECT_EQ (tree.getSelectedItem (0)->file, presets.getChildFile ("a"));
}

TEST_F (TreeDropTargets, ImportOpensAndSelectsAClosedFolder)
{
    // The sub-folder gives "b" something to open. The tree has to be built again, as the one from
    // SetUp dates from before this folder.
    addFolder ("b/inner");
    addFile ("Desktop/new.Q482preset", "new");
    buildTree();

    auto* b = itemFor ("b");
    b->setOpen (false);
    // No posted messages are run after this call, so the folder has to be open and selected
    // without waiting for a deferred refresh.
    b->filesDropped ({ base.getChildFile ("Desktop/new.Q482preset").getFullPathName() }, 0);
    layOut();

    EXPECT_TRUE (presets.getChildFile ("b/new.Q482preset").existsAsFile());
    EXPECT_TRUE (itemFor ("b")->isOpen());
    EXPECT_TRUE (itemFor ("b")->isSelected());
    EXPECT_EQ (selections.back(), presets.getChildFile ("b"));
}

TEST_F (TreeDropTargets, RefreshAfterTheTreeIsGoneDoesNothing)
{
    // A tree and root of its own, so that the view can be destroyed while the items live on. The
    // view does not own its root, but the root owns the items added to it.
    auto doomed = std::make_unique<MTreeView>();
    SuperRootItem otherRoot;
    auto* otherPresets = new MTreeViewItem (presets, nullptr);
    otherRoot.addSubItem (new FavoritesTreeItem (presets.getChildFile ("FAV"), nullptr), 0);
    otherRoot.addSubItem (otherPresets, 1);
    doomed->setRootItem (&otherRoot);

    // The order matters: the refresh is asked for while the view exists, the view is destroyed,
    // and only then do the posted messages run. They have to cope with items that no longer have a
    // view.
    otherPresets->refreshAfterDrop (presets.getFullPathName());
    doomed.reset();
    runPendingMessages();

    EXPECT_EQ (otherRoot.getOwnerView(), nullptr);
}

TEST_F (TreeDropTargets, FavoritesWithoutADocumentsFolderCreatesNothing)
{
    const juce::File atFileSystemRoot ("/Vantorel");
    // Must hold at the start, or the same check after the drops would say nothing about them.
    ASSERT_FALSE (atFileSystemRoot.exists());

    // The entry as it is built when the documents folder cannot be found.
    root->removeSubItemFromList (0);
    auto* homeless = new FavoritesTreeItem (juce::File(), nullptr);
    root->addSubItem (homeless, 0);
    // Removing the old entry also deleted it, so the fixture's pointer has to follow; itemFor and
    // shownRows both use it.
    favouritesItem = homeless;
    layOut();

    setShift (true);
    const juce::DragAndDropTarget::SourceDetails folderDrag { makeDirDescription (presets.getChildFile ("b").getFullPathName()), nullptr, {} };
    EXPECT_FALSE (homeless->isInterestedInDragSource (folderDrag));
    // Both drops are made although the drag was refused, since each has to turn down a missing
    // folder by itself.
    homeless->itemDropped (folderDrag, 0);
    homeless->filesDropped ({ presets.getChildFile ("p.Q482preset").getFullPathName() }, 0);
    setShift (false);

    EXPECT_FALSE (atFileSystemRoot.exists());
    // An empty folder path joined with the dragged names would give these two paths.
    EXPECT_FALSE (juce::File ("/b").exists());
    EXPECT_FALSE (juce::File ("/p.Q482preset").exists());
    EXPECT_TRUE (warnings.empty());

    const auto defaultFolder = FavoritesTreeItem::getDefaultFavouritesFolder().getFullPathName();
    EXPECT_TRUE (defaultFolder.endsWith ("Vantorel/Q482 Zentha/Presets/FAV")) << defaultFolder;
    // Without HOME the fallback "?" makes the check fail; an empty string would let it pass, since
    // every path starts with that.
    EXPECT_TRUE (defaultFolder.startsWith (juce::SystemStats::getEnvironmentVariable ("HOME", "?")));
}
