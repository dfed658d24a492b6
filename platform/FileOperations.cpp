/*
 * Asks the operating system whether a path names something other than a folder; outside Windows
 * links are followed, so a dangling link gives false and a named pipe true.
 */
#include "platform/FileOperations.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <sys/stat.h>
#endif

namespace platform
{
bool isExistingPlainFile (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return false;

   #if JUCE_WINDOWS
    const auto attributes = GetFileAttributesW (path.toWideCharPointer());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
   #else
    struct stat info;
    return ::stat (path.toRawUTF8(), &info) == 0 && ! S_ISDIR (info.st_mode);
   #endif
}
} // namespace platform
