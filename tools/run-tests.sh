#!/usr/bin/env bash
# Sets up, builds and runs every test, then lists the skipped tests with their reasons; fails
# when a test fails. BUILD_DIR, BUILD_TYPE and CMAKE_ARGS may be overridden.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
# Tests on explicitly: the build folder may come from tools/demo.sh, which turns them off.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DQ482_BUILD_TESTS=ON ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
# ctest names the skipped tests but not why: the list at the end gives their own messages, from
# the run's results (a path relative to the build folder).
results=Testing/results.xml
rm -f "$BUILD_DIR/$results"
status=0
# The editor tests need a display for real event dispatch.
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j"$(nproc)" \
    --output-junit "$results" || status=$?
tools/skipped-tests.sh "$BUILD_DIR/$results"
exit "$status"
