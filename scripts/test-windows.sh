#!/usr/bin/env bash
# Builds the Windows programs and tests (scripts/build-windows.sh, same options) and runs the
# unit and behaviour tests under wine, in a wine prefix of the build folder's own; exits
# non-zero when a test fails. tests/windows.cmake lists what is left out there and why.
# With VX_LINUX_RENDER (a Linux build's vexilune-render), vexilune-render.exe's PNG files
# are checked against it: the same screens must be the same pixels on both systems.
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
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
    echo "== wine prefix ($WINEPREFIX)"
    wineboot -i
fi
echo "== tests under wine"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?
if [[ -n "${VX_LINUX_RENDER:-}" ]]; then
    echo "== vexilune-render.exe against $VX_LINUX_RENDER"
    out="$build/render-check"
    mkdir -p "$out"
    # Screens without text (text is GDI's on Windows, FreeType's on Linux), at odd sizes.
    for screen_size in "frmGeometry 801x601" "frmConvergence 1366x768" "frmPurity 640x480"; do
        read -r screen size <<<"$screen_size"
        if wine "$build/bin/vexilune-render.exe" "$screen" "$size" "$out/$screen.win.png" &&
            "$VX_LINUX_RENDER" "$screen" "$size" "$out/$screen.linux.png" &&
            python3 "$repo/scripts/png_pixels_equal.py" "$out/$screen.win.png" \
                "$out/$screen.linux.png"; then
            echo "$screen $size: the same pixels"
        else
            echo "$screen $size: vexilune-render.exe differs from Linux's" >&2
            status=1
        fi
    done
fi
# The wine server outlives the last program for a moment; leave nothing running.
wineserver -w || true
exit "$status"
