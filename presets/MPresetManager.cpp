#include "presets/MPresetManager.h"

#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"
#include "platform/FileOps.h"
#include "platform/Trash.h"
#include "presets/FavoritesStore.h"
#include "presets/PresetFileOps.h"
#include "presets/PresetNames.h"

#include <cstdlib>

namespace
{
    constexpr int dotRepaintTimer = 0;
    constexpr int trackingHandOverTimer = 2;
    constexpr int processorTrackingTimer = 0;
    constexpr int processorTrackingInterval = 1000;

    int truncated (float value) noexcept { return (int) value; }
    int truncated (double value) noexcept { return (int) value; }

    // Only a component on screen can take the focus; asking otherwise does nothing useful.
    void takeFocus (juce::Component& component)
    {
        if (component.isShowing())
            component.grabKeyboardFocus();
    }
}

//==============================================================================
MPresetManager::MPresetManager (PluginProcessor* processorToUse)
    : processor (processorToUse)
{
    jassert (processor != nullptr);

    showMessage = [] (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
    };

    listBox.setName ("File List");

    // An unknown documents folder leaves both empty: nothing is then created or written.
    presetsRoot = PresetPaths::presetsFolder();
    favouritesFolder = PresetPaths::favouritesFolder();

    if (presetsRoot.getFullPathName().isNotEmpty() && ! presetsRoot.exists())
        presetsRoot.createDirectory();

    tree.setRootItemVisible (true);
    tree.setDefaultOpenness (true);
    tree.setLookAndFeel (&treeLookAndFeel);

    onFolderSelected = [this] (const juce::File& folder) { folderSelected (folder); };
    buildTreeItems();

    listModel.setFolder (presetsRoot);
    listBox.updateContent();

    listModel.onRowClicked = [this] (const juce::File& file)
    {
        loadPreset (file);

        if (listModel.favouritesMode)
            deleteButton.setEnabled (true);
    };
    listModel.onRowDoubleClicked = [this] (const juce::File& file)
    {
        loadPreset (file);
        setBrowserVisible (false);
    };
    listModel.listBox = &listBox;
    listModel.onFavouriteToggled = [this] (const juce::File& file) { refreshAfterFavouriteToggle (file); };

    favouritesFile = std::make_unique<FavouritesStore> (FavouritesStore::defaultFile());
    listModel.favouritesFile = favouritesFile.get();
    listModel.loadFavourites();

    tree.setVisible (true);
    addAndMakeVisible (tree);
    listBox.setModel (&listModel);
    addAndMakeVisible (listBox);

    tree.setColour (juce::TreeView::backgroundColourId, juce::Colour (0xE6000000));
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xE6000000));

    listBox.keyPressedCallback = [this] (const juce::KeyPress& key) { return handleListKey (key); };
    tree.onKeyPressed = [this] (const juce::KeyPress& key) { return handleTreeKey (key); };
    tree.onItemMoved = [this] (const juce::File& from, const juce::File& to) { presetMoved (from, to); };

    addButton (newFolderButton, newFolderLookAndFeel);
    newFolderButton.setButtonText ("New Folder");
    newFolderButton.onClick = [this] { createNewFolder(); };

    addButton (deleteButton, deleteLookAndFeel);
    deleteButton.setButtonText ("Delete");
    deleteButton.onClick = [this] { onDeleteClicked(); };

    addButton (renameButton, renameLookAndFeel);
    renameButton.setButtonText ("Rename");
    renameButton.onClick = [this] { onRenameClicked(); };

    addButton (closeButton, closeLookAndFeel);
    closeButton.setButtonText ("Close");
    closeButton.onClick = [this] { setBrowserVisible (false); };

    addButton (previousButton, previousLookAndFeel);
    addButton (nextButton, nextLookAndFeel);

    addButton (presetNameButton, presetNameLookAndFeel);
    presetNameButton.onClick = [this] { onPresetNameClicked(); };

    addButton (saveButton, saveLookAndFeel);
    saveButton.setButtonText ("Save");
    saveButton.onClick = [this] { onSaveClicked(); };

    addButton (saveAsButton, saveAsLookAndFeel);
    saveAsButton.setButtonText ("Save as");
    saveAsButton.onClick = [this] { onSaveAsClicked(); };

    setWantsKeyboardFocus (true);
    listBox.setRowSelectedOnMouseDown (true);
    listBox.setMouseMoveSelectsRows (false);
    listBox.setMultipleSelectionEnabled (false);

    overwritePanel.onConfirm = [this] { confirmOverwrite(); };
    overwritePanel.onCancel = [this] { overwritePanel.setVisible (false); pendingOverwrite = juce::File(); resized(); };

    deletePanel.onConfirm = [this] { deleteSelected(); deletePanel.setVisible (false); };
    deletePanel.onCancel = [this] { deletePanel.setVisible (false); pendingDelete = juce::File(); resized(); };

    renameRefusalPanel.onConfirm = [this] { renamePanel.setVisible (false); pendingRename = juce::File(); renameRefusalPanel.setVisible (false); };
    renameRefusalPanel.onCancel = renameRefusalPanel.onConfirm;

    saveAsPanel.onConfirm = [this] (const juce::String& text) { savePresetAs (text); };
    saveAsPanel.onCancel = [this] { saveAsPanel.setVisible (false); repaint(); };

    renamePanel.onConfirm = [this] (const juce::String& text) { renameSelected (text); renamePanel.setVisible (false); };
    renamePanel.onCancel = [this] { renamePanel.setVisible (false); pendingRename = juce::File(); resized(); };

    for (auto* panel : { static_cast<juce::Component*> (&overwritePanel), static_cast<juce::Component*> (&deletePanel),
                         static_cast<juce::Component*> (&renameRefusalPanel), static_cast<juce::Component*> (&saveAsPanel),
                         static_cast<juce::Component*> (&renamePanel) })
    {
        addAndMakeVisible (*panel);
        panel->setVisible (false);
    }

    saveAsPanel.editor.setLookAndFeel (&editorLookAndFeel);
    renamePanel.editor.setLookAndFeel (&editorLookAndFeel);

    addKeyListener (this);

    setOpaque (false);
    setInterceptsMouseClicks (false, true);

    startTimer (dotRepaintTimer, 500);
    startTimer (trackingHandOverTimer, 1000);

    setBrowserVisible (false);

    const auto redDot = processor->getStateValue (redDotEntryId, extraSection).toString();
    processor->presetModified = std::atoi (redDot.toRawUTF8()) != 0;

    updatePresetNameFromState();
}

