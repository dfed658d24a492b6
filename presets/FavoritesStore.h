#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "platform/FileLock.h"

#include <functional>
#include <vector>

// The per-user settings file that keeps the favourite presets, and the text form of the list.

// Key of the favourites list inside the settings file.
extern const char* const favouritesKey;

// Options of the favourites settings file: "Q482 Zentha_Presets.settings" in the maker's folder
// (makerFolderName) of the user's settings (on Linux ~/.config/Vantorel, where per-user settings go).
juce::PropertiesFile::Options makeFavouritesFileOptions();

// The favourites list as stored: lines split at LF, CR LF or a lone CR; blank lines dropped;
// later case-insensitive duplicates dropped; every other line kept exactly as written.
juce::StringArray parseFavouritesText (const juce::String& storedText);

// Drops every entry equal, ignoring case, to an earlier one.
void removeDuplicateFavourites (juce::StringArray& favourites);

// The stored text of a list: the paths joined with single line feeds.
juce::String joinFavourites (const juce::StringArray& favourites);

// The path after a file or folder moved from one path to another: the new path for the item
// itself or anything below it, else the path unchanged.
juce::String pathAfterMove (const juce::String& path, const juce::String& from, const juce::String& to);

// The favourites settings file, in the toolkit's XML properties format (root "PROPERTIES",
// one "VALUE" element with "name" and "val" per key). The file comes from outside the program
// and is read with the same bounds and checks as a state chunk, never by the toolkit's
// properties parser. Several plug-in instances, also in other processes, share it: every change
// re-reads the file and applies only itself, under a lock that all of them take. The lock is a
// file beside the settings file (lockFileFor), in the user's own folder.
class FavouritesStore
{
public:
    explicit FavouritesStore (const juce::File& settingsFile);

    // The store in the user's settings folder.
    static juce::File defaultFile();

    const juce::File& getFile() const noexcept { return file; }

    // The file the inter-process lock is kept on: beside the settings file.
    static juce::File lockFileFor (const juce::File& settingsFile);

    // How long a change waits for a lock another process holds before it is deferred.
    static constexpr int lockWaitMilliseconds = 150;

    // The stored list; a missing, unreadable or hostile file gives an empty list and is left
    // as it is.
    juce::StringArray read() const;

    struct Update
    {
        // clang-format off
        enum class Outcome { stored, unreadable, notWritten, deferred };
        // clang-format on
        Outcome outcome;
        juce::StringArray favourites; // the list as stored now; empty when unreadable
    };

    using Change = std::function<void (juce::StringArray&)>;

    // Re-reads the stored list, applies the change to it and writes the result when it differs
    // (other keys of the file are kept). A file that was read and is corrupt or hostile is
    // first set aside beside the new one, never lost. A file that exists but cannot be read at
    // the moment (permissions) is left as it is and nothing is written: unreadable.
    // notWritten: the write failed and the file is as it was.
    // deferred: another process held the lock for lockWaitMilliseconds; the change waits in
    // this store (a copy of it: it must not refer to the caller's locals) and favourites is the
    // stored list with the waiting changes applied. retryDeferred() or the next update applies
    // the waiting changes first, in order.
    Update update (const Change& change);

    bool hasDeferredChanges() const noexcept { return ! deferred.empty(); }

    // Applies the waiting changes if the lock can be taken at once (never blocks): deferred
    // again while it is still held. Once the lock has been held for longer than any change
    // takes (the holder is stuck, not writing), the changes are applied without it, so a click
    // is never lost to a stuck process.
    Update retryDeferred();

    // A last try for waiting changes: they are applied if the lock comes free in a moment.
    ~FavouritesStore();

private:
    // clang-format off
    enum class Contents { missing, readable, corrupt, unreadable };
    // clang-format on
    Contents load (juce::StringArray& favourites, std::unique_ptr<juce::XmlElement>& document) const;
    bool write (std::unique_ptr<juce::XmlElement> document, const juce::StringArray& favourites) const;
    bool setAside() const;

    // Takes the lock (waiting at most maxWaitMilliseconds) and applies the waiting changes.
    Update applyDeferred (int maxWaitMilliseconds, bool mayGoWithoutLock);

    const juce::File file;
    platform::FileLock processLock;
    std::vector<Change> deferred;   // oldest first
    juce::uint32 deferredSince = 0; // when the lock was first found held for them

    JUCE_DECLARE_NON_COPYABLE (FavouritesStore)
};
