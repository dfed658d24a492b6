/*
 * Drives the preset manager through its button handlers, panels and tree items, then checks the
 * files on disk, the favourites, the preset name in the processor state and the collected
 * messages. The usual path is to write presets below root, list a folder, select a row, click
 * rename or delete and confirm on the panel that opened. Several tests skip the panels and fill
 * pendingRename, pendingDelete or pendingOverwrite by hand, so the operations behind them have to
 * refuse a target themselves. Messages are checked by index, so the order of the steps in a test
 * matters.
 */
#include "ManagerFixture.h"

#include "common/WriteProtection.h"

#include "presets/DragDescriptions.h"
#include "presets/PresetFileOps.h"

TEST_F (ManagerTest, ChoosingTheFavouritesEntryDisablesNewFolderAndDelete)
{
    listFolder (manager->favouritesFolder);
    EXPECT_TRUE (manager->listModel.favouritesMode);
    EXPECT_FALSE (manager->newFolderButton.isEnabled());
    EXPECT_FALSE (manager->deleteButton.isEnabled());

    // Going back to an ordinary folder must enable both buttons again, otherwise one visit to the
    // favourites would leave them dead.
    listFolder (root);
    EXPECT_FALSE (manager->listModel.favouritesMode);
    EXPECT_TRUE (manager->newFolderButton.isEnabled());
    EXPECT_TRUE (manager->deleteButton.isEnabled());
}

TEST_F (ManagerTest, NewFolderTakesTheNextFreeNameAndOffersItForRenaming)
{
    // The plain name counts as the first one and numbering starts at 2, so with these two taken
    // the next free name is "New Folder (3)".
    makeFolder ("New Folder");
    makeFolder ("New Folder (2)");
    listFolder (root);

    manager->createNewFolder();

    const auto created = root.getChildFile ("New Folder (3)");
    EXPECT_TRUE (created.isDirectory());
    // The folder is on disk and listed before a name is confirmed, so the panel renames an
    // existing folder.
    EXPECT_EQ (manager->listModel.folder, created);
    EXPECT_TRUE (manager->renamePanel.isVisible());
    EXPECT_EQ (manager->renamePanel.editor.getText(), "New Folder (3)");

    // Calling onConfirm stands for pressing the panel's confirm button. The listed folder has to
    // follow the rename, or the list would point at a path that is gone.
    manager->renamePanel.onConfirm ("Drums");
    EXPECT_TRUE (root.getChildFile ("Drums").isDirectory());
    EXPECT_FALSE (created.exists());
    EXPECT_EQ (manager->listModel.folder, root.getChildFile ("Drums"));
}

TEST_F (ManagerTest, AFailedNewFolderOpensNoRenamePanel)
{
    const auto outside = home.folder.getChildFile ("Elsewhere");
    ASSERT_TRUE (outside.createDirectory().wasOk());
    // The model is pointed straight at a folder outside the presets folder, which is where the new
    // folder would otherwise be created.
    manager->listModel.setFolder (outside);

    manager->createNewFolder();

    EXPECT_FALSE (outside.getChildFile ("New Folder").exists());
    // Nothing was created, so there is nothing to offer for renaming.
    EXPECT_FALSE (manager->renamePanel.isVisible());
}

