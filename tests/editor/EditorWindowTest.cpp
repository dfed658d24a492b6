/*
 * Checks the plugin editor as a host and a user drive it: its size and limits, what it writes into
 * the processor's state, the settings menu, the About panel and clicks around the preset browser.
 * The processor's state tree carries values from one editor to the next. Menu requests and host
 * notifications set flags that the editor's timer acts on later, so tests either call the timer
 * callback by hand or pump messages. An editor must be closed before its processor is replaced.
 * Tests that need a real window or menu are skipped without a display.
 */
#include "PanelTestSupport.h"

#include "editor/EmbeddedResources.h"
#include "core/ParameterIds.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

using paneltest::parameterValue;
using paneltest::ProcessorFixture;
using paneltest::pumpMessages;
using paneltest::setParameter;

namespace
{
// Counts the changes of one parameter, as a host would see them.
struct ChangeCounter : juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String&, float) override { ++changes; }
    int changes = 0;
};

// Builds a left press by hand, so that mouseDown can be called directly without a window or a real
// pointer.
juce::MouseEvent pressOn (juce::Component& component, juce::Point<float> position)
{
    return paneltest::mouseEventOn (component, position, juce::ModifierKeys::leftButtonModifier, 1);
}

// The double stored with an "EXTRA" id inside a state chunk, or NaN when it is missing.
double extraEntryInChunk (const juce::MemoryBlock& chunk, const juce::String& id)
{
    // Takes the first match, comparing tag and id without regard to case. NaN works as the miss
    // value because it equals nothing: EXPECT_EQ against 1400.0 then fails for a missing entry
    // just as for a wrong one.
    if (auto xml = PluginProcessor::parseStateChunk (chunk.getData(), (int) chunk.getSize()))
        for (auto* child : xml->getChildIterator())
            if (child->getTagName().equalsIgnoreCase ("EXTRA") && child->getStringAttribute ("id").equalsIgnoreCase (id))
                return child->getDoubleAttribute ("value");

    return std::numeric_limits<double>::quiet_NaN();
}
} // namespace

// Adds editors with a chosen display area to the fixture. An editor refers to the processor and
// has to go first; for an editor local to a test body this holds, because locals are destroyed
// before the fixture's members.
class EditorWindow : public ProcessorFixture
{
protected:
    std::unique_ptr<PluginEditor> openEditor (juce::Rectangle<int> displays = { 0, 0, 1920, 1040 })
    {
        return std::make_unique<PluginEditor> (*processor, paneltest::fixedEnvironment (displays));
    }

    // Works on the state tree directly, then checks that a lookup gives "InvalidTree", the text
    // returned for a missing entry. A failed assertion leaves only this helper, not the calling
    // test.
    void removeExtraEntry (const juce::String& id)
    {
        auto& state = processor->parameters.state;

        // Counts down because removing a child moves the later ones up by one; counting up would
        // skip the neighbour of a removed entry. Duplicates of the id go too.
        for (int i = state.getNumChildren(); --i >= 0;)
            if (state.getChild (i).getType().toString().equalsIgnoreCase ("EXTRA")
                && state.getChild (i).getProperty ("id").toString().equalsIgnoreCase (id))
                state.removeChild (i, nullptr);

        ASSERT_EQ (processor->getStateValue (id, extraSection).toString(), "InvalidTree");
    }
};

