/*
 * Tests the two inline panels, one asking for a name and one showing a message, without a preset
 * manager around them. The tests call the buttons' onClick and the editor's key callbacks
 * directly, so each action runs at once, and put counters or recorders in onConfirm and onCancel
 * to see what reaches the owner. Layouts are checked to the pixel at a size where rounding and
 * truncation differ.
 */
#include <gtest/gtest.h>

#include "presets/SaveAsInlinePanel.h"
#include "presets/WarningInlinePanel.h"

#include <vector>

namespace
{
const juce::String checkMark = juce::String::charToString ((juce::juce_wchar) 0x2714);
const juce::String ballotX = juce::String::charToString ((juce::juce_wchar) 0x2718);

class InlinePanelTest : public ::testing::Test
{
protected:
    // Created before a test body and destroyed after it, so JUCE's GUI side is up for as long as
    // the panels exist.
    juce::ScopedJuceInitialiser_GUI gui;
};

// Panel sizes whose fractions do not come out whole, so truncation shows.
constexpr int panelWidth = 333, panelHeight = 77;

// A template, because it needs nothing but the member names that both panels share.
template <typename Panel>
void expectCommonParts (Panel& panel)
{
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (panel.confirmButton.getButtonText(), checkMark);
    EXPECT_EQ (panel.cancelButton.getButtonText(), ballotX);
    EXPECT_EQ (panel.confirmButton.getTooltip(), "Save");
    EXPECT_EQ (panel.cancelButton.getTooltip(), "Cancel");
    EXPECT_EQ (panel.confirmLookAndFeel.type, 41);
    EXPECT_FALSE (panel.confirmLookAndFeel.momentary);
    EXPECT_EQ (panel.cancelLookAndFeel.type, 41);
    // The addresses are compared to show that each button uses the panel's own look for it and not
    // a shared or default one.
    EXPECT_EQ (&panel.confirmButton.getLookAndFeel(), static_cast<juce::LookAndFeel*> (&panel.confirmLookAndFeel));
    EXPECT_EQ (&panel.cancelButton.getLookAndFeel(), static_cast<juce::LookAndFeel*> (&panel.cancelLookAndFeel));
}

// The look stores the size of its button, so it has to be updated whenever the layout changes that
// size.
void expectImageGeometryOf (const LAFs::ButtonLAF& look, const juce::Component& button)
{
    EXPECT_FLOAT_EQ (look.componentWidth, (float) button.getWidth());
    EXPECT_FLOAT_EQ (look.componentHeight, (float) button.getHeight());
}
} // namespace

TEST_F (InlinePanelTest, NamePanelIsBuiltHiddenWithItsTexts)
{
    SaveAsInlinePanel panel;
    expectCommonParts (panel);
    EXPECT_TRUE (panel.editor.isVisible());
    EXPECT_EQ (panel.editor.getTextToShowWhenEmpty(), "Preset name");
    EXPECT_TRUE (panel.editor.getText().isEmpty());
    EXPECT_EQ (panel.editor.getPasswordCharacter(), 0);
    EXPECT_TRUE (panel.editor.getName().isEmpty());
}

TEST_F (InlinePanelTest, NamePanelLayout)
{
    SaveAsInlinePanel panel;
    panel.setBounds (0, 0, panelWidth, panelHeight);

    // The values fit fractions that are cut and not rounded: 0.2 * 333 = 66.6 gives 66, 0.6 * 333
    // = 199.8 gives 199 and 0.2 * 77 = 15.4 gives 15.
    EXPECT_EQ (panel.editor.getBounds(), juce::Rectangle<int> (66, 15, 199, 15));
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (99, 53, 66, 19));
    EXPECT_EQ (panel.confirmButton.getBounds(), juce::Rectangle<int> (166, 53, 66, 19));
    // The font height stays a fraction, 0.15 * 77 = 11.55, unlike the bounds.
    EXPECT_FLOAT_EQ (panel.editor.getFont().getHeight(), 0.15f * panelHeight);
    expectImageGeometryOf (panel.confirmLookAndFeel, panel.confirmButton);
    expectImageGeometryOf (panel.cancelLookAndFeel, panel.cancelButton);
}

TEST_F (InlinePanelTest, NamePanelHandsOverTheTextUnchanged)
{
    SaveAsInlinePanel panel;
    std::vector<juce::String> confirmed;
    panel.onConfirm = [&confirmed] (const juce::String& text) { confirmed.push_back (text); };

    panel.editor.setText ("  My Preset. ");
    panel.confirmButton.triggerClick();
    panel.confirmButton.onClick(); // the same action, without waiting for the message loop
    panel.editor.onReturnKey();

    // With an empty editor neither the button nor the return key may report a name.
    panel.editor.setText ({});
    panel.confirmButton.onClick();
    panel.editor.onReturnKey();

    // The two entries come from the direct onClick and the return key. The triggered click is
    // still waiting in the message queue, and the empty text added nothing.
    ASSERT_EQ (confirmed.size(), 2u);
    EXPECT_EQ (confirmed[0], "  My Preset. ");
    EXPECT_EQ (confirmed[1], "  My Preset. ");
}

