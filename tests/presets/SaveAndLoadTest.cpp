/*
 * Drives the preset manager through saving, overwriting, renaming, loading and stepping, and
 * checks the outcome on disk, in the processor state and in the panel. A typical test writes
 * presets into a folder, lists it, selects a row, calls one of the manager's handlers and then
 * reads back the drive value, the preset name in the state and the collected messages. A row can
 * be selected only in the folder listed at that time, so listing comes first. Loops that count
 * messages clear them at the start of each round, because the fixture collects them across calls.
 */
#include "ManagerFixture.h"

#include "presets/PresetFileOps.h"

#include "common/FullDisk.h"
#include "common/WriteProtection.h"

#include <functional>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
struct SaveAsCase
{
    const char* typed;
    const char* expectedFile; // nullptr: refused with "Please enter a name."
};

// The extension replaces whatever follows the last dot, so "Lead.old" is saved as Lead.Q482preset.
// Names with nothing left after cleaning are refused.
const SaveAsCase saveAsCases[] {
    { "  My Preset. ", "My Preset.Q482preset" },
    { "a/b:c", "abc.Q482preset" },
    { "Lead.old", "Lead.Q482preset" },
    { "../x", "x.Q482preset" },
    { ".Lead", "Lead.Q482preset" },
    { "Tab\tName\n", "TabName.Q482preset" },
    { " . .. . ", nullptr },
    { "", nullptr },
};
} // namespace

TEST_F (ManagerTest, SaveAsCleansTypedNamesAndWritesOnlyInsideTheListedFolder)
{
    const auto folder = makeFolder ("Bank");

    for (const auto& c : saveAsCases)
    {
        SCOPED_TRACE (c.typed);
        messages.clear();
        listFolder (folder);
        // Taken before the save, so that a refused name can be shown to have added no file.
        const auto before = presetNamesIn (folder);

        manager->savePresetAs (c.typed);

        if (c.expectedFile == nullptr)
        {
            ASSERT_EQ (messages.size(), 1u);
            EXPECT_EQ (messages[0].first, "Save Preset");
            EXPECT_EQ (messages[0].second, "Please enter a name.");
            EXPECT_EQ (presetNamesIn (folder), before);
            continue;
        }

        EXPECT_TRUE (messages.empty());
        const auto file = folder.getChildFile (c.expectedFile);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (stateName(), "Bank/" + file.getFileNameWithoutExtension());
        EXPECT_EQ (manager->presetNameButton.getButtonText(), file.getFileNameWithoutExtension());
        EXPECT_FALSE (manager->isBrowserVisible());
        // Frees the name for later rows: "Lead.old" and ".Lead" both end as Lead.Q482preset, and
        // the second would be numbered if the first were still there.
        file.deleteFile();
    }

    // Nothing escaped into the presets folder or its parent.
    EXPECT_FALSE (root.getChildFile ("x.Q482preset").exists());
    EXPECT_FALSE (root.getParentDirectory().getChildFile ("x.Q482preset").exists());
}

namespace
{
// Names of one script at the longest length the name rules accept (128 characters, or fewer
// where their bytes with the extension reach the file name limit of 255), and one character
// longer. first and second are two characters of that script.
struct LongNameCase
{
    const char* script;
    const char* first;
    const char* second;
    // The extension takes 11 of the 255 bytes and leaves 244 for the name. That gives 244 / 2 =
    // 122 Cyrillic characters, 244 / 3 = 81 CJK characters with one byte to spare, and 244 / 4 =
    // 61 emoji. Latin names reach the limit of 128 characters first.
    int longestAccepted;
};

const LongNameCase longNameCases[] {
    { "Latin", "L", "R", 128 },
    { "Cyrillic", "\xd0\x96", "\xd0\xaf", 122 },             // 2 bytes each: 244 bytes
    { "CJK", "\xe9\x9f\xb3", "\xe6\xa5\xbd", 81 },           // 3 bytes each: 243 bytes
    { "emoji", "\xf0\x9f\x8e\xb9", "\xf0\x9f\x8e\xb8", 61 }, // 4 bytes each: 244 bytes
};

// The table holds raw UTF-8 bytes, so the text goes through CharPointer_UTF8. times counts
// characters, not bytes.
juce::String repeated (const char* utf8, int times)
{
    return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (utf8)), times);
}
} // namespace

