#!/usr/bin/env bash
# Prepares a Linux machine for the Windows cross build: installs the MinGW toolchain and Wine
# (only what is missing) and builds what Debian has no MinGW package of (libpng, libjpeg and
# GoogleTest) into a cache folder inside the build tree. Nothing else on the system changes.
#   tools/windows/setup.sh [build folder]     (default: build-windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir="$PWD"
build_dir="$(realpath -m "${1:-build-windows}")"
cache="$build_dir/windows-deps"
prefix="$cache/prefix"
triplet=x86_64-w64-mingw32
jobs="$(nproc)"

packages=(build-essential cmake g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
          wine wine64 dpkg-dev googletest xvfb xauth ccache)
tools/install-packages.sh "${packages[@]}"

stamp="$prefix/.complete"
if [ -f "$stamp" ]; then
    exit 0
fi
rm -rf "$cache"
mkdir -p "$cache/src" "$prefix"

# Source packages come from the same archive the system installs from: its deb entries, turned
# into deb-src ones in a private apt configuration (the system's own sources stay untouched).
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
system_sources=(/etc/apt/sources.list.d/*.sources)
if [ -e "${system_sources[0]}" ]; then
    for f in "${system_sources[@]}"; do
        sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
    done
fi
if [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list.d/system-src.list"
fi
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
             -o Dir::State::Lists="$apt_dir/lists" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update -qq
(cd "$cache/src" && apt-get "${apt_options[@]}" source -qq --download-only libpng1.6 libjpeg-turbo)
for dsc in "$cache"/src/*.dsc; do
    (cd "$cache/src" && dpkg-source -x --no-check "$dsc" >/dev/null)
done

toolchain="$source_dir/tools/windows/mingw-w64.cmake"
cross_cmake() {
    local src="$1" bld="$2"; shift 2
    cmake -S "$src" -B "$bld" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
    cmake --build "$bld" -j"$jobs" >/dev/null
    cmake --install "$bld" >/dev/null
}

png_src="$(find "$cache/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)"
cross_cmake "$png_src" "$cache/build-png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON

jpeg_src="$(find "$cache/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)"
cross_cmake "$jpeg_src" "$cache/build-jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF
# The toolkit includes jpeglib.h with its internals inside a namespace of its own: it wants
# jpegint.h beside it and its own "boolean" type in that namespace (windows.h has already
# declared the global one, so jmorecfg.h declares none).
cp "$jpeg_src/jpegint.h" "$prefix/include/"
cat >> "$prefix/include/jconfig.h" <<'JCONFIG'

#if defined (__cplusplus) && ! defined (Q482_JPEG_BOOLEAN)
 #define Q482_JPEG_BOOLEAN
 typedef unsigned char boolean;
 #define HAVE_BOOLEAN
#endif
JCONFIG

cross_cmake /usr/src/googletest "$cache/build-gtest" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF

touch "$stamp"
echo "Windows build dependencies are in $prefix"
