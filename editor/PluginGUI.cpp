#include "editor/PluginGUI.h"

#include "core/PluginProcessor.h"

#include <ctime>
#include <iterator>
#include <random>

namespace
{
// Positions in half units of the 2334 x 665 grid of the background image; -1 leaves an image
// argument to the look's default.
struct ControlPlace
{
    const char* id;
    int lookType;
    int x, y, w, h;
    float boxW = -1.0f, boxH = -1.0f, centreX = -1.0f, centreY = -1.0f;
};

// In the order the knob looks and knobs are built.
const ControlPlace knobPlaces[] = {
    { "kv_q482_125hz_sldr",   1,  612, 165, 129, 160 },
    { "kv_q482_250hz_sldr",   1,  808, 164, 129, 160 },
    { "kv_q482_500hz_sldr",   1, 1004, 164, 129, 160 },
    { "kv_q482_1000hz_sldr",  1, 1200, 164, 129, 160 },
    { "kv_q482_2000hz_sldr",  1, 1396, 164, 129, 160 },
    { "kv_q482_4000hz_sldr",  1, 1593, 164, 129, 160 },
    { "kv_q482_175hz_sldr",   2,  612, 397, 129, 160 },
    { "kv_q482_350hz_sldr",   2,  808, 397, 129, 160 },
    { "kv_q482_750hz_sldr",   2, 1004, 397, 129, 160 },
    { "kv_q482_1400hz_sldr",  2, 1200, 397, 129, 160 },
    { "kv_q482_2800hz_sldr",  2, 1396, 397, 129, 160 },
    { "kv_q482_5600hz_sldr",  2, 1593, 397, 129, 160 },
    { "kv_q482_lpfgain_sldr", 7,  227, 156,  90, 130 },
    { "kv_q482_hpfgain_sldr", 8, 2019, 156,  90, 130 },
    { "kv_q482_hpffreq_sldr", 9,  322, 281, 131, 162 },
    { "kv_q482_hpfres_sldr", 10,  228, 414,  90, 130 },
    { "kv_q482_lpffreq_sldr", 11, 1888, 281, 131, 162 },
    { "kv_q482_lpfres_sldr", 12, 2018, 414,  90, 130 },
    { "kv_q482_drive_sldr",   3,  446, 145, 119, 155 },
    { "kv_q482_tilt_sldr",    4,   44, 185,  85, 400, 57.0f, 0.0f, 28.5f, 189.5f },
    { "kv_q482_mix_sldr",     5, 2207, 185,  85, 400, 57.0f, 0.0f, 54.72f, 189.5f },
    { "kv_q482_ldelay_sldr", 16, 1763, 216,  43,  26 },
    { "kv_q482_rdelay_sldr", 16, 1763, 447,  43,  26 },
    { "kv_q482_ostype_sldr", 17,  355,   5,  89,  38 },
    { "kv_q482_outgain_sldr", 13, 1750,  5, 116,  38 },
    { "kv_q482_mainout_sldr", 14, 1875,  5, 116,  38 },
};

const ControlPlace txKnobPlace { "kv_q482_tx_sldr", 18, 220, 5, 67, 38 };

// In the order the switch looks and switches are built; the A/B pair has no parameter.
const ControlPlace switchPlaces[] = {
    { "kv_q482_bypass_btn",     2,    6,   5,  60,  38 },
    { "kv_q482_phaseflip_btn",  3,   70,   5,  58,  38 },
    { "kv_q482_noise_btn",      4,  132,   5,  84,  38 },
    { "kv_q482_os_btn",         5,  291,   5,  60,  38 },
    { "kv_q482_rand_btn",      12,  700,   5,  62,  38 },
    { "kv_q482_a_btn",         13,  550,   5,  46,  38 },
    { "kv_q482_b_btn",         14,  600,   5,  46,  38 },
    { "kv_q482_c_btn",         15,  650,   5,  46,  38 },
    { "kv_q482_125_btn",        1,  567,  79,  93,  93 },
    { "kv_q482_175_btn",        1,  567, 312,  93,  93 },
    { "kv_q482_250_btn",        1,  763,  79,  93,  93 },
    { "kv_q482_350_btn",        1,  763, 312,  93,  93 },
    { "kv_q482_500_btn",        1,  959,  79,  93,  93 },
    { "kv_q482_700_btn",        1,  959, 312,  93,  93 },
    { "kv_q482_1000_btn",       1, 1155,  79,  93,  93 },
    { "kv_q482_1400_btn",       1, 1155, 312,  93,  93 },
    { "kv_q482_2000_btn",       1, 1351,  79,  93,  93 },
    { "kv_q482_2800_btn",       1, 1351, 312,  93,  93 },
    { "kv_q482_4000_btn",       1, 1547,  79,  93,  93 },
    { "kv_q482_5600_btn",       1, 1547, 312,  93,  93 },
    { "kv_q482_split_btn",     17, 1740, 312,  85,  65 },
    { "",                      19, 1470,   5,  96,  38 },
    { "",                      20, 1570,   5,  64,  38 },
    { "kv_q482_ldelayact_btn", 38, 1757, 261,  54,  54 },
    { "kv_q482_rdelayact_btn", 39, 1757, 377,  54,  54 },
    { "kv_q482_lpfact_btn",    10, 2078, 272,  93,  93 },
    { "kv_q482_hpfact_btn",    11,  164, 272,  93,  93 },
    { "kv_q482_sum_btn",       18, 2201,  94,  97,  65 },
};

constexpr int abSwitchIndex = 21;
constexpr int abCopyIndex = 22;

const char* const sliderAttachmentOrder[] = {
    "kv_q482_lpffreq_sldr", "kv_q482_lpfres_sldr", "kv_q482_hpffreq_sldr", "kv_q482_hpfres_sldr",
    "kv_q482_lpfgain_sldr", "kv_q482_hpfgain_sldr",
    "kv_q482_125hz_sldr", "kv_q482_175hz_sldr", "kv_q482_250hz_sldr", "kv_q482_350hz_sldr",
    "kv_q482_500hz_sldr", "kv_q482_750hz_sldr", "kv_q482_1000hz_sldr", "kv_q482_1400hz_sldr",
    "kv_q482_2000hz_sldr", "kv_q482_2800hz_sldr", "kv_q482_4000hz_sldr", "kv_q482_5600hz_sldr",
    "kv_q482_mix_sldr",
};

// Knobs and switches attached after the first group, in order; a leading '#' marks a switch.
const char* const mixedAttachmentOrder[] = {
    "#kv_q482_a_btn", "#kv_q482_b_btn", "#kv_q482_c_btn", "#kv_q482_rand_btn",
    "kv_q482_tilt_sldr",
    "#kv_q482_bypass_btn",
    "#kv_q482_125_btn", "#kv_q482_175_btn", "#kv_q482_250_btn", "#kv_q482_350_btn", "#kv_q482_500_btn",
    "#kv_q482_700_btn", "#kv_q482_1000_btn", "#kv_q482_1400_btn", "#kv_q482_2000_btn",
    "#kv_q482_2800_btn", "#kv_q482_4000_btn", "#kv_q482_5600_btn",
    "#kv_q482_split_btn",
    "kv_q482_ldelay_sldr", "kv_q482_rdelay_sldr", "kv_q482_outgain_sldr", "kv_q482_mainout_sldr",
    "#kv_q482_os_btn",
    "kv_q482_ostype_sldr",
    "#kv_q482_noise_btn", "#kv_q482_phaseflip_btn",
    "kv_q482_drive_sldr",
    "#kv_q482_ldelayact_btn", "#kv_q482_rdelayact_btn",
    "kv_q482_tx_sldr",
    "#kv_q482_lpfact_btn", "#kv_q482_hpfact_btn", "#kv_q482_sum_btn",
};

// Band mutes of the two groups in group order, with their band index (0 = 125 Hz).
const juce::StringArray lowGroupIds { "kv_q482_125_btn", "kv_q482_250_btn", "kv_q482_500_btn",
                                      "kv_q482_1000_btn", "kv_q482_2000_btn", "kv_q482_4000_btn" };
const juce::StringArray highGroupIds { "kv_q482_175_btn", "kv_q482_350_btn", "kv_q482_700_btn",
                                       "kv_q482_1400_btn", "kv_q482_2800_btn", "kv_q482_5600_btn" };

int bandIndexOfMute (const juce::String& id)
{
    const auto low = lowGroupIds.indexOf (id);

    if (low >= 0)
        return low * 2;

    const auto high = highGroupIds.indexOf (id);
    return high >= 0 ? high * 2 + 1 : -1;
}

bool isDialKnobType (int type)
{
    return type == 1 || type == 2 || type == 3 || (type >= 7 && type <= 12);
}

float scaleX (float v, int width)  { return v * 0.5f * (float) width / 1167.0f; }
float scaleY (float v, int height) { return v * 0.5f * (float) height / 332.5f; }

juce::Rectangle<int> placeInPanel (const ControlPlace& place, int width, int height)
{
    return { (int) scaleX ((float) place.x, width), (int) scaleY ((float) place.y, height),
             (int) scaleX ((float) place.w, width), (int) scaleY ((float) place.h, height) };
}
} // namespace

