#!/usr/bin/env bash
# Runs one site-tier test: makes a fresh pair of namespaces, runs the test binary inside the
# "pc" namespace (so the program code under test sees only the PC's card, 172.20.0.1/16) and
# removes both namespaces afterwards, whatever the outcome. The test adds device addresses to
# the "site" namespace and starts its peers there (see tests/common/sitenetns.h).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage() { echo "usage: sitens-run.sh [--name <test-name>] <test-binary> [args...]" >&2; exit 2; }
# --name: the test's name when one binary is run as several tests (each a part of its functions).
name=
if [ "${1:-}" = --name ]; then
    [ $# -ge 2 ] || usage
    name=$2
    shift 2
fi
[ $# -ge 1 ] || usage

if [ "$(id -u)" != 0 ]; then
    echo "FAIL: the site-tier tests need root to create network namespaces" >&2
    exit 1
fi
IP=${IP:-$(command -v ip || echo /usr/sbin/ip)}
[ -x "$IP" ] || { echo "FAIL: iproute2 (ip) is not installed" >&2; exit 1; }

"$here/sitens.sh" sweep || true
# Named after this wrapper's PID and the test, so that tests run at once never share a namespace
# and a left-over one says whose it was.
test_name=$(basename "${name:-$1}" | tr -c 'A-Za-z0-9_\n' '_' | cut -c1-40)
pc="lqt$$p-$test_name"
site="lqt$$s-$test_name"
cleanup() { "$here/sitens.sh" down "$pc" "$site"; }
trap cleanup EXIT INT TERM

if ! devs=$("$here/sitens.sh" up "$pc" "$site" 172.20.0.1/16); then
    echo "FAIL: cannot create the namespaces $pc and $site" >&2
    exit 1
fi
read -r pcdev sitedev <<<"$devs"
export LUMAQ_SITE_PC_NS="$pc" LUMAQ_SITE_SITE_NS="$site"
export LUMAQ_SITE_PC_DEV="$pcdev" LUMAQ_SITE_SITE_DEV="$sitedev"
export LUMAQ_SITE_ROOT_NETNS="/proc/$$/ns/net"
export LUMAQ_SITENS_SCRIPT="$here/sitens.sh"
"$IP" netns exec "$pc" "$@"
