/*
 * Checks the favourites list from its text format up to the settings file on disk. The fixture's
 * tests change the list through the model, close the settings so that pending changes are written,
 * and open them again to see what a later session would load. The text rules and the file options
 * are tested on their own, and the last test runs the model with no file attached.
 */
#include <gtest/gtest.h>

#include "presets/FavoritesStore.h"
#include "presets/MListBoxModel.h"
#include "common/TemporaryHome.h"

using testsupport::TemporaryHome;

#include <memory>

namespace
{
    juce::StringArray list (std::initializer_list<const char*> items) { return juce::StringArray (items); }

    // A list model wired to a favourites file inside a temporary home, as the manager wires it.
    class FavouritesFileTest : public ::testing::Test
    {
    protected:
        juce::File settingsFile() const
        {
            return home.folder.getChildFile ("settings/favourites.settings");
        }

        void openSettings()
        {
            // Replacing settings destroys the previous file object, so the model lets go of its
            // raw pointer first.
            model.favouritesFile = nullptr;
            settings = std::make_unique<juce::PropertiesFile> (settingsFile(), makeFavouritesFileOptions());
            model.favouritesFile = settings.get();
            model.loadFavourites();
        }

        void closeSettings()
        {
            model.favouritesFile = nullptr;
            settings.reset();   // saves pending changes, as the manager's destruction does
        }

        juce::String storedValue() const
        {
            // The fallback tells a missing key from an emptied list, which is stored as the empty
            // string.
            return settings->getValue (favouritesKey, "<missing>");
        }

        // Members are destroyed in reverse order: settings goes first and can still save into the
        // home folder, and the toolkit, which its timer needs, goes last.
        juce::ScopedJuceInitialiser_GUI gui;   // the settings file saves from a timer
        TemporaryHome home;
        MListBoxModel model;
        std::unique_ptr<juce::PropertiesFile> settings;
    };
}

TEST (FavouritesFileOptions, PointAtThePerUserSettingsFolder)
{
    TemporaryHome home;
    const auto options = makeFavouritesFileOptions();

    EXPECT_EQ (options.applicationName, "Q482 Zentha_Presets");
    EXPECT_EQ (options.filenameSuffix, "settings");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    // With a positive delay a change reaches the disk from a timer or when the object is
    // destroyed, so the tests close the settings before they read the file.
    EXPECT_EQ (options.millisecondsBeforeSaving, 200);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.processLock, nullptr);
    EXPECT_EQ (options.getDefaultFile(),
               home.folder.getChildFile (".config/Vantorel/Q482 Zentha_Presets.settings"));
}

