#!/usr/bin/env bash
# Runs a command under an X display server of its own (Xvfb, 1280x1024, 24-bit
# colour) and ends the server after it. The server picks a free display number
# itself (-displayfd), so any number of these run side by side, also from two
# test suites at once.
set -euo pipefail

numberfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numberfile"' EXIT

# The server writes its display number once it accepts clients.
for _ in $(seq 200); do
    if grep -q . "$numberfile"; then
        break
    fi
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
grep -q . "$numberfile" || { echo "Xvfb gave no display number" >&2; exit 1; }

DISPLAY=":$(head -n 1 "$numberfile")" "$@"
