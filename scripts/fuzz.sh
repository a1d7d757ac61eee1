#!/usr/bin/env bash
# Builds every fuzz target (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in its own build folder and runs each on its corpus:
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# SECONDS a target (60 by default); every target when none is named. The kept regression
# inputs (tests/fuzz/regressions/TARGET/) are replayed first. Exits non-zero on any finding:
# a crash, a sanitizer report, a leak, a hang (-timeout) or an allocation beyond the limits.
# A finding's input is left in FOLDER/findings/ (FOLDER: VX_FUZZ_BUILD_DIR, else build-fuzz).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VX_FUZZ_BUILD_DIR:-$repo/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_help_file fuzz_help_request fuzz_layout fuzz_wav fuzz_picture fuzz_render_args
        fuzz_resolve_message fuzz_argyll_answer fuzz_pgenerator_command)
fi

echo "== fuzz build ($build)"
export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
launcher=()
if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVX_FUZZ=ON \
    -DVX_BENCH=OFF -DVX_E2E=OFF -DVX_UNITY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "${launcher[@]}" > /dev/null
# Only the targets and the libraries below them; the asset generator draws the picture seeds.
nice cmake --build "$build" -j2 --target "${targets[@]}" vx_gen_assets

# Leaks inside the system's own libraries (fontconfig) are not ours.
export LSAN_OPTIONS="suppressions=$repo/scripts/lsan-suppressions.txt:print_suppressions=0"

echo "== seeds"
seeds="$build/seeds"
for t in "${targets[@]}"; do
    rm -rf "${seeds:?}/$t"
    mkdir -p "$seeds/$t" "$build/corpus/$t"
    if [ -d "$repo/tests/fuzz/corpus/$t" ]; then cp "$repo/tests/fuzz/corpus/$t"/* "$seeds/$t/"; fi
done
wanted() { [[ " ${targets[*]} " == *" $1 "* ]]; }
copy_seeds() { # TARGET FILE...
    local t=$1 f
    shift
    wanted "$t" || return 0
    for f in "$@"; do cp "$f" "$seeds/$t/$(basename "$f" | tr ' ' _)"; done
}
mapfile -t layouts < <(find "$repo" \( -path "$repo/build*" -o -path "$repo/.git" \) -prune \
    -o -name '*.layout' -print)
copy_seeds fuzz_layout "${layouts[@]}"
copy_seeds fuzz_help_file "$repo"/help/*.txt
if wanted fuzz_help_file; then
    # A megabyte of links that open and never close, so that large inputs are mutated too:
    # read in one pass it takes 0.03 s without the sanitizers; rescanned for every mark, as
    # the reader once did, 2 s (and 38 s at 4 MB).
    { printf '@topic 160 Contents\n'; { yes '[a](' || :; } | head -n 259000 | tr -d '\n'; echo; } \
        > "$seeds/fuzz_help_file/megabyte_of_open_links.txt"
fi
if wanted fuzz_picture; then
    # The program's own pictures, icons and pointers, as the generator draws them.
    drawn="$seeds/drawn"
    "$build/tools/vx_gen_assets" "$drawn/assets.cpp" "$drawn/png" "$drawn/wav" > /dev/null
    mapfile -t pngs < <(find "$drawn/png" -name '*.png' -size -64k)
    copy_seeds fuzz_picture "${pngs[@]}"
fi
if wanted fuzz_wav; then
    # Small sounds in every format the reader takes (the program's own are seconds long).
    le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
    le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
    wav() { # FILE TAG CHANNELS BITS FRAMES [EXTENSIBLE]
        local tag=$2 ch=$3 bits=$4 frames=$5 fmt=16 align=$(($3 * $4 / 8))
        [ -n "${6:-}" ] && fmt=40
        local data=$((frames * align))
        {
            printf RIFF; le32 $((4 + 8 + fmt + 8 + data)); printf 'WAVEfmt '; le32 $fmt
            if [ $fmt = 40 ]; then le16 65534; else le16 "$tag"; fi
            le16 "$ch"; le32 44100; le32 $((44100 * align)); le16 $align; le16 "$bits"
            if [ $fmt = 40 ]; then
                le16 22; le16 "$bits"; le32 3; le16 "$tag"
                printf '\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71'
            fi
            printf data; le32 $data
            head -c $data /dev/urandom
        } > "$1"
    }
    wav "$seeds/fuzz_wav/u8.wav" 1 1 8 16
    wav "$seeds/fuzz_wav/s16.wav" 1 2 16 12
    wav "$seeds/fuzz_wav/s24.wav" 1 2 24 8
    wav "$seeds/fuzz_wav/s32.wav" 1 1 32 8
    wav "$seeds/fuzz_wav/f32.wav" 3 2 32 8
    wav "$seeds/fuzz_wav/ext16.wav" 1 2 16 8 extensible
fi

failed=()
summary=()
for t in "${targets[@]}"; do
    bin="$build/fuzz/$t"
    mkdir -p "$build/findings"
    regressions=("$repo/tests/fuzz/regressions/$t"/*)
    if [ -e "${regressions[0]}" ]; then
        echo "== $t: replaying ${#regressions[@]} kept findings"
        if ! "$bin" -runs=1 "${regressions[@]}" > "$build/findings/$t.replay.log" 2>&1; then
            tail -40 "$build/findings/$t.replay.log"
            failed+=("$t (a kept finding fails again)")
            continue
        fi
    fi
    # Inputs large enough that a reader whose time grows faster than its input shows it
    # as a hang: a help file of a megabyte must read in well under the timeout. The timeout
    # leaves room for a machine busy with other work, where the run (at the lowest priority)
    # can wait many seconds for the processor.
    options=(-max_len=65536)
    case $t in
        fuzz_help_file) options=(-max_len=1048576) ;;
        fuzz_render_args | fuzz_help_request | fuzz_pgenerator_command | fuzz_argyll_answer)
            options=(-max_len=4096) ;;
        fuzz_resolve_message) options=(-max_len=20000) ;;
    esac
    echo "== $t: ${seconds}s"
    log="$build/findings/$t.log"
    if nice -n 19 "$bin" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -print_final_stats=1 "${options[@]}" \
        -artifact_prefix="$build/findings/$t-" "$build/corpus/$t" "$seeds/$t" > "$log" 2>&1; then
        :
    else
        failed+=("$t")
        grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20 || true
    fi
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    summary+=("$(printf '%-18s %10s runs  %s' "$t" "${runs:-?}" \
        "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' <<< "$done_line" || echo 'stopped')")")
done

echo "== fuzz summary (${seconds}s a target)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "findings in: ${failed[*]} (inputs and logs in $build/findings/)"
    exit 1
fi
echo "no findings"
