#include "editor/PluginGUI.h"

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "dsp/ExactlyEqual.h"

#include <ctime>
#include <iterator>
#include <random>

namespace
{
namespace ids = ParameterIds;

// clang-format off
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
    { ids::bandGain125,     1,  612, 165, 129, 160 },
    { ids::bandGain250,     1,  808, 164, 129, 160 },
    { ids::bandGain500,     1, 1004, 164, 129, 160 },
    { ids::bandGain1000,    1, 1200, 164, 129, 160 },
    { ids::bandGain2000,    1, 1396, 164, 129, 160 },
    { ids::bandGain4000,    1, 1593, 164, 129, 160 },
    { ids::bandGain175,     2,  612, 397, 129, 160 },
    { ids::bandGain350,     2,  808, 397, 129, 160 },
    { ids::bandGain700,     2, 1004, 397, 129, 160 },
    { ids::bandGain1400,    2, 1200, 397, 129, 160 },
    { ids::bandGain2800,    2, 1396, 397, 129, 160 },
    { ids::bandGain5600,    2, 1593, 397, 129, 160 },
    { ids::foundation,      7,  227, 156,  90, 130 },
    { ids::highBloom,       8, 2019, 156,  90, 130 },
    { ids::depthFrequency,  9,  322, 281, 131, 162 },
    { ids::edgeDepth,      10,  228, 414,  90, 130 },
    { ids::airFrequency,   11, 1888, 281, 131, 162 },
    { ids::edgeAir,        12, 2018, 414,  90, 130 },
    { ids::density,         3,  446, 145, 119, 155 },
    { ids::focus,           4,   44, 185,  85, 400, 57.0f, 0.0f, 28.5f, 189.5f },
    { ids::blend,           5, 2207, 185,  85, 400, 57.0f, 0.0f, 54.72f, 189.5f },
    { ids::timeL,          16, 1763, 216,  43,  26 },
    { ids::timeR,          16, 1763, 447,  43,  26 },
    { ids::oversamplingType, 17, 355,  5,  89,  38 },
    { ids::deltaVol,       13, 1750,   5, 116,  38 },
    { ids::mainOut,        14, 1875,   5, 116,  38 },
};

const ControlPlace txKnobPlace { ids::tx, 18, 220, 5, 67, 38 };

// In the order the switch looks and switches are built; the A/B pair has no parameter.
const ControlPlace switchPlaces[] = {
    { ids::bypass,         2,    6,   5,  60,  38 },
    { ids::polarityFlip,   3,   70,   5,  58,  38 },
    { ids::floorNoise,     4,  132,   5,  84,  38 },
    { ids::oversampling,   5,  291,   5,  60,  38 },
    { ids::modeRandom,    12,  700,   5,  62,  38 },
    { ids::modeA,         13,  550,   5,  46,  38 },
    { ids::modeB,         14,  600,   5,  46,  38 },
    { ids::modeC,         15,  650,   5,  46,  38 },
    { ids::bandMute125,    1,  567,  79,  93,  93 },
    { ids::bandMute175,    1,  567, 312,  93,  93 },
    { ids::bandMute250,    1,  763,  79,  93,  93 },
    { ids::bandMute350,    1,  763, 312,  93,  93 },
    { ids::bandMute500,    1,  959,  79,  93,  93 },
    { ids::bandMute700,    1,  959, 312,  93,  93 },
    { ids::bandMute1000,   1, 1155,  79,  93,  93 },
    { ids::bandMute1400,   1, 1155, 312,  93,  93 },
    { ids::bandMute2000,   1, 1351,  79,  93,  93 },
    { ids::bandMute2800,   1, 1351, 312,  93,  93 },
    { ids::bandMute4000,   1, 1547,  79,  93,  93 },
    { ids::bandMute5600,   1, 1547, 312,  93,  93 },
    { ids::split,         17, 1740, 312,  85,  65 },
    { "",                 19, 1470,   5,  96,  38 },
    { "",                 20, 1570,   5,  64,  38 },
    { ids::timeLOn,       38, 1757, 261,  54,  54 },
    { ids::timeROn,       39, 1757, 377,  54,  54 },
    { ids::airOn,         10, 2078, 272,  93,  93 },
    { ids::depthOn,       11,  164, 272,  93,  93 },
    { ids::parDelta,      18, 2201,  94,  97,  65 },
};

constexpr int abSwitchIndex = 21;
constexpr int abCopyIndex = 22;

