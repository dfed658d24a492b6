#!/usr/bin/env bash
# Sets up, builds, installs the VST3 and LV2 bundles into ~/.vst3 and ~/.lv2 and renders
# a generated demo signal through the installed VST3 with the command-line host.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DQ482_BUILD_TESTS=OFF -DQ482_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j"$(nproc)" --target Q482Zentha_VST3 Q482Zentha_LV2 Q482Zentha_Standalone q482host

artefacts="$BUILD_DIR/Q482Zentha_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Q482 Zentha.vst3" "$HOME/.lv2/Q482 Zentha.lv2"
cp -R "$artefacts/VST3/Q482 Zentha.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/Q482 Zentha.lv2" "$HOME/.lv2/"
echo "installed $HOME/.vst3/Q482 Zentha.vst3 and $HOME/.lv2/Q482 Zentha.lv2"

out="$PWD/$BUILD_DIR/demo"
mkdir -p "$out"
host="$BUILD_DIR/bin/q482host"
"$host" --make-signal "$out/demo-dry.wav" 6 48000
# A colouring with every stage audible: bands, shelves, density, Air, Depth and a parallel blend.
# Values are the texts a user types into the host's parameter fields.
"$host" "$HOME/.vst3/Q482 Zentha.vst3" \
    --set kv_q482_250hz_sldr=50 --set kv_q482_1000hz_sldr=70 --set kv_q482_2800hz_sldr=40 \
    --set kv_q482_lpfgain_sldr=50 --set kv_q482_hpfgain_sldr=40 --set kv_q482_drive_sldr=60 \
    --set kv_q482_lpfact_btn=1 --set kv_q482_lpffreq_sldr=9000 \
    --set kv_q482_hpfact_btn=1 --set kv_q482_hpffreq_sldr=60 --set kv_q482_mix_sldr=80 \
    --info --process "$out/demo-dry.wav" "$out/demo-zentha.wav" --block 512
echo "demo signal: $out/demo-dry.wav"
echo "rendered through the installed VST3: $out/demo-zentha.wav"
