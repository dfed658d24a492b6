#include <gtest/gtest.h>

#include "presets/FavoritesStore.h"
#include "presets/MListBoxModel.h"
#include "common/FullDisk.h"
#include "common/MessageLoop.h"
#include "common/PresetFiles.h"
#include "common/StringPrinters.h"
#include "common/TemporaryHome.h"

using testsupport::TemporaryHome;

#include <functional>
#include <memory>
#include <vector>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
        model.onFavouritesFailure = [this] (const juce::String& title, const juce::String& message) { reports.add (title + ": " + message); };
        model.favouritesFile = nullptr;
        settings = std::make_unique<FavouritesStore> (settingsFile());
        model.favouritesFile = settings.get();
        model.loadFavourites();
    }

    void closeSettings()
    {
        model.favouritesFile = nullptr;
        settings.reset();
    }

    // The value as the file on disk holds it.
    juce::String storedValue() const
    {
        if (auto xml = juce::parseXML (settingsFile()))
            if (auto* value = xml->getChildByAttribute ("name", favouritesKey))
                return value->getStringAttribute ("val");

        return "<missing>";
    }

    // The files in the settings file's folder, sorted: no temporary file may be left there.
    juce::StringArray filesBesideSettings() const
    {
        auto names = testsupport::fileNamesOf (settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*"));
        names.sort (false);
        return names;
    }

    TemporaryHome home;
    MListBoxModel model;
    std::unique_ptr<FavouritesStore> settings;
    juce::StringArray reports; // what the model asked to be shown in a message box
};
} // namespace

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
    EXPECT_EQ (options.millisecondsBeforeSaving, 200);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.processLock, nullptr);
    EXPECT_EQ (options.getDefaultFile(),
               home.folder.getChildFile (".config/Vantorel/Q482 Zentha_Presets.settings"));
    EXPECT_EQ (FavouritesStore::defaultFile(), options.getDefaultFile());
}

TEST (FavouritesText, LoadingRules)
{
    struct Case
    {
        const char* stored;
        juce::StringArray expected;
    };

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
    const auto longAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    ASSERT_TRUE (settingsFile().setLastModificationTime (longAgo));

    model.addFavourite ("/p/Lead.Q482preset");
    EXPECT_EQ (model.favourites.size(), 1);
    EXPECT_EQ (settingsFile().getLastModificationTime().toMilliseconds() / 1000, longAgo.toMilliseconds() / 1000)
        << "an unchanged list must not rewrite the file";

    model.addFavourite ("/P/LEAD.Q482preset");
    EXPECT_EQ (model.favourites, list ({ "/p/Lead.Q482preset", "/P/LEAD.Q482preset" }));
    EXPECT_TRUE (model.isFavourite ("/P/LEAD.Q482preset"));
    EXPECT_FALSE (model.isFavourite ("/p/lead.Q482preset"));

    closeSettings();
    openSettings();
    EXPECT_EQ (model.favourites, list ({ "/p/Lead.Q482preset" })) << "the later case duplicate is dropped on loading";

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

    const auto kept = settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.unreadable*");
    ASSERT_EQ (kept.size(), 1);
    EXPECT_EQ (kept[0].loadFileAsString(), corrupt);
}

