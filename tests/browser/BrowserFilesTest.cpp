#include "BrowserFixture.h"

namespace
{
// The favourites as the settings file on disk holds them.
juce::StringArray storedFavourites (const juce::File& settings)
{
    juce::StringArray lines;

    if (auto xml = juce::XmlDocument::parse (settings))
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == "favoritePresets")
                lines.addLines (value->getStringAttribute ("val"));

    lines.removeEmptyStrings();
    return lines;
}
juce::StringArray paths (std::initializer_list<juce::File> files)
{
    juce::StringArray result;

    for (const auto& f : files)
        result.add (f.getFullPathName());

    return result;
}
} // namespace

TEST_F (PresetBrowser, AStarClickStoresTheFavouriteInTheUsersSettingsAndFavoritesListsIt)
{
    auto& p = presets();
    openBrowser();
    const auto settings = home.favouritesFile();

    clickAt (listRowPoint (lead, true));
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Default") << "a star click loads nothing";
    testsupport::pumpMessages (400); // the file saves 200 ms after a change
    EXPECT_EQ (storedFavourites (settings), paths ({ lead }));

    clickAt (treeRowCentre (root.getChildFile ("Drums")));
    clickAt (listRowPoint (kick, true));
    testsupport::pumpMessages (400);
    EXPECT_EQ (storedFavourites (settings), paths ({ lead, kick }));

    clickAt (favouritesRowCentre());
    EXPECT_TRUE (p.listModel.favouritesMode);
    EXPECT_EQ (listedNames(), juce::StringArray ({ "Kick", "Lead" }));
    EXPECT_FALSE (p.newFolderButton.isEnabled());
    EXPECT_FALSE (p.deleteButton.isEnabled());

    clickAt (listRowPoint (lead));
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Lead");
    EXPECT_TRUE (p.deleteButton.isEnabled());

    // Un-starring in the favourites view takes the row away at once.
    clickAt (listRowPoint (kick, true));
    EXPECT_EQ (listedNames(), juce::StringArray ({ "Lead" }));
    testsupport::pumpMessages (400);
    EXPECT_EQ (storedFavourites (settings), paths ({ lead }));

    // A new editor reads them back.
    closeEditor();
    openEditor();
    EXPECT_TRUE (presets().listModel.isFavourite (lead.getFullPathName()));
    EXPECT_FALSE (presets().listModel.isFavourite (kick.getFullPathName()));
}

// A row dragged onto a folder without sub-folders lands in it: moved, or copied with Shift.
// Nothing else on disk changes, and a drop onto the folder the preset is in refuses.
TEST_F (PresetBrowser, DraggingARowOntoATreeFolderMovesItAndShiftCopiesIt)
{
    auto& p = presets();
    const auto toms = root.getChildFile ("Drums/Toms");
    openBrowser();

    auto expected = testsupport::diskSnapshot (root);
    const auto leadBytes = expected.at ("Lead.Q482preset");
    expected.erase ("Lead.Q482preset");
    expected["Drums/Toms/Lead.Q482preset"] = leadBytes;

    dragFromTo (listRowPoint (lead), treeRowCentre (toms), false);
    testsupport::runPendingMessages();
    EXPECT_EQ (testsupport::diskSnapshot (root), expected);
    EXPECT_TRUE (messages.empty());
    EXPECT_EQ (selectedFolder(), toms);
    EXPECT_EQ (listedNames(), juce::StringArray ({ "Lead" }));

    clickAt (treeRowCentre (root));
    expected["Drums/Toms/bass.Q482preset"] = expected.at ("bass.Q482preset");
    dragFromTo (listRowPoint (bass), treeRowCentre (toms), true);
    testsupport::runPendingMessages();
    EXPECT_EQ (testsupport::diskSnapshot (root), expected);
    EXPECT_TRUE (messages.empty()) << (messages.empty() ? juce::String() : messages[0].first + ": " + messages[0].second);

    // Onto the row of "Drums", which has a sub-folder: the drop goes to its parent, the
    // presets folder, where a file of that name is already: nothing moves or is lost.
    clickAt (treeRowCentre (root));
    dragFromTo (listRowPoint (bass), treeRowCentre (root.getChildFile ("Drums")), false);
    testsupport::runPendingMessages();
    EXPECT_EQ (testsupport::diskSnapshot (root), expected);
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_EQ (messages[0], std::make_pair (juce::String ("Move Preset"), juce::String ("Some files could not be moved.")));

    // "Default" starts a drag, but no folder takes it.
    messages.clear();
    clickAt (treeRowCentre (root));
    dragFromTo (listRowPoint (root.getChildFile ("Default.Q482preset")), treeRowCentre (toms), false);
    testsupport::runPendingMessages();
    EXPECT_EQ (testsupport::diskSnapshot (root), expected);
    EXPECT_TRUE (messages.empty());
    EXPECT_TRUE (p.isBrowserVisible());
}

