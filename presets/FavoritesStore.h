#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The per-user settings file that keeps the favourite presets, and the text form of the list.

// Key of the favourites list inside the settings file.
extern const char* const favouritesKey;

// Options of the favourites settings file: "Q482 Zentha_Presets.settings" in the folder
// "Vantorel" of the user's settings (on Linux ~/.config/Vantorel, where per-user settings go).
juce::PropertiesFile::Options makeFavouritesFileOptions();

// The favourites list as stored: lines split at LF, CR LF or a lone CR; blank lines dropped;
// later case-insensitive duplicates dropped; every other line kept exactly as written.
juce::StringArray parseFavouritesText (const juce::String& storedText);

// The stored text of a list: the paths joined with single line feeds.
juce::String joinFavourites (const juce::StringArray& favourites);
