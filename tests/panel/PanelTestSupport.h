#pragma once

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "editor/PluginGUI.h"

#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <string>

#if JUCE_MAJOR_VERSION >= 8
namespace juce::detail { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }
#else
namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }
#endif

namespace paneltest
{
// Runs the message loop for a while, so asynchronous clicks, callAsync and timers happen.
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    do
    {
       #if JUCE_MAJOR_VERSION >= 8
        const bool dispatched = juce::detail::dispatchNextMessageOnSystemQueue (true);
       #else
        const bool dispatched = juce::dispatchNextMessageOnSystemQueue (true);
       #endif

        if (! dispatched)
            juce::Thread::sleep (1);
    }
    while (juce::Time::getMillisecondCounter() < end);
}

inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// The toolkit installs its X error handler only in stand-alone applications; under Xvfb without a
// window manager, some window properties fail harmlessly, and Xlib's default handler would exit.
inline void tolerateXErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    if (auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD))
        if (auto setHandler = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler")))
            setHandler ([] (void*, void*) { return 0; });
}

// A fresh home folder for one test ($HOME and the XDG overrides), removed afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("q482-panel-home-", "", false)),
          previousHome (read ("HOME")),
          previousConfigHome (read ("XDG_CONFIG_HOME")),
          previousDataHome (read ("XDG_DATA_HOME"))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        ::unsetenv ("XDG_DATA_HOME");
    }

    ~TemporaryHome()
    {
        restore ("HOME", previousHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
        restore ("XDG_DATA_HOME", previousDataHome);
        folder.deleteRecursively (false);
    }

    const juce::File folder;

private:
    const std::optional<std::string> previousHome, previousConfigHome, previousDataHome;

    static std::optional<std::string> read (const char* name)
    {
        if (const auto* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void restore (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};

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

inline void setParameter (PluginProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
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
