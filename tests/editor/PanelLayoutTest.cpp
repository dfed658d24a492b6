#include "PanelTestSupport.h"

using paneltest::ProcessorFixture;

namespace
{
struct BoundsCase
{
    int width, height;
    const char* control;     // parameter id, or "presets" for the preset panel
    juce::Rectangle<int> expected;
};

// Half units of the 2334 x 665 grid, scaled by W / 1167 and H / 332.5 and truncated, so 332 and
// 664 high panels lose a pixel in places.
const BoundsCase panelBounds[] = {
    { 1167, 332, "kv_q482_125_btn",      { 283, 39, 46, 46 } },
    { 1167, 332, "kv_q482_125hz_sldr",   { 306, 82, 64, 79 } },
    { 1167, 332, "kv_q482_250hz_sldr",   { 404, 81, 64, 79 } },
    { 1167, 332, "kv_q482_tilt_sldr",    { 22, 92, 42, 199 } },
    { 1167, 332, "kv_q482_mainout_sldr", { 937, 2, 58, 18 } },
    { 1167, 332, "presets",              { 291, 2, 583, 248 } },
    { 2334, 664, "kv_q482_125_btn",      { 567, 78, 93, 92 } },
    { 2334, 664, "kv_q482_125hz_sldr",   { 612, 164, 129, 159 } },
    { 2334, 665, "kv_q482_125_btn",      { 567, 79, 93, 93 } },
    { 2334, 665, "kv_q482_125hz_sldr",   { 612, 165, 129, 160 } },
    { 2334, 665, "kv_q482_tx_sldr",      { 220, 5, 67, 38 } },
    { 2334, 665, "presets",              { 583, 5, 1167, 498 } },
    { 1400, 398, "kv_q482_125_btn",      { 340, 47, 55, 55 } },
    { 1400, 398, "kv_q482_125hz_sldr",   { 367, 98, 77, 95 } },
    { 1400, 398, "kv_q482_split_btn",    { 1043, 186, 50, 38 } },
};

struct EditorBoundsCase
{
    int width, height;
    juce::Rectangle<int> menuButton, aboutPanel;
};

const EditorBoundsCase editorBounds[] = {
    { 1167, 332, { 1133, 2, 31, 18 },  { 233, 34, 700, 265 } },
    { 2334, 665, { 2266, 5, 62, 38 },  { 467, 66, 1400, 532 } },
    { 1400, 398, { 1359, 2, 37, 22 },  { 280, 40, 840, 318 } },
};
} // namespace

class PanelLayout : public ProcessorFixture {};

TEST_F (PanelLayout, ControlsSitAtTheirScaledPlaces)
{
    PluginGUI gui (*processor);

    for (const auto& c : panelBounds)
    {
        gui.setSize (c.width, c.height);
        const juce::String id (c.control);
        juce::Component* control = id == "presets" ? static_cast<juce::Component*> (&gui.presetManager)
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
        EXPECT_TRUE (editor.hostNotifyButton.getBounds().isEmpty());
    }
}

TEST_F (PanelLayout, BandKnobsDragOverTwoAndAHalfWidthsAndTakeFocusInFrequencyOrder)
{
    PluginGUI gui (*processor);
    gui.setSize (1167, 332);

    EXPECT_EQ (gui.findKnob ("kv_q482_125hz_sldr")->getMouseDragSensitivity(), 160);

    const char* const ascending[] = { "kv_q482_125hz_sldr", "kv_q482_175hz_sldr", "kv_q482_250hz_sldr", "kv_q482_350hz_sldr",
                                      "kv_q482_500hz_sldr", "kv_q482_750hz_sldr", "kv_q482_1000hz_sldr", "kv_q482_1400hz_sldr",
                                      "kv_q482_2000hz_sldr", "kv_q482_2800hz_sldr", "kv_q482_4000hz_sldr", "kv_q482_5600hz_sldr" };
    ASSERT_EQ (gui.focusKnobs.size(), 12);

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (gui.focusKnobs[i], gui.findKnob (ascending[i]));
        EXPECT_EQ (gui.focusKnobs[i]->getExplicitFocusOrder(), i + 1);
        EXPECT_EQ (gui.focusKnobLooks[i], gui.findKnobLook (ascending[i]));
    }
}

