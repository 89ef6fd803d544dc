#!/usr/bin/env bash
# Site tier of the tests: two network namespaces joined by one veth pair, so the program's real
# defaults (255.255.255.255, ports 1001/1002, 172.20.0.1) can be used without touching any real
# network. The "pc" side carries the PC's card address, the "site" side the devices' addresses and
# the address one above the PC's, where a device in bootloader mode answers the update library.
#
#   sitens.sh up   <pc-ns> <site-ns> [pc-address/prefix] [site-address/prefix ...]
#                  prints "<pc-veth> <site-veth>" for a caller that reads it (nothing on a terminal)
#   sitens.sh addr <site-ns> <address/prefix> ...
#   sitens.sh down <pc-ns> <site-ns>
#   sitens.sh sweep                      remove namespaces left by test processes that died
#
# Namespace names of the form lqt<pid>p / lqt<pid>s (with "-<test name>" after them, or not) belong
# to the process <pid> that made them.
set -euo pipefail

IP=${IP:-$(command -v ip || echo /usr/sbin/ip)}

die() { echo "sitens: $*" >&2; exit 1; }

veth_names() {
    # Interface names are at most 15 characters; derive them from a short hash of the pc name.
    local h
    h=$(printf '%s' "$1" | cksum | cut -c1-8)
    echo "vp$h vs$h"
}

# a.b.c.d/p -> the address one above, same prefix (a.b.c.255 wraps into the next byte).
next_address() {
    local ip=${1%/*} prefix=${1#*/} a b c d n
    IFS=. read -r a b c d <<<"$ip"
    n=$(( (a << 24 | b << 16 | c << 8 | d) + 1 ))
    echo "$(( n >> 24 & 255 )).$(( n >> 16 & 255 )).$(( n >> 8 & 255 )).$(( n & 255 ))/$prefix"
}

ns_exists() { "$IP" netns list 2>/dev/null | awk '{print $1}' | grep -qx "$1"; }

down() {
    local pc=$1 site=$2
    ns_exists "$pc" && "$IP" netns del "$pc" || true
    ns_exists "$site" && "$IP" netns del "$site" || true
}

up() {
    local pc=$1 site=$2 pcaddr=${3:-172.20.0.1/16}
    shift 3 || shift $#
    [ "$(id -u)" = 0 ] || die "needs root (network namespaces)"
    down "$pc" "$site"
    read -r vp vs < <(veth_names "$pc")
    "$IP" netns add "$pc"
    "$IP" netns add "$site" || { "$IP" netns del "$pc"; die "cannot create $site"; }
    trap 'down "$pc" "$site"' ERR
    "$IP" link add "$vp" type veth peer name "$vs"
    "$IP" link set "$vp" netns "$pc"
    "$IP" link set "$vs" netns "$site"
    "$IP" -n "$pc" link set lo up
    "$IP" -n "$site" link set lo up
    "$IP" -n "$pc" addr add "$pcaddr" dev "$vp"
    "$IP" -n "$pc" link set "$vp" up
    "$IP" -n "$site" link set "$vs" up
    # The PC's LAN card is its default route, as on an installer's laptop; limited broadcasts
    # then leave through it.
    "$IP" -n "$pc" route add default dev "$vp"
    "$IP" -n "$site" route add default dev "$vs"
    for a in "$(next_address "$pcaddr")" "$@"; do
        "$IP" -n "$site" addr replace "$a" dev "$vs"
    done
    trap - ERR
    # The interface names are for scripts (sitens-run.sh reads them); a person needs no such line.
    [ -t 1 ] || echo "$vp $vs"
}

addr() {
    local site=$1
    shift
    local vs
    vs=$("$IP" -n "$site" -o link show | awk -F': ' '$2 ~ /^vs/ {sub(/@.*/, "", $2); print $2; exit}')
    [ -n "$vs" ] || die "no veth in $site"
    for a in "$@"; do
        "$IP" -n "$site" addr replace "$a" dev "$vs"
    done
}

sweep() {
    "$IP" netns list 2>/dev/null | awk '{print $1}' | while read -r ns; do
        if [[ $ns =~ ^lqt([0-9]+)[ps][0-9]*(-[A-Za-z0-9_]+)?$ ]] && [ ! -d "/proc/${BASH_REMATCH[1]}" ]; then
            "$IP" netns del "$ns" || true
        fi
    done
}

cmd=${1:-}
shift || true
case "$cmd" in
    up) [ $# -ge 2 ] || die "usage: up <pc-ns> <site-ns> [pc-addr] [site-addr ...]"; up "$@" ;;
    addr) [ $# -ge 2 ] || die "usage: addr <site-ns> <addr> ..."; addr "$@" ;;
    down) [ $# -eq 2 ] || die "usage: down <pc-ns> <site-ns>"; down "$@" ;;
    sweep) sweep ;;
    *) sed -n '2,14p' "$0"; exit 2 ;;
esac
