#!/usr/bin/env bash
# Lists the tests ctest skipped in its last run in a build folder, each with the reason it gave
# (GTEST_SKIP's message), from ctest's log of that run; prints nothing when none was skipped.
#   tools/skipped-tests.sh <build folder>
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Test: / { name = substr($0, index($0, "Test: ") + 6); reason = ""; inReason = 0; next }
    # gtest: "<file>:<line>: Skipped", the message lines, then "[  SKIPPED ] <name> (<n> ms)".
    /^[^ ]+:[0-9]+: Skipped$/ { inReason = 1; next }
    inReason && /^\[  SKIPPED \]/ { inReason = 0; next }
    inReason && NF { reason = reason (reason == "" ? "" : " ") $0; next }
    /^Skip regular expression found in output/ {
        if (count++ == 0) print "The following tests were skipped:"
        printf "  %s: %s\n", name, (reason == "" ? "no reason given" : reason)
    }' "$log"
