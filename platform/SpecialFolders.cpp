/*
 * Asks the Windows shell for the shared documents folder, giving an empty file on failure;
 * elsewhere JUCE supplies the user's own documents folder.
 */
#include "platform/SpecialFolders.h"

#if JUCE_WINDOWS
#include <windows.h>
#include <shlobj.h>
#endif

namespace platform
{
juce::File getCommonDocumentsFolder()
{
#if JUCE_WINDOWS
    WCHAR path[MAX_PATH + 1] = {};

    if (SHGetSpecialFolderPathW (nullptr, path, 46 /* CSIDL_COMMON_DOCUMENTS */, FALSE))
        return juce::File (juce::String (path));

    return {};
#else
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
#endif
}
} // namespace platform
