#!/usr/bin/env bash
# Pictures of the option dialogs of the 8116 and the 8128, opened from the device table after a
# discovery, for the eye: the same site and display as tools/screenshot-mainwindow.sh.
#
#   tools/screenshot-dialogs.sh [output folder]        (default: .; writes dialog-8116.png, dialog-8128.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAQ_BUILD:-$root/build}
out=$(realpath -m "${1:-.}")
IP=${IP:-$(command -v ip || echo /usr/sbin/ip)}
[ "$(id -u)" = 0 ] || { echo "screenshot-dialogs: needs root (network namespaces)" >&2; exit 1; }

cmake --build "$build" --target dialogshot devicesim lumaq-revura >/dev/null

pc=shotp$$
site=shots$$
tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    "$root/tools/sitens.sh" down "$pc" "$site" || true
    rm -rf "$tmp"
}
trap cleanup EXIT

"$root/tools/sitens.sh" up "$pc" "$site" 172.20.0.1/16

# A small site: door panels, intercoms, the audio intercom, the I/O module, the IP interface, and a
# panel not yet initialised (the program asks about it; the answer is no, so it stays red).
"$IP" netns exec "$site" "$build/bin/devicesim" --site --no-stdin --state "$tmp/site" \
    --device model=8107,id=100,ip=172.20.1.10,fw=2.8.0,desc=Main-gate \
    --device model=8109,id=101,ip=172.20.1.11,fw=1.4.0,submodel=200,desc=Garage \
    --device model=8113,id=110,ip=172.20.1.20,fw=2.3.0,desc=Flat-1 \
    --device model=8116,id=111,ip=172.20.1.21,desc=Flat-2 \
    --device model=8118,id=120,ip=172.20.1.30,fw=1.4.0,desc=Porter \
    --device model=8127,id=130,ip=172.20.1.40,fw=1.3.0,desc=Relays \
    --device model=8128,id=140,ip=172.20.1.50,desc=Two-wire \
    --device model=8102V,ip=192.168.1.50 >"$tmp/sim.out" 2>"$tmp/sim.err" &
pids+=($!)
for _ in $(seq 1 300); do grep -q '^READY' "$tmp/sim.out" && break; sleep 0.1; done
grep -q '^READY' "$tmp/sim.out" || { echo "the simulator did not start:" >&2; cat "$tmp/sim.err" >&2; exit 1; }

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
"$IP" netns exec "$pc" Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

mkdir -p "$tmp/program" "$out"
status=0
"$IP" netns exec "$pc" env DISPLAY=":$display" QT_QPA_PLATFORM=xcb LUMAQ_PROGRAM_DIR="$tmp/program" \
    LUMAQ_ANSWER_PROMPTS=no "$build/bin/dialogshot" "$out" 8116 8128 --timeout 120 2>"$tmp/program.err" || status=$?
grep -E '^(PROMPT|saved|no |cannot)' "$tmp/program.err" || true
[ "$status" = 0 ] || { echo "not every dialog was saved:" >&2; tail -n 20 "$tmp/program.err" >&2; }
ls "$out"/dialog-*.png 2>/dev/null || true
exit "$status"
