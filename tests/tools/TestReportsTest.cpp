// The reports the test scripts end with, drawn from made-up logs: CI's summary
// (tools/ci-summary.sh) and the list of skipped tests with their reasons (tools/skipped-tests.sh).

#include <gtest/gtest.h>

#include "common/SourceTree.h"
#include "common/StringPrinters.h"
#include "common/TemporaryHome.h"

namespace
{
// Runs a script of the source tree with the given arguments; returns its standard output.
juce::String runScript (const juce::String& script, const juce::StringArray& arguments, int& exitCode)
{
    juce::StringArray command { "/bin/bash", testsupport::sourceTreeFile (script).getFullPathName() };
    command.addArray (arguments);
    juce::ChildProcess child;
    EXPECT_TRUE (child.start (command, juce::ChildProcess::wantStdOut)) << command.joinIntoString (" ");
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    exitCode = (int) child.getExitCode();
    return output;
}

juce::String lineStartingWith (const juce::String& text, const juce::String& prefix)
{
    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.startsWith (prefix))
            return line.substring (prefix.length()).trim();

    return {};
}

// What CI prints of each step that the summary reads (the rest of the log left out).
const char* const ciLog = R"(Test project /src/build
100% tests passed, 0 tests failed out of 1200
ThreadSanitizer (build-tsan): 9 tests passed, 0 failed
Test project /src/build-sanitize
99% tests passed, 1 test failed out of 1200
fuzz target q482_state_fuzz (build-fuzz):
#4096	pulse  cov: 2000 ft: 5000 corp: 300/40Kb exec/s: 80 rss: 400Mb
Done 4000 runs in 51 second(s)
fuzz target q482_state_audio_fuzz (build-fuzz):
Done 300 runs in 31 second(s)
Test project /src/build-windows
100% tests passed, 0 tests failed out of 4
render check, default: 384000 samples, 0 differ, largest difference 0
Test project /src/build-juce8
100% tests passed, 0 tests failed out of 1100
)";
} // namespace

// A scratch folder for the made-up logs.
class TestReports : public ::testing::Test
{
protected:
    void SetUp() override { dir = testsupport::makeUniqueTemporaryFolder ("q482-test-reports-"); }
    void TearDown() override { dir.deleteRecursively(); }

    juce::File write (const juce::String& relative, const juce::String& text) const
    {
        const auto file = dir.getChildFile (relative);
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        EXPECT_TRUE (file.replaceWithText (text, false, false, "\n"));
        return file;
    }

    juce::String ciSummary (const juce::String& log, const juce::String& ciExitStatus)
    {
        return runScript ("tools/ci-summary.sh", { write ("ci.log", log).getFullPathName(), ciExitStatus }, exitCode);
    }

    juce::File dir;
    int exitCode = -1;
};

// Every step has a line of its own, in the order CI runs them, and the total counts every
// step's tests.
TEST_F (TestReports, CiSummaryNamesEveryStepOnItsOwnLine)
{
    const auto summary = ciSummary (ciLog, "0");
    const char* const rows[] = { "Linux, Debian JUCE (build)",
                                 "ThreadSanitizer (build-tsan)",
                                 "AddressSanitizer + UBSan (build-sanitize)",
                                 "fuzz target q482_state_fuzz (build-fuzz)",
                                 "fuzz target q482_state_audio_fuzz (build-fuzz)",
                                 "Windows under Wine, a test per suite (build-windows)",
                                 "Windows render check",
                                 "JUCE 8 (build-juce8)",
                                 "3512 passed, 1 failed" };
    const auto lines = juce::StringArray::fromLines (summary);
    int previous = -1;

    for (const auto* row : rows)
    {
        int found = -1;
        for (int i = 0; i < lines.size() && found < 0; ++i)
            if (lines[i].startsWith (row))
                found = i;

        EXPECT_GT (found, previous) << row << " missing or out of order in\n"
                                    << summary;
        previous = juce::jmax (previous, found);
    }

    EXPECT_EQ (lineStartingWith (summary, "ThreadSanitizer (build-tsan)"), "9 passed, 0 failed") << summary;
    EXPECT_EQ (lineStartingWith (summary, "fuzz target q482_state_fuzz (build-fuzz)"), "Done 4000 runs in 51 second(s)") << summary;
    EXPECT_EQ (lineStartingWith (summary, "fuzz target q482_state_audio_fuzz (build-fuzz)"), "Done 300 runs in 31 second(s)")
        << summary;
    EXPECT_EQ (exitCode, 0);
}

