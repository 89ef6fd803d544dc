#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Extra arguments go to ctest
# (for example: ./test.sh -L devicemodel).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/bootstrap.sh"
cd "${LUMAQ_BUILD:-$root/build}"
# Most tests wait on timers and peers rather than on the processor: at least four run at once, also
# on a machine with two cores.
cores=$(nproc)
jobs=${LUMAQ_TEST_JOBS:-$(( cores > 4 ? cores : 4 ))}
ctest --output-on-failure -j "$jobs" "$@"
