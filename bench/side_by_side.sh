#!/usr/bin/env bash
# Measures Vexilune (a Release build) and, when its command is given, another test-pattern
# program side by side on one private Xvfb with openbox, at 1920x1080 and 3840x2160: start to
# first frame, peak memory of every process, idle CPU and key to screen, each the median of
# interleaved runs. It measures; it tests nothing.
#
#   bench/side_by_side.sh [--bin-dir DIR] [--keys F2,Escape,F8,Escape] [--peer "COMMAND ARGS"]
#                         [--peer-keys F5,Escape] [--runs N] [--sizes 1920x1080,3840x2160]
#                         [--idle-seconds S]
#
# Without --bin-dir the program is built in build-rel/ first.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

missing=()
for tool in Xvfb openbox xdotool xprop python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "side_by_side: missing ${missing[*]}; scripts/setup.sh installs them" >&2
    exit 1
fi
if ! python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' 2>/dev/null; then
    echo "side_by_side: python3 cannot load libX11.so.6; scripts/setup.sh installs it" >&2
    exit 1
fi

args=("$@")
bin_dir=
for ((i = 0; i < ${#args[@]}; ++i)); do
    case ${args[i]} in
    --bin-dir) bin_dir=${args[i + 1]:-} ;;
    --bin-dir=*) bin_dir=${args[i]#--bin-dir=} ;;
    -h | --help) exec python3 "$repo/bench/side_by_side.py" --help ;;
    esac
done
if [[ -z $bin_dir ]]; then
    bin_dir=$repo/build-rel/bin
    cmake -S "$repo" -B "$repo/build-rel" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_E2E=OFF \
        -DVX_UNITY=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$repo/build-rel" -j2 --target vexilune vexilune-help vexilune-help-wayland >/dev/null
    args+=(--bin-dir "$bin_dir")
fi
exec python3 "$repo/bench/side_by_side.py" "${args[@]}"
