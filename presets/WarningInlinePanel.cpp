/*
 * Shows a one-line message and takes the answer by button or key. setMessage() reveals the panel
 * and claims the keyboard, and setInfoOnly() picks the button layout that resized() applies.
 * Return and the confirm button both call onConfirm, which has to hide the panel itself if it
 * should close.
 */
#include "presets/WarningInlinePanel.h"

#include "editor/EmbeddedResources.h"
#include "presets/InlinePanelDrawing.h"

WarningInlinePanel::WarningInlinePanel()
{
    addButtons();

    // clang-format off
    confirmButton.onClick = [this]
    {
        // clang-format on
        if (onConfirm)
            onConfirm();
    };

    setWantsKeyboardFocus (true);
    setVisible (false);
}

void WarningInlinePanel::setMessage (const juce::String& text)
{
    // Must come before the focus request below, since a hidden component is not showing and would
    // get no keys.
    setVisible (true);
    message = text;
    repaint();

    // The question takes the keys, so Return and Escape answer it and not the button that
    // asked it.
    if (isShowing())
        grabKeyboardFocus();
}

void WarningInlinePanel::setInfoOnly (bool shouldBeInfoOnly)
{
    infoOnly = shouldBeInfoOnly;
    // Called directly because the bounds stay the same, so no resize would follow to lay the
    // buttons out again.
    resized();
    repaint();
}

bool WarningInlinePanel::keyPressed (const juce::KeyPress& key)
{
    // Matches Return without modifiers only; Shift+Return falls through and is reported as unused.
    if (key == juce::KeyPress (juce::KeyPress::returnKey))
    {
        if (onConfirm)
            onConfirm();

        // Counts as used even when no callback is set.
        return true;
    }

    if (key == juce::KeyPress (juce::KeyPress::escapeKey))
    {
        cancel();
        return true;
    }

    return false;
}

void WarningInlinePanel::resized()
{
    if (infoOnly)
    {
        cancelButton.setVisible (false);
        placeOnBottomRow (confirmButton, confirmLookAndFeel, 0.4f);
    }
    else
    {
        cancelButton.setVisible (true);
        placeOnBottomRow (cancelButton, cancelLookAndFeel, 0.3f);
        placeOnBottomRow (confirmButton, confirmLookAndFeel, 0.5f);
    }
}

void WarningInlinePanel::paint (juce::Graphics& g)
{
    using InlinePanelDrawing::scaled;
    const auto w = getWidth();
    const auto h = getHeight();

    InlinePanelDrawing::fillBackground (g);

    g.setColour (juce::Colour (0xFFFFFFFF));
    g.setFont (EmbeddedResources::makeFontFor (message, 0.18f * (float) h));
    g.drawFittedText (message, { 0, scaled (0.3f, h), w, scaled (0.2f, h) }, juce::Justification::centred, 1);

    InlinePanelDrawing::drawOutline (g, w, h);
}
