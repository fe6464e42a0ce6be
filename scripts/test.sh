#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-test/, and runs the whole test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

voltaris_install_packages "${VOLTARIS_TEST_PACKAGES[@]}"

build="$VOLTARIS_ROOT/build-test"
cmake -S "$VOLTARIS_ROOT" -B "$build" -G Ninja -DVOLTARIS_SANITIZE=ON -DVOLTARIS_BUILD_TESTS=ON
cmake --build "$build" -j "$(voltaris_jobs)"

# The tests get a home of their own: no real settings, logs or caches are touched.
sandbox="$(mktemp -d)"
trap 'rm -rf "$sandbox"' EXIT
export HOME="$sandbox/home"
export XDG_CONFIG_HOME="$sandbox/config"
export XDG_DATA_HOME="$sandbox/data"
export XDG_CACHE_HOME="$sandbox/cache"
export XDG_RUNTIME_DIR="$sandbox/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

# One test per core: every test keeps its settings, files, emulator sockets and
# display server apart from the others'.
cd "$build"
ctest --output-on-failure -j "$(voltaris_jobs)"