TEST_F (PresetBrowser, SaveAsThroughTheNamePanelWritesANewPresetAndEscapeCancels)
{
    auto& p = presets();
    openBrowser();
    clickAt (treeRowCentre (root.getChildFile ("Drums")));

    click (p.saveAsButton);
    ASSERT_TRUE (p.saveAsPanel.isVisible());
    EXPECT_EQ (p.saveAsPanel.editor.getText(), "New Preset");
    EXPECT_TRUE (p.saveAsPanel.editor.hasKeyboardFocus (false));

    press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (p.saveAsPanel.isVisible());
    const auto before = testsupport::diskSnapshot (root);

    click (p.saveAsButton);
    ASSERT_TRUE (p.saveAsPanel.editor.hasKeyboardFocus (false));
    type ("  Hat: open. "); // replaces the selected suggestion
    press (juce::KeyPress (juce::KeyPress::returnKey));

    const auto saved = root.getChildFile ("Drums/Hat open.Q482preset");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (testsupport::diskSnapshot (root).size(), before.size() + 1);
    EXPECT_FALSE (p.isBrowserVisible());
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Hat open");
    EXPECT_EQ (stateName(), "Drums/Hat open");

    // The same name again gets a number; the confirm button does what Return does.
    openBrowser();
    click (p.saveAsButton);
    type ("Hat open");
    click (p.saveAsPanel.confirmButton);
    EXPECT_TRUE (root.getChildFile ("Drums/Hat open(2).Q482preset").existsAsFile());
    EXPECT_TRUE (messages.empty());
}

TEST_F (PresetBrowser, SaveOverwritesTheSelectedPresetOnlyAfterTheConfirmClick)
{
    auto& p = presets();
    openBrowser();
    clickAt (listRowPoint (lead));
    auto* parameter = processor->parameters.getParameter (driveId);
    parameter->setValueNotifyingHost (0.95f);
    const auto changed = drive();

    click (p.saveButton);
    ASSERT_TRUE (p.overwritePanel.isVisible());
    EXPECT_EQ (p.overwritePanel.message, "Overwrite the preset 'Lead'?");

    click (p.overwritePanel.cancelButton);
    EXPECT_FALSE (p.overwritePanel.isVisible());
    closeEditor();
    openEditor(); // the file still holds its old value
    presets().loadPreset (lead);
    EXPECT_FLOAT_EQ (drive(), driveStoredIn (lead));

    parameter->setValueNotifyingHost (0.95f);
    openBrowser();
    click (presets().saveButton);
    click (presets().overwritePanel.confirmButton);
    EXPECT_FALSE (presets().isBrowserVisible());
    parameter->setValueNotifyingHost (0.0f);
    presets().loadPreset (lead);
    EXPECT_FLOAT_EQ (drive(), changed);
}

