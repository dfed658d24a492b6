#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "core/BandCoefficientSets.h"
#include "core/Constants.h"
#include "core/OversamplingChoice.h"
#include "core/PresetFolder.h"
#include "dsp/BandPassBank.h"
#include "dsp/BiquadDesigner.h"
#include "dsp/DryWetStage.h"
#include "dsp/DualBiquad.h"
#include "dsp/FractionalDelayLine.h"
#include "dsp/NoiseGenerator.h"
#include "dsp/Oversampler.h"
#include "dsp/Q_337A.h"
#include "dsp/Q_356.h"
#include "dsp/Q_356Pair.h"
#include "dsp/SampleRateRegistry.h"
#include "dsp/TripleBuffer.h"

#include <atomic>
#include <functional>

// One band of the bank: two band-pass sections and a ramped gain. The sections' coefficient
// objects hold the band's design; the chain runs it through the processor's BandPassBank.
struct BandFilter
{
    using Stage = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<double>, juce::dsp::IIR::Coefficients<double>>;

    Stage stageA;
    Stage stageB;
    juce::dsp::Gain<double> gain;
};

class PluginProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public juce::MultiTimer
{
public:
    using ValueToText = std::function<juce::String (float value, int maximumLength)>;
    using TextToValue = std::function<float (const juce::String& text)>;

    PluginProcessor();
    ~PluginProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    bool supportsDoublePrecisionProcessing() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    // A state the user loads in the editor (a preset, the other A/B side): restored as the host
    // restores one, with each parameter it changes inside a change gesture, so the host's
    // automation and undo see the user's edit. A host's own restore has no gestures.
    void loadStateAsUserChange (const void* data, int sizeInBytes);
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback (int timerID) override;

    //==============================================================================
    // Non-parameter entries of the state tree ("EXTRA", "VERSION"). Ids and sections match
    // ignoring case; a missing entry reads as invalidTreeText.
    void setStateValue (const juce::var& value, const juce::String& id, const juce::String& section);
    juce::var getStateValue (const juce::String& id, const juce::String& section);

    // Rewrites the size entries of the presets folder's "Default" preset; the running state is
    // untouched. Without a readable Default preset nothing is written. False when the Default
    // preset could not be rewritten (it is then as it was).
    bool saveSizeToDefaultPreset (float width, float height);

    void refreshHostInfo();

    // Under the LV2 wrapper only: tells the host every parameter's current value. That wrapper
    // forwards a value only when the processor's listeners hear of a change, so without this a
    // host never learns values set before it listened or left unchanged by a state restore.
    // Neither the parameter state nor the settings nor the change tracking take notice.
    void announceValuesToLv2Host();
    static juce::String describeWrapperType (WrapperType type);

    void selectBandQTable (int mode);

    // Any thread but the audio thread: a new RND table (the editor's draw, a restored one). It
    // takes the place of bandQTableRandom at once or, while another writer is at work, when that
    // writer looks for requests again; the current table does not change.
    void storeRandomBandQTable (const BandTable& table);
    // A new RND table (the editor's draw, a restored one): stored as above and, while RND is the
    // mode in use, sounding at once, so the table heard is the one the state stores.
    void useRandomBandQTable (const BandTable& table);

    // Writes a parameter's live field; a non-finite value is replaced by the parameter's default.
    // Returns the value stored (the one the processing objects should take), or newValue when the
    // id is not a parameter.
    float storeLiveValue (const juce::String& parameterID, float newValue);
    std::atomic<float>* findLiveField (const juce::String& parameterID) const;
    int indexOfParameter (const juce::String& parameterID) const;

    // Sizes the block driver's own buffers; called by every preparation so the audio thread never
    // allocates. Blocks longer than maximumBlock are processed in slices of at most that length.
    void prepareBlockDriver (int maximumChannels, int maximumBlock);