//==============================================================================
TEST_F (EditorWindow, RestoresTheStoredSizeWithinTheLimits)
{
    // An entry that is missing, zero, negative or not a number rejects the pair, so 1400 with no
    // height opens at 1167 x 332. Finite values are limited axis by axis, without regard to the
    // aspect ratio: 99999999999 x 398 becomes 1900 x 398.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // A void var marks an entry to be removed rather than written.
    const auto missing = juce::var();

    // clang-format off
    struct Case { const char* name; juce::var width, height; int expectedWidth, expectedHeight; };
    // The upper limits follow from openEditor's default area of 1920 x 1040: 99 percent of it is
    // 1900.8 x 1029.6, cut to 1900 x 1029. Stored fractions are cut as well, so 1400.9 gives 1400
    // and not 1401.
    const Case cases[] = {
        { "no entries",                 missing, missing,           1167, 332 },
        { "width 0",                    0, 398,                     1167, 332 },
        { "no height",                  1400, missing,              1167, 332 },
        { "negative",                   -1400, -398,                1167, 332 },
        { "not a number",               nan, 398,                   1167, 332 },
        { "not a number as text",       "nan", "nan",               1167, 332 },
        { "infinite as text",           "inf", "inf",               1167, 332 },
        { "huge",                       1.0e30, 1.0e30,             1900, 1029 },
        { "beyond int as text",         "99999999999", "398",       1900, 398 },
        { "below the minimum",          500, 200,                   1167, 332 },
        { "normal",                     1400, 398,                  1400, 398 },
        { "fractions truncate",         1400.9, 398.7,              1400, 398 },
        { "text from a project",        "1400", "398",              1400, 398 },
        { "the Default preset's size",  1167.0, 332.5,              1167, 332 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor = std::make_unique<PluginProcessor>(); // holds the "Default" preset's size

        for (const auto& [id, value] : { std::pair { widthEntryId, c.width }, std::pair { heightEntryId, c.height } })
        {
            // The new processor already holds a size, so a missing entry has to be deleted, not
            // just left unset.
            if (value.isVoid())
                removeExtraEntry (id);
            else
                processor->setStateValue (value, id, extraSection);
        }

        auto editor = openEditor();
        EXPECT_EQ (editor->getWidth(), c.expectedWidth);
        EXPECT_EQ (editor->getHeight(), c.expectedHeight);
    }
}

TEST_F (EditorWindow, LimitsComeFromTheDisplaysAndTheAspectRatioIsFixed)
{
    // clang-format off
    struct Case { juce::Rectangle<int> displays; int maxWidth, maxHeight; bool resizable; };
    // Each maximum is 99 percent of the whole area, cut to an integer, but not less than the
    // minimum. Two displays side by side give 3840 x 0.99 = 3801.6, so 3801; 1000 x 300 would give
    // 990 x 297 and is raised to 1167 x 332. With maximum and minimum equal, the editor is not
    // resizable.
    const Case cases[] = {
        { { 0, 0, 1920, 1040 },       1900, 1029, true },
        { { -1920, 0, 3840, 1080 },   3801, 1069, true },
        { {},                         1167, 332,  false },    // no display information
        { { 0, 0, 1000, 300 },        1167, 332,  false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        auto editor = openEditor (c.displays);
        auto* constrainer = editor->getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        EXPECT_EQ (constrainer->getMinimumWidth(), 1167);
        EXPECT_EQ (constrainer->getMinimumHeight(), 332);
        EXPECT_EQ (constrainer->getMaximumWidth(), c.maxWidth);
        EXPECT_EQ (constrainer->getMaximumHeight(), c.maxHeight);
        // This is 1167 / 332.5 at float precision, compared exactly. It explains the sizes used in
        // these tests: 1400 / 3.50977 = 398.9, cut to 398.
        EXPECT_EQ (constrainer->getFixedAspectRatio(), 3.5097744464874268);
        EXPECT_EQ (editor->isResizable(), c.resizable);
    }
}

// The LV2 bundle declares a UI the user cannot resize (its description is written without a
// display); under that wrapper the editor keeps to it and shows no resize corner.
TEST_F (EditorWindow, UnderLv2TheEditorKeepsItsSize)
{
    // The fixture's processor only supplies a state here. Its size differs from the default, so a
    // restored size can be told from an initial one.
    processor->setStateValue (1400, widthEntryId, extraSection);
    processor->setStateValue (398, heightEntryId, extraSection);

    // VST3 is the counter-check: with the same state and displays the editor is resizable and has
    // its corner.
    for (const auto type : { juce::AudioProcessor::wrapperType_LV2, juce::AudioProcessor::wrapperType_VST3 })
    {
        // The wrapper type is picked up while a processor is constructed, so it is set just before
        // and put back right after; otherwise processors built later would take the same type.
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        auto other = std::make_unique<PluginProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        other->setStateInformation (chunk.getData(), (int) chunk.getSize());

        auto editor = std::make_unique<PluginEditor> (*other, paneltest::fixedEnvironment());
        const bool lv2 = type == juce::AudioProcessor::wrapperType_LV2;
        SCOPED_TRACE (other->hostWrapperType);

        EXPECT_EQ (editor->isResizable(), ! lv2);
        EXPECT_EQ (editor->getWidth(), 1400);
        EXPECT_EQ (editor->getHeight(), 398);

        int corners = 0;

        // Counts the actual children, because the resizable flag alone does not show whether a
        // corner was added.
        for (auto* child : editor->getChildren())
            corners += dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr ? 1 : 0;

        EXPECT_EQ (corners, lv2 ? 0 : 1);
    }
}

TEST_F (EditorWindow, ClosingStoresTheSizeAsIntegers)
{
    {
        // The inner scope destroys the editor before the state is read, so the checks below see
        // what is stored once it has closed.
        auto editor = openEditor();
        editor->setSize (1400, 398);
    }

    const auto width = processor->getStateValue (widthEntryId, extraSection);
    const auto height = processor->getStateValue (heightEntryId, extraSection);
    // The type is checked as well as the value: a double or a text of 1400 would convert to the
    // same int and pass the next line.
    EXPECT_TRUE (width.isInt());
    EXPECT_EQ ((int) width, 1400);
    EXPECT_EQ ((int) height, 398);

    auto reopened = openEditor();
    EXPECT_EQ (reopened->getBounds().getWidth(), 1400);
    EXPECT_EQ (reopened->getBounds().getHeight(), 398);
}

// "2.0.2" is the published version, written out on purpose: the stamp must not follow a build
// setting unnoticed.
TEST_F (EditorWindow, StampsTheVersionAndKeepsThePreviousOne)
{
    // A new state has no version entry, so "InvalidTree" is also what the first opening records as
    // the previous version.
    EXPECT_EQ (processor->getStateValue ("ver", "VERSION").toString(), "InvalidTree");

    openEditor().reset();
    EXPECT_EQ (processor->stateVersion, "InvalidTree");
    EXPECT_EQ (processor->getStateValue ("ver", "VERSION").toString(), "2.0.2");

    // The old stamp has to reach stateVersion before it is overwritten; in the other order
    // stateVersion would read 2.0.2 here.
    processor->setStateValue ("1.9.0", "ver", "VERSION");
    openEditor().reset();
    EXPECT_EQ (processor->stateVersion, "1.9.0");
    EXPECT_EQ (processor->getStateValue ("ver", "VERSION").toString(), "2.0.2");
}

// Compares names, since separately created typefaces need not be the same object. Both the default
// look and feel and the editor's own are asked, as text can be resolved through either.
TEST_F (EditorWindow, InstallsTheEmbeddedTypefaceAsDefault)
{
    auto editor = openEditor();
    const auto embedded = EmbeddedResources::createDefaultTypeface();
    ASSERT_NE (embedded, nullptr);

    const auto used = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (EmbeddedResources::makeFont (12.0f));
    ASSERT_NE (used, nullptr);
    EXPECT_EQ (used->getName(), embedded->getName());
    EXPECT_EQ (editor->getLookAndFeel().getTypefaceForFont (EmbeddedResources::makeFont (12.0f))->getName(), embedded->getName());
}

// The userPresetChanged flag is consumed by painting, not by the timer. The snapshot paints the
// editor at once, without a window or pumped messages, and leaves the flag at 0.
TEST_F (EditorWindow, PaintAfterAUserPresetChangeClearsTheModifiedStateOnce)
{
    auto editor = openEditor();
    processor->presetModified = true;
    processor->setStateValue (1, redDotEntryId, extraSection);
    editor->gui.presetManager.userPresetChanged = 1;

    (void) editor->createComponentSnapshot (editor->getLocalBounds());

    EXPECT_EQ (editor->gui.presetManager.userPresetChanged, 0);
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_EQ ((int) processor->getStateValue (redDotEntryId, extraSection), 0);
}

//==============================================================================
TEST_F (EditorWindow, HostNotificationFlipsInfoDumpOnceAndClearsTheFlag)
{
    auto editor = openEditor();
    ChangeCounter counter;
    // The listener is a local object registered by pointer, so it must be removed before the test
    // ends, or a destroyed counter could still be called.
    processor->parameters.addParameterListener (ParameterIds::dumpInfo, &counter);
    const auto before = parameterValue (*processor, ParameterIds::dumpInfo);

    // With no request pending, the timer must leave the parameter alone.
    pumpMessages (250);
    EXPECT_EQ (counter.changes, 0);

    // The flag is a request that the editor's timer turns into one parameter change. Were it left
    // set, later ticks would flip the parameter again and the count would pass 1.
    processor->hostNotifyPending = true;
    pumpMessages (350);

    EXPECT_FALSE (processor->hostNotifyPending.load());
    EXPECT_EQ (counter.changes, 1);
    EXPECT_NE (parameterValue (*processor, ParameterIds::dumpInfo), before);

    // The parameter toggles between two values: the second request brings the first value back, so
    // a host sees a change each time.
    processor->hostNotifyPending = true;
    pumpMessages (350);
    EXPECT_EQ (counter.changes, 2);
    EXPECT_EQ (parameterValue (*processor, ParameterIds::dumpInfo), before);

    processor->parameters.removeParameterListener (ParameterIds::dumpInfo, &counter);
}

// Item 15 has three effects, checked in turn: the size in the preset file, the size in the live
// state, and a notification that goes out with a later timer tick.
TEST_F (EditorWindow, SetDefaultSizeRewritesTheDefaultPresetAndTellsTheHost)
{
    const auto defaultPreset = presetsFolder().getChildFile ("Default.Q482preset");
    ASSERT_TRUE (defaultPreset.existsAsFile()); // written by the processor in the fresh home
    // A second preset with known bytes shows that the rewrite is confined to the default file;
    // comparing the whole block catches any change, not just one of size.
    const auto otherPreset = presetsFolder().getChildFile ("Mine.Q482preset");
    juce::MemoryBlock otherBytes;
    processor->getStateInformation (otherBytes);
    ASSERT_TRUE (otherPreset.replaceWithData (otherBytes.getData(), otherBytes.getSize()));

    auto editor = openEditor();
    editor->setSize (1400, 398);
    ChangeCounter counter;
    processor->parameters.addParameterListener (ParameterIds::dumpInfo, &counter);

    editor->handleSettingsMenuResult (15);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (defaultPreset.loadFileAsData (bytes));
    EXPECT_EQ (extraEntryInChunk (bytes, widthEntryId), 1400.0);
    EXPECT_EQ (extraEntryInChunk (bytes, heightEntryId), 398.0);
    EXPECT_EQ ((int) processor->getStateValue (widthEntryId, extraSection), 1400);
    EXPECT_EQ ((int) processor->getStateValue (heightEntryId, extraSection), 398);

    juce::MemoryBlock untouched;
    ASSERT_TRUE (otherPreset.loadFileAsData (untouched));
    EXPECT_EQ (untouched, otherBytes);

    // The menu call only raises the flag; the parameter changes once messages are pumped.
    pumpMessages (350);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_FALSE (processor->hostNotifyPending.load());
    processor->parameters.removeParameterListener (ParameterIds::dumpInfo, &counter);
}

// A missing preset file must not stop the other two effects, and it must not be created either.
// The height fits the fixed ratio: 1500 / 3.50977 = 427.4, cut to 427.
TEST_F (EditorWindow, SetDefaultSizeWithoutDefaultPresetStillStoresAndNotifies)
{
    presetsFolder().deleteRecursively();
    auto editor = openEditor();
    editor->setSize (1500, 427);

    editor->handleSettingsMenuResult (15);

    EXPECT_FALSE (presetsFolder().getChildFile ("Default.Q482preset").exists());
    EXPECT_EQ ((int) processor->getStateValue (widthEntryId, extraSection), 1500);
    // Still set because no messages were pumped since the menu call, so the timer had no chance to
    // clear it.
    EXPECT_TRUE (processor->hostNotifyPending.load());
}

//==============================================================================
TEST_F (EditorWindow, AaxInstanceLoadsTheDefaultPresetOnlyAtTheFirstOpening)
{
    // A "Default" preset with Density at 0.7, then a fresh AAX instance with Density at 0.
    setParameter (*processor, ParameterIds::density, 0.7f);
    // A preset file holds the same bytes as a state chunk, so the processor's own state can serve
    // as the preset.
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    const auto defaultPreset = presetsFolder().getChildFile ("Default.Q482preset");
    ASSERT_TRUE (defaultPreset.replaceWithData (chunk.getData(), chunk.getSize()));

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_EQ (processor->hostWrapperType, "AAX");
    // The new AAX processor has not taken over the preset by itself: it has no "EXTRA" entries and
    // Density is 0. Loading is left to its first editor.
    ASSERT_FALSE (stateHasExtraEntries (processor->parameters));
    EXPECT_EQ (parameterValue (*processor, ParameterIds::density), 0.0f);

    openEditor().reset();
    EXPECT_NEAR (parameterValue (*processor, ParameterIds::density), 0.7f, 1e-6);
    EXPECT_TRUE (stateHasExtraEntries (processor->parameters));

    // A value unlike both the preset's 0.7 and the initial 0 makes a reload visible: if the second
    // opening loaded the preset again, Density would be back at 0.7.
    setParameter (*processor, ParameterIds::density, 0.2f);
    openEditor().reset();
    EXPECT_NEAR (parameterValue (*processor, ParameterIds::density), 0.2f, 1e-6);
}

// A project saved before the editor was ever opened carries no "EXTRA" entry; restoring it and
// then opening the editor must keep the user's settings.
TEST_F (EditorWindow, AaxInstanceRestoredFromAProjectKeepsItsSettingsAtTheFirstOpening)
{
    // The preset's 0.7 differs from the project's 0.3, so a wrongly loaded preset would show.
    setParameter (*processor, ParameterIds::density, 0.7f);
    juce::MemoryBlock defaultChunk;
    processor->getStateInformation (defaultChunk);
    ASSERT_TRUE (presetsFolder().getChildFile ("Default.Q482preset").replaceWithData (defaultChunk.getData(), defaultChunk.getSize()));

    // clang-format off
    auto makeAax = []
    {
        // clang-format on
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
        auto aax = std::make_unique<PluginProcessor>();
        // Reset before returning, so that the caller's later processors are not built as AAX.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        return aax;
    };

    // The project: an AAX instance whose editor never opened.
    auto saved = makeAax();
    setParameter (*saved, ParameterIds::density, 0.3f);
    setParameter (*saved, ParameterIds::bandGain1000, 0.9f);
    juce::MemoryBlock project;
    saved->getStateInformation (project);
    ASSERT_FALSE (stateHasExtraEntries (saved->parameters));

    processor = makeAax();
    processor->setStateInformation (project.getData(), (int) project.getSize());
    // As far as "EXTRA" entries go, the restored instance looks like a new one. Their absence
    // alone therefore cannot decide that the preset is loaded; the restore has to count as well.
    ASSERT_FALSE (stateHasExtraEntries (processor->parameters));

    openEditor().reset();
    EXPECT_NEAR (parameterValue (*processor, ParameterIds::density), 0.3f, 1e-6);
    EXPECT_NEAR (parameterValue (*processor, ParameterIds::bandGain1000), 0.9f, 1e-6);
}

TEST_F (EditorWindow, AaxInstanceWritesAMissingDefaultPreset)
{
    presetsFolder().deleteRecursively();

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    // Building the processor did not bring the file back, so the file found further down is the
    // work of the editor.
    ASSERT_FALSE (presetsFolder().getChildFile ("Default.Q482preset").exists());

    auto editor = openEditor();
    EXPECT_TRUE (presetsFolder().getChildFile ("Default.Q482preset").existsAsFile());
    EXPECT_EQ (processor->getStateValue (presetNameEntryId, extraSection).toString(), "Default");
    EXPECT_EQ (editor->getWidth(), 1167);
    EXPECT_EQ (editor->getHeight(), 332);
}

// The counterpart to the AAX tests: without that wrapper type even the first opening must leave
// the parameters as they are.
TEST_F (EditorWindow, OtherWrappersNeverLoadTheDefaultPresetFromTheEditor)
{
    setParameter (*processor, ParameterIds::density, 0.3f);
    openEditor().reset();
    EXPECT_NEAR (parameterValue (*processor, ParameterIds::density), 0.3f, 1e-6);
}

//==============================================================================
TEST_F (EditorWindow, SettingsMenuHoldsEveryItemUnderItsId)
{
    // Maps an item's full path to its id, for example "Manuals > EN > Dark > User Guide" to 6, so
    // that one comparison shows missing, extra and wrongly numbered items.
    std::map<juce::String, int> ids;
    // clang-format off
    std::function<void (const juce::PopupMenu&, const juce::String&)> walk = [&] (const juce::PopupMenu& menu, const juce::String& path)
    {
        // Each call covers one menu level; a submenu is entered by calling walk again, which is
        // why walk is a std::function captured by reference.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            // clang-format on
            const auto& item = it.getItem();
            const auto itemPath = path.isEmpty() ? item.text : path + " > " + item.text;

            if (item.subMenu != nullptr)
                walk (*item.subMenu, itemPath);
            else
                ids[itemPath] = item.itemID;

            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
        }
    };
    walk (PluginEditor::buildSettingsMenu(), {});

    // clang-format off
    const std::map<juce::String, int> expected {
        { "About", 1 }, { "Set Default Size", 15 },
        { "Manuals > EN > Dark > User Guide", 6 },  { "Manuals > EN > Dark > Quick Guide", 12 },
        { "Manuals > EN > Print > User Guide", 3 }, { "Manuals > EN > Print > Quick Guide", 9 },
        { "Manuals > DE > Dark > User Guide", 7 },  { "Manuals > DE > Dark > Quick Guide", 13 },
        { "Manuals > DE > Print > User Guide", 4 }, { "Manuals > DE > Print > Quick Guide", 10 },
        { "Manuals > JA > Dark > User Guide", 8 },  { "Manuals > JA > Dark > Quick Guide", 14 },
        { "Manuals > JA > Print > User Guide", 5 }, { "Manuals > JA > Print > Quick Guide", 11 },
    };
    // clang-format on
    EXPECT_EQ (ids, expected);
}

// Each item is tried before and after its file exists, so the same id shows both outcomes: one
// warning, then one opened file.
TEST_F (EditorWindow, ManualItemsOpenTheirFileOrWarn)
{
    auto editor = openEditor();
    juce::StringArray opened;
    int warnings = 0;
    // Both seams are replaced, so no viewer starts and no dialog appears. The lambdas refer to
    // locals of this test and are valid only as long as those exist.
    editor->userGuideSeam.openWithDefaultApplication = [&] (const juce::File& f) { opened.add (f.getFullPathName()); return true; };
    editor->userGuideSeam.showFileMissingWarning = [&] { ++warnings; };

    // clang-format off
    struct Case { int id; const char* ending; };
    // Ids 3 to 14 form blocks of three in the order EN, DE, JA: user guides for print from 3 and
    // dark from 6, quick guides for print from 9 and dark from 12. So 13 = 12 + 1 is the dark
    // German quick guide, ending in "-DE_D", and 5 = 3 + 2 is the Japanese user guide for print.
    const Case cases[] = { { 13, "Q482 Zentha Quick Guide-DE_D.pdf" }, { 5, "Q482 Zentha User Guide-JA.pdf" },
                           { 6, "Q482 Zentha User Guide-EN_D.pdf" },   { 9, "Q482 Zentha Quick Guide-EN.pdf" } };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        opened.clear();
        warnings = 0;

        editor->handleSettingsMenuResult (c.id); // nothing installed yet
        EXPECT_TRUE (opened.isEmpty());
        EXPECT_EQ (warnings, 1);

        // Takes the path from the editor's own list by its ending, so the test does not need to
        // know the install folder.
        const auto path = std::find_if (editor->userGuidePaths.begin(), editor->userGuidePaths.end(),
                                        [&] (const juce::String& p) { return p.endsWith (c.ending); });
        ASSERT_NE (path, editor->userGuidePaths.end());
        // JUCE's create also makes missing parent folders. The file stays for the later cases,
        // which is harmless because each case uses a different one.
        ASSERT_TRUE (juce::File (*path).create().wasOk());

        editor->handleSettingsMenuResult (c.id);
        ASSERT_EQ (opened.size(), 1);
        EXPECT_TRUE (opened[0].endsWith (c.ending));
        EXPECT_EQ (warnings, 1);
    }

    opened.clear();
    warnings = 0;

    // JUCE reports 0 when a menu is dismissed; 2 is the gap between About at 1 and the manuals
    // from 3, and 16 lies just past the highest item, 15.
    for (int id : { 0, 2, 16, -1 }) // dismissed or unknown: nothing happens
        editor->handleSettingsMenuResult (id);

    EXPECT_TRUE (opened.isEmpty());
    EXPECT_EQ (warnings, 0);
    EXPECT_FALSE (processor->hostNotifyPending.load());
    EXPECT_EQ (editor->aboutPanel.showRequested, 0);
}

