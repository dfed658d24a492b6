#include "editor/PluginEditor.h"

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "editor/EmbeddedResources.h"

#include <cmath>

namespace
{
void buildManualSubmenu (juce::PopupMenu& result, int darkUserGuide, int darkQuickGuide,
                         int printUserGuide, int printQuickGuide)
{
    juce::PopupMenu dark, print;
    dark.addItem (darkUserGuide, "User Guide");
    dark.addItem (darkQuickGuide, "Quick Guide");
    print.addItem (printUserGuide, "User Guide");
    print.addItem (printQuickGuide, "Quick Guide");
    result.addSubMenu ("Dark", dark);
    result.addSubMenu ("Print", print);
}

// A stored size arrives from projects and presets: anything not finite and positive counts as
// absent, and the rest is fitted into the limits before it becomes an integer.
int fitStoredDimension (float stored, int minimum, int maximum)
{
    return (int) juce::jlimit ((float) minimum, (float) maximum, stored);
}

bool isUsableStoredDimension (float stored)
{
    return std::isfinite (stored) && stored > 0.0f;
}
} // namespace

//==============================================================================
PluginEditor::Environment PluginEditor::systemEnvironment()
{
    Environment env;

    // clang-format off
    env.displayUserArea = []
    {
        // clang-format on
        return juce::Desktop::getInstance().getDisplays().getRectangleList (true).getBounds();
    };

    // clang-format off
    env.mousePosition = []() -> std::optional<juce::Point<int>>
    {
        // clang-format on
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            return std::nullopt;

        return juce::Desktop::getMousePosition();
    };

    return env;
}

PluginEditor::PluginEditor (PluginProcessor& processorToUse, Environment environmentToUse)
    : juce::AudioProcessorEditor (processorToUse),
      environment (std::move (environmentToUse)),
      gui (processorToUse),
      aboutPanel (processorToUse),
      processor (&processorToUse),
      hostNotifyAttachment (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
          processorToUse.parameters, ParameterIds::dumpInfo, hostNotifyButton)),
      userGuideSeam (UserManuals::systemSeam())
{
    // A new AAX instance has had no "Default" preset yet; the other wrappers load it in the
    // processor. One restored from a project saved before its editor ever opened has no "EXTRA"
    // entry either, but it holds the user's settings, so it keeps them.
    if (processor->hostWrapperType.equalsIgnoreCase ("AAX") && ! stateHasExtraEntries (processor->parameters)
        && ! processor->stateReceived.load())
    {
        processor->presetFolder.parameterState = &processor->parameters;
        processor->presetFolder.scanPresetFolder (*processor);
        gui.presetManager.updatePresetNameFromState();
    }

    if (auto typeface = EmbeddedResources::createDefaultTypeface())
    {
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (typeface);
        getLookAndFeel().setDefaultSansSerifTypeface (typeface);
    }

    buildUserGuidePaths();
    restoreEditorSize();

    setupMenuToggle (menuButton, menuButtonLookAndFeel);
    setupMenuToggle (hostNotifyButton, hostNotifyButtonLookAndFeel);
    addChildComponent (aboutPanel);

    startTimer (pollTimerId, pollIntervalMs);

    processor->stateVersion = processor->getStateValue (versionEntryName, versionSection).toString();
    processor->setStateValue (versionText, versionEntryName, versionSection);

    addMouseListener (this, true);
}

PluginEditor::~PluginEditor()
{
    // This editor's open settings menu goes with it (it uses the editor's look-and-feel); the
    // menus of other editors in the process stay open. The callback checks a safe pointer too.
    if (auto* menuWindow = settingsMenuWindow.getComponent())
    {
        menuWindow->exitModalState (0);
        menuWindow->setVisible (false);
    }

    stopTimer (pollTimerId);
    removeMouseListener (this);

    processor->setStateValue (getWidth(), widthEntryId, extraSection);
    processor->setStateValue (getHeight(), heightEntryId, extraSection);

    menuButton.setLookAndFeel (nullptr);
    hostNotifyButton.setLookAndFeel (nullptr);
}