// A control by parameter id: a switch or a knob.
struct ControlEntry
{
    const char* id;
    bool isSwitch;
};

constexpr bool knobEntry = false;
constexpr bool switchEntry = true;

// The order the attachments are made in: the parameters' first values reach the controls in it.
const ControlEntry attachmentOrder[] = {
    { ids::airFrequency, knobEntry }, { ids::edgeAir, knobEntry }, { ids::depthFrequency, knobEntry }, { ids::edgeDepth, knobEntry },
    { ids::foundation, knobEntry }, { ids::highBloom, knobEntry },
    { ids::bandGain125, knobEntry }, { ids::bandGain175, knobEntry }, { ids::bandGain250, knobEntry }, { ids::bandGain350, knobEntry },
    { ids::bandGain500, knobEntry }, { ids::bandGain700, knobEntry }, { ids::bandGain1000, knobEntry }, { ids::bandGain1400, knobEntry },
    { ids::bandGain2000, knobEntry }, { ids::bandGain2800, knobEntry }, { ids::bandGain4000, knobEntry }, { ids::bandGain5600, knobEntry },
    { ids::blend, knobEntry },
    { ids::modeA, switchEntry }, { ids::modeB, switchEntry }, { ids::modeC, switchEntry }, { ids::modeRandom, switchEntry },
    { ids::focus, knobEntry },
    { ids::bypass, switchEntry },
    { ids::bandMute125, switchEntry }, { ids::bandMute175, switchEntry }, { ids::bandMute250, switchEntry }, { ids::bandMute350, switchEntry },
    { ids::bandMute500, switchEntry }, { ids::bandMute700, switchEntry }, { ids::bandMute1000, switchEntry }, { ids::bandMute1400, switchEntry },
    { ids::bandMute2000, switchEntry }, { ids::bandMute2800, switchEntry }, { ids::bandMute4000, switchEntry }, { ids::bandMute5600, switchEntry },
    { ids::split, switchEntry },
    { ids::timeL, knobEntry }, { ids::timeR, knobEntry }, { ids::deltaVol, knobEntry }, { ids::mainOut, knobEntry },
    { ids::oversampling, switchEntry },
    { ids::oversamplingType, knobEntry },
    { ids::floorNoise, switchEntry }, { ids::polarityFlip, switchEntry },
    { ids::density, knobEntry },
    { ids::timeLOn, switchEntry }, { ids::timeROn, switchEntry },
    { ids::tx, knobEntry },
    { ids::airOn, switchEntry }, { ids::depthOn, switchEntry }, { ids::parDelta, switchEntry },
};

// Runs of the set-up order (see setUpControls) without special cases. The set-up order is the
// order the controls become children: their z-order and hit-test order.
const ControlEntry firstTopRowControls[] = {
    { ids::bypass, switchEntry }, { ids::polarityFlip, switchEntry }, { ids::floorNoise, switchEntry }, { ids::oversamplingType, knobEntry },
};

const ControlEntry depthSideControls[] = {
    { ids::focus, knobEntry }, { ids::foundation, knobEntry }, { ids::depthOn, switchEntry }, { ids::depthFrequency, knobEntry },
    { ids::edgeDepth, knobEntry }, { ids::density, knobEntry },
};

const ControlEntry airSideControls[] = {
    { ids::split, switchEntry }, { ids::timeL, knobEntry }, { ids::timeR, knobEntry }, { ids::airOn, switchEntry },
    { ids::airFrequency, knobEntry }, { ids::edgeAir, knobEntry }, { ids::highBloom, knobEntry }, { ids::parDelta, switchEntry },
};

const ControlEntry delaySwitches[] = {
    { ids::timeLOn, switchEntry }, { ids::timeROn, switchEntry },
};
// clang-format on

// The band mutes form two groups that alternate in rising band order: the low group is
// 125, 250, 500, 1000, 2000 and 4000 Hz, the high group the bands between them.
constexpr int lowGroupFirstBand = 0;
constexpr int highGroupFirstBand = 1;

// Index in rising band order (0 = 125 Hz), -1 for an id that is no band mute.
int bandIndexOfMute (const juce::String& id)
{
    for (int band = 0; band < numBands; ++band)
        if (id == ids::bandMutes[(size_t) band])
            return band;

    return -1;
}

bool isDialKnobType (int type)
{
    return type == 1 || type == 2 || type == 3 || (type >= 7 && type <= 12);
}