    // The state chunk's XML: magic, more than 8 bytes, at most min(length field, size - 8) bytes of
    // text passing the untrusted-text parse, root tag the state type. Anything else: nullptr.
    static std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes);

    //==============================================================================
    juce::String hostWrapperType;
    juce::String operatingSystemName;
    juce::String stateVersion;

    // Edge Air min/max, Air min/max, Edge Depth min/max, Depth min/max.
    float parameterRanges[8] { 0.0f, 1.0f, 6500.0f, 20000.0f, 0.0f, 1.0f, 10.0f, 180.0f };

    juce::StringArray parameterIds;
    int numPrograms = 1;

    // Live parameter fields: the current plain value of every parameter.
    std::atomic<float> liveDumpInfo { 0.0f };
    std::atomic<float> liveAirFrequency { 20000.0f };
    std::atomic<float> liveEdgeAir { 0.0f };
    std::atomic<float> liveDepthFrequency { 10.0f };
    std::atomic<float> liveEdgeDepth { 0.0f };
    std::atomic<float> liveFoundation { 0.0f };
    std::atomic<float> liveHighBloom { 0.0f };
    std::atomic<float> liveBandGains[numBands] {}; // band order 125 ... 5600 Hz
    std::atomic<float> liveSplit { 1.0f };
    std::atomic<float> liveBlend { 0.5f };
    std::atomic<float> liveBypass { 0.0f };
    std::atomic<float> liveModeA { 1.0f };
    std::atomic<float> liveModeB { 0.0f };
    std::atomic<float> liveModeC { 0.0f };
    std::atomic<float> liveModeRandom { 0.0f };
    std::atomic<float> liveDeltaVol { 0.0f };
    std::atomic<float> liveMainOut { 0.0f };
    std::atomic<float> liveTimeL { 1.0f };
    std::atomic<float> liveTimeR { 1.0f };
    std::atomic<float> liveFloorNoise { 0.0f };
    std::atomic<float> liveFocus { 0.0f };
    std::atomic<float> liveBandMutes[numBands] {}; // band order 125 ... 5600 Hz, 1 = muted
    std::atomic<float> liveOversampling { 0.0f };
    std::atomic<float> liveOversamplingType { 0.0f };
    std::atomic<float> livePolarityFlip { 0.0f };
    std::atomic<float> liveDensity { 0.0f };
    std::atomic<float> liveTimeLOn { 0.0f };
    std::atomic<float> liveTimeROn { 0.0f };
    std::atomic<float> liveTx { 1.0f };
    std::atomic<float> liveAirOn { 0.0f };
    std::atomic<float> liveDepthOn { 0.0f };
    std::atomic<float> liveParDelta { 0.0f };

    // Written only by the writer at work (runWriterRequests), like the band design that reads them.
    BandTable bandQTableRandom = bandQTableB;
    BandTable currentBandQTable = bandQTableB;

    // Nothing records into it: nothing in the product undoes, and a history kept under host
    // automation would only grow.
    juce::UndoManager undoManager;

private:
    void restoreState (const void* data, int sizeInBytes, bool asUserChange);

    // Filled while the layout is built, in layout order, parallel to parameterIds.
    juce::Array<std::atomic<float>*> liveFieldPointers;
    juce::Array<float> parameterDefaults;

