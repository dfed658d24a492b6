#!/usr/bin/env bash
# Builds the core and editor suites with ThreadSanitizer (into build-tsan/, or BUILD_DIR) and runs
# their multi-thread scenarios: audio, automation, host state and editor threads at once. Any
# report (a data race, a lock-order inversion) fails the run. CMAKE_ARGS and JOBS may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
BUILD_DIR="${BUILD_DIR:-build-tsan}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQ482_TSAN=ON -DQ482_BUILD_TESTS=ON \
    -DQ482_BUILD_BENCH=OFF ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --target q482_core_tests q482_editor_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan-suppressions.txt ${TSAN_OPTIONS:-}"
export Q482_BUILD_DIR="$PWD/$BUILD_DIR" Q482_SOURCE_DIR="$PWD"
# Runs one test program (a command line), counting its cases into passed and failed; a report
# ends the program inside a case (halt_on_error), which then counts as one failed case.
passed=0
failed=0
run_scenarios() {
    local output="$BUILD_DIR/tsan-scenarios.log" status=0 ok failures
    "$@" 2>&1 | tee "$output" || status=$?
    ok="$(grep -c '^\[       OK \]' "$output" || true)"
    failures="$(grep -cE '^\[  FAILED  \] .* \([0-9]+ ms\)$' "$output" || true)"
    ((status == 0 || failures > 0)) || failures=1
    passed=$((passed + ok))
    failed=$((failed + failures))
}
run_scenarios "$BUILD_DIR/tests/q482_core_tests" --gtest_filter='ConcurrencyStress.*'
# The editor scenarios need a display for the panel's controls and their message loop.
run_scenarios xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/tests/q482_editor_tests" --gtest_filter='EditorConcurrency.*'
# The line CI's summary reads (tools/ci-summary.sh).
echo "ThreadSanitizer ($(basename "$BUILD_DIR")): $passed tests passed, $failed failed"
((failed == 0))