//==============================================================================
BandTable drawRandomBandQTable (std::uint32_t seed)
{
    std::mt19937 generator (seed);
    BandTable table {};

    for (auto& q : table)
    {
        const auto r = (std::uint32_t) generator();
        const float u = (float) (r >> 8) * (1.0f / 16777216.0f);
        q = u * 3.8050048f + 1.9318516f;
    }

    return table;
}

//==============================================================================
PluginGUI::PluginGUI (PluginProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      processor (&processorToUse),
      presetManager (&processorToUse)
{
    randomSeedSource = [] { return (std::uint32_t) std::time (nullptr); };

    for (const auto& place : knobPlaces)
        knobLooks.add (new LAFs::SliderLAF (place.lookType, place.lookType == 17));

    for (const auto& place : knobPlaces)
        knobs.add (new MSlider (place.id));

    for (const auto& place : switchPlaces)
        switchLooks.add (new LAFs::ButtonLAF (place.lookType, 0, place.lookType == 20));

    for (const auto& place : switchPlaces)
        switches.add (juce::String (place.id).isEmpty() ? new MToggleButton() : new MToggleButton (place.id));

    abSwitch = switches[abSwitchIndex];
    abCopyButton = switches[abCopyIndex];

    txKnobLook = std::make_unique<LAFs::SliderLAF> (txKnobPlace.lookType, true);
    txKnob = std::make_unique<MSlider> (txKnobPlace.id);

    // Every attachment is registered before the panel touches a control.
    auto& state = processor->parameters;

    for (const auto* id : sliderAttachmentOrder)
        sliderAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (state, id, *findKnob (id)));

    for (const auto* entry : mixedAttachmentOrder)
    {
        const juce::String text (entry);

        if (text.startsWithChar ('#'))
        {
            const auto id = text.substring (1);
            buttonAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, id, *findSwitch (id)));
        }
        else
        {
            sliderAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (state, text, *findKnob (text)));
        }
    }

    setSize (1167, 332);

    setupSwitch ("kv_q482_bypass_btn");
    setupSwitch ("kv_q482_phaseflip_btn");
    setupSwitch ("kv_q482_noise_btn");
    setupKnob ("kv_q482_ostype_sldr");
    setupSwitch ("kv_q482_os_btn", 1);
    setupButton (*abSwitch, *switchLooks[abSwitchIndex], 0);
    setupButton (*abCopyButton, *switchLooks[abCopyIndex], 0);

    abSwitch->setToggleState (processor->slotBActive, juce::dontSendNotification);
    switchLooks[abCopyIndex]->reloadStateImages (0, processor->slotBActive);

    findKnobLook ("kv_q482_outgain_sldr")->valueTextMode = true;
    findKnobLook ("kv_q482_mainout_sldr")->valueTextMode = true;
    setupKnob ("kv_q482_outgain_sldr");
    setupKnob ("kv_q482_mainout_sldr");

    for (const auto* id : { "kv_q482_a_btn", "kv_q482_b_btn", "kv_q482_c_btn", "kv_q482_rand_btn" })
    {
        findSwitch (id)->setRadioGroupId (1);
        setupSwitch (id);
    }

    setupKnob ("kv_q482_tilt_sldr");
    setupKnob ("kv_q482_lpfgain_sldr");
    setupSwitch ("kv_q482_hpfact_btn");
    setupKnob ("kv_q482_hpffreq_sldr");
    setupKnob ("kv_q482_hpfres_sldr");
    setupKnob ("kv_q482_drive_sldr");

    for (const auto& id : lowGroupIds)
        setupSwitch (id);

    for (const auto& id : highGroupIds)
        setupSwitch (id);

    for (const auto* id : { "kv_q482_125hz_sldr", "kv_q482_175hz_sldr", "kv_q482_250hz_sldr", "kv_q482_350hz_sldr",
                            "kv_q482_500hz_sldr", "kv_q482_750hz_sldr", "kv_q482_1000hz_sldr", "kv_q482_1400hz_sldr",
                            "kv_q482_2000hz_sldr", "kv_q482_2800hz_sldr", "kv_q482_4000hz_sldr", "kv_q482_5600hz_sldr" })
        setupKnob (id);

    for (int i = 0; i < focusKnobs.size(); ++i)
    {
        focusKnobs[i]->setExplicitFocusOrder (i + 1);
        focusKnobs[i]->addKeyListener (this);
    }

    setupSwitch ("kv_q482_split_btn");
    setupKnob ("kv_q482_ldelay_sldr");
    setupKnob ("kv_q482_rdelay_sldr");
    setupSwitch ("kv_q482_lpfact_btn");
    setupKnob ("kv_q482_lpffreq_sldr");
    setupKnob ("kv_q482_lpfres_sldr");
    setupKnob ("kv_q482_hpfgain_sldr");
    setupSwitch ("kv_q482_sum_btn");

    auto* blendLook = findKnobLook ("kv_q482_mix_sldr");
    blendLook->parallelStrip = processor->liveParDelta.load() == 0.0f;
    blendLook->loadKnobStrip (5);
    setupKnob ("kv_q482_mix_sldr");

    setupSwitch ("kv_q482_ldelayact_btn");
    setupSwitch ("kv_q482_rdelayact_btn");
    setupSlider (*txKnob, *txKnobLook);

    presetManager.setVisible (true);
    addAndMakeVisible (presetManager);
}