float scaleX (float v, int width) { return v * 0.5f * (float) width / editorDesignWidth; }
float scaleY (float v, int height) { return v * 0.5f * (float) height / editorDesignHeight; }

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

    createControls();
    attachParameters();
    setSize ((int) editorDesignWidth, (int) editorDesignHeight);
    setUpControls();

    presetManager.setVisible (true);
    addAndMakeVisible (presetManager);

    // The panel itself holds the keyboard focus after a click on its background, when its
    // window gains the focus and when a clicked knob gives it up: it uses no key, so the keys go
    // on to the host. Left to the toolkit, that focus would go to the first focusable child, the
    // 125 Hz knob, which turns with the arrow keys.
    setWantsKeyboardFocus (true);
    addMouseListener (&knobFocusGuard, true);
}

void PluginGUI::createControls()
{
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
}

// Every attachment is registered before the panel touches a control.
void PluginGUI::attachParameters()
{
    auto& state = processor->parameters;

    for (const auto& entry : attachmentOrder)
    {
        if (entry.isSwitch)
            buttonAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, entry.id, *findSwitch (entry.id)));
        else
            sliderAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (state, entry.id, *findKnob (entry.id)));
    }
}

// The order here is the child order (z-order, hit tests); keep it.
void PluginGUI::setUpControls()
{
    const auto setUpInOrder = [this] (const auto& entries) {
        for (const ControlEntry& entry : entries)
        {
            if (entry.isSwitch)
                setupSwitch (entry.id);
            else
                setupKnob (entry.id);
        }
    };

    setUpInOrder (firstTopRowControls);

    // Mode 1 applies the switch at once, so the type knob shows only with oversampling on.
    setupSwitch (ids::oversampling, 1);

    setupButton (*abSwitch, *switchLooks[abSwitchIndex], 0);
    setupButton (*abCopyButton, *switchLooks[abCopyIndex], 0);
    abSwitch->setToggleState (processor->slotBActive, juce::dontSendNotification);
    switchLooks[abCopyIndex]->reloadStateImages (0, processor->slotBActive);

    findKnobLook (ids::deltaVol)->valueTextMode = true;
    findKnobLook (ids::mainOut)->valueTextMode = true;
    setupKnob (ids::deltaVol);
    setupKnob (ids::mainOut);

    for (const auto* id : { ids::modeA, ids::modeB, ids::modeC, ids::modeRandom })
    {
        findSwitch (id)->setRadioGroupId (1);
        setupSwitch (id);
    }

    setUpInOrder (depthSideControls);

    for (int band = lowGroupFirstBand; band < numBands; band += 2)
        setupSwitch (ids::bandMutes[(size_t) band]);

    for (int band = highGroupFirstBand; band < numBands; band += 2)
        setupSwitch (ids::bandMutes[(size_t) band]);

    for (const auto* id : ids::bandGains)
        setupKnob (id);

    setUpFocusOrder();
    setUpInOrder (airSideControls);

    auto* blendLook = findKnobLook (ids::blend);
    blendLook->parallelStrip = exactlyEqual (processor->liveParDelta.load(), 0.0f);
    blendLook->loadKnobStrip (5);
    setupKnob (ids::blend);

    setUpInOrder (delaySwitches);
    setupSlider (*txKnob, *txKnobLook);
}

// The band knobs take focus in the order setUpControls reached them.
void PluginGUI::setUpFocusOrder()
{
    for (int i = 0; i < focusKnobs.size(); ++i)
    {
        focusKnobs[i]->setExplicitFocusOrder (i + 1);
        focusKnobs[i]->addKeyListener (this);
    }
}

