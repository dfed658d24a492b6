/*
 * Exercises the button look by painting buttons into images and reading pixels back, and by
 * calling its mouse and timer callbacks directly instead of waiting for real events. Where the
 * choice of frame matters, solid frames whose red value is their frame number replace the embedded
 * artwork. The look attaches itself to a button when it first draws it, so tests of clicks and
 * releases paint once beforehand. Tests normally take the look off the button before either is
 * destroyed; the last test leaves that out on purpose.
 */
#include <gtest/gtest.h>

#include "editor/ButtonLAF.h"
#include "editor/MToggleButton.h"
#include "LooksTestSupport.h"
#include "core/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

using looks_test::paintOf;
using looks_test::solidFrame;
using looks_test::solidStrip;

namespace
{
// A 40 x 30 button whose off frame has red 0 and whose on frame has red 1. Derived fixtures pass
// another look type or ask for a momentary switch.
struct ButtonFixture : public ::testing::Test
{
    explicit ButtonFixture (int type = 2, bool momentary = false) : look (type, 0, momentary)
    {
        button.setSize (40, 30);
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&look);
        look.setImageGeometry (40.0f, 30.0f, -1.0f, -1.0f, -1.0f, -1.0f);
        look.offImage = solidFrame (0, 4, 4);
        look.onImage = solidFrame (1, 4, 4);
    }

    ~ButtonFixture() override { button.setLookAndFeel (nullptr); }

    int frameAt (int x, int y)
    {
        // A cleared pixel also has red 0, just like the off frame, so alpha has to decide first
        // whether anything was drawn. Each call repaints the button, which also attaches the look.
        const auto pixel = paintOf (button).getPixelAt (x, y);
        return pixel.getAlpha() == 0 ? -1 : (int) pixel.getRed();
    }

    LAFs::ButtonLAF look;
    MToggleButton button { ParameterIds::bypass };
};

TEST_F (ButtonFixture, DrawsFrameZeroOffAndFrameOneOn)
{
    EXPECT_EQ (frameAt (20, 15), 0);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (frameAt (20, 15), 1);
    EXPECT_EQ (frameAt (0, 0), 1); // no box given: the frame covers the whole button
}

TEST_F (ButtonFixture, SmallerImageBoxAroundTheGivenCentre)
{
    // The last four values are the box's width and height, then its centre. The left edge is 30 -
    // 10 / 2 = 25 and the top 10 - 6 / 2 = 7, so the box ends at x 35 and y 13: (26, 8) lies
    // inside, (24, 10) just left of it and (30, 14) just below.
    look.setImageGeometry (40.0f, 30.0f, 10.0f, 6.0f, 30.0f, 10.0f);
    EXPECT_EQ (frameAt (30, 10), 0);
    EXPECT_EQ (frameAt (26, 8), 0);
    EXPECT_EQ (frameAt (24, 10), -1);
    EXPECT_EQ (frameAt (30, 14), -1);
    EXPECT_EQ (look.getDrawArea(), juce::Rectangle<float> (25.0f, 7.0f, 10.0f, 6.0f));
}

TEST_F (ButtonFixture, AttachesAtFirstDrawOnly)
{
    EXPECT_EQ (look.getAttachedButton(), nullptr);
    paintOf (button);
    EXPECT_EQ (look.getAttachedButton(), &button);
    EXPECT_FALSE (look.attachPending);
}

TEST (ButtonLook, LoadsTheEmbeddedStripOfItsType)
{
    struct Case
    {
        int type;
        int frames;
        int width;
        int frameHeight;
    };
    const Case cases[] = { { 1, 2, 93, 93 }, { 2, 2, 60, 38 }, { 17, 2, 85, 65 }, { 20, 4, 64, 38 }, { 39, 2, 54, 54 } };

    for (const auto& c : cases)
    {
        LAFs::ButtonLAF look (c.type, 0, false);
        EXPECT_EQ (look.frameCount, c.frames) << c.type;
        ASSERT_EQ (look.frames.size(), c.frames) << c.type;
        // The off image is a single frame cut from the strip, so its height is compared with the
        // frame height and not with that of the whole strip.
        EXPECT_EQ (look.offImage.getBounds(), juce::Rectangle<int> (c.width, c.frameHeight)) << c.type;
        EXPECT_TRUE (look.onImage.isValid()) << c.type;
    }

    // Type 41 loads no frames at all; it draws a box with the button's text instead.
    LAFs::ButtonLAF textLook (41, 0, false);
    EXPECT_TRUE (textLook.frames.isEmpty());
    EXPECT_FALSE (textLook.onImage.isValid());
    EXPECT_FALSE (textLook.offImage.isValid());
}