TEST_F (PanelLayout, ControlsStackInTheirSetUpOrder)
{
    // The child order decides which control is drawn on top and which one a click reaches
    // where two overlap; "" is one of the two A/B switches, which have no parameter.
    const char* const expected[] = {
        "kv_q482_bypass_btn", "kv_q482_phaseflip_btn", "kv_q482_noise_btn", "kv_q482_ostype_sldr", "kv_q482_os_btn",
        "", "", "kv_q482_outgain_sldr", "kv_q482_mainout_sldr",
        "kv_q482_a_btn", "kv_q482_b_btn", "kv_q482_c_btn", "kv_q482_rand_btn",
        "kv_q482_tilt_sldr", "kv_q482_lpfgain_sldr", "kv_q482_hpfact_btn", "kv_q482_hpffreq_sldr", "kv_q482_hpfres_sldr",
        "kv_q482_drive_sldr",
        "kv_q482_125_btn", "kv_q482_250_btn", "kv_q482_500_btn", "kv_q482_1000_btn", "kv_q482_2000_btn", "kv_q482_4000_btn",
        "kv_q482_175_btn", "kv_q482_350_btn", "kv_q482_700_btn", "kv_q482_1400_btn", "kv_q482_2800_btn", "kv_q482_5600_btn",
        "kv_q482_125hz_sldr", "kv_q482_175hz_sldr", "kv_q482_250hz_sldr", "kv_q482_350hz_sldr", "kv_q482_500hz_sldr",
        "kv_q482_750hz_sldr", "kv_q482_1000hz_sldr", "kv_q482_1400hz_sldr", "kv_q482_2000hz_sldr", "kv_q482_2800hz_sldr",
        "kv_q482_4000hz_sldr", "kv_q482_5600hz_sldr",
        "kv_q482_split_btn", "kv_q482_ldelay_sldr", "kv_q482_rdelay_sldr", "kv_q482_lpfact_btn", "kv_q482_lpffreq_sldr",
        "kv_q482_lpfres_sldr", "kv_q482_hpfgain_sldr", "kv_q482_sum_btn", "kv_q482_mix_sldr",
        "kv_q482_ldelayact_btn", "kv_q482_rdelayact_btn", "kv_q482_tx_sldr",
    };

    PluginGUI gui (*processor);
    const auto& children = gui.getChildren();
    ASSERT_EQ (children.size(), (int) std::size (expected) + 1);

    for (int i = 0; i < (int) std::size (expected); ++i)
        EXPECT_EQ (children[i]->getName(), juce::String (expected[i])) << "child " << i;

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

        if (id == "kv_q482_dumpinfo_btn")
        {
            EXPECT_FALSE (hasKnob || hasSwitch);
            continue;
        }

        EXPECT_NE (hasKnob, hasSwitch) << id;
        EXPECT_EQ (hasKnob, id.endsWith ("_sldr")) << id;
        ++controls;

        auto* control = hasKnob ? static_cast<juce::Component*> (gui.findKnob (id)) : gui.findSwitch (id);
        EXPECT_EQ (control->getParentComponent(), &gui) << id;
        EXPECT_EQ (control->getName(), id);
    }

    EXPECT_EQ (controls, 53);
}

TEST_F (PanelLayout, ControlsShowTheStateTheyOpenWith)
{
    struct Case { bool osOn; bool sideB; bool delta; };

    for (const auto& c : { Case { false, false, false }, Case { true, true, true } })
    {
        paneltest::setParameter (*processor, "kv_q482_os_btn", c.osOn ? 1.0f : 0.0f);
        paneltest::setParameter (*processor, "kv_q482_sum_btn", c.delta ? 1.0f : 0.0f);
        processor->slotBActive = c.sideB;

        PluginGUI gui (*processor);

        EXPECT_EQ (gui.findKnob ("kv_q482_ostype_sldr")->isVisible(), c.osOn);
        EXPECT_EQ (gui.abSwitch->getToggleState(), c.sideB);
        EXPECT_EQ (gui.findKnobLook ("kv_q482_mix_sldr")->parallelStrip, ! c.delta);
        EXPECT_TRUE (gui.findKnobLook ("kv_q482_outgain_sldr")->valueTextMode);
        EXPECT_TRUE (gui.findKnobLook ("kv_q482_mainout_sldr")->valueTextMode);
        EXPECT_TRUE (gui.presetManager.isVisible());
    }
}

TEST_F (PanelLayout, OsSwitchAndParDeltaActAtOnce)
{
    PluginGUI gui (*processor);
    auto* os = gui.findSwitch ("kv_q482_os_btn");
    auto* sum = gui.findSwitch ("kv_q482_sum_btn");

    os->setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (gui.findKnob ("kv_q482_ostype_sldr")->isVisible());
    os->setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (gui.findKnob ("kv_q482_ostype_sldr")->isVisible());

    sum->setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (gui.findKnobLook ("kv_q482_mix_sldr")->parallelStrip);
    EXPECT_EQ (paneltest::parameterValue (*processor, "kv_q482_sum_btn"), 1.0f);
    sum->setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (gui.findKnobLook ("kv_q482_mix_sldr")->parallelStrip);
}
