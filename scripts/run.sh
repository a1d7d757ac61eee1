#!/usr/bin/env bash
# Sets the machine up, builds Vexilune (Release, in build/) and starts it.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$repo/scripts/setup.sh"
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$repo/build" -j2
exec "$repo/build/bin/vexilune" "$@"