MPresetManager::~MPresetManager()
{
    if (listBox.getModel() != nullptr)
        listBox.setModel (nullptr);

    listModel.onRowDoubleClicked = nullptr;
    tree.setLookAndFeel (nullptr);

    tree.setRootItem (nullptr);
    superRootItem.reset();
    retiredTreeRoot.reset();
    presetsRootItem = nullptr;
    favouritesItem = nullptr;

    saveAsPanel.editor.setLookAndFeel (nullptr);
    renamePanel.editor.setLookAndFeel (nullptr);

    for (auto* button : { &newFolderButton, &deleteButton, &renameButton, &closeButton, &previousButton,
                          &nextButton, &presetNameButton, &saveButton, &saveAsButton })
        button->setLookAndFeel (nullptr);

    removeKeyListener (this);

    // Every change was written when it was made.
    listModel.favouritesFile = nullptr;
    favouritesFile.reset();
}

//==============================================================================
void MPresetManager::addButton (juce::Button& button, LAFs::ButtonLAF& buttonLook)
{
    button.setLookAndFeel (&buttonLook);
    button.setVisible (true);
    addAndMakeVisible (button);
    button.addListener (this);
}

void MPresetManager::setBoundsScaled (int x, int w, int h, juce::Component& component, LAFs::ButtonLAF& buttonLook)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    const auto newWidth = truncated ((float) w * 0.5f * width / 583.5f);
    const auto newHeight = truncated ((float) h * 0.5f * height / 246.29629516601562f);

    component.setBounds (truncated ((float) x * 0.5f * width / 583.5f), 0, newWidth, newHeight);
    buttonLook.setImageGeometry ((float) newWidth, (float) newHeight, 0.0f, 0.0f, 0.0f, 0.0f);
}

