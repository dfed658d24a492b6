/*
 * Drives the plug-in panel through its real buttons, knobs and key handler, and checks what
 * reaches the processor: parameters, A/B slots, the random Q table and the live band mutes. The
 * tests on the shared fixture build a panel on the fixture's processor, act on it, pump the
 * message queue so that deferred work runs, and only then read the result. Modifier keys go
 * through JUCE's global current modifiers, so they are set before a gesture and cleared after it.
 * State chunks loaded into a second processor show that what is saved matches what is heard, and a
 * listener standing in for the host shows which changes come inside gestures.
 */
#include "PanelTestSupport.h"
#include "core/ParameterIds.h"

#include <functional>
#include <set>
#include <thread>

using paneltest::parameterValue;
using paneltest::ProcessorFixture;
using paneltest::pumpMessages;
using paneltest::setParameter;

namespace
{
// A real toolkit click: delivered asynchronously, with the current modifier keys.
void click (juce::Button& button, juce::ModifierKeys mods = {})
{
    // The button only posts its click, and the handler runs inside pumpMessages. The modifiers
    // therefore have to stay set until the pumping is over; cleared any earlier, the handler would
    // see a plain click. Clearing them afterwards keeps them out of the next gesture.
    juce::ModifierKeys::currentModifiers = mods;
    button.triggerClick();
    pumpMessages (30);
    juce::ModifierKeys::currentModifiers = {};
}

// Indexed by band in rising frequency, 0 for 125 Hz up to 11 for 5600 Hz, the same order as
// liveBandMutes and the strings in the link table.
const auto& muteIds = ParameterIds::bandMutes;

// Takes the modifiers from the global state at the moment of the call, so a caller sets
// currentModifiers first. The last argument is the click count, 2 for a double-click.
juce::MouseEvent doubleClickOn (juce::Component& component)
{
    return paneltest::mouseEventOn (component, {}, juce::ModifierKeys::currentModifiers, 2);
}
} // namespace

class PanelGestures : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        gui = std::make_unique<PluginGUI> (*processor);
        gui->setSize (1167, 332);
    }

    void TearDown() override
    {
        // The panel was built on a reference to the processor, so it goes first, before the base
        // class takes its own part down.
        gui.reset();
        ProcessorFixture::TearDown();
    }

    // Held by pointer so that a test can replace the panel while the processor lives on, as when a
    // host closes and reopens the editor.
    std::unique_ptr<PluginGUI> gui;
};

//==============================================================================
TEST_F (PanelGestures, AbCompareSavesTheSideLeftAndLoadsTheOther)
{
    // The knob value marks the sides: 0.25 belongs to A and 0.75 to B. The first switch finds slot
    // B empty and leaves 0.25 in place, the second stores 0.75 in B and brings 0.25 back, the
    // third brings 0.75 back.
    const juce::String knob (ParameterIds::bandGain1000);
    setParameter (*processor, knob, 0.25f);

    click (*gui->abSwitch); // to B: A saved, nothing to load
    EXPECT_TRUE (processor->slotBActive);
    EXPECT_FALSE (processor->stateSlotA.isEmpty());
    EXPECT_TRUE (processor->stateSlotB.isEmpty());
    EXPECT_FLOAT_EQ (parameterValue (*processor, knob), 0.25f);

    setParameter (*processor, knob, 0.75f);
    click (*gui->abSwitch); // to A: B saved, A restored
    EXPECT_FALSE (processor->slotBActive);
    EXPECT_FLOAT_EQ (parameterValue (*processor, knob), 0.25f);
    // The knob on the panel has to follow the restored parameter, not just the processor.
    EXPECT_FLOAT_EQ ((float) gui->findKnob (knob)->getValue(), 0.25f);

    click (*gui->abSwitch); // to B again: the changed state
    EXPECT_TRUE (processor->slotBActive);
    EXPECT_FLOAT_EQ (parameterValue (*processor, knob), 0.75f);

    // The side survives a new panel (the editor closing and opening).
    gui = std::make_unique<PluginGUI> (*processor);
    // The new panel has seen no click, so its switch can only get this state from the processor,
    // which keeps the active side in slotBActive.
    EXPECT_TRUE (gui->abSwitch->getToggleState());
}

