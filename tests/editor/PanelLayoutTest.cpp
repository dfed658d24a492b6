/*
 * Checks where the panel and the editor place their controls at several sizes, how the controls
 * are ordered and linked to parameters, and which state they show. Tables give exact pixel bounds,
 * and each test builds its own panel or editor on the fixture's processor and resizes it where
 * bounds matter. The later tests compare a panel's first state with the processor it was built on,
 * then flip switches and expect the dependent controls to follow at once.
 */
#include "PanelTestSupport.h"
#include "core/ParameterIds.h"

using paneltest::ProcessorFixture;

namespace
{
struct BoundsCase
{
    int width, height;
    const char* control; // parameter id, or "presets" for the preset panel
    // Left, top, width and height in pixels, each truncated on its own. The preset panel starts at
    // 291.5 units, giving 291 at width 1167 and 583 at 2334; its height of 249 units becomes 249 *
    // 332 / 332.5 = 248.6, so 248.
    juce::Rectangle<int> expected;
};

// Half units of the 2334 x 665 grid, scaled by W / 1167 and H / 332.5 and truncated, so 332 and
// 664 high panels lose a pixel in places.
// clang-format off
const BoundsCase panelBounds[] = {
    { 1167, 332, ParameterIds::bandMute125, { 283, 39, 46, 46 } },
    { 1167, 332, ParameterIds::bandGain125, { 306, 82, 64, 79 } },
    { 1167, 332, ParameterIds::bandGain250, { 404, 81, 64, 79 } },
    { 1167, 332, ParameterIds::focus,       { 22, 92, 42, 199 } },
    { 1167, 332, ParameterIds::mainOut,     { 937, 2, 58, 18 } },
    { 1167, 332, "presets",                 { 291, 2, 583, 248 } },
    { 2334, 664, ParameterIds::bandMute125, { 567, 78, 93, 92 } },
    { 2334, 664, ParameterIds::bandGain125, { 612, 164, 129, 159 } },
    { 2334, 665, ParameterIds::bandMute125, { 567, 79, 93, 93 } },
    { 2334, 665, ParameterIds::bandGain125, { 612, 165, 129, 160 } },
    { 2334, 665, ParameterIds::tx,          { 220, 5, 67, 38 } },
    { 2334, 665, "presets",                 { 583, 5, 1167, 498 } },
    { 1400, 398, ParameterIds::bandMute125, { 340, 47, 55, 55 } },
    { 1400, 398, ParameterIds::bandGain125, { 367, 98, 77, 95 } },
    { 1400, 398, ParameterIds::split,       { 1043, 186, 50, 38 } },
};
// clang-format on

struct EditorBoundsCase
{
    // The about panel's expected size matches 0.6 of the width and 0.8 of the height, truncated.
    // Its place is half the editor minus half the panel, each half truncated: at 332 high that is
    // 166 - 132 = 34, not the 33 that halving the difference would give.
    int width, height;
    juce::Rectangle<int> menuButton, aboutPanel;
};

// clang-format off
const EditorBoundsCase editorBounds[] = {
    { 1167, 332, { 1133, 2, 31, 18 },  { 233, 34, 700, 265 } },
    { 2334, 665, { 2266, 5, 62, 38 },  { 467, 66, 1400, 532 } },
    { 1400, 398, { 1359, 2, 37, 22 },  { 280, 40, 840, 318 } },
};
// clang-format on
} // namespace

// clang-format off
class PanelLayout : public ProcessorFixture {};
// clang-format on

TEST_F (PanelLayout, ControlsSitAtTheirScaledPlaces)
{
    PluginGUI gui (*processor);

    for (const auto& c : panelBounds)
    {
        // One panel goes through all the sizes in turn, so a place that depended on the size
        // before would show up as well.
        gui.setSize (c.width, c.height);
        const juce::String id (c.control);
        // An id that is no knob is looked up among the switches; one that is neither gives null
        // and stops at the assert before its bounds are read.
        juce::Component* control = id == "presets"                ? static_cast<juce::Component*> (&gui.presetManager)
                                   : gui.findKnob (id) != nullptr ? static_cast<juce::Component*> (gui.findKnob (id))
                                                                  : gui.findSwitch (id);
        ASSERT_NE (control, nullptr) << id;
        EXPECT_EQ (control->getBounds(), c.expected) << id << " at " << c.width << " x " << c.height;
    }
}

