#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lumaq Revura. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/bootstrap.sh"
exec "${LUMAQ_BUILD:-$root/build}/bin/lumaq-revura" "$@"
