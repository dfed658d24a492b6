#!/usr/bin/env bash
# Builds the Windows VST3 (and, with targets given, anything else) on Linux with MinGW.
#   tools/windows/build.sh [targets...]       (default: Q482Zentha_VST3; BUILD_DIR=build-windows)
# The VST3 is then build-windows/Q482Zentha_artefacts/Release/VST3/Q482 Zentha.vst3.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${BUILD_DIR:-build-windows}"
tools/windows/setup.sh "$BUILD_DIR"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/windows/mingw-w64.cmake" \
      -DQ482_WINDOWS_DEPS="$(realpath -m "$BUILD_DIR")/windows-deps/prefix" \
      -DCMAKE_BUILD_TYPE=Release -DQ482_BUILD_BENCH=OFF "${launcher[@]}" ${CMAKE_ARGS:-}
targets=("$@")
((${#targets[@]})) || targets=(Q482Zentha_VST3)
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]}"