namespace
{
// One attempt to rename "Lead" while "Bass" sits in the same folder.
struct PresetRenameCase
{
    const char* typed;
    const char* expectedFile;    // the preset "Lead" afterwards
    const char* expectedMessage; // nullptr: no message
};

// Path parts, leading dots and whatever follows an inner dot are dropped: "../Up" gives "Up",
// ".Hidden" gives "Hidden" and "Solo.v2" gives "Solo". If nothing usable is left, as with " . ",
// the file keeps its name without a message. A clash is judged without regard to case, except
// against the file being renamed: "bASS" is refused because of "Bass", while "lEAD" goes through.
const PresetRenameCase presetRenameCases[] {
    { "Lead", "Lead.Q482preset", nullptr },                                 // unchanged name
    { " . ", "Lead.Q482preset", nullptr },                                  // no usable name
    { "Bass", "Lead.Q482preset", "A file with that name already exists." }, // taken
    { "bASS", "Lead.Q482preset", "A file with that name already exists." }, // taken in another case
    { "lEAD", "lEAD.Q482preset", nullptr },                                 // its own name in another case
    { "../Up", "Up.Q482preset", nullptr },                                  // stays in its folder
    { ".Hidden", "Hidden.Q482preset", nullptr },
    { "Solo.v2", "Solo.Q482preset", nullptr },
};

// The selected row is refused for rename and delete (no panel opens), and the actions the
// panels would confirm, run directly on the file, write nothing either.
void tryToRenameDeleteAndOverwrite (MPresetManager& manager, const juce::File& file)
{
    manager.onRenameClicked();
    EXPECT_FALSE (manager.renamePanel.isVisible());
    manager.onDeleteClicked();
    EXPECT_FALSE (manager.deletePanel.isVisible());

    // The refused clicks opened no panel, so the targets are set by hand. Each operation then has
    // to check the path itself and cannot rely on the click handler having done so.
    manager.pendingDelete = file;
    manager.deleteSelected();
    manager.pendingRename = file;
    manager.renameSelected ("Moved");
    manager.pendingOverwrite = file;
    manager.overwritePanel.onConfirm();
}
} // namespace

TEST_F (ManagerTest, RenamingAPresetFollowsTheNameRulesAndNeverReplacesAnother)
{
    const auto folder = makeFolder ("Bank");

    for (const auto& c : presetRenameCases)
    {
        SCOPED_TRACE (c.typed);
        messages.clear();
        // Both presets are written again for each row because the end of the loop empties the
        // folder. Their drive values differ, so replacing Bass with Lead would show in the text
        // comparison below.
        const auto lead = writePreset ("Bank/Lead.Q482preset", 0.4f);
        const auto bass = writePreset ("Bank/Bass.Q482preset", 0.8f);
        const auto bassText = bass.loadFileAsString();
        listFolder (folder);
        selectRowOf (lead);

        manager->onRenameClicked();
        ASSERT_TRUE (manager->renamePanel.isVisible());
        EXPECT_EQ (manager->renamePanel.editor.getText(), "Lead");
        manager->renamePanel.onConfirm (c.typed);

        EXPECT_TRUE (folder.getChildFile (c.expectedFile).existsAsFile());
        EXPECT_EQ (bass.loadFileAsString(), bassText);

        if (c.expectedMessage != nullptr)
        {
            ASSERT_EQ (messages.size(), 1u);
            EXPECT_EQ (messages[0].first, "Rename Preset");
            EXPECT_EQ (messages[0].second, c.expectedMessage);
        }
        else
        {
            EXPECT_TRUE (messages.empty());
        }

        // The two entries are Bass and the preset under its expected name, so no copy stays behind
        // under the old one. For "../Up" the count would drop to 1 if the file had moved up a
        // level.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
        EXPECT_EQ (root.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 0);

        // The next row must start with Lead and Bass alone; a leftover "Up" or "Hidden" would
        // spoil its count of 2.
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
            f.deleteFile();
    }
}

TEST_F (ManagerTest, RenamingTheCurrentPresetOrAFavouriteFollowsTheNewName)
{
    const auto lead = writePreset ("Lead.Q482preset");
    // The preset is made both current and a favourite, so one rename has to update the state, the
    // button text and the favourites together.
    manager->loadPreset (lead);
    manager->listModel.addFavourite (lead.getFullPathName());
    listFolder (root);
    selectRowOf (lead);

    manager->onRenameClicked();
    manager->renamePanel.onConfirm ("Solo");

    const auto solo = root.getChildFile ("Solo.Q482preset");
    EXPECT_TRUE (solo.existsAsFile());
    EXPECT_EQ (stateName(), "Solo");
    EXPECT_EQ (manager->presetNameButton.getButtonText(), "Solo");
    EXPECT_TRUE (manager->listModel.isFavourite (solo.getFullPathName()));
    // The old path has to leave the favourites, or an entry for a missing file would remain beside
    // the new one.
    EXPECT_FALSE (manager->listModel.isFavourite (lead.getFullPathName()));
}

