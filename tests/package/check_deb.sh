#!/usr/bin/env bash
# Builds the .deb from a finished build folder and checks what a user's machine gets: the
# run-time dependencies and nothing of the build, and every file the program needs.
#   check_deb.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
trap 'echo "check_deb.sh: the command on line $LINENO failed (status $?)"' ERR

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
deb=$(ls "$out"/*.deb)
echo "package: $(basename "$deb")"

fail=0
info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
echo "depends: $depends"
for need in libsdl2-2.0-0 libfontconfig1 libfreetype6 libpng16-16 fonts-liberation2 \
    fonts-comic-neue fonts-dejavu-core xdg-utils; do
    grep -qw -- "$need" <<<"$depends" || { echo "missing dependency: $need"; fail=1; }
done
if grep -qE -- '-dev\b|cmake|\bg\+\+|\bgcc\b|libgtest|benchmark|xvfb' <<<"$depends"; then
    echo "a build or test package among the dependencies"
    fail=1
fi

# Every shared library the programs load comes from a package among the dependencies (the
# sanitizers' run-time libraries of a test build aside).
dpkg-deb -x "$deb" "$out/root"
declare -A library_package=()
while read -r lib; do
    [[ "$lib" == libasan* || "$lib" == libubsan* ]] && continue
    # awk reads to the end: leaving early would end ldconfig by SIGPIPE, a failure under pipefail.
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ && !found { print $NF; found = 1 }')
    if [[ -z "$path" ]]; then
        echo "cannot find $lib on this machine"
        fail=1
        continue
    fi
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true)
    library_package[$lib]=${owner%%:*}
done < <(for f in "$out"/root/usr/lib/vexilune/*; do
    [[ -f "$f" && ! -L "$f" ]] && readelf -h "$f" &>/dev/null && readelf -d "$f"
done | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
for lib in "${!library_package[@]}"; do
    package=${library_package[$lib]}
    if [[ -z "$package" ]] || ! grep -qw -- "$package" <<<"$depends"; then
        echo "$lib comes from ${package:-no package}, which is not a dependency"
        fail=1
    fi
done
echo "libraries: ${#library_package[@]} checked"

contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/vexilune ./usr/lib/vexilune/vexilune ./usr/lib/vexilune/vexilune-help \
    ./usr/lib/vexilune/vexilune-help-wayland ./usr/lib/vexilune/VexiluneHelp.HLP ./usr/lib/vexilune/tone.wav ./usr/lib/vexilune/music.wav \
    ./usr/share/applications/vexilune.desktop ./usr/share/icons/hicolor/48x48/apps/vexilune.png \
    ./usr/share/man/man1/vexilune.1 ./usr/share/metainfo/org.vexilune.Vexilune.metainfo.xml; do
    grep -qF -- " $file" <<<"$contents" || { echo "not in the package: $file"; fail=1; }
done
# The second help file's name holds a blank.
grep -qF -- " ./usr/lib/vexilune/Vexilune Help.HLP" <<<"$contents" ||
    { echo "not in the package: ./usr/lib/vexilune/Vexilune Help.HLP"; fail=1; }
grep -qF -- "./usr/bin/vexilune -> ../lib/vexilune/vexilune" <<<"$contents" ||
    { echo "bin/vexilune is not the link into lib/vexilune"; fail=1; }

if command -v lintian >/dev/null; then
    # Shown for the reader; a package built from a test build (sanitizers, no changelog)
    # is not what lintian judges.
    lintian --no-tag-display-limit "$deb" || true
fi

if ((fail)); then
    echo "FAILED"
    exit 1
fi
echo "package checked"