//==============================================================================
TEST_F (EditorWindow, AboutOpensOverABlurredSnapshotAndAnyClickClosesIt)
{
    auto editor = openEditor();
    // The timer callback is called by hand here, so that the state before and after a tick can be
    // checked separately.
    editor->timerCallback (PluginEditor::pollTimerId); // first tick: the closed state
    EXPECT_EQ (editor->aboutPanel.appliedState, 0);
    EXPECT_FALSE (editor->aboutPanel.isVisible());
    EXPECT_TRUE (editor->gui.isVisible());
    // The panel belongs to the editor and not to gui; as a child of gui it would vanish when gui
    // is hidden.
    EXPECT_EQ (editor->aboutPanel.getParentComponent(), editor.get());

    // A marker value: the menu call has to replace it, whatever the real wrapper's name is.
    processor->hostWrapperType = "stale";
    editor->handleSettingsMenuResult (1);
    EXPECT_NE (processor->hostWrapperType, "stale"); // renewed for the panel's text
    EXPECT_EQ (editor->aboutPanel.showRequested, 1);
    EXPECT_FALSE (editor->aboutPanel.isVisible()); // applied by the next tick
    // The snapshot already exists before the tick that hides gui, since a picture taken afterwards
    // would lack what gui shows.
    ASSERT_TRUE (editor->aboutSnapshot.isValid());
    EXPECT_EQ (editor->aboutSnapshot.getBounds(), editor->getLocalBounds());

    editor->timerCallback (PluginEditor::pollTimerId);
    EXPECT_TRUE (editor->aboutPanel.isVisible());
    EXPECT_FALSE (editor->gui.isVisible());
    EXPECT_FALSE (editor->menuButton.isVisible());

    // A click, too, only withdraws the request; the next tick swaps the views back.
    editor->mouseDown (pressOn (editor->aboutPanel, { 10.0f, 10.0f }));
    EXPECT_EQ (editor->aboutPanel.showRequested, 0);
    editor->timerCallback (PluginEditor::pollTimerId);
    EXPECT_FALSE (editor->aboutPanel.isVisible());
    EXPECT_TRUE (editor->gui.isVisible());
    EXPECT_TRUE (editor->menuButton.isVisible());
}

