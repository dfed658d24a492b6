// The names ctest gives the discovered cases: stable from build to build and short, so a name
// seen in a report can be run again with `ctest -R`.

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>

TEST (TestNames, ParameterisedCasesAreNamedByTheirParameterOnly)
{
    const auto* buildDir = std::getenv ("Q482_BUILD_DIR");
    ASSERT_NE (buildDir, nullptr);

    juce::ChildProcess ctest;
    ASSERT_TRUE (ctest.start (juce::StringArray { "ctest", "--test-dir", buildDir, "-N" }));
    const auto listing = juce::StringArray::fromLines (ctest.readAllProcessOutput());
    ctest.waitForProcessToFinish (60000);

    juce::StringArray names;
    for (const auto& line : listing)
        if (line.trimStart().startsWith ("Test") && line.contains (": "))
            names.add (line.fromFirstOccurrenceOf (": ", false, false).trim());

    ASSERT_GT (names.size(), 100) << listing.joinIntoString ("\n");

    for (const auto& name : names)
    {
        EXPECT_FALSE (name.contains ("GetParam") || name.contains (" ")) << name;
        EXPECT_LE (name.length(), 160) << name;
    }

    for (const auto* expected : { "Formats/HostToolTest.ReportsIdentityParametersAndLatency/VST3",
                                  "Formats/HostToolTest.ReportsIdentityParametersAndLatency/LV2" })
        EXPECT_TRUE (names.contains (expected)) << expected;
}
