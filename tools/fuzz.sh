#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz, then runs each one in turn.
#
#   tools/fuzz.sh [--time S] [--runs N] [--jobs J] [--build-only] [harness...]
#
#   --time S      stop each harness after S seconds (default 60)
#   --runs N      stop each harness after N executions (whichever comes first with --time)
#   --jobs J      harnesses run at once (default 1, at most 2: the machine is shared)
#   --build-only  configure and build, run nothing
#   harness       names as in tests/fuzz/fuzz_<name>.cpp (default: all of them)
#
# Each harness starts from its seed corpus (generated at build time) and its regression inputs
# (tests/fuzz/regressions/<name>/), and keeps what it learns in build-fuzz/corpus/<name>/. A finding
# (crash, sanitizer report, broken invariant, timeout) is kept in build-fuzz/findings/<name>/ and
# makes the script end with status 1. The last lines are a table: harness, executions, seconds,
# findings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAQ_FUZZ_BUILD:-$root/build-fuzz}
time_s=60
runs=""
jobs=1
build_only=0
names=()
while [ $# -gt 0 ]; do
    case "$1" in
        --time) time_s=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --build-only) build_only=1; shift ;;
        -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) names+=("$1"); shift ;;
    esac
done
[ "$jobs" -ge 1 ] && [ "$jobs" -le 2 ] || { echo "--jobs must be 1 or 2" >&2; exit 2; }
if [ ${#names[@]} -eq 0 ]; then
    for f in "$root"/tests/fuzz/fuzz_*.cpp; do
        n=$(basename "$f" .cpp)
        names+=("${n#fuzz_}")
    done
fi

command -v clang++ >/dev/null || { echo "clang++ is missing (apt-get install clang)" >&2; exit 2; }
if [ ! -f "$build/build.ninja" ]; then
    # No debug info beyond line tables: the build folder stays small, reports still name lines.
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DLUMAQ_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" \
        -DCMAKE_C_FLAGS_RELEASE="-O1 -gline-tables-only" >/dev/null
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$build" -j3 --target "${targets[@]}"
[ "$build_only" = 1 ] && exit 0

export QT_QPA_PLATFORM=offscreen
# Qt keeps caches for the process's life: they are not leaks of ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
    local n=$1
    local corpus=$build/corpus/$n findings=$build/findings/$n log=$build/logs/$n.log
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    local inputs=("$corpus" "$build/tests/fuzz/seeds/$n")
    [ -d "$root/tests/fuzz/regressions/$n" ] && inputs+=("$root/tests/fuzz/regressions/$n")
    local args=(-max_total_time="$time_s" -timeout=120 -rss_limit_mb=4096 -print_final_stats=1
                -artifact_prefix="$findings/")
    [ -n "$runs" ] && args+=(-runs="$runs")
    local start=$SECONDS status=0
    (cd "$findings" && "$build/fuzz/fuzz_$n" "${args[@]}" "${inputs[@]}") >"$log" 2>&1 || status=$?
    local seconds=$((SECONDS - start))
    local execs
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    local found
    found=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
            -o -name 'oom-*' \) | wc -l)
    printf '%-16s %12s %8s %9s\n' "$n" "${execs:-?}" "$seconds" "$found" >"$build/logs/$n.row"
    [ "$status" = 0 ] && [ "$found" = 0 ]
}

failed=0
pids=()
for n in "${names[@]}"; do
    run_one "$n" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done

printf '%-16s %12s %8s %9s\n' harness executions seconds findings
for n in "${names[@]}"; do cat "$build/logs/$n.row"; done
exit $failed
