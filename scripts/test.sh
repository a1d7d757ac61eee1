#!/usr/bin/env bash
# Sets the machine up, checks the formatting, builds everything with AddressSanitizer,
# UndefinedBehaviorSanitizer and warnings as errors, and runs every test: unit, behaviour
# and end-to-end (those start their own Xvfb, so no display is needed), builds the Windows
# program and runs its tests under wine, then fuzzes every reader of outside data briefly.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VX_TEST_BUILD_DIR:-$repo/build-test}"

bash "$repo/scripts/setup.sh"

echo "== clang-format"
mapfile -t sources < <(find "$repo" \( -path "$repo/build*" -o -path "$repo/.git" \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} files formatted"

echo "== build ($build)"
# ccache keeps what a clean clone in another folder would compile again: paths below the
# repo are hashed relative to it, and the build folder's own path not at all (stack traces
# may then name the folder an object was first compiled in).
export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
# -O1 with line tables only: the sanitizers still report every stack with file and line, and
# the build takes about half the time of -O2 with full debug information. Batches of sources
# (VX_UNITY) halve it again.
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DVX_SANITIZE=ON -DVX_WERROR=ON \
    -DVX_UNITY=ON -DVX_WIN_E2E=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j2

echo "== tests"
# Leaks inside the system's own libraries (X11, D-Bus, fontconfig) are not ours.
export LSAN_OPTIONS="suppressions=$repo/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# In parallel: every end-to-end test starts its own X server on a free display, and the
# program's single-copy lock is per display.
# The Windows build's end-to-end tests (label wine) wait for that build, below.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE wine

echo "== Windows"
# The same code cross-built for Windows with MinGW-w64, its unit and behaviour tests run
# under wine; the pictures are drawn by this build's generator, as for Linux.
VX_HOST_GEN_ASSETS="$build/tools/vx_gen_assets" VX_WIN_BUILD_DIR="${build}-win64" \
    VX_LINUX_RENDER="$build/bin/vexilune-render" bash "$repo/scripts/test-windows.sh"
echo "== Windows, 32-bit"
# The i686 build for old bench PCs: the runtime's and screens' tests and the exporter's pixels
# under wine32, in a 32-bit prefix of its own. Where wine32 cannot run, it is only built.
status=0
VX_HOST_GEN_ASSETS="$build/tools/vx_gen_assets" VX_WIN_BUILD_DIR="${build}-win32" \
    VX_LINUX_RENDER="$build/bin/vexilune-render" bash "$repo/scripts/test-windows.sh" \
    --arch i686 --no-package --tests '^vx_(runtime|app)_tests' || status=$?
((status == 0 || status == 77)) || exit "$status"
echo "== Windows programs under wine"
# vexilune.exe and vexilune-help.exe on a private Xvfb, driven and checked from this build.
VX_WIN_BIN="${build}-win64/bin" ctest --test-dir "$build" --output-on-failure -L wine

echo "== fuzz"
# A short run of every fuzz target (clang, its own build folder) with the kept findings
# replayed first; scripts/fuzz.sh SECONDS runs them longer.
VX_FUZZ_BUILD_DIR="${build}-fuzz" bash "$repo/scripts/fuzz.sh" 15
