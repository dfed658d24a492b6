#include "presets/MPresetManager.h"

#include "core/PluginProcessor.h"

MPresetManager::MPresetManager (PluginProcessor* processorToUse)
    : processor (processorToUse)
{
    showMessage = [] (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
    };
}

MPresetManager::~MPresetManager() = default;

void MPresetManager::paint (juce::Graphics&) {}
void MPresetManager::paintOverChildren (juce::Graphics&) {}
bool MPresetManager::keyPressed (const juce::KeyPress&) { return false; }
void MPresetManager::resized() {}
void MPresetManager::buttonClicked (juce::Button*) {}
bool MPresetManager::keyPressed (const juce::KeyPress&, juce::Component*) { return false; }
void MPresetManager::timerCallback (int) {}

void MPresetManager::setBrowserVisible (bool) {}
bool MPresetManager::isBrowserVisible() const { return closeButton.isVisible(); }
void MPresetManager::updatePresetNameFromState() {}
void MPresetManager::syncWithProcessorState() {}
void MPresetManager::clearModifiedFlag() {}

void MPresetManager::loadPreset (const juce::File&) {}
void MPresetManager::stepPreset (int) {}
void MPresetManager::setCurrentPreset (const juce::File&, bool) {}
void MPresetManager::onSaveClicked() {}
void MPresetManager::overwriteSelectedPreset() {}
void MPresetManager::onSaveAsClicked() {}
void MPresetManager::savePresetAs (const juce::String&) {}
juce::String MPresetManager::makeLegalPresetName (const juce::String& text) { return text; }

void MPresetManager::folderSelected (const juce::File&) {}
void MPresetManager::rebuildTree (const juce::File&) {}
void MPresetManager::selectFolderInTree (const juce::File&) {}
void MPresetManager::revealFile (const juce::File&) {}
void MPresetManager::refreshAfterFavouriteToggle (const juce::File&) {}
void MPresetManager::createNewFolder() {}
void MPresetManager::onRenameClicked() {}
void MPresetManager::beginRename() {}
void MPresetManager::toggleRenamePanel (const juce::String&) {}
void MPresetManager::renameSelected (const juce::String&) {}
void MPresetManager::onDeleteClicked() {}
void MPresetManager::deleteSelected() {}
void MPresetManager::onPresetNameClicked() {}
