#include "presets/WarningInlinePanel.h"

#include "presets/BrowserFont.h"
#include "presets/InlinePanelDrawing.h"

WarningInlinePanel::WarningInlinePanel()
{
    addAndMakeVisible (confirmButton);
    confirmButton.setLookAndFeel (&confirmLookAndFeel);
    confirmButton.setButtonText (InlinePanelDrawing::confirmSymbol());

    addAndMakeVisible (cancelButton);
    cancelButton.setLookAndFeel (&cancelLookAndFeel);
    cancelButton.setButtonText (InlinePanelDrawing::cancelSymbol());

    // The confirm tooltip stays "Save" for every message the panel carries.
    confirmButton.setTooltip ("Save");
    cancelButton.setTooltip ("Cancel");

    confirmButton.onClick = [this]
    {
        if (onConfirm)
            onConfirm();
    };

    cancelButton.onClick = [this]
    {
        if (onCancel)
            onCancel();
        else
            setVisible (false);
    };

    setVisible (false);
}

WarningInlinePanel::~WarningInlinePanel()
{
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void WarningInlinePanel::setMessage (const juce::String& text)
{
    setVisible (true);
    message = text;
    repaint();
}

void WarningInlinePanel::setInfoOnly (bool shouldBeInfoOnly)
{
    infoOnly = shouldBeInfoOnly;
    resized();
    repaint();
}

void WarningInlinePanel::resized()
{
    using InlinePanelDrawing::scaled;
    const auto w = getWidth();
    const auto h = getHeight();

    if (infoOnly)
    {
        cancelButton.setVisible (false);
        confirmButton.setBounds (scaled (0.4f, w), scaled (0.7f, h), scaled (0.2f, w), scaled (0.25f, h));
    }
    else
    {
        cancelButton.setVisible (true);
        cancelButton.setBounds (scaled (0.3f, w), scaled (0.7f, h), scaled (0.2f, w), scaled (0.25f, h));
        cancelLookAndFeel.setImageGeometry ((float) cancelButton.getWidth(), (float) cancelButton.getHeight(), 0.0f, 0.0f, 0.0f, 0.0f);
        confirmButton.setBounds (scaled (0.5f, w), scaled (0.7f, h), scaled (0.2f, w), scaled (0.25f, h));
    }

    confirmLookAndFeel.setImageGeometry ((float) confirmButton.getWidth(), (float) confirmButton.getHeight(), 0.0f, 0.0f, 0.0f, 0.0f);
}

void WarningInlinePanel::paint (juce::Graphics& g)
{
    using InlinePanelDrawing::scaled;
    const auto w = getWidth();
    const auto h = getHeight();

    InlinePanelDrawing::fillBackground (g);

    g.setColour (juce::Colour (0xFFFFFFFF));
    g.setFont (makeBrowserFont (0.18f * (float) h));
    g.drawFittedText (message, { 0, scaled (0.3f, h), w, scaled (0.2f, h) }, juce::Justification::centred, 1);

    InlinePanelDrawing::drawOutline (g, w, h);
}
