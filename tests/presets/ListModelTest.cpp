/*
 * Runs MListBoxModel against real files on disk and checks which of them become rows, in what
 * order, and how rows and files map to each other. A test creates files through the fixture,
 * passes a folder to setFolder or switches the favourites mode, and then reads the names back from
 * model.files. The names are compared as exact text, so both the order and the letter case of the
 * rows count.
 */
#include <gtest/gtest.h>

#include "presets/MListBox.h"
#include "presets/MListBoxModel.h"
#include "PresetFolderFixture.h"
#include "core/Constants.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
juce::StringArray list (std::initializer_list<const char*> items) { return juce::StringArray (items); }

class ListModelTest : public ::testing::Test
{
protected:
    // Declared first, so JUCE's message system is up before the other members are built and goes
    // down after they are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    PresetFolderFixture presets;
    MListBoxModel model;
};
} // namespace

TEST_F (ListModelTest, FolderListsDefaultFirstThenNamesIgnoringCase)
{
    struct Case
    {
        std::initializer_list<const char*> files;
        juce::StringArray expectedRows;
    };

    // Default leads in whatever case it is written, but only as a preset: "Default.txt" gets no
    // row at all. The rest is sorted character by character, so "Kick 10" comes before "Kick 2"
    // because 1 is less than 2. "_x" comes last because the underscore (95) follows an upper-case
    // K (75); compared in lower case, k (107) would follow it.
    const Case cases[] = {
        { { "b.Q482preset", "A.Q482preset", "Default.Q482preset", "notes.txt" },
          list ({ "Default.Q482preset", "A.Q482preset", "b.Q482preset" }) },
        { { "Zed.Q482preset", "default.Q482PRESET", "alpha.q482preset" },
          list ({ "default.Q482PRESET", "alpha.q482preset", "Zed.Q482preset" }) },
        { { ".Hidden.Q482preset", "._Lead.Q482preset", "Lead.Q482preset", "Lead.Q482preset.bak", "Lead" },
          list ({ "Lead.Q482preset" }) },
        { { "Default.txt", "Default", "Pad.Q482preset" }, list ({ "Pad.Q482preset" }) },
        { { "Kick 10.Q482preset", "Kick 2.Q482preset", "_x.Q482preset", "kick 1.Q482preset" },
          list ({ "kick 1.Q482preset", "Kick 10.Q482preset", "Kick 2.Q482preset", "_x.Q482preset" }) },
    };

    for (const auto& c : cases)
    {
        // The pointer difference is the index of the case, so the cases get folders "case0" to
        // "case4" and no file of one shows up in the next.
        const auto folder = presets.addFolder ("case" + juce::String (&c - cases));

        for (auto* name : c.files)
            folder.getChildFile (name).replaceWithText ("preset");

        model.setFolder (folder);
        EXPECT_EQ (namesOf (model.files), c.expectedRows) << "case " << (&c - cases);
        EXPECT_EQ (model.getNumRows(), c.expectedRows.size());
        EXPECT_EQ (model.folder, folder);
        EXPECT_FALSE (model.favouritesMode);
    }
}

TEST_F (ListModelTest, SubFoldersAreNeverRowsAndMissingFoldersListNothing)
{
    // A folder whose name ends in the preset extension: a filter that looked at names alone would
    // list it.
    presets.addFolder ("Drums.Q482preset");
    presets.add ("Drums/Kick.Q482preset");
    presets.add ("Lead.Q482preset");

    model.setFolder (presets.root);
    EXPECT_EQ (namesOf (model.files), list ({ "Lead.Q482preset" }));

    model.setFolder (presets.root.getChildFile ("Gone"));
    EXPECT_EQ (model.getNumRows(), 0);

    // The path exists but is a file, which has to give an empty list just like a missing folder.
    model.setFolder (presets.root.getChildFile ("Lead.Q482preset"));
    EXPECT_EQ (model.getNumRows(), 0);
}