TEST (FavouritesText, LoadingRules)
{
    struct Case
    {
        const char* stored;
        juce::StringArray expected;
    };

    // In the first case the empty line and the spaces-only line are dropped and "a" goes as a case
    // duplicate of "A", which leaves A and B. A \r\n pair, a lone \r and a lone \n each end one
    // line. Spaces around a path are kept and count in the comparison, so both Lead entries of the
    // fourth case stay.
    const Case cases[] = {
        { "A\n\n  \na\nB", list ({ "A", "B" }) },
        { "A\r\nB\rC\nD", list ({ "A", "B", "C", "D" }) },
        { "A\r\n\r\nB\r\n", list ({ "A", "B" }) },
        { " /x/Lead.Q482preset \n/x/Lead.Q482preset", list ({ " /x/Lead.Q482preset ", "/x/Lead.Q482preset" }) },
        { "/x/Pad.Q482preset\n/X/PAD.q482preset\n/x/Pad.Q482preset", list ({ "/x/Pad.Q482preset" }) },
        { "\t\n \r\n", list ({}) },
        { "", list ({}) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseFavouritesText (c.stored), c.expected) << "stored: [" << c.stored << "]";

    EXPECT_EQ (joinFavourites (list ({ "A", "B" })), "A\nB");
    EXPECT_EQ (joinFavourites (list ({})), "");
}

TEST_F (FavouritesFileTest, ListSurvivesAWriteAndAReload)
{
    openSettings();
    model.addFavourite ("/p/Presets/Lead.Q482preset");
    model.addFavourite ("/p/Presets/Drums/Kick.Q482preset");
    EXPECT_EQ (storedValue(), "/p/Presets/Lead.Q482preset\n/p/Presets/Drums/Kick.Q482preset");
    closeSettings();

    // Reads the file as plain XML, so the key, the tag names and the newline between the paths are
    // checked as a format, independently of the settings class.
    const auto xml = juce::parseXML (settingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
    auto* value = xml->getChildByAttribute ("name", "favoritePresets");
    ASSERT_NE (value, nullptr);
    EXPECT_TRUE (value->hasTagName ("VALUE"));
    EXPECT_EQ (value->getStringAttribute ("val"), "/p/Presets/Lead.Q482preset\n/p/Presets/Drums/Kick.Q482preset");

    openSettings();
    EXPECT_EQ (model.favourites, list ({ "/p/Presets/Lead.Q482preset", "/p/Presets/Drums/Kick.Q482preset" }));
}

TEST_F (FavouritesFileTest, AddingComparesExactTextAndRemovingIgnoresCase)
{
    openSettings();
    model.addFavourite ("/p/Lead.Q482preset");
    // Saving clears the pending flag, so a flag set below could only come from the second add.
    ASSERT_TRUE (settings->saveIfNeeded());

    model.addFavourite ("/p/Lead.Q482preset");
    EXPECT_EQ (model.favourites.size(), 1);
    EXPECT_FALSE (settings->needsToBeSaved()) << "an unchanged list must not rewrite the file";

    model.addFavourite ("/P/LEAD.Q482preset");
    EXPECT_EQ (model.favourites, list ({ "/p/Lead.Q482preset", "/P/LEAD.Q482preset" }));
    EXPECT_TRUE (model.isFavourite ("/P/LEAD.Q482preset"));
    EXPECT_FALSE (model.isFavourite ("/p/lead.Q482preset"));

    closeSettings();
    openSettings();
    EXPECT_EQ (model.favourites, list ({ "/p/Lead.Q482preset" })) << "the later case duplicate is dropped on loading";

    // Puts a second spelling beside the loaded one; the removal, spelt a third way, must drop both
    // and leave Other.
    model.favourites.add ("/P/lead.q482PRESET");
    model.addFavourite ("/p/Other.Q482preset");
    model.removeFavourite ("/p/LEAD.Q482preset");
    EXPECT_EQ (model.favourites, list ({ "/p/Other.Q482preset" }));
    EXPECT_EQ (storedValue(), "/p/Other.Q482preset");

    model.removeFavourite ("/p/Other.Q482preset");
    EXPECT_EQ (storedValue(), "");
    closeSettings();
    openSettings();
    EXPECT_TRUE (model.favourites.isEmpty());
}

TEST_F (FavouritesFileTest, AMissingFileLoadsEmptyAndIsNotCreatedByReading)
{
    openSettings();
    EXPECT_TRUE (model.favourites.isEmpty());
    closeSettings();
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (FavouritesFileTest, ACorruptFileLoadsEmptyAndItsContentIsNeverLost)
{
    // Cut off inside the attribute value, so the text does not parse as XML.
    const juce::String corrupt ("<PROPERTIES><VALUE name=\"favoritePresets\" val=\"/p/A.Q482preset");
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText (corrupt));

    openSettings();
    EXPECT_TRUE (model.favourites.isEmpty());
    closeSettings();
    EXPECT_EQ (settingsFile().loadFileAsString(), corrupt) << "reading must not touch the file";

    openSettings();
    model.addFavourite ("/p/B.Q482preset");
    closeSettings();

    openSettings();
    EXPECT_EQ (model.favourites, list ({ "/p/B.Q482preset" }));

    // The damaged text must survive the write in a file of its own beside the new one, and exactly
    // once although the settings were opened three times.
    const auto kept = settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.unreadable*");
    ASSERT_EQ (kept.size(), 1);
    EXPECT_EQ (kept[0].loadFileAsString(), corrupt);
}

TEST (FavouritesWithoutFile, OperationsStayInMemory)
{
    TemporaryHome home;
    MListBoxModel model;
    // Added straight to the list, so that loading without a file has something to clear.
    model.favourites.add ("/p/A.Q482preset");

    model.loadFavourites();
    EXPECT_TRUE (model.favourites.isEmpty());

    model.addFavourite ("/p/B.Q482preset");
    EXPECT_TRUE (model.isFavourite ("/p/B.Q482preset"));
    model.removeFavourite ("/p/b.q482preset");
    EXPECT_TRUE (model.favourites.isEmpty());

    EXPECT_TRUE (home.folder.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}