TEST_F (PanelGestures, AbCopyMakesBothSidesEqual)
{
    const juce::String knob (ParameterIds::density);
    setParameter (*processor, knob, 0.4f);

    click (*gui->abCopyButton); // A active: A copied to B
    EXPECT_FALSE (processor->stateSlotB.isEmpty());
    // Copying fills only the other side's slot. The active side lives in the parameters and gets
    // its slot when the switch leaves it, so slot A is still empty here.
    EXPECT_TRUE (processor->stateSlotA.isEmpty());
    EXPECT_NEAR (parameterValue (*processor, knob), 0.4f, 1e-6);

    // Changed after the copy, so the two sides differ again: B must still give 0.4, and A, stored
    // by the switch that leaves it, must give 0.9.
    setParameter (*processor, knob, 0.9f);
    click (*gui->abSwitch); // to B: loads the copy
    EXPECT_NEAR (parameterValue (*processor, knob), 0.4f, 1e-6);
    click (*gui->abSwitch); // back to A: the state left as A
    EXPECT_NEAR (parameterValue (*processor, knob), 0.9f, 1e-6);
}

TEST_F (PanelGestures, AbSwitchShowsThePresetNameOfTheRestoredSide)
{
    // Both preset files get this same chunk, so the sides cannot be told apart by their
    // parameters, only by the preset name kept in the state.
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);

    for (const auto* name : { "Alpha", "Beta" })
        ASSERT_TRUE (presetsFolder().getChildFile (juce::String (name) + ".Q482preset").replaceWithData (chunk.getData(), chunk.getSize()));

    // The name is written while A is active, so the click stores Alpha with A. B is still empty
    // and loads nothing; Beta is then written on side B and stored by the second click, which
    // brings Alpha back.
    processor->setStateValue ("Alpha", presetNameEntryId, extraSection);
    click (*gui->abSwitch);
    processor->setStateValue ("Beta", presetNameEntryId, extraSection);
    click (*gui->abSwitch);
    EXPECT_EQ (gui->presetManager.presetNameButton.getButtonText(), "Alpha");
    click (*gui->abSwitch);
    EXPECT_EQ (gui->presetManager.presetNameButton.getButtonText(), "Beta");
}

//==============================================================================
TEST (RandomBandQTable, FixedSeedGivesTheMersenneTwisterValuesInRange)
{
    // Each generator output is divided by 2^32 and spread over the range from 1.9318516 to
    // 5.7368565. For the first one, 3499211612 / 2^32 is about 0.81472, times the width 3.8050049
    // gives 3.10003, plus 1.9318516 gives about 5.03188.
    const auto table = drawRandomBandQTable (5489u); // outputs 3499211612, 581869302, 3890346734
    EXPECT_NEAR (table[0], 5.0318789f, 1e-5);
    EXPECT_NEAR (table[1], 2.4473419f, 1e-5);
    EXPECT_NEAR (table[2], 5.3783941f, 1e-5);

    // The seeds include both ends of the 32-bit range. The lower bound may be reached, but the
    // upper one may not, because an output divided by 2^32 stays below 1.
    for (std::uint32_t seed : { 0u, 1u, 5489u, 0xffffffffu })
        for (auto q : drawRandomBandQTable (seed))
        {
            EXPECT_GE (q, 1.9318516f);
            EXPECT_LT (q, 5.7368565f);
        }

    // The same seed must give an equal table each time, since the tests below work out their
    // expected tables by calling this function again.
    EXPECT_EQ (drawRandomBandQTable (7u), drawRandomBandQTable (7u));
    EXPECT_NE (drawRandomBandQTable (7u), drawRandomBandQTable (8u));
}