// Repeats the opening and closing with the real timer, which shows that it is running and not only
// right when called by hand.
TEST_F (EditorWindow, AboutOpensAndClosesByTheTimerWithinATenthOfASecond)
{
    auto editor = openEditor();
    editor->handleSettingsMenuResult (1);
    pumpMessages (250);
    EXPECT_TRUE (editor->aboutPanel.isVisible());

    editor->mouseDown (pressOn (*editor, { 5.0f, 5.0f }));
    pumpMessages (250);
    EXPECT_FALSE (editor->aboutPanel.isVisible());
    EXPECT_TRUE (editor->gui.isVisible());
}

// The close button's visibility stands for the whole browser: visible means open.
TEST_F (EditorWindow, AClickOutsideTheOpenPresetPanelClosesTheBrowser)
{
    // Shared with the lambda, so that moving the point here changes what the editor reads, and the
    // point lives as long as any copy of the function.
    auto pointer = std::make_shared<juce::Point<int>>();
    auto env = paneltest::fixedEnvironment();
    env.mousePosition = [pointer]() -> std::optional<juce::Point<int>> { return *pointer; };
    PluginEditor editor (*processor, env);
    ASSERT_EQ (editor.gui.presetManager.getBounds(), juce::Rectangle<int> (291, 2, 583, 248));

    // clang-format off
    struct Case { juce::Point<int> at; bool staysOpen; };
    // The panel spans x from 291 to 291 + 583 = 874 and y from 2 to 2 + 248 = 250. None of the
    // four edge values counts as inside: x = 291 and y = 2 already close the browser, while (873,
    // 249) is the last pixel that keeps it open.
    const Case cases[] = {
        { { 400, 100 }, true },     // inside
        { { 291, 100 }, false },    // on the left edge
        { { 400, 2 },   false },    // on the top edge
        { { 873, 249 }, true },     // last pixel inside
        { { 874, 100 }, false },    // right of it
        { { 100, 300 }, false },    // on a knob far away
    };
    // clang-format on

    for (const auto& c : cases)
    {
        editor.gui.presetManager.setBrowserVisible (true);
        ASSERT_TRUE (editor.gui.presetManager.closeButton.isVisible());
        *pointer = c.at;

        // The event's own position is not used: the pointer's is.
        editor.mouseDown (pressOn (editor, { 0.0f, 0.0f }));
        EXPECT_EQ (editor.gui.presetManager.closeButton.isVisible(), c.staysOpen) << c.at.toString();
    }
}