TEST (ButtonLook, LooksOfOneTypeShareOneDecodedStrip)
{
    LAFs::ButtonLAF first (1, 0, false), second (1, 0, false);
    // juce::Image is a handle to shared pixel data, so equal pointers prove that both looks use
    // the same decoded strip, which equal pixels would not.
    EXPECT_EQ (first.strip.getPixelData(), second.strip.getPixelData());
}

TEST (ButtonLook, CopySwitchFramesFollowTheCompareSide)
{
    LAFs::ButtonLAF look (20, 0, true);
    // Four frames with red values 0 to 3. The flag passed to reloadStateImages picks the pair:
    // true gives frames 2 and 3 for off and on, false gives 0 and 1.
    look.strip = solidStrip (4, 8, 5);

    look.reloadStateImages (0, true);
    EXPECT_EQ (look.offImage.getPixelAt (1, 1).getRed(), 2);
    EXPECT_EQ (look.onImage.getPixelAt (1, 1).getRed(), 3);

    look.reloadStateImages (0, false);
    EXPECT_EQ (look.offImage.getPixelAt (1, 1).getRed(), 0);
    EXPECT_EQ (look.onImage.getPixelAt (1, 1).getRed(), 1);

    LAFs::ButtonLAF other (2, 0, false);
    const auto before = other.offImage.getPixelData();
    // A look of type 2 must ignore the reload even with a four-frame strip in place. Comparing the
    // pixel data pointer shows that its off image was not cut again.
    other.strip = solidStrip (4, 8, 5);
    other.reloadStateImages (0, true);
    EXPECT_EQ (other.offImage.getPixelData(), before);
}

TEST (ButtonLook, TextBoxLookDrawsBoxTextAndOutlineWhateverTheState)
{
    LAFs::ButtonLAF look (41, 0, false);
    juce::ToggleButton button ("Save");
    button.setButtonText ("Save");
    button.setSize (100, 30);
    button.setLookAndFeel (&look);
    look.setImageGeometry (100.0f, 30.0f, 0.0f, 0.0f, 0.0f, 0.0f);

    const auto off = paintOf (button);
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = paintOf (button);

    EXPECT_EQ (off.getPixelAt (0, 15), juce::Colours::black); // outline
    // One step of tolerance covers the rounding of premultiplied alpha: 211 * 230 / 255 is stored
    // as 190, and 190 * 255 / 230 gives about 210.7 when read back.
    EXPECT_NEAR (off.getPixelAt (3, 15).getRed(), 0xD3, 1);   // light grey box, alpha 0xE6
    EXPECT_EQ (off.getPixelAt (3, 15).getAlpha(), 0xE6);
    for (int x = 0; x < 100; x += 7)
        EXPECT_EQ (off.getPixelAt (x, 15), on.getPixelAt (x, 15));

    // clang-format off
    auto darkest = [] (const juce::Image& image)
    {
        // clang-format on
        float value = 1.0f;
        // Leaves out a border of two pixels, since the black outline would otherwise be the
        // darkest pixel in both images and hide any change in the text.
        for (int y = 2; y < image.getHeight() - 2; ++y)
            for (int x = 2; x < image.getWidth() - 2; ++x)
                value = juce::jmin (value, image.getPixelAt (x, y).getBrightness());
        return value;
    };

    juce::Component parent;
    parent.setSize (100, 30);
    parent.addAndMakeVisible (button);
    // Only the parent is disabled. A JUCE component counts as disabled when its parent is, so the
    // look has to draw the fainter text although the button's own flag is still on.
    parent.setEnabled (false);
    EXPECT_LT (darkest (on), darkest (paintOf (button))); // text at alpha 0x66 inside a disabled parent

    button.setLookAndFeel (nullptr);
}

//==============================================================================
// Momentary switches and the order of listeners. The toolkit calls button listeners last-added
// first in JUCE 7 and first-added first in JUCE 8; the look's release comes from its timer, so
// every listener sees the click's own state in either order.
struct ClickRecorder : public juce::Button::Listener
{
    // Stores the state during the callback, so a release that came too early would be recorded as
    // false. Changes made with dontSendNotification leave no entry.
    void buttonClicked (juce::Button* b) override { states.push_back (b->getToggleState()); }
    std::vector<bool> states;
};

struct MomentaryFixture : public ButtonFixture
{
    MomentaryFixture() : ButtonFixture (20, true) {}

    // Replays a click in two steps: the state flips and the listeners are called synchronously,
    // then the look receives the mouse release. Calling it twice without a timer callback in
    // between acts as a second click within the delay.
    void click()
    {
        button.setToggleState (! button.getToggleState(), juce::sendNotificationSync); // what a click does
        look.mouseUp (looks_test::mouseEventOn (button, { 20.0f, 15.0f }, {}));
    }
};