// A click on RND draws a table, stores it and sounds it: what is heard is what a saved state
// brings back. Switching to another mode and back sounds the table drawn by that click.
TEST_F (PanelGestures, RndSoundsTheTableItStores)
{
    auto& rnd = *gui->findSwitch (ParameterIds::modeRandom);
    std::uint32_t seed = 5489u;
    // The seed is captured by reference, so assigning to it later changes what the next draw uses
    // without setting the source again.
    gui->randomSeedSource = [&seed] { return seed; };

    click (rnd);
    EXPECT_EQ (parameterValue (*processor, ParameterIds::modeRandom), 1.0f);
    // The modes exclude each other: turning RND on has to turn mode A off.
    EXPECT_EQ (parameterValue (*processor, ParameterIds::modeA), 0.0f);
    // Two copies are checked: currentBandQTable is the one in use for the sound, bandQTableRandom
    // is the one kept for RND. They agree while RND is on and part when another mode is chosen.
    EXPECT_EQ (processor->currentBandQTable, drawRandomBandQTable (5489u));
    EXPECT_EQ (processor->bandQTableRandom, drawRandomBandQTable (5489u));
    // The table is also written to the state, one value per entry with the entry's index at the
    // end of the key. Index 13 is checked as well, so a write that stopped after the twelve bands
    // would fail.
    EXPECT_NEAR ((double) processor->getStateValue ("kv_q482_q0", extraSection), 5.0318789, 1e-5);
    EXPECT_NEAR ((double) processor->getStateValue ("kv_q482_q13", extraSection),
                 (double) drawRandomBandQTable (5489u)[13], 1e-6);

    seed = 99u;
    click (rnd); // already on: draws again and sounds the new table
    EXPECT_EQ (processor->bandQTableRandom, drawRandomBandQTable (99u));
    EXPECT_EQ (processor->currentBandQTable, drawRandomBandQTable (99u));

    click (*gui->findSwitch (ParameterIds::modeA));
    // Mode A sounds its own fixed table, while the random one keeps the values from seed 99. A
    // draw on turning RND off would show here as a changed bandQTableRandom.
    EXPECT_EQ (processor->currentBandQTable, bandQTableA);
    EXPECT_EQ (processor->bandQTableRandom, drawRandomBandQTable (99u)); // RND turned off: no draw

    seed = 1234u;
    click (rnd);
    EXPECT_EQ (processor->currentBandQTable, drawRandomBandQTable (1234u));
    EXPECT_EQ (processor->bandQTableRandom, drawRandomBandQTable (1234u));
}

// A state saved with RND on brings its stored table back: the reopened instance sounds as the
// saved one did, and the load itself draws no new table.
TEST_F (PanelGestures, AStateSavedWithRndOnSoundsWithItsStoredTable)
{
    gui->randomSeedSource = [] { return 5489u; };

    for (const auto* band : ParameterIds::bandGains)
        setParameter (*processor, band, 0.8f); // bands that are heard, so their Q is

    // Prepared before the click, so the drawn table has to reach a processor that is already set
    // up. It is not prepared again before the impulse is measured.
    processor->prepareToPlay (48000.0, 512);
    click (*gui->findSwitch (ParameterIds::modeRandom)); // the drawn table sounds from the click on

    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);

    auto reopened = std::make_unique<PluginProcessor>();
    auto reopenedGui = std::make_unique<PluginGUI> (*reopened);
    // A different seed from the one used for the saved state. If loading drew a table, it would be
    // the one for 77 and the comparisons with 5489 below would fail.
    reopenedGui->randomSeedSource = [] { return 77u; };
    reopened->setStateInformation (chunk.getData(), (int) chunk.getSize());
    pumpMessages (30);
    EXPECT_EQ (reopened->currentBandQTable, drawRandomBandQTable (5489u));
    EXPECT_EQ (reopened->bandQTableRandom, drawRandomBandQTable (5489u));

    // The band responses: one impulse through both, freshly prepared.
    // clang-format off
    auto responseOf = [] (PluginProcessor& p)
    {
        // clang-format on
        juce::AudioBuffer<float> out (2, 4096);
        out.clear();
        out.setSample (0, 0, 1.0f);
        out.setSample (1, 0, 1.0f);
        juce::MidiBuffer midi;

        // 4096 samples go through as eight blocks of 512, the block size given to prepareToPlay.
        // The impulse sits in the first block and the other seven carry its tail.
        for (int start = 0; start < out.getNumSamples(); start += 512)
        {
            // This buffer owns no samples: it points into out at the given start, so processBlock
            // replaces the impulse with the response in place.
            juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, 512);
            p.processBlock (block, midi);
        }

        return out;
    };

    reopened->prepareToPlay (48000.0, 512);
    const auto original = responseOf (*processor);
    const auto restored = responseOf (*reopened);
    float largest = 0.0f;

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < original.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (original.getSample (c, i) - restored.getSample (c, i)));

    // Two silent outputs would also count as equal, so the response must first be shown to contain
    // something.
    EXPECT_GT (original.getMagnitude (0, 0, original.getNumSamples()), 0.001f);
    EXPECT_LT (largest, 1.0e-6f);

    reopenedGui.reset();
}

