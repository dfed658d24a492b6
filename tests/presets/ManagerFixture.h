/*
 * Gives the panel tests a real PluginProcessor and MPresetManager working on files under a
 * temporary home. Helpers write presets by changing one parameter, saving the processor's state
 * and putting the old value back, so a later load shows up as a change of that parameter. Tests
 * reach straight into the panel's members and call its handlers by hand instead of waiting for
 * input or timers. The order of building and tearing down matters, since the panel works on the
 * processor through a raw pointer.
 */
#pragma once

#include <gtest/gtest.h>

#include <juce_gui_extra/juce_gui_extra.h>

#include "core/PluginProcessor.h"
#include "presets/MPresetManager.h"

#include "common/PresetFiles.h"
#include "common/TemporaryHome.h"
#include "core/ParameterIds.h"

#include <memory>
#include <utility>
#include <vector>

using testsupport::TemporaryHome;

// A processor and its preset panel over a temporary presets folder (which holds the
// "Default" preset the processor writes), with the message boxes captured.
class ManagerTest : public ::testing::Test
{
protected:
    // The one parameter the drive helpers read and write. Tests set a normalised 0.6 and expect to
    // read back a raw 0.6, so its range has to map 0 to 1 onto itself.
    static constexpr const char* driveId = ParameterIds::density;

    void SetUp() override
    {
        processor = std::make_unique<PluginProcessor>();
        makeManager();
    }

    void TearDown() override
    {
        // The panel goes first because it still points at the processor.
        manager.reset();
        processor.reset();
    }

    void makeManager()
    {
        // Assigning alone would build the new panel while the old one still exists. The reset ends
        // the old one first, so a test can see what outlives a panel.
        manager.reset();
        manager = std::make_unique<MPresetManager> (processor.get());
        // clang-format off
        manager->showMessage = [this] (const juce::String& title, const juce::String& text)
        {
            // clang-format on
            messages.push_back ({ title, text });
        };
        manager->setBounds (0, 0, 583, 248);
        root = manager->presetsRoot;
    }

    float drive() const { return processor->parameters.getRawParameterValue (driveId)->load(); }

    void setDrive (float value)
    {
        processor->parameters.getParameter (driveId)->setValueNotifyingHost (value);
    }

    // The live parameter ends up where it was, so writing a preset does not already produce the
    // value a test later expects from loading it.
    juce::MemoryBlock stateWithDrive (float value)
    {
        const auto before = drive();
        setDrive (value);
        juce::MemoryBlock data;
        processor->getStateInformation (data);
        setDrive (before);
        return data;
    }

    // A preset file relative to the presets folder, holding the state with the given Density.
    juce::File writePreset (const juce::String& relativePath, float driveValue = 0.5f)
    {
        const auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        const auto data = stateWithDrive (driveValue);
        EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        return file;
    }

    // A favourite outside the presets folder, holding the state with the given Density.
    juce::File addFavouriteOutsideThePresetsFolder (float driveValue)
    {
        const auto file = home.folder.getChildFile ("Elsewhere/O.Q482preset");
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        const auto data = stateWithDrive (driveValue);
        EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        manager->listModel.addFavourite (file.getFullPathName());
        return file;
    }

    juce::File makeFolder (const juce::String& relativePath)
    {
        const auto folder = root.getChildFile (relativePath);
        EXPECT_TRUE (folder.createDirectory().wasOk());
        return folder;
    }

    void listFolder (const juce::File& folder) { manager->folderSelected (folder); }

    void selectRowOf (const juce::File& file)
    {
        // A failed ASSERT leaves only this helper, not the calling test, but it does keep row -1
        // from being selected.
        const auto row = manager->listModel.indexOfFile (file);
        ASSERT_GE (row, 0) << file.getFullPathName();
        manager->listBox.selectRow (row);
    }

    juce::String stateName() const
    {
        return processor->getStateValue (presetNameEntryId, extraSection).toString();
    }

    juce::StringArray presetNamesIn (const juce::File& folder) const { return testsupport::namesIn (folder); }

    juce::File trashFiles() const { return home.trashFiles(); }

    // Declared first and so destroyed last: the processor and the panel find the temporary home in
    // place for their whole lives.
    TemporaryHome home;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<MPresetManager> manager;
    std::vector<std::pair<juce::String, juce::String>> messages;
    juce::File root;
};