// Every name Save As and Rename accept can be saved under, overwritten and numbered when taken.
TEST_F (ManagerTest, TheLongestAcceptedNamesSaveOverwriteAndRename)
{
    const auto folder = makeFolder ("Bank");

    for (const auto& c : longNameCases)
    {
        SCOPED_TRACE (c.script);
        messages.clear();
        const auto name = repeated (c.first, c.longestAccepted);
        // If the name rules changed this name, the files looked for below would have other names,
        // so the test stops here.
        ASSERT_EQ (manager->makeLegalPresetName (name), name);
        listFolder (folder);

        manager->savePresetAs (name);
        const auto saved = folder.getChildFile (name + ".Q482preset");
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_EQ (stateName(), "Bank/" + name);

        setDrive (0.7f);
        // Read back rather than taken as 0.7f, because the parameter may hold a slightly different
        // value and the comparison after loading is exact.
        const auto overwrittenDrive = drive();
        selectRowOf (saved);
        // Saving over a preset takes two steps: the click opens the question and onConfirm does
        // the writing.
        manager->onSaveClicked();
        manager->overwritePanel.onConfirm();
        // Moves the drive away from the saved value, so that only a real load can bring it back.
        setDrive (0.1f);
        manager->loadPreset (saved);
        EXPECT_EQ (drive(), overwrittenDrive);

        // Taken: the numbered name is cut to fit as well.
        manager->savePresetAs (name);
        // How much of the name is cut to make room for "(2)" depends on the script, so the test
        // takes the result from the state instead of working it out.
        const auto numbered = stateName().fromFirstOccurrenceOf ("Bank/", false, false);
        EXPECT_TRUE (numbered.endsWith ("(2)")) << numbered;
        EXPECT_TRUE (folder.getChildFile (numbered + ".Q482preset").existsAsFile());

        const auto other = writePreset ("Bank/Short.Q482preset", 0.2f);
        // Uses the script's second character, so the new name cannot clash with the saved or the
        // numbered preset, which start with the first one.
        const auto renamedName = repeated (c.second, c.longestAccepted);
        listFolder (folder);
        selectRowOf (other);
        manager->onRenameClicked();
        ASSERT_TRUE (manager->renamePanel.isVisible());
        manager->renamePanel.onConfirm (renamedName);
        const auto renamed = folder.getChildFile (renamedName + ".Q482preset");
        EXPECT_TRUE (renamed.existsAsFile());
        EXPECT_FALSE (other.exists());

        selectRowOf (renamed);
        // Writes without asking, which shows that a file with the longest name can also be
        // replaced after a rename.
        manager->overwriteSelectedPreset();

        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE (messages.empty()) << messages.front().second;
        // The saved preset, its numbered copy and the renamed one.
        EXPECT_EQ (presetNamesIn (folder).size(), 3);

        // Empties the folder, so that the next script starts without taken names and the count of
        // three holds again.
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, true, "*"))
            f.deleteFile();
    }
}

// A name whose file name would pass the limit of 255 bytes is no usable name: Save As refuses
// it as it refuses an empty one, Rename leaves the preset as it is.
TEST_F (ManagerTest, NamesTooLongForAFileNameAreRefused)
{
    const auto folder = makeFolder ("Bank");

    for (const auto& c : longNameCases)
    {
        if (c.longestAccepted == 128)
            continue; // longer Latin names are cut to 128 characters

        SCOPED_TRACE (c.script);
        messages.clear();
        // One character more passes the limit: 123 * 2 + 11 = 257 bytes for Cyrillic, 82 * 3 + 11
        // = 257 for CJK and 62 * 4 + 11 = 259 for emoji.
        const auto name = repeated (c.first, c.longestAccepted + 1);
        const auto lead = writePreset ("Bank/Lead.Q482preset");
        listFolder (folder);

        manager->savePresetAs (name);
        ASSERT_EQ (messages.size(), 1u);
        EXPECT_EQ (messages[0].first, "Save Preset");
        EXPECT_EQ (messages[0].second, "Please enter a name.");

        // Drops the Save As refusal, so that the check after the rename sees only what the rename
        // reports. A refused rename says nothing.
        messages.clear();
        selectRowOf (lead);
        manager->onRenameClicked();
        ASSERT_TRUE (manager->renamePanel.isVisible());
        manager->renamePanel.onConfirm (name);
        EXPECT_TRUE (messages.empty()) << messages.front().second;
        // Covers both refusals at once: Save As added no file and Rename left Lead under its old
        // name.
        EXPECT_EQ (presetNamesIn (folder), juce::StringArray ("Lead.Q482preset"));
        lead.deleteFile();
    }
}

TEST_F (ManagerTest, SaveAsNeverOverwritesAndNumbersCollisions)
{
    listFolder (root);
    const auto existing = root.getChildFile ("New Preset.Q482preset");
    // Plain text instead of a preset: a name counts as taken because the file exists, whatever it
    // holds, and any overwriting would show in the text.
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    manager->savePresetAs ("New Preset");
    // The same name again finds both the original and "(2)" taken and moves on to "(3)".
    manager->savePresetAs ("New Preset");

    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    EXPECT_TRUE (root.getChildFile ("New Preset(2).Q482preset").existsAsFile());
    EXPECT_TRUE (root.getChildFile ("New Preset(3).Q482preset").existsAsFile());
    EXPECT_EQ (stateName(), "New Preset(3)");
    EXPECT_TRUE (messages.empty());
}

