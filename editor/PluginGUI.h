#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/Constants.h"
#include "editor/ButtonLAF.h"
#include "editor/MSlider.h"
#include "editor/MToggleButton.h"
#include "editor/SliderLAF.h"
#include "presets/MPresetManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PluginProcessor;

// A new random band-Q table from one seed: MT19937, 24 bits per entry, scaled into
// [1.9318516, 5.7368564).
BandTable drawRandomBandQTable (std::uint32_t seed);

// The main control panel: every knob and switch of the editor, their looks and parameter
// attachments, the preset panel, and the gestures beyond what the attachments do (band-group
// linking, A/B compare, random Q, double-click resets, Tab between band value editors).
class PluginGUI : public juce::AudioProcessorEditor,
                  public juce::Button::Listener,
                  public juce::Slider::Listener,
                  public juce::MultiTimer,
                  private juce::KeyListener
{
public:
    explicit PluginGUI (PluginProcessor& processorToUse);
    ~PluginGUI() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics&) override {}
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override;

    // Runs after every other listener of the clicked switch (see setupButton), so a switch's
    // parameter attachment has always acted before the panel reacts.
    void buttonClicked (juce::Button* button) override;

    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}

    void timerCallback (int) override {}

    //==============================================================================
    void focusKnob (int index);
    void resetKnobs (const juce::Array<MSlider*>& toReset, double value);
    void linkLowBandGroup (juce::Button* clicked, bool invert);
    void linkHighBandGroup (juce::Button* clicked, bool invert);
    void linkBothBandGroups (juce::Button* clicked, bool invert);

    // The controls by parameter id (null for an unknown id); the two A/B switches have no id.
    MSlider* findKnob (const juce::String& parameterId) const;
    MToggleButton* findSwitch (const juce::String& parameterId) const;
    LAFs::SliderLAF* findKnobLook (const juce::String& parameterId) const;

    // Where the RND action takes its seed; the calendar time in seconds unless replaced.
    std::function<std::uint32_t()> randomSeedSource;

    PluginProcessor* processor;
    MPresetManager presetManager;

    juce::Array<MSlider*> focusKnobs;
    juce::Array<LAFs::SliderLAF*> focusKnobLooks;
    int previousFocusIndex = -1;
    int currentFocusIndex = 0;

    MToggleButton* abSwitch = nullptr;
    MToggleButton* abCopyButton = nullptr;

    // Tab and Shift+Tab from a band knob or its value editor.
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

private:
    // Construction steps, in this order; setUpControls calls setUpFocusOrder once the band
    // knobs are set up.
    void createControls();
    void attachParameters();
    void setUpControls();
    void setUpFocusOrder();

    void setupButton (juce::Button& button, LAFs::ButtonLAF& look, int mode);
    void setupSlider (juce::Slider& slider, LAFs::SliderLAF& look);
    void setupKnob (const juce::String& parameterId);
    void setupSwitch (const juce::String& parameterId, int mode = 0);

    void layoutButton (int x, int y, int w, int h, juce::Component& control, LAFs::ButtonLAF& look,
                       float boxW, float boxH, float centreX, float centreY);
    void layoutKnob (int x, int y, int w, int h, juce::Component& control, LAFs::SliderLAF& look,
                     float boxW, float boxH, float centreX, float centreY);

    void switchAbSide();
    void copyAbSide();
    void drawRandomTable();
    void handleBandMuteClick (juce::Button& mute);
    // Every second band from firstBand (0 = the low group, 1 = the high group).
    void linkBandGroup (int firstBand, juce::Button* clicked, bool invert);
    bool linkingBandGroup = false;

    // Sees every press inside the panel after the pressed component and the toolkit have
    // handled it, so a knob never keeps the keyboard focus from a click (see takeFocusFromKnobs).
    struct KnobFocusGuard : juce::MouseListener
    {
        explicit KnobFocusGuard (PluginGUI& panelToGuard) : panel (panelToGuard) {}
        void mouseDown (const juce::MouseEvent&) override { panel.takeFocusFromKnobs(); }
        PluginGUI& panel;
    };

    KnobFocusGuard knobFocusGuard { *this };
    void takeFocusFromKnobs();

    int indexOfKnob (const juce::String& parameterId) const;
    int indexOfSwitch (const juce::String& parameterId) const;

    // Construction and destruction order: looks before their controls, controls before the
    // attachments, so every attachment goes before its control and every control before its look.
    juce::OwnedArray<LAFs::SliderLAF> knobLooks;
    juce::OwnedArray<MSlider> knobs;
    juce::OwnedArray<LAFs::ButtonLAF> switchLooks;
    juce::OwnedArray<MToggleButton> switches;
    std::unique_ptr<LAFs::SliderLAF> txKnobLook;
    std::unique_ptr<MSlider> txKnob;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginGUI)
};
