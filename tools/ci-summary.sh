#!/usr/bin/env bash
# Prints the summary CI ends with, drawn from its log: per test run (named by its build folder)
# the tests passed and failed, the fuzz run, the Windows render checks, and last the total.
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
    /^Test project / { n = split($3, parts, "/"); project = parts[n]; next }
    /tests passed, [0-9]+ tests? failed out of [0-9]+/ {
        match($0, /[0-9]+ tests? failed out of [0-9]+/)
        split(substr($0, RSTART, RLENGTH), words, " ")
        failed = words[1]; total = words[6]
        printf "%-46s %5d passed, %d failed\n", label(project), total - failed, failed
        allPassed += total - failed; allFailed += failed
        next
    }
    /^Done [0-9]+ runs in [0-9]+ second/ { printf "%-46s %s\n", "fuzz target (build-fuzz)", $0; next }
    /^render check, / { sub(/^render check, /, ""); printf "%-46s %s\n", "Windows render check", $0; next }
    END {
        if (status != 0) printf "CI stopped with exit status %d after the steps above\n", status
        printf "%d passed, %d failed\n", allPassed, allFailed
    }' "$log"
