#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Rotary knob whose mouse area can be limited to the knob's circle and its value strip.
class MSlider : public juce::Slider
{
public:
    explicit MSlider (const juce::String& name);
    ~MSlider() override;

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    // Written by the main panel right after construction; read only in mode 2.
    float circleCentreX = 1.0f;
    float circleCentreY = 0.8f;
    float circleRadius = 1.0f;

    // 0: the whole bounds accept the mouse; 2: only the knob circle or the value strip.
    int hitTestMode = 0;

    // The value strip as fractions of the width and height.
    float stripArea[4] { 0.1f, 0.8f, 0.8f, 0.2f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MSlider)
};
