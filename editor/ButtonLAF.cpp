/*
 * Draws a toggle button from frames cut out of one image strip and handles the presses that go
 * with it. The constructor decodes the strip, while the link to the button is made in the first
 * paint that finds attachPending set. From then on a press records its position, a click consumes
 * it, and on momentary buttons a timer started by the mouse release switches the toggle off.
 */
#include "editor/ButtonLAF.h"
#include "editor/EmbeddedResources.h"

namespace LAFs
{
ButtonLAF::ButtonLAF (int lookType, int, bool isMomentary)
    : type (lookType), momentary (isMomentary)
{
    // Type 20 carries two off/on pairs, one for each side, which reloadStateImages chooses
    // between.
    frameCount = (type == 20) ? 4 : 2;
    loadButtonImages();
}

ButtonLAF::~ButtonLAF()
{
    // Normally the button goes first; if it is still there, leave nothing of this look behind.
    if (auto* b = button.getComponent())
    {
        b->removeMouseListener (this);
        b->removeListener (this);

        // If another look has been installed since, it must stay, so only this one is taken off.
        if (&b->getLookAndFeel() == this)
            b->setLookAndFeel (nullptr);
    }
}

void ButtonLAF::loadButtonImages()
{
    const auto data = EmbeddedResources::buttonStrip (type);

    // Without a strip both state images stay invalid, and drawToggleButton then paints no image.
    if (data.bytes == nullptr)
        return;

    strip = EmbeddedResources::decode (data);
    cutStrip();

    if (frames.size() >= 2)
    {
        offImage = frames[0];
        onImage = frames[1];
    }
}

void ButtonLAF::cutStrip()
{
    frames.clearQuick();
    appendStripFrames (strip, frameCount, frames);
}

void ButtonLAF::reloadStateImages (int, bool sideB)
{
    if (type != 20)
        return;

    cutStrip();

    // Side A uses frames 0 and 1, side B frames 2 and 3.
    const int first = sideB ? 2 : 0;

    // With too few frames both images are emptied, so the button does not go on showing the other
    // side.
    if (frames.size() >= first + 2)
    {
        offImage = frames[first];
        onImage = frames[first + 1];
    }
    else
    {
        offImage = {};
        onImage = {};
    }
}

void ButtonLAF::setImageGeometry (float width, float height, float boxW, float boxH, float centreX, float centreY)
{
    placeLookImage (*this, width, height, boxW, boxH, centreX, centreY);
}

bool ButtonLAF::acceptsPressAt (int x, int y) const
{
    float zone[4];

    if (type == 1)
    {
        // clang-format off
        zone[0] = 0.225f; zone[1] = 0.225f; zone[2] = 0.55f; zone[3] = 0.55f;
        // clang-format on
    }
    else if (type == 17)
    {
        // clang-format off
        zone[0] = 0.2f; zone[1] = 0.225f; zone[2] = 0.6f; zone[3] = 0.55f;
        // clang-format on
    }
    else
    {
        // Other types have no hot zone and accept a press anywhere.
        return true;
    }

    // The zone holds left, top, width and height as fractions of the component. For type 1 at a
    // width of 100, it runs from 22.5 to 77.5, so x from 23 to 77 is accepted.
    const float left = componentWidth * zone[0];
    const float top = componentHeight * zone[1];
    const float width = componentWidth * zone[2];
    const float height = componentHeight * zone[3];
    const auto px = (float) x;
    const auto py = (float) y;

    return ! (px < left || py < top || px >= left + width || py >= top + height);
}

void ButtonLAF::attachTo (juce::Button& b)
{
    button = &b;
    // Passing true also delivers events from child components, which is why mouseDown converts
    // positions to the button's coordinates.
    b.addMouseListener (this, true);
    b.addListener (this);
}

void ButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle, bool, bool)
{
    // The flag makes this happen once; repaints must not go through the registration again.
    if (attachPending)
    {
        attachTo (toggle);
        attachPending = false;
    }

    // Turns the centre into a top-left corner: centre 50 and width 30 give a left edge of 35.
    drawArea[0] = imageBox.centreX - imageBox.width / 2.0f;
    drawArea[1] = imageBox.centreY - imageBox.height / 2.0f;
    drawArea[2] = imageBox.width;
    drawArea[3] = imageBox.height;

    // Type 41 paints a text plate first; a valid state image is still drawn over it.
    if (type == 41)
    {
        const auto font = EmbeddedResources::makeFontFor (toggle.getButtonText(), componentHeight * 0.8f);

        g.setColour (juce::Colour (0xFFD3D3D3).withAlpha ((juce::uint8) 0xE6));
        g.fillRoundedRectangle (0.0f, 0.0f, componentWidth, componentHeight, componentHeight * 0.3f);

        g.setColour (juce::Colour (0xFF000000).withAlpha ((juce::uint8) (toggle.isEnabled() ? 0xFF : 0x66)));
        g.setFont (font);
        g.drawFittedText (toggle.getButtonText(),
                          (int) (componentWidth * 0.025f), 0,
                          (int) (componentWidth * 0.95f), (int) componentHeight,
                          juce::Justification::centred, 1);

        g.setColour (juce::Colours::black);
        g.drawRect (toggle.getLocalBounds(), 1);
    }

    const auto& image = toggle.getToggleState() ? onImage : offImage;

    if (! image.isValid())
        return;

    g.drawImage (image, getDrawArea(), juce::RectanglePlacement::stretchToFit);
}

void ButtonLAF::mouseDown (const juce::MouseEvent& e)
{
    auto* b = button.getComponent();
    const auto down = (b != nullptr ? e.getEventRelativeTo (b) : e).getMouseDownPosition();
    pressX = juce::roundToInt (down.x);
    pressY = juce::roundToInt (down.y);
    pressedHere = true;
}

void ButtonLAF::mouseUp (const juce::MouseEvent&)
{
    // Another release before the timer fires restarts the delay.
    if (momentary)
        startTimer (releaseTimerId, releaseDelayMs);
}

void ButtonLAF::buttonClicked (juce::Button*)
{
    // Presses outside the hot zone never reach the button (MToggleButton::hitTest), so every
    // click that arrives here is a real one; the press only has to be consumed.
    pressedHere = false;
}

void ButtonLAF::timerCallback (int timerID)
{
    if (timerID != releaseTimerId)
        return;

    // The release comes from the timer, never from a listener, so it always follows every
    // listener of the click whatever order the toolkit calls them in.
    if (auto* b = button.getComponent())
        b->setToggleState (false, juce::dontSendNotification);

    // The timer repeats until stopped; left running, it would keep forcing the toggle off.
    stopTimer (releaseTimerId);
}
} // namespace LAFs
