#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "editor/ButtonLAF.h"
#include "presets/FavoritesStore.h"
#include "presets/FavoritesTreeItem.h"
#include "presets/LookAndFeel_MTree.h"
#include "presets/MListBox.h"
#include "presets/MListBoxModel.h"
#include "presets/MTreeView.h"
#include "presets/MTreeViewItem.h"
#include "presets/SaveAsInlinePanel.h"
#include "presets/SuperRootItem.h"
#include "presets/TreeEditorLAF.h"
#include "presets/WarningInlinePanel.h"

#include <functional>
#include <memory>

class PluginProcessor;

// The preset panel: the name strip with previous/next and the preset browser (folder tree,
// preset list, the six buttons and the inline name and confirmation panels).
class MPresetManager : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::Button::Listener,
                       public juce::Slider::Listener,
                       public juce::KeyListener,
                       public juce::MultiTimer
{
public:
    using SaveAsInlinePanel = ::SaveAsInlinePanel;
    using WarningInlinePanel = ::WarningInlinePanel;

    explicit MPresetManager (PluginProcessor* processorToUse);
    ~MPresetManager() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider*) override {}
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void timerCallback (int timerID) override;

    //==============================================================================
    // Used by the editor and the main panel.
    void setBrowserVisible (bool show);
    bool isBrowserVisible() const;
    void updatePresetNameFromState();
    void syncWithProcessorState();
    void clearModifiedFlag();

    //==============================================================================
    // Loading and saving.
    void loadPreset (const juce::File& file);
    void stepPreset (int delta);
    void setCurrentPreset (const juce::File& file, bool userAction);
    void onSaveClicked();
    void overwriteSelectedPreset();
    void onSaveAsClicked();
    void savePresetAs (const juce::String& name);
    static juce::String makeLegalPresetName (const juce::String& text);

    // Folders, renaming and deleting.
    void folderSelected (const juce::File& folder);
    void rebuildTree (const juce::File& folderToSelect);
    MTreeViewItem* findTreeItemForFile (MTreeViewItem* item, const juce::File& folder);
    void selectFolderInTree (const juce::File& folder);
    void revealFile (const juce::File& file);
    void refreshAfterFavouriteToggle (const juce::File&);
    void createNewFolder();
    void onRenameClicked();
    void beginRename();
    void toggleRenamePanel (const juce::String& text);
    void renameSelected (const juce::String& newName);
    void onDeleteClicked();
    void deleteSelected();

    void onPresetNameClicked();
    bool handleTreeKey (const juce::KeyPress& key);
    bool handleListKey (const juce::KeyPress& key);
    // The keys the browser answers wherever the focus is inside it: Ctrl+S saves over the
    // selected preset, Escape closes an open inline panel or else the browser.
    bool handleBrowserKey (const juce::KeyPress& key);

    // The preset file the state's preset-name entry names (may lie anywhere; see isWritable).
    juce::File getStatePresetFile() const;

    // True for a preset file or folder the panel may write, rename, create or delete:
    // inside the presets folder (the folder itself only when allowed).
    bool isWritable (const juce::File& file, bool presetsFolderItselfCounts) const;

    // After a preset file or a folder inside the presets folder was renamed or moved: the
    // favourites under the old path, and the current preset when it was among them, follow.
    void presetMoved (const juce::File& from, const juce::File& to);

    //==============================================================================
    // Set to 1 when a preset becomes current through a user action; the editor's paint
    // reads and resets it.
    int userPresetChanged = 0;

    juce::File currentPresetFile;
    std::unique_ptr<FavouritesStore> favouritesFile;
    std::function<void (const juce::File&)> onFolderSelected;
    LookAndFeel_MTree treeLookAndFeel;
    juce::File presetsRoot;
    juce::File favouritesFolder;
    MTreeView tree;
    MTreeViewItem* presetsRootItem = nullptr;
    FavoritesTreeItem* favouritesItem = nullptr;
    std::unique_ptr<SuperRootItem> superRootItem;
    MListBoxModel listModel;
    MListBox listBox;

    LAFs::ButtonLAF newFolderLookAndFeel { 41, 0, false };
    juce::ToggleButton newFolderButton;
    LAFs::ButtonLAF deleteLookAndFeel { 41, 0, false };
    juce::ToggleButton deleteButton;
    LAFs::ButtonLAF renameLookAndFeel { 41, 0, false };
    juce::ToggleButton renameButton;
    LAFs::ButtonLAF closeLookAndFeel { 41, 0, false };
    juce::ToggleButton closeButton;
    LAFs::ButtonLAF previousLookAndFeel { 23, 0, false };
    juce::ToggleButton previousButton;
    LAFs::ButtonLAF nextLookAndFeel { 24, 0, false };
    juce::ToggleButton nextButton;
    PluginProcessor* processor = nullptr;
    LAFs::ButtonLAF presetNameLookAndFeel { 41, 0, false };
    juce::ToggleButton presetNameButton;
    float browserDimAlpha = 0.0f;
    LAFs::ButtonLAF saveLookAndFeel { 41, 0, false };
    juce::ToggleButton saveButton;
    WarningInlinePanel overwritePanel, deletePanel, renameRefusalPanel;
    LAFs::ButtonLAF saveAsLookAndFeel { 41, 0, false };
    juce::ToggleButton saveAsButton;
    TreeEditorLAF editorLookAndFeel;
    SaveAsInlinePanel saveAsPanel, renamePanel;

    // Every message box of the panel goes through here (tests replace it).
    std::function<void (const juce::String& title, const juce::String& message)> showMessage;

    // What an open confirmation or name panel named when it opened; its confirm acts on this,
    // never on whatever is selected by then. Empty when the panel names nothing.
    juce::File pendingOverwrite, pendingDelete, pendingRename;

