#!/usr/bin/env bash
# The Windows part of CI: cross-builds the VST3, the host tool and the test suites, runs the
# suites under Wine and checks that the Windows VST3 renders the demo signal as the Linux one
# does. Needs the Linux build (LINUX_BUILD_DIR, default build) for the reference render.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${BUILD_DIR:-build-windows}"
LINUX_BUILD_DIR="${LINUX_BUILD_DIR:-build}"
export BUILD_DIR
tools/windows/build.sh Q482Zentha_VST3 q482host \
    q482_core_tests q482_dsp_tests q482_editor_tests q482_platform_tests \
    q482_presets_tests q482_browser_tests
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"

# The render check: the same demo signal through the Linux and the Windows VST3.
cmake --build "$LINUX_BUILD_DIR" -j"$(nproc)" --target Q482Zentha_VST3 q482host
out="$BUILD_DIR/render-check"
rm -rf "$out" && mkdir -p "$out"
compare="$out/compare-wav"
c++ -O2 -std=c++17 -o "$compare" tools/windows/compare-wav.cpp
linux_host="$LINUX_BUILD_DIR/bin/q482host"
linux_vst3="$LINUX_BUILD_DIR/Q482Zentha_artefacts/Release/VST3/Q482 Zentha.vst3"
windows_host="$BUILD_DIR/bin/q482host.exe"
# The DLL inside the bundle: the toolkit's Windows host finds no plug-in in the bundle folder
# under Wine.
windows_vst3="$BUILD_DIR/Q482Zentha_artefacts/Release/VST3/Q482 Zentha.vst3/Contents/x86_64-win/Q482 Zentha.vst3"
"$linux_host" --make-signal "$out/dry.wav" 4 48000

# Wine sees the Linux file system as drive Z:.
winepath_of() { echo "Z:$(realpath -m "$1" | tr / '\\')"; }
render() { # name, tolerance, settings...
    local name="$1" tolerance="$2"; shift 2
    "$linux_host" "$linux_vst3" "$@" --process "$out/dry.wav" "$out/$name-linux.wav" --block 512 >/dev/null
    # Wine's own messages (among them "X connection to :99 broken" from its processes that
    # outlive the X server) go to a log, shown only when the render fails.
    local wineLog="$out/$name-wine.log"
    if ! xvfb-run -a tools/windows/wine-run.sh "$windows_host" "$(winepath_of "$windows_vst3")" "$@" \
        --process "$(winepath_of "$out/dry.wav")" "$(winepath_of "$out/$name-windows.wav")" --block 512 >/dev/null 2>"$wineLog"; then
        cat "$wineLog" >&2
        return 1
    fi
    echo -n "render check, $name: "
    "$compare" "$out/$name-linux.wav" "$out/$name-windows.wav" "$tolerance"
}

render default 0
render toolkit-oversampling 1e-6 --set kv_q482_os_btn=1 --set kv_q482_ostype_sldr=1
render toolkit-oversampling-8x 1e-6 --set kv_q482_os_btn=1 --set kv_q482_ostype_sldr=2