TEST_F (ListModelTest, FavouritesModeListsExistingPresetsByNameAndGoesBack)
{
    const auto lead = presets.add ("Lead.Q482preset");
    const auto drumsDefault = presets.add ("Drums/Default.Q482preset");
    const auto bass = presets.add ("Drums/bass.Q482preset");
    const auto notes = presets.add ("notes.txt");
    const auto folder = presets.addFolder ("Folder.Q482preset");

    // Eight entries follow and three survive: the missing file, the text file, the folder, the
    // relative name and the empty string are dropped.
    model.favourites = list ({});
    model.favourites.add (lead.getFullPathName());
    model.favourites.add (presets.root.getChildFile ("Gone.Q482preset").getFullPathName());
    model.favourites.add (drumsDefault.getFullPathName());
    model.favourites.add (notes.getFullPathName());
    model.favourites.add (folder.getFullPathName());
    model.favourites.add ("Lead.Q482preset"); // relative: names nothing
    model.favourites.add ("");
    model.favourites.add (bass.getFullPathName());

    MListBox box;
    box.setModel (&model);
    model.listBox = &box;

    model.setFolder (presets.root);
    model.setFavouritesMode (true);
    EXPECT_TRUE (model.favouritesMode);
    EXPECT_EQ (namesOf (model.files), list ({ "bass.Q482preset", "Default.Q482preset", "Lead.Q482preset" }));
    // Default gets no special place here. The folder listed before had one row, and a list box
    // ignores a selection beyond the row count it knows, so selecting row 2 works only if the mode
    // change updated the box.
    box.selectRow (2);
    EXPECT_TRUE (box.isRowSelected (2)) << "favourites mode refreshes the list box";

    // No setFolder call follows, so the model must still know the folder it listed before.
    model.setFavouritesMode (false);
    EXPECT_FALSE (model.favouritesMode);
    EXPECT_EQ (namesOf (model.files), list ({ "Lead.Q482preset" }));

    box.setModel (nullptr);
}

TEST_F (ListModelTest, RowLookupsUseExactPaths)
{
    const auto a = presets.add ("A.Q482preset");
    const auto b = presets.add ("B.Q482preset");
    model.setFolder (presets.root);

    EXPECT_EQ (model.getFile (0), a);
    EXPECT_EQ (model.getFile (1), b);
    EXPECT_EQ (model.getFile (2), juce::File());
    EXPECT_EQ (model.getFile (-1), juce::File());

    EXPECT_EQ (model.indexOfFile (b), 1);
    // Sorting ignores case but this lookup does not: "b" must not find "B".
    EXPECT_EQ (model.indexOfFile (presets.root.getChildFile ("b.Q482preset")), -1);
    EXPECT_EQ (model.indexOfFile (juce::File()), -1);
}

#if ! JUCE_WINDOWS
TEST_F (ListModelTest, FilesThatCouldNeverLoadAreNoRows)
{
    const auto atLimit = presets.add ("AtLimit.Q482preset", "");
    const auto tooLarge = presets.add ("TooLarge.Q482preset", "");
    // truncate sets the length without writing the content. A file of exactly maxStateChunkBytes
    // is still a row, so the limit is inclusive. The other one is 64 GiB; its cast comes before
    // the shift because 64 << 30 does not fit an int.
    ASSERT_EQ (::truncate (atLimit.getFullPathName().toRawUTF8(), (off_t) maxStateChunkBytes), 0);
    ASSERT_EQ (::truncate (tooLarge.getFullPathName().toRawUTF8(), (off_t) 64 << 30), 0);
    // Opening a named pipe for reading can block until something writes to it, so it must not
    // become a row despite its name.
    ASSERT_EQ (::mkfifo (presets.root.getChildFile ("Pipe.Q482preset").getFullPathName().toRawUTF8(), 0644), 0);

    model.setFolder (presets.root);
    EXPECT_EQ (namesOf (model.files), list ({ "AtLimit.Q482preset" }));
}
#endif
