/*
 * Runs the preset bar and browser: a folder tree beside a list of presets, a row of buttons, and
 * inline panels that ask before overwriting, deleting, renaming or saving. The constructor builds
 * these and wires their callbacks to this class, and resized lays them out from the current size.
 * Clicks and keys end in a preset being loaded or stepped to, with currentPresetFile as the point
 * that the previous and next buttons step from. A panel's question is remembered in a pending
 * file, which cancelling or closing the browser clears. The modified mark is shared with the
 * processor: this class paints it, clears it and tells the processor when to resume change
 * tracking.
 */
#include "presets/MPresetManager.h"

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"
#include "presets/FavoritesStore.h"
#include "presets/MPresetManagerDetail.h"
#include "presets/PresetFileOps.h"

#include <cstdlib>

using MPresetManagerDetail::takeFocus;

namespace
{
// Timer ids, by which timerCallback tells a repeating repaint from a one-shot delay.
constexpr int dotRepaintTimer = 0;
constexpr int trackingHandOverTimer = 2;

// Rounds toward zero, so a layout value of 30.86 becomes 30 pixels.
int truncated (float value) noexcept { return (int) value; }
int truncated (double value) noexcept { return (int) value; }
} // namespace

//==============================================================================
MPresetManager::MPresetManager (PluginProcessor* processorToUse)
    : processor (processorToUse)
{
    // The processor is dereferenced before the constructor ends, so null is not accepted; the
    // assertion reports it in debug builds only.
    jassert (processor != nullptr);

    // clang-format off
    showMessage = [] (const juce::String& title, const juce::String& message)
    {
        // clang-format on
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
    };

    // showMessage has to be set by now: the favourites failure callback installed in here calls
    // it, and the favourites are loaded straight afterwards.
    setUpFoldersTreeAndList();
    setUpButtons();

    setWantsKeyboardFocus (true);
    listBox.setRowSelectedOnMouseDown (true);
    listBox.setMouseMoveSelectsRows (false);
    listBox.setMultipleSelectionEnabled (false);

    // The panels are added after the tree, list and buttons, and later children lie in front, so
    // an open question covers what is behind it.
    setUpInlinePanels();

    addKeyListener (this);

    setOpaque (false);
    // Clicks on the manager's own empty area pass through to whatever lies behind it, while its
    // child components still receive theirs.
    setInterceptsMouseClicks (false, true);

    startTimer (dotRepaintTimer, 500);
    // Gives the processor's change tracking a delayed start; timerCallback stops this timer the
    // first time it fires.
    startTimer (trackingHandOverTimer, 1000);

    // Everything was made visible as it was added. This hides the browser part and leaves the
    // preset name, previous and next buttons showing.
    setBrowserVisible (false);

    // The mark is read back from the state as text. atoi gives 0 for empty or non-numeric text,
    // which then counts as unmodified.
    const auto redDot = processor->getStateValue (redDotEntryId, extraSection).toString();
    processor->presetModified = std::atoi (redDot.toRawUTF8()) != 0;

    updatePresetNameFromState();
}

// The construction steps, in the order the constructor takes them: the order of children and
// listeners decides the z-order and which callback runs first.
void MPresetManager::setUpFoldersTreeAndList()
{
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

    // clang-format off
    listModel.onRowClicked = [this] (const juce::File& file)
    {
        // clang-format on
        loadPreset (file);

        // In favourites mode the Delete button follows the list selection: handleListKey disables
        // it when the left key deselects the rows, and a clicked row enables it again.
        if (listModel.favouritesMode)
            deleteButton.setEnabled (true);
    };
    // clang-format off
    listModel.onRowDoubleClicked = [this] (const juce::File& file)
    {
        // clang-format on
        loadPreset (file);
        setBrowserVisible (false);
    };
    listModel.listBox = &listBox;
    listModel.onFavouriteToggled = [this] (const juce::File& file) { refreshAfterFavouriteToggle (file); };
    listModel.onFavouritesFailure = [this] (const juce::String& title, const juce::String& message) { showMessage (title, message); };

    favouritesFile = std::make_unique<FavouritesStore> (FavouritesStore::defaultFile());
    // The model only borrows the store, which favouritesFile owns. The pointer must be in place
    // before loadFavourites, and the destructor clears it before freeing the store.
    listModel.favouritesFile = favouritesFile.get();
    listModel.loadFavourites();

    tree.setVisible (true);
    addAndMakeVisible (tree);
    // The model is attached once its rows and callbacks are complete, so the list box never works
    // with a half-prepared one.
    listBox.setModel (&listModel);
    addAndMakeVisible (listBox);

    // The alpha byte 0xE6 is 230 of 255, so about a tenth of what lies behind the tree and list
    // shows through.
    tree.setColour (juce::TreeView::backgroundColourId, juce::Colour (0xE6000000));
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xE6000000));

    listBox.keyPressedCallback = [this] (const juce::KeyPress& key) { return handleListKey (key); };
    tree.onKeyPressed = [this] (const juce::KeyPress& key) { return handleTreeKey (key); };
    tree.onItemMoved = [this] (const juce::File& from, const juce::File& to) { presetMoved (from, to); };
}

