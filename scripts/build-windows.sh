#!/usr/bin/env bash
# Cross-builds Vexilune for Windows with MinGW-w64 into build-win64/ (build-win32/ with
# --arch i686): the programs (vexilune.exe and vexilune-help.exe once platform/win32 is
# there, vexilune-render.exe), the help files and sounds, the test programs, and in dist/ a
# zip and an NSIS installer. Everything is linked statically: the .exe files need no DLL.
#   scripts/build-windows.sh [--arch x86_64|i686] [--no-package]
# VX_WIN_BUILD_DIR names another build folder; VX_HOST_GEN_ASSETS a vx_gen_assets already
# built for this machine (otherwise one is built in the folder's host/).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=x86_64
package=1
while (($#)); do
    case "$1" in
    --arch) arch=$2; shift 2 ;;
    --no-package) package=0; shift ;;
    *) echo "usage: build-windows.sh [--arch x86_64|i686] [--no-package]" >&2; exit 2 ;;
    esac
done
case "$arch" in
x86_64) toolchain=mingw64; default_dir=build-win64 ;;
i686) toolchain=mingw32; default_dir=build-win32 ;;
*) echo "build-windows.sh: no such architecture: $arch" >&2; exit 2 ;;
esac
build="${VX_WIN_BUILD_DIR:-$repo/$default_dir}"
jobs=$(nproc)

# The cross compilers, wine, NSIS, zip and MinGW's zlib are in setup.sh's list.
bash "$repo/scripts/setup.sh"

export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The pictures are drawn on this machine, by the same code as the Linux build's.
gen_assets="${VX_HOST_GEN_ASSETS:-}"
if [[ -z "$gen_assets" ]]; then
    echo "== host tools ($build/host)"
    cmake -S "$repo" -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_UNITY=ON -DVX_BENCH=OFF \
        -DVX_E2E=OFF "${launcher[@]}" >/dev/null
    cmake --build "$build/host" -j "$jobs" --target vx_gen_assets
    gen_assets="$build/host/tools/vx_gen_assets"
fi

echo "== Windows $arch ($build)"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-$toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DVX_WERROR=ON \
    -DVX_UNITY=ON -DVX_BENCH=OFF -DVX_E2E=OFF -DVX_HOST_GEN_ASSETS="$gen_assets" \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

((package)) || exit 0
echo "== packages ($build/dist)"
version=$(sed -n 's/^project(Vexilune VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
stage="$build/dist/Vexilune"
rm -rf "$build/dist"
cmake --install "$build" --prefix "$stage" >/dev/null
cp "$repo/README.md" "$stage/README.txt"
zip_file="$build/dist/vexilune-$version-windows-$arch.zip"
(cd "$build/dist" && zip -qr "$zip_file" Vexilune)
if [[ -e "$stage/vexilune.exe" ]]; then
    makensis -V2 -DVERSION="$version" -DARCH="$arch" -DSTAGE="$stage" -DICON="$build/assets/vexilune.ico" \
        -DOUTFILE="$build/dist/vexilune-$version-setup-$arch.exe" \
        "$repo/packaging/windows/vexilune.nsi"
else
    echo "build-windows.sh: no vexilune.exe yet (platform/win32 is missing): no installer"
fi
ls -l "$build/dist"