//==============================================================================
void PluginEditor::restoreEditorSize()
{
    backgroundImage = EmbeddedResources::panelBackground();

    const auto storedWidth = (float) (double) processor->getStateValue (widthEntryId, extraSection);
    const auto storedHeight = (float) (double) processor->getStateValue (heightEntryId, extraSection);

    const auto area = environment.displayUserArea != nullptr ? environment.displayUserArea() : juce::Rectangle<int>();
    const auto maximumWidth = juce::jmax (designWidth, (int) (0.99f * (float) area.getWidth()));
    const auto maximumHeight = juce::jmax (designHeight, (int) (0.99f * (float) area.getHeight()));

    if (isUsableStoredDimension (storedWidth) && isUsableStoredDimension (storedHeight))
        setSize (fitStoredDimension (storedWidth, designWidth, maximumWidth),
                 fitStoredDimension (storedHeight, designHeight, maximumHeight));
    else
        setSize (designWidth, designHeight);

    setResizable (true, true);
    setResizeLimits (designWidth, designHeight, maximumWidth, maximumHeight);

    // Set after the limits, so it governs later resizes and leaves the restored size alone.
    if (auto* sizeConstrainer = getConstrainer())
        sizeConstrainer->setFixedAspectRatio ((double) (editorDesignWidth / editorDesignHeight));

    keepFixedSizeUnderLv2();

    addAndMakeVisible (gui);
}

// The LV2 bundle's UI description is written at build time, without a display, where the
// editor cannot be resized, so it declares ui:noUserResize; the editor keeps to that. It also
// shows no resize corner there: the toolkit's LV2 UI forwards every size the editor gives
// itself to the host as a size request, and hosts that embed the UI in a GTK widget keep the
// last request as the window's minimum, so a window grown from the corner could not shrink.
// The toolkit's LV2 UI passes the host window's size to the editor as a constrained size; with
// limits equal to its own size the editor keeps that size at the window's top left, whatever
// size the host gives its window, instead of growing by its aspect ratio past the window.
void PluginEditor::keepFixedSizeUnderLv2()
{
    if (processor->wrapperType != juce::AudioProcessor::wrapperType_LV2)
        return;

    // A fixed size needs no aspect ratio, which would round the restored size to its own.
    if (auto* sizeConstrainer = getConstrainer())
        sizeConstrainer->setFixedAspectRatio (0.0);

    setResizeLimits (getWidth(), getHeight(), getWidth(), getHeight());
    setResizable (false, false);
}

void PluginEditor::setupMenuToggle (juce::ToggleButton& button, LAFs::ButtonLAF& look)
{
    button.setLookAndFeel (&look);
    addAndMakeVisible (button);
    button.addListener (this);
}

void PluginEditor::buildUserGuidePaths()
{
    const auto paths = UserManuals::buildPaths();

    for (int i = 0; i < (int) userGuidePaths.size(); ++i)
        userGuidePaths[(size_t) i] = paths[i];
}

//==============================================================================
void PluginEditor::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    if (aboutPanel.showRequested != 0)
    {
        if (aboutSnapshot.isValid())
            g.drawImage (aboutSnapshot, area, juce::RectanglePlacement::stretchToFit);

        g.setColour (aboutOverlayColour);
        g.setOpacity (0.2f);
        g.fillRect (area);
    }
    else if (backgroundImage.isValid())
    {
        g.drawImage (backgroundImage, area, juce::RectanglePlacement::stretchToFit);
    }

    auto& presets = gui.presetManager;

    if (presets.userPresetChanged != 0)
    {
        presets.userPresetChanged = 0;
        presets.clearModifiedFlag();
        repaint();
    }
}

void PluginEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    gui.setBounds (0, 0, w, h);

    menuButton.setBounds ((int) ((float) w * 1133.0f / editorDesignWidth), (int) ((float) h * 2.5f / editorDesignHeight),
                          (int) ((float) w * 31.0f / editorDesignWidth), (int) ((float) h * 19.0f / editorDesignHeight));
    menuButtonLookAndFeel.setImageGeometry ((float) menuButton.getWidth(), (float) menuButton.getHeight(),
                                            0.0f, 0.0f, 0.0f, 0.0f);

    const auto aboutWidth = (int) (0.6f * (float) w);
    const auto aboutHeight = (int) (0.8f * (float) h);
    aboutPanel.setBounds ((int) (0.5f * (float) w) - aboutWidth / 2, (int) (0.5f * (float) h) - aboutHeight / 2,
                          aboutWidth, aboutHeight);
}

juce::Point<int> PluginEditor::mousePositionInEditor (const juce::MouseEvent& e)
{
    if (environment.mousePosition != nullptr)
        if (const auto screenPosition = environment.mousePosition())
            return getLocalPoint (nullptr, *screenPosition);

    // No display to ask: the event's own position is where the pointer is.
    return e.getEventRelativeTo (this).getPosition();
}

