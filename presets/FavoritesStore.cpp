#include "presets/FavoritesStore.h"

#include "core/Constants.h"

const char* const favouritesKey = "favoritePresets";

juce::PropertiesFile::Options makeFavouritesFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = productFolderName + "_Presets";
    options.filenameSuffix = "settings";
   #if JUCE_LINUX || JUCE_BSD
    // The toolkit puts the folder straight into the home folder on Linux.
    options.folderName = ".config/Vantorel";
   #else
    options.folderName = "Vantorel";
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

juce::StringArray parseFavouritesText (const juce::String& storedText)
{
    // addLines splits at LF and CR LF; a lone CR is turned into a line feed first.
    juce::StringArray lines;
    lines.addLines (storedText.replace ("\r\n", "\n").replaceCharacter ('\r', '\n'));

    juce::StringArray result;

    for (const auto& line : lines)
        if (line.trim().isNotEmpty() && ! result.contains (line, true))
            result.add (line);

    return result;
}

juce::String joinFavourites (const juce::StringArray& favourites)
{
    return favourites.joinIntoString ("\n");
}