TEST (FavouritesWithoutFile, OperationsStayInMemory)
{
    TemporaryHome home;
    MListBoxModel model;
    model.favourites.add ("/p/A.Q482preset");

    model.loadFavourites();
    EXPECT_TRUE (model.favourites.isEmpty());

    model.addFavourite ("/p/B.Q482preset");
    EXPECT_TRUE (model.isFavourite ("/p/B.Q482preset"));
    model.removeFavourite ("/p/b.q482preset");
    EXPECT_TRUE (model.favourites.isEmpty());

    EXPECT_TRUE (home.folder.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

// Two plug-in instances keep one favourites file: each change re-reads it and applies only
// itself, so neither loses what the other did meanwhile.
TEST_F (FavouritesFileTest, TwoStoresOnOneFileKeepEachOthersChanges)
{
    openSettings();
    FavouritesStore otherStore (settingsFile());
    MListBoxModel other;
    other.favouritesFile = &otherStore;
    other.loadFavourites();

    model.addFavourite ("/p/A.Q482preset");
    other.addFavourite ("/p/B.Q482preset");
    EXPECT_EQ (storedValue(), "/p/A.Q482preset\n/p/B.Q482preset");
    EXPECT_EQ (other.favourites, list ({ "/p/A.Q482preset", "/p/B.Q482preset" }));

    model.addFavourite ("/p/C.Q482preset");
    other.removeFavourite ("/p/a.q482preset");
    EXPECT_EQ (storedValue(), "/p/B.Q482preset\n/p/C.Q482preset");

    model.favouritesMoved ("/p/C.Q482preset", "/q/C.Q482preset");
    EXPECT_EQ (storedValue(), "/p/B.Q482preset\n/q/C.Q482preset");
    EXPECT_EQ (model.favourites, list ({ "/p/B.Q482preset", "/q/C.Q482preset" }));
    other.favouritesFile = nullptr;
}

#if ! JUCE_WINDOWS
// The same between processes: children that each add their own favourites at the same time
// lose none of each other's.
TEST_F (FavouritesFileTest, ChangesFromSeveralProcessesAtOnceAllSurvive)
{
    constexpr int children = 3, perChild = 25;
    std::vector<pid_t> pids;

    for (int c = 0; c < children; ++c)
    {
        const auto pid = ::fork();
        ASSERT_GE (pid, 0);

        if (pid == 0)
        {
            FavouritesStore store (settingsFile());

            for (int i = 0; i < perChild; ++i)
            {
                const auto path = "/p/" + juce::String (c) + "-" + juce::String (i) + ".Q482preset";
                store.update ([path] (juce::StringArray& favourites) { favourites.add (path); });
            }

            // A change that found the lock held by a sibling for long waits in the store.
            while (store.hasDeferredChanges())
            {
                store.retryDeferred();
                juce::Thread::sleep (5);
            }

            ::_exit (0);
        }

        pids.push_back (pid);
    }

    for (auto pid : pids)
    {
        int status = 0;
        ASSERT_EQ (::waitpid (pid, &status, 0), pid);
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
    }

    openSettings();
    EXPECT_EQ (model.favourites.size(), children * perChild);
}
#endif

// The lock lives beside the favourites file, in the user's own folder: in a folder shared by
// all users (as /var/tmp) another user could take it first and stop everybody's favourites.
TEST_F (FavouritesFileTest, TheLockLivesBesideTheFavouritesFile)
{
    openSettings();
    model.addFavourite ("/p/A.Q482preset");

    EXPECT_EQ (filesBesideSettings(), list ({ "favourites.settings", "favourites.settings.lock" }));
    EXPECT_EQ (storedValue(), juce::String ("/p/A.Q482preset"));
}

#if ! JUCE_WINDOWS
// While another process holds the lock, a star click costs at most a short wait: the star
// shows at once, nothing is written without the lock, and the change is stored as soon as
// the lock is free.
TEST_F (FavouritesFileTest, AHeldLockDelaysTheChangeButDoesNotBlockOrLoseIt)
{
    openSettings();
    model.addFavourite ("/p/A.Q482preset");

    int held[2], release[2];
    ASSERT_EQ (::pipe (held), 0);
    ASSERT_EQ (::pipe (release), 0);
    const auto lockPath = settingsFile().getSiblingFile ("favourites.settings.lock").getFullPathName();

    const auto pid = ::fork();
    ASSERT_GE (pid, 0);

    if (pid == 0)
    {
        ::close (held[0]);
        ::close (release[1]);
        const int fd = ::open (lockPath.toRawUTF8(), O_RDWR | O_CREAT, 0600);
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;

        if (fd < 0 || ::fcntl (fd, F_SETLKW, &whole) != 0)
            ::_exit (1);

        char byte = 'h';
        (void) ::write (held[1], &byte, 1);
        (void) ::read (release[0], &byte, 1); // until the parent says so (or ends)
        ::_exit (0);
    }

    // Only the child writes to "held" and reads "release": its end closes either pipe.
    ::close (held[1]);
    ::close (release[0]);
    char byte = 0;
    ASSERT_EQ (::read (held[0], &byte, 1), 1) << "the other process could not take the lock";

    const auto started = juce::Time::getMillisecondCounterHiRes();
    model.addFavourite ("/p/B.Q482preset");
    const auto clickMilliseconds = juce::Time::getMillisecondCounterHiRes() - started;

    EXPECT_LT (clickMilliseconds, 1000.0) << "the click waited for the lock";
    EXPECT_TRUE (model.isFavourite ("/p/B.Q482preset"));
    EXPECT_EQ (storedValue(), juce::String ("/p/A.Q482preset")) << "written without the lock";

    byte = 'r';
    EXPECT_EQ (::write (release[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ (::waitpid (pid, &status, 0), pid);
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);

    for (const auto end = juce::Time::getMillisecondCounter() + 10000;
         storedValue() != "/p/A.Q482preset\n/p/B.Q482preset" && juce::Time::getMillisecondCounter() < end;)
        testsupport::pumpMessages (20);

    EXPECT_EQ (storedValue(), juce::String ("/p/A.Q482preset\n/p/B.Q482preset"));
    EXPECT_EQ (model.favourites, list ({ "/p/A.Q482preset", "/p/B.Q482preset" }));
    EXPECT_TRUE (reports.isEmpty()) << reports.joinIntoString ("; ");

    ::close (held[0]);
    ::close (release[1]);
}
#endif

// A star click on a full disk (files cannot grow past 16 bytes here) keeps the favourites file
// as it was, and no temporary file is left beside it.
TEST_F (FavouritesFileTest, AFailedSaveKeepsTheFavouritesFile)
{
    openSettings();
    model.addFavourite ("/p/A.Q482preset");
    const auto before = settingsFile().loadFileAsString();

    {
        testsupport::FullDisk fullDisk (16);

        if (! fullDisk.isActive())
            GTEST_SKIP() << "file sizes cannot be limited here";

        model.addFavourite ("/p/B.Q482preset");
    }

    EXPECT_EQ (settingsFile().loadFileAsString(), before);
    EXPECT_EQ (model.favourites, list ({ "/p/A.Q482preset" }));
    EXPECT_EQ (filesBesideSettings(), list ({ "favourites.settings", "favourites.settings.lock" }));
    EXPECT_EQ (reports, list ({ "Add to Favorites: Couldn't save the favorites file." }));
}

#if ! JUCE_WINDOWS
// A favourites file that exists but cannot be read at the moment (here: no read permission)
// is neither set aside nor replaced, and the list shown stays as it was.
TEST_F (FavouritesFileTest, AFileThatCannotBeReadIsLeftAsItIs)
{
    openSettings();

    for (auto* path : { "/p/A.Q482preset", "/p/B.Q482preset", "/p/C.Q482preset", "/p/D.Q482preset" })
        model.addFavourite (path);

    const auto before = settingsFile().loadFileAsString();
    ASSERT_EQ (::chmod (settingsFile().getFullPathName().toRawUTF8(), 0), 0);
    // The folder stays open to the child: only the file itself cannot be read.
    ASSERT_EQ (::chmod (settingsFile().getParentDirectory().getFullPathName().toRawUTF8(), 0777), 0);

    // The superuser reads any file: the change runs in a child that gives that up.
    const auto pid = ::fork();
    ASSERT_GE (pid, 0);

    if (pid == 0)
    {
        if (::geteuid() == 0 && ::setuid (65534) != 0)
            ::_exit (100);

        model.addFavourite ("/p/E.Q482preset");
        const auto said = reports == list ({ "Add to Favorites: Couldn't read the favorites file, so nothing was changed." });
        ::_exit ((model.favourites.size() == 4 ? 0 : 1) | (said ? 0 : 2));
    }

    int status = 0;
    ASSERT_EQ (::waitpid (pid, &status, 0), pid);
    ASSERT_TRUE (WIFEXITED (status));

    if (WEXITSTATUS (status) == 100)
        GTEST_SKIP() << "no user without read permission here";

    EXPECT_EQ (WEXITSTATUS (status) & 1, 0) << "the list shown changed";
    EXPECT_EQ (WEXITSTATUS (status) & 2, 0) << "the failure was not reported";

    ::chmod (settingsFile().getFullPathName().toRawUTF8(), 0644);
    EXPECT_EQ (settingsFile().loadFileAsString(), before);
    EXPECT_EQ (filesBesideSettings(), list ({ "favourites.settings", "favourites.settings.lock" }));
}
#endif

// The linear duplicate step keeps the first of every case-insensitive group in file order.
TEST (FavouritesText, ManyDuplicatesKeepTheFirstOfEach)
{
    juce::StringArray stored;

    for (int i = 0; i < 3000; ++i)
        stored.add ("/p/" + juce::String (i % 1000) + (i < 1000 ? "/a" : "/A"));

    const auto loaded = parseFavouritesText (joinFavourites (stored));
    ASSERT_EQ (loaded.size(), 1000);
    EXPECT_EQ (loaded[0], "/p/0/a");
    EXPECT_EQ (loaded[999], "/p/999/a");
}

namespace
{
struct HostileSettingsCase
{
    const char* name;
    std::function<bool (const juce::File&)> make; // false: cannot be made here (skipped)
};

bool writeText (const juce::File& file, const juce::String& text) { return file.replaceWithText (text); }

juce::String deeplyNested (int depth)
{
    juce::String text ("<PROPERTIES>");

    for (int i = 0; i < depth; ++i)
        text << "<a>";

    return text;
}

// clang-format off
const HostileSettingsCase hostileSettingsCases[] {
    { "recursive entity", [] (const juce::File& f) { return writeText (f, "<!DOCTYPE PROPERTIES [<!ENTITY a \"x&a;\">]><PROPERTIES><VALUE name=\"favoritePresets\" val=\"&a;\"/></PROPERTIES>"); } },
    { "deep nesting", [] (const juce::File& f) { return writeText (f, deeplyNested (60000)); } },
    { "processing instruction loop", [] (const juce::File& f) { return writeText (f, "<PROPERTIES><?" "?>></PROPERTIES>"); } },
    { "truncated reference", [] (const juce::File& f) { return writeText (f, "<PROPERTIES>&#x"); } },
    { "other root", [] (const juce::File& f) { return writeText (f, "<OTHER><VALUE name=\"favoritePresets\" val=\"/p/X.Q482preset\"/></OTHER>"); } },
   #if ! JUCE_WINDOWS
    { "huge sparse file", [] (const juce::File& f)
      {
          return f.create().wasOk() && ::truncate (f.getFullPathName().toRawUTF8(), (off_t) 64 << 30) == 0;
      } },
    { "named pipe", [] (const juce::File& f) { return ::mkfifo (f.getFullPathName().toRawUTF8(), 0644) == 0; } },
   #endif
};
// clang-format on
} // namespace

// A favourites file that is hostile or no settings file at all loads as an empty list without
// crashing, hanging or exhausting memory, and is set aside, never lost, at the next change.
TEST_F (FavouritesFileTest, AHostileFileLoadsEmptyAndIsSetAsideAtTheNextChange)
{
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());

    for (const auto& c : hostileSettingsCases)
    {
        SCOPED_TRACE (c.name);

        if (! c.make (settingsFile()))
            continue;

        const auto size = settingsFile().getSize();

        openSettings();
        EXPECT_TRUE (model.favourites.isEmpty());

        model.addFavourite ("/p/B.Q482preset");
        closeSettings();

        openSettings();
        EXPECT_EQ (model.favourites, list ({ "/p/B.Q482preset" }));
        closeSettings();

        const auto kept = settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.unreadable*");
        ASSERT_EQ (kept.size(), 1);
        EXPECT_EQ (kept[0].getSize(), size);

        for (const auto& f : settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*"))
            f.deleteFile();
    }
}