PluginGUI::~PluginGUI()
{
    // The switches are members and outlive this body by a moment; nothing they do while the
    // attachments go away may reach a half-destroyed panel.
    for (auto* sw : switches)
        sw->onClick = nullptr;

    for (auto* knob : focusKnobs)
        knob->removeKeyListener (this);
}

//==============================================================================
void PluginGUI::setupButton (juce::Button& button, LAFs::ButtonLAF& look, int mode)
{
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&look);

    // onClick runs after all of the button's listeners, whichever order the toolkit calls
    // those in, so the parameter attachment has always acted when the panel reacts.
    auto* buttonPointer = &button;
    button.onClick = [this, buttonPointer] { buttonClicked (buttonPointer); };

    addAndMakeVisible (button);
    look.setName (button.getName());

    if (mode == 1)
        buttonClicked (&button);
    else if (look.type == 1)
        button.setTriggeredOnMouseDown (true);

    if (look.type == 1 || look.type == 10 || look.type == 11)
    {
        if (auto* sw = dynamic_cast<MToggleButton*> (&button))
        {
            sw->hitTestMode = 1;
            sw->hitArea[0] = 0.2f;
            sw->hitArea[1] = 0.2f;
            sw->hitArea[2] = 0.6f;
            sw->hitArea[3] = 0.6f;
        }
    }
}

