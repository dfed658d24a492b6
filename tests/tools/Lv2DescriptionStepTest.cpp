// The build step that writes the LV2 bundle's description instantiates the plug-in; it must
// leave the home folder of whoever builds alone.

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace
{
// Runs the built LV2 helper on a copy of the plug-in binary, with HOME pointed at an empty scratch
// folder, and fails if anything appears there. The paths come from Q482_BUILD_DIR, or from the
// working directory when it is unset.
juce::File buildDir()
{
    if (auto* dir = std::getenv ("Q482_BUILD_DIR"))
        return juce::File (juce::String::fromUTF8 (dir));

    return juce::File::getCurrentWorkingDirectory();
}

juce::File findLv2Binary()
{
    for (const auto& config : juce::RangedDirectoryIterator (buildDir().getChildFile ("Q482Zentha_artefacts"), false, "*",
                                                             juce::File::findDirectories))
    {
        // With a Release folder this gives Q482Zentha_artefacts/Release/LV2/..., and the first
        // configuration holding the binary wins.
        const auto candidate = config.getFile().getChildFile ("LV2/Q482 Zentha.lv2/libQ482 Zentha.so");

        if (candidate.existsAsFile())
            return candidate;
    }

    // An empty File fails existsAsFile(), so the test stops at its assertion on the binary.
    return {};
}
} // namespace

TEST (Lv2DescriptionStep, WritesNothingIntoTheBuildersHome)
{
    const auto helper = buildDir().getChildFile ("juce_lv2_helper");
    const auto binary = findLv2Binary();
    ASSERT_TRUE (helper.existsAsFile()) << helper.getFullPathName();
    ASSERT_TRUE (binary.existsAsFile()) << "no LV2 binary under " << buildDir().getFullPathName();

    // The step writes its description files beside the binary: it runs on a copy, so the
    // build's own bundle keeps its adjusted description.
    const auto scratch = juce::File::createTempFile ("q482-lv2-step");
    const auto home = scratch.getChildFile ("home");
    const auto bundle = scratch.getChildFile ("bundle.lv2");
    // createTempFile() only picks an unused name; this call also creates the scratch folder above
    // home.
    ASSERT_TRUE (home.createDirectory());
    ASSERT_TRUE (bundle.createDirectory());
    const auto copy = bundle.getChildFile (binary.getFileName());
    ASSERT_TRUE (binary.copyFileTo (copy));

    const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // The child inherits the environment when it starts, so HOME has to change before start().
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    juce::ChildProcess child;
    const bool started = child.start (juce::StringArray { helper.getFullPathName(), copy.getFullPathName() });
    // Reading until the output ends comes before the wait, so a full pipe cannot stall the helper.
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    setenv ("HOME", oldHome.toRawUTF8(), 1);

    // Checked only after HOME is restored, because a failed ASSERT returns at once.
    ASSERT_TRUE (started);
    EXPECT_EQ ((int) child.getExitCode(), 0) << output;
    EXPECT_TRUE (bundle.getChildFile ("dsp.ttl").existsAsFile());

    juce::StringArray written;

    // Recursive and counting folders too, so even an empty directory left in home fails the test.
    for (const auto& entry : juce::RangedDirectoryIterator (home, true, "*", juce::File::findFilesAndDirectories))
        written.add (entry.getFile().getRelativePathFrom (home));

    EXPECT_TRUE (written.isEmpty()) << written.joinIntoString ("\n");
    scratch.deleteRecursively();
}
