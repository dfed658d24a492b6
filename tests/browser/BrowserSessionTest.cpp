#include "BrowserFixture.h"

namespace
{
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

const juce::KeyPress ctrlS ('s', juce::ModifierKeys::ctrlModifier, 's');
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);
} // namespace

// A star changes the favourite only: what Save and Ctrl+S act on stays the current preset.
TEST_F (PresetBrowser, AStarClickLeavesTheSelectionThatSaveActsOn)
{
    auto& p = presets();
    openBrowser();
    clickAt (listRowPoint (bass));
    ASSERT_EQ (p.presetNameButton.getButtonText(), "bass");

    const auto leadBefore = bytesOf (lead);

    clickAt (listRowPoint (lead, true));
    EXPECT_TRUE (p.listModel.isFavourite (lead.getFullPathName()));
    EXPECT_EQ (p.listModel.getFile (p.listBox.getSelectedRow (0)).getFullPathName(), bass.getFullPathName())
        << "the star moved the selection";

    click (p.saveButton);
    EXPECT_EQ (p.overwritePanel.message, "Overwrite the preset 'bass'?");
    click (p.overwritePanel.cancelButton);

    // A row click gives the list the focus; Ctrl+S there saves over the selected preset.
    clickAt (listRowPoint (bass));
    ASSERT_TRUE (p.listBox.hasKeyboardFocus (true));
    processor->parameters.getParameter (driveId)->setValueNotifyingHost (0.9f);
    const auto sound = drive();
    clickAt (listRowPoint (lead, true));
    press (ctrlS);
    EXPECT_EQ (bytesOf (lead), leadBefore) << "Lead was overwritten";

    processor->parameters.getParameter (driveId)->setValueNotifyingHost (0.0f);
    p.loadPreset (bass);
    EXPECT_FLOAT_EQ (drive(), sound) << "Ctrl+S did not save bass";
}

// Return confirms and Escape cancels an open question; Escape with nothing open closes the browser.
TEST_F (PresetBrowser, ReturnAndEscapeAnswerTheQuestionsAndEscapeClosesTheBrowser)
{
    auto& p = presets();
    openBrowser();
    clickAt (listRowPoint (lead));

    click (p.deleteButton);
    ASSERT_TRUE (p.deletePanel.isVisible());
    press (escapeKey);
    EXPECT_FALSE (p.deletePanel.isVisible());
    EXPECT_TRUE (lead.existsAsFile());
    EXPECT_TRUE (p.isBrowserVisible()) << "Escape closed the browser along with the question";

    click (p.deleteButton);
    ASSERT_TRUE (p.deletePanel.isVisible());
    press (returnKey);
    EXPECT_FALSE (p.deletePanel.isVisible());
    EXPECT_FALSE (lead.exists()) << "Return did not confirm the delete";
    EXPECT_TRUE (home.trashFiles().getChildFile ("Lead.Q482preset").existsAsFile());

    clickAt (listRowPoint (bass));
    processor->parameters.getParameter (driveId)->setValueNotifyingHost (0.95f);
    const auto changed = drive();
    click (p.saveButton);
    ASSERT_TRUE (p.overwritePanel.isVisible());
    press (escapeKey);
    EXPECT_FALSE (p.overwritePanel.isVisible());
    EXPECT_TRUE (p.isBrowserVisible());

    click (p.saveButton);
    ASSERT_TRUE (p.overwritePanel.isVisible());
    press (returnKey);
    EXPECT_FALSE (p.overwritePanel.isVisible());
    processor->parameters.getParameter (driveId)->setValueNotifyingHost (0.0f);
    p.loadPreset (bass);
    EXPECT_FLOAT_EQ (drive(), changed) << "Return did not confirm the overwrite";

    if (! p.isBrowserVisible())
        openBrowser();

    press (escapeKey);
    EXPECT_FALSE (p.isBrowserVisible());
}

// Keys meant for the host never go to a control the user only clicked: a Return after a
// switch click does not click it again, and knobs and switches keep no keyboard focus.
TEST_F (PresetBrowser, ClickedSwitchesAndKnobsKeepNoKeyboardFocus)
{
    auto& gui = editor->gui;

    for (const auto* id : { ParameterIds::airOn, ParameterIds::split })
    {
        auto* control = gui.findSwitch (id);
        ASSERT_NE (control, nullptr) << id;
        const auto* value = processor->parameters.getRawParameterValue (id);
        const auto before = value->load();

        click (*control);
        const auto after = value->load();
        EXPECT_NE (after, before) << id << ": the click did not toggle the switch";
        EXPECT_FALSE (control->hasKeyboardFocus (true)) << id;

        press (juce::KeyPress (juce::KeyPress::returnKey));
        press (juce::KeyPress (juce::KeyPress::spaceKey));
        EXPECT_EQ (value->load(), after) << id << ": a key toggled the clicked switch";
    }

    for (const auto* id : { ParameterIds::bandGain500, ParameterIds::density })
    {
        auto* knob = gui.findKnob (id);
        ASSERT_NE (knob, nullptr) << id;
        click (*knob);
        EXPECT_FALSE (knob->hasKeyboardFocus (true)) << id;
    }
}

