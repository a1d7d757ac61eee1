#!/usr/bin/env bash
# Installs every package needed to build, run and test Vexilune on Debian 12.
# Idempotent: packages already installed are skipped, and the package lists are only
# refreshed when something has to be installed.
set -euo pipefail

packages=(
    # build
    build-essential cmake pkg-config ccache
    libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libxrandr-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev clang-format
    # end-to-end tests: a virtual X server, screenshots and synthetic input
    xvfb xfonts-base xdotool x11-utils x11-apps libx11-dev libxtst-dev
    # window managers, for what depends on one: openbox, and Xfce's xfwm4 with the private
    # session bus its settings daemon needs
    openbox xfwm4 dbus
    # Wayland: GL for drawing in device pixels on a scaled desktop, the compositors the
    # end-to-end tests run on, screenshots, and the virtual keyboard and pointer (client
    # code made by wayland-scanner, keymaps by xkbcommon)
    libgl1-mesa-dri libegl-mesa0 weston sway grim xwayland libwayland-dev libxkbcommon-dev
    # fonts the screens ask for through fontconfig
    fonts-liberation2 fonts-comic-neue fonts-dejavu-core
    # the desktop's opener for the mail and web links
    xdg-utils
    # the calibration program the remote patch screen is tested against
    argyll
    # bench/side_by_side.sh (it reads the screen through libX11 from Python)
    python3
    # the Windows build (scripts/build-windows.sh): MinGW-w64 with its zlib, GoogleTest's
    # sources to build for it, wine to run its tests, NSIS and zip for its packages
    mingw-w64 libz-mingw-w64-dev googletest wine wine64 nsis zip
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
    [[ "$status" == ii* ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if ((EUID == 0)); then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "setup: these packages are missing and neither root nor sudo is available:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