// The presets folder's own Default, in any letter case; a preset named Default in a sub-folder
// is an ordinary one (below).
TEST_F (ManagerTest, TheDefaultPresetCanBeNeitherRenamedNorDeletedInAnyCase)
{
    const auto folder = makeFolder ("Bank");
    // On a disk that ignores case this is the same file as "Default.Q482preset"; elsewhere there
    // are two files, and each must be protected.
    const auto upperDefault = writePreset ("DEFAULT.Q482preset");
    const auto rootDefault = root.getChildFile ("Default.Q482preset");
    ASSERT_TRUE (rootDefault.existsAsFile());

    for (const auto& file : { upperDefault, rootDefault })
    {
        SCOPED_TRACE (file.getFullPathName());
        listFolder (file.getParentDirectory());
        selectRowOf (file);

        manager->onRenameClicked();
        EXPECT_FALSE (manager->renamePanel.isVisible());
        // A refused rename has a panel of its own, while a refused delete below reuses deletePanel
        // in its info-only mode.
        EXPECT_TRUE (manager->renameRefusalPanel.isVisible());
        EXPECT_TRUE (manager->renameRefusalPanel.infoOnly);
        EXPECT_EQ (manager->renameRefusalPanel.message, "Cannot rename the Default Preset!");
        manager->renameRefusalPanel.onConfirm();
        EXPECT_FALSE (manager->renameRefusalPanel.isVisible());

        manager->onDeleteClicked();
        EXPECT_TRUE (manager->deletePanel.isVisible());
        EXPECT_TRUE (manager->deletePanel.infoOnly);
        EXPECT_EQ (manager->deletePanel.message, "Cannot delete the Default Preset!");
        // In info-only mode confirming just closes the panel. If it still ran the delete, the
        // check at the end of the loop would find the file gone.
        manager->deletePanel.onConfirm();
        EXPECT_FALSE (manager->deletePanel.isVisible());

        // Even when named directly, the operations refuse it.
        manager->pendingRename = file;
        manager->renameSelected ("Other");
        manager->pendingDelete = file;
        manager->deleteSelected();

        EXPECT_TRUE (file.existsAsFile());
    }

    // The refusals appear in the panels, and the direct calls stay silent, so no message is
    // collected.
    EXPECT_TRUE (messages.empty());
    EXPECT_FALSE (folder.getChildFile ("Other.Q482preset").exists());
    EXPECT_FALSE (root.getChildFile ("Other.Q482preset").exists());

    // The protection depends on the folder as well as the name: this file matches "Default"
    // without regard to case, yet lies in Bank and not directly in root.
    const auto packDefault = writePreset ("Bank/default.Q482preset");
    listFolder (folder);
    selectRowOf (packDefault);
    manager->onRenameClicked();
    EXPECT_TRUE (manager->renamePanel.isVisible());
    EXPECT_FALSE (manager->renameRefusalPanel.isVisible());
    manager->renamePanel.setVisible (false);
    manager->onDeleteClicked();
    // This is the real question, with the name in the file's own letter case and without its
    // extension.
    EXPECT_EQ (manager->deletePanel.message, "Delete preset 'default'?");
}

TEST_F (ManagerTest, ThePresetsFolderItselfCanBeNeitherRenamedNorDeleted)
{
    listFolder (root);

    // No row is selected, so the click is about the listed folder, here root. Unlike the Default
    // preset, root is refused without opening a panel.
    manager->onRenameClicked();
    EXPECT_FALSE (manager->renamePanel.isVisible());

    manager->onDeleteClicked();
    EXPECT_FALSE (manager->deletePanel.isVisible());

    manager->pendingRename = root;
    manager->renameSelected ("Gone");
    manager->pendingDelete = root;
    manager->deleteSelected();

    EXPECT_TRUE (root.isDirectory());
    // A renamed root would turn up beside its old place, so the check looks at a sibling and not
    // inside root.
    EXPECT_FALSE (root.getSiblingFile ("Gone").exists());
}