// Buttons given an onClick here act through it. The previous and next buttons have none: addButton
// registers this class as a listener, and buttonClicked handles those two and ignores the others.
void MPresetManager::setUpButtons()
{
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
}

void MPresetManager::setUpInlinePanels()
{
    overwritePanel.onConfirm = [this] { confirmOverwrite(); };
    // Cancelling forgets the file as well as hiding the panel, so an old question leaves no target
    // behind. The delete and rename panels do the same.
    overwritePanel.onCancel = [this] { overwritePanel.setVisible (false); pendingOverwrite = juce::File(); resized(); };

    // The deletion runs while the panel is still up; the panel is hidden once it returns.
    deletePanel.onConfirm = [this] { deleteSelected(); deletePanel.setVisible (false); };
    deletePanel.onCancel = [this] { deletePanel.setVisible (false); pendingDelete = juce::File(); resized(); };

    renameRefusalPanel.onConfirm = [this] { renamePanel.setVisible (false); pendingRename = juce::File(); renameRefusalPanel.setVisible (false); };
    // A refusal leaves nothing to choose, so both answers do the same: close it together with the
    // rename panel and drop the pending rename.
    renameRefusalPanel.onCancel = renameRefusalPanel.onConfirm;

    saveAsPanel.onConfirm = [this] (const juce::String& text) { savePresetAs (text); };
    saveAsPanel.onCancel = [this] { saveAsPanel.setVisible (false); repaint(); };

    renamePanel.onConfirm = [this] (const juce::String& text) { renameSelected (text); renamePanel.setVisible (false); };
    renamePanel.onCancel = [this] { renamePanel.setVisible (false); pendingRename = juce::File(); resized(); };

    // The panels differ in type, and a braced list in a range-for needs one common element type,
    // hence the casts to Component.
    for (auto* panel : { static_cast<juce::Component*> (&overwritePanel), static_cast<juce::Component*> (&deletePanel),
                         static_cast<juce::Component*> (&renameRefusalPanel), static_cast<juce::Component*> (&saveAsPanel),
                         static_cast<juce::Component*> (&renamePanel) })
    {
        addAndMakeVisible (*panel);
        panel->setVisible (false);
    }

    saveAsPanel.editor.setLookAndFeel (&editorLookAndFeel);
    renamePanel.editor.setLookAndFeel (&editorLookAndFeel);
}

// Tears down in dependency order: whatever points at a model, tree item, look-and-feel or store
// lets go before that object is destroyed.
MPresetManager::~MPresetManager()
{
    listBox.setModel (nullptr); // does nothing when no model is set

    listModel.onRowDoubleClicked = nullptr;
    tree.setLookAndFeel (nullptr);

    // A TreeView does not own its root item, so the tree is detached first and the items are freed
    // afterwards. Freeing them first would leave the tree with a dangling root.
    tree.setRootItem (nullptr);
    superRootItem.reset();
    retiredTreeRoot.reset();
    presetsRootItem = nullptr;
    favouritesItem = nullptr;

    // A LookAndFeel must not be destroyed while a component still uses it, so each component given
    // one here is reset, as the buttons below are.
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
    // A clicked button keeps no focus, so a later Return cannot click it again.
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
    button.setVisible (true);
    addAndMakeVisible (button);
    button.addListener (this);
}