void MPresetManager::forEachTreeItem (MTreeViewItem* item, const std::function<void (MTreeViewItem&)>& function)
{
    if (item == nullptr)
        return;

    function (*item);

    for (int i = 0; i < item->getNumSubItems(); ++i)
        forEachTreeItem (item->getSubItem (i), function);
}

void MPresetManager::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto width = (float) W;
    const auto height = (float) H;

    setBoundsScaled (333, 500, 38, presetNameButton, presetNameLookAndFeel);
    setBoundsScaled (305, 22, 40, previousButton, previousLookAndFeel);
    setBoundsScaled (840, 22, 40, nextButton, nextLookAndFeel);

    for (auto* panel : { static_cast<juce::Component*> (&overwritePanel), static_cast<juce::Component*> (&deletePanel),
                         static_cast<juce::Component*> (&renameRefusalPanel), static_cast<juce::Component*> (&saveAsPanel),
                         static_cast<juce::Component*> (&renamePanel) })
        panel->setBounds (truncated (0.1 * W), truncated (0.3 * H), truncated (0.8f * width), truncated (0.4f * height));

    const auto B = presetNameButton.getHeight();
    const auto browserHeight = truncated (height - 2.5f * (float) B);
    tree.setBounds (0, B, truncated (0.5f * width), browserHeight);
    listBox.setBounds (truncated (0.5f * width), B, truncated (0.5f * width), browserHeight);

    const auto indent = truncated (0.03f * width);

    if (indent != tree.getIndentSize())
        tree.setIndentSize (indent);

    const auto itemHeight = truncated (0.08f * height);
    const auto indentForWidth = tree.getIndentSize() < 0 ? 8 : tree.getIndentSize();

    forEachTreeItem (tree.getRootItem(), [&] (MTreeViewItem& item)
    {
        int depth = 0;

        for (auto* parent = item.getParentItem(); parent != nullptr; parent = parent->getParentItem())
            ++depth;

        item.itemHeight = itemHeight;
        item.itemWidth = truncated (0.3f * width + (float) (indentForWidth * depth));
    });

    if (favouritesItem != nullptr)
    {
        favouritesItem->itemHeight = itemHeight;
        favouritesItem->itemWidth = truncated (0.3f * width + (float) indentForWidth);
    }

    listBox.setRowHeight (juce::jmax (1, itemHeight));
    listBox.updateContent();

    std::pair<juce::Button*, LAFs::ButtonLAF*> bottomButtons[] {
        { &newFolderButton, &newFolderLookAndFeel }, { &saveButton, &saveLookAndFeel },
        { &saveAsButton, &saveAsLookAndFeel },       { &renameButton, &renameLookAndFeel },
        { &deleteButton, &deleteLookAndFeel },       { &closeButton, &closeLookAndFeel }
    };

    const auto buttonY = truncated (height - 1.3f * (float) B);
    const auto buttonHeight = truncated (1.3f * (float) B);

    for (int i = 0; i < 6; ++i)
    {
        auto& [button, buttonLook] = bottomButtons[i];
        const auto buttonWidth = W / 6;
        button->setBounds (truncated ((width / 6.0f) * (float) i), buttonY, buttonWidth, buttonHeight);
        buttonLook->setImageGeometry ((float) buttonWidth, (float) buttonHeight, (float) buttonWidth,
                                       (float) buttonHeight, (float) buttonWidth / 2.0f, (float) buttonHeight / 2.0f);
    }
}

//==============================================================================
void MPresetManager::setBrowserVisible (bool show)
{
    for (auto* component : { static_cast<juce::Component*> (&tree), static_cast<juce::Component*> (&listBox),
                             static_cast<juce::Component*> (&newFolderButton), static_cast<juce::Component*> (&renameButton),
                             static_cast<juce::Component*> (&closeButton), static_cast<juce::Component*> (&saveAsButton),
                             static_cast<juce::Component*> (&saveButton), static_cast<juce::Component*> (&deleteButton),
                             static_cast<juce::Component*> (&saveAsPanel), static_cast<juce::Component*> (&overwritePanel),
                             static_cast<juce::Component*> (&deletePanel), static_cast<juce::Component*> (&renamePanel),
                             static_cast<juce::Component*> (&renameRefusalPanel) })
        component->setVisible (show);

    // A closed browser has no open question left to confirm.
    if (! show)
        pendingOverwrite = pendingDelete = pendingRename = juce::File();

    browserDimAlpha = show ? 0.7f : 0.0f;
    repaint();
    resized();
}

