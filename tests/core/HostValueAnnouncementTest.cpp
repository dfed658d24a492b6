// The LV2 wrapper forwards a parameter value to its host only when the processor's listeners hear
// of it, so the processor announces every current value after preparation and state restores.

#include "TestSupport.h"
#include "core/ParameterIds.h"

#include <map>

namespace
{
// What a wrapper listening to the processor learns: the last value per parameter index.
struct HostSide : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { values[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, float> values;
};

// Counts what reaches the processor's own listener road.
struct ChangeCounter : juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String&, float) override { ++changes; }
    int changes = 0;
};

void expectHostSeesEveryValue (PluginProcessor& processor, const HostSide& host)
{
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (host.values.size(), (size_t) parameters.size());

    for (auto* parameter : parameters)
    {
        const auto it = host.values.find (parameter->getParameterIndex());
        ASSERT_NE (it, host.values.end()) << parameter->getName (64);
        EXPECT_EQ (it->second, parameter->getValue()) << parameter->getName (64);
    }
}
} // namespace

class HostValueAnnouncement : public ::testing::TestWithParam<juce::AudioProcessor::WrapperType>
{
protected:
    void SetUp() override
    {
        processor = makeProcessor (GetParam());

        // A state that differs from the parameter defaults, as a "Default" preset may.
        setParameter (*processor, ParameterIds::density, 0.4f);
        setParameter (*processor, ParameterIds::airFrequency, 9000.0f);

        processor->addListener (&host);

        for (const auto& id : processor->parameterIds)
            processor->parameters.addParameterListener (id, &counter);

        // The change tracking runs, as with an open editor.
        processor->startTimer (changeTrackingTimerId, changeTrackingIntervalMs);
    }

    void TearDown() override
    {
        processor->stopTimer (changeTrackingTimerId);
        processor->removeListener (&host);
    }

    bool isLv2() const { return GetParam() == juce::AudioProcessor::wrapperType_LV2; }

    // An announcement reaches only an LV2 host, with every value, and is no change of the
    // user's: the processor's own listeners and the change tracking hear nothing of it.
    void expectAnnouncedOnlyToAnLv2Host() const
    {
        if (isLv2())
            expectHostSeesEveryValue (*processor, host);
        else
            EXPECT_TRUE (host.values.empty());

        EXPECT_EQ (counter.changes, 0);
        EXPECT_FALSE (processor->parametersTouched.load());
    }

    std::unique_ptr<PluginProcessor> processor;
    HostSide host;
    ChangeCounter counter;
};

TEST_P (HostValueAnnouncement, PreparationTellsOnlyAnLv2HostEveryValue)
{
    processor->prepareToPlay (48000.0, 256);

    expectAnnouncedOnlyToAnLv2Host();
    EXPECT_FALSE (processor->presetModified.load());
}

TEST_P (HostValueAnnouncement, StateRestoreTellsOnlyAnLv2HostEveryValue)
{
    processor->prepareToPlay (48000.0, 256);
    host.values.clear();

    // The same state again: no value changes, so only the announcement reaches the host.
    const auto chunk = chunkOf (*processor);
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

    expectAnnouncedOnlyToAnLv2Host();

    // A restore that changes values still tells the host the new ones.
    host.values.clear();
    auto other = makeProcessor (GetParam());
    setParameter (*other, ParameterIds::density, 0.9f);
    setParameter (*other, ParameterIds::airFrequency, 9000.0f);
    const auto otherChunk = chunkOf (*other);
    processor->setStateInformation (otherChunk.getData(), (int) otherChunk.getSize());

    auto* drive = processor->parameters.getParameter (ParameterIds::density);
    ASSERT_NE (host.values.find (drive->getParameterIndex()), host.values.end());
    EXPECT_EQ (host.values[drive->getParameterIndex()], drive->getValue());

    if (isLv2())
        expectHostSeesEveryValue (*processor, host);
    else
        EXPECT_EQ (host.values.size(), 1u);
}

TEST_P (HostValueAnnouncement, ARefusedChunkAnnouncesNothing)
{
    const char garbage[] = "not a state chunk";
    processor->setStateInformation (garbage, (int) sizeof (garbage));
    EXPECT_TRUE (host.values.empty());
}

INSTANTIATE_TEST_SUITE_P (Wrappers, HostValueAnnouncement,
                          ::testing::Values (juce::AudioProcessor::wrapperType_LV2, juce::AudioProcessor::wrapperType_VST3,
                                             juce::AudioProcessor::wrapperType_AAX),
                          [] (const auto& testCase) { return PluginProcessor::describeWrapperType (testCase.param).toStdString(); });
