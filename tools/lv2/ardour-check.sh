#!/usr/bin/env bash
# Shows what Ardour 7 (Debian's ardour7-lua, headless on the dummy backend) reads from the
# plug-in's controls: tools/lv2/ardour-check.sh LV2|VST3 [build dir]. Prints "name<TAB>value"
# per control. Ardour runs with a home, a configuration and a session of its own in a scratch
# folder, so nothing of the user's Ardour set-up is read or changed.
set -euo pipefail
format="${1:?LV2 or VST3}"
build="$(realpath "${2:-build}")"
here="$(dirname "$(realpath "$0")")"
command -v ardour7-lua >/dev/null || { echo "ardour7-lua is not installed (Debian package ardour)" >&2; exit 77; }

scratch="$(mktemp -d "${TMPDIR:-/tmp}/q482-ardour-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_CACHE_HOME="$scratch/home/.cache"
mkdir -p "$XDG_CONFIG_HOME/ardour7"
printf '<Ardour><Config><Option name="hide-dummy-backend" value="0"/></Config></Ardour>\n' \
    > "$XDG_CONFIG_HOME/ardour7/config"

artefacts="$(find "$build/Q482Zentha_artefacts" -mindepth 1 -maxdepth 1 -type d | head -n1)"
case "$format" in
    LV2)
        export LV2_PATH="$artefacts/LV2:/usr/lib/lv2"
        plugin="$(sed -n 's/^<\(https:[^>]*\)>$/\1/p' "$artefacts/LV2/Q482 Zentha.lv2/manifest.ttl" | head -n1)"
        ;;
    VST3)
        # Ardour looks for bundles in ~/.vst3, and headless it reads only its VST3 cache: scan
        # the bundle into it first.
        mkdir -p "$HOME/.vst3"
        ln -s "$artefacts/VST3/Q482 Zentha.vst3" "$HOME/.vst3/Q482 Zentha.vst3"
        LD_LIBRARY_PATH=/usr/lib/ardour7 xvfb-run -a /usr/lib/ardour7/ardour-vst3-scanner -f -q \
            "$HOME/.vst3/Q482 Zentha.vst3" >/dev/null 2>&1
        plugin="Q482 Zentha"
        ;;
    *) echo "unknown format $format" >&2; exit 2 ;;
esac

export Q482_ARDOUR_SESSION_DIR="$scratch/session" Q482_ARDOUR_PLUGIN="$plugin" Q482_ARDOUR_FORMAT="$format"
output="$(cd "$scratch" && ardour7-lua "$here/ardour-check.lua" 2>&1 || true)"
if ! grep -q '^END$' <<<"$output"; then
    echo "$output" >&2
    exit 1
fi
sed -n '/^BEGIN$/,/^END$/p' <<<"$output" | sed "1d;\$d"