TEST_F (PanelLayout, EditorPlacesMenuButtonAndCentresAboutPanel)
{
    PluginEditor editor (*processor, paneltest::fixedEnvironment());

    for (const auto& c : editorBounds)
    {
        editor.setSize (c.width, c.height);
        EXPECT_EQ (editor.menuButton.getBounds(), c.menuButton) << c.width << " x " << c.height;
        EXPECT_EQ (editor.aboutPanel.getBounds(), c.aboutPanel) << c.width << " x " << c.height;
        EXPECT_EQ (editor.gui.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        // The button exists but takes no room in the layout, at any of these sizes.
        EXPECT_TRUE (editor.hostNotifyButton.getBounds().isEmpty());
    }
}

TEST_F (PanelLayout, BandKnobsDragOverTwoAndAHalfWidthsAndTakeFocusInFrequencyOrder)
{
    PluginGUI gui (*processor);
    gui.setSize (1167, 332);

    // Two and a half times the knob's width of 64 pixels at this size: 2.5 * 64 = 160.
    EXPECT_EQ (gui.findKnob (ParameterIds::bandGain125)->getMouseDragSensitivity(), 160);

    const auto& ascending = ParameterIds::bandGains;
    ASSERT_EQ (gui.focusKnobs.size(), 12);

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (gui.focusKnobs[i], gui.findKnob (ascending[(size_t) i]));
        // Counted from 1, because JUCE takes 0 to mean that no explicit order was set.
        EXPECT_EQ (gui.focusKnobs[i]->getExplicitFocusOrder(), i + 1);
        EXPECT_EQ (gui.focusKnobLooks[i], gui.findKnobLook (ascending[(size_t) i]));
    }
}

TEST_F (PanelLayout, ControlsStackInTheirSetUpOrder)
{
    // The child order decides which control is drawn on top and which one a click reaches
    // where two overlap; "" is one of the two A/B switches, which have no parameter.
    // clang-format off
    const char* const expected[] = {
        ParameterIds::bypass, ParameterIds::polarityFlip, ParameterIds::floorNoise, ParameterIds::oversamplingType, ParameterIds::oversampling,
        "", "", ParameterIds::deltaVol, ParameterIds::mainOut,
        ParameterIds::modeA, ParameterIds::modeB, ParameterIds::modeC, ParameterIds::modeRandom,
        ParameterIds::focus, ParameterIds::foundation, ParameterIds::depthOn, ParameterIds::depthFrequency, ParameterIds::edgeDepth,
        ParameterIds::density,
        ParameterIds::bandMute125, ParameterIds::bandMute250, ParameterIds::bandMute500, ParameterIds::bandMute1000, ParameterIds::bandMute2000, ParameterIds::bandMute4000,
        ParameterIds::bandMute175, ParameterIds::bandMute350, ParameterIds::bandMute700, ParameterIds::bandMute1400, ParameterIds::bandMute2800, ParameterIds::bandMute5600,
        ParameterIds::bandGain125, ParameterIds::bandGain175, ParameterIds::bandGain250, ParameterIds::bandGain350, ParameterIds::bandGain500,
        ParameterIds::bandGain700, ParameterIds::bandGain1000, ParameterIds::bandGain1400, ParameterIds::bandGain2000, ParameterIds::bandGain2800,
        ParameterIds::bandGain4000, ParameterIds::bandGain5600,
        ParameterIds::split, ParameterIds::timeL, ParameterIds::timeR, ParameterIds::airOn, ParameterIds::airFrequency,
        ParameterIds::edgeAir, ParameterIds::highBloom, ParameterIds::parDelta, ParameterIds::blend,
        ParameterIds::timeLOn, ParameterIds::timeROn, ParameterIds::tx,
    };
    // clang-format on

    PluginGUI gui (*processor);
    const auto& children = gui.getChildren();
    // The one extra child is the preset panel. The sizes are asserted first, since the loop below
    // indexes the children by the expected list.
    ASSERT_EQ (children.size(), (int) std::size (expected) + 1);

    for (int i = 0; i < (int) std::size (expected); ++i)
        EXPECT_EQ (children[i]->getName(), juce::String (expected[i])) << "child " << i;

    // Being the last child puts the preset panel above all the other controls, both in drawing and
    // for clicks.
    EXPECT_EQ (children.getLast(), &gui.presetManager);
}

