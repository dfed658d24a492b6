#include "presets/SaveAsInlinePanel.h"

#include "presets/BrowserFont.h"
#include "presets/InlinePanelDrawing.h"

SaveAsInlinePanel::SaveAsInlinePanel()
{
    addAndMakeVisible (editor);

    addAndMakeVisible (confirmButton);
    confirmButton.setLookAndFeel (&confirmLookAndFeel);
    confirmButton.setButtonText (InlinePanelDrawing::confirmSymbol());

    addAndMakeVisible (cancelButton);
    cancelButton.setLookAndFeel (&cancelLookAndFeel);
    cancelButton.setButtonText (InlinePanelDrawing::cancelSymbol());

    editor.setSelectAllWhenFocused (true);
    editor.setTextToShowWhenEmpty ("Preset name", juce::Colour (0xFF808080));
    editor.onReturnKey = [this] { confirm(); };
    editor.onEscapeKey = [this] { cancel(); };

    confirmButton.setTooltip ("Save");
    cancelButton.setTooltip ("Cancel");
    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };

    setVisible (false);
}

SaveAsInlinePanel::~SaveAsInlinePanel()
{
    // The looks are members too; the buttons must not keep pointers to them.
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void SaveAsInlinePanel::confirm()
{
    const auto text = editor.getText();

    if (text.isNotEmpty() && onConfirm)
        onConfirm (text);
}

void SaveAsInlinePanel::cancel()
{
    if (onCancel)
        onCancel();
    else
        setVisible (false);
}

void SaveAsInlinePanel::resized()
{
    using InlinePanelDrawing::scaled;
    const auto w = getWidth();
    const auto h = getHeight();

    editor.applyFontToAllText (makeBrowserFont (0.15f * (float) h), true);

    editor.setBounds (scaled (0.2f, w), scaled (0.2f, h), scaled (0.6f, w), scaled (0.2f, h));

    cancelButton.setBounds (scaled (0.3f, w), scaled (0.7f, h), scaled (0.2f, w), scaled (0.25f, h));
    cancelLookAndFeel.setImageGeometry ((float) cancelButton.getWidth(), (float) cancelButton.getHeight(), 0.0f, 0.0f, 0.0f, 0.0f);

    confirmButton.setBounds (scaled (0.5f, w), scaled (0.7f, h), scaled (0.2f, w), scaled (0.25f, h));
    confirmLookAndFeel.setImageGeometry ((float) confirmButton.getWidth(), (float) confirmButton.getHeight(), 0.0f, 0.0f, 0.0f, 0.0f);
}

void SaveAsInlinePanel::paint (juce::Graphics& g)
{
    InlinePanelDrawing::fillBackground (g);
    InlinePanelDrawing::drawOutline (g, getWidth(), getHeight());
}
