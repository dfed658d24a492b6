#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "presets/FavoritesTreeItem.h"
#include "presets/MTreeView.h"
#include "presets/MTreeViewItem.h"
#include "presets/SuperRootItem.h"

#include "common/MessageLoop.h"
#include "common/PresetFiles.h"
#include "common/ShownTreeRows.h"
#include "common/StringPrinters.h"

#include <map>
#include <memory>
#include <vector>

// Runs every message already posted (deferred tree refreshes, re-layouts).
using testsupport::runPendingMessages;

// A temporary presets folder with a tree built over it the way the preset panel builds it:
// hidden root, "Favorites" at index 0, the presets folder at index 1, default openness on.
class TreeFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    juce::File addFolder (const juce::String& relativePath) const;
    juce::File addFile (const juce::String& relativePath, const juce::String& content = "preset") const;

    void buildTree();
    void layOut();

    // Labels of the rows as shown, indented by two spaces per level below the top entries.
    juce::StringArray shownRows() const { return testsupport::shownTreeRows (tree, favouritesItem); }
    MTreeViewItem* itemFor (const juce::String& relativePath) const;

    // Relative path -> content of every file below the base folder; folders end in "/".
    std::map<juce::String, juce::String> diskSnapshot() const { return testsupport::diskSnapshot (base); }

    void setShift (bool down);

    juce::File base; // holds "Presets" and "Desktop"
    juce::File presets;
    juce::File desktop;

    juce::Component owner;
    MTreeView tree;
    std::unique_ptr<SuperRootItem> root;
    FavoritesTreeItem* favouritesItem = nullptr;
    MTreeViewItem* presetsItem = nullptr;

    std::vector<juce::File> selections;
    std::vector<std::pair<juce::String, juce::String>> warnings;
};
