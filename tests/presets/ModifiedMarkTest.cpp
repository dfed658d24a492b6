/*
 * Follows the modified mark through its three forms: the processor's presetModified flag, the
 * stored redDotEntryId entry and the red dot painted on the name button. Clearing the mark stops
 * the processor's change tracking timer and starts the panel's timer 2; when that fires, tracking
 * starts again. The tests call both timerCallback methods directly, so the grace period passes
 * without waiting.
 */
#include "ManagerFixture.h"
#include "core/ParameterIds.h"

namespace
{
// Reads the pixel at the centre of a circle set in the button's top left corner. With the
// fixture's size the button is 19 high at (166, 0), so d is 7.6, half of it is cut to 3, and the
// pixel is (169, 3).
bool dotShown (MPresetManager& manager)
{
    const auto image = manager.createComponentSnapshot (manager.getLocalBounds());
    const auto& button = manager.presetNameButton;
    const auto d = (float) button.getHeight() / 2.5f;
    const auto pixel = image.getPixelAt (button.getX() + (int) (d / 2.0f), button.getY() + (int) (d / 2.0f));
    // Limits instead of one exact red leave room for blending at the dot.
    return pixel.getRed() > 200 && pixel.getGreen() < 60 && pixel.getBlue() < 60 && pixel.getAlpha() > 200;
}
} // namespace

TEST_F (ManagerTest, TheDotStartsFromTheStoredEntry)
{
    struct Case
    {
        const char* stored;
        bool expected;
    };
    // The text counts as a number read from its leading digits: "12abc" is 12 and shows the dot,
    // "abc" is 0 and does not. A null pointer stands for an entry that is not written at all.
    const Case cases[] { { "1", true }, { "0", false }, { "12abc", true }, { "abc", false }, { nullptr, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored == nullptr ? "missing" : c.stored);
        processor = std::make_unique<PluginProcessor>();

        if (c.stored != nullptr)
            processor->setStateValue (c.stored, redDotEntryId, extraSection);

        // Starts from the opposite value, so the check passes only if building the panel sets the
        // flag from the entry.
        processor->presetModified = ! c.expected;
        makeManager();

        EXPECT_EQ ((bool) processor->presetModified, c.expected);
        EXPECT_EQ (dotShown (*manager), c.expected);
    }
}

TEST_F (ManagerTest, ClearingHandsTrackingBackToTheProcessorOnlyAfterTheGraceTimer)
{
    // Stands in for the end of the grace period: the callback starts the processor's tracking and
    // stops its own timer, so it acts once per clearing.
    manager->timerCallback (2);
    EXPECT_TRUE (processor->isTimerRunning (changeTrackingTimerId));
    EXPECT_FALSE (manager->isTimerRunning (2));

    processor->presetModified = true;
    processor->parametersTouched = true;
    processor->setStateValue (1, redDotEntryId, extraSection);

    manager->clearModifiedFlag();

    EXPECT_FALSE (processor->presetModified);
    EXPECT_FALSE (processor->parametersTouched);
    EXPECT_EQ (processor->getStateValue (redDotEntryId, extraSection).toString(), "0");
    EXPECT_FALSE (processor->isTimerRunning (changeTrackingTimerId));
    EXPECT_TRUE (manager->isTimerRunning (2));
    // JUCE reports an interval of 0 for a timer that is not running.
    EXPECT_EQ (processor->getTimerInterval (changeTrackingTimerId), 0);

    manager->timerCallback (2);
    EXPECT_TRUE (processor->isTimerRunning (changeTrackingTimerId));
    // Once tracking is back, the processor looks for changes once a second (1000 ms).
    EXPECT_EQ (processor->getTimerInterval (changeTrackingTimerId), 1000);
    EXPECT_FALSE (manager->isTimerRunning (2));
}

