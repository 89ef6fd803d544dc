#!/usr/bin/env bash
# Runs the ThreadSanitizer build of the program through its three refused start-ups (no network
# card, no administrative rights, no device table) many times, several at once, and counts the
# runs that end with a sanitizer report. Each report is kept under the work folder.
#   tools/tsan-endings.sh <build-tsan> [rounds=50] [parallel=6]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: tsan-endings.sh <build-tsan> [rounds=50] [parallel=6]" >&2; exit 2; }
build=$(cd "$1" && pwd)
rounds=${2:-50}
parallel=${3:-6}
bin="$build/bin"
[ -x "$bin/lumaq-revura" ] || { echo "FAIL: $bin/lumaq-revura is missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tsan-endings.XXXXXX")
# The program with its libraries but without the device table that ships beside it.
mkdir -p "$work/bare"
cp "$bin/lumaq-revura" "$bin"/lib*.so "$work/bare/"

export TSAN_OPTIONS="suppressions=$here/../tests/tsan/tsan.supp exitcode=66 halt_on_error=0 ignore_noninstrumented_modules=1 second_deadlock_stack=1 history_size=4"
card="eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0"

# One refused start-up: <name> <program> <cards> <arp>
run_one() {
    local dir="$work/run-$1"
    mkdir -p "$dir/program" "$dir/tmp" "$dir/runtime" "$dir/run"
    chmod 700 "$dir/runtime" "$dir/run"
    # Each run a single-instance lock of its own (a /run of its own): the machine's would let one run
    # at a time.
    QT_QPA_PLATFORM=offscreen LUMAQ_PROGRAM_DIR="$dir/program" TMPDIR="$dir/tmp" XDG_RUNTIME_DIR="$dir/runtime" \
        LUMAQ_NETWORK_CARDS="$3" LUMAQ_ARP_CACHE="$4" LUMAQ_ANSWER_PROMPTS=no \
        timeout 120 "$here/lockfolder-run.sh" "$dir/run" "$2" >"$dir/out" 2>"$dir/err" </dev/null
    local code=$?
    if grep -q "WARNING: ThreadSanitizer" "$dir/err"; then
        echo "REPORT $1 (exit $code): $dir/err"
    elif [ $code -ne 0 ]; then
        echo "EXIT $1: $code ($dir/err)"
    else
        rm -rf "$dir"
    fi
}

{
for ((r = 1; r <= rounds; r++)); do
    run_one "$r-nocard" "$bin/lumaq-revura" "" fake-ok &
    run_one "$r-norights" "$bin/lumaq-revura" "$card" fake-denied &
    run_one "$r-notable" "$work/bare/lumaq-revura" "$card" fake-ok &
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
done
wait
} | tee "$work/summary"
bad=$(grep -c . "$work/summary")
echo "$rounds rounds of 3 start-ups ($((rounds * 3)) runs), $parallel at a time: $bad ended badly (work: $work)"
[ "$bad" -eq 0 ] && rm -rf "$work/bare"
[ "$bad" -eq 0 ]
