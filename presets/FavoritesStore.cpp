#include "presets/FavoritesStore.h"

#include "core/Constants.h"
#include "platform/BoundedFileRead.h"
#include "platform/FileOps.h"
#include "platform/SafeFileWrite.h"
#include "platform/SafeXml.h"

#include <mutex>
#include <unordered_set>

const char* const favouritesKey = "favoritePresets";

namespace
{
const char* const fileTag = "PROPERTIES";
const char* const valueTag = "VALUE";
const char* const nameAttribute = "name";
const char* const valueAttribute = "val";

// Thousands of favourites are a few hundred kilobytes.
constexpr size_t maxSettingsFileBytes = (size_t) 16 << 20;

// Longer than any change holds the lock: a holder past this is stuck, not writing.
constexpr juce::uint32 stuckHolderMilliseconds = 5000;

// Instances of this process serialise here: the inter-process lock is not exclusive within
// one process.
std::mutex withinProcess;

// Text from outside the program goes through the checked parse only.
std::unique_ptr<juce::XmlElement> parseSettingsText (const juce::MemoryBlock& bytes)
{
    platform::XmlLimits limits;
    limits.maxBytes = maxSettingsFileBytes;
    return platform::parseUntrustedXml (bytes.getData(), bytes.getSize(), limits);
}
} // namespace

juce::PropertiesFile::Options makeFavouritesFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = productFolderName + "_Presets";
    options.filenameSuffix = "settings";
#if JUCE_LINUX || JUCE_BSD
    // The toolkit puts the folder straight into the home folder on Linux.
    options.folderName = ".config/" + makerFolderName;
#else
    options.folderName = makerFolderName;
#endif
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 200;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

void removeDuplicateFavourites (juce::StringArray& favourites)
{
    // One pass with a set of lower-cased paths: a long list must not take quadratic time.
    std::unordered_set<juce::String> seen;
    seen.reserve ((size_t) favourites.size());
    juce::StringArray result;

    for (const auto& path : favourites)
        if (seen.insert (path.toLowerCase()).second)
            result.add (path);

    favourites = std::move (result);
}

juce::StringArray parseFavouritesText (const juce::String& storedText)
{
    // addLines splits at LF and CR LF; a lone CR is turned into a line feed first.
    juce::StringArray lines;
    lines.addLines (storedText.replace ("\r\n", "\n").replaceCharacter ('\r', '\n'));

    juce::StringArray result;

    for (const auto& line : lines)
        if (line.trim().isNotEmpty())
            result.add (line);

    removeDuplicateFavourites (result);
    return result;
}

juce::String joinFavourites (const juce::StringArray& favourites)
{
    return favourites.joinIntoString ("\n");
}

juce::String pathAfterMove (const juce::String& path, const juce::String& from, const juce::String& to)
{
    if (from.isEmpty())
        return path;

#if JUCE_WINDOWS
    const bool same = path.equalsIgnoreCase (from);
    const bool below = path.startsWithIgnoreCase (juce::File::addTrailingSeparator (from));
#else
    const bool same = path == from;
    const bool below = path.startsWith (juce::File::addTrailingSeparator (from));
#endif

    if (same)
        return to;

    if (below)
        return juce::File::addTrailingSeparator (to) + path.substring (juce::File::addTrailingSeparator (from).length());

    return path;
}

//==============================================================================
FavouritesStore::FavouritesStore (const juce::File& settingsFile)
    : file (settingsFile), processLock (lockFileFor (settingsFile))
{
}

FavouritesStore::~FavouritesStore()
{
    // Waiting changes get a moment for the lock to come free; only a stuck holder costs them.
    if (hasDeferredChanges())
        applyDeferred (1000, false);
}

juce::File FavouritesStore::lockFileFor (const juce::File& settingsFile)
{
    return settingsFile.getSiblingFile (settingsFile.getFileName() + ".lock");
}

juce::File FavouritesStore::defaultFile()
{
    return makeFavouritesFileOptions().getDefaultFile();
}

FavouritesStore::Contents FavouritesStore::load (juce::StringArray& favourites,
                                                 std::unique_ptr<juce::XmlElement>& document) const
{
    favourites.clear();
    document.reset();

    if (file.getFullPathName().isEmpty())
        return Contents::missing;

    juce::MemoryBlock bytes;

    switch (platform::readRegularFile (file, maxSettingsFileBytes, bytes))
    {
        // clang-format off
        case platform::FileReadResult::ok:              break;
        case platform::FileReadResult::missing:         return file.isSymbolicLink() ? Contents::unreadable : Contents::missing;
        case platform::FileReadResult::notRegularFile:
        case platform::FileReadResult::tooLarge:        return Contents::corrupt;
        case platform::FileReadResult::readFailed:      return Contents::unreadable;
            // clang-format on
    }

    document = parseSettingsText (bytes);

    if (document == nullptr || ! document->hasTagName (fileTag))
    {
        document.reset();
        return Contents::corrupt;
    }

    // As the toolkit reads it: the last entry of the key counts, and a value stored as an
    // XML element counts as that element's text.
    juce::String stored;

    for (auto* value : document->getChildWithTagNameIterator (valueTag))
        if (value->getStringAttribute (nameAttribute) == favouritesKey)
            stored = value->getFirstChildElement() != nullptr
                         ? value->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                         : value->getStringAttribute (valueAttribute);

    favourites = parseFavouritesText (stored);
    return Contents::readable;
}