//==============================================================================
namespace
{
using Mods = juce::ModifierKeys;
constexpr int ctrlAlt = Mods::ctrlModifier | Mods::altModifier;

// One row of the linking table. In the strings, even positions are the low group (125, 250, 500,
// 1000, 2000, 4000) and odd positions the high group (175 to 5600). Ctrl alt left on M 250 turns
// on positions 0, 2, 4, 6, 8 and 10; position 7 is M 1400, which was on already and stays on,
// giving 101010111010.
struct LinkCase
{
    const char* name;
    const char* clicked;
    int modifiers;
    // Per band, 125 ... 5600 Hz, after the click: switch state, live mute field, parameter.
    const char* switches;
    // Kept apart from the switches and parameters so that a row could let the three differ; in the
    // rows below they agree.
    const char* live;
    const char* params;
};

// Before each click M 500 (low group) and M 1400 (high group) are on.
const LinkCase linkCases[] = {
    { "plain click toggles one band", ParameterIds::bandMute250, Mods::leftButtonModifier,
      "001010010000", "001010010000", "001010010000" },
    { "ctrl alt left sets the own group", ParameterIds::bandMute250, ctrlAlt | Mods::leftButtonModifier,
      "101010111010", "101010111010", "101010111010" },
    { "ctrl alt right sets both groups", ParameterIds::bandMute175, ctrlAlt | Mods::rightButtonModifier,
      "111111111111", "111111111111", "111111111111" },
    { "ctrl alt shift left inverts the rest of the own group", ParameterIds::bandMute250,
      ctrlAlt | Mods::shiftModifier | Mods::leftButtonModifier,
      "101000111010", "101000111010", "101000111010" },
    { "ctrl alt shift right inverts everything else", ParameterIds::bandMute175,
      ctrlAlt | Mods::shiftModifier | Mods::rightButtonModifier,
      "111101101111", "111101101111", "111101101111" },
    { "left wins over right", ParameterIds::bandMute175,
      ctrlAlt | Mods::leftButtonModifier | Mods::rightButtonModifier,
      "010111010101", "010111010101", "010111010101" },
};
} // namespace

// With shift, the clicked band toggles and the others in reach are inverted, not set. Ctrl alt
// shift left on M 250 turns it on and flips the rest of the low group, so M 500 at position 4 goes
// off and the string reads 101000111010. The high group keeps M 1400.
TEST_F (PanelGestures, BandGroupLinkingAndInvertingTable)
{
    for (const auto& c : linkCases)
    {
        SCOPED_TRACE (c.name);

        // Through on and back, so a switch flipped by an earlier inversion follows its parameter.
        for (const auto* id : muteIds)
        {
            // The rows share one panel, so each has to start from all bands off, whatever the row
            // before left behind.
            setParameter (*processor, id, 1.0f);
            setParameter (*processor, id, 0.0f);
        }

        setParameter (*processor, ParameterIds::bandMute500, 1.0f);
        setParameter (*processor, ParameterIds::bandMute1400, 1.0f);

        // A real click through the button, so the toggle the button makes itself and the linking
        // done on top of it are tested together.
        click (*gui->findSwitch (c.clicked), juce::ModifierKeys (c.modifiers));

        for (int band = 0; band < 12; ++band)
        {
            const bool on = c.switches[band] == '1';
            EXPECT_EQ (gui->findSwitch (muteIds[(size_t) band])->getToggleState(), on) << muteIds[(size_t) band];
            EXPECT_EQ (processor->liveBandMutes[band].load(), c.live[band] == '1' ? 1.0f : 0.0f) << muteIds[(size_t) band];
            EXPECT_EQ (parameterValue (*processor, muteIds[(size_t) band]), c.params[band] == '1' ? 1.0f : 0.0f) << muteIds[(size_t) band];
        }

        // What is saved (a preset, the project, an A/B slot) is what is heard.
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        // A fresh processor with no panel: its mutes can only come from the chunk, so a linked
        // band that changed on screen but not in the saved state would fail here.
        auto saved = std::make_unique<PluginProcessor>();
        saved->setStateInformation (chunk.getData(), (int) chunk.getSize());

        for (int band = 0; band < 12; ++band)
            EXPECT_EQ (parameterValue (*saved, muteIds[(size_t) band]), processor->liveBandMutes[band].load()) << "saved " << muteIds[(size_t) band];
    }
}

