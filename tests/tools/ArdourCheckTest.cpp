// Ardour 7 (Debian's ardour7-lua, headless) with the built binaries on a track, through
// tools/lv2/ardour-check.sh; skipped when Ardour is not installed.

#include <gtest/gtest.h>

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"

#include <cstdlib>
#include <map>

namespace
{
// A plug-in built with AddressSanitizer needs the sanitizer's runtime loaded first, which an
// uninstrumented host such as Ardour does not have; this program is built like the plug-in.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pluginIsInstrumented = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool pluginIsInstrumented = true;
#else
constexpr bool pluginIsInstrumented = false;
#endif
#else
constexpr bool pluginIsInstrumented = false;
#endif

juce::File environmentFolder (const char* name)
{
    if (auto* dir = std::getenv (name))
        return juce::File (juce::String::fromUTF8 (dir));

    return juce::File::getCurrentWorkingDirectory();
}

// Runs the check; returns each control's name and value as Ardour shows them. ardourMissing:
// Ardour cannot run the plug-in here (not installed, or the binary is instrumented).
std::map<juce::String, double> controlsInArdour (const juce::String& format, bool& ardourMissing)
{
    const auto script = environmentFolder ("Q482_SOURCE_DIR").getChildFile ("tools/lv2/ardour-check.sh");
    juce::ChildProcess child;
    std::map<juce::String, double> controls;
    ardourMissing = pluginIsInstrumented;

    if (pluginIsInstrumented)
        return controls;

    if (! child.start (juce::StringArray { "/bin/bash", script.getFullPathName(), format,
                                           environmentFolder ("Q482_BUILD_DIR").getFullPathName() },
                       juce::ChildProcess::wantStdOut))
    {
        ADD_FAILURE() << "cannot run " << script.getFullPathName();
        return controls;
    }

    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);

    if (child.getExitCode() == 77)
    {
        ardourMissing = true;
        return controls;
    }

    EXPECT_EQ ((int) child.getExitCode(), 0) << output;

    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.containsChar ('\t'))
            controls[line.upToFirstOccurrenceOf ("\t", false, false)] = line.fromFirstOccurrenceOf ("\t", false, false).getDoubleValue();

    return controls;
}
} // namespace

// The VST3's controls in Ardour show the plug-in's own values (those of its "Default" preset).
TEST (ArdourCheck, Vst3ControlsShowThePluginsValues)
{
    bool ardourMissing = false;
    const auto controls = controlsInArdour ("VST3", ardourMissing);

    if (ardourMissing)
        GTEST_SKIP() << "ardour7-lua is not installed (Debian package ardour), or the plug-in is built with a sanitizer";

    const auto home = juce::File::createTempFile ("q482-ardour-home");
    ASSERT_TRUE (home.createDirectory());
    const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    auto processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    setenv ("HOME", oldHome.toRawUTF8(), 1);
    home.deleteRecursively();

    for (auto* parameter : processor->getParameters())
    {
        const auto name = parameter->getName (100);
        const auto found = controls.find (name);

        if (found == controls.end())
            ADD_FAILURE() << "Ardour shows no control " << name;
        else
            EXPECT_NEAR (found->second, parameter->getValue(), 1.0e-4) << name;
    }
}

// Ardour loads the LV2 and offers one control per parameter. Their values are not compared:
// Ardour 7 shows for an LV2 parameter property only a value it has set itself, never one the
// plug-in reports, so every one reads 0 until the host changes it.
TEST (ArdourCheck, Lv2OffersEveryParameterAsAControl)
{
    bool ardourMissing = false;
    const auto controls = controlsInArdour ("LV2", ardourMissing);

    if (ardourMissing)
        GTEST_SKIP() << "ardour7-lua is not installed (Debian package ardour), or the plug-in is built with a sanitizer";

    const juce::String prefix = juce::String ("property-") + JucePlugin_LV2URI + ":";
    int properties = 0;

    for (const auto& [name, value] : controls)
        properties += name.startsWith (prefix) ? 1 : 0;

    for (const auto* id : ParameterIds::inLayoutOrder)
        EXPECT_EQ (controls.count (prefix + id), 1u) << id;

    EXPECT_EQ (properties, ParameterIds::numParameters);
}
