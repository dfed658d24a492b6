#pragma once

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
#include <windows.h>
#endif

namespace testsupport
{
// True for a Windows build running under Wine, whose file system differs from Windows' in a few
// documented places (it cannot make symbolic links; its ReplaceFileW moves a blocking folder aside).
inline bool runsUnderWine()
{
#if JUCE_WINDOWS
    const auto ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}
} // namespace testsupport
