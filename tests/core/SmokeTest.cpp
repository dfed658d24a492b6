/*
 * Constructs the processor under JUCE's initialiser and checks its reported name.
 */
#include <gtest/gtest.h>
#include "core/PluginProcessor.h"

TEST (Smoke, ProcessorHasName)
{
    juce::ScopedJuceInitialiser_GUI gui;
    PluginProcessor p;
    EXPECT_EQ (p.getName(), juce::String ("Q482 Zentha"));
}
