#!/usr/bin/env bash
# Builds the Windows programs and tests (scripts/build-windows.sh, same options) and runs the
# unit and behaviour tests under wine, in a wine prefix of the build folder's own; exits
# non-zero when a test fails. tests/windows.cmake lists what is left out there and why.
#   scripts/test-windows.sh [--arch x86_64|i686] [--no-package] [--tests REGEX]
# --tests runs only the ctest entries REGEX matches. The i686 build runs under wine32, in a
# 32-bit prefix (WINEARCH=win32), as on the 32-bit Windows of an old bench PC; where wine32
# cannot run (a kernel without 32-bit programs), it is built, and the script exits with 77.
# With VX_LINUX_RENDER (a Linux build's vexilune-render), vexilune-render.exe's PNG files
# are checked against it: the same screens must be the same pixels on both systems.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=x86_64
build_args=()
ctest_args=()
while (($#)); do
    case "$1" in
    --arch) arch=$2; build_args+=("$1" "$2"); shift 2 ;;
    --tests) ctest_args=(-R "$2"); shift 2 ;;
    *) build_args+=("$1"); shift ;;
    esac
done
case "$arch" in
i686) build="${VX_WIN_BUILD_DIR:-$repo/build-win32}" wine_arch=win32 ;;
*) build="${VX_WIN_BUILD_DIR:-$repo/build-win64}" wine_arch=win64 ;;
esac
start=$(date +%s)

bash "$repo/scripts/build-windows.sh" "${build_args[@]}"
# Debian's 32-bit wine loader, which setup.sh installs only where it runs.
if [[ "$arch" == i686 ]] && ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "test-windows.sh: built, not tested: wine32 cannot run on this machine (scripts/setup.sh" \
        "installs it where the kernel runs 32-bit programs)"
    exit 77
fi

# No Mono or Gecko prompts, no wine chatter in the test logs.
export WINEPREFIX="$build/wineprefix" WINEARCH="$wine_arch" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
    echo "== wine prefix ($WINEPREFIX)"
    wineboot -i
fi
echo "== tests under wine ($arch)"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${ctest_args[@]}" || status=$?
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
echo "test-windows.sh ($arch): $(($(date +%s) - start)) s"
exit "$status"
