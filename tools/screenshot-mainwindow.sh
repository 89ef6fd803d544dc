#!/usr/bin/env bash
# A picture of the main window after a discovery, for the eye: the device simulator and the program
# run in a site of their own (two network namespaces joined by a veth pair, needs root), the program
# on an Xvfb display with its real defaults (card 172.20.0.1, broadcasts, port 1002).
#
#   tools/screenshot-mainwindow.sh [output.png] [dialog folder]   (default: ./mainwindow.png)
#
# With a dialog folder, the option dialogs of the 8107, 8102, 8116 and 8128 are opened from the
# device table and saved there too (dialog-<model>.png); a model whose dialog is not part of the
# program yet is skipped with a line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAQ_BUILD:-$root/build}
out=$(realpath -m "${1:-mainwindow.png}")
dialogs=()
if [ -n "${2:-}" ]; then
    mkdir -p "$2"
    dialogs=(--dialogs "$(realpath -m "$2")" 8107 8102 8116 8128)
fi
[ "$(id -u)" = 0 ] || { echo "screenshot-mainwindow: needs root (network namespaces)" >&2; exit 1; }

cmake --build "$build" --target mainwindowshot devicesim lumaq-revura >/dev/null

. "$root/tools/sitesession.sh"
site_session_up shot

# A small site: door panels, intercoms, the audio intercom, the I/O module, the IP interface, and a
# panel not yet initialised (the program asks about it; the answer is no, so it stays red).
"$IP" netns exec "$site" "$build/bin/devicesim" --site --no-stdin --state "$tmp/site" \
    --device model=8107,id=100,ip=172.20.1.10,fw=2.8.0,desc=Main-gate \
    --device model=8109,id=101,ip=172.20.1.11,fw=1.4.0,submodel=200,desc=Garage \
    --device model=8102V,id=102,ip=172.20.1.12,fw=2.8.0,desc=Entrance \
    --device model=8113,id=110,ip=172.20.1.20,fw=2.3.0,desc=Flat-1 \
    --device model=8116,id=111,ip=172.20.1.21,desc=Flat-2 \
    --device model=8118,id=120,ip=172.20.1.30,fw=1.4.0,desc=Porter \
    --device model=8127,id=130,ip=172.20.1.40,fw=1.3.0,desc=Relays \
    --device model=8128,id=140,ip=172.20.1.50,desc=Two-wire \
    --device model=8102V,ip=192.168.1.50 >"$tmp/sim.out" 2>"$tmp/sim.err" &
pids+=($!)
site_simulator_ready

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
"$IP" netns exec "$pc" Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

mkdir -p "$tmp/program"
"$IP" netns exec "$pc" env DISPLAY=":$display" QT_QPA_PLATFORM=xcb LUMAQ_PROGRAM_DIR="$tmp/program" \
    LUMAQ_ANSWER_PROMPTS=no "$build/bin/mainwindowshot" "$out" 120 "${dialogs[@]}" 2>"$tmp/program.err" || {
    echo "the program did not get to a picture:" >&2
    tail -n 40 "$tmp/program.err" >&2
    exit 1
}
grep -E '^(PROMPT|saved|skipped|no |cannot)' "$tmp/program.err" || true
echo "$out"
