#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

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

    // Set to 1 when a preset becomes current through a user action; the editor's paint
    // reads and resets it.
    int userPresetChanged = 0;

    juce::File currentPresetFile;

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

    // Every message box of the panel goes through here (tests replace it).
    std::function<void (const juce::String& title, const juce::String& message)> showMessage;

    PluginProcessor* processor = nullptr;
    juce::File presetsRoot;
    juce::File favouritesFolder;

    juce::ToggleButton newFolderButton, deleteButton, renameButton, closeButton,
                       previousButton, nextButton, presetNameButton, saveButton, saveAsButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MPresetManager)
};
