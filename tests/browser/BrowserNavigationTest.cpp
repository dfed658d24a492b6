#include "BrowserFixture.h"

// The name button opens the browser on the current preset's folder with its row selected; a
// folder chosen in the tree lists its presets, "Default" first, then by name ignoring case.
TEST_F (PresetBrowser, TheNameButtonOpensTheBrowserOnTheCurrentPresetsFolder)
{
    auto& p = presets();
    EXPECT_FALSE (p.isBrowserVisible());
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Default");

    openBrowser();
    EXPECT_TRUE (p.tree.isShowing());
    EXPECT_TRUE (p.listBox.isShowing());
    EXPECT_EQ (shownTreeRows(), juce::StringArray ({ "Favorites", "Presets", "  Drums", "    Toms" }));
    EXPECT_EQ (selectedFolder(), root);
    EXPECT_EQ (listedNames(), juce::StringArray ({ "Default", "bass", "Lead" }));
    EXPECT_EQ (p.listBox.getSelectedRow (0), 0);

    click (p.presetNameButton);
    EXPECT_FALSE (p.isBrowserVisible());

    // The editor the host gets is this same editor with its preset panel.
    closeEditor();
    std::unique_ptr<juce::AudioProcessorEditor> hostEditor (processor->createEditor());
    auto* built = dynamic_cast<PluginEditor*> (hostEditor.get());
    ASSERT_NE (built, nullptr);
    EXPECT_EQ (built->gui.presetManager.presetNameButton.getButtonText(), "Default");
    EXPECT_FALSE (built->gui.presetManager.isBrowserVisible());
}

TEST_F (PresetBrowser, AFolderClickedInTheTreeListsItsPresetsAndARowClickLoadsThatPreset)
{
    auto& p = presets();
    openBrowser();

    clickAt (treeRowCentre (root.getChildFile ("Drums")));
    EXPECT_EQ (selectedFolder(), root.getChildFile ("Drums"));
    EXPECT_EQ (listedNames(), juce::StringArray ({ "Kick", "Snare" }));
    EXPECT_EQ (p.listBox.getNumSelectedRows(), 0);

    processor->presetModified = true;
    ASSERT_NE (drive(), driveStoredIn (snare));

    clickAt (listRowPoint (snare));
    EXPECT_FLOAT_EQ (drive(), driveStoredIn (snare));
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Snare");
    EXPECT_EQ (stateName(), "Drums/Snare");
    EXPECT_FALSE (processor->presetModified);
    EXPECT_EQ (p.listBox.getSelectedRow (0), 1);
    EXPECT_TRUE (p.isBrowserVisible());

    // A double click loads and closes.
    doubleClickAt (listRowPoint (kick));
    EXPECT_FLOAT_EQ (drive(), driveStoredIn (kick));
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Kick");
    EXPECT_FALSE (p.isBrowserVisible());

    // Opening again shows the current preset's folder and row.
    openBrowser();
    EXPECT_EQ (selectedFolder(), root.getChildFile ("Drums"));
    EXPECT_EQ (p.listModel.getFile (p.listBox.getSelectedRow (0)), kick);
}

TEST_F (PresetBrowser, PreviousAndNextStepThroughTheCurrentFolderWithTheBrowserClosed)
{
    auto& p = presets();
    EXPECT_FALSE (p.isBrowserVisible());

    click (p.nextButton);
    EXPECT_EQ (p.presetNameButton.getButtonText(), "bass");
    click (p.nextButton);
    click (p.nextButton); // past the end: nothing
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Lead");
    EXPECT_FLOAT_EQ (drive(), driveStoredIn (lead));
    click (p.previousButton);
    EXPECT_EQ (p.presetNameButton.getButtonText(), "bass");
    EXPECT_FALSE (p.isBrowserVisible());
}

// Keys go to the focused part: the list's arrows step and load, Left hands over to the tree,
// whose arrows move the folder selection, Right loads the first row, Return closes.
TEST_F (PresetBrowser, ArrowsReturnAndLeftRightDriveTheListAndTheTree)
{
    auto& p = presets();
    openBrowser();
    ASSERT_TRUE (p.listBox.hasKeyboardFocus (true)) << "the list takes the focus when the browser opens";

    press (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (p.presetNameButton.getButtonText(), "bass");
    press (juce::KeyPress (juce::KeyPress::downKey));
    press (juce::KeyPress (juce::KeyPress::downKey)); // no wrap at the end
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Lead");
    EXPECT_FLOAT_EQ (drive(), driveStoredIn (lead));
    press (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (p.presetNameButton.getButtonText(), "bass");

    press (juce::KeyPress (juce::KeyPress::leftKey));
    EXPECT_TRUE (p.tree.hasKeyboardFocus (true));
    EXPECT_EQ (p.listBox.getNumSelectedRows(), 0);

    press (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (selectedFolder(), root.getChildFile ("Drums"));
    EXPECT_EQ (listedNames(), juce::StringArray ({ "Kick", "Snare" }));

    // Return in the tree folds a folder with sub-folders.
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (shownTreeRows(), juce::StringArray ({ "Favorites", "Presets", "  Drums" }));
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (shownTreeRows(), juce::StringArray ({ "Favorites", "Presets", "  Drums", "    Toms" }));

    press (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (p.presetNameButton.getButtonText(), "Kick");
    EXPECT_FLOAT_EQ (drive(), driveStoredIn (kick));
    EXPECT_TRUE (p.listBox.hasKeyboardFocus (true));

    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (p.isBrowserVisible());

    // Ctrl+S reaches the panel from the list too: it saves over the selected preset.
    openBrowser();
    ASSERT_TRUE (p.listBox.hasKeyboardFocus (true));
    processor->parameters.getParameter (driveId)->setValueNotifyingHost (0.9f);
    const auto changed = drive();
    press (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 's'));
    processor->parameters.getParameter (driveId)->setValueNotifyingHost (0.0f);
    p.loadPreset (kick);
    EXPECT_FLOAT_EQ (drive(), changed);
}

TEST_F (PresetBrowser, TheCloseButtonAndAClickElsewhereInTheEditorCloseTheBrowser)
{
    auto& p = presets();
    openBrowser();
    click (p.closeButton);
    EXPECT_FALSE (p.isBrowserVisible());

    openBrowser();
    clickAt (treeRowCentre (root.getChildFile ("Drums"))); // inside: stays open
    EXPECT_TRUE (p.isBrowserVisible());
    clickAt ({ 136.0f, 233.0f }); // a knob below the browser
    EXPECT_FALSE (p.isBrowserVisible());
    EXPECT_FALSE (p.saveAsPanel.isVisible());
}
