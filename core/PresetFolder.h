#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

// Where the preset files live, and the "Default" preset kept there.
class PresetFolder
{
public:
    PresetFolder();

    // Writes the "Default" preset when the folder holds none (or an empty one, which a full
    // disk left), then loads it into the processor. parameterState must be set first.
    void scanPresetFolder (PluginProcessor& processor);

    // Loads the "Default" preset of the folder into the processor, if there is one that reads;
    // otherwise the processor's state stays as it is.
    void loadDefaultPreset (PluginProcessor& processor);

    // Returns the list unchanged when it holds a "Default" preset that is not empty; otherwise
    // writes one from the current state and appends it. A failed write leaves no file.
    juce::Array<juce::File> writeDefaultPreset (juce::Array<juce::File> files);

    // Appends every preset file at any depth below the folder, after deleting what interrupted
    // writes left there (their hidden temporary files, once old and held by no writer: a save
    // another instance runs keeps its own) and "._" companion files that hold no preset. Other
    // files whose names begin with a dot are the user's and stay.
    juce::Array<juce::File> findPresetFiles (juce::Array<juce::File> files) const;

    // PresetPaths::presetsFolder() at construction; the empty File when there is no documents
    // folder, and then nothing is scanned, written or deleted.
    juce::File presetsFolder;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;

private:
    void loadDefaultPreset (PluginProcessor& processor, const juce::Array<juce::File>& files);
};
