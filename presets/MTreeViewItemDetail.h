#pragma once

#include <juce_core/juce_core.h>

// File-local helpers shared by the tree item's source files.
namespace MTreeViewItemDetail
{
inline bool isExistingFolder (const juce::File& f)
{
    return f.getFullPathName().isNotEmpty() && f.isDirectory();
}
} // namespace MTreeViewItemDetail
