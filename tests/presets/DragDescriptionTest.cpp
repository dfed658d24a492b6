/*
 * Checks the juce::var objects that describe a dragged folder or a set of dragged presets.
 * Descriptions from the make functions must survive a round trip, hand-built ones probe what the
 * parse functions accept, and the last test reads descriptions from real tree items.
 */
#include "TreeFixture.h"

#include "presets/DragDescriptions.h"

namespace
{
juce::var object (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto o = std::make_unique<juce::DynamicObject>();

    for (auto& [name, value] : properties)
        o->setProperty (name, value);

    // The var takes over the reference-counted object and deletes it with the last reference.
    return juce::var (o.release());
}
} // namespace

TEST (DragDescriptions, FolderDragRoundTripAndReaderRules)
{
    // A marker value, so that a rejected description can be seen to leave the output alone.
    juce::String path = "untouched";

    EXPECT_TRUE (parseDirDescription (makeDirDescription ("/a/b"), path));
    EXPECT_EQ (path, "/a/b");
    EXPECT_EQ (makeDirDescription ("/a/b").getDynamicObject()->getProperty ("kind").toString(), "dir");

    path = "untouched";
    EXPECT_FALSE (parseDirDescription (object ({ { "kind", "Dir" }, { "path", "/a" } }), path));
    EXPECT_FALSE (parseDirDescription (juce::var ("dir"), path));
    EXPECT_FALSE (parseDirDescription (makeFilesDescription ({ "/a" }), path));
    EXPECT_EQ (path, "untouched");

    // A missing path is still accepted but clears the output, so a caller must check for an empty
    // path even after true.
    EXPECT_TRUE (parseDirDescription (object ({ { "kind", "dir" } }), path));
    EXPECT_EQ (path, "");

    // The path is normalised as text: "x/.." cancels out, the double slash collapses and the
    // trailing slash goes.
    EXPECT_TRUE (parseDirDescription (object ({ { "kind", "dir" }, { "path", "/a/x/../b//c/" } }), path));
    EXPECT_EQ (path, "/a/b/c");

    // A relative path from another window names nothing here.
    EXPECT_TRUE (parseDirDescription (object ({ { "kind", "dir" }, { "path", "../etc" } }), path));
    EXPECT_EQ (path, "");
}

TEST (DragDescriptions, PresetDragReaderRules)
{
    // The old entry must be replaced, not added to.
    juce::StringArray paths { "untouched" };

    EXPECT_TRUE (parseFilesDescription (makeFilesDescription ({ "/p/one.Q482preset", "/p/two.Q482preset" }), paths));
    EXPECT_EQ (paths, juce::StringArray ({ "/p/one.Q482preset", "/p/two.Q482preset" }));

    struct Case
    {
        const char* name;
        juce::var description;
    };

    // Each entry breaks one rule; "/p/x" is absolute, for instance, so only the capital in "Files"
    // can reject it.
    const Case rejected[] = {
        { "empty paths", object ({ { "kind", "files" }, { "paths", juce::Array<juce::var>() } }) },
        { "paths not an array", object ({ { "kind", "files" }, { "paths", "/p/one.Q482preset" } }) },
        { "only relative paths", object ({ { "kind", "files" }, { "paths", juce::Array<juce::var> { "rel.Q482preset" } } }) },
        { "other kind", object ({ { "kind", "Files" }, { "paths", juce::Array<juce::var> { "/p/x" } } }) },
        { "no object", juce::var() },
    };

    for (const auto& c : rejected)
        EXPECT_FALSE (parseFilesDescription (c.description, paths)) << c.name;
}

// clang-format off
class FolderDragSource : public TreeFixture {};
// clang-format on

TEST_F (FolderDragSource, OnlyRealFoldersCanBeDragged)
{
    addFolder ("a");
    buildTree();

    juce::String path;
    EXPECT_TRUE (parseDirDescription (itemFor ("a")->getDragSourceDescription(), path));
    EXPECT_EQ (path, presets.getChildFile ("a").getFullPathName());
    EXPECT_TRUE (parseDirDescription (presetsItem->getDragSourceDescription(), path));

    // A void description is how an item tells JUCE's TreeView that it cannot be dragged.
    EXPECT_TRUE (root->getDragSourceDescription().isVoid());
    EXPECT_TRUE (favouritesItem->getDragSourceDescription().isVoid());
}