void PluginGUI::setupSlider (juce::Slider& slider, LAFs::SliderLAF& look)
{
    slider.addListener (this);
    slider.setLookAndFeel (&look);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    addAndMakeVisible (slider);

    if (isDialKnobType (look.type))
    {
        if (auto* knob = dynamic_cast<MSlider*> (&slider))
        {
            knob->hitTestMode = 2;
            knob->circleCentreX = 1.0f;
            knob->circleCentreY = 0.8f;
            knob->circleRadius = 1.0f;
        }
    }

    if (look.type == 1 || look.type == 2)
    {
        slider.setWantsKeyboardFocus (true);
        slider.addMouseListener (this, true);

        if (auto* knob = dynamic_cast<MSlider*> (&slider))
        {
            focusKnobs.add (knob);
            focusKnobLooks.add (&look);
        }
    }
}

void PluginGUI::setupKnob (const juce::String& parameterId)
{
    const auto index = indexOfKnob (parameterId);
    jassert (index >= 0);
    setupSlider (*knobs[index], *knobLooks[index]);
}

void PluginGUI::setupSwitch (const juce::String& parameterId, int mode)
{
    const auto index = indexOfSwitch (parameterId);
    jassert (index >= 0);
    setupButton (*switches[index], *switchLooks[index], mode);
}