TEST_F (ManagerTest, ALoadClearsTheDotAndEverySavedPresetHoldsNoModifiedMark)
{
    const auto lead = writePreset ("Lead.Q482preset", 0.3f);
    manager->timerCallback (2);
    // Sets both the flag and the entry, as after a tracked change, so that the load has something
    // to clear.
    processor->presetModified = true;
    processor->setStateValue (1, redDotEntryId, extraSection);
    EXPECT_TRUE (dotShown (*manager));

    manager->loadPreset (lead);

    EXPECT_FALSE (processor->presetModified);
    EXPECT_FALSE (processor->isTimerRunning (changeTrackingTimerId));
    EXPECT_FALSE (dotShown (*manager));
    // A load by the user raises this value, while the A/B switch tested below leaves it at 0.
    EXPECT_EQ (manager->userPresetChanged, 1);

    // Marked again right before saving: the file must hold 0 although the state was modified when
    // the save began.
    processor->presetModified = true;
    processor->setStateValue (1, redDotEntryId, extraSection);
    // The saved file is looked for in the root below, so the root has to be the listed folder.
    listFolder (root);
    manager->savePresetAs ("Saved");

    const auto saved = root.getChildFile ("Saved.Q482preset");
    juce::MemoryBlock data;
    ASSERT_TRUE (saved.loadFileAsData (data));
    const auto xml = PluginProcessor::parseStateChunk (data.getData(), (int) data.getSize());
    ASSERT_NE (xml, nullptr);

    // Without this the loop would pass silently if the file held no such entry.
    bool foundEntry = false;

    for (auto* child : xml->getChildIterator())
        if (child->getStringAttribute ("id") == redDotEntryId)
        {
            foundEntry = true;
            EXPECT_EQ (child->getIntAttribute ("value"), 0);
        }

    EXPECT_TRUE (foundEntry);
    EXPECT_FALSE (processor->presetModified);
}

TEST_F (ManagerTest, AnABSwitchShowsTheStatesPresetAndClearsTheDot)
{
    const auto kick = writePreset ("Drums/Kick.Q482preset");
    // The stored name is the path relative to the presets folder without its extension; the button
    // shows just the last part, "Kick".
    processor->setStateValue ("Drums/Kick", presetNameEntryId, extraSection);
    processor->presetModified = true;
    manager->userPresetChanged = 0;

    manager->syncWithProcessorState();

    EXPECT_EQ (manager->presetNameButton.getButtonText(), "Kick");
    EXPECT_EQ (manager->listModel.folder, kick.getParentDirectory());
    EXPECT_EQ (manager->listBox.getSelectedRow (0), manager->listModel.indexOfFile (kick));
    EXPECT_FALSE (processor->presetModified);
    EXPECT_EQ (manager->userPresetChanged, 0);
}

TEST_F (ManagerTest, OnlyChangesAfterTheGracePeriodTurnTheDotOn)
{
    const auto lead = writePreset ("Lead.Q482preset", 0.3f);
    manager->timerCallback (2);

    // The load itself changes parameters; none of that may count.
    setDrive (0.9f);
    // Moves the parameter from 0.9 to the stored 0.3, a real change that tracking could mistake
    // for an edit.
    manager->loadPreset (lead);
    processor->timerCallback (changeTrackingTimerId);
    EXPECT_FALSE (processor->presetModified);

    // A change within the grace second is not tracked either.
    setDrive (0.5f);
    // Called by hand although the timer is stopped, which shows that a change made during the
    // grace period is ignored even if a late callback still arrives.
    processor->timerCallback (changeTrackingTimerId);
    EXPECT_FALSE (processor->presetModified);
    EXPECT_FALSE (dotShown (*manager));

    // Ends the grace period. The step from 0.5 to 0.6 after it is the first change that counts.
    manager->timerCallback (2);
    setDrive (0.6f);
    processor->timerCallback (changeTrackingTimerId);
    EXPECT_TRUE (processor->presetModified);
    EXPECT_EQ (processor->getStateValue (redDotEntryId, extraSection).toString(), "1");
    EXPECT_TRUE (dotShown (*manager));

    // The editor's follow-up after a user load clears it once more.
    manager->clearModifiedFlag();
    EXPECT_FALSE (dotShown (*manager));
}