TEST_F (PanelGestures, InvertedBandsFollowTheirParameterAgain)
{
    // All bands start off, so the inversion turns on the rest of the low group, M 125 among it.
    // The asserts stop the test if that did not happen, as the check below would then prove
    // nothing.
    click (*gui->findSwitch (ParameterIds::bandMute250), juce::ModifierKeys (ctrlAlt | Mods::shiftModifier | Mods::leftButtonModifier));
    ASSERT_TRUE (gui->findSwitch (ParameterIds::bandMute125)->getToggleState());
    ASSERT_EQ (parameterValue (*processor, ParameterIds::bandMute125), 1.0f);

    // The parameter is already at 1, so it is the step down to 0 that has to move both the switch
    // and the live mute.
    setParameter (*processor, ParameterIds::bandMute125, 1.0f);
    setParameter (*processor, ParameterIds::bandMute125, 0.0f);
    EXPECT_FALSE (gui->findSwitch (ParameterIds::bandMute125)->getToggleState());
    EXPECT_EQ (processor->liveBandMutes[0].load(), 0.0f);
}

//==============================================================================
TEST_F (PanelGestures, DoubleClickResetsBandKnobs)
{
    // clang-format off
    struct Case { const char* name; int modifiers; bool onKnob; float expected1000; float expected125; };
    // The last two fields are the expected values of the 1000 Hz and 125 Hz knobs. The 125 Hz knob
    // is never clicked, so it shows whether the reset stayed on one knob or reached every band.
    // Shift decides over ctrl alt: with all three held, only the clicked knob moves, to 0.5.
    const Case cases[] = {
        { "shift on a knob: that knob to 0.5",        Mods::shiftModifier, true, 0.5f, 0.8f },
        { "ctrl alt on the panel: every band to 0",   ctrlAlt,             false, 0.0f, 0.0f },
        { "ctrl alt on a knob: every band to 0",      ctrlAlt,             true, 0.0f, 0.0f },
        { "ctrl alt shift on a knob: only that one",  ctrlAlt | Mods::shiftModifier, true, 0.5f, 0.8f },
        { "plain double-click: nothing",              0,                   true, 0.8f, 0.8f },
    };
    // clang-format on

    auto* knob1000 = gui->findKnob (ParameterIds::bandGain1000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both knobs start at 0.8, which is neither reset value, so a knob left alone can be told
        // from one set to 0.5 or 0.
        setParameter (*processor, ParameterIds::bandGain1000, 0.8f);
        setParameter (*processor, ParameterIds::bandGain125, 0.8f);

        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (c.modifiers);
        // The handler is called on the panel itself, and the event's component tells it whether a
        // knob or the panel was hit.
        gui->mouseDoubleClick (doubleClickOn (c.onKnob ? static_cast<juce::Component&> (*knob1000) : *gui));
        juce::ModifierKeys::currentModifiers = {};
        pumpMessages (30);

        EXPECT_NEAR (parameterValue (*processor, ParameterIds::bandGain1000), c.expected1000, 1e-6);
        EXPECT_NEAR (parameterValue (*processor, ParameterIds::bandGain125), c.expected125, 1e-6);
    }
}

