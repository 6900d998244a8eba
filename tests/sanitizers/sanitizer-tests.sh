#!/usr/bin/env bash
# The whole suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a tree of its own, and bounded runs of the fuzzers built there.
#   sanitizer-tests.sh build SOURCE_DIR BUILD_DIR WERROR REQUIRE_WINE [LAUNCHER]
#   sanitizer-tests.sh run BUILD_DIR core_tests|gui_tests [gtest arguments]
#   sanitizer-tests.sh fuzz BUILD_DIR FUZZ_SOURCE_DIR NAME SECONDS [libFuzzer arguments]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

case $1 in
build)
    src=$2 build=$3
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_SANITIZE=ON -DTINTORA_WERROR="$4"
        -DTINTORA_REQUIRE_WINE="$5")
    [ -n "${6:-}" ] && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$6")
    # The compiler only counts on the first configure.
    [ -f "$build/CMakeCache.txt" ] || args+=(-DCMAKE_CXX_COMPILER="$(command -v clang++)")
    cmake -S "$src" -B "$build" "${args[@]}" >/dev/null
    cmake --build "$build" -j"$(nproc)"
    ;;
run)
    build=$2 suite=$3
    shift 3
    [ "$suite" = gui_tests ] && export QT_QPA_PLATFORM=offscreen
    exec "$build/tests/$suite" --gtest_color=no "$@"
    ;;
fuzz)
    build=$2 fuzz=$3 name=$4 seconds=$5
    shift 5
    # New inputs go to the first folder, in the build tree; the seeds and every input that
    # ever failed are read from the source tree.
    work=$build/fuzz/$name
    mkdir -p "$work/corpus"
    dirs=("$work/corpus" "$fuzz/corpus/$name")
    [ -d "$fuzz/regressions/$name" ] && dirs+=("$fuzz/regressions/$name")
    # libFuzzer's progress lines go to a log: a failure's report is its last lines, which
    # a long output would bury. They are printed with the failing input when it fails.
    log=$work/last-run.log
    before=$(ls "$work" 2>/dev/null | grep -E '^(crash|timeout|oom|leak|slow-unit)-' || true)
    status=0
    "$build/tests/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" "$@" "${dirs[@]}" \
        >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 80 "$log"
        for f in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
            [ -f "$f" ] || continue
            grep -qxF "$(basename "$f")" <<<"$before" && continue
            echo "the input, as base64 ($(basename "$f")):"
            base64 -w 0 "$f"
            echo
        done
        exit "$status"
    fi
    grep '^stat::' "$log" || true
    ;;
*)
    echo "usage: $0 build|run|fuzz ..." >&2
    exit 2
    ;;
esac
