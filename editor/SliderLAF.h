#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/ImageGeometry.h"

namespace LAFs
{
// Draws a rotary slider as one frame of an embedded film strip chosen by a look type, places and
// styles its value label, fades that label in while the pointer is over the knob, sets the fine
// drag modes and turns stepped knobs into click-to-step selectors. Types 13, 14 and 16 show the
// value as text drawn by the look instead of the fading label. One look serves one knob.
class SliderLAF : public juce::Component,
                  public juce::LookAndFeel_V4,
                  public juce::MultiTimer,
                  public juce::Label::Listener,
                  public juce::KeyListener,
                  public juce::Slider::Listener
{
public:
    SliderLAF (int type, bool stepped);
    ~SliderLAF() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& s) override;
    juce::Label* createSliderTextBox (juce::Slider& s) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& s) override;

    void timerCallback (int timerID) override;

    void labelTextChanged (juce::Label*) override {}
    void editorShown (juce::Label*, juce::TextEditor&) override {}
    void editorHidden (juce::Label* label, juce::TextEditor& editor) override;

    // Called once the value editor has closed (Return, Escape or a click elsewhere), after the
    // toolkit has moved the keyboard focus on from it.
    std::function<void()> onValueEditorClosed;

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }

    void sliderValueChanged (juce::Slider*) override {}

    // Loads and cuts the strip of a look type, replacing earlier frames; type 16 has none and
    // switches to value-text mode.
    void loadKnobStrip (int knobType);

    // As LAFs::ButtonLAF::setImageGeometry.
    void setImageGeometry (float componentWidth, float componentHeight,
                           float boxWidth, float boxHeight, float centreX, float centreY);

    // The frame a value's proportional position selects (also for stepped knobs, from the value).
    int frameIndexFor (double value, double proportion) const;

    juce::Rectangle<float> getDrawArea() const noexcept { return { drawArea[0], drawArea[1], drawArea[2], drawArea[3] }; }

    static constexpr int fadeInTimerId = 0;
    static constexpr int fadeOutTimerId = 1;
    static constexpr int fadeOutDelayTimerId = 2;

    const int type;
    int frameCount = 100;
    const bool stepped;
    juce::Array<juce::Image> frames;
    float drawArea[4] {};
    float componentWidth = 90.0f, componentHeight = 90.0f;
    ImageBox imageBox;
    bool attachPending = true;
    juce::Component::SafePointer<juce::Label> valueLabel;
    juce::Component::SafePointer<juce::Slider> slider;
    juce::Font font;
    bool valueTextMode = false;
    bool parallelStrip = false;

private:
    void attachTo (juce::Slider& s);
    float labelFontHeight() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLAF)
};
} // namespace LAFs
