#!/usr/bin/env bash
# Installs what is missing, builds the programs and plug-ins into build/ and
# lists the devices the console program finds.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

voltaris_install_packages

build="$VOLTARIS_ROOT/build"
cmake -S "$VOLTARIS_ROOT" -B "$build" -G Ninja -DVOLTARIS_SANITIZE=OFF -DVOLTARIS_BUILD_TESTS=OFF
cmake --build "$build" -j "$(voltaris_jobs)"

echo
echo "\$ build/bin/voltaris-cli --get-device-names"
"$build/bin/voltaris-cli" --get-device-names
