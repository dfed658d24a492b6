#include "core/PluginProcessor.h"
#include "core/ParameterIds.h"
#include "editor/PluginEditor.h"

#include <cmath>

PluginProcessor::PluginProcessor()
    // clang-format off
    : AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      // clang-format on
      // The parameter state has no undo manager: it would record and clear history on whichever
      // thread flushes or restores the parameters (host threads among them) while the editor's
      // gestures start transactions on the message thread. Nothing undoes parameter changes.
      parameters (*this, nullptr, juce::Identifier (stateType), createParameterLayout())
{
    refreshHostInfo();

    const int inputChannels = getChannelCountOfBus (true, 0);

    for (int exponent = 0; exponent < 4; ++exponent)
    {
        oversamplers.add (new juce::dsp::Oversampling<double> ((size_t) juce::jmax (1, inputChannels), (size_t) exponent,
                                                               juce::dsp::Oversampling<double>::filterHalfBandFIREquiripple,
                                                               true, false));
        oversamplers.getLast()->reset();
    }

    for (int band = 0; band < numBands; ++band)
        bandFilters.add (new BandFilter());

    for (const auto& id : parameterIds)
        parameters.addParameterListener (id, this);

    // Sized for the default context so that a block arriving before any preparation is safe.
    prepareBlockDriver (juce::jmax (2, getTotalNumInputChannels(), getTotalNumOutputChannels()), blockSize);

    if (! hostWrapperType.equalsIgnoreCase ("AAX"))
    {
        presetFolder.parameterState = &parameters;
        presetFolder.scanPresetFolder (*this);
    }

    setProcessingPrecision (doublePrecision);
}

PluginProcessor::~PluginProcessor() = default;

//==============================================================================
// clang-format off
const juce::String PluginProcessor::getName() const            { return pluginName; }
void PluginProcessor::releaseResources()                        {}
bool PluginProcessor::supportsDoublePrecisionProcessing() const { return true; }
double PluginProcessor::getTailLengthSeconds() const            { return 0.0; }
bool PluginProcessor::acceptsMidi() const                       { return false; }
bool PluginProcessor::producesMidi() const                      { return false; }
bool PluginProcessor::isMidiEffect() const                      { return false; }
bool PluginProcessor::hasEditor() const                         { return true; }
int PluginProcessor::getNumPrograms()                           { return numPrograms; }
int PluginProcessor::getCurrentProgram()                        { return 0; }
// clang-format on

// The LV2 bundle lists the one program as the preset "Default", and an LV2 host restores that
// preset as program 0: choosing it there loads the "Default" preset file, as construction does.
// The other formats have no preset of the program, so a program change does nothing there.
void PluginProcessor::setCurrentProgram (int index)
{
    if (wrapperType == wrapperType_LV2 && index == 0)
        presetFolder.loadDefaultPreset (*this);
}

// AAX hosts expect the one program unnamed. VST3 and LV2 hosts list it, and the LV2 bundle's
// preset file carries the name written at build time, so it is a fixed name that no state
// load changes.
const juce::String PluginProcessor::getProgramName (int)
{
    return hostWrapperType.equalsIgnoreCase ("AAX") ? juce::String() : defaultPresetName;
}

void PluginProcessor::changeProgramName (int, const juce::String&) {}

namespace
{
thread_local bool announcingValues = false;
}

bool PluginProcessor::isAnnouncingValues() noexcept
{
    return announcingValues;
}

void PluginProcessor::announceValuesToLv2Host()
{
    if (wrapperType != wrapperType_LV2)
        return;

    // The value-tree adapter passes an unchanged value on only the first time it hears of a
    // parameter; parameterChanged ignores that call while the flag is set.
    const juce::ScopedValueSetter<bool> announcing (announcingValues, true);

    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

// The LV2 wrapper ties a named bypass parameter to its enabled port: it overwrites the
// parameter from the port before every block, so the host could never set "Bypass SW", and the
// write notifies the processor's listeners each time, so the wrapper sends the host a value
// message per block. Without a named parameter the port reaches processBlockBypassed and
// "Bypass SW" is an ordinary parameter.
juce::AudioProcessorParameter* PluginProcessor::getBypassParameter() const
{
    if (wrapperType == wrapperType_LV2)
        return nullptr;

    return parameters.getParameter (ParameterIds::bypass);
}

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    return new PluginEditor (*this);
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto output = layout.outputBuses.isEmpty() ? juce::AudioChannelSet() : layout.outputBuses.getReference (0);

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    const auto input = layout.inputBuses.isEmpty() ? juce::AudioChannelSet() : layout.inputBuses.getReference (0);
    return input == output;
}