//==============================================================================
void PluginGUI::layoutButton (int x, int y, int w, int h, juce::Component& control, LAFs::ButtonLAF& look,
                              float boxW, float boxH, float centreX, float centreY)
{
    const auto bounds = placeInPanel ({ "", 0, x, y, w, h }, getWidth(), getHeight());
    control.setBounds (bounds);
    look.setImageGeometry ((float) bounds.getWidth(), (float) bounds.getHeight(),
                           scaleX (boxW, getWidth()), scaleY (boxH, getHeight()),
                           scaleX (centreX, getWidth()), scaleY (centreY, getHeight()));
}

void PluginGUI::layoutKnob (int x, int y, int w, int h, juce::Component& control, LAFs::SliderLAF& look,
                            float boxW, float boxH, float centreX, float centreY)
{
    const auto bounds = placeInPanel ({ "", 0, x, y, w, h }, getWidth(), getHeight());
    control.setBounds (bounds);

    const auto width = (float) bounds.getWidth();
    const auto height = (float) bounds.getHeight();

    if (isDialKnobType (look.type))
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
            slider->setMouseDragSensitivity (juce::jmax (1, (int) (2.5f * width)));

        look.setImageGeometry (width, height, width, height, -1.0f, 0.4f * height);
        return;
    }

    look.setImageGeometry (width, height,
                           scaleX (boxW, getWidth()), scaleY (boxH, getHeight()),
                           scaleX (centreX, getWidth()), scaleY (centreY, getHeight()));
}

void PluginGUI::resized()
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    presetManager.setBounds ((int) (width * 291.5f / 1167.0f), (int) (height * 2.5f / 332.5f),
                             (int) (width * 583.5f / 1167.0f), (int) (height * 249.0f / 332.5f));

    for (int i = 0; i < knobs.size(); ++i)
    {
        const auto& p = knobPlaces[i];
        layoutKnob (p.x, p.y, p.w, p.h, *knobs[i], *knobLooks[i], p.boxW, p.boxH, p.centreX, p.centreY);
    }

    for (int i = 0; i < switches.size(); ++i)
    {
        const auto& p = switchPlaces[i];
        layoutButton (p.x, p.y, p.w, p.h, *switches[i], *switchLooks[i], p.boxW, p.boxH, p.centreX, p.centreY);
    }

    if (txKnob != nullptr)
    {
        const auto& p = txKnobPlace;
        layoutKnob (p.x, p.y, p.w, p.h, *txKnob, *txKnobLook, p.boxW, p.boxH, p.centreX, p.centreY);
    }
}

