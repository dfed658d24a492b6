#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing). clang and its
# sanitizer runtime build the fuzz targets; llvm brings the llvm-symbolizer that the sanitizers
# run to name the functions and lines of a report.
set -euo pipefail
packages=(build-essential cmake pkg-config juce-modules-source juce-tools
          libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
          libfreetype-dev libfontconfig1-dev libasound2-dev libjack-jackd2-dev
          libpng-dev libjpeg-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core fonts-droid-fallback xvfb xauth lv2-dev sordi clang libclang-rt-14-dev
          llvm)
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