// Names that differ only in letter case are one name, also where the file system tells them
// apart; the new preset takes the row a new reading of the folder would give it.
TEST_F (ManagerTest, SaveAsCountsANameTakenInAnotherLetterCase)
{
    const auto folder = makeFolder ("Bank");
    writePreset ("Bank/lead.Q482preset");
    writePreset ("Bank/new preset.Q482preset");
    writePreset ("Bank/NEW PRESET(2).Q482preset");
    writePreset ("Bank/Zoo.Q482preset");
    listFolder (folder);

    manager->savePresetAs ("Lead");
    EXPECT_EQ (stateName(), "Bank/Lead(2)");
    // "new preset" takes the plain name and "NEW PRESET(2)" takes the first number, both in
    // another letter case, so the first free name is "New Preset(3)".
    manager->savePresetAs ("New Preset");
    EXPECT_EQ (stateName(), "Bank/New Preset(3)");

    juce::StringArray expected { "lead.Q482preset", "Lead(2).Q482preset", "new preset.Q482preset",
                                 "NEW PRESET(2).Q482preset", "New Preset(3).Q482preset", "Zoo.Q482preset" };
    // false makes the sort case-sensitive, which is the order presetNamesIn has to return. The
    // order of the rows is checked separately, against a model that reads the folder afresh.
    expected.sort (false);
    EXPECT_EQ (presetNamesIn (folder), expected);
    MListBoxModel reread;
    reread.setFolder (folder);
    EXPECT_EQ (manager->listModel.files, reread.files);
    // The new preset must also be the selected row, at the place where sorting put it.
    EXPECT_EQ (manager->listModel.getFile (manager->listBox.getSelectedRow (0)), folder.getChildFile ("New Preset(3).Q482preset"));
    EXPECT_TRUE (messages.empty());
}

