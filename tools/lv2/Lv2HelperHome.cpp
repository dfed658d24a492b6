// Linked into the toolkit's LV2 description writer, which the build runs after linking the LV2
// binary and which instantiates the plug-in. The plug-in's constructor writes its presets folder
// (and the desktop libraries their caches) below the home folder, so before the writer's main
// runs, the home and the XDG folders point into the build tree: a build never writes into the
// home of whoever builds. Under Windows the cross build's emulator gives the writer a home of
// its own.

#include <cstdlib>

#if ! defined(_WIN32)
namespace
{
const bool homeIsInTheBuildTree = [] {
    setenv ("HOME", Q482_LV2_HELPER_HOME, 1);
    setenv ("XDG_CONFIG_HOME", Q482_LV2_HELPER_HOME "/.config", 1);
    setenv ("XDG_CACHE_HOME", Q482_LV2_HELPER_HOME "/.cache", 1);
    setenv ("XDG_DATA_HOME", Q482_LV2_HELPER_HOME "/.local/share", 1);
    setenv ("XDG_STATE_HOME", Q482_LV2_HELPER_HOME "/.local/state", 1);
    return true;
}();
} // namespace
#endif
