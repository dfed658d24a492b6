/*
 * Draws a rotary knob as one frame picked from an image strip and runs its value label, which
 * fades in on hover or, in text mode, opens on a double click. The strip is decoded at
 * construction, while layout and label font are computed from the component's size, so that size
 * has to be set before JUCE asks for them. The first paint registers this look as a listener of
 * the slider; from then on mouse events start and stop three timers, and timerCallback moves the
 * label's alpha. Slider and label may die first, so handlers fetch both anew and test for null.
 */
#include "editor/SliderLAF.h"
#include "editor/EmbeddedResources.h"

namespace LAFs
{
namespace
{
// Rounds toward zero, so 38.5 becomes 38; layout sizes therefore never exceed the computed
// fraction.
int truncated (float v) noexcept { return (int) v; }
int truncated (double v) noexcept { return (int) v; }
} // namespace

SliderLAF::SliderLAF (int lookType, bool isStepped)
    : type (lookType), stepped (isStepped), font (EmbeddedResources::makeFont (17.0f))
{
    loadKnobStrip (type);
}

SliderLAF::~SliderLAF()
{
    // A label that outlives this look would otherwise call back into a destroyed listener.
    if (auto* label = valueLabel.getComponent())
        label->removeListener (this);

    // Normally the knob goes first; if it is still there, leave nothing of this look behind.
    if (auto* s = slider.getComponent())
    {
        s->removeListener (this);
        s->removeMouseListener (this);
        s->removeKeyListener (this);

        // attachTo sets this callback for stepped knobs alone, so other knobs keep whatever
        // handler they have.
        if (stepped)
            s->onDragStart = nullptr;

        // JUCE expects no component to be using a look when it is destroyed. A slider that has
        // since been given another look keeps that one.
        if (&s->getLookAndFeel() == this)
            s->setLookAndFeel (nullptr);
    }
}

void SliderLAF::loadKnobStrip (int knobType)
{
    // Type 16 shows its value as text and loads no strip. Its frame list stays empty, so the range
    // test in drawRotarySlider skips the image.
    if (knobType == 16)
    {
        valueTextMode = true;
        return;
    }

    const auto data = EmbeddedResources::knobStrip (knobType, parallelStrip);
    const auto count = EmbeddedResources::knobFrameCount (knobType);

    // With no data or no frame count the knob has no image, but its label and mouse handling still
    // work.
    if (data.bytes == nullptr || count <= 0)
        return;

    const auto strip = EmbeddedResources::decode (data);
    // The frames are appended, so old ones must go first or the indices would point into the
    // previous strip.
    frames.clearQuick();
    frameCount = count;
    appendStripFrames (strip, frameCount, frames);
}

void SliderLAF::setImageGeometry (float width, float height, float boxW, float boxH, float centreX, float centreY)
{
    placeLookImage (*this, width, height, boxW, boxH, centreX, centreY);
}

// Scales the label's text with the knob: at a width of 100, type 1 gives 19 and type 4 gives 35.
// Types 13, 14 and 16 follow the height instead, and the default keeps the font's current height,
// 17 from the constructor.
float SliderLAF::labelFontHeight() const
{
    const auto w = componentWidth;

    switch (type)
    {
        // clang-format off
        case 1: case 2: case 9: case 11: case 17: case 18:  return w * 0.19f;
        case 3:                                             return w * 0.21f;
        case 4: case 5:                                     return w * 0.35f;
        case 7: case 8: case 10: case 12:                   return w * 0.28f;
        case 13: case 14:                                   return (float) ((double) componentHeight * 0.8);
        case 16:                                            return componentHeight;
        default:                                            return font.getHeight();
            // clang-format on
    }
}

// JUCE calls this whenever the slider rebuilds its text box, so valueLabel is replaced here and
// later code must not hold on to an older label. The slider owns the returned label.
juce::Label* SliderLAF::createSliderTextBox (juce::Slider& s)
{
    auto* label = juce::LookAndFeel_V2::createSliderTextBox (s);
    valueLabel = label;
    label->addListener (this);

    if (label->getJustificationType() != juce::Justification::centred)
        label->setJustificationType (juce::Justification::centred);

    font.setHeight (labelFontHeight());
    label->setFont (font);

    if (valueTextMode)
    {
        label->setColour (juce::Label::textColourId, juce::Colour (0xFF32CD32));
        label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xFF32CD32));
        // The cast selects withAlpha's byte overload; a plain int would be ambiguous between that
        // and the float one.
        label->setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha ((juce::uint8) 0));
        label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::black.withAlpha ((juce::uint8) 0));
        label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    }
    else
    {
        label->setColour (juce::Label::textColourId, juce::Colour (0xFFFFFFFF));
        label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xFFFFFFFF));
        // 0x99 is 153 of 255, a 60% opaque backing that lets the knob show through; it turns fully
        // opaque during editing.
        label->setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha ((juce::uint8) 0x99));
        label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xFF000000));
        label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    }

    return label;
}

