/*
 * A slider that can limit its mouse area to a circle plus a rectangular strip, and that hands its
 * drawing to the look-and-feel. hitTest scales the public fields by the current size at each call,
 * so changed fields or bounds take effect at the next mouse event.
 */
#include "editor/MSlider.h"

MSlider::MSlider (const juce::String& name)
{
    setName (name);
    // A click does not take the keyboard focus, so the host keeps its keys; an open value
    // field still takes it while the user types.
    setMouseClickGrabsKeyboardFocus (false);
}

MSlider::~MSlider() = default;

void MSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, wheel);
}

bool MSlider::hitTest (int x, int y)
{
    if (hitTestMode != 2)
        return true;

    const auto w = getWidth();
    const auto h = getHeight();
    const auto fx = (float) x;
    const auto fy = (float) y;

    const float sx = (float) w * stripArea[0];
    const float sy = (float) h * stripArea[1];
    const float sw = (float) w * stripArea[2];
    const float sh = (float) h * stripArea[3];

    // The centre is a factor of half the size, so 1.0 is the middle. At 100 x 120 the defaults
    // give centre (50, 48), radius 50 and a strip over x 10 to 90, y 96 to 120.
    const float dx = fx - (float) w * 0.5f * circleCentreX;
    const float dy = fy - (float) h * 0.5f * circleCentreY;
    const float r = (float) juce::jmin (w / 2, h / 2) * circleRadius;

    const bool outsideCircle = (double) r * (double) r < (double) dx * (double) dx + (double) dy * (double) dy;
    const bool outsideStrip = fx < sx || fy < sy || fx >= sx + sw || fy >= sy + sh;

    // Being inside either shape is enough. At that size (50, 110) misses the circle but hits the
    // strip, while (5, 5) misses both.
    return ! (outsideCircle && outsideStrip);
}

void MSlider::paint (juce::Graphics& g)
{
    // As the toolkit's slider, without the outline it draws round bar sliders lacking a text box.
    const auto style = getSliderStyle();

    // This style consists of child buttons, which paint themselves.
    if (style == IncDecButtons)
        return;

    auto& lf = getLookAndFeel();
    const auto area = lf.getSliderLayout (*this).sliderBounds;

    if (isRotary())
    {
        const auto rotary = getRotaryParameters();
        // The look receives a proportion from 0 to 1 that includes the slider's skew, not the raw
        // value.
        lf.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                             (float) valueToProportionOfLength (getValue()),
                             rotary.startAngleRadians, rotary.endAngleRadians, *this);
    }
    else
    {
        lf.drawLinearSlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                             (float) getPositionOfValue (getValue()),
                             (float) getPositionOfValue (getMinValue()),
                             (float) getPositionOfValue (getMaxValue()),
                             style, *this);
    }
}