TEST_F (PanelGestures, TabMovesValueEntryAlongTheBandKnobs)
{
    // The looks wire themselves to their knobs when first drawn.
    (void) gui->createComponentSnapshot (gui->getLocalBounds());

    auto* knob5600 = gui->focusKnobs.getLast();
    // The label pointer is empty until its look has drawn once, which is why the snapshot above
    // comes first and the asserts follow.
    auto* label5600 = gui->focusKnobLooks.getLast()->valueLabel.getComponent();
    auto* label125 = gui->focusKnobLooks.getFirst()->valueLabel.getComponent();
    ASSERT_NE (label5600, nullptr);
    ASSERT_NE (label125, nullptr);

    gui->currentFocusIndex = 11;
    knob5600->showTextBox();
    ASSERT_TRUE (label5600->isBeingEdited());
    // The text is put into the open editor without a change notice, so nothing is committed yet.
    // The parameter reaching 0.5 further down shows that Tab takes over the typed value before it
    // moves on.
    label5600->getCurrentTextEditor()->setText (knob5600->getTextFromValue (0.5), false);

    EXPECT_TRUE (gui->keyPressed (juce::KeyPress (juce::KeyPress::tabKey), knob5600));
    // Index 11 is the last of twelve knobs, so Tab wraps round to 0; shift Tab from 0 wraps back
    // to 11.
    EXPECT_EQ (gui->currentFocusIndex, 0);
    EXPECT_FALSE (label5600->isBeingEdited());
    EXPECT_TRUE (label125->isBeingEdited());
    EXPECT_NEAR (parameterValue (*processor, ParameterIds::bandGain5600), 0.5f, 1e-6);

    EXPECT_TRUE (gui->keyPressed (juce::KeyPress (juce::KeyPress::tabKey, Mods::shiftModifier, 0), gui->focusKnobs[0]));
    EXPECT_EQ (gui->currentFocusIndex, 11);
    EXPECT_TRUE (label5600->isBeingEdited());
    EXPECT_FALSE (label125->isBeingEdited());

    // False hands the key on unhandled: Return, and Tab with ctrl, are not the panel's to use.
    EXPECT_FALSE (gui->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), knob5600));
    EXPECT_FALSE (gui->keyPressed (juce::KeyPress (juce::KeyPress::tabKey, Mods::ctrlModifier, 0), knob5600));
}

TEST_F (PanelGestures, TabWithoutAnOpenEditorOnlyMovesTheIndex)
{
    gui->currentFocusIndex = 3;
    EXPECT_TRUE (gui->keyPressed (juce::KeyPress (juce::KeyPress::tabKey), gui->focusKnobs[3]));
    EXPECT_EQ (gui->currentFocusIndex, 4);
    // The index left behind is remembered as well, here 3 after the move to 4.
    EXPECT_EQ (gui->previousFocusIndex, 3);

    for (auto* look : gui->focusKnobLooks)
    {
        // Nothing has been drawn in this test, so a look may have no label yet; where there is
        // one, it must not have opened for editing.
        if (auto* label = look->valueLabel.getComponent())
        {
            EXPECT_FALSE (label->isBeingEdited());
        }
    }
}

// Only a click draws: a host that restores a state with RND on, off the message thread while
// the editor is open, hears the state's own table, and the state keeps it.
TEST_F (PanelGestures, AHostRestoreWithRndOnDrawsNoTable)
{
    juce::MemoryBlock chunk;
    {
        // The saving processor and its panel live only in this block, so nothing but the chunk
        // carries the table over to the fixture's processor.
        auto saved = std::make_unique<PluginProcessor>();
        auto savedGui = std::make_unique<PluginGUI> (*saved);
        savedGui->randomSeedSource = [] { return 5489u; };
        click (*savedGui->findSwitch (ParameterIds::modeRandom));
        saved->getStateInformation (chunk);
        savedGui.reset();
    }

    gui->randomSeedSource = [] { return 77u; };
    // The message thread waits in join while the state loads, so whatever the load defers to it
    // runs in the pumping below. A draw made by the panel's late reaction to the RND switch would
    // show up there, with seed 77.
    std::thread host ([&] { processor->setStateInformation (chunk.getData(), (int) chunk.getSize()); });
    host.join();
    pumpMessages (50);

    ASSERT_EQ (parameterValue (*processor, ParameterIds::modeRandom), 1.0f);
    EXPECT_EQ (processor->currentBandQTable, drawRandomBandQTable (5489u));
    EXPECT_EQ (processor->bandQTableRandom, drawRandomBandQTable (5489u));
    EXPECT_NEAR ((double) processor->getStateValue ("kv_q482_q0", extraSection), (double) drawRandomBandQTable (5489u)[0], 1e-6);

    // Host automation that turns RND on is no click either.
    click (*gui->findSwitch (ParameterIds::modeA));
    // RND goes from off to on here, as it does on a click, but through the parameter and from
    // another thread. The stored table must still be the one for 5489.
    std::thread automation ([&] { processor->parameters.getParameter (ParameterIds::modeRandom)->setValueNotifyingHost (1.0f); });
    automation.join();
    pumpMessages (50);
    EXPECT_EQ (processor->bandQTableRandom, drawRandomBandQTable (5489u));
}

