// The README's examples of the command-line host, run as written: a newcomer copies them after
// the README's two commands, so each must work in the order shown and do what its words say.

#include <gtest/gtest.h>

#include "core/PluginProcessor.h"

#include <cstdlib>
#include <regex>
#include <string>

namespace
{
juce::File environmentFolder (const char* name)
{
    if (auto* dir = std::getenv (name))
        return juce::File (juce::String::fromUTF8 (dir));

    return {};
}

juce::File builtBundle (const juce::File& buildDir, const juce::String& format, const juce::String& bundleName)
{
    for (const auto& config : juce::RangedDirectoryIterator (buildDir.getChildFile ("Q482Zentha_artefacts"), false, "*",
                                                             juce::File::findDirectories))
        if (auto candidate = config.getFile().getChildFile (format).getChildFile (bundleName); candidate.exists())
            return candidate;

    return {};
}

// The first sh code block after the heading, lines joined where they end in a backslash.
juce::String codeBlockAfter (const juce::String& markdown, const juce::String& heading)
{
    const auto afterHeading = markdown.fromFirstOccurrenceOf ("\n" + heading + "\n", false, false);
    const auto block = afterHeading.fromFirstOccurrenceOf ("```sh\n", false, false).upToFirstOccurrenceOf ("\n```", false, false);
    return block.replace ("\\\n", " ");
}

// Every "--set id=text" of the commands, in order.
std::vector<std::pair<std::string, std::string>> valueTextSettings (const juce::String& commands)
{
    const std::string text = commands.toStdString();
    const std::regex setting (R"(--set\s+([A-Za-z0-9_]+)=(\S+))");
    std::vector<std::pair<std::string, std::string>> found;

    for (auto match = std::sregex_iterator (text.begin(), text.end(), setting); match != std::sregex_iterator(); ++match)
        found.emplace_back ((*match)[1].str(), (*match)[2].str());

    return found;
}

class ReadmeExamples : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto source = environmentFolder ("Q482_SOURCE_DIR");
        buildDir = environmentFolder ("Q482_BUILD_DIR");
        ASSERT_TRUE (source.getChildFile ("README.md").existsAsFile()) << "Q482_SOURCE_DIR names no source tree";
        hostCommands = codeBlockAfter (source.getChildFile ("README.md").loadFileAsString(), "## The command-line host");
        ASSERT_TRUE (hostCommands.contains ("q482host")) << "no host example found in the README";

        scratch = juce::File::createTempFile ("q482-readme");
        ASSERT_TRUE (scratch.createDirectory());
        oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        setenv ("HOME", scratch.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        setenv ("HOME", oldHome.toRawUTF8(), 1);
        scratch.deleteRecursively();
    }

    juce::File buildDir, scratch;
    juce::String hostCommands, oldHome;
};
} // namespace

// After the README's two commands the build folder is build/ and the bundles are installed in
// ~/.vst3 and ~/.lv2: a scratch folder with the same layout runs the commands as written. The
// files they write stay inside the build folder: the repository's root gains none.
TEST_F (ReadmeExamples, HostCommandsRunInTheOrderShown)
{
    const auto home = scratch.getChildFile ("home");
    ASSERT_TRUE (home.getChildFile (".vst3").createDirectory() && home.getChildFile (".lv2").createDirectory());

    for (const auto& [format, bundle, folder] : { std::tuple { "VST3", "Q482 Zentha.vst3", ".vst3" }, { "LV2", "Q482 Zentha.lv2", ".lv2" } })
    {
        const auto built = builtBundle (buildDir, format, bundle);
        ASSERT_TRUE (built.exists()) << "no " << bundle << " under " << buildDir.getFullPathName();
        ASSERT_TRUE (built.createSymbolicLink (home.getChildFile (folder).getChildFile (bundle), false));
    }

    // The build folder's programs and plug-ins, in a build folder of the scratch's own.
    const auto scratchBuild = scratch.getChildFile ("build");
    ASSERT_TRUE (scratchBuild.createDirectory());
    for (const auto* name : { "bin", "Q482Zentha_artefacts" })
        ASSERT_TRUE (buildDir.getChildFile (name).createSymbolicLink (scratchBuild.getChildFile (name), false));

    const auto script = scratch.getChildFile ("host-examples.sh");
    ASSERT_TRUE (script.replaceWithText ("set -euo pipefail\nset -x\ncd \"$(dirname \"$0\")\"\n" + hostCommands + "\n", false, false, "\n"));

    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { "bash", script.getFullPathName() }));
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);
    EXPECT_EQ ((int) child.getExitCode(), 0) << (hostCommands + "\n" + output);

    juce::StringArray inRoot;
    for (const auto& entry : juce::RangedDirectoryIterator (scratch, false, "*", juce::File::findFilesAndDirectories))
        inRoot.add (entry.getFile().getFileName());
    inRoot.sort (false);
    EXPECT_EQ (inRoot.joinIntoString (" "), "build home host-examples.sh") << hostCommands;
}

// Each value text the examples set moves its parameter by a tenth of its range or more: an
// example that sets a parameter means a change that can be heard (not 0.7 of a 0..100 scale).
TEST_F (ReadmeExamples, ValueTextsSetWhatTheyName)
{
    PluginProcessor processor;
    const auto settings = valueTextSettings (hostCommands);
    ASSERT_FALSE (settings.empty());

    for (const auto& [id, text] : settings)
    {
        auto* parameter = processor.parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        const float value = parameter->getValueForText (text);
        EXPECT_GE (std::abs (value - parameter->getDefaultValue()), 0.1f)
            << "--set " << id << "=" << text << " gives " << parameter->getText (value, 32) << ", the default is "
            << parameter->getText (parameter->getDefaultValue(), 32);
    }
}