//==============================================================================
void PluginGUI::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    if (button == abSwitch)
    {
        switchAbSide();
        return;
    }

    if (button == abCopyButton)
    {
        copyAbSide();
        return;
    }

    const auto id = button->getName();

    if (id == "kv_q482_os_btn")
    {
        if (auto* osType = findKnob ("kv_q482_ostype_sldr"))
        {
            osType->setVisible (button->getToggleState());
            osType->repaint();
        }
    }
    else if (id == "kv_q482_rand_btn")
    {
        // A load that turns RND on brings its own table; only a click draws a new one.
        if (button->getToggleState() && ! processor->restoringState.load())
            drawRandomTable();
    }
    else if (id == "kv_q482_sum_btn")
    {
        if (auto* blendLook = findKnobLook ("kv_q482_mix_sldr"))
        {
            blendLook->parallelStrip = ! button->getToggleState();
            blendLook->loadKnobStrip (5);
        }

        if (auto* blend = findKnob ("kv_q482_mix_sldr"))
            blend->repaint();
    }
    else if (bandIndexOfMute (id) >= 0)
    {
        handleBandMuteClick (*button);
    }
}

void PluginGUI::switchAbSide()
{
    const bool sideB = abSwitch->getToggleState();
    switchLooks[abCopyIndex]->reloadStateImages (0, sideB);

    auto& leaving = sideB ? processor->stateSlotA : processor->stateSlotB;
    auto& entering = sideB ? processor->stateSlotB : processor->stateSlotA;
    processor->slotBActive = sideB;

    juce::MemoryBlock current;
    processor->getStateInformation (current);
    leaving = current;

    if (! entering.isEmpty())
    {
        const juce::MemoryBlock chunk (entering);
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    repaint (abCopyButton->getBounds());
    presetManager.syncWithProcessorState();
}

void PluginGUI::copyAbSide()
{
    juce::MemoryBlock current;
    processor->getStateInformation (current);

    if (abSwitch->getToggleState())
        processor->stateSlotA = current;
    else
        processor->stateSlotB = current;
}

void PluginGUI::drawRandomTable()
{
    const auto table = drawRandomBandQTable (randomSeedSource != nullptr ? randomSeedSource() : 0u);
    processor->bandQTableRandom = table;

    for (int i = 0; i < numBandTableEntries; ++i)
        processor->setStateValue ((double) table[(size_t) i], randomQEntryPrefix + juce::String (i), extraSection);
}

void PluginGUI::handleBandMuteClick (juce::Button& mute)
{
    // The switches a group gesture flips report back here with the keys still held; they are
    // part of that gesture, not new ones.
    if (linkingBandGroup)
        return;

    // The mutes act on mouse-down, so the pressing button is still held here.
    const auto mods = juce::ModifierKeys::getCurrentModifiers();

    if (! (mods.isCtrlDown() && mods.isAltDown()))
        return;

    const bool shift = mods.isShiftDown();

    if (mods.isLeftButtonDown())
    {
        if (lowGroupIds.contains (mute.getName()))
            linkLowBandGroup (&mute, shift);
        else
            linkHighBandGroup (&mute, shift);
    }
    else if (mods.isRightButtonDown())
    {
        linkBothBandGroups (&mute, shift);
    }
}

void PluginGUI::linkLowBandGroup (juce::Button* clicked, bool invert)
{
    linkBandGroup (lowGroupIds, clicked, invert);
}

void PluginGUI::linkHighBandGroup (juce::Button* clicked, bool invert)
{
    linkBandGroup (highGroupIds, clicked, invert);
}

void PluginGUI::linkBothBandGroups (juce::Button* clicked, bool invert)
{
    linkLowBandGroup (clicked, invert);
    linkHighBandGroup (clicked, invert);
}

void PluginGUI::linkBandGroup (const juce::StringArray& groupIds, juce::Button* clicked, bool invert)
{
    if (clicked == nullptr)
        return;

    const juce::ScopedValueSetter<bool> linking (linkingBandGroup, true);
    const bool state = clicked->getToggleState();

    for (const auto& id : groupIds)
    {
        auto* mute = findSwitch (id);

        if (mute == nullptr)
            continue;

        if (! invert)
        {
            // Through the attachment: the parameter follows.
            mute->setToggleState (state, juce::sendNotificationSync);
        }
        else if (mute != clicked)
        {
            // Through the attachment as well, so the parameters (and with them presets, projects
            // and the A/B slots) hold the mutes that are heard.
            mute->setToggleState (! mute->getToggleState(), juce::sendNotificationSync);
        }
    }
}

//==============================================================================
void PluginGUI::mouseDown (const juce::MouseEvent& e)
{
    for (int i = 0; i < focusKnobs.size(); ++i)
    {
        auto* label = focusKnobLooks[i]->valueLabel.getComponent();

        if (e.eventComponent == focusKnobs[i] || (label != nullptr && e.eventComponent == label))
            currentFocusIndex = i;
    }
}

void PluginGUI::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto mods = juce::ModifierKeys::getCurrentModifiers();

    for (auto* knob : focusKnobs)
        if (e.eventComponent == knob && mods.isShiftDown())
            knob->setValue (0.5, juce::sendNotificationAsync);

    if (mods.isCtrlDown() && mods.isAltDown() && ! mods.isShiftDown())
        for (auto* knob : focusKnobs)
            knob->setValue (0.0, juce::sendNotificationAsync);
}

