/*
 * Runs the inline name entry: Return in the field and the confirm button both end in confirm(),
 * which hands the typed text to onConfirm unchanged, while Escape goes to cancel().
 */
#include "presets/SaveAsInlinePanel.h"

#include "presets/BrowserFont.h"
#include "presets/InlinePanelDrawing.h"

SaveAsInlinePanel::SaveAsInlinePanel()
{
    addAndMakeVisible (editor);
    addButtons();

    editor.setSelectAllWhenFocused (true);
    editor.setTextToShowWhenEmpty ("Preset name", juce::Colour (0xFF808080));
    editor.onReturnKey = [this] { confirm(); };
    editor.onEscapeKey = [this] { cancel(); };

    confirmButton.onClick = [this] { confirm(); };

    setVisible (false);
}

void SaveAsInlinePanel::confirm()
{
    const auto text = editor.getText();

    // An empty field is ignored, but blanks alone still pass, so the callback must cope with a
    // name that cleans to nothing.
    if (text.isNotEmpty() && onConfirm)
        onConfirm (text);
}

void SaveAsInlinePanel::resized()
{
    using InlinePanelDrawing::scaled;
    const auto w = getWidth();
    const auto h = getHeight();

    // Applied to text already in the field too; a height of 200 gives 30.
    editor.applyFontToAllText (makeBrowserFont (0.15f * (float) h), true);

    editor.setBounds (scaled (0.2f, w), scaled (0.2f, h), scaled (0.6f, w), scaled (0.2f, h));

    placeOnBottomRow (cancelButton, cancelLookAndFeel, 0.3f);
    placeOnBottomRow (confirmButton, confirmLookAndFeel, 0.5f);
}

void SaveAsInlinePanel::paint (juce::Graphics& g)
{
    InlinePanelDrawing::fillBackground (g);
    InlinePanelDrawing::drawOutline (g, getWidth(), getHeight());
}
