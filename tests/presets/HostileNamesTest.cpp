/*
 * Builds a presets tree in which readable entries sit beside files and folders whose names are not
 * valid UTF-8, then checks that the tree, the list and a folder copy handle the readable ones and
 * leave the others on disk. The invalid names are created, looked up and removed by raw byte
 * helpers, since juce::File works with text. None of this is compiled on Windows.
 */
#include "TreeFixture.h"

#include "presets/DragDescriptions.h"
#include "presets/MListBoxModel.h"

#include "common/InvalidNames.h"

#if ! JUCE_WINDOWS // names on Windows are UTF-16 and always well-formed
namespace
{
// A presets folder where every folder also holds files and folders whose names are no UTF-8.
class HostileNames : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        addFile ("Presets/Default.Q482preset", "default");
        addFile ("Presets/top.Q482preset", "top");
        addFile ("Presets/b/one.Q482preset", "one");
        addFile ("Presets/b/deep/two.Q482preset", "two");
        addFolder ("a");

        // Folder "a" gets no invalid names because it is the destination of the copy.
        for (const auto& folder : { presets, presets.getChildFile ("b"), presets.getChildFile ("b/deep") })
        {
            for (const auto& name : testsupport::invalidNames())
            {
                SCOPED_TRACE (name.what);
                ASSERT_TRUE (testsupport::addRawFile (folder, name.bytes + ".Q482preset"));
                ASSERT_TRUE (testsupport::addRawFolder (folder, name.bytes));
            }
        }
    }

    void TearDown() override
    {
        // The invalid names have to go through the raw helper before the base class cleans up.
        testsupport::removeRawTree (base);
        TreeFixture::TearDown();
    }

    void expectInvalidNamesStillIn (const juce::File& folder) const
    {
        for (const auto& name : testsupport::invalidNames())
        {
            SCOPED_TRACE (name.what);
            EXPECT_TRUE (testsupport::rawExists (folder, name.bytes + ".Q482preset"));
            EXPECT_TRUE (testsupport::rawExists (folder, name.bytes));
        }
    }
};
} // namespace

TEST_F (HostileNames, TreeAndListShowTheOtherEntries)
{
    buildTree();
    EXPECT_EQ (shownRows(), juce::StringArray ({ "Favorites", "Presets", "  a", "  b", "    deep" }));

    MListBoxModel model;
    model.setFolder (presets);
    EXPECT_EQ (testsupport::fileNamesOf (model.files), juce::StringArray ({ "Default.Q482preset", "top.Q482preset" }));
    model.setFolder (presets.getChildFile ("b/deep"));
    EXPECT_EQ (testsupport::fileNamesOf (model.files), juce::StringArray ({ "two.Q482preset" }));
}

TEST_F (HostileNames, FolderCopyCopiesTheOtherEntriesAndLosesNothing)
{
    buildTree();
    setShift (true);
    itemFor ("a")->itemDropped ({ makeDirDescription (presets.getChildFile ("b").getFullPathName()), nullptr, {} }, 0);
    setShift (false);
    // Work that the drop may have posted to the message queue has to run before the results are
    // checked.
    runPendingMessages();

    EXPECT_TRUE (warnings.empty());
    EXPECT_EQ (presets.getChildFile ("a/b/one.Q482preset").loadFileAsString(), "one");
    EXPECT_EQ (presets.getChildFile ("a/b/deep/two.Q482preset").loadFileAsString(), "two");
    auto copied = testsupport::fileNamesOf (presets.getChildFile ("a/b").findChildFiles (juce::File::findFilesAndDirectories, true));
    copied.sort (false);
    // Exactly these three entries: the copy leaves out the invalid names without a warning, and
    // the source keeps them.
    EXPECT_EQ (copied, juce::StringArray ({ "deep", "one.Q482preset", "two.Q482preset" }));

    expectInvalidNamesStillIn (presets.getChildFile ("b"));
    expectInvalidNamesStillIn (presets.getChildFile ("b/deep"));
}
#endif