bool PluginGUI::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() != juce::KeyPress::tabKey || focusKnobs.isEmpty())
        return false;

    const auto mods = key.getModifiers();

    if (mods.isCtrlDown() || mods.isAltDown())
        return false;

    if (! mods.isShiftDown())
        focusKnob ((currentFocusIndex + 1) % focusKnobs.size());
    else
        focusKnob (currentFocusIndex - 1 < 0 ? focusKnobs.size() - 1 : currentFocusIndex - 1);

    return true;
}

void PluginGUI::focusKnob (int index)
{
    if (focusKnobs.isEmpty())
        return;

    index = juce::jlimit (0, focusKnobs.size() - 1, index);
    previousFocusIndex = currentFocusIndex;
    currentFocusIndex = index;

    if (! juce::isPositiveAndBelow (previousFocusIndex, focusKnobs.size()))
        return;

    auto* previousLabel = focusKnobLooks[previousFocusIndex]->valueLabel.getComponent();

    if (previousLabel == nullptr || ! previousLabel->isBeingEdited())
        return;

    auto* nextKnob = focusKnobs[index];
    auto* previousKnob = focusKnobs[previousFocusIndex];

    nextKnob->showTextBox();
    previousKnob->hideTextBox (false);
    focusKnobLooks[previousFocusIndex]->startTimer (LAFs::SliderLAF::fadeOutTimerId, 50);

    if (auto* nextLabel = focusKnobLooks[index]->valueLabel.getComponent())
    {
        nextLabel->setAlpha (1.0f);
        nextLabel->showEditor();
    }
}

//==============================================================================
int PluginGUI::indexOfKnob (const juce::String& parameterId) const
{
    for (int i = 0; i < (int) std::size (knobPlaces); ++i)
        if (parameterId == knobPlaces[i].id)
            return i;

    return -1;
}

int PluginGUI::indexOfSwitch (const juce::String& parameterId) const
{
    if (parameterId.isEmpty())
        return -1;

    for (int i = 0; i < (int) std::size (switchPlaces); ++i)
        if (parameterId == switchPlaces[i].id)
            return i;

    return -1;
}

MSlider* PluginGUI::findKnob (const juce::String& parameterId) const
{
    if (parameterId == txKnobPlace.id)
        return txKnob.get();

    const auto index = indexOfKnob (parameterId);
    return index >= 0 ? knobs[index] : nullptr;
}

LAFs::SliderLAF* PluginGUI::findKnobLook (const juce::String& parameterId) const
{
    if (parameterId == txKnobPlace.id)
        return txKnobLook.get();

    const auto index = indexOfKnob (parameterId);
    return index >= 0 ? knobLooks[index] : nullptr;
}

MToggleButton* PluginGUI::findSwitch (const juce::String& parameterId) const
{
    const auto index = indexOfSwitch (parameterId);
    return index >= 0 ? switches[index] : nullptr;
}

LAFs::ButtonLAF* PluginGUI::findSwitchLook (const juce::Button* button) const
{
    for (int i = 0; i < switches.size(); ++i)
        if (switches[i] == button)
            return switchLooks[i];

    return nullptr;
}
