#pragma once

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "editor/PluginGUI.h"

#include "common/Display.h"
#include "common/ProcessorHelpers.h"
#include "common/MessageLoop.h"
#include "common/TemporaryHome.h"

#include <memory>
#include <optional>

namespace paneltest
{
using testsupport::hasDisplay;
using testsupport::pumpMessages;
using testsupport::TemporaryHome;
using testsupport::tolerateXErrors;

// A desktop of a known size and no pointer, so size rules do not depend on the machine.
inline PluginEditor::Environment fixedEnvironment (juce::Rectangle<int> displayArea = { 0, 0, 1920, 1040 })
{
    PluginEditor::Environment env;
    env.displayUserArea = [displayArea] { return displayArea; };
    env.mousePosition = []() -> std::optional<juce::Point<int>> { return std::nullopt; };
    return env;
}

inline float parameterValue (PluginProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

using testsupport::setParameter;

// A mouse event from the main pointer on a component, pressed at the given position now.
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods, int clicks)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, clicks, false };
}

// One processor in a temporary home, as the host would make it.
class ProcessorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<TemporaryHome>();
        processor = std::make_unique<PluginProcessor>();
    }

    void TearDown() override
    {
        processor.reset();
        home.reset();
        juce::ModifierKeys::currentModifiers = {};
    }

    juce::File presetsFolder() const { return processor->presetFolder.presetsFolder; }

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<PluginProcessor> processor;
};
} // namespace paneltest
