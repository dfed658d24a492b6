#pragma once

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "presets/MPresetManager.h"

#include "common/Display.h"
#include "common/MessageLoop.h"
#include "common/PresetFiles.h"
#include "common/ShownTreeRows.h"
#include "common/StringPrinters.h"
#include "common/TemporaryHome.h"
#include "core/ParameterIds.h"

#include <map>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

// The real editor of a processor in a window on the (Xvfb) display, over a small presets folder
// in a temporary home, driven by mouse and key events that go through the window's peer the way
// the windowing system delivers them.
//
//   Presets/Default, bass, Lead (Density 0.3, 0.6), Drums/Kick, Drums/Snare (0.2, 0.8), Drums/Toms/
class PresetBrowser : public ::testing::Test
{
protected:
    static constexpr const char* driveId = ParameterIds::density;

    void SetUp() override
    {
        if (! testsupport::hasDisplay())
            GTEST_SKIP() << "needs a display";

        testsupport::tolerateXErrors();
        juce::ModifierKeys::currentModifiers = {};

        processor = std::make_unique<PluginProcessor>(); // writes and loads "Default"
        root = home.presetsFolder();
        ASSERT_TRUE (root.getChildFile ("Default.Q482preset").existsAsFile());

        // clang-format off
        bass  = writePreset ("bass.Q482preset", 0.3f);
        lead  = writePreset ("Lead.Q482preset", 0.6f);
        kick  = writePreset ("Drums/Kick.Q482preset", 0.2f);
        // clang-format on
        snare = writePreset ("Drums/Snare.Q482preset", 0.8f);
        testsupport::addFolder (root, "Drums/Toms");

        openEditor();
    }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
        juce::ModifierKeys::currentModifiers = {};
    }

    void openEditor()
    {
        // The editor asks the desktop where the pointer is; here it is where the last event was
        // sent, so tests running side by side on one display never move each other's pointer.
        auto environment = PluginEditor::systemEnvironment();
        environment.mousePosition = [this]() -> std::optional<juce::Point<int>> { return pointer; };
        editor = std::make_unique<PluginEditor> (*processor, environment);
        editor->setSize (1167, 332);
        editor->addToDesktop (0);
        editor->setVisible (true);
        peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);

        auto capture = [this] (const juce::String& title, const juce::String& text) { messages.push_back ({ title, text }); };
        presets().showMessage = capture;
        presets().tree.onDropWarning = capture;
        testsupport::pumpMessages (50);
    }

    void closeEditor()
    {
        editor.reset();
        peer = nullptr;
        testsupport::runPendingMessages();
    }

    MPresetManager& presets() { return editor->gui.presetManager; }

    //==============================================================================
    float drive() const { return processor->parameters.getRawParameterValue (driveId)->load(); }

    // A preset file holding the processor's state with the given normalised Density; returns the
    // file and remembers the value that loading it gives.
    juce::File writePreset (const juce::String& relativePath, float normalisedDrive)
    {
        auto* parameter = processor->parameters.getParameter (driveId);
        const auto before = parameter->getValue();
        parameter->setValueNotifyingHost (normalisedDrive);
        const auto plain = drive();
        juce::MemoryBlock data;
        processor->getStateInformation (data);
        parameter->setValueNotifyingHost (before);

        const auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        driveOf[file.getFullPathName()] = plain;
        return file;
    }

    float driveStoredIn (const juce::File& file) { return driveOf.at (file.getFullPathName()); }

    juce::String stateName() const { return processor->getStateValue (presetNameEntryId, extraSection).toString(); }

    //==============================================================================
    // Another window on the same display (a test running beside this one) may have taken the
    // input focus; the window gets it back the way a click on its title would give it, and then
    // its own focused component again.
    void focusWindow()
    {
        for (int i = 0; i < 50 && ! peer->isFocused(); ++i)
        {
            peer->grabFocus();
            testsupport::pumpMessages (10);
        }
    }

    // Mouse events in editor coordinates, through the peer.
    void mouseEvent (juce::Point<float> at, juce::ModifierKeys mods)
    {
        pointer = editor->localPointToGlobal (at).roundToInt();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime);
        eventTime += 10;
    }

    juce::Point<float> inEditor (juce::Component& c, juce::Point<int> local) const
    {
        return editor->getLocalPoint (&c, local).toFloat();
    }

    // A click also brings the window the input focus, as a window manager would.
    void clickAt (juce::Point<float> at, juce::ModifierKeys extra = {})
    {
        focusWindow();
        mouseEvent (at, extra);
        mouseEvent (at, extra.withFlags (juce::ModifierKeys::leftButtonModifier));
        mouseEvent (at, extra);
        testsupport::pumpMessages (20);
        eventTime += 1000; // the next click is a click of its own, never a double click
    }

    // clang-format off
    void click (juce::Component& c)                            { clickAt (inEditor (c, c.getLocalBounds().getCentre())); }
    void click (juce::Component& c, juce::Point<int> local)    { clickAt (inEditor (c, local)); }
    // clang-format on

    void doubleClickAt (juce::Point<float> at)
    {
        for (int i = 0; i < 2; ++i)
        {
            mouseEvent (at, juce::ModifierKeys::leftButtonModifier);
            mouseEvent (at, {});
        }

        testsupport::pumpMessages (20);
        eventTime += 1000;
    }

    // Presses at one point, moves there in steps with the button down, releases.
    void dragFromTo (juce::Point<float> from, juce::Point<float> to, bool shift)
    {
        const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        mouseEvent (from, {});
        mouseEvent (from, held);

        for (int step = 1; step <= 10; ++step)
        {
            mouseEvent (from + (to - from) * ((float) step / 10.0f), held);
            testsupport::pumpMessages (5);
        }

        EXPECT_TRUE (presets().isDragAndDropActive()) << "the drag did not start";

        // The drop reads the modifier keys as they are when the button is released.
        juce::ModifierKeys::currentModifiers = shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
        mouseEvent (to, shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys());

        // The toolkit lets the finished drag's image go on its next 200 ms tick; until then no
        // new drag can start from the same list.
        // A refused drop's image slides back in a window of its own; it must be gone before the
        // toolkit shuts down, which closes the display first.
        for (int i = 0; i < 300 && (presets().isDragAndDropActive() || juce::Desktop::getInstance().getAnimator().isAnimating()); ++i)
            testsupport::pumpMessages (10);

        testsupport::runPendingMessages();
        juce::ModifierKeys::currentModifiers = {};
        eventTime += 1000;
    }

    // A key as the window receives it: to the focused component, then up its parents.
    bool press (const juce::KeyPress& key)
    {
        focusWindow();
        const auto used = peer->handleKeyPress (key);
        testsupport::pumpMessages (20);
        return used;
    }

    void type (const juce::String& text)
    {
        focusWindow();

        for (auto c : text)
            peer->handleKeyPress (juce::KeyPress ((int) c, {}, c));

        testsupport::pumpMessages (20);
    }

    //==============================================================================
    // Where a tree folder and a list row are on screen.
    juce::Point<float> treeRowCentre (const juce::File& folder)
    {
        auto& tree = presets().tree;
        tree.updateLayoutNow();

        for (int i = 0; i < tree.getNumRowsInTree(); ++i)
        {
            auto* item = tree.getItemOnRow (i);

            if (item != nullptr && item->file == folder && item != presets().favouritesItem)
            {
                const auto r = item->getItemPosition (true);
                return inEditor (tree, { r.getX() + 30, r.getY() + item->itemHeight / 2 });
            }
        }

        ADD_FAILURE() << "no tree row for " << folder.getFullPathName();
        return {};
    }

    juce::Point<float> favouritesRowCentre()
    {
        auto& tree = presets().tree;
        tree.updateLayoutNow();
        auto* item = presets().favouritesItem;
        const auto r = item->getItemPosition (true);
        return inEditor (tree, { r.getX() + 30, r.getY() + item->itemHeight / 2 });
    }

    juce::Point<float> listRowPoint (const juce::File& file, bool onStar = false)
    {
        auto& list = presets().listBox;
        const auto row = presets().listModel.indexOfFile (file);

        if (row < 0)
        {
            ADD_FAILURE() << "no list row for " << file.getFullPathName();
            return {};
        }

        list.scrollToEnsureRowIsOnscreen (row);
        const auto r = list.getRowPosition (row, true);
        const auto h = list.getRowHeight();
        const auto pad = juce::jmax (h / 8, 2);
        const auto side = juce::jmax (h - 2 * pad, 14);

        return onStar ? inEditor (list, { r.getX() + pad + side / 2, r.getY() + pad + side / 2 })
                      : inEditor (list, { r.getX() + r.getWidth() / 2, r.getCentreY() });
    }

    juce::StringArray listedNames()
    {
        juce::StringArray names;

        for (const auto& f : presets().listModel.files)
            names.add (f.getFileNameWithoutExtension());

        return names;
    }

    juce::StringArray shownTreeRows()
    {
        presets().tree.updateLayoutNow();
        return testsupport::shownTreeRows (presets().tree, presets().favouritesItem);
    }

    juce::File selectedFolder()
    {
        if (auto* item = presets().tree.getSelectedItem (0))
            return item->file;

        return {};
    }

    void openBrowser()
    {
        click (presets().presetNameButton);
        ASSERT_TRUE (presets().isBrowserVisible());
    }

    testsupport::TemporaryHome home { "q482-browser-home-" };
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<PluginEditor> editor;
    juce::ComponentPeer* peer = nullptr;
    juce::Point<int> pointer;
    juce::File root, bass, lead, kick, snare;
    std::map<juce::String, float> driveOf;
    std::vector<std::pair<juce::String, juce::String>> messages;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