TEST_F (PanelLayout, EveryParameterButInfoDumpHasOneControl)
{
    PluginGUI gui (*processor);
    int controls = 0;

    for (const auto& id : processor->parameterIds)
    {
        const bool hasKnob = gui.findKnob (id) != nullptr;
        const bool hasSwitch = gui.findSwitch (id) != nullptr;

        if (id == ParameterIds::dumpInfo)
        {
            EXPECT_FALSE (hasKnob || hasSwitch);
            continue;
        }

        // Exactly one of the two must exist: both missing and both present fail alike.
        EXPECT_NE (hasKnob, hasSwitch) << id;
        // The id's ending decides the kind of control, so a new parameter needs the _sldr ending
        // to get a knob.
        EXPECT_EQ (hasKnob, id.endsWith ("_sldr")) << id;
        ++controls;

        auto* control = hasKnob ? static_cast<juce::Component*> (gui.findKnob (id)) : gui.findSwitch (id);
        EXPECT_EQ (control->getParentComponent(), &gui) << id;
        EXPECT_EQ (control->getName(), id);
    }

    // The same number as the named entries in the stacking list above: 55 entries less the two A/B
    // switches. A parameter added with a control changes both.
    EXPECT_EQ (controls, 53);
}

TEST_F (PanelLayout, ControlsShowTheStateTheyOpenWith)
{
    struct Case
    {
        bool osOn;
        bool sideB;
        bool delta;
    };

    for (const auto& c : { Case { false, false, false }, Case { true, true, true } })
    {
        // Set before the panel is built, so the panel has to read the values as it opens and
        // cannot rely on being told of a change.
        paneltest::setParameter (*processor, ParameterIds::oversampling, c.osOn ? 1.0f : 0.0f);
        paneltest::setParameter (*processor, ParameterIds::parDelta, c.delta ? 1.0f : 0.0f);
        processor->slotBActive = c.sideB;

        PluginGUI gui (*processor);

        EXPECT_EQ (gui.findKnob (ParameterIds::oversamplingType)->isVisible(), c.osOn);
        EXPECT_EQ (gui.abSwitch->getToggleState(), c.sideB);
        // The strip flag is the opposite of the delta parameter: delta off shows the parallel
        // strip, delta on hides it.
        EXPECT_EQ (gui.findKnobLook (ParameterIds::blend)->parallelStrip, ! c.delta);
        EXPECT_TRUE (gui.findKnobLook (ParameterIds::deltaVol)->valueTextMode);
        EXPECT_TRUE (gui.findKnobLook (ParameterIds::mainOut)->valueTextMode);
        EXPECT_TRUE (gui.presetManager.isVisible());
    }
}

TEST_F (PanelLayout, OsSwitchAndParDeltaActAtOnce)
{
    PluginGUI gui (*processor);
    auto* os = gui.findSwitch (ParameterIds::oversampling);
    auto* sum = gui.findSwitch (ParameterIds::parDelta);

    // The synchronous notice runs the switch's listeners before the call returns, so the checks
    // follow with no message pumping. Work deferred to the message queue would fail here.
    os->setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (gui.findKnob (ParameterIds::oversamplingType)->isVisible());
    os->setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (gui.findKnob (ParameterIds::oversamplingType)->isVisible());

    sum->setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (gui.findKnobLook (ParameterIds::blend)->parallelStrip);
    // The switch must reach the parameter in the same call, not just the look of the blend knob.
    EXPECT_EQ (paneltest::parameterValue (*processor, ParameterIds::parDelta), 1.0f);
    sum->setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (gui.findKnobLook (ParameterIds::blend)->parallelStrip);
}