bool MPresetManager::isBrowserVisible() const
{
    return closeButton.isVisible();
}

void MPresetManager::hideInlinePanels()
{
    saveAsPanel.setVisible (false);
    overwritePanel.setVisible (false);
    renamePanel.setVisible (false);
    deletePanel.setVisible (false);
    renameRefusalPanel.setVisible (false);
}

void MPresetManager::paint (juce::Graphics& g)
{
    const auto alpha = browserDimAlpha <= 0.0f ? 0 : (browserDimAlpha >= 1.0f ? 255 : juce::roundToInt (browserDimAlpha * 255.0f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) alpha));
    g.fillRect (0, truncated (0.1f * (float) getHeight()), getWidth(), getHeight());
}

void MPresetManager::paintOverChildren (juce::Graphics& g)
{
    if (closeButton.isVisible())
    {
        g.setColour (juce::Colour (0xFFD3D3D3).withAlpha ((juce::uint8) 178));
        g.drawRect (juce::Rectangle<float> (0.0f, (float) presetNameButton.getHeight(),
                                            (float) getWidth(), (float) getHeight()), 1.0f);
    }

    g.setColour (juce::Colour (0xFFFF0000));

    if (processor->presetModified)
    {
        const auto d = (float) presetNameButton.getHeight() / 2.5f;
        g.fillEllipse ((float) presetNameButton.getX(), (float) presetNameButton.getY(), d, d);
    }
}

void MPresetManager::timerCallback (int timerID)
{
    if (timerID == dotRepaintTimer)
    {
        const auto s = truncated ((float) presetNameButton.getHeight() / 2.5f);
        repaint (presetNameButton.getX(), presetNameButton.getY(), s, s);
    }
    else if (timerID == trackingHandOverTimer)
    {
        stopTimer (trackingHandOverTimer);
        processor->startTimer (processorTrackingTimer, processorTrackingInterval);
    }
}

void MPresetManager::clearModifiedFlag()
{
    processor->setStateValue (0, redDotEntryId, extraSection);
    processor->presetModified = false;
    processor->stopTimer (processorTrackingTimer);
    startTimer (trackingHandOverTimer, 1000);
    processor->parametersTouched = false;
}

//==============================================================================
void MPresetManager::buttonClicked (juce::Button* button)
{
    if (button != &previousButton && button != &nextButton)
        return;

    const auto delta = button == &previousButton ? -1 : 1;

    // A current preset outside the presets folder (a favourite, a linked folder or a foreign
    // state) is no folder to browse and write into, but its neighbours may still be read.
    if (! isWritable (currentPresetFile, false))
    {
        stepBesideOutsidePreset (delta);
        return;
    }

    const auto folder = currentPresetFile.getParentDirectory();

    rebuildTree (folder);
    listModel.setFolder (folder);
    listBox.updateContent();
    selectListRow (listModel.indexOfFile (currentPresetFile), true);

    stepPreset (delta);
    resized();
}

void MPresetManager::stepBesideOutsidePreset (int delta)
{
    // The same rows and order as the list would show for that folder; the browser itself
    // keeps showing what it showed.
    MListBoxModel neighbours;
    neighbours.setFolder (currentPresetFile.getParentDirectory());

    const auto index = neighbours.indexOfFile (currentPresetFile);

    // Without the current preset among them there is no "next" to speak of.
    if (index < 0)
        return;

    for (auto r = index + delta; r >= 0 && r < neighbours.getNumRows(); r += delta)
    {
        const auto file = neighbours.getFile (r);

        if (loadPresetData (file))
        {
            setCurrentPreset (file, true);
            repaint();
            return;
        }
    }
}

