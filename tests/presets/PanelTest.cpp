/*
 * Checks the panel as a whole: its layout, the browser and save views, the keys, the favourites
 * view and the rebuilding of the folder tree. The tests call the same handlers and callbacks that
 * the controls use and then compare the tree, the list, the buttons and the loaded parameter
 * value. Presets are written with different parameter values, so the value after a load tells
 * which file was read. Many tests list another folder first, so that a later change of the list
 * can be seen.
 */
#include "ManagerFixture.h"

TEST_F (ManagerTest, LayoutFollowsThePanelSize)
{
    manager->setBounds (0, 0, 583, 248);

    // Positions are cut to whole pixels. Half of 583 is 291, so the tree and the list together end
    // at 582 and leave one column free. The arrows keep 4 pixels from the name button: 152 + 10 =
    // 162 against 166, and 166 + 249 = 415 against 419.
    EXPECT_EQ (manager->presetNameButton.getBounds(), juce::Rectangle<int> (166, 0, 249, 19));
    EXPECT_EQ (manager->previousButton.getBounds(), juce::Rectangle<int> (152, 0, 10, 20));
    EXPECT_EQ (manager->nextButton.getBounds(), juce::Rectangle<int> (419, 0, 10, 20));
    EXPECT_EQ (manager->tree.getBounds(), juce::Rectangle<int> (0, 19, 291, 200));
    EXPECT_EQ (manager->listBox.getBounds(), juce::Rectangle<int> (291, 19, 291, 200));
    EXPECT_EQ (manager->saveAsPanel.getBounds(), juce::Rectangle<int> (58, 74, 466, 99));
    EXPECT_EQ (manager->listBox.getRowHeight(), 19);
    EXPECT_EQ (manager->tree.getIndentSize(), 17);
    EXPECT_EQ (manager->newFolderButton.getBounds(), juce::Rectangle<int> (0, 223, 97, 24));
    EXPECT_EQ (manager->closeButton.getBounds(), juce::Rectangle<int> (485, 223, 97, 24));

    manager->setBounds (0, 0, 583, 0);
    // A panel without height must still give rows of at least one pixel.
    EXPECT_EQ (manager->listBox.getRowHeight(), 1);
}

TEST_F (ManagerTest, TreeItemsGetTheirWidthFromTheirDepth)
{
    makeFolder ("Bank/Sub");
    manager->rebuildTree (root);
    // Sized after the rebuild, so the layout has the new items to hand their widths to. The round
    // numbers make the expected values easy to follow.
    manager->setBounds (0, 0, 1000, 400);

    auto* bank = manager->findTreeItemForFile (manager->tree.getRootItem(), root.getChildFile ("Bank"));
    auto* sub = manager->findTreeItemForFile (manager->tree.getRootItem(), root.getChildFile ("Bank/Sub"));
    ASSERT_NE (bank, nullptr);
    ASSERT_NE (sub, nullptr);

    EXPECT_EQ (manager->tree.getIndentSize(), 30);
    // The width is 300 plus one indent of 30 per level. Sub is on level 3 and gets 390, Bank on
    // level 2 gets 360, and the favourites entry on level 1 gets 330.
    EXPECT_EQ (sub->itemWidth, 300 + 3 * 30);
    EXPECT_EQ (bank->itemWidth, 300 + 2 * 30);
    EXPECT_EQ (manager->favouritesItem->itemWidth, 330);
    EXPECT_EQ (sub->itemHeight, 32);
}

TEST_F (ManagerTest, TheNameButtonTogglesTheBrowserAndRevealsTheCurrentPreset)
{
    const auto kick = writePreset ("Drums/Kick.Q482preset");
    manager->loadPreset (kick);
    // Moves the list away from Drums, so that opening the browser has to bring it back to the
    // folder of the loaded preset.
    listFolder (root);
    EXPECT_FALSE (manager->isBrowserVisible());
    EXPECT_TRUE (manager->presetNameButton.isVisible());
    EXPECT_FALSE (manager->tree.isVisible());

    manager->onPresetNameClicked();

    EXPECT_TRUE (manager->isBrowserVisible());
    EXPECT_TRUE (manager->tree.isVisible());
    EXPECT_FALSE (manager->saveAsPanel.isVisible());
    EXPECT_FALSE (manager->overwritePanel.isVisible());
    EXPECT_EQ (manager->listModel.folder, kick.getParentDirectory());
    EXPECT_EQ (manager->listBox.getSelectedRow (0), manager->listModel.indexOfFile (kick));
    EXPECT_EQ (manager->browserDimAlpha, 0.7f);

    manager->onSaveAsClicked();
    EXPECT_TRUE (manager->saveAsPanel.isVisible());
    EXPECT_EQ (manager->saveAsPanel.editor.getText(), "New Preset");

    // Closing the browser while the save panel is open must hide that panel too and reset the
    // dimming from 0.7 to 0.
    manager->onPresetNameClicked();
    EXPECT_FALSE (manager->isBrowserVisible());
    EXPECT_FALSE (manager->saveAsPanel.isVisible());
    EXPECT_EQ (manager->browserDimAlpha, 0.0f);
}