TEST_F (ManagerTest, SaveAsRefusesAFolderOutsideThePresets)
{
    const auto outside = home.folder.getChildFile ("Elsewhere");
    ASSERT_TRUE (outside.createDirectory().wasOk());
    // Sets the folder on the model itself, so that the save has to notice on its own that its
    // destination lies outside the presets folder.
    manager->listModel.setFolder (outside);

    manager->savePresetAs ("Escape");

    ASSERT_EQ (messages.size(), 1u);
    EXPECT_EQ (messages[0].second, "Destination folder is invalid.");
    // Directories are counted too, so neither a preset nor a helper file or folder may have been
    // made.
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (ManagerTest, SaveAsInFavouritesModeWritesIntoTheFolderListedBefore)
{
    const auto folder = makeFolder ("Bank");
    listFolder (folder);
    // The second listing switches the model to favourites mode. The favourites are no destination
    // for a save, so the manager has to remember Bank from the listing before.
    listFolder (manager->favouritesFolder);
    ASSERT_TRUE (manager->listModel.favouritesMode);

    manager->savePresetAs ("Fav");

    EXPECT_TRUE (folder.getChildFile ("Fav.Q482preset").existsAsFile());
    EXPECT_FALSE (manager->listModel.favouritesMode);
}

TEST_F (ManagerTest, LoadingAPresetReplacesTheStateAndMakesItCurrent)
{
    const auto kick = writePreset ("Drums/Kick.Q482preset", 0.75f);
    setDrive (0.1f);
    // Set by hand, so that the last check can show the load clearing it.
    processor->presetModified = true;

    manager->loadPreset (kick);

    EXPECT_NEAR (drive(), 0.75f, 1.0e-3f);
    EXPECT_EQ (stateName(), "Drums/Kick");
    EXPECT_EQ (manager->presetNameButton.getButtonText(), "Kick");
    EXPECT_EQ (manager->currentPresetFile, kick);
    // One load must be counted exactly once.
    EXPECT_EQ (manager->userPresetChanged, 1);
    EXPECT_FALSE (processor->presetModified);
}

TEST_F (ManagerTest, ACorruptPresetFileLoadsNothing)
{
    const auto good = writePreset ("Good.Q482preset", 0.3f);
    manager->loadPreset (good);
    // The good load was counted as a change. Starting again from 0 makes any count below come from
    // a broken file.
    manager->userPresetChanged = 0;

    juce::MemoryBlock before;
    processor->getStateInformation (before);

    const auto broken = root.getChildFile ("Broken.Q482preset");
    const auto full = stateWithDrive (0.9f);
    // The first half of a real chunk: it starts correctly but ends too early.
    const juce::MemoryBlock truncatedChunk (full.getData(), full.getSize() / 2);
    juce::MemoryBlock foreignChunk;
    // A well-formed chunk whose root tag is not the one of this processor, so it can be decoded
    // and has to be refused for its content.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHER"), foreignChunk);

    for (const auto& content : { juce::MemoryBlock ("garbage", 7), truncatedChunk, foreignChunk, juce::MemoryBlock() })
    {
        // For the empty block the result of the write is not required; loading must change nothing
        // either way.
        ASSERT_TRUE (broken.replaceWithData (content.getData(), content.getSize()) || content.isEmpty());
        manager->loadPreset (broken);

        juce::MemoryBlock after;
        processor->getStateInformation (after);
        // Compares the whole state rather than the drive alone, so a load that applied only some
        // values before failing would show up.
        EXPECT_EQ (after, before);
        EXPECT_EQ (manager->presetNameButton.getButtonText(), "Good");
        EXPECT_EQ (manager->userPresetChanged, 0);
    }

    manager->loadPreset (root.getChildFile ("Missing.Q482preset"));
    EXPECT_EQ (stateName(), "Good");
}

TEST_F (ManagerTest, PreviousAndNextStepThroughTheCurrentPresetsFolderWithoutWrapping)
{
    const auto a = writePreset ("Bank/A.Q482preset", 0.1f);
    const auto b = writePreset ("Bank/B.Q482preset", 0.2f);
    const auto c = writePreset ("Bank/C.Q482preset", 0.3f);

    manager->loadPreset (b);
    manager->buttonClicked (&manager->nextButton);
    EXPECT_EQ (manager->currentPresetFile, c);
    EXPECT_NEAR (drive(), 0.3f, 1.0e-3f);

    // C is the last preset, so this step has nowhere to go and must neither wrap round to A nor
    // clear the current preset.
    manager->buttonClicked (&manager->nextButton);
    EXPECT_EQ (manager->currentPresetFile, c);
    // The test lists no folder itself, so the list can show Bank with C selected only because
    // loading or stepping brought it there.
    EXPECT_EQ (manager->listModel.folder, b.getParentDirectory());
    EXPECT_EQ (manager->listBox.getSelectedRow (0), manager->listModel.indexOfFile (c));

    // Two steps back lead from C over B to A. The press after the checks has nothing before A and
    // must stay there.
    manager->buttonClicked (&manager->previousButton);
    manager->buttonClicked (&manager->previousButton);
    EXPECT_EQ (manager->currentPresetFile, a);
    EXPECT_NEAR (drive(), 0.1f, 1.0e-3f);

    manager->buttonClicked (&manager->previousButton);
    EXPECT_EQ (manager->currentPresetFile, a);
    EXPECT_EQ (stateName(), "Bank/A");
}

// Presets deleted behind the browser's back: a step passes over them and they leave the list;
// a current preset that has gone steps from the folder read again (Next loads its first row).
TEST_F (ManagerTest, PreviousAndNextPassOverPresetsDeletedBehindTheBrowsersBack)
{
    const auto a = writePreset ("Bank/A.Q482preset", 0.1f);
    const auto b = writePreset ("Bank/B.Q482preset", 0.2f);
    const auto c = writePreset ("Bank/C.Q482preset", 0.3f);
    const auto d = writePreset ("Bank/D.Q482preset", 0.4f);
    const auto folder = a.getParentDirectory();

    // Compares the list with a fresh reading of the folder, so a deleted preset that still had a
    // row would fail here. It also requires the selected row to be the current preset.
    const auto listIsAsReadAgain = [&] {
        MListBoxModel reread;
        reread.setFolder (folder);
        EXPECT_EQ (manager->listModel.files, reread.files);
        EXPECT_EQ (manager->listModel.getFile (manager->listBox.getSelectedRow (0)), manager->currentPresetFile);
    };

    manager->loadPreset (a);
    manager->buttonClicked (&manager->nextButton);
    ASSERT_EQ (manager->currentPresetFile, b);

    // C is deleted while B is current and C is still in the list, so Next has to try it, drop it
    // and go on to D.
    ASSERT_TRUE (c.deleteFile());
    manager->buttonClicked (&manager->nextButton);
    EXPECT_EQ (manager->currentPresetFile, d);
    EXPECT_NEAR (drive(), 0.4f, 1.0e-3f);
    listIsAsReadAgain();

    // Now D is current and both files before it, C and B, are gone, so Previous has to reach A.
    ASSERT_TRUE (b.deleteFile());
    manager->buttonClicked (&manager->previousButton);
    EXPECT_EQ (manager->currentPresetFile, a);
    EXPECT_NEAR (drive(), 0.1f, 1.0e-3f);
    listIsAsReadAgain();

    // With the current preset itself gone, stepping goes on from where it stood: past the end
    // nothing loads, and Previous finds the preset before it.
    manager->buttonClicked (&manager->nextButton);
    ASSERT_EQ (manager->currentPresetFile, d);
    ASSERT_TRUE (d.deleteFile());
    manager->buttonClicked (&manager->nextButton);
    // D stays current although its file no longer exists, because a step that finds nothing to
    // load leaves the current preset and the sound as they are.
    EXPECT_EQ (manager->currentPresetFile, d);
    EXPECT_NEAR (drive(), 0.4f, 1.0e-3f);
    manager->buttonClicked (&manager->previousButton);
    EXPECT_EQ (manager->currentPresetFile, a);
    listIsAsReadAgain();

    EXPECT_TRUE (messages.empty());
}

TEST_F (ManagerTest, ListKeysLoadTheRowTheyMoveTo)
{
    writePreset ("Bank/A.Q482preset", 0.1f);
    const auto b = writePreset ("Bank/B.Q482preset", 0.2f);
    listFolder (root.getChildFile ("Bank"));

    manager->handleListKey (juce::KeyPress (juce::KeyPress::downKey));
    manager->handleListKey (juce::KeyPress (juce::KeyPress::downKey));
    // Three presses for two rows: the last one has no further row to move to, so it must stay on B
    // and not wrap to A.
    manager->handleListKey (juce::KeyPress (juce::KeyPress::downKey));

    EXPECT_EQ (manager->currentPresetFile, b);
    EXPECT_NEAR (drive(), 0.2f, 1.0e-3f);
}

TEST_F (ManagerTest, ReadingTheStateShowsItsPresetName)
{
    // Writes the name straight into the state without loading a file. The manager has to derive
    // both the button text and the file from it, even though this test creates no Kick preset.
    processor->setStateValue ("Drums/Kick", presetNameEntryId, extraSection);
    manager->updatePresetNameFromState();
    EXPECT_EQ (manager->presetNameButton.getButtonText(), "Kick");
    EXPECT_EQ (manager->currentPresetFile, root.getChildFile ("Drums/Kick.Q482preset"));
}

TEST_F (ManagerTest, SaveOverwritesWhatTheQuestionNamedEvenWhenTheSelectionChanged)
{
    const auto a = writePreset ("A.Q482preset", 0.1f);
    const auto b = writePreset ("B.Q482preset", 0.2f);
    // Kept to show at the end that B, selected while the question was open, was not written.
    const auto bBytes = b.loadFileAsString();
    setDrive (0.9f);
    listFolder (root);

    selectRowOf (a);
    manager->onSaveClicked();
    EXPECT_EQ (manager->overwritePanel.message, "Overwrite the preset 'A'?");
    EXPECT_FALSE (manager->overwritePanel.infoOnly);

    // The question names A, so its answer must go to A. If confirming took the selection of that
    // moment, B would be overwritten here.
    selectRowOf (b);
    manager->overwritePanel.onConfirm();

    EXPECT_EQ (b.loadFileAsString(), bBytes);
    // Loading A gives 0.9 only if the confirmed save wrote the current sound into it; the file
    // held 0.1 before.
    manager->loadPreset (a);
    EXPECT_NEAR (drive(), 0.9f, 1.0e-3f);
    EXPECT_EQ (processor->getStateValue (redDotEntryId, extraSection).toString(), "0");
}

TEST_F (ManagerTest, TheHintToPickAPresetOnlyClosesOnOk)
{
    const auto b = writePreset ("B.Q482preset", 0.2f);
    const auto bBytes = b.loadFileAsString();
    setDrive (0.9f);
    listFolder (root);
    manager->setBrowserVisible (true);

    // No row has been selected, so there is nothing to overwrite and the panel opens as a mere
    // hint, with infoOnly set.
    manager->onSaveClicked();
    EXPECT_EQ (manager->overwritePanel.message, "Pick a preset to save!");
    EXPECT_TRUE (manager->overwritePanel.infoOnly);
    EXPECT_TRUE (manager->overwritePanel.isVisible());

    // Selecting a preset while the hint is open must not turn its OK into a save over that preset.
    selectRowOf (b);
    manager->overwritePanel.onConfirm();

    EXPECT_FALSE (manager->overwritePanel.isVisible());
    EXPECT_EQ (b.loadFileAsString(), bBytes);
}

TEST_F (ManagerTest, CtrlSOverwritesTheSelectedPresetAtOnce)
{
    const auto a = writePreset ("A.Q482preset", 0.1f);
    listFolder (root);
    selectRowOf (a);
    setDrive (0.6f);

    // S without a modifier is not handled: the false result leaves the key to others.
    EXPECT_FALSE (manager->keyPressed (juce::KeyPress ('s')));
    // Handled even with Shift held as well. It saves with no question in between, so the drive of
    // 0.6 is in the file when this call returns.
    EXPECT_TRUE (manager->keyPressed (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)));

    setDrive (0.0f);
    manager->loadPreset (a);
    EXPECT_NEAR (drive(), 0.6f, 1.0e-3f);
}