void MPresetManager::onPresetNameClicked()
{
    updatePresetNameFromState();
    revealFile (getStatePresetFile());

    setBrowserVisible (! closeButton.isVisible());
    hideInlinePanels();

    resized();

    if (listBox.isVisible())
        takeFocus (listBox);
}

bool MPresetManager::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isCtrlDown() && (key.getKeyCode() == 's' || key.getKeyCode() == 'S'))
    {
        overwriteSelectedPreset();
        return true;
    }

    return false;
}

bool MPresetManager::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}

bool MPresetManager::handleTreeKey (const juce::KeyPress& key)
{
    if (tree.getRootItem() == nullptr)
        return false;

    const auto mods = key.getModifiers();

    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::upKey)        { tree.moveSelectedRow (-1); return true; }
    if (code == juce::KeyPress::downKey)      { tree.moveSelectedRow (1); return true; }
    if (code == juce::KeyPress::homeKey)      { tree.moveSelectedRow (-0x3fffffff); return true; }
    if (code == juce::KeyPress::endKey)       { tree.moveSelectedRow (0x3fffffff); return true; }
    if (code == juce::KeyPress::pageUpKey)    { tree.moveByPages (-1); return true; }
    if (code == juce::KeyPress::pageDownKey)  { tree.moveByPages (1); return true; }

    if (code == juce::KeyPress::returnKey)
    {
        auto* item = tree.getSelectedItem (0);

        if (item == nullptr || ! item->mightContainSubItems())
            return false;

        item->setOpen (! item->isOpen());
        return true;
    }

    if (code == juce::KeyPress::rightKey)
    {
        if (listModel.getNumRows() > 0)
        {
            const auto last = listBox.getLastRowSelected();
            listBox.selectRow (last >= 0 ? last : 0);

            if (listModel.favouritesMode)
                loadPreset (listModel.getFile (selectedRow()));
            else
                stepPreset (0);
        }

        if (listModel.favouritesMode)
            deleteButton.setEnabled (true);

        takeFocus (listBox);
        return true;
    }

    return false;
}

bool MPresetManager::handleListKey (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::leftKey)
    {
        takeFocus (tree);
        listBox.deselectAllRows();

        if (listModel.favouritesMode)
            deleteButton.setEnabled (false);

        return false;
    }

    if (code == juce::KeyPress::returnKey)
    {
        setBrowserVisible (false);
        repaint();
        return true;
    }

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const auto numRows = listModel.getNumRows();

        if (numRows <= 0)
            return false;

        const auto r = listBox.getLastRowSelected();
        const auto row = code == juce::KeyPress::upKey ? juce::jmax (0, r - 1)
                                                       : juce::jmin (juce::jmax (0, r + 1), numRows - 1);
        listBox.selectRow (row);

        if (listModel.favouritesMode)
            loadPreset (listModel.getFile (row));
        else
            stepPreset (0);
    }

    return false;
}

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
    processor->setStateInformation (data.getData(), (int) data.getSize());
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
    // Previous and next go on past a preset that does not load to the next one that does;
    // a preset that does not load never becomes current.
    auto r = selectedRow() + delta;

    for (;; r += delta)
    {
        if (r < 0 || r > listModel.getNumRows() - 1)
            return;

        if (loadPresetData (listModel.getFile (r)))
            break;

        if (delta == 0)
            return;
    }

    const auto file = listModel.getFile (r);

    listModel.setFolder (listModel.folder);
    listBox.updateContent();

    const auto index = listModel.indexOfFile (file);

    if (index >= 0)
        listBox.selectRow (index);

    setCurrentPreset (file, true);
    repaint();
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

    if (! file.replaceWithData (data.getData(), data.getSize()))
    {
        restoreModifiedMark (mark);
        showOverwriteFailure();
        return;
    }

    listModel.setFolder (listModel.folder);
    listBox.updateContent();

    const auto index = listModel.indexOfFile (file);

    if (index >= 0)
        listBox.selectRow (index);

    setCurrentPreset (file, true);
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

    const auto folder = target.getParentDirectory();

    if (PresetFileOps::isSameFileIgnoringCase (folder, presetsRoot))
        return true;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles,
                                                           juce::File::FollowSymlinks::no))
        if (entry.getFile().getFileName().equalsIgnoreCase (target.getFileName()))
            return true;

    return false;
}

