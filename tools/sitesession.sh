# Sourced by the scripts that run the program against a simulated site for the eye
# (screenshot-mainwindow.sh, sitereport-pdf.sh): a site of their own in two network namespaces,
# a scratch folder and the processes they start, all removed when the script ends.
#
#   . "$root/tools/sitesession.sh"
#   site_session_up <name prefix>            sets $pc, $site, $tmp; needs root
#   pids+=(...)                              processes to stop at the end
#   site_simulator_ready                     waits for the simulator's READY line in $tmp/sim.out

IP=${IP:-$(command -v ip || echo /usr/sbin/ip)}
pids=()

site_session_cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    "$root/tools/sitens.sh" down "$pc" "$site" || true
    rm -rf "$tmp"
}

site_session_up() {
    pc=${1}p$$
    site=${1}s$$
    tmp=$(mktemp -d)
    trap site_session_cleanup EXIT
    "$root/tools/sitens.sh" up "$pc" "$site" 172.20.0.1/16 >/dev/null
}

site_simulator_ready() {
    for _ in $(seq 1 300); do grep -q '^READY' "$tmp/sim.out" && return 0; sleep 0.1; done
    echo "the simulator did not start:" >&2
    cat "$tmp/sim.err" >&2
    exit 1
}