// The knob gets the whole component and the text box lies on top of it, centred on (cx, cy). For
// type 1 at 100 x 100, cy is 89 and the box 70 x 22, so it starts at (15, 78) and ends at the
// bottom edge. Types without a case get a box that fills the component.
juce::Slider::SliderLayout SliderLAF::getSliderLayout (juce::Slider&)
{
    const auto w = componentWidth;
    const auto h = componentHeight;
    float cx = 0.5f * w, cy = 0.5f * h;
    int bw = truncated (w), bh = truncated (h);

    switch (type)
    {
        // clang-format off
        case 1: case 2: case 3:
            cy = 0.89f * h; bw = truncated (0.7f * w); bh = truncated (0.22f * h); break;
        case 4: case 5:
            cy = 0.95f * h; bw = truncated (w); bh = truncated (0.08f * h); break;
        case 7: case 8: case 10: case 12:
            cy = 0.86f * h; bw = truncated (w); bh = truncated (0.28f * h); break;
        case 9: case 11: case 17: case 18:
            cy = 0.9f * h; bw = truncated (0.8f * w); bh = truncated (0.2f * h); break;
        case 13: case 14:
            cx = 0.78f * w; bw = truncated (0.5f * w); bh = truncated (h); break;
        // clang-format on
        default:
            break;
    }

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, truncated (w), truncated (h) };
    layout.textBoxBounds = { truncated (cx) - bw / 2, truncated (cy) - bh / 2, bw, bh };
    return layout;
}

void SliderLAF::attachTo (juce::Slider& s)
{
    slider = &s;
    s.addListener (this);
    // The true includes child components, so moving over the value label counts as hovering over
    // the knob.
    s.addMouseListener (this, true);
    s.addKeyListener (this);

    if (! stepped)
    {
        // Recreates the text box, which comes back through createSliderTextBox.
        s.setTextBoxStyle (juce::Slider::TextBoxBelow, false, truncated (componentWidth), truncated (componentHeight * 0.01f));
    }
    else
    {
        // A disabled JUCE slider ignores drag movement, so a press on a stepped knob changes it by
        // the single step taken in mouseDown and not by dragging as well.
        juce::Component::SafePointer<juce::Slider> safe (&s);
        // clang-format off
        s.onDragStart = [safe]
        {
            // clang-format on
            if (auto* knob = safe.getComponent())
                knob->setEnabled (false);
        };

        if (auto* label = valueLabel.getComponent())
            label->setVisible (false);
    }

    // Looked up again because setTextBoxStyle above may have put a new label in place of the old
    // one.
    if (auto* label = valueLabel.getComponent())
    {
        if (valueTextMode)
        {
            label->setVisible (false);
            label->addListener (this);
            // Turns off the slider's own reset on double click, which would otherwise change the
            // value just as mouseDoubleClick opens the editor.
            s.setDoubleClickReturnValue (false, 0.0, juce::ModifierKeys::altModifier);
        }
        else
        {
            // Made transparent rather than hidden, because the fade timers work on alpha and never
            // change visibility.
            label->setAlpha (0.0f);
        }
    }
}

// A stepped knob's value is itself the frame index. Others spread their range over the strip: with
// 101 frames, a proportion of 0.25 gives frame 25 and 1.0 gives the last, 100.
int SliderLAF::frameIndexFor (double value, double proportion) const
{
    if (stepped)
        return (int) value;

    return juce::roundToInt ((double) (frameCount - 1) * proportion);
}