namespace
{
// What sits between two good presets A and C of one folder.
// clang-format off
enum class Middle { corrupt, hugeSparse, namedPipe };
// clang-format on

struct LoadRobustnessCase
{
    const char* name;
    Middle middle;
    bool outsideFavourites; // the folder lies outside the presets folder; A is a favourite there
};

// The three kinds of middle file are tried inside the presets folder. The last row repeats the
// corrupt one in an outside folder that is reached through the favourites.
const LoadRobustnessCase loadRobustnessCases[] {
    { "corrupt middle preset", Middle::corrupt, false },
    { "huge sparse file", Middle::hugeSparse, false },
    { "named pipe", Middle::namedPipe, false },
    { "outside favourite with a corrupt neighbour", Middle::corrupt, true },
};

// False where the file system cannot make it (the row is skipped then).
bool makeMiddle (const juce::File& file, Middle middle)
{
    switch (middle)
    {
        case Middle::corrupt:
            // A small regular file: it passes the checks on type and size, appears in the list and
            // fails only when its content is read.
            return file.replaceWithText ("VC2!not a state");

        case Middle::hugeSparse:
#if JUCE_WINDOWS
            return false;
#else
            // 64 GB that occupy no disk space: any whole-file read of it must be refused.
            return file.create().wasOk() && ::truncate (file.getFullPathName().toRawUTF8(), (off_t) 64 << 30) == 0;
#endif

        case Middle::namedPipe:
#if JUCE_WINDOWS
            return false;
#else
            // Opening it for reading would wait forever for a writer.
            return ::mkfifo (file.getFullPathName().toRawUTF8(), 0644) == 0;
#endif
    }

    return false;
}
} // namespace