TEST_F (MomentaryFixture, TurnsItselfOffSilentlyAfterTheRelease)
{
    ClickRecorder recorder;
    paintOf (button);
    button.addListener (&recorder);

    click();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (look.isTimerRunning (LAFs::ButtonLAF::releaseTimerId));
    EXPECT_EQ (look.getTimerInterval (LAFs::ButtonLAF::releaseTimerId), 100);

    // Called by hand, so the test need not wait 100 ms or run a message loop.
    look.timerCallback (LAFs::ButtonLAF::releaseTimerId);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_FALSE (look.isTimerRunning (LAFs::ButtonLAF::releaseTimerId));
    // The single entry is the click itself; the release added none, so it was silent.
    EXPECT_EQ (recorder.states, std::vector<bool> { true });

    button.removeListener (&recorder);
}

TEST_F (MomentaryFixture, SecondClickWithinTheDelayTurnsItOffAndIsReported)
{
    ClickRecorder recorder;
    paintOf (button);
    button.addListener (&recorder);

    click();
    click();
    EXPECT_FALSE (button.getToggleState());
    // The release must set the button to off and not flip it: the two clicks went on, then off,
    // and a flip here would turn it on again.
    look.timerCallback (LAFs::ButtonLAF::releaseTimerId);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (recorder.states, (std::vector<bool> { true, false }));

    button.removeListener (&recorder);
}

TEST (MomentarySwitch, AttachmentSeesTheClickInEitherRegistrationOrder)
{
    for (const bool lookFirst : { true, false })
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "kv_q482_test_btn", 1 }, "Test", false));

        looks_test::TestHost host;

        juce::AudioProcessorValueTreeState state (host, nullptr, "Q482", std::move (layout));
        LAFs::ButtonLAF look (2, 0, true);
        MToggleButton button ("kv_q482_test_btn");
        button.setSize (30, 19);
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&look);
        look.setImageGeometry (30.0f, 19.0f, -1.0f, -1.0f, -1.0f, -1.0f);

        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;
        ClickRecorder after;

        // The first paint decides when the look attaches: here it comes before the parameter
        // attachment and the recorder, in the other pass after both.
        if (lookFirst)
            paintOf (button);

        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "kv_q482_test_btn", button);
        button.addListener (&after);

        if (! lookFirst)
            paintOf (button);

        button.setToggleState (true, juce::sendNotificationSync);
        look.mouseUp (looks_test::mouseEventOn (button, { 5.0f, 5.0f }, {}));

        // The parameter reads 1 only if the attachment was called while the button was still on.
        EXPECT_EQ (state.getRawParameterValue ("kv_q482_test_btn")->load(), 1.0f) << lookFirst;
        EXPECT_EQ (after.states, std::vector<bool> { true }) << lookFirst;

        look.timerCallback (LAFs::ButtonLAF::releaseTimerId);
        EXPECT_FALSE (button.getToggleState());
        EXPECT_EQ (after.states.size(), 1u);

        button.removeListener (&after);
        attachment.reset();
        button.setLookAndFeel (nullptr);
    }
}

TEST (ButtonLook, PressRecordsWhereItBegan)
{
    LAFs::ButtonLAF look (1, 0, false);
    MToggleButton button (ParameterIds::bandMute125);
    button.setSize (46, 46);
    button.setLookAndFeel (&look);
    paintOf (button);

    // The press position is rounded to the nearest pixel: 11.4 becomes 11 and 22.6 becomes 23,
    // where cutting off the fraction would give 22.
    look.mouseDown (looks_test::mouseEventOn (button, { 11.4f, 22.6f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (look.pressX, 11);
    EXPECT_EQ (look.pressY, 23);
    EXPECT_TRUE (look.pressedHere);

    // The finished click clears the press mark, so it cannot carry over into a later one.
    look.buttonClicked (&button);
    EXPECT_FALSE (look.pressedHere);
    button.setLookAndFeel (nullptr);
}

TEST (ButtonLook, OutlivingItsButtonIsHarmless)
{
    auto button = std::make_unique<MToggleButton> ("b");
    LAFs::ButtonLAF look (2, 0, true);
    button->setSize (30, 19);
    button->setLookAndFeel (&look);
    paintOf (*button);
    // The button goes away while the look is still set on it and attached to it. A release
    // callback arriving afterwards must find a null button and not a dangling pointer.
    button.reset();

    look.timerCallback (LAFs::ButtonLAF::releaseTimerId);
    EXPECT_EQ (look.getAttachedButton(), nullptr);
}
} // namespace