TEST_F (ManagerTest, RenamingAFolderRefusesATakenName)
{
    const auto drums = makeFolder ("Drums");
    makeFolder ("Bass");
    writePreset ("Drums/Kick.Q482preset");

    // Listing Drums without selecting a row makes the folder itself the target of the rename,
    // although it contains a preset.
    listFolder (drums);
    manager->onRenameClicked();
    ASSERT_TRUE (manager->renamePanel.isVisible());
    EXPECT_EQ (manager->renamePanel.editor.getText(), "Drums");
    manager->renamePanel.onConfirm ("Bass");

    ASSERT_EQ (messages.size(), 1u);
    EXPECT_EQ (messages[0].first, "Rename Folder");
    EXPECT_EQ (messages[0].second, "A folder with that name already exists.");
    EXPECT_TRUE (drums.getChildFile ("Kick.Q482preset").existsAsFile());
    // Bass must stay empty: a taken name may neither merge Drums into it nor move Drums below it.
    EXPECT_EQ (root.getChildFile ("Bass").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (ManagerTest, DeletingAPresetMovesItToTheTrash)
{
    const auto lead = writePreset ("Lead.Q482preset");
    listFolder (root);
    selectRowOf (lead);

    manager->onDeleteClicked();
    EXPECT_EQ (manager->deletePanel.message, "Delete preset 'Lead'?");
    EXPECT_FALSE (manager->deletePanel.infoOnly);
    // The click only asks; the file stays in place until the panel is confirmed.
    EXPECT_TRUE (lead.existsAsFile());

    manager->deletePanel.onConfirm();

    EXPECT_FALSE (lead.exists());
    EXPECT_TRUE (trashFiles().getChildFile ("Lead.Q482preset").existsAsFile());
    EXPECT_EQ (manager->listModel.indexOfFile (lead), -1);
    // The selection has to be cleared with the row, since the same row number could otherwise
    // stand for the preset that moved up.
    EXPECT_EQ (manager->listBox.getNumSelectedRows(), 0);
}

TEST_F (ManagerTest, DeletingAFolderAsksByNameThenListsItsParent)
{
    const auto sub = makeFolder ("Bank/Sub");
    writePreset ("Bank/Sub/Kick.Q482preset");
    listFolder (sub);

    manager->onDeleteClicked();
    EXPECT_TRUE (manager->deletePanel.isVisible());
    EXPECT_EQ (manager->deletePanel.message, "Delete folder 'Sub'?");

    manager->deletePanel.onConfirm();

    EXPECT_FALSE (sub.exists());
    EXPECT_TRUE (trashFiles().getChildFile ("Sub").isDirectory());
    // The listed folder no longer exists, so the list steps up one level, from "Bank/Sub" to
    // "Bank".
    EXPECT_EQ (manager->listModel.folder, root.getChildFile ("Bank"));
}

TEST_F (ManagerTest, ConfirmationsActOnWhatTheyNamedNotOnTheSelectionAtConfirmTime)
{
    const auto a = writePreset ("A.Q482preset");
    const auto b = writePreset ("B.Q482preset");
    listFolder (root);

    selectRowOf (a);
    manager->onDeleteClicked();
    // The selection moves from A to B while the question about A is open. Confirming must delete
    // A, because that is the name the user was shown.
    selectRowOf (b);
    manager->deletePanel.onConfirm();
    EXPECT_FALSE (a.exists());
    EXPECT_TRUE (b.existsAsFile());

    const auto c = writePreset ("C.Q482preset");
    // C was written after the last listing, so the folder is listed again to give it a row that
    // can be selected.
    listFolder (root);
    selectRowOf (c);
    manager->onRenameClicked();
    selectRowOf (b);
    manager->renamePanel.onConfirm ("Renamed");
    EXPECT_TRUE (b.existsAsFile());
    EXPECT_FALSE (c.exists());
    EXPECT_TRUE (root.getChildFile ("Renamed.Q482preset").existsAsFile());

    // A question whose file vanished before confirming does nothing.
    selectRowOf (b);
    manager->onDeleteClicked();
    // The question is about B's path. The preset moves away, another file takes that path and is
    // removed again, so on confirming the path leads nowhere. The delete must then do nothing and
    // must not follow the preset to its new name.
    ASSERT_TRUE (b.moveFileTo (root.getChildFile ("Moved.Q482preset")));
    ASSERT_TRUE (b.replaceWithText ("not the one asked about"));
    ASSERT_TRUE (b.deleteFile());
    manager->deletePanel.onConfirm();
    EXPECT_TRUE (root.getChildFile ("Moved.Q482preset").existsAsFile());
}

TEST_F (ManagerTest, AStatePresetNameOutsideThePresetsFolderIsNoCurrentPresetForWrites)
{
    const auto outsideFolder = root.getParentDirectory().getChildFile ("Outside");
    ASSERT_TRUE (outsideFolder.createDirectory().wasOk());
    const auto outside = outsideFolder.getChildFile ("O.Q482preset");
    const auto data = stateWithDrive (0.7f);
    ASSERT_TRUE (outside.replaceWithData (data.getData(), data.getSize()));

    // State names are paths relative to root without the extension, so this one resolves to the
    // existing file Outside/O.Q482preset. A check for existence alone would accept it as the
    // current preset.
    processor->setStateValue ("../Outside/O", presetNameEntryId, extraSection);
    manager->syncWithProcessorState();
    EXPECT_EQ (manager->listModel.folder, root);

    manager->updatePresetNameFromState();
    // Stepping to the next preset must not start from the outside file, which would bring its
    // folder into the list.
    manager->buttonClicked (&manager->nextButton);
    EXPECT_EQ (manager->listModel.folder, root);

    manager->savePresetAs ("Mine");
    EXPECT_TRUE (root.getChildFile ("Mine.Q482preset").existsAsFile());
    // The one entry is O itself, so "Mine" went to root and not beside the preset named in the
    // state.
    EXPECT_EQ (outsideFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (ManagerTest, AFavouriteOutsideThePresetsFolderLoadsButIsNeverRenamedOrDeleted)
{
    const auto outside = addFavouriteOutsideThePresetsFolder (0.7f);
    ASSERT_TRUE (outside.existsAsFile());
    // The text is kept for comparison, so that an overwrite in place is noticed as well as a move
    // or a delete.
    const auto written = outside.loadFileAsString();

    listFolder (manager->favouritesFolder);
    selectRowOf (outside);
    // Loading is still allowed: the click on the row has to bring the drive to the stored 0.7.
    manager->listModel.onRowClicked (outside);
    EXPECT_NEAR (drive(), 0.7f, 1.0e-3f);

    tryToRenameDeleteAndOverwrite (*manager, outside);

    EXPECT_EQ (outside.loadFileAsString(), written);
    // A count of one rules out a renamed or copied "Moved" beside the favourite.
    EXPECT_EQ (outside.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

// A folder inside the presets folder that is a symbolic link leads elsewhere on disk: its
// presets load, but nothing is written, renamed, deleted, moved or created through it.
TEST_F (ManagerTest, ALinkedFolderInsideThePresetsFolderIsNoPlaceForWrites)
{
    const auto outsideFolder = home.folder.getChildFile ("Elsewhere");
    ASSERT_TRUE (outsideFolder.createDirectory().wasOk());
    const auto data = stateWithDrive (0.7f);
    ASSERT_TRUE (outsideFolder.getChildFile ("O.Q482preset").replaceWithData (data.getData(), data.getSize()));
    const auto link = root.getChildFile ("Linked");
    // The call is made on the target and takes the link to create as its argument; false means
    // that an existing file is not replaced.
    ASSERT_TRUE (outsideFolder.createSymbolicLink (link, false));
    const auto throughLink = link.getChildFile ("O.Q482preset");
    // Taken on the real folder before the first action, so a change made through the link shows up
    // whichever operation caused it.
    const auto before = testsupport::diskSnapshot (outsideFolder);

    processor->setStateValue ("Linked/O", presetNameEntryId, extraSection);
    manager->listModel.setFolder (link);
    // The model was changed directly, so the list box must fetch its new row count before a row
    // can be selected.
    manager->listBox.updateContent();
    selectRowOf (throughLink);
    manager->listModel.onRowClicked (throughLink);
    EXPECT_NEAR (drive(), 0.7f, 1.0e-3f);

    tryToRenameDeleteAndOverwrite (*manager, throughLink);
    manager->overwriteSelectedPreset();

    manager->listBox.deselectAllRows();
    manager->pendingDelete = link.getChildFile ("Sub");
    manager->deleteSelected();
    // The list still shows the link, so the new preset and the new folder would both land in
    // Elsewhere if they were allowed.
    manager->savePresetAs ("Mine");
    manager->createNewFolder();

    // Dragged onto a real folder of the tree, the row is refused for a move.
    const auto bank = makeFolder ("Bank");
    // The tree is rebuilt after Bank is created, so that the lookup below finds an item for it.
    manager->rebuildTree (bank);
    auto* bankItem = manager->findTreeItemForFile (manager->tree.getRootItem(), bank);
    ASSERT_NE (bankItem, nullptr);
    // Drops report through the tree's own callback, which is routed here to the same messages as
    // the rest of the panel.
    manager->tree.onDropWarning = manager->showMessage;
    const juce::DragAndDropTarget::SourceDetails rowDrag { makeFilesDescription ({ throughLink.getFullPathName() }), nullptr, {} };
    // The item takes an interest in the drag because of its kind; the refusal comes later, when
    // the row is dropped.
    ASSERT_TRUE (bankItem->isInterestedInDragSource (rowDrag));
    // Shift would turn the drop into a copy, so the modifiers are cleared to make it a move.
    juce::ModifierKeys::currentModifiers = {};
    bankItem->itemDropped (rowDrag, 0);

    EXPECT_EQ (testsupport::diskSnapshot (outsideFolder), before);
    EXPECT_FALSE (bank.getChildFile ("O.Q482preset").exists());
    // Both refused saves say so.
    const std::pair<juce::String, juce::String> saveRefused { "Error whilst saving", "Couldn't overwrite the selected preset!" };
    // The order follows the steps above: the overwrite confirmed in the helper,
    // overwriteSelectedPreset, savePresetAs and the drop. The refused renames, deletes and new
    // folder add no message.
    ASSERT_EQ (messages.size(), 4u);
    EXPECT_EQ (messages[0], saveRefused);
    EXPECT_EQ (messages[1], saveRefused);
    EXPECT_EQ (messages[2], std::make_pair (juce::String ("Save Preset"), juce::String ("Destination folder is invalid.")));
    EXPECT_EQ (messages[3], std::make_pair (juce::String ("Move Preset"), juce::String ("Some files could not be moved.")));
    // The link itself must also survive as a link, neither removed nor replaced by a real folder.
    EXPECT_TRUE (link.isSymbolicLink());
}

TEST_F (ManagerTest, RevealingAFileOutsideThePresetsFolderDoesNothing)
{
    const auto folder = makeFolder ("Bank");
    listFolder (folder);
    const auto outside = home.folder.getChildFile ("O.Q482preset");
    ASSERT_TRUE (outside.replaceWithText ("x"));

    manager->revealFile (outside);
    EXPECT_EQ (manager->listModel.folder, folder);

    // This preset lies in a folder that is not listed, so revealFile has to change the folder
    // before it can find and select the row.
    const auto kick = writePreset ("Drums/Kick.Q482preset");
    manager->revealFile (kick);
    EXPECT_EQ (manager->listModel.folder, kick.getParentDirectory());
    EXPECT_EQ (manager->listBox.getSelectedRow (0), manager->listModel.indexOfFile (kick));
}

// The test creates none of these paths, so the expected answers rest on the paths and not on files
// being there.
TEST (PresetFileOps, InsideFolderTable)
{
#if JUCE_WINDOWS
    const juce::File root ("C:\\q482\\Presets");
    constexpr bool namesIgnoreCase = true;
#else
    const juce::File root ("/tmp/q482/Presets");
    constexpr bool namesIgnoreCase = false;
#endif
    const auto above = root.getParentDirectory();
    // Windows file names ignore case, Linux ones do not.
    const auto shouted = juce::File (root.getFullPathName().toUpperCase()).getChildFile ("SUB/b.Q482preset");

    struct Case
    {
        juce::File file;
        // Whether the folder counts as being inside itself.
        bool itself;
        bool expected;
    };
    // "Presets2" begins with the same text as "Presets", so comparing plain prefixes would wrongly
    // accept it; the match has to end at a folder boundary. An empty file is inside nothing, even
    // when the folder itself counts.
    const Case cases[] {
        { root, true, true },
        { root, false, false },
        { root.getChildFile ("A.Q482preset"), false, true },
        { root.getChildFile ("Sub/A.Q482preset"), false, true },
        { above.getChildFile ("Presets2/A.Q482preset"), false, false },
        { above.getChildFile ("A.Q482preset"), false, false },
        { shouted, false, namesIgnoreCase },
        { juce::File(), true, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetFileOps::isInsideFolder (c.file, root, c.itself), c.expected) << c.file.getFullPathName();

    // An empty folder contains nothing either, so an unset presets folder cannot let a path
    // through.
    EXPECT_FALSE (PresetFileOps::isInsideFolder (root.getChildFile ("A"), juce::File(), true));
}

// A delete that neither reaches the trash nor removes the file says so, like a failed rename.
TEST_F (ManagerTest, ADeleteThatFailsBothWaysIsReported)
{
    const auto bank = makeFolder ("Bank");
    const auto lead = writePreset ("Bank/Lead.Q482preset");
    const auto sub = makeFolder ("Bank/Sub");

    {
        // Removing an entry needs write access to the folder that holds it, so protecting Bank
        // blocks the delete of both Lead and Sub. The protection ends with this block, before the
        // results are checked.
        testsupport::FolderWriteProtection protection (bank);

        // Permissions may have no effect, for example when the tests run as the superuser. The
        // deletes would then succeed, so the test is skipped.
        if (! protection.isActive())
            GTEST_SKIP() << "the folder cannot be made read-only here";

        listFolder (bank);
        selectRowOf (lead);
        manager->onDeleteClicked();
        manager->deletePanel.onConfirm();

        // Sub is listed without a selected row, so this delete is about the folder; its failure is
        // reported under a different title from the preset's.
        listFolder (sub);
        manager->onDeleteClicked();
        manager->deletePanel.onConfirm();
    }

    EXPECT_TRUE (lead.existsAsFile());
    EXPECT_TRUE (sub.isDirectory());
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0], std::make_pair (juce::String ("Delete Preset"), juce::String ("Could not delete preset.")));
    EXPECT_EQ (messages[1], std::make_pair (juce::String ("Delete Folder"), juce::String ("Could not delete folder.")));
}

// Renaming or moving a folder or a preset inside the presets folder takes its favourites and
// the current preset along to the new path; a copy leaves them where they were.
TEST_F (ManagerTest, RenamesAndMovesTakeFavouritesAndTheCurrentPresetAlong)
{
    const auto kick = writePreset ("Drums/Kick.Q482preset");
    const auto snare = writePreset ("Drums/Deep/Snare.Q482preset");
    const auto lead = writePreset ("Lead.Q482preset");
    // Two paths that must stay untouched: one ends in the same "Drums/Kick" but lies outside root,
    // the other merely begins with the text "Drums". Neither file is created, because a favourite
    // is added as a path.
    const auto outsider = home.folder.getChildFile ("Elsewhere/Drums/Kick.Q482preset");
    const juce::String lookalike = root.getChildFile ("DrumsAndBass/Kick.Q482preset").getFullPathName();

    for (const auto& path : { kick.getFullPathName(), snare.getFullPathName(), lead.getFullPathName(),
                              outsider.getFullPathName(), lookalike })
        manager->listModel.addFavourite (path);

    manager->loadPreset (snare);

    // The folder is renamed: its favourites, at any depth, and the current preset follow.
    listFolder (root.getChildFile ("Drums"));
    manager->onRenameClicked();
    manager->renamePanel.onConfirm ("Percussion");

    const auto newKick = root.getChildFile ("Percussion/Kick.Q482preset");
    const auto newSnare = root.getChildFile ("Percussion/Deep/Snare.Q482preset");
    ASSERT_TRUE (newSnare.existsAsFile());
    // The state holds the path below root, so the renamed folder shows in it, while the preset
    // button further down shows just the file name.
    EXPECT_EQ (stateName(), "Percussion/Deep/Snare");
    EXPECT_EQ (manager->currentPresetFile, newSnare);

    // The preset is moved by a drag onto another folder of the tree.
    const auto bank = makeFolder ("Bank");
    manager->rebuildTree (bank);
    auto* bankItem = manager->findTreeItemForFile (manager->tree.getRootItem(), bank);
    ASSERT_NE (bankItem, nullptr);
    manager->tree.onDropWarning = manager->showMessage;
    // With no modifier held the drop is a move, which has to take the favourite and the current
    // preset along.
    juce::ModifierKeys::currentModifiers = {};
    bankItem->itemDropped ({ makeFilesDescription ({ newSnare.getFullPathName() }), nullptr, {} }, 0);

    const auto movedSnare = bank.getChildFile ("Snare.Q482preset");
    ASSERT_TRUE (movedSnare.existsAsFile());
    EXPECT_EQ (stateName(), "Bank/Snare");
    EXPECT_EQ (manager->presetNameButton.getButtonText(), "Snare");

    // A copy (Shift held) changes nothing in the favourites.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::shiftModifier;
    auto* rootItem = manager->findTreeItemForFile (manager->tree.getRootItem(), root);
    ASSERT_NE (rootItem, nullptr);
    rootItem->itemDropped ({ makeFilesDescription ({ movedSnare.getFullPathName() }), nullptr, {} }, 0);
    juce::ModifierKeys::currentModifiers = {};
    ASSERT_TRUE (root.getChildFile ("Snare.Q482preset").existsAsFile());

    // The renamed folder is moved by a drag into another folder.
    manager->rebuildTree (bank);
    // The tree was rebuilt, so the item is looked up again and the earlier pointer is not used.
    bankItem = manager->findTreeItemForFile (manager->tree.getRootItem(), bank);
    ASSERT_NE (bankItem, nullptr);
    bankItem->itemDropped ({ makeDirDescription (newKick.getParentDirectory().getFullPathName()), nullptr, {} }, 0);
    const auto movedKick = bank.getChildFile ("Percussion/Kick.Q482preset");
    ASSERT_TRUE (movedKick.existsAsFile());

    EXPECT_TRUE (messages.empty());
    // Kick went from Drums to Percussion and then to Bank/Percussion; Snare went from Drums/Deep
    // to Percussion/Deep and then to Bank. The copy of Snare in root is missing from the list,
    // since copying adds no favourite.
    const juce::StringArray expected { movedKick.getFullPathName(), movedSnare.getFullPathName(), lead.getFullPathName(),
                                       outsider.getFullPathName(), lookalike };

    // Both lists are sorted, so the comparison is about the entries and not their order.
    juce::StringArray inMemory (manager->listModel.favourites), want (expected);
    inMemory.sort (false);
    want.sort (false);
    EXPECT_EQ (inMemory, want);

    // The settings file holds the same, as a new panel reads it.
    makeManager();
    juce::StringArray reread (manager->listModel.favourites);
    reread.sort (false);
    EXPECT_EQ (reread, want);
}

// Two panels (two instances) share the favourites store: the one that did not rename shows
// the store as it is when its favourites view is shown.
TEST_F (ManagerTest, AnotherPanelsFavouritesViewShowsTheStoreAsItIsNow)
{
    const auto lead = writePreset ("Lead.Q482preset");
    manager->listModel.addFavourite (lead.getFullPathName());

    auto otherProcessor = std::make_unique<PluginProcessor>();
    // Built after the favourite was added, so this panel starts with the old path in memory and is
    // out of date once the first panel renames the file.
    auto other = std::make_unique<MPresetManager> (otherProcessor.get());
    other->setBounds (0, 0, 583, 248);
    other->showMessage = [] (const juce::String&, const juce::String&) {};
    ASSERT_TRUE (other->listModel.isFavourite (lead.getFullPathName()));

    listFolder (root);
    selectRowOf (lead);
    manager->onRenameClicked();
    // The click chooses the target and renameSelected then acts on it, without going through the
    // panel's confirm callback.
    manager->renameSelected ("Lead 2");
    const auto renamed = root.getChildFile ("Lead 2.Q482preset");
    ASSERT_TRUE (renamed.existsAsFile());
    ASSERT_TRUE (manager->listModel.isFavourite (renamed.getFullPathName()));

    other->folderSelected (other->favouritesFolder);
    ASSERT_TRUE (other->listModel.favouritesMode);
    // Exactly one row means that the old path was replaced and not merely joined by the new one.
    ASSERT_EQ (other->listModel.getNumRows(), 1);
    EXPECT_EQ (other->listModel.getFile (0), renamed);

    // The panel was given a plain pointer to the processor, so it has to be destroyed first.
    other.reset();
    otherProcessor.reset();
}