TEST_F (PresetBrowser, DeleteMovesThePresetOrTheFolderToTheTrashAfterTheConfirmClick)
{
    auto& p = presets();
    openBrowser();
    clickAt (listRowPoint (lead));

    click (p.deleteButton);
    ASSERT_TRUE (p.deletePanel.isVisible());
    EXPECT_EQ (p.deletePanel.message, "Delete preset 'Lead'?");

    // Another row chosen before the confirmation does not change what is deleted.
    clickAt (listRowPoint (bass));
    click (p.deletePanel.confirmButton);
    EXPECT_FALSE (lead.exists());
    EXPECT_TRUE (bass.existsAsFile());
    EXPECT_TRUE (home.trashFiles().getChildFile ("Lead.Q482preset").existsAsFile());
    // clang-format off
    EXPECT_TRUE (home.trashInfo().getChildFile ("Lead.Q482preset.trashinfo")
                     .loadFileAsString().contains ("Path=" + lead.getFullPathName().replace (" ", "%20")));
    // clang-format on
    EXPECT_EQ (listedNames(), juce::StringArray ({ "Default", "bass" }));

    // "Default" is refused in place.
    clickAt (listRowPoint (root.getChildFile ("Default.Q482preset")));
    click (p.deleteButton);
    EXPECT_EQ (p.deletePanel.message, "Cannot delete the Default Preset!");
    click (p.deletePanel.confirmButton);
    EXPECT_TRUE (root.getChildFile ("Default.Q482preset").existsAsFile());

    // A folder with nothing selected in the list.
    const auto toms = root.getChildFile ("Drums/Toms");
    testsupport::addFile (toms, "Floor.Q482preset");
    clickAt (treeRowCentre (toms));
    click (p.deleteButton);
    EXPECT_EQ (p.deletePanel.message, "Delete folder 'Toms'?");
    click (p.deletePanel.confirmButton);
    EXPECT_FALSE (toms.exists());
    EXPECT_TRUE (home.trashFiles().getChildFile ("Toms/Floor.Q482preset").existsAsFile());
    EXPECT_EQ (shownTreeRows(), juce::StringArray ({ "Favorites", "Presets", "  Drums" }));
    EXPECT_EQ (selectedFolder(), root.getChildFile ("Drums"));
}

TEST_F (PresetBrowser, RenameAndNewFolderGoThroughTheNamePanel)
{
    auto& p = presets();
    openBrowser();
    clickAt (listRowPoint (lead)); // the current preset now

    click (p.renameButton);
    ASSERT_TRUE (p.renamePanel.isVisible());
    EXPECT_EQ (p.renamePanel.editor.getText(), "Lead");
    type ("Lead Two");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (lead.exists());
    EXPECT_TRUE (root.getChildFile ("Lead Two.Q482preset").existsAsFile());
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Lead Two");
    EXPECT_EQ (stateName(), "Lead Two");

    // Onto another preset's name: refused with a message, both files kept.
    clickAt (listRowPoint (bass));
    click (p.renameButton);
    type ("Lead Two");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_EQ (messages[0].second, "A file with that name already exists.");
    EXPECT_TRUE (bass.existsAsFile());

    // New Folder in Drums opens the name panel for the folder it made.
    clickAt (treeRowCentre (root.getChildFile ("Drums")));
    click (p.newFolderButton);
    ASSERT_TRUE (root.getChildFile ("Drums/New Folder").isDirectory());
    ASSERT_TRUE (p.renamePanel.isVisible());
    EXPECT_EQ (p.renamePanel.editor.getText(), "New Folder");
    type ("Cymbals");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (root.getChildFile ("Drums/Cymbals").isDirectory());
    EXPECT_FALSE (root.getChildFile ("Drums/New Folder").exists());
    EXPECT_EQ (selectedFolder(), root.getChildFile ("Drums/Cymbals"));
    EXPECT_EQ (shownTreeRows(), juce::StringArray ({ "Favorites", "Presets", "  Drums", "    Cymbals", "    Toms" }));
}

// A folder row of the tree dragged onto another folder moves there with everything in it; a
// folder dropped into itself is refused and nothing moves.
TEST_F (PresetBrowser, DraggingAFolderInTheTreeMovesItWithItsPresets)
{
    const auto bank = testsupport::addFolder (root, "Bank");
    testsupport::addFile (root, "Drums/Toms/Floor.Q482preset");
    closeEditor();
    openEditor();
    openBrowser();

    auto expected = testsupport::diskSnapshot (root);
    std::map<juce::String, juce::String> moved;

    for (const auto& [path, content] : expected)
        moved[path.startsWith ("Drums/Toms") ? "Bank/" + path.fromFirstOccurrenceOf ("Drums/", false, false) : path] = content;

    const auto toms = root.getChildFile ("Drums/Toms");
    dragFromTo (treeRowCentre (toms), treeRowCentre (bank), false);
    EXPECT_EQ (testsupport::diskSnapshot (root), moved);
    EXPECT_TRUE (messages.empty());
    EXPECT_EQ (selectedFolder(), bank);
    EXPECT_EQ (shownTreeRows(), juce::StringArray ({ "Favorites", "Presets", "  Bank", "    Toms", "  Drums" }));

    // Into its own sub-folder: refused.
    dragFromTo (treeRowCentre (bank), treeRowCentre (bank.getChildFile ("Toms")), false);
    EXPECT_EQ (testsupport::diskSnapshot (root), moved);
}