//==============================================================================
namespace
{
// What a host hears of the parameters: values and the change gestures around them.
struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        ++changes;

        // A value that arrives with no open gesture for its index is noted as loose. Begin, change
        // and end for one parameter leave both sets empty, with one change and one gesture
        // counted.
        if (open.count (index) == 0)
            loose.insert (index);
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        ++gestures;
        open.insert (index);
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { open.erase (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void reset() { changes = gestures = 0, open.clear(), loose.clear(); }

    int changes = 0, gestures = 0;
    // Both sets hold parameter indices: open those with a gesture begun and not yet ended, loose
    // those that changed outside one.
    std::set<int> open, loose;
};
} // namespace

// A change the user makes in the editor (a preset load, the other A/B side, a double-click
// reset) reaches the host inside a gesture for each parameter it changes; a host's own restore
// comes with none.
TEST_F (PanelGestures, UserLoadsAndResetsReachTheHostInsideGestures)
{
    HostRecorder host;
    processor->addListener (&host);

    setParameter (*processor, ParameterIds::bandGain1000, 0.8f);
    setParameter (*processor, ParameterIds::density, 0.6f);
    juce::MemoryBlock tweaked;
    processor->getStateInformation (tweaked);
    // The parameters move away from the values just saved, so that loading the preset has
    // something to change.
    setParameter (*processor, ParameterIds::bandGain1000, 0.1f);
    setParameter (*processor, ParameterIds::density, 0.2f);

    const auto preset = presetsFolder().getChildFile ("Gestures.Q482preset");
    ASSERT_TRUE (preset.replaceWithData (tweaked.getData(), tweaked.getSize()));

    // clang-format off
    const std::pair<const char*, std::function<void()>> actions[] = {
        { "preset load", [&] { gui->presetManager.loadPreset (preset); } },
        { "A/B switch", [&]
          {
              click (*gui->abSwitch); // to the empty side B: nothing loads
              setParameter (*processor, ParameterIds::density, 0.3f);
              // The first click and the direct parameter change only prepare side B. Forgetting
              // them leaves the way back to A, where density goes from 0.3 to 0.6, as the one
              // thing measured.
              host.reset();
              click (*gui->abSwitch); // back to A
          } },
        { "ctrl alt double-click", [&]
          {
              juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
              gui->mouseDoubleClick (doubleClickOn (*gui));
              juce::ModifierKeys::currentModifiers = {};
          } },
        { "shift double-click", [&]
          {
              juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
              gui->mouseDoubleClick (doubleClickOn (*gui->findKnob (ParameterIds::bandGain1000)));
              juce::ModifierKeys::currentModifiers = {};
          } },
    };
    // clang-format on

    for (const auto& [what, action] : actions)
    {
        SCOPED_TRACE (what);
        host.reset();
        // The actions build on each other: the preset load brings the 1000 Hz band to 0.8, the
        // ctrl alt reset takes it to 0 and the shift reset to 0.5. Reordered, an action could find
        // its target value already set and change nothing.
        action();
        pumpMessages (30);
        // Without this, an action that did nothing would pass the two gesture checks below.
        EXPECT_GT (host.changes, 0) << "nothing changed";
        // The message is built only when the check fails, so the set then has a first element to
        // read.
        EXPECT_TRUE (host.loose.empty()) << host.loose.size() << " parameters changed outside a gesture, the first "
                                         << processor->parameterIds[*host.loose.begin()];
        EXPECT_TRUE (host.open.empty()) << "a gesture was left open";
    }

    host.reset();
    // Moves density off the saved 0.6 so that the restore has a change to report; the reset after
    // it drops this step from the record.
    setParameter (*processor, ParameterIds::density, 0.9f);
    host.reset();
    processor->setStateInformation (tweaked.getData(), (int) tweaked.getSize());
    pumpMessages (30);
    EXPECT_GT (host.changes, 0);
    EXPECT_EQ (host.gestures, 0) << "a host's restore is no user gesture";

    // The recorder is a local and the processor outlives it, so it has to be taken off the
    // listener list before the test ends.
    processor->removeListener (&host);
}
