#!/usr/bin/env bash
# The long random-input run over every screen, under AddressSanitizer and
# UndefinedBehaviorSanitizer:
#   scripts/random-run.sh [SEEDS [EVENTS [FIRST_SEED]]]
# SEEDS seeds (3 by default) of EVENTS random steps each (100000 by default), one after the
# other, each in a child process on the headless platform. A failure prints the seed and the
# shortest step list that still fails, and leaves that list in random-run-seed-N.steps in the
# build folder (VX_RANDOM_RUN_BUILD_DIR, else build-test), where
#   FOLDER/bin/vx_random_run --replay FILE
# replays it. Exits non-zero on any failure, or when a screen or sub-menu was never reached.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VX_RANDOM_RUN_BUILD_DIR:-$repo/build-test}"
seeds="${1:-3}"
events="${2:-100000}"
first="${3:-1}"

echo "== random-run build ($build)"
# The same flags as the test command, so the two share one build folder and ccache's hits.
export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DVX_SANITIZE=ON -DVX_WERROR=ON \
    -DVX_UNITY=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > /dev/null
nice cmake --build "$build" -j2 --target vx_random_run

# Leaks inside the system's own libraries (fontconfig) are not ours.
export LSAN_OPTIONS="suppressions=$repo/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== random run: $seeds seeds of $events events from seed $first"
cd "$build"
nice "$build/bin/vx_random_run" --seeds "$seeds" --events "$events" --first-seed "$first"
