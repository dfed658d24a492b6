#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

// Where the preset files live, and the "Default" preset kept there.
class PresetFolder
{
public:
    PresetFolder();

    // Writes the "Default" preset when the folder holds none, then loads it into the processor.
    // parameterState and undoManager must be set first.
    void scanPresetFolder (PluginProcessor& processor);

    // Loads the "Default" preset of the folder into the processor, if there is one that reads;
    // otherwise the processor's state stays as it is.
    void loadDefaultPreset (PluginProcessor& processor);

    // Returns the list unchanged when it holds a "Default" preset; otherwise writes one from the
    // current state and appends it.
    juce::Array<juce::File> writeDefaultPreset (juce::Array<juce::File> files);

    // Appends every preset file at any depth below the folder, after deleting the "._" style
    // leftovers whose names begin with a dot.
    juce::Array<juce::File> findPresetFiles (juce::Array<juce::File> files) const;

    // PresetPaths::presetsFolder() at construction; the empty File when there is no documents
    // folder, and then nothing is scanned, written or deleted.
    juce::File presetsFolder;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    juce::UndoManager* undoManager = nullptr;

private:
    void loadDefaultPreset (PluginProcessor& processor, const juce::Array<juce::File>& files);
};