juce::StringArray FavouritesStore::read() const
{
    juce::StringArray favourites;
    std::unique_ptr<juce::XmlElement> document;
    load (favourites, document);
    return favourites;
}

bool FavouritesStore::setAside() const
{
    const auto aside = file.getSiblingFile (file.getFileName() + ".unreadable").getNonexistentSibling (false);
    return platform::moveNoReplace (file, aside);
}

bool FavouritesStore::write (std::unique_ptr<juce::XmlElement> document, const juce::StringArray& favourites) const
{
    if (document == nullptr)
        document = std::make_unique<juce::XmlElement> (fileTag);

    juce::XmlElement* entry = nullptr;

    for (int i = document->getNumChildElements(); --i >= 0;)
    {
        auto* value = document->getChildElement (i);

        if (! value->hasTagName (valueTag) || value->getStringAttribute (nameAttribute) != favouritesKey)
            continue;

        if (entry == nullptr)
            entry = value;
        else
            document->removeChildElement (value, true);
    }

    if (entry == nullptr)
    {
        entry = document->createNewChildElement (valueTag);
        entry->setAttribute (nameAttribute, favouritesKey);
    }

    entry->deleteAllChildElements();
    entry->setAttribute (valueAttribute, joinFavourites (favourites));

    // Every byte checked on the way to a temporary file, which only then replaces the old one:
    // the toolkit's own file write does not notice a disk that filled up.
    juce::MemoryOutputStream text;
    document->writeTo (text, {});

    return file.getParentDirectory().createDirectory().wasOk()
           && platform::replaceFileContent (file, text.getData(), text.getDataSize());
}

FavouritesStore::Update FavouritesStore::update (const Change& change)
{
    deferred.push_back (change);
    return applyDeferred (lockWaitMilliseconds, false);
}

FavouritesStore::Update FavouritesStore::retryDeferred()
{
    if (deferred.empty())
        return { Update::Outcome::stored, read() };

    return applyDeferred (0, juce::Time::getMillisecondCounter() - deferredSince > stuckHolderMilliseconds);
}

FavouritesStore::Update FavouritesStore::applyDeferred (int maxWaitMilliseconds, bool mayGoWithoutLock)
{
    const std::lock_guard<std::mutex> guard (withinProcess);

    // The lock file's folder is the settings file's: it must be there to hold the lock.
    if (file.getFullPathName().isNotEmpty())
        file.getParentDirectory().createDirectory();

    // A lock file that cannot be used at all (a read-only folder) leaves nothing to wait for:
    // the change goes ahead, and the write reports its own failure.
    const auto locked = processLock.enter (maxWaitMilliseconds);

    struct ExitLock
    {
        // clang-format off
        ~ExitLock() { lock.exit(); }
        // clang-format on
        platform::FileLock& lock;
    } exitLock { processLock };

    if (locked == platform::FileLock::Result::busy && ! mayGoWithoutLock)
    {
        // Shown as it will be stored; the click costs no more than the short wait.
        if (deferredSince == 0)
            deferredSince = juce::Time::getMillisecondCounter();

        auto shown = read();

        for (const auto& change : deferred)
            change (shown);

        return { Update::Outcome::deferred, shown };
    }

    const auto changes = std::move (deferred);
    deferred.clear();
    deferredSince = 0;

    juce::StringArray stored;
    std::unique_ptr<juce::XmlElement> document;
    const auto contents = load (stored, document);

    // Unread is not corrupt: whatever it holds stays where it is.
    if (contents == Contents::unreadable)
        return { Update::Outcome::unreadable, {} };

    auto changed = stored;

    for (const auto& change : changes)
        change (changed);

    if (contents == Contents::corrupt)
    {
        if (! setAside())
            return { Update::Outcome::notWritten, stored };

        document.reset();
    }
    else if (changed == stored)
    {
        return { Update::Outcome::stored, stored };
    }

    if (! write (std::move (document), changed))
        return { Update::Outcome::notWritten, stored };

    return { Update::Outcome::stored, changed };
}
