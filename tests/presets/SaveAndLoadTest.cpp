#include "ManagerFixture.h"

#include "presets/PresetFileOps.h"

namespace
{
    struct SaveAsCase
    {
        const char* typed;
        const char* expectedFile;   // nullptr: refused with "Please enter a name."
    };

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
}

TEST_F (ManagerTest, SaveAsCleansTypedNamesAndWritesOnlyInsideTheListedFolder)
{
    const auto folder = makeFolder ("Bank");

    for (const auto& c : saveAsCases)
    {
        SCOPED_TRACE (c.typed);
        messages.clear();
        listFolder (folder);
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
        file.deleteFile();
    }

    // Nothing escaped into the presets folder or its parent.
    EXPECT_FALSE (root.getChildFile ("x.Q482preset").exists());
    EXPECT_FALSE (root.getParentDirectory().getChildFile ("x.Q482preset").exists());
}

TEST_F (ManagerTest, SaveAsNeverOverwritesAndNumbersCollisions)
{
    listFolder (root);
    const auto existing = root.getChildFile ("New Preset.Q482preset");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    manager->savePresetAs ("New Preset");
    manager->savePresetAs ("New Preset");

    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    EXPECT_TRUE (root.getChildFile ("New Preset(2).Q482preset").existsAsFile());
    EXPECT_TRUE (root.getChildFile ("New Preset(3).Q482preset").existsAsFile());
    EXPECT_EQ (stateName(), "New Preset(3)");
    EXPECT_TRUE (messages.empty());
}

TEST_F (ManagerTest, SaveAsRefusesAFolderOutsideThePresets)
{
    const auto outside = home.folder.getChildFile ("Elsewhere");
    ASSERT_TRUE (outside.createDirectory().wasOk());
    manager->listModel.setFolder (outside);

    manager->savePresetAs ("Escape");

    ASSERT_EQ (messages.size(), 1u);
    EXPECT_EQ (messages[0].second, "Destination folder is invalid.");
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (ManagerTest, SaveAsInFavouritesModeWritesIntoTheFolderListedBefore)
{
    const auto folder = makeFolder ("Bank");
    listFolder (folder);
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
    processor->presetModified = true;

    manager->loadPreset (kick);

    EXPECT_NEAR (drive(), 0.75f, 1.0e-3f);
    EXPECT_EQ (stateName(), "Drums/Kick");
    EXPECT_EQ (manager->presetNameButton.getButtonText(), "Kick");
    EXPECT_EQ (manager->currentPresetFile, kick);
    EXPECT_EQ (manager->userPresetChanged, 1);
    EXPECT_FALSE (processor->presetModified);
}

TEST_F (ManagerTest, ACorruptPresetFileLoadsNothing)
{
    const auto good = writePreset ("Good.Q482preset", 0.3f);
    manager->loadPreset (good);
    manager->userPresetChanged = 0;

    juce::MemoryBlock before;
    processor->getStateInformation (before);

    const auto broken = root.getChildFile ("Broken.Q482preset");
    const auto full = stateWithDrive (0.9f);
    const juce::MemoryBlock truncatedChunk (full.getData(), full.getSize() / 2);
    juce::MemoryBlock foreignChunk;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHER"), foreignChunk);

    for (const auto& content : { juce::MemoryBlock ("garbage", 7), truncatedChunk, foreignChunk, juce::MemoryBlock() })
    {
        ASSERT_TRUE (broken.replaceWithData (content.getData(), content.getSize()) || content.isEmpty());
        manager->loadPreset (broken);

        juce::MemoryBlock after;
        processor->getStateInformation (after);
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

    manager->buttonClicked (&manager->nextButton);
    EXPECT_EQ (manager->currentPresetFile, c);
    EXPECT_EQ (manager->listModel.folder, b.getParentDirectory());
    EXPECT_EQ (manager->listBox.getSelectedRow (0), manager->listModel.indexOfFile (c));

    manager->buttonClicked (&manager->previousButton);
    manager->buttonClicked (&manager->previousButton);
    EXPECT_EQ (manager->currentPresetFile, a);
    EXPECT_NEAR (drive(), 0.1f, 1.0e-3f);

    manager->buttonClicked (&manager->previousButton);
    EXPECT_EQ (manager->currentPresetFile, a);
    EXPECT_EQ (stateName(), "Bank/A");
}

TEST_F (ManagerTest, ListKeysLoadTheRowTheyMoveTo)
{
    writePreset ("Bank/A.Q482preset", 0.1f);
    const auto b = writePreset ("Bank/B.Q482preset", 0.2f);
    listFolder (root.getChildFile ("Bank"));

    manager->handleListKey (juce::KeyPress (juce::KeyPress::downKey));
    manager->handleListKey (juce::KeyPress (juce::KeyPress::downKey));
    manager->handleListKey (juce::KeyPress (juce::KeyPress::downKey));

    EXPECT_EQ (manager->currentPresetFile, b);
    EXPECT_NEAR (drive(), 0.2f, 1.0e-3f);
}

TEST_F (ManagerTest, ReadingTheStateShowsItsPresetName)
{
    processor->setStateValue ("Drums/Kick", presetNameEntryId, extraSection);
    manager->updatePresetNameFromState();
    EXPECT_EQ (manager->presetNameButton.getButtonText(), "Kick");
    EXPECT_EQ (manager->currentPresetFile, root.getChildFile ("Drums/Kick.Q482preset"));
}

TEST_F (ManagerTest, SaveOverwritesWhatTheQuestionNamedEvenWhenTheSelectionChanged)
{
    const auto a = writePreset ("A.Q482preset", 0.1f);
    const auto b = writePreset ("B.Q482preset", 0.2f);
    const auto bBytes = b.loadFileAsString();
    setDrive (0.9f);
    listFolder (root);

    selectRowOf (a);
    manager->onSaveClicked();
    EXPECT_EQ (manager->overwritePanel.message, "Overwrite the preset 'A'?");
    EXPECT_FALSE (manager->overwritePanel.infoOnly);

    selectRowOf (b);
    manager->overwritePanel.onConfirm();

    EXPECT_EQ (b.loadFileAsString(), bBytes);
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

    manager->onSaveClicked();
    EXPECT_EQ (manager->overwritePanel.message, "Pick a preset to save!");
    EXPECT_TRUE (manager->overwritePanel.infoOnly);
    EXPECT_TRUE (manager->overwritePanel.isVisible());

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

    EXPECT_FALSE (manager->keyPressed (juce::KeyPress ('s')));
    EXPECT_TRUE (manager->keyPressed (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)));

    setDrive (0.0f);
    manager->loadPreset (a);
    EXPECT_NEAR (drive(), 0.6f, 1.0e-3f);
}