// Deleting the current preset and stepping goes on from where it stood (rows: Default, bass,
// Lead): Next never falls back to the top of the folder and replaces the sound with "Default",
// and past the end nothing loads.
TEST_F (PresetBrowser, StepsAfterDeletingTheCurrentPresetGoOnFromWhereItStood)
{
    struct Case
    {
        const char* deleted;
        int delta;
        const char* loaded; // nullptr: nothing loads, the sound stays
    };
    const Case cases[] = { { "bass", 1, "Lead" }, { "Lead", -1, "bass" }, { "Lead", 1, nullptr } };

    auto& p = presets();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.deleted) + (c.delta > 0 ? " then Next" : " then Previous"));
        // Each case starts from the fixture's three rows.
        writePreset ("bass.Q482preset", 0.3f);
        writePreset ("Lead.Q482preset", 0.6f);
        const auto deleted = root.getChildFile (juce::String (c.deleted) + ".Q482preset");

        openBrowser();
        clickAt (listRowPoint (deleted));
        ASSERT_EQ (p.presetNameButton.getButtonText(), juce::String (c.deleted));
        processor->parameters.getParameter (driveId)->setValueNotifyingHost (0.95f);
        const auto tweaked = drive();

        click (p.deleteButton);
        click (p.deletePanel.confirmButton);
        ASSERT_FALSE (deleted.exists());
        click (p.closeButton);

        click (c.delta > 0 ? p.nextButton : p.previousButton);

        if (c.loaded != nullptr)
        {
            EXPECT_EQ (p.presetNameButton.getButtonText(), juce::String (c.loaded));
        }
        else
        {
            EXPECT_FLOAT_EQ (drive(), tweaked) << "a preset the user did not ask for was loaded";
            EXPECT_NE (p.presetNameButton.getButtonText(), "Default");
        }
    }
}

// Only the presets folder's own Default is protected: one saved in a sub-folder is an ordinary
// preset that can be renamed and deleted, so nothing is created that the browser cannot remove.
TEST_F (PresetBrowser, ADefaultSavedInASubFolderCanBeRenamedAndDeleted)
{
    auto& p = presets();
    openBrowser();
    clickAt (treeRowCentre (root.getChildFile ("Drums")));
    click (p.saveAsButton);
    type ("Default");
    press (juce::KeyPress (juce::KeyPress::returnKey));

    const auto saved = root.getChildFile ("Drums/Default.Q482preset");
    ASSERT_TRUE (saved.existsAsFile());

    openBrowser();
    clickAt (listRowPoint (saved));
    click (p.renameButton);
    EXPECT_FALSE (p.renameRefusalPanel.isVisible()) << p.renameRefusalPanel.message;
    ASSERT_TRUE (p.renamePanel.isVisible());
    press (juce::KeyPress (juce::KeyPress::escapeKey));

    click (p.deleteButton);
    EXPECT_EQ (p.deletePanel.message, "Delete preset 'Default'?");
    click (p.deletePanel.confirmButton);
    EXPECT_FALSE (saved.exists());
    EXPECT_TRUE (root.getChildFile ("Default.Q482preset").existsAsFile());

    // The presets folder's own Default stays protected.
    clickAt (treeRowCentre (root));
    clickAt (listRowPoint (root.getChildFile ("Default.Q482preset")));
    click (p.deleteButton);
    EXPECT_EQ (p.deletePanel.message, "Cannot delete the Default Preset!");
}

// A delete in the Favorites view leaves the browser in that view: the list, the tree's
// selection and the buttons agree.
TEST_F (PresetBrowser, DeletingInTheFavoritesViewStaysInThatView)
{
    auto& p = presets();
    openBrowser();
    clickAt (listRowPoint (lead, true));
    clickAt (listRowPoint (bass, true));
    clickAt (favouritesRowCentre());
    ASSERT_TRUE (p.listModel.favouritesMode);

    clickAt (listRowPoint (lead));
    click (p.deleteButton);
    click (p.deletePanel.confirmButton);
    ASSERT_FALSE (lead.exists());

    EXPECT_TRUE (p.listModel.favouritesMode);
    EXPECT_EQ (listedNames(), juce::StringArray ({ "bass" }));
    EXPECT_EQ (p.tree.getSelectedItem (0), p.favouritesItem);
    EXPECT_FALSE (p.newFolderButton.isEnabled());
    EXPECT_FALSE (p.deleteButton.isEnabled()) << "no row is selected after the delete";
}