TEST_F (InlinePanelTest, NamePanelCancelHidesOnlyWithoutAnOwnerAction)
{
    SaveAsInlinePanel panel;
    panel.editor.setText ("Lead");

    panel.setVisible (true);
    panel.cancelButton.onClick();
    EXPECT_FALSE (panel.isVisible());

    panel.setVisible (true);
    panel.editor.onEscapeKey();
    EXPECT_FALSE (panel.isVisible());

    int cancels = 0;
    // Once an owner action is set, hiding is the owner's job: both ways to cancel call it and the
    // panel stays open.
    panel.onCancel = [&cancels] { ++cancels; };
    panel.setVisible (true);
    panel.cancelButton.onClick();
    panel.editor.onEscapeKey();
    EXPECT_EQ (cancels, 2);
    EXPECT_TRUE (panel.isVisible());

    // Confirming never hides the panel by itself.
    panel.onConfirm = [] (const juce::String&) {};
    panel.confirmButton.onClick();
    EXPECT_TRUE (panel.isVisible());
}

TEST_F (InlinePanelTest, WarningPanelIsBuiltHiddenInTwoButtonMode)
{
    WarningInlinePanel panel;
    expectCommonParts (panel);
    EXPECT_TRUE (panel.message.isEmpty());
    EXPECT_FALSE (panel.infoOnly);
}

TEST_F (InlinePanelTest, WarningPanelSwitchesBetweenModes)
{
    WarningInlinePanel panel;
    panel.setBounds (0, 0, panelWidth, panelHeight);
    EXPECT_TRUE (panel.cancelButton.isVisible());
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (99, 53, 66, 19));
    EXPECT_EQ (panel.confirmButton.getBounds(), juce::Rectangle<int> (166, 53, 66, 19));

    panel.setInfoOnly (true);
    EXPECT_FALSE (panel.cancelButton.isVisible());
    // The lone button moves to the middle: 133 pixels on its left, 66 for itself and 134 on its
    // right make 333.
    EXPECT_EQ (panel.confirmButton.getBounds(), juce::Rectangle<int> (133, 53, 66, 19));
    expectImageGeometryOf (panel.confirmLookAndFeel, panel.confirmButton);

    // A message keeps the mode it finds.
    panel.setMessage ("Pick a preset to save!");
    EXPECT_TRUE (panel.isVisible());
    EXPECT_TRUE (panel.infoOnly);
    EXPECT_EQ (panel.message, "Pick a preset to save!");

    // Leaving info-only mode has to bring back the cancel button and also move the confirm button
    // aside, or the two would overlap.
    panel.setInfoOnly (false);
    EXPECT_TRUE (panel.cancelButton.isVisible());
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (99, 53, 66, 19));
    EXPECT_EQ (panel.confirmButton.getBounds(), juce::Rectangle<int> (166, 53, 66, 19));
    expectImageGeometryOf (panel.cancelLookAndFeel, panel.cancelButton);
    expectImageGeometryOf (panel.confirmLookAndFeel, panel.confirmButton);
}

TEST_F (InlinePanelTest, WarningPanelButtons)
{
    WarningInlinePanel panel;
    panel.setMessage ("Delete preset 'Lead'?");

    panel.confirmButton.onClick(); // nothing set: nothing happens
    EXPECT_TRUE (panel.isVisible());

    int confirms = 0, cancels = 0;
    panel.onConfirm = [&confirms] { ++confirms; };
    panel.confirmButton.onClick();
    EXPECT_EQ (confirms, 1);
    EXPECT_TRUE (panel.isVisible());

    panel.cancelButton.onClick(); // no owner action: the panel hides itself
    EXPECT_FALSE (panel.isVisible());

    panel.onCancel = [&cancels] { ++cancels; };
    // The panel hid itself above, so the message is set again to show it.
    panel.setMessage ("Delete preset 'Lead'?");
    panel.cancelButton.onClick();
    EXPECT_EQ (cancels, 1);
    EXPECT_TRUE (panel.isVisible());
}

TEST_F (InlinePanelTest, PanelsPaintTheirBackgroundAndOutline)
{
    WarningInlinePanel warning;
    warning.setBounds (0, 0, 400, 100);
    // 20 characters repeated 20 times make 400, far more than fits on one line of the panel.
    warning.setMessage (juce::String::repeatedString ("A very long message ", 20));

    SaveAsInlinePanel name;
    name.setBounds (0, 0, 400, 100);

    // The name panel was never made visible, but a snapshot paints it all the same.
    for (auto* panel : { static_cast<juce::Component*> (&warning), static_cast<juce::Component*> (&name) })
    {
        const auto image = panel->createComponentSnapshot (panel->getLocalBounds());
        const auto inside = image.getPixelAt (5, 60);
        EXPECT_EQ (inside.getAlpha(), 255);
        // In whole numbers 85 * 76 / 255 is 25; the tolerance of 1 leaves room for rounding when
        // colours are blended.
        EXPECT_NEAR (inside.getRed(), 0x55 * 76 / 255, 1);
        EXPECT_EQ (image.getPixelAt (0, 50).getRed(), 0xD3);
        // Columns 0 and 399 are the first and last of the 400 pixels, so the outline has to reach
        // both edges.
        EXPECT_EQ (image.getPixelAt (399, 50).getRed(), 0xD3);
    }
}