// Stepping goes past what cannot load to the next preset that does, in the current preset's
// own folder (also outside the presets folder, where reading is allowed); what cannot load
// never becomes current and never blocks or crashes the panel.
TEST_F (ManagerTest, LoadRobustnessTable)
{
    for (const auto& c : loadRobustnessCases)
    {
        SCOPED_TRACE (c.name);
        messages.clear();
        const auto folder = c.outsideFavourites ? home.folder.getChildFile ("Elsewhere") : root.getChildFile ("Bank");
        ASSERT_TRUE (folder.createDirectory().wasOk());

        // clang-format off
        const auto writeAt = [this] (const juce::File& file, float value)
        {
            // clang-format on
            const auto data = stateWithDrive (value);
            EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        };

        const auto a = folder.getChildFile ("A.Q482preset");
        const auto b = folder.getChildFile ("B.Q482preset");
        const auto c3 = folder.getChildFile ("C.Q482preset");
        writeAt (a, 0.1f);
        writeAt (c3, 0.3f);

        // Removes the folder before going on, because the next row may use the same one and must
        // find it empty.
        if (! makeMiddle (b, c.middle))
        {
            folder.deleteRecursively();
            continue;
        }

        // The outside folder is entered as a user would do it, by clicking A in the favourites
        // list. B is no favourite, so stepping has to work from A's folder, where B lies in
        // between.
        if (c.outsideFavourites)
        {
            manager->listModel.addFavourite (a.getFullPathName());
            manager->listModel.addFavourite (c3.getFullPathName());
            listFolder (manager->favouritesFolder);
            selectRowOf (a);
            manager->listModel.onRowClicked (a);
        }
        else
        {
            manager->loadPreset (a);
            listFolder (folder);
            // Of the three kinds only the corrupt file gets a row. The pipe and the 64 GB file are
            // left out when the folder is read.
            EXPECT_EQ (manager->listModel.indexOfFile (b) >= 0, c.middle == Middle::corrupt)
                << "only regular files of a size that can load are listed";
        }

        ASSERT_EQ (manager->currentPresetFile, a);
        juce::MemoryBlock stateOfA;
        processor->getStateInformation (stateOfA);

        // Loads B directly, without the list that would have left it out, so the loading itself
        // must refuse a pipe or a huge file before reading it.
        manager->loadPreset (b);
        juce::MemoryBlock afterMiddle;
        processor->getStateInformation (afterMiddle);
        EXPECT_EQ (afterMiddle, stateOfA) << "what cannot load changes nothing";
        EXPECT_EQ (manager->currentPresetFile, a);

        // Next must go from A to C in one press, whether B has a row that fails to load or no row
        // at all.
        manager->buttonClicked (&manager->nextButton);
        EXPECT_EQ (manager->currentPresetFile, c3);
        EXPECT_NEAR (drive(), 0.3f, 1.0e-3f);

        manager->buttonClicked (&manager->nextButton);
        EXPECT_EQ (manager->currentPresetFile, c3) << "no wrap, and nothing else loads";

        manager->buttonClicked (&manager->previousButton);
        EXPECT_EQ (manager->currentPresetFile, a);
        EXPECT_NEAR (drive(), 0.1f, 1.0e-3f);

        manager->buttonClicked (&manager->previousButton);
        EXPECT_EQ (manager->currentPresetFile, a);
        EXPECT_TRUE (messages.empty());

        // Done for each row of the table, also where nothing was added, so that no favourite
        // carries over into the next one.
        manager->listModel.removeFavourite (a.getFullPathName());
        manager->listModel.removeFavourite (c3.getFullPathName());
        folder.deleteRecursively();
    }
}

