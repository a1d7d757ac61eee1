#!/usr/bin/env bash
# Builds the Windows programs and tests (scripts/build-windows.sh, same options) and runs the
# unit and behaviour tests under wine, in a wine prefix of the build folder's own; exits
# non-zero when a test fails. tests/windows.cmake lists what is left out there and why.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VX_WIN_BUILD_DIR:-$repo/build-win64}"
for arg in "$@"; do
    if [[ "$arg" == i686 ]]; then
        build="${VX_WIN_BUILD_DIR:-$repo/build-win32}"
    fi
done

bash "$repo/scripts/build-windows.sh" "$@"

# No Mono or Gecko prompts, no wine chatter in the test logs.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
    echo "== wine prefix ($WINEPREFIX)"
    wineboot -i
fi
echo "== tests under wine"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?
# The wine server outlives the last program for a moment; leave nothing running.
wineserver -w || true
exit "$status"