void SliderLAF::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                  float sliderPos, float, float, juce::Slider& s)
{
    // The first paint does the registration. The flag is cleared before attachTo, since that call
    // alters the slider and can trigger repaints, and attaching must happen once.
    if (attachPending)
    {
        attachPending = false;
        attachTo (s);
    }

    float frameAspect = 0.0f;

    if (! frames.isEmpty() && frames.getReference (0).getWidth() > 0)
        frameAspect = (float) frames.getReference (0).getHeight() / (float) frames.getReference (0).getWidth();

    // The width comes from the image box and the height from the first frame's shape: a 60 x 90
    // frame in a box 40 wide is drawn 40 x 60 around the box's centre. Without frames the aspect,
    // and so the height, is 0.
    drawArea[2] = imageBox.width;
    drawArea[3] = imageBox.width * frameAspect;
    drawArea[0] = imageBox.centreX - drawArea[2] / 2.0f;
    drawArea[1] = imageBox.centreY - drawArea[3] / 2.0f;

    // clang-format off
    auto drawFrame = [&] (int index)
    {
        // clang-format on
        if (juce::isPositiveAndBelow (index, frames.size()))
            g.drawImage (frames.getReference (index), getDrawArea(), juce::RectanglePlacement::stretchToFit);
    };

    const double p = (double) sliderPos;

    if (stepped)
    {
        drawFrame (frameIndexFor (s.getValue(), p));
        return;
    }

    if (! valueTextMode)
    {
        drawFrame (frameIndexFor (s.getValue(), p));
        return;
    }

    auto* label = valueLabel.getComponent();

    if (label == nullptr)
        return;

    // The value text is left out during editing, since the editor's background is transparent in
    // this mode and the two texts would overlap.
    if (label->isBeingEdited())
    {
        drawFrame (juce::roundToInt ((double) (frameCount - 1) * (1.0 - p)));
        return;
    }

    drawFrame (juce::roundToInt ((double) (frameCount - 1) * p));

    font.setHorizontalScale (0.7f);
    g.setFont (font);
    g.setColour (juce::Colour (0xFFADFF2F));

    const juce::String text (s.getValue(), 1);

    if (type == 13 || type == 14)
        g.drawText (text, juce::Rectangle<int> (truncated (0.4 * width), 0, truncated (0.7 * width), height),
                    juce::Justification::centred, true);
    else
        g.drawText (text, juce::Rectangle<int> (0, 0, width, height), juce::Justification::centred, true);
}

// Fills nothing, so what lies behind the editor stays visible. The paint call serves as the place
// to give a newly opened editor its centred text and font.
void SliderLAF::fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor& editor)
{
    if (editor.getJustificationType() != juce::Justification::centred)
        editor.setJustification (juce::Justification::centred);

    // Works on a copy, so the 0.94 factor applies once per paint to the label's height (19 gives
    // 17.86) instead of shrinking the shared font again and again.
    auto f = font;

    if (valueTextMode)
    {
        f.setHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight()));
        f.setHorizontalScale (0.7f);
    }
    else
    {
        f.setHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight() * 0.94f));
    }

    // Re-applying an unchanged font would repaint the editor from inside its own paint forever.
    if (editor.getFont() != f)
        editor.applyFontToAllText (f);
}

// Leaves a running fade-in alone: startTimer restarts the interval, so a steady stream of moves
// less than 25 ms apart would keep putting off the next tick.
void SliderLAF::mouseMove (const juce::MouseEvent&)
{
    if (valueTextMode || isTimerRunning (fadeInTimerId))
        return;

    stopTimer (fadeOutTimerId);
    startTimer (fadeInTimerId, 25);
}

void SliderLAF::mouseEnter (const juce::MouseEvent&)
{
    if (valueTextMode)
        return;

    stopTimer (fadeOutTimerId);
    startTimer (fadeInTimerId, 25);
}

void SliderLAF::mouseExit (const juce::MouseEvent&)
{
    if (! valueTextMode)
        startTimer (fadeOutDelayTimerId, 1000);
}

