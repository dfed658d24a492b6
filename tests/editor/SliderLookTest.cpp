/*
 * Drives a slider look by hand: the tests set a value, paint the knob into an image, pass mouse
 * events straight to the look and call its timer callback themselves, so no fade has to be waited
 * for. Painting comes before the clicks and label checks, because that is when the look attaches
 * itself to the knob. The look's frames, label and timers are the state under test, first on a
 * band knob with a fading label, then on knobs that step once per click and knobs that show their
 * value as text.
 */
#include <gtest/gtest.h>

#include "editor/MSlider.h"
#include "editor/SliderLAF.h"
#include "LooksTestSupport.h"
#include "core/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

using looks_test::mouseEventOn;
using looks_test::paintOf;
using looks_test::solidFrame;

namespace
{
// A band knob of 64 x 79 pixels as the main panel lays it out at the design size.
struct BandKnob : public ::testing::Test
{
    // The last geometry argument, 79 x 0.4 = 31.6, comes back as the centre Y of the draw area.
    // The -1 before it leaves the centre X to the look, which puts it at 32, half the width.
    BandKnob()
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setRange (0.0, 1.0);
        knob.setSize (64, 79);
        knob.setLookAndFeel (&look);
        look.setImageGeometry (64.0f, 79.0f, 64.0f, 79.0f, -1.0f, 79.0f * 0.4f);
    }

    // Takes the look off the knob while both are still alive.
    ~BandKnob() override { knob.setLookAndFeel (nullptr); }

    // Swaps the real strip for flat frames that carry their index as a colour, so a painted pixel
    // tells which frame was drawn. Call it before frameShownFor. The highest index, 150, still
    // fits a colour channel that ends at 255.
    void useSolidFrames()
    {
        look.frames.clearQuick();
        for (int i = 0; i < look.frameCount; ++i)
            look.frames.add (solidFrame (i, 4, 4));
    }

    // Paints the knob at a value and reads the frame index back from the red channel. Pixel (32,
    // 31) lies next to the centre of the draw area, (32, 31.6), so it is well inside the frame.
    int frameShownFor (double value)
    {
        knob.setValue (value, juce::dontSendNotification);
        return (int) paintOf (knob).getPixelAt (32, 31).getRed();
    }

    // Can be null, so the tests paint first and assert on the result before using it.
    juce::Label* valueLabel() { return look.valueLabel.getComponent(); }

    // Declared before the knob so that it is destroyed after it.
    LAFs::SliderLAF look { 1, false };
    MSlider knob { ParameterIds::bandGain125 };
};

TEST_F (BandKnob, FrameAndLabelGeometry)
{
    paintOf (knob);

    EXPECT_EQ (look.frameCount, 151);
    // The image is 64 x 79, but the draw area is a square with the shorter side.
    EXPECT_FLOAT_EQ (look.getDrawArea().getWidth(), 64.0f);
    EXPECT_FLOAT_EQ (look.getDrawArea().getHeight(), 64.0f);
    EXPECT_FLOAT_EQ (look.getDrawArea().getCentreX(), 32.0f);
    EXPECT_NEAR (look.getDrawArea().getCentreY(), 31.6f, 1e-4f);

    // The text box is centred, with (64 - 44) / 2 = 10 pixels on either side, and ends at the
    // bottom edge: 62 + 17 = 79.
    EXPECT_EQ (look.getSliderLayout (knob).textBoxBounds, juce::Rectangle<int> (10, 62, 44, 17));
    EXPECT_EQ (look.getSliderLayout (knob).sliderBounds, juce::Rectangle<int> (0, 0, 64, 79));
    ASSERT_NE (valueLabel(), nullptr);
    EXPECT_NEAR (valueLabel()->getFont().getHeight(), 12.16f, 1e-4f);
    // The label exists from the first paint but starts transparent; the fades change its alpha.
    EXPECT_EQ (valueLabel()->getAlpha(), 0.0f);
    EXPECT_EQ (valueLabel()->getBounds(), juce::Rectangle<int> (10, 62, 44, 17));
}

TEST_F (BandKnob, FrameFollowsTheProportionalValue)
{
    useSolidFrames();

    struct Case
    {
        double value;
        int frame;
    };
    // The index is the proportion times the last index, rounded to the nearest: 0.0033 x 150 =
    // 0.495 gives 0, while 0.0034 x 150 = 0.51 gives 1.
    for (const auto& c : { Case { 0.0, 0 }, Case { 1.0, 150 }, Case { 0.5, 75 }, Case { 0.1, 15 }, Case { 0.0033, 0 }, Case { 0.0034, 1 } })
        EXPECT_EQ (frameShownFor (c.value), c.frame) << c.value;

    // With this skew a value of 0.25 has the proportion 0.25 ^ 0.5 = 0.5, hence frame 75 again.
    knob.setSkewFactor (0.5); // the proportion, not the value, picks the frame
    EXPECT_EQ (frameShownFor (0.25), 75);
}

