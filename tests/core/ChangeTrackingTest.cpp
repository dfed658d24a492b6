/*
 * Follows a parameter change to the preset's modified mark. A change made while the tracking timer
 * runs sets parametersTouched; the next tick with the tracking id clears that flag, sets
 * presetModified and writes the red dot entry. The tests call timerCallback themselves instead of
 * waiting for the timer, so each step can be checked on its own.
 */
#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
class ChangeTrackingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = makeProcessor();
        processor->prepareToPlay (48000.0, 512);
    }

    void TearDown() override
    {
        // Ends the ticks before the processor is destroyed; tests that never started the timer
        // pass through here as well.
        processor->stopTimer (changeTrackingTimerId);
    }

    // Toggles a parameter away from its current value.
    void change (const juce::String& id)
    {
        // Values are normalised: 0.3 goes to 1 and 0.8 to 0. The move covers at least half the
        // range, so it is a real change whatever the default.
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
    }

    juce::String redDot() { return processor->getStateValue (redDotEntryId, extraSection).toString(); }

    // Declared before the processor, so it is destroyed after it and JUCE's message system
    // outlives the timer's owner.
    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<PluginProcessor> processor;
};
} // namespace

TEST_F (ChangeTrackingTest, EveryParameterButBypassAndInfoDumpCountsWhileTheTimerRuns)
{
    processor->startTimer (changeTrackingTimerId, changeTrackingIntervalMs);

    for (const auto& id : processor->parameterIds)
    {
        // Reset for each id, otherwise the first tracked parameter would leave the flag set for
        // all that follow.
        processor->parametersTouched = false;
        change (id);
        const bool tracked = id != ParameterIds::bypass && id != ParameterIds::dumpInfo;
        EXPECT_EQ (processor->parametersTouched.load(), tracked) << id;
    }
}

TEST_F (ChangeTrackingTest, NothingCountsWhileTheTimerIsStopped)
{
    for (const auto& id : processor->parameterIds)
        change (id);

    EXPECT_FALSE (processor->parametersTouched.load());
}

TEST_F (ChangeTrackingTest, TimerTurnsATouchIntoTheRedDot)
{
    // Nothing has been touched yet, so the entry must still be absent, which reads as
    // invalidTreeText.
    processor->timerCallback (changeTrackingTimerId);
    EXPECT_EQ (redDot(), invalidTreeText) << "an untouched tick writes nothing";
    EXPECT_FALSE (processor->presetModified.load());

    processor->startTimer (changeTrackingTimerId, changeTrackingIntervalMs);
    change (ParameterIds::density);

    processor->timerCallback (1);
    EXPECT_TRUE (processor->parametersTouched.load()) << "other timer ids do nothing";

    processor->timerCallback (changeTrackingTimerId);
    EXPECT_EQ (redDot(), "1");
    EXPECT_TRUE (processor->presetModified.load());
    EXPECT_FALSE (processor->parametersTouched.load());
}

// Preparation re-sends every value through the listener; nothing changed, so nothing counts.
TEST_F (ChangeTrackingTest, PreparationIsNoChange)
{
    // Started before the preparation, since with the timer stopped no change counts and the check
    // would prove nothing.
    processor->startTimer (changeTrackingTimerId, changeTrackingIntervalMs);
    processor->prepareToPlay (44100.0, 256);
    EXPECT_FALSE (processor->parametersTouched.load());
}

TEST_F (ChangeTrackingTest, InfoDumpIsNotEvenStored)
{
    change (ParameterIds::dumpInfo);
    // The parameter itself has moved, but the processor's live copy must keep its 0.
    EXPECT_EQ (processor->liveDumpInfo.load(), 0.0f);
}

// Nothing undoes, so a long session leaves no growing history: hours of automation with the
// change tracking running, and the entries the editor writes over and over (the random table,
// the preset name, the size), keep the undo manager's held size at a small bound.
TEST_F (ChangeTrackingTest, ALongSessionKeepsTheUndoHistorySmall)
{
    processor->startTimer (changeTrackingTimerId, changeTrackingIntervalMs);
    auto* automated = processor->parameters.getParameter (ParameterIds::density);

    for (int i = 0; i < 20000; ++i)
    {
        // Runs from 0 to 0.99 and starts over, so successive writes always differ.
        automated->setValueNotifyingHost ((float) (i % 100) / 100.0f);

        // This makes 1000 ticks, each after 20 writes or fewer, so the modified mark is handled
        // over and over as well.
        if (i % 20 == 0)
            processor->timerCallback (changeTrackingTimerId);

        if (i % 10 == 0)
        {
            processor->setStateValue (juce::String (i), presetNameEntryId, extraSection);
            processor->setStateValue (2.0 + (double) (i % 7) / 10.0, randomQEntryPrefix + juce::String (i % 12), extraSection);
        }
    }

    // The bound is on what is still held after 20000 parameter writes and 4000 entry writes, so a
    // history growing with each write would exceed it.
    EXPECT_LE (processor->undoManager.getNumberOfUnitsTakenUpByStoredCommands(), 64);
}
