// The built plug-in binaries behave as guests in a host's process: they export only the
// entry points of their format, and a host that unloads them gets its memory back.

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <dlfcn.h>
#include <vector>

namespace
{
juce::File buildDir()
{
    if (auto* dir = std::getenv ("Q482_BUILD_DIR"))
        return juce::File (juce::String::fromUTF8 (dir));

    return juce::File::getCurrentWorkingDirectory();
}

struct BinaryCase
{
    const char* format;
    const char* pathInBundle;
    const char* entryPoint;
    std::vector<const char*> exports;
};

void PrintTo (const BinaryCase& c, std::ostream* os)
{
    *os << c.format;
}

const BinaryCase binaryCases[] {
    { "VST3", "Q482 Zentha.vst3/Contents/x86_64-linux/Q482 Zentha.so", "GetPluginFactory", { "GetPluginFactory", "ModuleEntry", "ModuleExit" } },
    { "LV2", "Q482 Zentha.lv2/libQ482 Zentha.so", "lv2_descriptor", { "lv2_descriptor", "lv2ui_descriptor" } },
};

class BinaryExports : public ::testing::TestWithParam<BinaryCase>
{
protected:
    void SetUp() override
    {
        for (const auto& config : juce::RangedDirectoryIterator (buildDir().getChildFile ("Q482Zentha_artefacts"), false,
                                                                 "*", juce::File::findDirectories))
        {
            const auto candidate = config.getFile().getChildFile (GetParam().format).getChildFile (GetParam().pathInBundle);

            if (candidate.existsAsFile())
                binary = candidate;
        }

        ASSERT_TRUE (binary.existsAsFile()) << "no " << GetParam().pathInBundle << " under " << buildDir().getFullPathName();
    }

    juce::File binary;
};

bool isMapped (const juce::File& file)
{
    const auto maps = juce::File ("/proc/self/maps").loadFileAsString();
    return maps.contains (file.getFullPathName());
}
} // namespace

TEST_P (BinaryExports, DynamicSymbolsAreOnlyTheEntryPoints)
{
    juce::ChildProcess nm;
    ASSERT_TRUE (nm.start (juce::StringArray { "nm", "-D", "--defined-only", binary.getFullPathName() }));
    const auto output = nm.readAllProcessOutput();
    nm.waitForProcessToFinish (60000);
    ASSERT_EQ ((int) nm.getExitCode(), 0) << output;

    juce::StringArray names;

    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.trim().isNotEmpty())
            names.add (line.fromLastOccurrenceOf (" ", false, false));

    juce::StringArray expected;

    for (const auto* name : GetParam().exports)
        expected.add (name);

    names.sort (false);
    expected.sort (false);
    EXPECT_EQ (names.joinIntoString (" ").toStdString(), expected.joinIntoString (" ").toStdString())
        << names.size() << " exported";
}

// A host that scans or closes a plug-in unloads it; a binary that marks itself as never to be
// unloaded (as one defining GNU-unique symbols does) stays mapped for the life of the host.
TEST_P (BinaryExports, UnloadingFreesTheLibrary)
{
    ASSERT_FALSE (isMapped (binary));

    void* handle = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();
    EXPECT_NE (dlsym (handle, GetParam().entryPoint), nullptr);
    EXPECT_TRUE (isMapped (binary));

    ASSERT_EQ (dlclose (handle), 0) << dlerror();
    EXPECT_FALSE (isMapped (binary));
}

INSTANTIATE_TEST_SUITE_P (Formats, BinaryExports, ::testing::ValuesIn (binaryCases),
                          [] (const auto& testCase) { return std::string (testCase.param.format); });