// The editor falls back to the event's position: (400, 100) lies inside the preset panel, (100,
// 300) to the left of it and below.
TEST_F (EditorWindow, WithoutAPointerQueryTheEventPositionDecides)
{
    auto editor = openEditor();
    editor->gui.presetManager.setBrowserVisible (true);
    editor->mouseDown (pressOn (*editor, { 400.0f, 100.0f }));
    EXPECT_TRUE (editor->gui.presetManager.closeButton.isVisible());
    editor->mouseDown (pressOn (*editor, { 100.0f, 300.0f }));
    EXPECT_FALSE (editor->gui.presetManager.closeButton.isVisible());

    // Clicking the menu button with no display shows nothing and changes nothing.
    editor->menuButton.triggerClick();
    // JUCE's triggerClick posts a message instead of calling the handler directly, so the loop has
    // to run before the check means anything.
    pumpMessages (30);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

//==============================================================================
// Needs a display (Xvfb in CI): a real menu open while the host closes the editor.
TEST_F (EditorWindow, AnOpenMenuNeverReachesAClosedEditor)
{
    if (! paneltest::hasDisplay())
        GTEST_SKIP() << "needs a display";

    paneltest::tolerateXErrors();
    // Built without the fixed environment, so that a real menu can open.
    auto editor = std::make_unique<PluginEditor> (*processor);
    editor->addToDesktop (0);
    editor->setVisible (true);

    editor->buttonClicked (&editor->hostNotifyButton); // the invisible switch opens nothing
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // Checked at once: without a window manager to give it focus, the menu closes itself soon.
    editor->buttonClicked (&editor->menuButton);
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    // The menu's text scales with the editor: 9 percent of its height, 29.88 for 332.
    EXPECT_FLOAT_EQ (editor->popupMenuLookAndFeel.fontHeight, 332.0f * 0.09f);

    // The order is the point of the test: the editor goes first and messages run afterwards, so
    // the menu's callback arrives when its editor no longer exists.
    editor.reset();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    pumpMessages (200); // the menu's callback runs now
    EXPECT_FALSE (processor->hostNotifyPending.load());
}

// Two instances' editors: closing one leaves the other's open settings menu alone.
TEST_F (EditorWindow, ClosingOneEditorLeavesAnotherEditorsMenuOpen)
{
    if (! paneltest::hasDisplay())
        GTEST_SKIP() << "needs a display";

    paneltest::tolerateXErrors();
    // Declared before the editors, so that it outlives both even when an assertion ends the test
    // early.
    auto otherProcessor = std::make_unique<PluginProcessor>();
    auto closing = std::make_unique<PluginEditor> (*processor);
    auto staying = std::make_unique<PluginEditor> (*otherProcessor);

    for (auto* editor : { closing.get(), staying.get() })
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    // Checked at once: without a window manager to give it focus, a menu closes itself soon.
    staying->buttonClicked (&staying->menuButton);
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    // Remembered because a count of 1 alone would not show which menu is left.
    auto* stayingMenu = juce::Component::getCurrentlyModalComponent();

    closing.reset();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), stayingMenu);
    EXPECT_TRUE (stayingMenu != nullptr && stayingMenu->isVisible());

    // And a closing editor with its own menu open still takes that menu with it.
    closing = std::make_unique<PluginEditor> (*processor);
    closing->addToDesktop (0);
    closing->setVisible (true);
    closing->buttonClicked (&closing->menuButton);
    // One menu per editor is open now; closing one editor must take the count from 2 to 1, not to
    // 0.
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 2);
    closing.reset();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);

    staying.reset();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // Lets outstanding menu callbacks run while both processors still exist and both editors are
    // gone.
    pumpMessages (200);
}

