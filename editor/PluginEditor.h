#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/Constants.h"
#include "editor/ButtonLAF.h"
#include "editor/PluginGUI.h"
#include "editor/PopupMenuLookAndFeel.h"
#include "editor/UserManuals.h"
#include "editor/VersionWindowGui.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class PluginProcessor;

// The editor window: the main panel over the background image, the settings menu button, the
// About panel over a blurred snapshot, the stored window size and the invisible switch through
// which state changes that are no parameter changes reach the host.
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::Button::Listener,
                     public juce::Slider::Listener,
                     public juce::MultiTimer
{
public:
    // What the editor asks of the desktop. Without a display there is no mouse position to
    // query (asking would crash), and the display area is empty.
    struct Environment
    {
        // Bounds of the user areas of all connected displays.
        std::function<juce::Rectangle<int>()> displayUserArea;
        // The pointer's screen position, or nothing when no display is there.
        std::function<std::optional<juce::Point<int>>()> mousePosition;
    };

    static Environment systemEnvironment();

    explicit PluginEditor (PluginProcessor& processorToUse, Environment environmentToUse = systemEnvironment());
    ~PluginEditor() override;

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider*) override {}
    void timerCallback (int timerID) override;

    //==============================================================================
    // The settings menu: "About", "Manuals" > language > style > document, "Set Default Size".
    static juce::PopupMenu buildSettingsMenu();
    void handleSettingsMenuResult (int result);

    void showAboutOverlay();
    void setAboutOverlayShown (bool hide);

    void openUserGuide (juce::String path);
    void showFileMissingWarning();

    static constexpr int designWidth = (int) editorDesignWidth;
    static constexpr int designHeight = (int) editorDesignHeight;

    // The editor's own timer (host-notify requests, the About overlay); not the processor's.
    static constexpr int pollTimerId = 0;
    static constexpr int pollIntervalMs = 100;

    //==============================================================================
    const Environment environment;

    PluginGUI gui;
    PopupMenuLookAndFeel popupMenuLookAndFeel;
    juce::Image backgroundImage;
    juce::Image aboutSnapshot;
    juce::Colour aboutOverlayColour { 0xFF232323 };
    VersionWindowGui aboutPanel;
    std::array<juce::String, UserManuals::numPaths> userGuidePaths;
    LAFs::ButtonLAF menuButtonLookAndFeel { 16, 0, true };
    LAFs::ButtonLAF hostNotifyButtonLookAndFeel { 16, 0, false };
    juce::ToggleButton menuButton;
    juce::ToggleButton hostNotifyButton;
    PluginProcessor* processor;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> hostNotifyAttachment;

    // How manuals are opened and a missing one reported; tests replace it.
    UserManuals::Seam userGuideSeam;

private:
    juce::Component::SafePointer<juce::Component> settingsMenuWindow;

    void restoreEditorSize();
    void keepFixedSizeUnderLv2();
    void setupMenuToggle (juce::ToggleButton& button, LAFs::ButtonLAF& look);
    void buildUserGuidePaths();
    void showSettingsMenu();
    juce::Point<int> mousePositionInEditor (const juce::MouseEvent& e);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
