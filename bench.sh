#!/usr/bin/env bash
# Tintora's performance figures: builds Release into build-bench/ and prints one line per
# figure, "name: value", plain numbers. Each ratio divides the median of at least ten runs
# by the median of its anchor's runs, the two interleaved (A B A B ...) in the same run of
# this script, so that the machine's load weighs on both alike.
#
#   ./bench.sh                 all figures (BENCH_ROUNDS=11 rounds each)
#   BENCH_ROUNDS=21 ./bench.sh
#
# The anchors (bench/anchors/):
#   floor     reads the hive once, writes it to a temp file, fsyncs, renames it over
#   bare_app  a QApplication that is made and ends
#   form      a 330x253 Qt form of about fifty widgets that quits at its first paint
# The hives (bench/hivegen.cpp) are made once into build-bench/work/: keys of many other
# programs in Wine's format and order, and 50 ICQ owners, at 100 KB, 5 MB and 50 MB; and
# 50MB-hex, a prefix full of binary values (a third of its lines continue hex data).
#
# The window's first paint is measured with TINTORA_QUIT_AT_FIRST_PAINT=1 in the
# environment: the program then ends as soon as its window has painted once, as the form
# does. It is meant for this script only. The window and the form show on a virtual X
# display (Xvfb) started here; the commands and their anchors run without a display, as
# from a script, on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

launcher=()
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake "${launcher[@]}" -S . -B build-bench -DCMAKE_BUILD_TYPE=Release \
    -DTINTORA_BUILD_TESTS=OFF -DTINTORA_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >build-bench/build.log 2>&1 ||
    { cat build-bench/build.log >&2; exit 1; }

rounds=${BENCH_ROUNDS:-11}
((rounds >= 10)) || { echo "bench.sh: BENCH_ROUNDS must be at least 10" >&2; exit 64; }
bin=$PWD/build-bench/bench
tintora=$PWD/build-bench/tintora
work=$PWD/build-bench/work
mkdir -p "$work/hives" "$work/prefix" "$work/floor" "$work/home/Presets" "$work/runtime"
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY WAYLAND_DISPLAY TINTORA_QUIT_AT_FIRST_PAINT

# A display of our own for the window and the form; it names itself once it is ready.
rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
for i in {1..200}; do [[ -s $work/display ]] && break || sleep 0.05; done
display=:$(cat "$work/display")

declare -A bytes=([100KB]=100000 [5MB]=5000000 [50MB]=50000000)
for size in 100KB 5MB 50MB; do
    [[ -s $work/hives/$size.reg ]] || "$bin/hivegen" "$work/hives/$size.reg" "${bytes[$size]}"
done
[[ -s $work/hives/50MB-hex.reg ]] || "$bin/hivegen" "$work/hives/50MB-hex.reg" 50000000 hex

# A program folder: ICQ2000, no options stored for the owner (all four parts are saved),
# the fonts of the hive and of the preset among the favorites, and one preset that differs
# from every owner's style in all 15 values it writes.
home=$work/home
printf '[General]\r\nICQVer=2\r\n' >"$home/tint.ini"
printf '[Fonts]\r\nFonts_List=Arial,Tahoma\r\n' >"$home/fonts.ini"
printf '[Preset]\r\nPreset_Name=Bench\r\nBack_Color=8421376\r\nPen_Color=65535\r\nFont_Name=Arial\r\nFont_Size=10\r\nFont_Bold=-1\r\nFont_Italic=-1\r\nFont_Strikethru=0\r\nFont_Underline=-1\r\n' \
    >"$home/Presets/bench.ini"
export TINTORA_HOME=$home WINEPREFIX=$work/prefix
hive=$work/prefix/user.reg

