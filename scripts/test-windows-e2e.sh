#!/usr/bin/env bash
# The Windows build's end-to-end tests: vexilune.exe and vexilune-help.exe under wine on a
# private Xvfb, driven and checked by tests/e2e_win from the Linux build.
#   scripts/test-windows-e2e.sh [GTEST_FILTER]
# VX_WIN_BUILD_DIR names the Windows build (default build-win64, made by
# scripts/build-windows.sh when it has no vexilune.exe); VX_LINUX_BUILD_DIR the Linux build
# the tests are built in (default build-dev, configured as scripts/test.sh does).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
win="${VX_WIN_BUILD_DIR:-$repo/build-win64}"
linux="${VX_LINUX_BUILD_DIR:-$repo/build-dev}"
filter="${1:-*}"
start=$(date +%s)

if [[ ! -e "$win/bin/vexilune.exe" ]]; then
    VX_WIN_BUILD_DIR="$win" bash "$repo/scripts/build-windows.sh" --no-package
fi

export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
cmake -S "$repo" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DVX_SANITIZE=ON -DVX_WERROR=ON \
    -DVX_UNITY=ON -DVX_WIN_E2E=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
nice cmake --build "$linux" -j "$(nproc)" --target vx_win_e2e_tests

export LSAN_OPTIONS="suppressions=$repo/scripts/lsan-suppressions.txt:print_suppressions=0"
status=0
VX_WIN_BIN="$win/bin" "$linux/bin/vx_win_e2e_tests" --gtest_filter="$filter" || status=$?
echo "test-windows-e2e.sh: $(($(date +%s) - start)) s"
exit $status
