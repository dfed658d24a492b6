#include "presets/MPresetManager.h"

#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"
#include "platform/BoundedFileRead.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "platform/SafeFileWrite.h"
#include "presets/MPresetManagerDetail.h"
#include "presets/PresetFileOps.h"
#include "presets/PresetNames.h"

using MPresetManagerDetail::takeFocus;

//==============================================================================
int MPresetManager::selectedRow() const
{
    return listBox.getSelectedRow (0);
}

void MPresetManager::selectListRow (int row, bool scroll)
{
    if (row >= 0)
        listBox.selectRow (row, ! scroll, true);
    else
        listBox.deselectAllRows();
}

juce::File MPresetManager::getStatePresetFile() const
{
    return PresetFileOps::presetFileForStateName (processor->getStateValue (presetNameEntryId, extraSection).toString());
}

bool MPresetManager::isWritable (const juce::File& file, bool presetsFolderItselfCounts) const
{
    return PresetFileOps::isInsideFolder (file, presetsRoot, presetsFolderItselfCounts);
}

void MPresetManager::presetMoved (const juce::File& from, const juce::File& to)
{
    if (! isWritable (to, false))
        return;

    listModel.favouritesMoved (from.getFullPathName(), to.getFullPathName());

    // The current preset as the state names it, matched by folder and display name the way
    // the state records it (without the extension's letter case).
    const auto statePreset = getStatePresetFile();
    juce::File movedPreset;

    if (to.isDirectory())
    {
        if (statePreset.isAChildOf (from))
            movedPreset = to.getChildFile (statePreset.getRelativePathFrom (from));
    }
    else if (statePreset.getParentDirectory() == from.getParentDirectory()
             && PresetFileOps::displayNameOf (statePreset) == PresetFileOps::displayNameOf (from))
    {
        movedPreset = to;
    }

    if (movedPreset.getFullPathName().isNotEmpty() && isWritable (statePreset, false))
        setCurrentPreset (movedPreset, true);
}

bool MPresetManager::loadPresetData (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! PresetFileOps::readPresetFile (file, data))
        return false;

    // A file that is no state chunk of ours changes nothing: not the parameters, not the
    // state's entries and not which preset is current.
    if (! PresetFileOps::isLoadablePresetData (data))
        return false;

    processor->setStateValue (0, versionEntryId, extraSection);
    processor->loadStateAsUserChange (data.getData(), (int) data.getSize());
    return true;
}

void MPresetManager::loadPreset (const juce::File& file)
{
    if (! loadPresetData (file))
        return;

    setCurrentPreset (file, true);
    repaint();
}

void MPresetManager::stepPreset (int delta)
{
    stepPresetFrom (selectedRow(), delta);
}

void MPresetManager::stepPresetFrom (int row, int delta)
{
    // Previous and next go on past a preset that does not load to the next one that does;
    // a preset that does not load never becomes current. Only the rows stepped over are
    // looked at: one whose file has gone leaves the list on the way, as a new reading of the
    // folder would drop it, and the rest of the folder is not read again.
    auto r = row + delta;
    bool dropped = false;

    for (;; r += delta)
    {
        if (r < 0 || r > listModel.getNumRows() - 1)
        {
            if (dropped)
                listBox.updateContent();

            return;
        }

        const auto candidate = listModel.getFile (r);

        if (loadPresetData (candidate))
            break;

        if (delta == 0)
            return;

        if (! listModel.favouritesMode && ! platform::isRegularFile (candidate))
        {
            listModel.removeFromListedFolder (r);
            dropped = true;

            // The rows after it moved up by one.
            if (delta > 0)
                r -= delta;
        }
    }

    const auto file = listModel.getFile (r);

    if (listModel.favouritesMode)
    {
        // Stepping lists the folder again, leaving the favourites.
        showAsCurrentPreset (file);
    }
    else
    {
        if (dropped)
            listBox.updateContent();

        listBox.selectRow (r);
        setCurrentPreset (file, true);
    }

    repaint();
}

bool MPresetManager::stepWithinShownFolder (int delta)
{
    const auto folder = currentPresetFile.getParentDirectory();

    if (listModel.favouritesMode || listModel.folder != folder)
        return false;

    const auto* shownFolder = tree.getSelectedItem (0);

    if (shownFolder == nullptr || shownFolder->file != folder)
        return false;

    // A current preset that has gone is looked for in the folder read again.
    if (! platform::isRegularFile (currentPresetFile))
        return false;

    auto row = selectedRow();

    if (listModel.getFile (row) != currentPresetFile)
        row = listModel.indexOfFile (currentPresetFile);

    if (row < 0)
        return false;

    selectListRow (row, true);
    stepPreset (delta);
    return true;
}