void PluginEditor::mouseDown (const juce::MouseEvent& e)
{
    if (aboutPanel.showRequested != 0)
        aboutPanel.showRequested = 0;

    auto& presets = gui.presetManager;

    if (! presets.closeButton.isVisible())
        return;

    const auto position = mousePositionInEditor (e);
    const auto panel = getLocalArea (presets.getParentComponent(), presets.getBounds());

    const bool strictlyInside = panel.getX() < position.x && position.x < panel.getRight()
                                && panel.getY() < position.y && position.y < panel.getBottom();

    if (! strictlyInside)
        presets.setBrowserVisible (false);
}

void PluginEditor::timerCallback (int timerID)
{
    if (timerID != pollTimerId)
        return;

    if (processor->hostNotifyPending.exchange (false))
        hostNotifyButton.triggerClick();

    if (aboutPanel.showRequested != aboutPanel.appliedState)
    {
        setAboutOverlayShown (aboutPanel.showRequested == 0);
        aboutPanel.appliedState = aboutPanel.showRequested;
        repaint();
    }
}

//==============================================================================
juce::PopupMenu PluginEditor::buildSettingsMenu()
{
    juce::PopupMenu menu, manuals, english, german, japanese;

    buildManualSubmenu (english, 6, 12, 3, 9);
    buildManualSubmenu (german, 7, 13, 4, 10);
    buildManualSubmenu (japanese, 8, 14, 5, 11);

    manuals.addSubMenu ("EN", english);
    manuals.addSubMenu ("DE", german);
    manuals.addSubMenu ("JA", japanese);

    menu.addItem (1, "About");
    menu.addSubMenu ("Manuals", manuals);
    menu.addItem (15, "Set Default Size");
    return menu;
}

void PluginEditor::buttonClicked (juce::Button* button)
{
    if (button != &menuButton)
        return;

    showSettingsMenu();
}

void PluginEditor::showSettingsMenu()
{
    popupMenuLookAndFeel.fontHeight = (float) getHeight() * 0.09f;

    // A menu needs a display; without one there is nowhere to show it.
    const auto position = environment.mousePosition != nullptr ? environment.mousePosition() : std::nullopt;

    if (! position.has_value())
        return;

    auto menu = buildSettingsMenu();
    menu.setLookAndFeel (&popupMenuLookAndFeel);

    juce::Component::SafePointer<PluginEditor> safeThis (this);
    auto* modalBefore = juce::Component::getCurrentlyModalComponent();

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ position->x, position->y, 0, 0 }),
                        // clang-format off
                        juce::ModalCallbackFunction::create ([safeThis] (int result)
                        {
                            // clang-format on
                            if (auto* editor = safeThis.getComponent())
                                editor->handleSettingsMenuResult (result);
                        }));

    // The menu's window is the newest modal component; it is kept to close it with this editor.
    if (auto* modalAfter = juce::Component::getCurrentlyModalComponent(); modalAfter != modalBefore)
        settingsMenuWindow = modalAfter;
}

void PluginEditor::handleSettingsMenuResult (int result)
{
    if (result == 1)
    {
        processor->refreshHostInfo();
        showAboutOverlay();
        return;
    }

    const auto pathIndex = UserManuals::pathIndexForMenuId (result);

    if (juce::isPositiveAndBelow (pathIndex, (int) userGuidePaths.size()))
    {
        openUserGuide (userGuidePaths[(size_t) pathIndex]);
        return;
    }

    if (result == 15)
    {
        const auto w = getWidth();
        const auto h = getHeight();

        if (! processor->saveSizeToDefaultPreset ((float) w, (float) h))
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Set Default Size",
                                                    "Couldn't write the Default preset.");

        processor->setStateValue (w, widthEntryId, extraSection);
        processor->setStateValue (h, heightEntryId, extraSection);
        processor->hostNotifyPending = true;
    }
}

void PluginEditor::openUserGuide (juce::String path)
{
    UserManuals::openUserGuide (path, userGuideSeam);
}

void PluginEditor::showFileMissingWarning()
{
    if (userGuideSeam.showFileMissingWarning != nullptr)
        userGuideSeam.showFileMissingWarning();
}

//==============================================================================
void PluginEditor::showAboutOverlay()
{
    const auto snapshot = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    aboutPanel.showRequested = 1;

    if (! snapshot.isValid())
    {
        aboutSnapshot = {};
        return;
    }

    aboutSnapshot = snapshot.createCopy();
    juce::ImageConvolutionKernel kernel (7);
    kernel.createGaussianBlur (3.0f);
    kernel.applyToImage (aboutSnapshot, snapshot, getLocalBounds());
}

void PluginEditor::setAboutOverlayShown (bool hide)
{
    aboutPanel.setVisible (! hide);
    gui.setVisible (hide);
    menuButton.setVisible (hide);
}
