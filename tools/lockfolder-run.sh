#!/usr/bin/env bash
# Runs a command with a /run of its own: <folder> is bound over /run in a mount namespace made for
# the command alone. The program's single-instance lock is the machine's, /run/lumaq-revura, and
# nothing of the environment changes that: programs run through this with different folders run side
# by side, with the same folder they keep each other out as on one machine. Root makes the mount
# namespace; another user makes it inside a user namespace of his own, in which he is root.
#
#   tools/lockfolder-run.sh <folder> <command> [arguments...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: lockfolder-run.sh <folder> <command> [arguments...]" >&2; exit 2; }
folder=$(realpath -e -- "$1") || exit 2
shift
[ -d "$folder" ] || { echo "lockfolder-run: $folder is not a folder" >&2; exit 2; }
own=()
[ "$(id -u)" = 0 ] || own=(--map-root-user)
exec unshare "${own[@]}" --mount --propagation private -- \
    /bin/sh -c 'mount --bind -- "$0" /run && exec "$@"' "$folder" "$@"