TEST_F (BandKnob, LabelFadesInAndOutWithThePointer)
{
    paintOf (knob);
    auto* label = valueLabel();
    ASSERT_NE (label, nullptr);
    const auto e = mouseEventOn (knob, { 30.0f, 30.0f }, {});

    look.mouseEnter (e);
    EXPECT_EQ (look.getTimerInterval (LAFs::SliderLAF::fadeInTimerId), 25);

    // The timer must still run before each of the five ticks and stop itself on the last: 5 x 25
    // ms makes a fade-in of 125 ms.
    for (int tick = 0; tick < 5; ++tick)
    {
        EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::fadeInTimerId)) << tick;
        look.timerCallback (LAFs::SliderLAF::fadeInTimerId);
    }

    EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f);
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeInTimerId));
    look.timerCallback (LAFs::SliderLAF::fadeOutDelayTimerId); // a tick also refreshes the click-to-edit
    EXPECT_TRUE (label->isEditableOnSingleClick());
    EXPECT_FALSE (label->isEditableOnDoubleClick());

    // Leaving only starts a delay of one second. Its tick stops the delay timer and hands over to
    // the fade-out timer, which runs every 50 ms.
    look.mouseExit (e);
    EXPECT_EQ (look.getTimerInterval (LAFs::SliderLAF::fadeOutDelayTimerId), 1000);
    look.timerCallback (LAFs::SliderLAF::fadeOutDelayTimerId);
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeOutDelayTimerId));
    EXPECT_EQ (look.getTimerInterval (LAFs::SliderLAF::fadeOutTimerId), 50);

    // Three ticks stop short of the end, so the move below meets a fade that is still under way.
    for (int tick = 0; tick < 3; ++tick)
        look.timerCallback (LAFs::SliderLAF::fadeOutTimerId);

    // Back over the knob while fading out: the fade reverses.
    look.mouseMove (e);
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeOutTimerId));
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::fadeInTimerId));
    // Ends the reversed fade by hand so that the fade-out can go on from where it stood.
    look.stopTimer (LAFs::SliderLAF::fadeInTimerId);

    look.startTimer (LAFs::SliderLAF::fadeOutTimerId, 50);
    // With the three earlier ticks these make ten, or 500 ms at 50 ms each, to go from full alpha
    // to zero.
    for (int tick = 0; tick < 7; ++tick)
        look.timerCallback (LAFs::SliderLAF::fadeOutTimerId);

    EXPECT_FLOAT_EQ (label->getAlpha(), 0.0f);
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeOutTimerId));
    // The same refresh as above, now at alpha 0, turns click-to-edit off, so a click on the
    // invisible label opens no editor.
    look.timerCallback (LAFs::SliderLAF::fadeOutDelayTimerId);
    EXPECT_FALSE (label->isEditableOnSingleClick());
}

TEST_F (BandKnob, TypingDuringTheFadeOutKeepsTheLabelOpen)
{
    // An interval of 0 means no snapping, so the knob can take the typed 0.25 as it is.
    knob.setRange (0.0, 1.0, 0.0);
    paintOf (knob);
    auto* label = valueLabel();
    ASSERT_NE (label, nullptr);

    // Pointer gone: the label fades out, but is still editable on one click while it shows.
    label->setAlpha (1.0f);
    look.startTimer (LAFs::SliderLAF::fadeOutTimerId, 50);
    look.timerCallback (LAFs::SliderLAF::fadeOutTimerId);
    ASSERT_TRUE (label->isEditableOnSingleClick());

    label->showEditor();
    ASSERT_TRUE (label->isBeingEdited());
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // Passing false sends no change message; the text stays in the editor until it is closed.
    editor->setText ("0.25", false);

    // Twenty ticks are twice what a full fade-out takes, so a fade that ignored the open editor
    // would have finished by now.
    for (int tick = 0; tick < 20; ++tick)
        look.timerCallback (LAFs::SliderLAF::fadeOutTimerId);

    EXPECT_TRUE (label->isBeingEdited());
    // The tick before the editor opened had begun the fade; the label must be back at full alpha,
    // not merely halted.
    EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f);
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeOutTimerId));
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label->getCurrentTextEditor()->getText(), "0.25");

    // Closing the editor applies what was typed and lets the label fade later.
    label->hideEditor (false);
    // hideEditor (false) keeps the typed text instead of discarding it, which is how 0.25 reaches
    // the knob.
    EXPECT_NEAR (knob.getValue(), 0.25, 1e-9);
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::fadeOutDelayTimerId));
}