PluginGUI::~PluginGUI()
{
    // The switches are members and outlive this body by a moment; nothing they do while the
    // attachments go away may reach a half-destroyed panel.
    for (auto* sw : switches)
        sw->onClick = nullptr;

    for (auto* knob : focusKnobs)
        knob->removeKeyListener (this);

    removeMouseListener (&knobFocusGuard);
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

    // A typed value is done once its editor closes: the toolkit may then hand the focus to the
    // knob (JUCE 8 does), whose arrow keys would turn it.
    look.onValueEditorClosed = [panel = juce::Component::SafePointer<PluginGUI> (this)]
    {
        if (panel != nullptr)
            panel->takeFocusFromKnobs();
    };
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

    presetManager.setBounds ((int) (width * 291.5f / editorDesignWidth), (int) (height * 2.5f / editorDesignHeight),
                             (int) (width * 583.5f / editorDesignWidth), (int) (height * 249.0f / editorDesignHeight));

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

    if (id == ids::oversampling)
    {
        if (auto* osType = findKnob (ids::oversamplingType))
        {
            osType->setVisible (button->getToggleState());
            osType->repaint();
        }
    }
    else if (id == ids::modeRandom)
    {
        // Only the user's click draws a new table: a load brings its own, and a host that sets
        // RND (automation, or a restore whose switch update arrives here later) keeps the one
        // there is. The draw writes the state entries, so it runs after the click's parameter
        // notification has returned, never with a parameter's listener lock held.
        auto* rnd = dynamic_cast<MToggleButton*> (button);
        const bool clicked = rnd != nullptr && rnd->isHandlingUserClick();

        if (button->getToggleState() && clicked && ! processor->restoringState.load())
        {
            // clang-format off
            juce::MessageManager::callAsync ([panel = juce::Component::SafePointer<PluginGUI> (this)]
            {
                if (panel != nullptr)
                    panel->drawRandomTable();
            });
            // clang-format on
        }
    }
    else if (id == ids::parDelta)
    {
        if (auto* blendLook = findKnobLook (ids::blend))
        {
            blendLook->parallelStrip = ! button->getToggleState();
            blendLook->loadKnobStrip (5);
        }

        if (auto* blend = findKnob (ids::blend))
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
        processor->loadStateAsUserChange (chunk.getData(), (int) chunk.getSize());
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
    processor->useRandomBandQTable (table);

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
        if (bandIndexOfMute (mute.getName()) % 2 == lowGroupFirstBand)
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
    linkBandGroup (lowGroupFirstBand, clicked, invert);
}

void PluginGUI::linkHighBandGroup (juce::Button* clicked, bool invert)
{
    linkBandGroup (highGroupFirstBand, clicked, invert);
}

void PluginGUI::linkBothBandGroups (juce::Button* clicked, bool invert)
{
    linkLowBandGroup (clicked, invert);
    linkHighBandGroup (clicked, invert);
}

void PluginGUI::linkBandGroup (int firstBand, juce::Button* clicked, bool invert)
{
    if (clicked == nullptr)
        return;

    const juce::ScopedValueSetter<bool> linking (linkingBandGroup, true);
    const bool state = clicked->getToggleState();

    for (int band = firstBand; band < numBands; band += 2)
    {
        auto* mute = findSwitch (ids::bandMutes[(size_t) band]);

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

// A press on a band knob (which takes the focus for Tab) or on a knob's value label can leave
// the focus on that knob, and a knob reached by Tab keeps it through clicks on controls that take
// no focus; the arrow keys would then turn it. Only a value editor being typed into keeps it.
void PluginGUI::takeFocusFromKnobs()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == nullptr || ! isParentOf (focused) || dynamic_cast<juce::TextEditor*> (focused) != nullptr)
        return;

    for (auto* c = focused; c != nullptr && c != this; c = c->getParentComponent())
    {
        if (dynamic_cast<juce::Slider*> (c) != nullptr)
        {
            grabKeyboardFocus();
            return;
        }
    }
}

void PluginGUI::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto mods = juce::ModifierKeys::getCurrentModifiers();

    for (auto* knob : focusKnobs)
        if (e.eventComponent == knob && mods.isShiftDown())
            resetKnobs ({ knob }, 0.5);

    if (mods.isCtrlDown() && mods.isAltDown() && ! mods.isShiftDown())
        resetKnobs (focusKnobs, 0.0);
}

void PluginGUI::resetKnobs (const juce::Array<MSlider*>& toReset, double value)
{
    // The double-click arrives after the knob's own drag gesture has ended: the reset is a
    // gesture of its own for each knob it moves, so the host's automation and undo see it.
    juce::Array<juce::RangedAudioParameter*> moved;

    for (auto* knob : toReset)
        if (! juce::approximatelyEqual (knob->getValue(), value))
            if (auto* parameter = processor->parameters.getParameter (knob->getName()))
                moved.add (parameter);

    for (auto* parameter : moved)
        parameter->beginChangeGesture();

    for (auto* knob : toReset)
        knob->setValue (value, juce::sendNotificationSync);

    for (auto* parameter : moved)
        parameter->endChangeGesture();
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
