#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Extra arguments go to ctest
# (for example: ./test.sh -L devicemodel).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/bootstrap.sh"
cd "${LUMAQ_BUILD:-$root/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