private:
    void setUpFoldersTreeAndList();
    void setUpButtons();
    void setUpInlinePanels();
    void addButton (juce::Button& button, LAFs::ButtonLAF& buttonLook);
    void setBoundsScaled (int x, int w, int h, juce::Component& component, LAFs::ButtonLAF& buttonLook);
    void buildTreeItems();
    void forEachTreeItem (MTreeViewItem* item, const std::function<void (MTreeViewItem&)>& function);
    void overwritePreset (const juce::File& file);
    void confirmOverwrite();
    void selectListRow (int row, bool scroll);
    // A preset that was just written becomes current and selected; a new one takes its row in
    // the list of the listed folder (the favourites list is left for that folder, read again).
    void showAsCurrentPreset (const juce::File& file);
    // Previous/next from the list that is shown, when it is the current preset's folder with
    // the current preset in it and the tree shows that folder: nothing is read but the target.
    bool stepWithinShownFolder (int delta);
    // The presets folder's own Default preset, which is never renamed, moved or deleted; a
    // preset named Default in a sub-folder is an ordinary one.
    bool isProtectedDefault (const juce::File& file) const;
    // Previous/next from the row before (or after) the one given.
    void stepPresetFrom (int row, int delta);
    int selectedRow() const;
    bool loadPresetData (const juce::File& file);
    void renamePresetFile (const juce::File& file, const juce::String& newName);
    void renameFolder (const juce::File& folder, const juce::String& newName);
    // Renames source to target, which must not exist yet; reports a taken name or a failure.
    bool moveToUnusedName (const juce::File& source, const juce::File& target, const juce::String& title,
                           const juce::String& nameTakenText, const juce::String& failedText);
    void hideInlinePanels();

    // Previous/next beside a current preset outside the presets folder: its own folder's
    // presets are read, nothing is listed or written.
    void stepBesideOutsidePreset (int delta);

    // The modified mark as it was before a save cleared it, put back when the save fails.
    struct ModifiedMark
    {
        bool modified = false, touched = false;
    };
    ModifiedMark takeModifiedMark();
    void restoreModifiedMark (ModifiedMark mark);
    void showOverwriteFailure();

    // True for a preset name that would be a second "Default" beside the Default preset.
    bool isReservedDefaultName (const juce::File& target) const;
    // True when something exists at the path, or a preset file whose name differs from the
    // target's only in letter case exists beside it (other than `renamed`, the file whose own
    // name changes case). Names differing only in case count as taken on every system.
    bool isPresetNameTaken (const juce::File& target, const juce::File& renamed = {}) const;
    juce::File nextFreePresetFile (const juce::File& folder, const juce::String& legalName) const;

    // The item tree replaced by the last rebuild, kept until the next one, so a call that
    // started on one of its items can still finish.
    std::unique_ptr<SuperRootItem> retiredTreeRoot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MPresetManager)
};