// A fuzz target that stops CI (a crash, a report) leaves no "Done" line: its row says so.
TEST_F (TestReports, CiSummaryNamesTheFuzzTargetThatDidNotFinish)
{
    const auto summary = ciSummary ("fuzz target q482_state_fuzz (build-fuzz):\n==123==ERROR: AddressSanitizer: heap-buffer-overflow\n", "1");

    EXPECT_TRUE (lineStartingWith (summary, "fuzz target q482_state_fuzz (build-fuzz)").contains ("did not finish")) << summary;
    EXPECT_TRUE (summary.contains ("CI stopped with exit status 1")) << summary;
}

// ctest's results of a run (JUnit): a skipped case with its reason, one without a reason, a
// passed case whose output happens to contain the words, a failed case.
TEST_F (TestReports, SkippedTestsAreListedWithTheirReasons)
{
    const auto testCase = [] (const juce::String& name, const juce::String& status, const juce::String& output) {
        return "\t<testcase name=\"" + name + "\" classname=\"" + name + "\" time=\"0.01\" status=\"" + status + "\">\n"
               + (status == "notrun" ? "\t\t<skipped message=\"SKIP_REGULAR_EXPRESSION_MATCHED\"/>\n" : "")
               + "\t\t<system-out>Running main() from ./googletest/src/gtest_main.cc\n[ RUN      ] " + name + "\n" + output
               + "</system-out>\n\t</testcase>\n";
    };
    const auto results = write (
        "results.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuite name=\"(empty)\"\n\ttests=\"4\"\n\tskipped=\"2\"\n\t>\n"
            + testCase ("ArdourCheck.Lv2OffersEveryParameterAsAControl", "notrun",
                        "../../tests/tools/ArdourCheckTest.cpp:115: Skipped\nardour7-lua is not installed (Debian package ardour)\n"
                        "[  SKIPPED ] ArdourCheck.Lv2OffersEveryParameterAsAControl (5 ms)\n")
            + testCase ("Formats/HostToolTest.Quiet/LV2", "notrun",
                        "../../tests/tools/HostToolTest.cpp:12: Skipped\n\n[  SKIPPED ] Formats/HostToolTest.Quiet/LV2 (0 ms)\n")
            + testCase ("Names.Passes", "run", "x.cpp:2: Skipped\nnot really\n[       OK ] Names.Passes (1 ms)\n")
            + testCase ("Names.Fails", "fail", "x.cpp:3: Failure\n&lt;a&gt; &amp; b\n[  FAILED  ] Names.Fails (1 ms)\n")
            + "</testsuite>\n");

    const auto listing = runScript ("tools/skipped-tests.sh", { results.getFullPathName() }, exitCode);
    const auto lines = juce::StringArray::fromLines (listing.trimEnd());

    EXPECT_EQ (exitCode, 0);
    ASSERT_EQ (lines.size(), 3) << listing;
    EXPECT_EQ (lines[0], "The following tests were skipped:");
    EXPECT_EQ (lines[1].trim(), "ArdourCheck.Lv2OffersEveryParameterAsAControl: ardour7-lua is not installed (Debian package ardour)");
    EXPECT_EQ (lines[2].trim(), "Formats/HostToolTest.Quiet/LV2: no reason given");
}

// A run that skipped nothing adds nothing to the output.
TEST_F (TestReports, NoSkippedTestsPrintNothing)
{
    const auto results = write ("results.xml", "<testsuite tests=\"1\">\n\t<testcase name=\"Names.Passes\" status=\"run\">\n"
                                               "\t\t<system-out>[       OK ] Names.Passes (1 ms)\n</system-out>\n\t</testcase>\n</testsuite>\n");

    EXPECT_EQ (runScript ("tools/skipped-tests.sh", { results.getFullPathName() }, exitCode), "");
    EXPECT_EQ (exitCode, 0);
}
