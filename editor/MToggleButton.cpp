#include "editor/MToggleButton.h"
#include "editor/ButtonLAF.h"

MToggleButton::MToggleButton()
{
    // A clicked switch keeps no keyboard focus: the host's Return or space would click it again.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

MToggleButton::MToggleButton (const juce::String& name)
    : MToggleButton()
{
    setName (name);
}

MToggleButton::~MToggleButton() = default;

// The toolkit reaches a click from these three (a press for switches triggered on mouse-down,
// a release otherwise, a posted triggerClick); a parameter change reaches the button through
// setToggleState instead.
void MToggleButton::mouseDown (const juce::MouseEvent& e)
{
    const juce::ScopedValueSetter<bool> userClick (handlingUserClick, true);
    juce::ToggleButton::mouseDown (e);
}

void MToggleButton::mouseUp (const juce::MouseEvent& e)
{
    const juce::ScopedValueSetter<bool> userClick (handlingUserClick, true);
    juce::ToggleButton::mouseUp (e);
}

void MToggleButton::handleCommandMessage (int commandId)
{
    const juce::ScopedValueSetter<bool> userClick (handlingUserClick, true);
    juce::ToggleButton::handleCommandMessage (commandId);
}

bool MToggleButton::hitTest (int x, int y)
{
    // The hot zone is decided here rather than when the click arrives: by then the attachment
    // may already have changed the parameter.
    if (auto* look = dynamic_cast<LAFs::ButtonLAF*> (&getLookAndFeel()))
        if (! look->acceptsPressAt (x, y))
            return false;

    if (hitTestMode != 1)
        return true;

    const auto fx = (float) getWidth() * hitArea[0];
    const auto fy = (float) getHeight() * hitArea[1];
    const auto fw = (float) getWidth() * hitArea[2];
    const auto fh = (float) getHeight() * hitArea[3];
    const auto px = (float) x;
    const auto py = (float) y;

    return fx <= px && px < fx + fw && fy <= py && py < fy + fh;
}

void MToggleButton::mouseDrag (const juce::MouseEvent& e)
{
    // The press point decides: a press made in the hot zone stays down anywhere on the switch,
    // so a release in the margin around the zone still clicks.
    if (isDown() && getLocalBounds().contains (e.getPosition()))
        return;

    juce::ToggleButton::mouseDrag (e);
}

void MToggleButton::paint (juce::Graphics& g)
{
    // The toolkit's own order: finish a pending release, paintButton, record the painted state.
    juce::ToggleButton::paint (g);
}