//==============================================================================
juce::String PluginProcessor::describeWrapperType (WrapperType type)
{
    switch (type)
    {
        // clang-format off
        case wrapperType_Undefined:   return "Undefined";
        case wrapperType_VST:         return "VST";
        case wrapperType_VST3:        return "VST3";
        case wrapperType_AudioUnit:   return "AU";
        case wrapperType_AudioUnitv3: return "AUv3";
        case wrapperType_AAX:         return "AAX";
        case wrapperType_Standalone:  return "Standalone";
        case wrapperType_Unity:       return "Unity";
        case wrapperType_LV2:         return "LV2";
        default:                      break;
            // clang-format on
    }

    return {};
}

void PluginProcessor::refreshHostInfo()
{
    hostWrapperType = describeWrapperType (wrapperType);
    operatingSystemName = juce::SystemStats::getOperatingSystemName();
}

//==============================================================================
void PluginProcessor::selectBandQTable (int mode)
{
    if (mode < 0 || mode > 3)
        return;

    requestedBandQMode.store (mode);
    runWriterRequests (requestBandTable);
}

void PluginProcessor::storeRandomBandQTable (const BandTable& table)
{
    randomTableExchange.publish (table);
    runWriterRequests (requestRandomTable);
}

void PluginProcessor::useRandomBandQTable (const BandTable& table)
{
    storeRandomBandQTable (table);

    if (liveModeRandom.load() > 0.5f && liveModeA.load() <= 0.5f && liveModeB.load() <= 0.5f && liveModeC.load() <= 0.5f)
    {
        selectBandQTable (3);
        updateBandFilters();
    }
}

void PluginProcessor::copyBandQTable (int mode)
{
    switch (mode)
    {
        case 0: currentBandQTable = bandQTableA; break;
        case 1: currentBandQTable = bandQTableB; break;
        case 2: currentBandQTable = bandQTableC; break;
        case 3: currentBandQTable = bandQTableRandom; break;
        default: break;
    }
}

void PluginProcessor::runWriterRequests (juce::uint32 requests)
{
    pendingWriterRequests.fetch_or (requests);

    // Whoever holds writerAtWork looks for new requests again after letting go, so a request
    // left here while another writer works is never lost.
    while (pendingWriterRequests.load() != 0 && ! writerAtWork.exchange (true, std::memory_order_acquire))
    {
        const auto work = pendingWriterRequests.exchange (0);

        // A new RND table first, so a copy requested with it copies the new one.
        if ((work & requestRandomTable) != 0)
            if (const auto* table = randomTableExchange.fetch())
                bandQTableRandom = *table;

        if ((work & requestBandTable) != 0)
            copyBandQTable (requestedBandQMode.load());

        if ((work & requestBandDesign) != 0)
            publishBandDesign();

        if ((work & requestLatency) != 0)
            publishOversamplingAndLatency();

        writerAtWork.store (false, std::memory_order_release);
    }
}

int PluginProcessor::indexOfParameter (const juce::String& parameterID) const
{
    return parameterIds.indexOf (parameterID);
}

std::atomic<float>* PluginProcessor::findLiveField (const juce::String& parameterID) const
{
    const int index = indexOfParameter (parameterID);
    return index >= 0 ? liveFieldPointers[index] : nullptr;
}

float PluginProcessor::storeLiveValue (const juce::String& parameterID, float newValue)
{
    const int index = indexOfParameter (parameterID);

    if (index < 0)
        return newValue;

    const float value = std::isfinite (newValue) ? newValue : parameterDefaults[index];
    liveFieldPointers[index]->exchange (value);
    return value;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}
