/*
 * Pins what a host can observe of the processor: its identity and program answers, the bus layouts
 * it accepts, and the id, order, range, default and text form of its parameters. It also follows a
 * parameter change into the live fields, the atomically read plain values kept beside the host
 * parameters. The last tests cover the band tables, whose selection copies a table into the
 * processor, and the check for usable sample rates. Each test builds its own processors, so no
 * settings carry over from one to the next.
 */
#include "TestSupport.h"
#include "core/ParameterIds.h"
#include "dsp/ExactlyEqual.h"

#include <cmath>
#include <limits>

using Set = juce::AudioChannelSet;

TEST (ProcessorIdentity, AnswersTheHost)
{
    auto processor = makeAaxProcessor();

    EXPECT_EQ (processor->getName(), juce::String ("Q482 Zentha"));
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor->supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor->isUsingDoublePrecision());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (processor->hostWrapperType, juce::String ("AAX"));
    EXPECT_EQ (processor->operatingSystemName, juce::SystemStats::getOperatingSystemName());

    // There is a single program, so index 3 is out of range and the request must leave the current
    // program at 0.
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_TRUE (processor->getProgramName (0).isEmpty());
    EXPECT_TRUE (processor->getProgramName (7).isEmpty());

    auto* bypass = processor->getBypassParameter();
    // Without this check the comparison below would also pass if both sides were null.
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, processor->parameters.getParameter (ParameterIds::bypass));

    EXPECT_EQ (processor->getBus (true, 0)->getName(), juce::String ("Input"));
    EXPECT_EQ (processor->getBus (false, 0)->getName(), juce::String ("Output"));
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
}

// VST3 and LV2 hosts list the one program by name (the VST3 validator fails an unnamed one);
// the AAX host expects the empty name.
TEST (ProcessorIdentity, ProgramNameByWrapper)
{
    using P = juce::AudioProcessor;
    // clang-format off
    const struct { P::WrapperType type; const char* name; } cases[] = {
        { P::wrapperType_VST3, "Default" }, { P::wrapperType_LV2, "Default" },
        { P::wrapperType_Standalone, "Default" }, { P::wrapperType_AAX, "" } };

    for (const auto& c : cases)
    {
        auto processor = makeProcessor (c.type);
        SCOPED_TRACE (processor->hostWrapperType);
        EXPECT_EQ (processor->getNumPrograms(), 1);
        EXPECT_EQ (processor->getProgramName (0), juce::String (c.name));

        // The name stays put when a state with another preset name is restored.
        processor->setStateValue ("Some Folder/Other", presetNameEntryId, extraSection);
        // The renamed state is saved and loaded back into the same processor, the way a host does
        // with a project. A program name taken from the preset name entry would now read Some
        // Folder/Other instead of the expected one.
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (processor->getProgramName (0), juce::String (c.name));
    }
    // clang-format on
}

// The LV2 wrapper would overwrite a named bypass parameter from its enabled port on every block
// (and announce it each time); there the port reaches processBlockBypassed instead.
TEST (ProcessorIdentity, BypassParameterByWrapper)
{
    using P = juce::AudioProcessor;

    for (const auto type : { P::wrapperType_VST3, P::wrapperType_AAX, P::wrapperType_Standalone, P::wrapperType_LV2 })
    {
        auto processor = makeProcessor (type);
        SCOPED_TRACE (processor->hostWrapperType);
        // Null is the required answer for LV2; the other wrappers must get the very object
        // registered under the bypass id, not an equivalent one.
        auto* expected = type == P::wrapperType_LV2 ? nullptr : processor->parameters.getParameter (ParameterIds::bypass);
        EXPECT_EQ (processor->getBypassParameter(), expected);
    }

    // What the LV2 wrapper then runs while its enabled port is off: the input, exactly (from
    // the first block after preparation on, as nothing sounded before that to fade from).
    auto processor = makeProcessor (P::wrapperType_LV2);
    // Density is moved off its default of 0, so the exact match below does not rest on default
    // settings.
    setParameter (*processor, ParameterIds::density, 0.8f);
    processor->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> block (2, 64), input (2, 64);

    // The two channels carry different ramps, 0 to 0.63 on the first and -0.20 to 0.43 on the
    // second, so swapped or mixed channels would show up in the comparison.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            input.setSample (ch, i, 0.01f * (float) (i - 20 * ch));

    // Processing happens in place, so the untouched input is kept in a second buffer to compare
    // against.
    block.makeCopyOf (input);
    juce::MidiBuffer midi;
    processor->processBlockBypassed (block, midi);

    // The comparison is exact, without a tolerance: even a rounding difference from a gain or a
    // fade counts as a failure. ASSERT stops at the first differing sample instead of reporting up
    // to 128 of them.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (block.getSample (ch, i), input.getSample (ch, i)) << ch << " " << i;
}