// Maps layout units to pixels along the top edge. Horizontal values scale with the width and h
// with the height, so proportions change with the window's shape. At a width of 1167 one
// horizontal unit is one pixel: the name button spans 333 to 833 and the next button starts at
// 840.
void MPresetManager::setBoundsScaled (int x, int w, int h, juce::Component& component, LAFs::ButtonLAF& buttonLook)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    const auto newWidth = truncated ((float) w * 0.5f * width / 583.5f);
    const auto newHeight = truncated ((float) h * 0.5f * height / 246.29629516601562f);

    component.setBounds (truncated ((float) x * 0.5f * width / 583.5f), 0, newWidth, newHeight);
    buttonLook.setImageGeometry ((float) newWidth, (float) newHeight, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Visits a parent before its children and goes into closed folders too. A null item is skipped, so
// a tree without a root is allowed.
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

    // The height of the name button sets the other vertical measures. At a height of 400 it is 30:
    // the tree and list span 30 to 355, and the bottom buttons 361 to 400.
    const auto B = presetNameButton.getHeight();
    const auto browserHeight = truncated (height - 2.5f * (float) B);
    tree.setBounds (0, B, truncated (0.5f * width), browserHeight);
    listBox.setBounds (truncated (0.5f * width), B, truncated (0.5f * width), browserHeight);

    const auto indent = truncated (0.03f * width);

    if (indent != tree.getIndentSize())
        tree.setIndentSize (indent);

    const auto itemHeight = truncated (0.08f * height);
    const auto indentForWidth = tree.getIndentSize() < 0 ? 8 : tree.getIndentSize();

    // clang-format off
    forEachTreeItem (tree.getRootItem(), [&] (MTreeViewItem& item)
    {
        // clang-format on
        int depth = 0;

        // Counts the ancestors, so the root has depth 0. With a width of 1000 and an indent of 30,
        // an item at depth 2 is 300 + 60 = 360 wide.
        for (auto* parent = item.getParentItem(); parent != nullptr; parent = parent->getParentItem())
            ++depth;

        item.itemHeight = itemHeight;
        item.itemWidth = truncated (0.3f * width + (float) (indentForWidth * depth));
    });

    if (favouritesItem != nullptr)
    {
        // Done after the walk so that the favourites row has the width of depth 1 wherever it
        // hangs in the tree.
        favouritesItem->itemHeight = itemHeight;
        favouritesItem->itemWidth = truncated (0.3f * width + (float) indentForWidth);
    }

    // Below a height of 13 pixels itemHeight truncates to 0, which is no usable row height.
    listBox.setRowHeight (juce::jmax (1, itemHeight));
    listBox.updateContent();

    // clang-format off
    std::pair<juce::Button*, LAFs::ButtonLAF*> bottomButtons[] {
        { &newFolderButton, &newFolderLookAndFeel }, { &saveButton, &saveLookAndFeel },
        { &saveAsButton, &saveAsLookAndFeel },       { &renameButton, &renameLookAndFeel },
        { &deleteButton, &deleteLookAndFeel },       { &closeButton, &closeLookAndFeel }
    };
    // clang-format on

    const auto buttonY = truncated (height - 1.3f * (float) B);
    const auto buttonHeight = truncated (1.3f * (float) B);

    // The position is truncated from the exact sixth, while the width is a whole-number sixth. For
    // a width of 1000 the buttons are 166 wide and start at 0, 166, 333, 500, 666 and 833, so
    // rounding errors do not add up across the row.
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
    // The inline panels are in this list, so showing the browser shows them too. Code that opens
    // the browser has to call hideInlinePanels afterwards, as onPresetNameClicked does.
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

    // paint turns this into the strength of the black layer behind the browser; at 0 the layer is
    // invisible.
    browserDimAlpha = show ? 0.7f : 0.0f;
    repaint();
    resized();
}

bool MPresetManager::isBrowserVisible() const
{
    // The close button stands for the whole group, since setBrowserVisible switches them together.
    // Showing or hiding it alone would break this test and the frame in paintOverChildren.
    return closeButton.isVisible();
}

