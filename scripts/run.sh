#!/usr/bin/env bash
# Sets the machine up, builds Vexilune (Release, in build/) and starts it.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$repo/scripts/setup.sh"
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Release -DVX_UNITY=ON
# Only the program and what it runs with (its help viewer, help files, pictures, sounds):
# the tests and benchmarks are the test command's business.
cmake --build "$repo/build" -j2 --target vexilune
exec "$repo/build/bin/vexilune" "$@"