# "SECONDS PEAK_KB" of one run; --reported takes the seconds the program printed.
measure() { "$bin/measure" "$@" 2>/dev/null; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
line() { printf '%s: %s\n' "$1" "$2"; }

# One timed run after its untimed setup; a run that fails is tried once more.
timed() {
    local -n setup=$1 cmd=$2
    local try
    for try in 1 2; do
        if ((${#setup[@]})); then "${setup[@]}"; fi
        measure "${cmd[@]}" && return 0
    done
    return 1
}

# Interleaved rounds of two commands, each after its setup, which is not timed. Leaves
# the medians in a_time, b_time, a_peak, b_peak (seconds, KB); fails when a command does.
pair() {
    local at=() bt=() ap=() bp=() r out
    for ((r = 0; r < rounds; r++)); do
        out=$(timed "$1" "$2") || return 1
        at+=("${out% *}") ap+=("${out#* }")
        out=$(timed "$3" "$4") || return 1
        bt+=("${out% *}") bp+=("${out#* }")
    done
    a_time=$(printf '%s\n' "${at[@]}" | median) b_time=$(printf '%s\n' "${bt[@]}" | median)
    a_peak=$(printf '%s\n' "${ap[@]}" | median) b_peak=$(printf '%s\n' "${bp[@]}" | median)
}

none=()
# A fresh copy of a hive, on disk before the timed run begins, so that no write-back of the
# copy weighs on that run.
restore() { cp "$work/hives/$1.reg" "$hive" && sync "$hive"; }
floor_copy() { cp "$work/hives/$1.reg" "$work/floor/user.reg" && sync "$work/floor/user.reg"; }

# Whether the command line can save a preset: the hive must change.
restore 100KB
if timeout 60 "$tintora" /setpreset :bench.ini >/dev/null 2>&1 &&
    ! cmp -s "$hive" "$work/hives/100KB.reg"; then
    cli=yes
else
    cli=
fi

# A whole "/setpreset" run: ICQ2000, all four parts, 15 values, against the floor.
for size in 100KB 5MB 50MB 50MB-hex; do
    if [[ ! $cli ]]; then
        line "save_ratio_$size" "n/a (command line not built yet)"
        continue
    fi
    setup_floor=(floor_copy "$size") floor=("$bin/anchor_floor" "$work/floor/user.reg")
    setup_save=(restore "$size") save=("$tintora" /setpreset :bench.ini)
    if pair setup_floor floor setup_save save; then
        line "save_ratio_$size" "$(ratio "$b_time" "$a_time")"
        [[ $size == 50MB ]] && save_peak_50mb=$b_peak floor_peak_50mb=$a_peak
    else
        line "save_ratio_$size" "n/a (a run failed)"
    fi
done

# Reads inside one process, against the floor of the 50 MB hive.
setup_floor=(floor_copy 50MB) floor=("$bin/anchor_floor" "$work/floor/user.reg")
reread=(--reported "$bin/bench_hive" reread "$work/hives/50MB.reg")
pair setup_floor floor none reread &&
    line reread_ratio_50MB "$(awk -v a="$b_time" -v b="$a_time" 'BEGIN { printf "%.6f", a / b }')"
loadusers=(--reported "$bin/bench_hive" loadusers "$work/hives/50MB.reg")
pair setup_floor floor none loadusers &&
    line loadusers_ratio_50MB "$(ratio "$b_time" "$a_time")"

# A command's start: "/setowner" on the 5 MB hive, against a bare QApplication. The owner
# is the one ICQ starts with already, so the run is the start and the command without a
# save (the save_ratio lines measure saves).
bare=("$bin/anchor_bare_app")
if [[ $cli ]]; then
    setup_owner=(restore 5MB) owner=("$tintora" /setowner 10000)
    if pair none bare setup_owner owner; then
        line cli_start_ratio "$(ratio "$b_time" "$a_time")"
        line cli_peak_memory_ratio "$(ratio "$b_peak" "$a_peak")"
    fi
else
    line cli_start_ratio "n/a (command line not built yet)"
    line cli_peak_memory_ratio "n/a (command line not built yet)"
fi
# Peak memory of the 50 MB save beyond its anchor's (the floor's), per byte of the file.
if [[ ${save_peak_50mb-} ]]; then
    line save_peak_memory_excess_50MB "$(awk -v s="$save_peak_50mb" -v a="$floor_peak_50mb" \
        -v f="${bytes[50MB]}" 'BEGIN { printf "%.3f", (s - a) * 1024 / f }')"
else
    line save_peak_memory_excess_50MB "n/a (command line not built yet)"
fi

# The window's first paint, against the form's, on the virtual display.
form=(env -u QT_QPA_PLATFORM DISPLAY="$display" "$bin/anchor_form")
window=(env -u QT_QPA_PLATFORM DISPLAY="$display" TINTORA_QUIT_AT_FIRST_PAINT=1 "$tintora")
setup_5mb=(restore 5MB)
if pair none form setup_5mb window; then
    line window_start_ratio "$(ratio "$b_time" "$a_time")"
    line window_peak_memory_ratio "$(ratio "$b_peak" "$a_peak")"
fi
setup_50mb=(restore 50MB)
pair none form setup_50mb window && line window_start_ratio_50MB "$(ratio "$b_time" "$a_time")"
setup_hex=(restore 50MB-hex)
pair none form setup_hex window && line window_start_ratio_50MB-hex "$(ratio "$b_time" "$a_time")"

# LoadPresets over a presets folder of 10,000 files, and of 1,000 to show it grows linearly.
for count in 1000 10000; do
    presets=(--reported "$bin/bench_presets" "$work/presets-$count" "$count")
    pair none presets none presets || continue
    declare "presets_$count=$(printf '%s\n%s\n' "$a_time" "$b_time" | median)"
done
if [[ ${presets_10000-} && ${presets_1000-} ]]; then
    line loadpresets_10000_seconds "$(awk -v t="$presets_10000" 'BEGIN { printf "%.3f", t }')"
    line loadpresets_1000_seconds "$(awk -v t="$presets_1000" 'BEGIN { printf "%.3f", t }')"
    # The time per file at 10,000 files over that at 1,000: about 1 when it grows linearly.
    line loadpresets_growth_per_file "$(awk -v a="$presets_10000" -v b="$presets_1000" \
        'BEGIN { printf "%.3f", (a / 10000) / (b / 1000) }')"
fi