juce::File MPresetManager::nextFreePresetFile (const juce::File& folder, const juce::String& legalName) const
{
    auto file = folder.getNonexistentChildFile (legalName, presetExtension, true);

    // The toolkit's numbering starts only where the exact name is taken.
    if (isReservedDefaultName (file))
        file = folder.getNonexistentChildFile (legalName + "(2)", presetExtension, true);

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

    if (file.existsAsFile() || isReservedDefaultName (file))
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

    listModel.setFolder (dest);
    listBox.updateContent();

    const auto index = listModel.indexOfFile (file);

    if (index >= 0)
        listBox.selectRow (index);

    setCurrentPreset (file, true);
    setBrowserVisible (false);
    saveAsPanel.setVisible (false);
    resized();
}

//==============================================================================
void MPresetManager::buildTreeItems()
{
    superRootItem = std::make_unique<SuperRootItem>();
    favouritesItem = new FavoritesTreeItem (favouritesFolder, onFolderSelected);
    presetsRootItem = new MTreeViewItem (presetsRoot, onFolderSelected);
    superRootItem->addSubItem (favouritesItem, 0);
    superRootItem->addSubItem (presetsRootItem, 1);

    tree.setRootItem (superRootItem.get());
    tree.setRootItemVisible (false);

    superRootItem->itemOpennessChanged (true);
    superRootItem->setSelected (true, true);
    presetsRootItem->itemOpennessChanged (true);
}

void MPresetManager::folderSelected (const juce::File& folder)
{
    const bool favourites = folder == favouritesFolder || PresetFileOps::isSameFileIgnoringCase (folder, favouritesFolder);

    if (favourites)
        listModel.setFavouritesMode (true);
    else
        listModel.setFolder (folder);

    newFolderButton.setEnabled (! favourites);
    deleteButton.setEnabled (! favourites);

    listBox.updateContent();
    listBox.deselectAllRows();
    resized();
    repaint();
}

void MPresetManager::rebuildTree (const juce::File& folderToSelect)
{
    if (tree.getRootItem() != nullptr)
        tree.setRootItem (nullptr);

    retiredTreeRoot = std::move (superRootItem);
    presetsRootItem = nullptr;
    favouritesItem = nullptr;

    onFolderSelected = [this] (const juce::File& folder) { folderSelected (folder); };
    buildTreeItems();

    if (folderToSelect.getFullPathName().isNotEmpty())
        selectFolderInTree (folderToSelect);
}

MTreeViewItem* MPresetManager::findTreeItemForFile (MTreeViewItem* item, const juce::File& folder)
{
    if (item == nullptr)
        return nullptr;

    if (item->file == folder)
        return item;

    if (! item->isOpen())
        item->setOpen (true);

    for (int i = 0; i < item->getNumSubItems(); ++i)
        if (auto* found = findTreeItemForFile (item->getSubItem (i), folder))
            return found;

    return nullptr;
}

void MPresetManager::selectFolderInTree (const juce::File& folder)
{
    if (auto* root = tree.getRootItem())
    {
        if (auto* item = findTreeItemForFile (root, folder))
        {
            item->setOpen (true);
            item->setSelected (true, true);
            tree.scrollToKeepItemVisible (item);
        }
    }
}

void MPresetManager::revealFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists())
        return;

    if (! PresetFileOps::isSameFileIgnoringCase (file, presetsRoot) && ! isWritable (file, true))
        return;

    if (file.isDirectory())
    {
        selectFolderInTree (file);
        listModel.setFolder (file);
        listBox.updateContent();
        return;
    }

    const auto parent = file.getParentDirectory();

    if (parent.getFullPathName().isEmpty() || ! parent.exists())
        return;

    if (auto* root = tree.getRootItem())
    {
        if (auto* item = findTreeItemForFile (root, parent))
        {
            item->setOpen (true);
            item->setSelected (true, true);
            tree.scrollToKeepItemVisible (item);
        }
    }

    listModel.setFolder (parent);
    listBox.updateContent();

    const auto index = listModel.indexOfFile (file);

    if (index >= 0)
    {
        listBox.selectRow (index);
        listBox.scrollToEnsureRowIsOnscreen (index);
    }
}