// A favourite outside the presets folder may be loaded but never written: saving onto it says
// so at once instead of asking a question whose answer does nothing.
TEST_F (ManagerTest, SavingOntoAFavouriteOutsideThePresetsFolderIsRefusedWithAMessage)
{
    const auto outside = addFavouriteOutsideThePresetsFolder (0.7f);
    juce::MemoryBlock written;
    // The bytes on disk before any attempt; the last check compares the file with them.
    ASSERT_TRUE (outside.loadFileAsData (written));
    manager->setBrowserVisible (true);
    listFolder (manager->favouritesFolder);
    selectRowOf (outside);
    // Differs from the stored 0.7, so that a save that did go through would change the file.
    setDrive (0.2f);

    manager->onSaveClicked();
    EXPECT_FALSE (manager->overwritePanel.isVisible());
    // The direct way without a question must refuse as well. Together with the click this makes
    // two equal messages.
    manager->overwriteSelectedPreset();

    const std::pair<juce::String, juce::String> refusal { "Error whilst saving", "Couldn't overwrite the selected preset!" };
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0], refusal);
    EXPECT_EQ (messages[1], refusal);

    // A question already open when the file became unwritable answers in the same way.
    manager->pendingOverwrite = outside;
    // Opened by hand, since onSaveClicked no longer shows the question for such a file. Confirming
    // has to check again whether the file may be written.
    manager->overwritePanel.setVisible (true);
    manager->overwritePanel.onConfirm();
    EXPECT_FALSE (manager->overwritePanel.isVisible());
    ASSERT_EQ (messages.size(), 3u);
    EXPECT_EQ (messages[2], refusal);

    juce::MemoryBlock onDisk;
    ASSERT_TRUE (outside.loadFileAsData (onDisk));
    EXPECT_EQ (onDisk, written);
}

// A save that fails leaves the modified mark on: the sound is not stored.
TEST_F (ManagerTest, AFailedSaveKeepsTheModifiedMark)
{
    const auto folder = makeFolder ("Bank");
    const auto a = writePreset ("Bank/A.Q482preset", 0.1f);

    // One save makes a new file and the other replaces an existing one; both need to write in the
    // folder, so the protection stops both.
    const std::function<void()> saves[] {
        [&] { manager->savePresetAs ("New"); },
        [&] { selectRowOf (a); manager->overwriteSelectedPreset(); },
    };

    for (const auto& save : saves)
    {
        messages.clear();
        listFolder (folder);
        // The mark is kept twice, as a flag in the processor and as an entry in the state. Both
        // are set, and both must survive the failure.
        processor->presetModified = true;
        processor->setStateValue (1, redDotEntryId, extraSection);

        {
            // The protection lives only in this inner block, so it ends before the results are
            // read and before the next round lists the folder.
            testsupport::FolderWriteProtection protection (folder);

            // The skip leaves the whole test, not just this round, since the other save could not
            // be made to fail either.
            if (! protection.isActive())
                GTEST_SKIP() << "the folder cannot be made read-only here";

            save();
        }

        EXPECT_EQ (messages.size(), 1u);
        EXPECT_TRUE (processor->presetModified);
        EXPECT_EQ (processor->getStateValue (redDotEntryId, extraSection).toString(), "1");
        EXPECT_FALSE (folder.getChildFile ("New.Q482preset").exists());
    }
}

