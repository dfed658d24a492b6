/*
 * Fills a tree item with the sub folders of its folder and keeps them in natural name order.
 * Listing drops the stale children, scans the folder, adds an item for each accepted sub folder,
 * posts a relayout and then sorts. The test for whether a folder has sub folders uses the same
 * scan, so both agree on what counts as one. Links, dot names and hidden folders are left out by
 * that scan.
 */
#include "presets/MTreeViewItem.h"

#include "presets/MTreeView.h"
#include "platform/FolderListing.h"
#include "presets/MTreeViewItemDetail.h"

#include <cwctype>

using MTreeViewItemDetail::isExistingFolder;

namespace
{
const juce::String favouritesUniqueName ("virtual:FAVORITES");

// Linked folders are never listed: a link can lead back up the tree (a cycle, and default
// openness lists the whole hierarchy) or out of the presets folder.
bool isListableSubFolder (const juce::File& f)
{
    // A leading dot does not set the hidden attribute on Windows, so the name and the attribute
    // are tested separately.
    return ! f.getFileName().startsWith (".") && ! f.isHidden() && ! f.isSymbolicLink();
}

juce::Array<juce::File> findListableSubFolders (const juce::File& folder, bool stopAtFirst)
{
    juce::Array<juce::File> result;

    // An empty path would list the file-system root.
    if (! isExistingFolder (folder))
        return result;

    for (const auto& entry : platform::listFolder (folder))
    {
        const auto& child = entry.file;

        // The flags delivered with the listing come first, so the File queries run just for real
        // folders.
        if (entry.isFolder && ! entry.isLink && isListableSubFolder (child))
        {
            result.add (child);

            if (stopAtFirst)
                break;
        }
    }

    return result;
}

struct FolderOrder
{
    static int compareElements (const MTreeViewItem* a, const MTreeViewItem* b)
    {
        const auto aIsFolder = a->file.isDirectory();
        const auto bIsFolder = b->file.isDirectory();

        if (aIsFolder != bIsFolder)
            return aIsFolder ? -1 : 1;

        return compareNatural (a->file.getFileName(), b->file.getFileName());
    }
};
} // namespace

//==============================================================================
void MTreeViewItem::listSubFolders()
{
    // Step 1: drop the old listing. Only the favourites entry is kept; a real folder named
    // "FAV" is listed again below like any other, so it never appears twice.
    for (int i = subItems.size(); --i >= 0;)
    {
        // Running from the end keeps the lower indexes valid while items are removed.
        if (subItems.getUnchecked (i)->getUniqueName() == favouritesUniqueName)
            continue;

        if (removeSubItemFromList (i) && ownerView != nullptr)
            treeHasChanged();
    }

    for (auto& child : findListableSubFolders (file, false))
        addSubItem (new MTreeViewItem (child, onSelected), -1);

    // The relayout runs later from the message loop, so posting it ahead of the sort still lays
    // out the sorted items.
    postOwnerRelayout();

    if (subItems.size() >= 2)
    {
        FolderOrder order;
        // The second argument keeps equal items in listing order: "Bass 01" and "Bass 1" compare
        // as equal.
        subItems.sort (order, true);
    }
}

void MTreeViewItem::postOwnerRelayout() const
{
    if (ownerView == nullptr)
        return;

    if (auto* parent = ownerView->getParentComponent())
    {
        // The parent may be deleted before the message is delivered; the safe pointer then yields
        // null and nothing is called.
        juce::Component::SafePointer<juce::Component> weakParent (parent);

        // clang-format off
        juce::MessageManager::callAsync ([weakParent]
        {
            // clang-format on
            if (auto* p = weakParent.getComponent())
                p->resized();
        });
    }
}

juce::File MTreeViewItem::getPresetsRootFolder() const
{
    // The presets root is the second child of the tree's root item. With no view, root or second
    // child, an empty File is returned, so callers must handle that.
    if (ownerView != nullptr)
        if (auto* root = ownerView->getRootItem())
            if (auto* presetsRoot = root->getSubItem (1))
                return presetsRoot->file;

    return {};
}
//==============================================================================
bool hasSubFolders (const MTreeViewItem& item)
{
    return ! findListableSubFolders (item.file, true).isEmpty();
}

int compareNatural (const juce::String& first, const juce::String& second)
{
    auto a = first.getCharPointer();
    auto b = second.getCharPointer();

    auto isDigit = [] (juce::juce_wchar c) { return std::iswdigit ((wint_t) c) != 0; };

    while (! a.isEmpty() && ! b.isEmpty())
    {
        // Runs of digits compare by value: for "Bass 2" and "Bass 10" the text matches up to the
        // digits, then 2 < 10 gives -1, though '2' sorts after '1' as a character.
        if (isDigit (*a) && isDigit (*b))
        {
            // Leading zeros carry no value, so "007" equals "7"; a run of zeros alone counts as 0.
            while (*a == '0')
                ++a;

            while (*b == '0')
                ++b;

            juce::uint64 numberA = 0, numberB = 0;

            for (; ! a.isEmpty() && isDigit (*a); ++a)
                numberA = numberA * 10 + (juce::uint64) (*a - 48);

            for (; ! b.isEmpty() && isDigit (*b); ++b)
                numberB = numberB * 10 + (juce::uint64) (*b - 48);

            if (numberA != numberB)
                return (juce::int64) numberA < (juce::int64) numberB ? -1 : 1;

            if (a.isEmpty())
                break;

            continue;
        }

        const auto lowerA = (juce::uint16) std::towlower ((wint_t) (juce::uint16) *a);
        const auto lowerB = (juce::uint16) std::towlower ((wint_t) (juce::uint16) *b);

        if (lowerA != lowerB)
            return lowerA < lowerB ? -1 : 1;

        ++a;
        ++b;
    }

    if (a.isEmpty() && b.isEmpty())
        return 0;

    // With one name used up and no difference so far, the shorter one goes first: "Bass" before
    // "Bass 2".
    return a.isEmpty() ? -1 : 1;
}
