/*
 * Builds a temporary folder with a preset tree over it and removes both after each test. A test
 * adds its files, calls buildTree, acts on the items and runs the posted messages. The tree's
 * callbacks fill the selection and warning lists that it then checks.
 */
#include "TreeFixture.h"

#include "common/TemporaryHome.h"

void TreeFixture::SetUp()
{
    base = testsupport::makeUniqueTemporaryFolder ("q482-tree-");
    presets = base.getChildFile ("Presets");
    desktop = base.getChildFile ("Desktop");
    presets.createDirectory();
    desktop.createDirectory();

    owner.setSize (600, 500);
    owner.addAndMakeVisible (tree);
    tree.setBounds (0, 0, 300, 400);
    // clang-format off
    tree.onDropWarning = [this] (const juce::String& title, const juce::String& message)
    {
        // clang-format on
        warnings.emplace_back (title, message);
    };
}

void TreeFixture::TearDown()
{
    // The modifier state is global, so a test that ended early must not leave shift down for the
    // next.
    setShift (false);
    // The tree only borrows its root, so it lets go before the root is deleted.
    tree.setRootItem (nullptr);
    root.reset();
    runPendingMessages();
    base.deleteRecursively();
}

juce::File TreeFixture::addFolder (const juce::String& relativePath) const
{
    return testsupport::addFolder (presets, relativePath);
}

juce::File TreeFixture::addFile (const juce::String& relativePath, const juce::String& content) const
{
    return testsupport::addFile (base, relativePath, content);
}

void TreeFixture::buildTree()
{
    tree.setRootItem (nullptr);
    root.reset();

    auto callback = [this] (const juce::File& folder) { selections.push_back (folder); };

    tree.setRootItemVisible (true);
    tree.setDefaultOpenness (true);

    buildPresetTreeItems (tree, presets.getChildFile ("FAV"), presets, callback, root, favouritesItem, presetsItem);
    layOut();
    // Drops selections reported during the build.
    selections.clear();
}

void TreeFixture::layOut()
{
    tree.updateLayoutNow();
}

// Searches shown rows only: an item inside a closed folder gives null.
MTreeViewItem* TreeFixture::itemFor (const juce::String& relativePath) const
{
    const auto path = relativePath.isEmpty() ? presets.getFullPathName()
                                             : presets.getChildFile (relativePath).getFullPathName();

    for (int i = 0; i < tree.getNumRowsInTree(); ++i)
        if (auto* item = tree.getItemOnRow (i); item != favouritesItem && item->getUniqueName() == path)
            return item;

    return nullptr;
}

void TreeFixture::setShift (bool down)
{
    juce::ModifierKeys::currentModifiers = down ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier)
                                                : juce::ModifierKeys();
}
