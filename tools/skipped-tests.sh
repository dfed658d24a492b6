#!/usr/bin/env bash
# Lists the tests a ctest run skipped, each with the reason it gave (GTEST_SKIP's message), from
# the run's JUnit file (ctest --output-junit); prints nothing when none was skipped.
#   tools/skipped-tests.sh <JUnit file>
# (ctest's own LastTest.log does not serve: any ctest call in the build folder, "ctest -N" too,
# replaces it, and the tools suite makes one while the run goes on.)
set -euo pipefail
results="$1"
[ -f "$results" ] || exit 0
awk '
    function unescaped(text) {
        gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text); gsub(/&apos;/, "\047", text)
        gsub(/&amp;/, "\\&", text)
        return text
    }
    /<testcase / {
        match($0, / name="[^"]*"/); name = unescaped(substr($0, RSTART + 7, RLENGTH - 8))
        skipped = 0; reason = ""; inReason = 0; next
    }
    /<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/ { skipped = 1; next }
    # gtest: "<file>:<line>: Skipped", the message lines, then "[  SKIPPED ] <name> (<n> ms)".
    /:[0-9]+: Skipped$/ { inReason = 1; next }
    inReason && /^\[  SKIPPED \]/ { inReason = 0; next }
    inReason && NF { reason = reason (reason == "" ? "" : " ") unescaped($0); next }
    /<\/testcase>/ && skipped {
        if (count++ == 0) print "The following tests were skipped:"
        printf "  %s: %s\n", name, (reason == "" ? "no reason given" : reason)
    }' "$results"
