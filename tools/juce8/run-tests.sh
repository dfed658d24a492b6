#!/usr/bin/env bash
# Builds the plug-in, the host tool and the test suites against JUCE 8 and runs the tests, so a
# break with the newer toolkit shows at once (the README's commands use Debian's JUCE 7).
# The toolkit's source archive is installed once into the build folder ($BUILD_DIR/juce-install).
#   JUCE8_ARCHIVE  the toolkit's source archive (default ../shared/juce/JUCE-8.0.12-src.tar.gz beside
#                  this checkout, or beside the local checkout it was cloned from)
#   BUILD_DIR      the build folder (default build-juce8); CMAKE_ARGS is passed to the configure
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh
BUILD_DIR="${BUILD_DIR:-build-juce8}"
archiveInShared=../shared/juce/JUCE-8.0.12-src.tar.gz
archive="${JUCE8_ARCHIVE:-$archiveInShared}"
# A clone of a local checkout (a scratch clone for a clean run) finds the archive beside its origin.
origin="$(git config --get remote.origin.url 2>/dev/null || true)"
if [ -z "${JUCE8_ARCHIVE:-}" ] && [ ! -f "$archive" ] && [ -d "$origin" ] && [ -f "$origin/$archiveInShared" ]; then
    archive="$origin/$archiveInShared"
fi
jobs="${JOBS:-$(nproc)}"
if [ ! -f "$archive" ]; then
    echo "JUCE 8 source archive not found: $archive (set JUCE8_ARCHIVE)" >&2
    exit 1
fi

mkdir -p "$BUILD_DIR"
prefix="$PWD/$BUILD_DIR/juce-install"
stamp="$prefix/.installed-from"
checksum="$(sha256sum "$archive" | cut -d' ' -f1)"
if [ "$(cat "$stamp" 2>/dev/null)" != "$checksum" ]; then
    rm -rf "$BUILD_DIR/juce-source" "$BUILD_DIR/juce-build" "$prefix"
    mkdir -p "$BUILD_DIR/juce-source"
    tar xzf "$archive" -C "$BUILD_DIR/juce-source" --strip-components=1
    cmake -S "$BUILD_DIR/juce-source" -B "$BUILD_DIR/juce-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" ${CMAKE_ARGS:-}
    cmake --build "$BUILD_DIR/juce-build" --target install -j"$jobs"
    echo "$checksum" > "$stamp"
fi

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DCMAKE_PREFIX_PATH="$prefix" \
    -DQ482_BUILD_TESTS=ON -DQ482_BUILD_BENCH=OFF ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$jobs"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j"$jobs"