TEST_F (BandKnob, PressesSetTheFineDragModes)
{
    paintOf (knob);
    // Starts from settings that differ from all four expected below, so the checks can pass only
    // if the press changed them.
    knob.setVelocityModeParameters (1.0, 1, 0.0, false);

    look.mouseDown (mouseEventOn (knob, { 30.0f, 30.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_DOUBLE_EQ (knob.getVelocitySensitivity(), 0.01);
    EXPECT_EQ (knob.getVelocityThreshold(), 0);
    EXPECT_DOUBLE_EQ (knob.getVelocityOffset(), 0.1);
    // Swappable means that a modifier key switches to the velocity drag, which is where the
    // sensitivity of 0.01 applies.
    EXPECT_TRUE (knob.getVelocityModeIsSwappable());
    EXPECT_FALSE (knob.getVelocityBasedMode()); // a plain drag stays absolute
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.0);    // not stepped: a press moves nothing
}

//==============================================================================
struct StepCase
{
    // The type also sets the number of steps: 17 has three frames and so the values 0 to 2, 18 has
    // five and so 0 to 4.
    int type;
    double from;
    // Left steps up by one, right steps down by one.
    bool left;
    double to;
};

// clang-format off
class SteppedKnob : public ::testing::TestWithParam<StepCase> {};
// clang-format on

TEST_P (SteppedKnob, ClicksStepAndWrap)
{
    const auto c = GetParam();
    LAFs::SliderLAF look (c.type, true);
    MSlider knob ("stepped");
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // One whole value per frame, so the wrap happens at the ends of the strip: for type 17 a left
    // click takes 2 to 0 and a right click takes 0 to 2.
    knob.setRange (0.0, (double) (look.frameCount - 1), 1.0);
    knob.setSize (45, 19);
    knob.setLookAndFeel (&look);
    look.setImageGeometry (45.0f, 19.0f, -1.0f, -1.0f, -1.0f, -1.0f);
    knob.setValue (c.from, juce::dontSendNotification);
    // The look has to be attached before the click, and the start value is already in place by
    // then.
    paintOf (knob);

    // clang-format off
    look.mouseDown (mouseEventOn (knob, { 10.0f, 10.0f }, c.left ? juce::ModifierKeys::leftButtonModifier
                                                                   : juce::ModifierKeys::rightButtonModifier));
    // clang-format on
    EXPECT_DOUBLE_EQ (knob.getValue(), c.to);

    // Calling an empty std::function would throw, hence the assert before the direct call.
    ASSERT_TRUE (knob.onDragStart != nullptr); // the first drag disables the knob for good
    knob.onDragStart();
    EXPECT_FALSE (knob.isEnabled());
    // Passes when there is no label at all as well as when it is hidden.
    EXPECT_FALSE (look.valueLabel.getComponent() != nullptr && look.valueLabel->isVisible());

    knob.setLookAndFeel (nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (OsTypeAndTx, SteppedKnob, ::testing::Values (
    StepCase { 17, 2.0, true, 0.0 }, StepCase { 17, 0.0, false, 2.0 }, StepCase { 17, 1.0, true, 2.0 },
    StepCase { 17, 1.0, false, 0.0 }, StepCase { 18, 4.0, true, 0.0 }, StepCase { 18, 0.0, true, 1.0 },
    StepCase { 18, 0.0, false, 4.0 }));
// clang-format on

TEST (SteppedKnobFrames, ValueTruncatedPicksTheFrame)
{
    LAFs::SliderLAF look (18, true);
    EXPECT_EQ (look.frameCount, 5);
    EXPECT_EQ (look.frameIndexFor (3.0, 0.75), 3);
    // This case tells the two possible rules apart: the value 2.9 truncates to 2, whereas the
    // proportion 0.7 x 4 = 2.8 would round to 3.
    EXPECT_EQ (look.frameIndexFor (2.9, 0.7), 2);
}

//==============================================================================

// The step is set on the knob by the look, so the parameter must follow at once whichever of the
// attachment and the look registered with the knob first (the toolkit's listener order differs
// between JUCE 7 and 8).
TEST (SteppedKnobAttachment, ParameterFollowsTheStepInEitherRegistrationOrder)
{
    for (const bool lookFirst : { true, false })
    {
        looks_test::TestHost host;
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ParameterIds::oversamplingType, 1 }, "OS Type",
                                                                 juce::NormalisableRange<float> (0.0f, 2.0f, 1.0f), 2.0f));
        juce::AudioProcessorValueTreeState state (host, nullptr, "Q482", std::move (layout));

        LAFs::SliderLAF look (17, true);
        MSlider knob (ParameterIds::oversamplingType);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setSize (45, 19);
        knob.setLookAndFeel (&look);
        look.setImageGeometry (45.0f, 19.0f, -1.0f, -1.0f, -1.0f, -1.0f);

        // Left empty here so that it can be created on either side of the paint that attaches the
        // look. It also gives the knob its range, which is why none is set above.
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

        if (lookFirst)
            paintOf (knob);

        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, ParameterIds::oversamplingType, knob);

        if (! lookFirst)
            paintOf (knob);

        // 2 is the parameter's default, passed on by the attachment, so the left click below wraps
        // to 0 and the right click wraps back to 2.
        ASSERT_DOUBLE_EQ (knob.getValue(), 2.0);
        look.mouseDown (mouseEventOn (knob, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
        // Read straight after the press with no messages pumped, so an update that arrived later
        // would fail.
        EXPECT_EQ (state.getRawParameterValue (ParameterIds::oversamplingType)->load(), 0.0f) << lookFirst;

        look.mouseDown (mouseEventOn (knob, { 10.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier));
        EXPECT_EQ (state.getRawParameterValue (ParameterIds::oversamplingType)->load(), 2.0f) << lookFirst;

        // The attachment refers to both the knob and the state, so it goes while both still exist.
        attachment.reset();
        knob.setLookAndFeel (nullptr);
    }
}

//==============================================================================
TEST (ValueTextKnob, DeltaVolDrawsItsValueInGreenYellow)
{
    LAFs::SliderLAF look (13, false);
    // Set before the first paint, since attaching is what hides the label in this mode.
    look.valueTextMode = true;
    MSlider knob (ParameterIds::deltaVol);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setRange (-12.0, 12.0);
    knob.setValue (6.0, juce::dontSendNotification);
    knob.setSize (58, 19);
    knob.setLookAndFeel (&look);
    look.setImageGeometry (58.0f, 19.0f, -1.0f, -1.0f, -1.0f, -1.0f);

    paintOf (knob); // attaches: the label hides
    ASSERT_NE (look.valueLabel.getComponent(), nullptr);
    EXPECT_FALSE (look.valueLabel->isVisible());

    const auto image = paintOf (knob);
    int greenYellow = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // Accepts a range instead of one exact colour, because smoothed text edges blend with
            // what lies behind them.
            greenYellow += (p.getGreen() > 200 && p.getRed() > 120 && p.getRed() < 200 && p.getBlue() < 110) ? 1 : 0;
        }
    EXPECT_GT (greenYellow, 5);

    look.mouseDoubleClick (mouseEventOn (knob, { 30.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (look.valueLabel->isVisible());
    EXPECT_TRUE (look.valueLabel->isBeingEdited());
    // The editing colour has a red of only 0x32 = 50, so it is a different green from the one
    // counted above.
    EXPECT_EQ (look.valueLabel->findColour (juce::Label::textWhenEditingColourId), juce::Colour (0xFF32CD32));

    look.valueLabel->hideEditor (false);
    EXPECT_FALSE (look.valueLabel->isVisible());
    EXPECT_TRUE (look.isTimerRunning (LAFs::SliderLAF::fadeOutDelayTimerId));

    knob.setLookAndFeel (nullptr);
}

TEST (ValueTextKnob, TimeKnobsHaveNoStripAndNeverFade)
{
    LAFs::SliderLAF look (16, false);
    // Type 16 switches this mode on by itself, while type 13 above has to be told.
    EXPECT_TRUE (look.valueTextMode);
    EXPECT_TRUE (look.frames.isEmpty());

    MSlider knob (ParameterIds::timeL);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setRange (0.0, 100.0);
    knob.setSize (21, 13);
    knob.setLookAndFeel (&look);
    look.setImageGeometry (21.0f, 13.0f, -1.0f, -1.0f, -1.0f, -1.0f);
    paintOf (knob);

    look.mouseEnter (mouseEventOn (knob, { 5.0f, 5.0f }, {}));
    EXPECT_FALSE (look.isTimerRunning (LAFs::SliderLAF::fadeInTimerId));
    // With no image to leave room for, the text box fills the whole 21 x 13 knob.
    EXPECT_EQ (look.getSliderLayout (knob).textBoxBounds, juce::Rectangle<int> (0, 0, 21, 13));
    knob.setLookAndFeel (nullptr);
}
} // namespace
