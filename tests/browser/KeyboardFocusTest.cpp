#include "BrowserFixture.h"

#include <functional>
#include <ostream>

namespace
{
using Mods = juce::ModifierKeys;

// The keys a focused knob would turn itself with.
const juce::KeyPress knobKeys[] = {
    juce::KeyPress (juce::KeyPress::upKey),
    juce::KeyPress (juce::KeyPress::downKey),
    juce::KeyPress (juce::KeyPress::leftKey),
    juce::KeyPress (juce::KeyPress::rightKey),
    juce::KeyPress (juce::KeyPress::pageUpKey),
    juce::KeyPress (juce::KeyPress::pageDownKey),
    juce::KeyPress (juce::KeyPress::homeKey),
    juce::KeyPress (juce::KeyPress::endKey),
    juce::KeyPress ('+', {}, '+'),
    juce::KeyPress ('-', {}, '-'),
};

std::vector<float> parameterValues (PluginProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

juce::String movedParameters (PluginProcessor& processor, const std::vector<float>& before)
{
    juce::StringArray moved;
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
        if (! juce::approximatelyEqual (parameters[i]->getValue(), before[(size_t) i]))
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]))
                moved.add (ranged->getParameterID());

    return moved.joinIntoString (", ");
}
} // namespace

// The editor as a window's top component: after a click anywhere on the panel the keys a knob
// turns itself with belong to the host (or to whatever has its focus), never to a knob.
class KeysAfterAClick : public PresetBrowser
{
public:
    // The clicks of the table below.
    void clickControl (juce::Component& c) { click (c); }
    void clickPanel() { clickAt (panelBackground()); }
    void dragKnob (juce::Slider& knob)
    {
        // Towards the far end of its range, so it always has room to turn.
        const auto before = knob.getValue();
        dragVertically (knob, knob.valueToProportionOfLength (before) < 0.5 ? -40.0f : 40.0f);
        EXPECT_NE (knob.getValue(), before) << "the drag did not turn " << knob.getName();
    }

protected:
    // A point of the bare panel: nothing but the panel itself is under it.
    juce::Point<float> panelBackground()
    {
        auto& gui = editor->gui;

        for (int y = gui.getHeight() - 4; y > 0; y -= 7)
            for (int x = 4; x < gui.getWidth(); x += 7)
                if (editor->getComponentAt (x, y) == &gui)
                    return { (float) x, (float) y };

        ADD_FAILURE() << "no bare panel area";
        return {};
    }

    void dragVertically (juce::Component& knob, float distance)
    {
        const auto from = inEditor (knob, knob.getLocalBounds().getCentre());
        const auto held = Mods (Mods::leftButtonModifier);
        focusWindow();
        mouseEvent (from, {});
        mouseEvent (from, held);

        for (int step = 1; step <= 10; ++step)
            mouseEvent (from + juce::Point<float> (0.0f, distance * (float) step / 10.0f), held);

        mouseEvent (from + juce::Point<float> (0.0f, distance), {});
        testsupport::pumpMessages (20);
        eventTime += 1000;
    }

    // Tab moves on from the focused component, which the window gives back once its focus
    // event has arrived. When the display's focus left and came back between two of the
    // toolkit's reads, that event is lost; it is delivered here as the window would.
    void pressTab()
    {
        focusWindow();

        for (int i = 0; i < 20 && ! editor->hasKeyboardFocus (true); ++i)
            testsupport::pumpMessages (10);

        if (! editor->hasKeyboardFocus (true))
            peer->handleFocusGain();

        press (juce::KeyPress (juce::KeyPress::tabKey));
    }

    // Presses every knob key in turn; none may move a parameter.
    void expectKeysMoveNothing (const juce::String& after)
    {
        for (const auto& key : knobKeys)
        {
            const auto before = parameterValues (*processor);
            press (key);
            EXPECT_EQ (movedParameters (*processor, before), juce::String())
                << "after " << after << ", " << key.getTextDescription() << " moved the parameters above";
        }
    }
};

struct ClickCase
{
    const char* name;
    std::function<void (KeysAfterAClick&, PluginGUI&)> click;
};