void MPresetManager::refreshAfterFavouriteToggle (const juce::File&)
{
    if (! listModel.favouritesMode)
        return;

    const auto row = selectedRow();

    if (row >= 0)
        listBox.selectRow (row);

    listBox.repaint();

    listModel.setFolder (listModel.folder);
    rebuildTree ({});

    if (favouritesItem != nullptr)
        favouritesItem->setSelected (true, true);
}

void MPresetManager::createNewFolder()
{
    const auto parent = listModel.folder;

    if (! PresetFileOps::canCreateInside (parent, presetsRoot))
        return;

    if (! parent.exists())
        parent.createDirectory();

    // The name is claimed by the creation itself, so a folder made meanwhile under the same
    // name is never taken over.
    juce::File created;
    int n = 2;

    for (auto candidate = parent.getChildFile ("New Folder"); n < 10000; candidate = parent.getChildFile ("New Folder (" + juce::String (n++) + ")"))
    {
        if (candidate.exists())
            continue;

        if (platform::createFolderExclusive (candidate))
        {
            created = candidate;
            break;
        }

        if (! candidate.exists())
            break;
    }

    // Only a folder that now exists is offered for renaming.
    if (created.getFullPathName().isEmpty())
        return;

    listModel.setFolder (created);
    listBox.updateContent();
    rebuildTree (created);
    resized();
    onFolderSelected (created);

    beginRename();
}

//==============================================================================
void MPresetManager::onRenameClicked()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        beginRename();
        return;
    }

    const auto file = listModel.getFile (row);

    if (! platform::isExistingPlainFile (file))
        return;

    if (PresetPaths::hasDefaultPresetName (file))
    {
        renameRefusalPanel.setInfoOnly (true);
        renameRefusalPanel.setMessage ("Cannot rename the Default Preset!");
        return;
    }

    renameRefusalPanel.setInfoOnly (false);
    beginRename();
}

void MPresetManager::beginRename()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        const auto folder = listModel.folder;

        if (folder == presetsRoot || PresetFileOps::isSameFileIgnoringCase (folder, presetsRoot)
            || ! folder.isDirectory() || ! isWritable (folder, false))
            return;

        pendingRename = renamePanel.isVisible() ? juce::File() : folder;
        toggleRenamePanel (PresetFileOps::folderNameOf (folder));
        return;
    }

    const auto file = listModel.getFile (row);

    if (! platform::isExistingPlainFile (file) || ! isWritable (file, false))
        return;

    pendingRename = renamePanel.isVisible() ? juce::File() : file;
    toggleRenamePanel (PresetFileOps::displayNameOf (file));
}

void MPresetManager::toggleRenamePanel (const juce::String& text)
{
    if (renamePanel.isVisible())
    {
        renamePanel.setVisible (false);
    }
    else
    {
        renamePanel.editor.setText (text, juce::dontSendNotification);
        renamePanel.editor.selectAll();
        renamePanel.setVisible (true);
        takeFocus (renamePanel.editor);
    }

    resized();
}

void MPresetManager::renameSelected (const juce::String& newName)
{
    // Acts on what the panel offered when it opened, whatever is selected now.
    const auto target = pendingRename;
    pendingRename = juce::File();

    if (target.getFullPathName().isEmpty())
        return;

    if (target.isDirectory())
        renameFolder (target, newName);
    else
        renamePresetFile (target, newName);
}

bool MPresetManager::moveToUnusedName (const juce::File& source, const juce::File& target, const juce::String& title,
                                       const juce::String& nameTakenText, const juce::String& failedText)
{
    if (target.exists())
    {
        showMessage (title, nameTakenText);
        return false;
    }

    if (! platform::moveNoReplace (source, target))
    {
        showMessage (title, failedText);
        return false;
    }

    return true;
}