// Needs a display: real mouse events through the window, so the clicks reach the editor from
// whichever child lies under the pointer.
TEST_F (EditorWindow, RealClicksOnChildrenCloseTheBrowserAndTheAboutPanel)
{
    if (! paneltest::hasDisplay())
        GTEST_SKIP() << "needs a display";

    paneltest::tolerateXErrors();
    auto editor = openEditor();
    editor->addToDesktop (0);
    editor->setVisible (true);
    // Events fed into the window's peer pass through JUCE's own search for the child under the
    // pointer, unlike the direct mouseDown calls in the other tests.
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    // clang-format off
    auto clickAt = [&] (juce::Point<float> at)
    {
        // clang-format on
        const auto time = juce::Time::currentTimeMillis();
        // Press and release go in as a pair, the release with no button held. Without it JUCE
        // would take the next press as part of a drag.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time + 10);
        pumpMessages (20);
    };

    auto& presets = editor->gui.presetManager;
    presets.setBrowserVisible (true);
    clickAt ({ 500.0f, 120.0f }); // inside the browser
    EXPECT_TRUE (presets.closeButton.isVisible());

    // x = 136 lies left of the preset panel's edge at 291, so this counts as outside even though a
    // child component receives the click.
    clickAt ({ 136.0f, 233.0f }); // on the Edge Depth knob
    EXPECT_FALSE (presets.closeButton.isVisible());

    editor->handleSettingsMenuResult (1);
    pumpMessages (250);
    ASSERT_TRUE (editor->aboutPanel.isVisible());
    clickAt ({ 580.0f, 160.0f }); // on the About panel itself
    // The click only withdraws the request, so the timer needs time to hide the panel.
    pumpMessages (250);
    EXPECT_FALSE (editor->aboutPanel.isVisible());
    EXPECT_TRUE (editor->gui.isVisible());
}