class KeysAfterEachClick : public KeysAfterAClick,
                           public ::testing::WithParamInterface<ClickCase>
{
};

void PrintTo (const ClickCase& clickCase, std::ostream* os) { *os << clickCase.name; }

// Once straight after the window has gained the focus, once with a knob holding it from Tab.
TEST_P (KeysAfterEachClick, KnobKeysMoveNoParameter)
{
    auto& gui = editor->gui;

    for (const bool tabFirst : { false, true })
    {
        SCOPED_TRACE (tabFirst ? "after Tab" : "in a freshly focused window");

        if (tabFirst)
        {
            pressTab();
            ASSERT_TRUE (gui.focusKnobs.getFirst()->hasKeyboardFocus (false)) << "Tab did not reach the 125 Hz knob";
        }

        GetParam().click (*this, gui);

        for (auto* knob : gui.focusKnobs)
            EXPECT_FALSE (knob->hasKeyboardFocus (true)) << knob->getName() << " kept or took the keyboard focus";

        expectKeysMoveNothing (GetParam().name);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Clicks, KeysAfterEachClick, ::testing::Values (
    ClickCase { "PanelBackground",  [] (KeysAfterAClick& fixture, PluginGUI&)     { fixture.clickPanel(); } },
    ClickCase { "KnobDrag",         [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.dragKnob (*gui.findKnob (ParameterIds::density)); } },
    ClickCase { "BandKnobDrag",     [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.dragKnob (*gui.findKnob (ParameterIds::bandGain500)); } },
    ClickCase { "BandKnobClick",    [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.clickControl (*gui.findKnob (ParameterIds::bandGain1000)); } },
    ClickCase { "Switch",           [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.clickControl (*gui.findSwitch (ParameterIds::airOn)); } },
    ClickCase { "AB",               [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.clickControl (*gui.abSwitch); } },
    ClickCase { "ABCopy",           [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.clickControl (*gui.abCopyButton); } },
    ClickCase { "NextPreset",       [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.clickControl (gui.presetManager.nextButton); } },
    ClickCase { "PreviousPreset",   [] (KeysAfterAClick& fixture, PluginGUI& gui) { fixture.clickControl (gui.presetManager.previousButton); } }),
    [] (const ::testing::TestParamInfo<ClickCase>& clickCase) { return std::string (clickCase.param.name); });
// clang-format on

// Tab from the panel reaches the band knobs in their order, and a knob reached so takes the arrow keys.
TEST_F (KeysAfterAClick, TabGivesTheFirstBandKnobTheArrowKeys)
{
    auto& gui = editor->gui;
    clickPanel();

    pressTab();
    ASSERT_TRUE (gui.focusKnobs.getFirst()->hasKeyboardFocus (false)) << "Tab did not reach the 125 Hz knob";

    const auto* gain125 = processor->parameters.getRawParameterValue (ParameterIds::bandGain125);
    const auto before = gain125->load();
    press (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_GT (gain125->load(), before) << "Up did not raise the tabbed knob";
}

// The one knob a click gives the keys to is the one whose value the user types: a click on the
// value opens its editor, a click into the open editor keeps it, and Return applies the value
// and leaves the knob keys to the host again.
TEST_F (KeysAfterAClick, AClickedValueEditorKeepsTheKeysUntilReturn)
{
    auto& gui = editor->gui;
    auto* label = gui.focusKnobLooks[4]->valueLabel.getComponent();
    ASSERT_NE (label, nullptr);
    const auto* gain = processor->parameters.getRawParameterValue (gui.focusKnobs[4]->getName());

    // The value shows (and opens on a click) once the pointer has rested on the knob.
    const auto at = inEditor (*label, label->getLocalBounds().getCentre());
    focusWindow();
    mouseEvent (at, {});
    testsupport::pumpMessages (600);

    clickAt (at);
    ASSERT_TRUE (label->isBeingEdited()) << "the click did not open the value editor";
    clickAt (at);
    ASSERT_TRUE (label->isBeingEdited()) << "a click into the open editor closed it";

    const auto before = gain->load();
    press (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (gain->load(), before) << "Up turned the knob while its value was typed";

    type ("3");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (label->isBeingEdited());
    EXPECT_NE (gain->load(), before) << "Return did not apply the typed value";

    expectKeysMoveNothing ("a typed value");
}

// An inline question or name field answered from the keyboard hands the focus back to the list
// or the tree it was opened from, so the arrow keys and Return go on acting there.
struct QuestionCase
{
    const char* name;
    bool fromTree;   // opened with the tree holding the focus, else the list
    bool withReturn; // answered with Return, else with Escape
    bool (*open) (MPresetManager&, std::function<void (juce::Component&)> click);
};

void PrintTo (const QuestionCase& c, std::ostream* os) { *os << c.name; }

class FocusAfterAQuestion : public PresetBrowser,
                            public ::testing::WithParamInterface<QuestionCase>
{
};

TEST_P (FocusAfterAQuestion, GoesBackToWhereItWas)
{
    const auto& c = GetParam();
    auto& p = presets();
    openBrowser();
    clickAt (c.fromTree ? treeRowCentre (root.getChildFile ("Drums")) : listRowPoint (bass));
    juce::Component& origin = c.fromTree ? static_cast<juce::Component&> (p.tree) : p.listBox;
    ASSERT_TRUE (origin.hasKeyboardFocus (true));

    ASSERT_TRUE (c.open (p, [this] (juce::Component& button) { click (button); })) << "the panel did not open";
    press (juce::KeyPress (c.withReturn ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
    ASSERT_TRUE (p.isBrowserVisible());
    EXPECT_TRUE (origin.hasKeyboardFocus (true)) << "the focus stayed on "
                                                 << (juce::Component::getCurrentlyFocusedComponent() == &p ? "the browser panel" : "something else");

    if (c.fromTree)
    {
        const auto before = selectedFolder();
        press (juce::KeyPress (juce::KeyPress::upKey));
        EXPECT_NE (selectedFolder(), before) << "Up did not move the tree's selection";
        return;
    }

    ASSERT_GE (p.listModel.getNumRows(), 2);
    const auto start = p.listBox.getLastRowSelected();
    press (juce::KeyPress (juce::KeyPress::downKey));
    const auto down = juce::jmin (juce::jmax (0, start + 1), p.listModel.getNumRows() - 1);
    EXPECT_EQ (p.listBox.getLastRowSelected(), down) << "Down did not move the list's selection";
    press (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (p.listBox.getLastRowSelected(), juce::jmax (0, down - 1)) << "Up did not move the list's selection";
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (p.isBrowserVisible()) << "Return in the list did not close the browser";
}

namespace
{
bool openDelete (MPresetManager& p, std::function<void (juce::Component&)> click)
{
    click (p.deleteButton);
    return p.deletePanel.isVisible();
}

bool openOverwrite (MPresetManager& p, std::function<void (juce::Component&)> click)
{
    click (p.saveButton);
    return p.overwritePanel.isVisible();
}

bool openSaveAs (MPresetManager& p, std::function<void (juce::Component&)> click)
{
    click (p.saveAsButton);
    return p.saveAsPanel.isVisible();
}

bool openRename (MPresetManager& p, std::function<void (juce::Component&)> click)
{
    click (p.renameButton);
    return p.renamePanel.isVisible();
}
} // namespace

// Save As answered with Return saves and closes the browser, so only Escape is asked of it here.
// clang-format off
INSTANTIATE_TEST_SUITE_P (Questions, FocusAfterAQuestion, ::testing::Values (
    QuestionCase { "DeleteReturn",         false, true,  openDelete },
    QuestionCase { "DeleteEscape",         false, false, openDelete },
    QuestionCase { "OverwriteEscape",      false, false, openOverwrite },
    QuestionCase { "SaveAsEscape",         false, false, openSaveAs },
    QuestionCase { "RenameReturn",         false, true,  openRename },
    QuestionCase { "RenameEscape",         false, false, openRename },
    QuestionCase { "FolderDeleteEscape",   true,  false, openDelete },
    QuestionCase { "FolderRenameEscape",   true,  false, openRename }),
    [] (const ::testing::TestParamInfo<QuestionCase>& questionCase) { return std::string (questionCase.param.name); });
// clang-format on