void MPresetManager::showAsCurrentPreset (const juce::File& file)
{
    int index = -1;

    if (listModel.favouritesMode || file.getParentDirectory() != listModel.folder)
    {
        listModel.setFolder (listModel.folder);
        listBox.updateContent();
        index = listModel.indexOfFile (file);
    }
    else
    {
        index = listModel.addToListedFolder (file);
        listBox.updateContent();
    }

    if (index >= 0)
        listBox.selectRow (index);

    setCurrentPreset (file, true);
}

void MPresetManager::setCurrentPreset (const juce::File& file, bool userAction)
{
    processor->setStateValue (PresetFileOps::stateNameForPresetFile (file), presetNameEntryId, extraSection);

    if (userAction)
        userPresetChanged = 1;

    clearModifiedFlag();

    currentPresetFile = file;
    presetNameButton.setButtonText (PresetFileOps::displayNameOf (file));
}

void MPresetManager::updatePresetNameFromState()
{
    const auto file = getStatePresetFile();
    const auto name = PresetFileOps::displayNameOf (file);

    if (name.isNotEmpty())
    {
        presetNameButton.setButtonText (name);
        currentPresetFile = file;
    }
}

void MPresetManager::syncWithProcessorState()
{
    const auto file = getStatePresetFile();
    const auto folder = isWritable (file, false) ? file.getParentDirectory() : presetsRoot;

    rebuildTree (folder);

    listModel.setFolder (folder);
    listBox.updateContent();
    selectListRow (listModel.indexOfFile (file), true);

    listModel.setFolder (listModel.folder);
    listBox.updateContent();

    setCurrentPreset (file, false);
    repaint();
}

//==============================================================================
void MPresetManager::onSaveClicked()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        pendingOverwrite = juce::File();
        overwritePanel.setInfoOnly (true);
        overwritePanel.repaint();
        overwritePanel.setVisible (true);
        overwritePanel.setMessage ("Pick a preset to save!");
        return;
    }

    const auto file = listModel.getFile (row);

    // A question whose yes could only fail is not asked.
    if (platform::isExistingPlainFile (file) && ! isWritable (file, false))
    {
        pendingOverwrite = juce::File();
        overwritePanel.setVisible (false);
        showOverwriteFailure();
        return;
    }

    pendingOverwrite = file;

    overwritePanel.setVisible (true);
    overwritePanel.setInfoOnly (false);
    overwritePanel.repaint();
    overwritePanel.setMessage ("Overwrite the preset '" + PresetFileOps::displayNameOf (file) + "'?");
}

void MPresetManager::confirmOverwrite()
{
    // The hint "Pick a preset to save!" names nothing: its OK only closes it.
    if (pendingOverwrite.getFullPathName().isEmpty())
    {
        overwritePanel.setVisible (false);
        return;
    }

    const auto file = pendingOverwrite;
    pendingOverwrite = juce::File();
    overwritePreset (file);
}

void MPresetManager::overwriteSelectedPreset()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        overwritePanel.setVisible (false);
        return;
    }

    overwritePreset (listModel.getFile (row));
}

void MPresetManager::showOverwriteFailure()
{
    showMessage (TRANS ("Error whilst saving"), TRANS ("Couldn't overwrite the selected preset!"));
}

void MPresetManager::overwritePreset (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return;

    // Whatever named this file (a question, Ctrl+S), the user asked for a save: one that
    // cannot happen says so.
    if (! platform::isExistingPlainFile (file) || ! isWritable (file, false))
    {
        overwritePanel.setVisible (false);
        showOverwriteFailure();
        return;
    }

    const auto mark = takeModifiedMark();

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    // Checked writes through a temporary file: a full disk or a preset the user made read-only
    // leaves the file as it was.
    if (! platform::replaceFileContent (file, data.getData(), data.getSize()))
    {
        restoreModifiedMark (mark);
        showOverwriteFailure();
        return;
    }

    showAsCurrentPreset (file);
    setBrowserVisible (false);
}

void MPresetManager::onSaveAsClicked()
{
    if (saveAsPanel.isVisible())
    {
        saveAsPanel.setVisible (false);
        resized();
        return;
    }

    saveAsPanel.editor.setText ("New Preset", juce::dontSendNotification);
    saveAsPanel.editor.selectAll();
    saveAsPanel.setVisible (true);
    takeFocus (saveAsPanel.editor);
}

MPresetManager::ModifiedMark MPresetManager::takeModifiedMark()
{
    const ModifiedMark mark { (bool) processor->presetModified, (bool) processor->parametersTouched };
    clearModifiedFlag();
    return mark;
}