public:
    juce::AudioProcessorValueTreeState parameters;
    PresetFolder presetFolder;

    // Shared with the audio thread and host threads, hence atomic.
    std::atomic<bool> parametersTouched { false };

    juce::MemoryBlock stateSlotB;
    juce::MemoryBlock stateSlotA;
    bool slotBActive = false;

    std::atomic<bool> hostNotifyPending { false };

    // Set once a state (a project, a preset, an A/B slot) has replaced the parameters: the AAX
    // editor's first opening then keeps them instead of loading "Default" over them.
    std::atomic<bool> stateReceived { false };

    // True while setStateInformation replaces the parameters: the switches that follow a load
    // are no user's clicks (the editor draws no new random table for them).
    std::atomic<bool> restoringState { false };

    // With RND on, a state's complete stored random table is the one heard after a load.
    void restoreStoredRandomTable();

    double sampleRate = 44100.0;
    int blockSize = 512;
    int numChannels = 2;

    juce::AudioBuffer<double> workingBuffer;
    juce::AudioBuffer<double> bandBuffers[numBandTableEntries];
    juce::OwnedArray<BandFilter> bandFilters;
    BandPassBank bandPasses; // runs the designs of bandFilters' sections, stereo and band-interleaved

    std::atomic<int> oversamplingIndex { 0 };

    juce::OwnedArray<juce::dsp::Oversampling<double>> oversamplers;
    juce::AudioBuffer<double> upsampledBuffer;

    std::atomic<bool> presetModified { false };

    //==============================================================================
    // Processing objects of the chain. Everything the audio thread runs belongs to the audio
    // thread: parameterChanged only stores live fields and requests, applyPendingSettings
    // takes them over at the start of a block.
    SampleRateRegistry registry;
    std::unique_ptr<FractionalDelayLine> timeDelay = std::make_unique<FractionalDelayLine> (44100);
    DualBiquad lowEdgeFilter { DualBiquad::lowShelf };
    DualBiquad highEdgeFilter { DualBiquad::highShelf };
    BiquadDesigner bandDesigner;
    std::unique_ptr<DryWetStage> dryWet = std::make_unique<DryWetStage>();
    std::unique_ptr<NoiseGenerator> noiseSource = std::make_unique<NoiseGenerator>();
    std::unique_ptr<Q_337A> airFilters[2] { std::make_unique<Q_337A> (&registry), std::make_unique<Q_337A> (&registry) };
    std::unique_ptr<Q_356> saturationA = std::make_unique<Q_356> (&registry);
    std::unique_ptr<Q_356> saturationB = std::make_unique<Q_356> (&registry);
    FractionalDelayLine dryDelay { 500 };
    FractionalDelayLine dryCopyDelay { 500 };
    std::unique_ptr<Oversampler> ownOversampler = std::make_unique<Oversampler>();
    Q_356Pair saturationPair { &registry };
    std::unique_ptr<DualBiquad> depthFilter = std::make_unique<DualBiquad> (DualBiquad::highPass);

    // Audio thread, once per block before anything else reads the chain's settings. The steps
    // run in this order; each takes over the requests of its settings group (PendingSetting).
    void applyPendingSettings() noexcept;
    void applyBandDesignAndOversampling() noexcept;
    void applyFilterSettings (juce::uint32 flags) noexcept;
    void applyMixAndBandGainSettings (juce::uint32 flags, bool glide) noexcept;
    void applyDelayAndSaturationSettings (juce::uint32 flags) noexcept;

    void updateOversamplingAndLatency();

    // Parameters may be written on several host threads at once. The band table copy, the band
    // design and the latency report are carried out by one writer at a time without waiting: a
    // writer that finds another at work leaves its request to that one, and the newest request
    // wins. No lock, so this holds on a host's audio thread too.
    enum WriterRequest : juce::uint32
    {
        requestBandTable = 1u << 0,
        requestBandDesign = 1u << 1,
        requestLatency = 1u << 2,
        requestRandomTable = 1u << 3
    };

    void runWriterRequests (juce::uint32 requests);
    void copyBandQTable (int mode);
    void publishBandDesign();
    void publishOversamplingAndLatency();

    std::atomic<juce::uint32> pendingWriterRequests { 0 };
    std::atomic<bool> writerAtWork { false };
    std::atomic<int> requestedBandQMode { 1 };
    TripleBuffer<BandTable> randomTableExchange; // storeRandomBandQTable to the writer at work

    void prepareOversampling (const juce::dsp::ProcessSpec& spec);
    void prepareFilters (const juce::dsp::ProcessSpec& spec);
    void updateBandFilters();

    // The road, oversampler and latency that OS SW and OS Type select at the prepared rate.
    OversamplingChoice chooseOversampling (float oversamplingOn, float oversamplingType) const noexcept;

    // The Focus gain of band buffer 0 (low edge) to 13 (high edge).
    double focusTiltGain (int bufferIndex) const noexcept;
    // a -= b over the shape of a, in place (the buffers are preallocated, so no copy is made).
    static void subtractBuffers (juce::AudioBuffer<double>& a, const juce::AudioBuffer<double>& b);
    void processSaturation (juce::AudioBuffer<double>& buffer);
    void processAir (juce::AudioBuffer<double>& buffer);

    // Guards every copy, replacement and edit of the state tree outside the toolkit's own
    // parameter flushing, so a host thread copying the state never sees a half-made entry.
    juce::CriticalSection stateTreeLock;

    //==============================================================================
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                            const juce::String& id, const juce::String& name, std::atomic<float>* liveField,
                            float minimum, float maximum, float step, float skew,
                            ValueToText valueToText, TextToValue textToValue);
    void addBoolParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                           const juce::String& id, const juce::String& name, std::atomic<float>* liveField,
                           ValueToText valueToText, TextToValue textToValue);