// Hides the panels without touching the pending files, unlike their onCancel callbacks.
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
    // Limits the value to 0 to 255 before the cast to eight bits, where a larger number would wrap
    // round.
    const auto alpha = browserDimAlpha <= 0.0f ? 0 : (browserDimAlpha >= 1.0f ? 255 : juce::roundToInt (browserDimAlpha * 255.0f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) alpha));
    // Starts a tenth of the way down and is as tall as the component, so it runs past the bottom
    // edge and is clipped there.
    g.fillRect (0, truncated (0.1f * (float) getHeight()), getWidth(), getHeight());
}

void MPresetManager::paintOverChildren (juce::Graphics& g)
{
    // Drawn after the children, because the frame and the dot lie over the tree, the list and the
    // name button.
    if (closeButton.isVisible())
    {
        g.setColour (juce::Colour (0xFFD3D3D3).withAlpha ((juce::uint8) 178));
        // The rectangle starts below the name button but has the full height, so its bottom edge
        // falls outside the component and only the top and sides are seen.
        g.drawRect (juce::Rectangle<float> (0.0f, (float) presetNameButton.getHeight(),
                                            // clang-format off
                                            (float) getWidth(), (float) getHeight()), 1.0f);
        // clang-format on
    }

    g.setColour (juce::Colour (0xFFFF0000));

    if (processor->presetModified)
    {
        // A name button 30 pixels high gets a dot 12 pixels across in its top-left corner.
        // timerCallback repaints a square of the same size, so the two formulas have to change
        // together.
        const auto d = (float) presetNameButton.getHeight() / 2.5f;
        g.fillEllipse ((float) presetNameButton.getX(), (float) presetNameButton.getY(), d, d);
    }
}

void MPresetManager::timerCallback (int timerID)
{
    if (timerID == dotRepaintTimer)
    {
        // presetModified is a plain flag on the processor, so the dot is refreshed by repainting
        // its square every half second.
        const auto s = truncated ((float) presetNameButton.getHeight() / 2.5f);
        repaint (presetNameButton.getX(), presetNameButton.getY(), s, s);
    }
    else if (timerID == trackingHandOverTimer)
    {
        // Stopped at once because a timer repeats until told otherwise; from here on the
        // processor's own timer does the tracking.
        stopTimer (trackingHandOverTimer);
        processor->startTimer (changeTrackingTimerId, changeTrackingIntervalMs);
    }
}

// Clears the mark in both the saved state, which the constructor reads, and the live flag.
// Tracking then pauses for a second until the hand-over timer restarts it; another call within
// that second starts the wait afresh.
void MPresetManager::clearModifiedFlag()
{
    processor->setStateValue (0, redDotEntryId, extraSection);
    processor->presetModified = false;
    processor->stopTimer (changeTrackingTimerId);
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

    // When this returns true the step is done. Otherwise the tree and list are first switched to
    // the current preset's folder, and the step is taken from there.
    if (stepWithinShownFolder (delta))
    {
        resized();
        return;
    }

    const auto folder = currentPresetFile.getParentDirectory();

    rebuildTree (folder);
    listModel.setFolder (folder);
    // setFolder does not refresh the list box, so this must come before a row is selected;
    // otherwise the new row would be judged against the old row count.
    listBox.updateContent();
    const auto row = listModel.indexOfFile (currentPresetFile);
    selectListRow (row, true);

    // A current preset that has gone (deleted, or moved away by another program) is stepped
    // from where it stood; stepping from no row would load the top of the folder instead.
    if (row < 0 && currentPresetFile != juce::File() && ! currentPresetFile.exists())
    {
        // With A and C listed and B gone, place is 1, the row B would take and C now has. Going
        // forward starts from 0 and going back from 1, so one step reaches C or A.
        const auto place = listModel.sortedRowOf (currentPresetFile);
        stepPresetFrom (delta > 0 ? place - 1 : place, delta);
    }
    else
    {
        stepPreset (delta);
    }

    resized();
}