void MPresetManager::restoreModifiedMark (ModifiedMark mark)
{
    // Nothing was stored, so the sound is exactly as modified as before the attempt.
    if (mark.modified)
    {
        processor->setStateValue (1, redDotEntryId, extraSection);
        processor->presetModified = true;
    }

    if (mark.touched)
        processor->parametersTouched = true;

    repaint();
}

bool MPresetManager::isReservedDefaultName (const juce::File& target) const
{
    // Any letter case of "Default" directly in the presets folder is its Default preset (a file
    // system that tells the cases apart would otherwise hold two, one of them undeletable);
    // elsewhere the name is taken where a Default preset in another case already exists.
    if (! PresetPaths::hasDefaultPresetName (target))
        return false;

    if (PresetFileOps::isSameFileIgnoringCase (target.getParentDirectory(), presetsRoot))
        return true;

    return isPresetNameTaken (target);
}

bool MPresetManager::isPresetNameTaken (const juce::File& target, const juce::File& renamed) const
{
    if (target.exists())
        return true;

    const auto folder = target.getParentDirectory();
    const auto name = target.getFileName();
    const auto caseOnlyRename = renamed.getParentDirectory() == folder && renamed.getFileName().equalsIgnoreCase (name);

    // The listed folder's names were taken when it was read, so no reading is needed; a name
    // another program gave a file since is still caught by the exact check above and by the
    // write, which never replaces anything.
    if (folder == listModel.folder && ! caseOnlyRename)
        return listModel.listedFolderHoldsName (name);

    return PresetFileOps::folderHoldsNameIgnoringCase (folder, name, caseOnlyRename ? renamed.getFileName() : juce::String());
}

juce::File MPresetManager::nextFreePresetFile (const juce::File& folder, const juce::String& legalName) const
{
    const auto isTaken = [this] (const juce::File& file) { return isPresetNameTaken (file) || isReservedDefaultName (file); };
    auto file = folder.getChildFile (legalName + presetExtension);

    if (! isTaken (file))
        return file;

    // Numbered as the toolkit numbers a taken child name: "(2)", "(3)" and so on, or on from
    // a bracketed number the name already ends in.
    auto prefix = legalName;
    int number = 1;

    if (prefix.trim().endsWithChar (')'))
    {
        const auto open = prefix.lastIndexOfChar ('(');
        const auto close = prefix.lastIndexOfChar (')');

        if (open > 0 && close > open && prefix.substring (open + 1, close).containsOnly ("0123456789"))
        {
            number = prefix.substring (open + 1, close).getIntValue();
            prefix = prefix.substring (0, open);
        }
    }

    do
    {
        const auto suffix = "(" + juce::String (++number) + ")";
        auto base = prefix;

        // A name at the longest length leaves no room for the number: it gives up whole
        // characters so that the file name still fits.
        while (base.isNotEmpty() && ! fitsPresetFileName (base + suffix))
            base = base.dropLastCharacters (1);

        file = folder.getChildFile (base + suffix + presetExtension);
    } while (isTaken (file));

    return file;
}

juce::String MPresetManager::makeLegalPresetName (const juce::String& text)
{
    return ::makeLegalPresetName (text);
}

void MPresetManager::savePresetAs (const juce::String& name)
{
    const auto dest = listModel.folder;

    if (! dest.isDirectory() || ! PresetFileOps::canCreateInside (dest, presetsRoot))
    {
        showMessage ("Save Preset", "Destination folder is invalid.");
        return;
    }

    const auto legal = makeLegalPresetName (name);

    if (legal.isEmpty())
    {
        showMessage ("Save Preset", "Please enter a name.");
        return;
    }

    auto file = dest.getChildFile (legal).withFileExtension (presetExtension);

    if (isPresetNameTaken (file) || isReservedDefaultName (file))
        file = nextFreePresetFile (dest, legal);

    const auto mark = takeModifiedMark();

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    // The name is claimed only by the write itself; when another writer took it first, the
    // next free numbered name is tried.
    bool written = PresetFileOps::writeNewFile (file, data);

    for (int attempt = 0; ! written && attempt < 100 && file.existsAsFile(); ++attempt)
    {
        file = nextFreePresetFile (dest, legal);
        written = PresetFileOps::writeNewFile (file, data);
    }

    if (! written)
    {
        restoreModifiedMark (mark);
        showMessage ("Save Preset", "Couldn't write the preset file.");
        return;
    }

    showAsCurrentPreset (file);
    setBrowserVisible (false);
    saveAsPanel.setVisible (false);
    resized();
}
