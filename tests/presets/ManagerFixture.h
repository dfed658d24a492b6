#pragma once

#include <gtest/gtest.h>

#include <juce_gui_extra/juce_gui_extra.h>

#include "core/PluginProcessor.h"
#include "presets/MPresetManager.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A fresh home folder for one test ($HOME and the XDG overrides), restored and removed after.
class TemporaryHome
{
public:
    TemporaryHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("q482-manager-home-", "", false)),
          previousHome (read ("HOME")),
          previousDataHome (read ("XDG_DATA_HOME")),
          previousConfigHome (read ("XDG_CONFIG_HOME"))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_DATA_HOME");
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        restore ("HOME", previousHome);
        restore ("XDG_DATA_HOME", previousDataHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
        folder.deleteRecursively (false);
    }

    const juce::File folder;

private:
    const std::optional<std::string> previousHome, previousDataHome, previousConfigHome;

    static std::optional<std::string> read (const char* name)
    {
        if (const auto* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void restore (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};

// A processor and its preset panel over a temporary presets folder (which holds the
// "Default" preset the processor writes), with the message boxes captured.
class ManagerTest : public ::testing::Test
{
protected:
    static constexpr const char* driveId = "kv_q482_drive_sldr";

    void SetUp() override
    {
        processor = std::make_unique<PluginProcessor>();
        makeManager();
    }

    void TearDown() override
    {
        manager.reset();
        processor.reset();
    }

    void makeManager()
    {
        manager.reset();
        manager = std::make_unique<MPresetManager> (processor.get());
        manager->showMessage = [this] (const juce::String& title, const juce::String& text)
        {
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

    juce::File makeFolder (const juce::String& relativePath)
    {
        const auto folder = root.getChildFile (relativePath);
        EXPECT_TRUE (folder.createDirectory().wasOk());
        return folder;
    }

    void listFolder (const juce::File& folder) { manager->folderSelected (folder); }

    void selectRowOf (const juce::File& file)
    {
        const auto row = manager->listModel.indexOfFile (file);
        ASSERT_GE (row, 0) << file.getFullPathName();
        manager->listBox.selectRow (row);
    }

    juce::String stateName() const
    {
        return processor->getStateValue (presetNameEntryId, extraSection).toString();
    }

    juce::StringArray presetNamesIn (const juce::File& folder) const
    {
        juce::StringArray names;

        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());

        names.sort (false);
        return names;
    }

    juce::File trashFiles() const { return home.folder.getChildFile (".local/share/Trash/files"); }

    TemporaryHome home;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<MPresetManager> manager;
    std::vector<std::pair<juce::String, juce::String>> messages;
    juce::File root;
};