private:
    // True on the thread that is announcing values to the host (see announceValuesToLv2Host).
    static bool isAnnouncingValues() noexcept;

    float registerParameter (const juce::String& id, std::atomic<float>* liveField);
    // hostBypassed: the host's own bypass is on (processBlockBypassed). Under LV2 its enabled
    // port fades towards the dry signal; elsewhere the dry copy replaces the block at once.
    void processBlockInternal (juce::AudioBuffer<double>& buffer, bool hostBypassed = false);
    void fadeHostBypass (juce::AudioBuffer<double>& buffer, bool towardsDry);
    void processBypassedInternal (juce::AudioBuffer<double>& buffer);
    template <typename Function>
    void forEachSlice (juce::AudioBuffer<double>& buffer, Function&& function);
    template <typename Function>
    void forEachConvertedSlice (juce::AudioBuffer<float>& buffer, bool clearedStaysClear, Function&& function);

    // The wet path (band bank and output stages), run by the block driver on every block,
    // bypassed or not.
    void processChain (juce::AudioBuffer<double>& buffer);

    void keepUsedStateEntries (juce::ValueTree& state) const;
    void sanitiseStateValues (juce::ValueTree& state) const;

    // Chain internals (core/PluginProcessorChain.cpp, core/PluginProcessorPrepare.cpp,
    // core/ParameterListener.cpp).
    enum PendingSetting : juce::uint32
    {
        settingAir = 1u << 0,
        settingDepth = 1u << 1,
        settingLowEdge = 1u << 2,
        settingHighEdge = 1u << 3,
        settingBandGains = 1u << 4,
        settingMix = 1u << 5,
        settingTimeDelay = 1u << 6,
        settingDrive = 1u << 7,
        settingTx = 1u << 8,
        settingAll = (1u << 9) - 1u
    };

    void requestSettings (juce::uint32 flags) noexcept;
    // parameterChanged without the change tracking.
    void applyParameterValue (const juce::String& parameterID, float newValue);
    BandCoefficientSets designBandFilters() noexcept;
    void installBandCoefficients (const BandCoefficientSets& sets, bool mayAllocate);
    // The band bank's sum in workingBuffer: low edge, the listed bands, high edge, in that order.
    void processBandBank (const juce::AudioBuffer<double>& input, int channels, int numSamples);
    void startBandSumAtLowEdge (const juce::AudioBuffer<double>& input, int channels, int numSamples);
    int listBandsForBlock (BandPassBank::BandInBlock* listed, bool inputMarkedClear, int channels, int numSamples);
    void runBandPasses (const juce::AudioBuffer<double>& input, int channels, int numSamples,
                        const BandPassBank::BandInBlock* listed, int numListed);
    void addHighEdgeToBandSum (const juce::AudioBuffer<double>& input, int channels, int numSamples);
    bool processEdge (DualBiquad& shelf, juce::AudioBuffer<double>& edgeBuffer, double tilt,
                      const juce::AudioBuffer<double>& input, int channels, int numSamples);
    void processOversampledSaturation (int channels, int numSamples);
    void addFloorNoise (const juce::AudioBuffer<double>& input, int numSamples);

    std::atomic<juce::uint32> pendingSettings { settingAll };
    TripleBuffer<BandCoefficientSets> bandCoefficientExchange;
    OversamplingChoice activeOversampling; // audio thread only
    int chainChannels = 0;                 // written by preparation only
    bool chainPrepared = false;            // written by preparation only
    bool soundedSincePreparation = false;  // preparation and the audio thread only

    // Block driver buffers, sized by prepareBlockDriver.
    juce::AudioBuffer<double> hostDoubleBuffer;
    juce::AudioBuffer<double> dryBuffer;
    int driverMaximumChannels = 0;
    int driverMaximumBlock = 0;
    // Under LV2, the dry signal's share of the output while the host's enabled port fades
    // (0: processed, 1: bypassed). Audio thread only.
    double hostBypassMix = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

// True when the state holds at least one "EXTRA" entry.
bool stateHasExtraEntries (juce::AudioProcessorValueTreeState& state);

// The tree lock of the processor that owns state, or null for another owner.
juce::CriticalSection* findStateTreeLock (juce::AudioProcessorValueTreeState& state);