TEST_F (ManagerTest, ADoubleClickLoadsAndClosesTheBrowser)
{
    const auto lead = writePreset ("Lead.Q482preset", 0.6f);
    manager->setBrowserVisible (true);
    listFolder (root);

    // Calls the callback the panel installed in the model, so no mouse position is involved.
    manager->listModel.onRowDoubleClicked (lead);

    EXPECT_NEAR (drive(), 0.6f, 1.0e-3f);
    EXPECT_FALSE (manager->isBrowserVisible());
}

TEST_F (ManagerTest, RightInTheTreeSelectsAndLoadsTheFirstRow)
{
    // The two values tell the presets apart: 0.1 proves that the first row was loaded and not
    // merely selected.
    writePreset ("Bank/A.Q482preset", 0.1f);
    writePreset ("Bank/B.Q482preset", 0.2f);
    listFolder (root.getChildFile ("Bank"));

    EXPECT_TRUE (manager->handleTreeKey (juce::KeyPress (juce::KeyPress::rightKey)));

    EXPECT_EQ (manager->listBox.getSelectedRow (0), 0);
    EXPECT_EQ (manager->currentPresetFile, root.getChildFile ("Bank/A.Q482preset"));
    EXPECT_NEAR (drive(), 0.1f, 1.0e-3f);

    // The same key with Shift held is a different key press and is left for others to handle.
    EXPECT_FALSE (manager->handleTreeKey (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
}

TEST_F (ManagerTest, InFavouritesModeLeftDisablesDeleteAndARowClickEnablesIt)
{
    const auto lead = writePreset ("Lead.Q482preset");
    manager->listModel.addFavourite (lead.getFullPathName());
    // Passing this folder to folderSelected switches the list to favourites mode instead of
    // listing files from a directory.
    listFolder (manager->favouritesFolder);
    ASSERT_EQ (manager->listModel.getNumRows(), 1);

    // Run before the Left key so that the button is known to be enabled, which makes the later
    // check a real change.
    manager->listModel.onRowClicked (lead);
    EXPECT_TRUE (manager->deleteButton.isEnabled());

    manager->handleListKey (juce::KeyPress (juce::KeyPress::leftKey));
    EXPECT_FALSE (manager->deleteButton.isEnabled());
}

TEST_F (ManagerTest, UnstarringInTheFavouritesViewDropsThePresetFromIt)
{
    const auto a = writePreset ("A.Q482preset");
    const auto b = writePreset ("B.Q482preset");
    manager->listModel.addFavourite (a.getFullPathName());
    manager->listModel.addFavourite (b.getFullPathName());
    listFolder (manager->favouritesFolder);
    ASSERT_EQ (manager->listModel.getNumRows(), 2);

    // The favourite has to be gone before the refresh, which lists the favourites again as they
    // are then stored.
    manager->listModel.removeFavourite (a.getFullPathName());
    manager->refreshAfterFavouriteToggle (a);

    EXPECT_TRUE (manager->listModel.favouritesMode);
    EXPECT_EQ (manager->listModel.getNumRows(), 1);
    EXPECT_EQ (manager->listModel.indexOfFile (b), 0);
    EXPECT_TRUE (manager->favouritesItem->isSelected());
    // B moves up from row 1 to row 0, and the selection must not settle on it just because it took
    // A's place.
    EXPECT_EQ (manager->listBox.getNumSelectedRows(), 0);
}

TEST_F (ManagerTest, FavouritesSurviveANewPanel)
{
    const auto a = writePreset ("A.Q482preset");
    manager->listModel.addFavourite (a.getFullPathName());

    // The old panel is gone before the new one is built, so the favourite can only come back from
    // what was stored outside the panel.
    makeManager();

    EXPECT_TRUE (manager->listModel.isFavourite (a.getFullPathName()));
    EXPECT_TRUE (home.folder.getChildFile (".config/Vantorel").isDirectory());
}

TEST_F (ManagerTest, RebuildingTheTreeUnderAPaintedViewLeavesNoRowOnAnOldItem)
{
    makeFolder ("Bank/Sub");
    makeFolder ("Drums");
    manager->setBounds (0, 0, 583, 248);
    manager->setBrowserVisible (true);
    // Row components come into being during layout, so the layout is forced and the panel painted
    // before the tree is rebuilt. The assertion below makes sure there really are rows that could
    // hold on to old items.
    manager->tree.updateLayoutNow();
    manager->createComponentSnapshot (manager->getLocalBounds());
    ASSERT_GT (manager->tree.getNumRowComponents(), 0);

    // Each rebuild replaces the items under rows that were just painted, and the repaint that
    // follows would touch an old item if a row still pointed to it.
    for (int i = 0; i < 3; ++i)
    {
        manager->rebuildTree (root.getChildFile ("Bank/Sub"));
        manager->resized();
        manager->tree.updateLayoutNow();
        manager->createComponentSnapshot (manager->getLocalBounds());
    }

    EXPECT_TRUE (manager->tree.getSelectedItem (0) != nullptr);
    EXPECT_EQ (manager->tree.getSelectedItem (0)->file, root.getChildFile ("Bank/Sub"));
    EXPECT_EQ (manager->listModel.folder, root.getChildFile ("Bank/Sub"));

    // Looks up the component through the current item of the row, which finds nothing if the row
    // still belongs to an item from an earlier tree.
    for (int row = 0; row < manager->tree.getNumRowsInTree(); ++row)
        EXPECT_NE (manager->tree.getItemComponent (manager->tree.getItemOnRow (row)), nullptr);
}
