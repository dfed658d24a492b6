#pragma once

#include <juce_core/juce_core.h>

// Drag descriptions inside the preset browser: a juce::DynamicObject in a juce::var.
// A folder drag is { "kind": "dir", "path": <full path> },
// a preset drag { "kind": "files", "paths": [ <full path>, ... ] }.

juce::var makeDirDescription (const juce::String& path);
juce::var makeFilesDescription (const juce::StringArray& paths);

// False, leaving paths untouched, unless the description is a preset drag with at least
// one usable absolute path. Relative paths are dropped.
bool parseFilesDescription (const juce::var& description, juce::StringArray& paths);

// False, leaving path untouched, unless the description is a folder drag. A missing or
// relative "path" gives an empty path.
bool parseDirDescription (const juce::var& description, juce::String& path);

// An existing file with the preset extension (any case) that is not the "Default" preset.
bool isMovablePresetFile (const juce::File& file);
