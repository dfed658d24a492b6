#include "presets/InlinePanel.h"

#include "presets/InlinePanelDrawing.h"

InlinePanel::~InlinePanel()
{
    // The looks are members too; the buttons must not keep pointers to them.
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void InlinePanel::addButtons()
{
    addAndMakeVisible (confirmButton);
    confirmButton.setLookAndFeel (&confirmLookAndFeel);
    confirmButton.setButtonText (InlinePanelDrawing::confirmSymbol());

    addAndMakeVisible (cancelButton);
    cancelButton.setLookAndFeel (&cancelLookAndFeel);
    cancelButton.setButtonText (InlinePanelDrawing::cancelSymbol());

    // The confirm tooltip stays "Save" for every message a panel carries.
    confirmButton.setTooltip ("Save");
    cancelButton.setTooltip ("Cancel");
    cancelButton.onClick = [this] { cancel(); };

    // A clicked button keeps no focus: a later Return would click it again.
    for (auto* button : { &confirmButton, &cancelButton })
    {
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
    }
}

void InlinePanel::cancel()
{
    if (onCancel)
        onCancel();
    else
        setVisible (false);
}

void InlinePanel::visibilityChanged()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (isVisible())
    {
        // The panel takes the focus only after it is shown (its question or its name field).
        if (focused != this && ! isParentOf (focused))
            focusBeforeOpening = focused;

        return;
    }

    auto* previous = focusBeforeOpening.getComponent();
    focusBeforeOpening = nullptr;

    if (previous == nullptr || ! previous->isShowing())
        return;

    // By now the toolkit has passed a focus this panel held up to its parents (or dropped it);
    // a focus the user has moved elsewhere meanwhile stays where it is.
    if (focused == nullptr || focused->isParentOf (this))
        previous->grabKeyboardFocus();
}

void InlinePanel::placeOnBottomRow (juce::ToggleButton& button, LAFs::ButtonLAF& look, float left)
{
    using InlinePanelDrawing::scaled;
    const auto w = getWidth();
    const auto h = getHeight();

    button.setBounds (scaled (left, w), scaled (0.7f, h), scaled (0.2f, w), scaled (0.25f, h));
    look.setImageGeometry ((float) button.getWidth(), (float) button.getHeight(), 0.0f, 0.0f, 0.0f, 0.0f);
}