// The toolkit's LV2 UI hands every size of the host's window to the editor as a constrained
// size. A host that lets its window grow (jalv.gtk3 sets only a minimum) must not get an editor
// larger than the window, cut off on the right or at the bottom: under LV2 it keeps its size.
TEST_F (EditorWindow, UnderLv2AGrownHostWindowLeavesTheEditorWhole)
{
    // A size other than the base size, so that falling back to 1167 x 332 would show.
    processor->setStateValue (1400, widthEntryId, extraSection);
    processor->setStateValue (398, heightEntryId, extraSection);

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    auto lv2 = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    lv2->setStateInformation (chunk.getData(), (int) chunk.getSize());

    // These displays would allow up to 1900 x 1029, so it is the wrapper type and not a lack of
    // room that keeps the editor at 1400 x 398.
    auto editor = std::make_unique<PluginEditor> (*lv2, paneltest::fixedEnvironment ({ 0, 0, 1920, 1040 }));

    // One window larger both ways, one much wider but only 22 pixels taller, and one of exactly
    // the editor's size.
    for (const auto& window : { juce::Rectangle<int> (1500, 900), juce::Rectangle<int> (2000, 420),
                                juce::Rectangle<int> (1400, 398) })
    {
        // This call goes through the editor's constrainer, which setSize would bypass.
        editor->setBoundsConstrained (window);
        EXPECT_EQ (editor->getBounds().toString().toStdString(), "0 0 1400 398") << window.toString();
    }
}