void MPresetManager::stepBesideOutsidePreset (int delta)
{
    // The same rows and order as the list would show for that folder; the browser itself
    // keeps showing what it showed.
    MListBoxModel neighbours;
    // This temporary model has no list box or store attached; reading a folder needs neither.
    neighbours.setFolder (currentPresetFile.getParentDirectory());

    const auto index = neighbours.indexOfFile (currentPresetFile);

    // Without the current preset among them there is no "next" to speak of.
    if (index < 0)
        return;

    // Files that fail to load are passed over until one succeeds. The search stops at either end
    // without wrapping, and if nothing loads the current preset stays.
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
    // Must follow setBrowserVisible, which has just shown the panels along with the rest when
    // opening.
    hideInlinePanels();

    resized();

    // With the focus on the list, the arrow keys and Return work at once through handleListKey; a
    // closed browser takes no focus.
    if (listBox.isVisible())
        takeFocus (listBox);
}

bool MPresetManager::keyPressed (const juce::KeyPress& key)
{
    return handleBrowserKey (key);
}

bool MPresetManager::handleBrowserKey (const juce::KeyPress& key)
{
    // Tested before the visibility check below, so Ctrl+S works with the browser closed too.
    // Either letter case of the key code is accepted.
    if (key.getModifiers().isCtrlDown() && (key.getKeyCode() == 's' || key.getKeyCode() == 'S'))
    {
        overwriteSelectedPreset();
        return true;
    }

    if (key.getKeyCode() != juce::KeyPress::escapeKey || ! isBrowserVisible())
        return false;

    // One Escape cancels one panel, in this order. With the overwrite and save-as panels both
    // open, the first press cancels the overwrite question and the second the save-as. The browser
    // closes once no panel is left.
    for (auto* panel : std::initializer_list<InlinePanel*> { &overwritePanel, &deletePanel, &renameRefusalPanel, &saveAsPanel, &renamePanel })
    {
        if (panel->isVisible())
        {
            panel->cancel();
            return true;
        }
    }

    setBrowserVisible (false);
    repaint();
    return true;
}

bool MPresetManager::keyPressed (const juce::KeyPress&, juce::Component*)
{
    // The manager is its own key listener, and listeners are asked before the component's own
    // keyPressed. Returning true here would keep keys from reaching handleBrowserKey.
    return false;
}

bool MPresetManager::handleTreeKey (const juce::KeyPress& key)
{
    // Asked first so that Escape and Ctrl+S also work while the tree has the focus; handleListKey
    // does the same.
    if (handleBrowserKey (key))
        return true;

    if (tree.getRootItem() == nullptr)
        return false;

    const auto mods = key.getModifiers();

    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const auto code = key.getKeyCode();

    // clang-format off
    if (code == juce::KeyPress::upKey)        { tree.moveSelectedRow (-1); return true; }
    if (code == juce::KeyPress::downKey)      { tree.moveSelectedRow (1); return true; }
    // Home and End ask for a step longer than any real tree and rely on the tree to stop at its
    // first or last row. The number is about half the int range, so adding a row index to it
    // cannot overflow.
    if (code == juce::KeyPress::homeKey)      { tree.moveSelectedRow (-0x3fffffff); return true; }
    if (code == juce::KeyPress::endKey)       { tree.moveSelectedRow (0x3fffffff); return true; }
    if (code == juce::KeyPress::pageUpKey)    { tree.moveByPages (-1); return true; }
    if (code == juce::KeyPress::pageDownKey)  { tree.moveByPages (1); return true; }
    // clang-format on

    if (code == juce::KeyPress::returnKey)
    {
        auto* item = tree.getSelectedItem (0);

        // Return opens and closes folders only; for other items the key is left unhandled.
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
            // Keeps the row selected before, or takes the first when there was none, so entering
            // the list from the tree always lands on a row.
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
    if (handleBrowserKey (key))
        return true;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::leftKey)
    {
        // The way back from the right key in handleTreeKey: the focus returns to the tree and the
        // list keeps no selection.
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

        // With no rows the clamping below would give row -1 for the down key.
        if (numRows <= 0)
            return false;

        // This is -1 when nothing is selected, and either arrow then gives row 0. With five rows
        // and row 4 selected, down gives min(5, 4) = 4, so the selection stays at the end and that
        // preset is loaded again.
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