// A save that cannot be written in full (a full disk: here files cannot grow past 64 bytes)
// or that names a preset the user made read-only keeps what is on disk and says so.
TEST_F (ManagerTest, AFailedSaveKeepsTheFilesOnDiskAndSaysSo)
{
    const auto folder = makeFolder ("Bank");
    const auto a = writePreset ("Bank/A.Q482preset", 0.1f);
    juce::MemoryBlock before;
    ASSERT_TRUE (a.loadFileAsData (before));
    // Moves the sound away from the stored 0.1, so that a save that went through would change the
    // bytes of A.
    setDrive (0.9f);
#if ! JUCE_WINDOWS
    struct stat original;
    ASSERT_EQ (::stat (a.getFullPathName().toRawUTF8(), &original), 0);
    // Keeps only the permission bits; st_mode also holds the file type.
    const auto modeBefore = (unsigned) (original.st_mode & 0777);
#endif

    const std::pair<juce::String, juce::String> overwriteFailure { "Error whilst saving", "Couldn't overwrite the selected preset!" };
    const std::pair<juce::String, juce::String> saveAsFailure { "Save Preset", "Couldn't write the preset file." };

    struct Case
    {
        const char* name;
        // Chooses how the save is made to fail: true makes A itself read-only, false limits the
        // size of files during the save.
        bool readOnly;
        std::function<void()> save;
        std::pair<juce::String, juce::String> message;
    };

    // The read-only case must stay last. Nothing makes A writable again, and the cases before it
    // expect the mode A had at the start.
    const Case cases[] {
        { "Save on a full disk", false, [&] { selectRowOf (a); manager->overwriteSelectedPreset(); }, overwriteFailure },
        { "Save As on a full disk", false, [&] { manager->savePresetAs ("New"); }, saveAsFailure },
        { "Save over a read-only preset", true, [&] { selectRowOf (a); manager->overwriteSelectedPreset(); }, overwriteFailure },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        messages.clear();
        listFolder (folder);

        if (c.readOnly)
        {
#if JUCE_WINDOWS
            ASSERT_TRUE (a.setReadOnly (true));
#else
            ASSERT_EQ (::chmod (a.getFullPathName().toRawUTF8(), 0444), 0);
#endif
            c.save();
        }
        else
        {
            // The limit lasts only for this block, so the checks below run without it. Where it
            // cannot be set, the case is left out.
            testsupport::FullDisk fullDisk (64);

            if (! fullDisk.isActive())
                continue;

            c.save();
        }

        // Compares with a list of exactly one entry, so a second message fails as well as a wrong
        // one.
        EXPECT_EQ (messages, decltype (messages) { c.message });

        juce::MemoryBlock after;
        ASSERT_TRUE (a.loadFileAsData (after));
        EXPECT_EQ (after.getSize(), before.getSize());
        EXPECT_EQ (after, before);
        EXPECT_EQ (presetNamesIn (folder), juce::StringArray ("A.Q482preset")) << "no new or temporary file is left";

#if ! JUCE_WINDOWS
        struct stat info;
        ASSERT_EQ (::stat (a.getFullPathName().toRawUTF8(), &info), 0);
        // A failed save must not change the permissions either: 0444 stays for the read-only case,
        // and the mode from the start for the others. A file put in A's place with default
        // permissions could show here.
        EXPECT_EQ (info.st_mode & 0777, c.readOnly ? 0444u : modeBefore);
#endif
    }
}

// The Default preset of the presets folder is "Default" in any letter case: saving under such
// a name numbers it like any other taken name, and renaming to it is refused.
TEST_F (ManagerTest, NoLetterCaseOfDefaultBecomesASecondDefault)
{
    const auto lead = writePreset ("Lead.Q482preset");

    for (const auto* typed : { "default", "DEFAULT", "Default" })
    {
        SCOPED_TRACE (typed);
        messages.clear();
        listFolder (root);

        manager->savePresetAs (typed);

        EXPECT_TRUE (messages.empty());
        // The preset named Default takes the name in all three spellings, so each save gets "(2)"
        // and keeps the letters as typed.
        EXPECT_EQ (stateName(), juce::String (typed) + "(2)");
        // Without this the next spelling would find "default(2)" taken as well and end as "(3)".
        root.getChildFile (juce::String (typed) + "(2).Q482preset").deleteFile();

        listFolder (root);
        selectRowOf (lead);
        manager->onRenameClicked();
        // Save As numbers a taken name, but Rename refuses it with a message and leaves Lead where
        // it is.
        manager->renamePanel.onConfirm (typed);
        ASSERT_EQ (messages.size(), 1u);
        EXPECT_EQ (messages[0], std::make_pair (juce::String ("Rename Preset"), juce::String ("A file with that name already exists.")));
        EXPECT_TRUE (lead.existsAsFile());
    }

    // The test itself writes only Lead. Exactly one Default beside it shows that no spelling added
    // a second one.
    EXPECT_EQ (presetNamesIn (root), juce::StringArray ({ "Default.Q482preset", "Lead.Q482preset" }));
}

// Previous and next select the current row with scrolling allowed, so it is in view.
TEST_F (ManagerTest, TheCurrentRowIsScrolledIntoView)
{
    juce::File last;

    // Two digits keep the text order equal to the number order: P00 to P39, where P10 would
    // otherwise sort before P2. So last is the bottom row, far below the first rows.
    for (int i = 0; i < 40; ++i)
        last = writePreset ("Long/P" + juce::String (i).paddedLeft ('0', 2) + ".Q482preset");

    manager->loadPreset (last);
    // Shows another folder, so the step has to list Long again and scroll to the row rather than
    // find it already in view.
    listFolder (root);

    // There is no preset after the last one, so nothing new loads; the press only has to bring the
    // current row back.
    manager->buttonClicked (&manager->nextButton);

    ASSERT_EQ (manager->currentPresetFile, last);
    const auto row = manager->listBox.getSelectedRow (0);
    ASSERT_EQ (row, manager->listModel.indexOfFile (last));
    // The whole row must lie in the visible part. With rows 20 pixels high, for example, row 39
    // runs from 780 to 800, so the view must start at 780 or above and end at 800 or below.
    const auto rowTop = row * manager->listBox.getRowHeight();
    auto* viewport = manager->listBox.getViewport();
    ASSERT_NE (viewport, nullptr);
    EXPECT_GE (rowTop, viewport->getViewPositionY());
    EXPECT_LE (rowTop + manager->listBox.getRowHeight(), viewport->getViewPositionY() + viewport->getViewHeight());
}