// Runs after the slider's own mouseDown, as JUCE calls a component's listeners after the component
// itself.
void SliderLAF::mouseDown (const juce::MouseEvent& e)
{
    auto* s = slider.getComponent();

    if (s == nullptr)
        return;

    const bool left = e.mods.isLeftButtonDown();
    const bool right = e.mods.isRightButtonDown();

    // The last argument is the modifier that swaps the drag mode. For a left press that is ctrl;
    // for a right press it is the button itself, so the whole right drag runs in the swapped mode.
    if (left)
        s->setVelocityModeParameters (0.01, 0, 0.1, true, juce::ModifierKeys::ctrlModifier);
    else if (right)
        s->setVelocityModeParameters (0.01, 0, 0.1, true, juce::ModifierKeys::rightButtonModifier);

    if (stepped && (left || right))
    {
        // Left steps up and right steps down, wrapping at both ends: with 4 frames, left on 3 goes
        // to 0 and right on 0 goes to 3.
        int v = (int) s->getValue() + (left ? 1 : -1);

        if (v >= frameCount)
            v = 0;

        if (v < 0)
            v = frameCount - 1;

        s->setValue ((double) v, juce::sendNotificationSync);
    }
}

void SliderLAF::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! valueTextMode)
        return;

    if (auto* label = valueLabel.getComponent())
    {
        // The label must be visible before showEditor, because a hidden component cannot take the
        // keyboard focus. Alpha is restored too, since the timers started after an earlier edit
        // have faded it to 0.
        label->setVisible (true);
        label->setAlpha (1.0f);
        label->showEditor();
    }
}

// The delay timer starts in both modes, so a label shown by hovering fades once the pointer has
// left. The posted lambda holds its own copy of the callback and does not reach back into this
// look.
void SliderLAF::editorHidden (juce::Label* label, juce::TextEditor&)
{
    if (valueTextMode && label != nullptr)
        label->setVisible (false);

    startTimer (fadeOutDelayTimerId, 1000);

    // The editor is still open here; the toolkit moves the focus on only once it has gone.
    if (onValueEditorClosed != nullptr)
        juce::MessageManager::callAsync ([callback = onValueEditorClosed] { callback(); });
}

void SliderLAF::timerCallback (int timerID)
{
    auto* s = slider.getComponent();
    auto* label = valueLabel.getComponent();

    if (s == nullptr || label == nullptr)
        return;

    // Lets a single click open the editor. Alpha is read before this tick changes it, so the first
    // tick of a fade-in from 0 still leaves editing off.
    label->setEditable (label->getAlpha() >= 0.01f, false, false);

    // The component keeps its alpha in 1/255 steps; stepping in tenths keeps the fades at 5 and 10 ticks.
    const auto tenths = juce::roundToInt (label->getAlpha() * 10.0f);

    switch (timerID)
    {
        case fadeInTimerId:
        {
            // Goes 0, 2, 4, 6, 8, 10 tenths, about 125 ms at 25 ms a tick.
            const auto next = juce::jmin (10, tenths + 2);
            label->setAlpha ((float) next / 10.0f);

            if (next >= 10)
                stopTimer (fadeInTimerId);
            break;
        }

        case fadeOutDelayTimerId:
            // The timer keeps running while this test fails and checks again each second. Entering
            // the knob does not stop it, so this test is what keeps a hovered or edited label from
            // fading.
            if (! s->isMouseOverOrDragging (true) && ! label->isMouseOverOrDragging (true) && ! label->isBeingEdited())
            {
                stopTimer (fadeOutDelayTimerId);
                startTimer (fadeOutTimerId, 50);
            }
            break;

        case fadeOutTimerId:
        {
            // A value being typed stays readable and keeps its text; closing the editor fades it later.
            if (label->isBeingEdited())
            {
                stopTimer (fadeOutTimerId);
                label->setAlpha (1.0f);
                break;
            }

            // One tenth per 50 ms tick, so a full fade-out takes about half a second.
            const auto next = juce::jmax (0, tenths - 1);
            label->setAlpha ((float) next / 10.0f);

            if (next <= 0)
            {
                stopTimer (fadeOutTimerId);
                label->hideEditor (true);
            }
            break;
        }

        default:
            break;
    }
}
} // namespace LAFs
