#!/usr/bin/env bash
# The PDF site report of a simulated site of every model, for the eye: the device simulator and the
# program run in a site of their own (two network namespaces joined by a veth pair, needs root), the
# program offscreen with its real defaults; the report is made from the report dialog with every
# section ticked. Saves the PDF and a picture of each of its first two pages.
#
#   tools/sitereport-pdf.sh [output folder]        (default: ./sitereport)
#   -> <folder>/site-report.pdf, <folder>/site-report-1.png, <folder>/site-report-2.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAQ_BUILD:-$root/build}
out=$(realpath -m "${1:-sitereport}")
[ "$(id -u)" = 0 ] || { echo "sitereport-pdf: needs root (network namespaces)" >&2; exit 1; }
command -v pdftoppm >/dev/null || { echo "sitereport-pdf: pdftoppm is missing (poppler-utils)" >&2; exit 1; }

cmake --build "$build" -j4 --target sitereportshot devicesim >/dev/null

. "$root/tools/sitesession.sh"
site_session_up rep
mkdir -p "$out"

# Two users for the first door panel (160-byte header, 44-byte rows: ID at 2, name at 4, enabled at
# 41, then an 11-byte trailer).
/usr/bin/python3 - "$tmp/users_table" <<'PY'
import struct, sys
rows = b""
for uid, name in ((7, b"ROSSI MARIO"), (8, b"BIANCHI ANNA")):
    row = bytearray(44)
    struct.pack_into("<H", row, 2, uid)
    row[4:4 + len(name)] = name
    row[41] = 1
    rows += bytes(row)
open(sys.argv[1], "wb").write(bytes(160) + rows + bytes(11))
PY

"$IP" netns exec "$site" "$build/bin/devicesim" --site --no-stdin --state "$tmp/site" \
    --device model=8107,id=100,ip=172.20.1.10,fw=2.8.0,submodel=129,desc=Main-gate,file:users_table="$tmp/users_table" \
    --device model=8109,id=101,ip=172.20.1.11,fw=1.4.0,submodel=200,desc=Garage \
    --device model=8101,id=102,ip=172.20.1.12,fw=1.4.0,desc=Side-door \
    --device model=8102V,id=103,ip=172.20.1.13,fw=2.8.0,desc=Keypad-A \
    --device model=8106V,id=104,ip=172.20.1.14,fw=1.2.0,desc=Keypad-B \
    --device model=8113,id=110,ip=172.20.1.20,fw=2.3.0,desc=Flat-1 \
    --device model=8114,id=111,ip=172.20.1.21,fw=2.3.0,desc=Flat-2 \
    --device model=8115,id=112,ip=172.20.1.22,fw=1.0.0,desc=Flat-3 \
    --device model=8116,id=113,ip=172.20.1.23,desc=Flat-4 \
    --device model=8117,id=114,ip=172.20.1.24,fw=1.4.0,desc=Flat-5 \
    --device model=8118,id=120,ip=172.20.1.30,fw=1.4.0,desc=Porter \
    --device model=8127,id=130,ip=172.20.1.40,fw=1.3.0,desc=Relays \
    --device model=8128,id=140,ip=172.20.1.50,desc=Two-wire >"$tmp/sim.out" 2>"$tmp/sim.err" &
pids+=($!)
site_simulator_ready

# The program's single-instance lock: a /run of this run's own, not the machine's.
mkdir -p "$tmp/program" "$tmp/data" "$tmp/run"
"$IP" netns exec "$pc" env QT_QPA_PLATFORM=offscreen LUMAQ_PROGRAM_DIR="$tmp/program" XDG_DATA_HOME="$tmp/data" \
    LUMAQ_ANSWER_PROMPTS=no "$root/tools/lockfolder-run.sh" "$tmp/run" \
    "$build/bin/sitereportshot" "$out/site-report.pdf" 300 2>"$tmp/program.err" || {
    echo "the program did not get to a report:" >&2
    tail -n 40 "$tmp/program.err" >&2
    exit 1
}
grep -E '^(PROMPT|saved|[0-9]+ devices)' "$tmp/program.err" || true
pdftoppm -png -r 72 -f 1 -l 2 "$out/site-report.pdf" "$out/site-report"
ls "$out"/site-report*
