#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own (inside the build tree, or
# $Q482_WINE_PREFIX), quietly, with a HOME of its own, so nothing of the user's Wine changes.
set -euo pipefail
prefix="${Q482_WINE_PREFIX:-}"
if [ -z "$prefix" ]; then
    # The build tree the program lies in: the nearest parent holding CMakeCache.txt.
    dir="$(dirname "$(realpath -m "$1")")"
    while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir="$(dirname "$dir")"; done
    [ "$dir" = / ] && dir="${TMPDIR:-/tmp}/q482-wine-$(id -u)"
    prefix="$dir/wine-prefix"
fi
mkdir -p "$prefix/home"
export WINEPREFIX="$prefix" HOME="$prefix/home" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Tells the test programs that this prefix is theirs to scribble in (its common documents folder).
export Q482_SCRATCH_WINE_PREFIX=1
# The first use creates the prefix; parallel callers wait for one another.
if [ ! -f "$prefix/.initialised" ]; then
    exec 9>"$prefix/.lock"
    flock 9
    if [ ! -f "$prefix/.initialised" ]; then
        wineboot --init >/dev/null 2>&1 || true
        wineserver -w || true
        touch "$prefix/.initialised"
    fi
    exec 9>&-
fi
exec wine "$@"
