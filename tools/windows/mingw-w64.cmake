# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads variant).
#   cmake -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake -DQ482_WINDOWS_DEPS=<prefix> ...
# Programs built for Windows (the LV2 helper, the test executables) run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
# Where tools/windows/setup.sh put the libraries Debian has no MinGW package of.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES Q482_WINDOWS_DEPS)
if(Q482_WINDOWS_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${Q482_WINDOWS_DEPS})
    list(APPEND CMAKE_PREFIX_PATH ${Q482_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The binaries depend on system DLLs only, so Wine and Windows machines need no MinGW runtime.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

# Debian's toolkit package is architecture-neutral CMake and module sources, and it imports the
# native juceaide, so the Linux installation serves the cross build as it is.
if(NOT JUCE_DIR)
    file(GLOB q482_juce_configs /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake /usr/lib/cmake/JUCE-*/JUCEConfig.cmake)
    if(q482_juce_configs)
        list(GET q482_juce_configs 0 q482_juce_config)
        get_filename_component(JUCE_DIR ${q482_juce_config} DIRECTORY CACHE)
    endif()
endif()
