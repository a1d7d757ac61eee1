#!/usr/bin/env bash
# Installs every package needed to build, run and test Vexilune on Debian 12.
# Idempotent: packages already installed are skipped, and the package lists are only
# refreshed when something has to be installed.
set -euo pipefail

packages=(
    # build
    build-essential cmake pkg-config ccache
    libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libxrandr-dev libx11-dev libxext-dev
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

# Whether the kernel runs 32-bit x86 programs: an ELF program of 93 bytes that only exits
# with status 0 (mov eax, 1; xor ebx, ebx; int 0x80). Kernels may be built without that, or
# with it off by default (ia32_emulation).
runs_32_bit_programs() {
    local probe
    probe=$(mktemp)
    base64 -d >"$probe" <<<"f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAAAAAAAAAAAAADQAIAABAAAAAAAAAAEAAAAAAAAAAIAECACABAhdAAAAXQAAAAUAAAAAEAAAuAEAAAAx282A"
    chmod +x "$probe"
    local status=0
    "$probe" 2>/dev/null || status=$?
    rm -f "$probe"
    return "$status"
}

# wine32 runs the 32-bit (i686) build's tests. Only where the kernel runs 32-bit programs: on
# a kernel without, Debian's wine starts its 32-bit loader first and so fails for 64-bit
# programs too. libjack-jackd2-dev keeps apt from making room for wine32's i386 JACK library
# by removing SDL2_mixer's development files, where those are installed.
wine32=0
if [[ "$(dpkg --print-architecture)" == amd64 ]] && runs_32_bit_programs; then
    wine32=1
    packages+=(wine32 libjack-jackd2-dev)
elif [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' wine32 2>/dev/null || true)" == ii* ]]; then
    echo "setup: wine32 is installed, but this kernel runs no 32-bit programs: wine fails" \
        "for every program until it is removed (apt-get remove wine32)" >&2
fi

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
if ((wine32)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