TEST (ProcessorIdentity, WrapperTypeDescriptions)
{
    using P = juce::AudioProcessor;
    EXPECT_EQ (PluginProcessor::describeWrapperType (P::wrapperType_Undefined), juce::String ("Undefined"));
    EXPECT_EQ (PluginProcessor::describeWrapperType (P::wrapperType_VST3), juce::String ("VST3"));
    EXPECT_EQ (PluginProcessor::describeWrapperType (P::wrapperType_AudioUnit), juce::String ("AU"));
    EXPECT_EQ (PluginProcessor::describeWrapperType (P::wrapperType_AAX), juce::String ("AAX"));
    EXPECT_EQ (PluginProcessor::describeWrapperType (P::wrapperType_LV2), juce::String ("LV2"));
    // A value outside the enumeration must yield an empty string, which keeps it distinct from the
    // text Undefined.
    EXPECT_EQ (PluginProcessor::describeWrapperType (static_cast<P::WrapperType> (42)), juce::String());
}

// Shows that a layout is judged by its channel sets and not by channel counts: two discrete
// channels on each side are refused although stereo, with the same count, is accepted. Mono to
// stereo and stereo to mono are refused as well, since input and output have to match.
TEST (ProcessorLayouts, AcceptsOnlyMatchingMonoOrStereo)
{
    auto processor = makeAaxProcessor();

    // clang-format off
    struct Case { Set input; Set output; bool inputPresent; bool accepted; };
    // The last two rows differ in kind: Set::disabled() adds an input bus that carries no
    // channels, while inputPresent false leaves the input bus out of the layout altogether. Both
    // must be refused.
    const Case cases[] {
        { Set::mono(),          Set::mono(),          true,  true  },
        { Set::stereo(),        Set::stereo(),        true,  true  },
        { Set::mono(),          Set::stereo(),        true,  false },
        { Set::stereo(),        Set::mono(),          true,  false },
        { Set::create5point1(), Set::create5point1(), true,  false },
        { Set::discreteChannels (2), Set::discreteChannels (2), true, false },
        { Set::disabled(),      Set::stereo(),        true,  false },
        { Set(),                Set::stereo(),        false, false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        if (c.inputPresent)
            layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);

        EXPECT_EQ (processor->checkBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }

    // The loop above adds an output bus to each layout, so the case of an input without an output
    // bus needs its own layout.
    juce::AudioProcessor::BusesLayout noOutput;
    noOutput.inputBuses.add (Set::stereo());
    EXPECT_FALSE (processor->checkBusesLayoutSupported (noOutput));
}

//==============================================================================
struct ParameterRow
{
    const char* id;
    const char* name;
    // Selects the expected class, AudioParameterBool or AudioParameterFloat. For a switch only the
    // default is compared; its minimum, maximum, step and skew are not read.
    bool isSwitch;
    // These are plain values, not normalised ones. Skew bends the host's 0 to 1 position: with 0.5
    // on a range of 0 to 1, the middle position gives 0.5 squared, or 0.25, while a skew of 1 is
    // linear.
    float minimum, maximum, step, skew, defaultValue;
};

// The ids stay literal strings here on purpose: they are what hosts store in projects, so this
// table pins them independently of core/ParameterIds.h.
static const ParameterRow parameterTable[] {
    { "kv_q482_dumpinfo_btn", "InfoDump", true, 0, 1, 1, 1, 0 },
    { "kv_q482_bypass_btn", "Bypass SW", true, 0, 1, 1, 1, 0 },
    { "kv_q482_lpfres_sldr", "Edge Air", false, 0, 1, 0.001f, 0.5f, 0 },
    { "kv_q482_lpffreq_sldr", "Air", false, 6500, 20000, 1, 1, 20000 },
    { "kv_q482_hpfres_sldr", "Edge Depth", false, 0, 1, 0.001f, 0.5f, 0 },
    { "kv_q482_hpffreq_sldr", "Depth", false, 10, 180, 1, 1, 10 },
    { "kv_q482_lpfgain_sldr", "Foundation", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_hpfgain_sldr", "High Bloom", false, 0, 1, 0.0001f, 0.75f, 0 },
    { "kv_q482_125hz_sldr", "125 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_175hz_sldr", "175 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_250hz_sldr", "250 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_350hz_sldr", "350 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_500hz_sldr", "500 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_750hz_sldr", "700 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_1000hz_sldr", "1000 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_1400hz_sldr", "1400 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_2000hz_sldr", "2000 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_2800hz_sldr", "2800 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_4000hz_sldr", "4000 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_5600hz_sldr", "5600 Hz", false, 0, 1, 0.01f, 1, 0 },
    { "kv_q482_split_btn", "Split SW", true, 0, 1, 1, 1, 1 },
    { "kv_q482_mix_sldr", "Blend", false, 0, 1, 0.01f, 1, 0.5f },
    { "kv_q482_a_btn", "A", true, 0, 1, 1, 1, 1 },
    { "kv_q482_b_btn", "B", true, 0, 1, 1, 1, 0 },
    { "kv_q482_c_btn", "C", true, 0, 1, 1, 1, 0 },
    { "kv_q482_rand_btn", "RND", true, 0, 1, 1, 1, 0 },
    { "kv_q482_outgain_sldr", "Delta Vol", false, -12, 12, 0.1f, 1, 0 },
    { "kv_q482_mainout_sldr", "Main Out", false, -12, 12, 0.1f, 1, 0 },
    { "kv_q482_ldelay_sldr", "Time L", false, 0, 99, 0.1f, 1, 1 },
    { "kv_q482_rdelay_sldr", "Time R", false, 0, 99, 0.1f, 1, 1 },
    { "kv_q482_noise_btn", "Floor Noise", true, 0, 1, 1, 1, 0 },
    { "kv_q482_tilt_sldr", "Focus", false, -100, 100, 1, 1, 0 },
    { "kv_q482_125_btn", "M 125", true, 0, 1, 1, 1, 0 },
    { "kv_q482_175_btn", "M 175", true, 0, 1, 1, 1, 0 },
    { "kv_q482_250_btn", "M 250", true, 0, 1, 1, 1, 0 },
    { "kv_q482_350_btn", "M 350", true, 0, 1, 1, 1, 0 },
    { "kv_q482_500_btn", "M 500", true, 0, 1, 1, 1, 0 },
    { "kv_q482_700_btn", "M 700", true, 0, 1, 1, 1, 0 },
    { "kv_q482_1000_btn", "M 1000", true, 0, 1, 1, 1, 0 },
    { "kv_q482_1400_btn", "M 1400", true, 0, 1, 1, 1, 0 },
    { "kv_q482_2000_btn", "M 2000", true, 0, 1, 1, 1, 0 },
    { "kv_q482_2800_btn", "M 2800", true, 0, 1, 1, 1, 0 },
    { "kv_q482_4000_btn", "M 4000", true, 0, 1, 1, 1, 0 },
    { "kv_q482_5600_btn", "M 5600", true, 0, 1, 1, 1, 0 },
    { "kv_q482_os_btn", "OS SW", true, 0, 1, 1, 1, 0 },
    { "kv_q482_ostype_sldr", "OS Type", false, 0, 2, 1, 1, 0 },
    { "kv_q482_phaseflip_btn", "Polarity Flip", true, 0, 1, 1, 1, 0 },
    { "kv_q482_drive_sldr", "Density", false, 0, 1, 0.001f, 1, 0 },
    { "kv_q482_ldelayact_btn", "Time L SW", true, 0, 1, 1, 1, 0 },
    { "kv_q482_rdelayact_btn", "Time R SW", true, 0, 1, 1, 1, 0 },
    { "kv_q482_tx_sldr", "TX", false, 0, 4, 1, 1, 1 },
    { "kv_q482_lpfact_btn", "Air SW", true, 0, 1, 1, 1, 0 },
    { "kv_q482_hpfact_btn", "Depth SW", true, 0, 1, 1, 1, 0 },
    { "kv_q482_sum_btn", "PAR/DELTA", true, 0, 1, 1, 1, 0 },
};

// Walks the table, the processor's id list and the host parameter list with one index, so a
// reordered parameter fails just as a renamed one does. Adding a parameter means adding its row at
// the same position and raising the counts.
TEST (ParameterLayout, IdsOrderRangesAndDefaults)
{
    auto processor = makeAaxProcessor();
    const auto& hostParameters = processor->getParameters();

    // The sizes are asserted first because the loop indexes all three lists up to 53.
    ASSERT_EQ (std::size (parameterTable), 54u);
    ASSERT_EQ (processor->parameterIds.size(), 54);
    ASSERT_EQ (hostParameters.size(), 54);

    for (int i = 0; i < 54; ++i)
    {
        const auto& row = parameterTable[i];
        SCOPED_TRACE (row.id);

        EXPECT_EQ (processor->parameterIds[i], juce::String (row.id));

        // The host list hands out base class pointers, and the id is a member of this derived
        // class only, hence the cast.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (hostParameters[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, juce::String (row.id));
        EXPECT_EQ (withId->getName (100), juce::String (row.name));
        // The label stays empty; where a unit is shown it is part of the value text, as in 20.0
        // kHz.
        EXPECT_TRUE (withId->getLabel().isEmpty());
        EXPECT_TRUE (withId->isAutomatable());

        // The live field must hold the default as a plain value straight after construction,
        // before any parameter has changed: 20000 for Air, not its normalised position of 1.
        auto* live = processor->findLiveField (row.id);
        ASSERT_NE (live, nullptr);
        EXPECT_EQ (live->load(), row.defaultValue);

        if (row.isSwitch)
        {
            auto* sw = dynamic_cast<juce::AudioParameterBool*> (withId);
            ASSERT_NE (sw, nullptr);
            EXPECT_EQ (sw->get(), ! exactlyEqual (row.defaultValue, 0.0f));
        }
        else
        {
            auto* numeric = dynamic_cast<juce::AudioParameterFloat*> (withId);
            ASSERT_NE (numeric, nullptr);
            // Exact comparison works because the table holds the same float values that the range
            // is expected to be built from.
            EXPECT_EQ (numeric->range.start, row.minimum);
            EXPECT_EQ (numeric->range.end, row.maximum);
            EXPECT_EQ (numeric->range.interval, row.step);
            EXPECT_EQ (numeric->range.skew, row.skew);
            EXPECT_FALSE (numeric->range.symmetricSkew);
            EXPECT_EQ (numeric->get(), row.defaultValue);
        }
    }
}

// One value paired with one text. ValueToText reads it from left to right, and the text parsing
// test reads it the other way, where value is the expected result.
struct TextCase
{
    const char* id;
    float value;
    const char* text;
};

// Pins the display texts character by character, including the two trailing spaces after
// percentages: 0.3753 for High Bloom becomes 37.5 followed by two spaces. Focus shows C at 0, H
// for positive values and L for negative ones, with the minus sign kept. The info dump switch
// shows no text in either state.
TEST (ParameterLayout, ValueToText)
{
    auto processor = makeAaxProcessor();

    // clang-format off
    const TextCase cases[] {
        { ParameterIds::dumpInfo, 0, "" },       { ParameterIds::dumpInfo, 1, "" },
        { ParameterIds::bypass, 0, "OFF" },      { ParameterIds::split, 1, "ON" },
        { ParameterIds::edgeAir, 0, "0.000" },   { ParameterIds::edgeAir, 1, "1.000" },
        { ParameterIds::edgeDepth, 0.25f, "0.250" },
        { ParameterIds::airFrequency, 20000, "20.0 kHz" }, { ParameterIds::airFrequency, 6500, "6.5 kHz" },
        { ParameterIds::depthFrequency, 10, "10 Hz" }, { ParameterIds::depthFrequency, 180, "180 Hz" },
        { ParameterIds::highBloom, 0.3753f, "37.5  " },
        { ParameterIds::bandGain125, 0.29f, "29  " }, { ParameterIds::blend, 0.5f, "50  " },
        { ParameterIds::density, 0.123f, "12.3  " },
        { ParameterIds::deltaVol, -12, "-12.0" }, { ParameterIds::timeL, 1, "1.0" },
        { ParameterIds::oversamplingType, 2, "2.00" },    { ParameterIds::oversamplingType, 0, "0.00" },
        { ParameterIds::focus, 0, "C" },         { ParameterIds::focus, 100, "H 100" },
        { ParameterIds::focus, -35, "L -35" },
        { ParameterIds::tx, 0, "TX : Low" },    { ParameterIds::tx, 1, "TX : LM" },
        { ParameterIds::tx, 2, "TX : Mid" },    { ParameterIds::tx, 3, "TX : MH" },
        { ParameterIds::tx, 4, "TX : High" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        auto* parameter = processor->parameters.getParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        // getText expects a normalised value, so the plain one is converted first: TX 2 on its
        // range of 0 to 4 goes in as 0.5 and must come out as TX : Mid.
        EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (c.value), 100), juce::String (c.text))
            << c.id << " " << c.value;
    }
}

// Parsing is not the inverse of the display text. A number with k or K directly behind it is
// multiplied by 1000, so 12.5k gives 12500. Band gains are read as percentages and limited to the
// range: 75 gives 0.75 and 150 gives 1. Texts that start with letters, such as ON, H 40 or TX :
// MH, read as 0 even though the display produces texts of that form.
TEST (ParameterLayout, TextToValueIncludingQuirksThatDoNotReadBack)
{
    auto processor = makeAaxProcessor();

    // clang-format off
    const TextCase cases[] {
        { ParameterIds::airFrequency, 12500, "12.5k" },  { ParameterIds::airFrequency, 12500, "12.5K" },
        { ParameterIds::airFrequency, 12500, "12500" },
        { ParameterIds::airFrequency, 6500, "12.5 kHz" },   // read without the factor, raised to the minimum
        { ParameterIds::depthFrequency, 100, "0.1k" },
        { ParameterIds::bandGain125, 0.75f, "75" },       { ParameterIds::bandGain125, 1, "150" },
        { ParameterIds::bypass, 1, "1" },            { ParameterIds::bypass, 0, "0" },
        { ParameterIds::bypass, 0, "ON" },
        { ParameterIds::tx, 3, "3" },               { ParameterIds::tx, 0, "TX : MH" },
        { ParameterIds::focus, 0, "H 40" },          { ParameterIds::focus, -35, "-35" },
        { ParameterIds::deltaVol, -3.5f, "-3.5" },
        // "nan" reads as 0; infinities and numbers beyond float go to the end of the range.
        { ParameterIds::focus, 0, "nan" },           { ParameterIds::bypass, 0, "nan" },
        { ParameterIds::blend, 1, "inf" },            { ParameterIds::airFrequency, 20000, "1e999k" },
        { ParameterIds::airFrequency, 20000, "inf" },    { ParameterIds::airFrequency, 6500, "-inf" },
        { ParameterIds::bandGain125, 1, "1e40" },         { ParameterIds::edgeAir, 1, "1e39" },
        { ParameterIds::focus, -100, "-1e40" },      { ParameterIds::bypass, 1, "inf" },
        { ParameterIds::density, 0, "-inf" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        auto* parameter = processor->parameters.getParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        const float normalised = parameter->getValueForText (c.text);
        // Checked before the conversion so that a NaN or an infinity from the parser is reported
        // with its text and never reaches the range arithmetic.
        ASSERT_TRUE (std::isfinite (normalised)) << c.id << " '" << c.text << "'";
        // The tolerance absorbs rounding on the way through the normalised value. At 12500
        // neighbouring floats lie about 0.001 apart, so there it admits only the exact number.
        EXPECT_NEAR (parameter->convertFrom0to1 (normalised), c.value, 1.0e-4f) << c.id << " '" << c.text << "'";
    }
}

// Covers the path from a parameter change to the atomic live field, then calls storeLiveValue
// directly with values that are not finite.
TEST (LiveFields, FollowParametersAndRejectNonFiniteValues)
{
    auto processor = makeAaxProcessor();

    setParameter (*processor, ParameterIds::focus, -35.0f);
    EXPECT_EQ (processor->liveFocus.load(), -35.0f);

    setParameter (*processor, ParameterIds::bandGain700, 0.5f);
    // Index 5 follows from the order of the bands with a gain: 125, 175, 250, 350, 500, 700. The
    // mutes below use the same index.
    EXPECT_EQ (processor->liveBandGains[5].load(), 0.5f);

    setParameter (*processor, ParameterIds::bandMute700, 1.0f);
    EXPECT_EQ (processor->liveBandMutes[5].load(), 1.0f);

    // The call returns a usable number in place of the NaN, and the field must hold 0.5
    // afterwards, which is also Blend's default. An infinity for Air likewise comes back as 20000,
    // the top of its range.
    EXPECT_EQ (processor->storeLiveValue (ParameterIds::blend, std::numeric_limits<float>::quiet_NaN()), 0.5f);
    EXPECT_EQ (processor->liveBlend.load(), 0.5f);
    EXPECT_EQ (processor->storeLiveValue (ParameterIds::airFrequency, std::numeric_limits<float>::infinity()), 20000.0f);
    // An unknown id yields null, so callers have to check the pointer before loading from it.
    EXPECT_EQ (processor->findLiveField ("kv_q482_nothing"), nullptr);
}

TEST (BandTables, ValuesAndPerInstanceCopies)
{
    EXPECT_EQ (bandFrequencies[0], 88.0f);
    // 700 Hz sits at index 6 here but at index 5 in the live band gains, because this table starts
    // with 88 Hz, below the first band that has a gain. Code that pairs the two must allow for the
    // shift.
    EXPECT_EQ (bandFrequencies[6], 700.0f);
    EXPECT_EQ (bandFrequencies[13], 7600.0f);
    EXPECT_EQ (bandQTableA[3], 5.7368565f);
    EXPECT_EQ (bandQTableB[6], 3.85122f);
    EXPECT_EQ (bandQTableC[2], 2.5637949f);

    auto first = makeAaxProcessor();
    auto second = makeAaxProcessor();
    // A new processor starts with table B, both as the current table and as the content of its
    // random table.
    EXPECT_EQ (first->currentBandQTable, bandQTableB);
    EXPECT_EQ (first->bandQTableRandom, bandQTableB);

    // Selection 3 takes the values from the processor's own random table, so 2.0 must appear in
    // its current table. The second processor still holding table B shows that the current table
    // is not shared between instances.
    first->bandQTableRandom.fill (2.0f);
    first->selectBandQTable (3);
    EXPECT_EQ (first->currentBandQTable[4], 2.0f);
    EXPECT_EQ (second->currentBandQTable, bandQTableB);

    first->selectBandQTable (2);
    EXPECT_EQ (first->currentBandQTable, bandQTableC);
    // An index without a table changes nothing: table C, chosen just before, stays current.
    first->selectBandQTable (9);
    EXPECT_EQ (first->currentBandQTable, bandQTableC);
    first->selectBandQTable (0);
    EXPECT_EQ (first->currentBandQTable, bandQTableA);
}

TEST (SampleRates, UnusableRatesAreRecognised)
{
    // Besides zero, negative and very low rates this covers NaN, which compares false with any
    // bound, so a check that merely rejects rates below a minimum or above a maximum would let it
    // through. Very large finite rates are refused as well as infinity.
    for (double rate : { 0.0, -44100.0, 0.5, 999.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), 1.0e9 })
        EXPECT_FALSE (isUsableSampleRate (rate)) << rate;

    // Together with the list above this leaves the exact limits open: the lower one lies between
    // 999 and 8000 Hz, the upper one between 768000 Hz and 1.0e9.
    for (double rate : { 8000.0, 44100.0, 192000.0, 768000.0 })
        EXPECT_TRUE (isUsableSampleRate (rate)) << rate;
}
