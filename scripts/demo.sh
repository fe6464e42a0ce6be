#!/usr/bin/env bash
# Installs what is missing, builds the programs and plug-ins into build/, then
# shows the console program at work without hardware: an emulated Teskar Board
# with a KVR2730 behind it is read, written from a dump with verification and
# read back.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

voltaris_install_packages

build="$VOLTARIS_ROOT/build"
cmake -S "$VOLTARIS_ROOT" -B "$build" -G Ninja -DVOLTARIS_SANITIZE=OFF -DVOLTARIS_BUILD_TESTS=OFF
cmake --build "$build" -j "$(voltaris_jobs)"
bin="$build/bin"
demo="$VOLTARIS_ROOT/scripts/demo"

# The demo keeps its settings, log and chip image in a folder of its own.
work="$(mktemp -d)"
emulator=""
stop_demo() {
    if [ -n "$emulator" ]; then
        kill "$emulator" 2>/dev/null || true
        wait "$emulator" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_demo EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

# Print every row of the chip in hexadecimal instead of the default JSON of the first three.
mkdir -p "$XDG_CONFIG_HOME/Halvane Technologies AG"
cat > "$XDG_CONFIG_HOME/Halvane Technologies AG/Voltaris.conf" <<'SETTINGS'
[QuickRun]
EEPROM-read-output-format="field1%%row %id%: 0x%value,16%, %%field2%%row %id%: 0x%value,16%, %%field3%%row %id%: 0x%value,16%, %%field4%%row %id%: 0x%value,16%%%"
SETTINGS

cp "$demo/kvr2730.image" "$work/kvr2730.image"
"$bin/voltaris-adapter-emulator" --socket "$work/adapter.sock" --chip KVR2730 \
    --image "$work/kvr2730.image" > "$work/emulator.log" 2>&1 &
emulator=$!
for _ in $(seq 100); do
    grep -q 'listening on' "$work/emulator.log" && break
    sleep 0.1
done
export VOLTARIS_ADAPTER_EMULATOR="$work/adapter.sock"

# Runs the console program as shown; its last line on standard error is the exit code.
console() {
    echo
    echo "\$ voltaris-cli $*"
    local code=0
    "$bin/voltaris-cli" "$@" 2> "$work/stderr" || code=$?
    echo "exit code $(tail -n 1 "$work/stderr")"
    return "$code"
}

cd "$VOLTARIS_ROOT"
chip=(--device=KVR2730 --device-step=B12 --comm-profile=USB-LIN-C)
console --get-device-names
console --get-comm-channels --device=KVR2730 --comm-profile=USB-LIN-C
console --quickrun-eeprom "${chip[@]}"
console --quickrun-eeprom "${chip[@]}" --file=scripts/demo/kvr2730-dump.csv --eeprom-verify
console --quickrun-eeprom "${chip[@]}"