void MPresetManager::renamePresetFile (const juce::File& file, const juce::String& newName)
{
    if (! platform::isExistingPlainFile (file) || PresetPaths::hasDefaultPresetName (file) || ! isWritable (file, false))
        return;

    const auto legal = makeLegalPresetName (newName);

    if (legal.isEmpty())
        return;

    const auto target = file.getParentDirectory().getChildFile (legal).withFileExtension (presetExtension);

    if (target == file)
        return;

    if (isReservedDefaultName (target))
    {
        showMessage ("Rename Preset", "A file with that name already exists.");
        return;
    }

    if (! moveToUnusedName (file, target, "Rename Preset", "A file with that name already exists.", "Could not rename preset."))
        return;

    presetMoved (file, target);

    if (listModel.favouritesMode)
    {
        listModel.setFavouritesMode (true);
        const auto index = listModel.indexOfFile (target);

        if (index >= 0)
            listBox.selectRow (index, true, true);
    }
    else
    {
        listModel.setFolder (listModel.folder);
        listBox.updateContent();
        repaint();
    }

    const auto index = listModel.indexOfFile (target);

    if (index >= 0)
        listBox.selectRow (index);
}

void MPresetManager::renameFolder (const juce::File& folder, const juce::String& newName)
{
    if (folder == presetsRoot || PresetFileOps::isSameFileIgnoringCase (folder, presetsRoot)
        || ! folder.isDirectory() || ! isWritable (folder, false))
        return;

    const auto legal = makeLegalPresetName (newName);

    if (legal.isEmpty())
        return;

    const auto target = folder.getParentDirectory().getChildFile (legal);

    if (target == folder)
        return;

    if (! moveToUnusedName (folder, target, "Rename Folder", "A folder with that name already exists.", "Could not rename folder."))
        return;

    presetMoved (folder, target);

    listModel.setFolder (target);
    listBox.updateContent();
    rebuildTree (target);
    resized();
}

//==============================================================================
void MPresetManager::onDeleteClicked()
{
    const auto row = selectedRow();

    if (row < 0)
    {
        const auto folder = listModel.folder;

        if (folder == presetsRoot || PresetFileOps::isSameFileIgnoringCase (folder, presetsRoot))
            return;

        // A folder removed behind the panel's back offers nothing to delete.
        if (! folder.isDirectory() || ! isWritable (folder, false))
            return;

        pendingDelete = folder;
        deletePanel.setInfoOnly (false);
        deletePanel.setMessage ("Delete folder '" + PresetFileOps::folderNameOf (folder) + "'?");
        deletePanel.setVisible (true);
        return;
    }

    const auto file = listModel.getFile (row);

    if (! platform::isExistingPlainFile (file))
        return;

    if (PresetPaths::hasDefaultPresetName (file))
    {
        pendingDelete = juce::File();
        deletePanel.setInfoOnly (true);
        deletePanel.setMessage ("Cannot delete the Default Preset!");
        return;
    }

    if (! isWritable (file, false))
        return;

    pendingDelete = file;
    deletePanel.setInfoOnly (false);
    deletePanel.setMessage ("Delete preset '" + PresetFileOps::displayNameOf (file) + "'?");
}

void MPresetManager::deleteSelected()
{
    // Acts on what the question named when it opened, checked once more.
    const auto target = pendingDelete;
    pendingDelete = juce::File();

    if (target.getFullPathName().isEmpty())
        return;

    if (target.isDirectory())
    {
        if (target == presetsRoot || PresetFileOps::isSameFileIgnoringCase (target, presetsRoot) || ! isWritable (target, false))
            return;

        if (! platform::moveToTrash (target) && ! target.deleteRecursively (false))
        {
            showMessage ("Delete Folder", "Could not delete folder.");
            return;
        }

        const auto parent = target.getParentDirectory();
        listModel.setFolder (parent);
        listBox.updateContent();
        rebuildTree (parent);
        resized();
        return;
    }

    if (! platform::isExistingPlainFile (target) || PresetPaths::hasDefaultPresetName (target) || ! isWritable (target, false))
        return;

    if (! platform::moveToTrash (target) && ! target.deleteFile())
    {
        showMessage ("Delete Preset", "Could not delete preset.");
        return;
    }

    listModel.setFolder (listModel.folder);
    listBox.updateContent();
    listBox.deselectAllRows();
}
