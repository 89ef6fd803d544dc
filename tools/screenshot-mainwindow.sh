#!/usr/bin/env bash
# A picture of the main window after a discovery, for the eye: the device simulator and the program
# run in a site of their own (two network namespaces joined by a veth pair, needs root), the program
# on an Xvfb display with its real defaults (card 172.20.0.1, broadcasts, port 1002).
#
#   tools/screenshot-mainwindow.sh [output.png] [picture folder] [language...]
#                                  (default: ./mainwindow.png, in English)
#
# With a picture folder, the program runs once per language (en, it; both when none is named) and
# saves into <folder>/<language>/: the main window (mainwindow.png), the option dialog of every
# model opened from the device table with each of its tabs in turn (dialog-<model>[-<tab>...].png),
# and the program's other windows at their own size with every tab and page
# (window-<class>[-<tab or page>].png). A model whose dialog is not part of the program yet is
# skipped with a line. output.png is the main window in the first language.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAQ_BUILD:-$root/build}
out=$(realpath -m "${1:-mainwindow.png}")
folder=""
languages=(en)
if [ -n "${2:-}" ]; then
    folder=$(realpath -m "$2")
    languages=("${@:3}")
    [ ${#languages[@]} -gt 0 ] || languages=(en it)
fi
[ "$(id -u)" = 0 ] || { echo "screenshot-mainwindow: needs root (network namespaces)" >&2; exit 1; }

cmake --build "$build" --target mainwindowshot devicesim lumaq-revura >/dev/null

. "$root/tools/sitesession.sh"
site_session_up shot

# A small site with every model: door panels, intercoms, the audio intercom, the I/O module, the IP
# interface, and a panel not yet initialised (the program asks about it; the answer is no, so it
# stays red).
"$IP" netns exec "$site" "$build/bin/devicesim" --site --no-stdin --state "$tmp/site" \
    --device model=8107,id=100,ip=172.20.1.10,fw=2.8.0,desc=Main-gate \
    --device model=8109,id=101,ip=172.20.1.11,fw=1.4.0,submodel=200,desc=Garage \
    --device model=8102V,id=102,ip=172.20.1.12,fw=2.8.0,desc=Entrance \
    --device model=8101,id=103,ip=172.20.1.13,desc=Side-gate \
    --device model=8106V,id=104,ip=172.20.1.14,desc=Back-gate \
    --device model=8113,id=110,ip=172.20.1.20,fw=2.3.0,desc=Flat-1 \
    --device model=8116,id=111,ip=172.20.1.21,desc=Flat-2 \
    --device model=8114,id=112,ip=172.20.1.22,desc=Flat-3 \
    --device model=8115,id=113,ip=172.20.1.23,desc=Flat-4 \
    --device model=8117,id=114,ip=172.20.1.24,desc=Flat-5 \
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

status=0
for language in "${languages[@]}"; do
    shot=(--language "$language")
    picture=$out
    if [ -n "$folder" ]; then
        mkdir -p "$folder/$language"
        [ "$language" = "${languages[0]}" ] || picture="$folder/$language/mainwindow.png"
        shot+=(--windows "$folder/$language" --dialogs "$folder/$language" 8107 8102 8109 8101 8106 8113 8114
               8115 8116 8117 8118 8127 8128)
    fi
    # The program's single-instance lock: a /run of this session's own, not the machine's.
    mkdir -p "$tmp/program-$language" "$tmp/run"
    "$IP" netns exec "$pc" env DISPLAY=":$display" QT_QPA_PLATFORM=xcb LUMAQ_PROGRAM_DIR="$tmp/program-$language" \
        LUMAQ_ANSWER_PROMPTS=no "$root/tools/lockfolder-run.sh" "$tmp/run" \
        "$build/bin/mainwindowshot" "$picture" 120 "${shot[@]}" 2>"$tmp/program-$language.err" || {
        echo "the program ($language) did not get to all its pictures:" >&2
        tail -n 40 "$tmp/program-$language.err" >&2
        status=1
    }
    grep -E '^(PROMPT|saved|skipped|no |cannot)' "$tmp/program-$language.err" || true
    [ -z "$folder" ] || [ "$language" != "${languages[0]}" ] || cp "$out" "$folder/$language/mainwindow.png"
done
echo "$out"
exit $status
