#!/usr/bin/env bash
# Soaks the real program: builds it optimised (with the soak's driver) and drives it for
# MINUTES (30 by default) on its own Xvfb under openbox, round after round across every
# screen, the sound test, help and the About box, sampling the memory and processor time of
# every process it starts every 10 s. Prints a table of rounds and a verdict; exit status 1
# when a check fails. BIN_DIR soaks the vexilune built there instead.
#
#   scripts/soak.sh [MINUTES] [BIN_DIR]
#
# The samples go to $VX_SOAK_OUT (build-rel/soak by default) as soak-samples.csv, the table
# and verdict beside them as soak-report.txt.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes="${1:-30}"
build="${VX_SOAK_BUILD_DIR:-$repo/build-rel}"
out="${VX_SOAK_OUT:-$build/soak}"

bash "$repo/scripts/setup.sh"
export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
# The driver is an end-to-end target, which the side-by-side script leaves out of this folder.
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=OFF -DVX_E2E=ON -DVX_UNITY=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
targets=(vx_soak)
[[ $# -ge 2 ]] || targets+=(vexilune vexilune-help vexilune-help-wayland)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

program="${2:-$build/bin}/vexilune"
[[ -x "$program" ]] || { echo "soak: no program at $program" >&2; exit 2; }
mkdir -p "$out"
"$build/bin/vx_soak" --program "$program" --minutes "$minutes" --out "$out" |
    tee "$out/soak-report.txt"
