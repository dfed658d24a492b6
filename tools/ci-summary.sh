#!/usr/bin/env bash
# Prints the summary CI ends with, drawn from its log: one line per step, in the order CI runs
# them (per test run, named by its build folder, the tests passed and failed; per fuzz target
# its runs; the Windows render checks), and last the total of the test runs.
#   tools/ci-summary.sh <log> [exit status of CI]
set -uo pipefail
log="$1"
status="${2:-0}"
echo
echo "==== CI summary ===="
awk -v status="$status" '
    function label(dir) {
        if (dir == "build") return "Linux, Debian JUCE (build)"
        if (dir == "build-sanitize") return "AddressSanitizer + UBSan (build-sanitize)"
        if (dir == "build-windows") return "Windows under Wine, a test per suite (build-windows)"
        if (dir == "build-juce8") return "JUCE 8 (build-juce8)"
        return dir
    }
    function row(name, result) { printf "%-52s %s\n", name, result }
    function counts(name, passed, failed) {
        row(name, sprintf("%5d passed, %d failed", passed, failed))
        allPassed += passed; allFailed += failed
    }
    /^Test project / { n = split($3, parts, "/"); project = parts[n]; next }
    /tests passed, [0-9]+ tests? failed out of [0-9]+/ {
        match($0, /[0-9]+ tests? failed out of [0-9]+/)
        split(substr($0, RSTART, RLENGTH), words, " ")
        counts(label(project), words[6] - words[1], words[1])
        next
    }
    # tools/run-tsan.sh: "ThreadSanitizer (<build folder>): <n> tests passed, <n> failed"
    /^ThreadSanitizer \([^)]*\): [0-9]+ tests passed, [0-9]+ failed$/ {
        split($0, words, ": "); split(words[2], numbers, " ")
        counts(words[1], numbers[1], numbers[4])
        next
    }
    # .ci/run names each fuzz target before running it; libFuzzer ends a finished run with "Done".
    /^fuzz target .*:$/ { fuzzTarget = substr($0, 1, length($0) - 1); next }
    /^Done [0-9]+ runs in [0-9]+ second/ && fuzzTarget != "" { row(fuzzTarget, $0); fuzzTarget = ""; next }
    /^render check, / { sub(/^render check, /, ""); row("Windows render check", $0); next }
    END {
        if (fuzzTarget != "") row(fuzzTarget, "did not finish")
        if (status != 0) printf "CI stopped with exit status %d after the steps above\n", status
        printf "%d passed, %d failed\n", allPassed, allFailed
    }' "$log"
