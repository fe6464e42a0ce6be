#!/usr/bin/env bash
# Measures the console program in one run:
#  (a) start-up with every plug-in: `voltaris-cli --get-device-names`;
#  (b) a full EEPROM quick-run read of each chip through the adapter emulator,
#      against the sum of the waits the protocol prescribes for the frames that
#      read put on the bus: per frame the profile's Tpresynch, Tsynchwait and
#      Tpresend, the transmission of a sent frame's data and Treceive before an
#      answer is fetched, plus the chip's own waits.
# The difference between measured and prescribed time is our own code: process
# start, plug-in loading, the emulator's socket round trips and the models.
#
# Usage: bench/cli-bench.sh [BUILD_FOLDER]
# BUILD_FOLDER defaults to build/ as scripts/demo.sh makes it; measure a build
# without sanitizers. VOLTARIS_BENCH_RUNS sets the runs per figure (default 20
# start-ups, 5 reads per chip).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-$root/build}/bin"
startups="${VOLTARIS_BENCH_RUNS:-20}"
reads="${VOLTARIS_BENCH_RUNS:-5}"
for program in voltaris-cli voltaris-adapter-emulator; do
    [ -x "$bin/$program" ] || { echo "no $bin/$program: build first (scripts/demo.sh)" >&2; exit 1; }
done

# Default settings in a folder of the bench's own: the timings below are the
# settings' defaults (milliseconds; break by a slow zero byte).
work="$(mktemp -d)"
emulator=""
stop_emulator() {
    if [ -n "$emulator" ]; then
        kill "$emulator" 2>/dev/null || true
        wait "$emulator" 2>/dev/null || true
        emulator=""
    fi
}
trap 'stop_emulator; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
tpresynch=2 tsynchwait=2 tpresend=0 treceive=8 baud=19200

now_ns() { date +%s%N; }

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# min, median and max of the numbers on standard input, in milliseconds.
summary() {
    sort -n | awk '{ v[NR] = $1 } END {
        printf "min %.1f ms, median %.1f ms, max %.1f ms", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

# Runs the console program once; prints its wall time in milliseconds.
timed_run() {
    local start end
    start=$(now_ns)
    "$bin/voltaris-cli" "$@" < /dev/null > "$work/out" 2> "$work/err" || true
    end=$(now_ns)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) / 1e6 }'
}

echo "(a) start-up: voltaris-cli --get-device-names, $startups runs"
for _ in $(seq "$startups"); do timed_run --get-device-names; done > "$work/startups"
echo "    $(summary < "$work/startups")"
startup=$(median < "$work/startups")
grep -c 'use --device=' "$work/out" | sed 's/^/    devices listed: /'

# Prescribed waits of the frames in an emulator trace, in milliseconds:
# protocol waits, then chip waits. A sent frame ("= frame PID data HEX ...")
# waits for its data, synch, identifier and checksum at 10 bits a byte; an
# answer fetch ("= header PID ...") waits Treceive. The chips wait 1 ms after
# selecting a row to read (test-register chips: control write C4 B081/B089)
# and 50 ms before fetching a row-read answer (diagnostic-frame chips: slave
# response, PID 7D). Only the chips of each protocol send those frames.
prescribed() {
    awk -v pre="$tpresynch" -v sw="$tsynchwait" -v ps="$tpresend" -v rc="$treceive" -v baud="$baud" '
        function ceil(x) { return x == int(x) ? x : int(x) + 1 }
        $1 == "=" && $2 == "frame" {
            n = $5 == "-" ? 0 : length($5) / 2
            protocol += pre + sw + ps + (n > 0 ? ceil((n + 3) * 10 * 1000 / baud) : 0)
            if ($5 ~ /^C4B08[19]/) own += 1
        }
        $1 == "=" && $2 == "header" {
            protocol += pre + sw + ps + rc
            if ($3 == "7D") own += 50
        }
        END { printf "%d %d\n", protocol, own }' "$1"
}

# The entries of a listing of the console program, one a line.
listed() {
    "$bin/voltaris-cli" "$@" 2> /dev/null | sed -n 's/ (use --[a-z-]*=".*")$//p'
}

echo
echo "(b) quick-run read through the emulator, $reads runs per chip"
echo "    timings: Tpresynch $tpresynch ms, Tsynchwait $tsynchwait ms, Tpresend $tpresend ms, Treceive $treceive ms, $baud bit/s"
echo "    overhead: the median wall time less the prescribed waits, also less the median start-up of (a)"
printf '    %-10s %6s %10s %10s %11s %10s %20s %20s\n' chip frames protocol chip prescribed measured overhead "beyond start-up"
# Every device the console lists, with its design step, read from a chip whose
# rows all hold 0 (the emulator takes the device name as its chip name).
for device in $(listed --get-device-names | sort); do
    step=$(listed --get-device-steps --device="$device" | head -n 1)
    image="$work/$device.image"
    trace="$work/$device.trace"
    : > "$image"
    : > "$trace"
    "$bin/voltaris-adapter-emulator" --socket "$work/$device.sock" --chip "$device" --image "$image" \
        --trace "$trace" < /dev/null > "$work/emulator.log" 2>&1 &
    emulator=$!
    for _ in $(seq 100); do grep -q 'listening on' "$work/emulator.log" && break; sleep 0.1; done
    export VOLTARIS_ADAPTER_EMULATOR="$work/$device.sock"
    args=(--quickrun-eeprom --device="$device" --device-step="$step" --comm-profile=USB-LIN-C)

    # One read alone gives the frames of one read.
    timed_run "${args[@]}" > /dev/null
    code=$(tail -n 1 "$work/err")
    read -r protocol own < <(prescribed "$trace")
    frames=$(grep -c -E '^= (frame|header) ' "$trace" || true)
    for _ in $(seq "$reads"); do timed_run "${args[@]}"; done > "$work/times"
    stop_emulator

    if [ "$code" != 0 ]; then
        printf '    %-10s read failed with exit code %s\n' "$device" "$code"
        continue
    fi
    total=$((protocol + own))
    measured=$(median < "$work/times")
    awk -v d="$device" -v f="$frames" -v p="$protocol" -v o="$own" -v t="$total" -v m="$measured" -v s="$startup" '
        function share(x) { return t > 0 ? x * 100 / t : 0 }
        BEGIN {
            printf "    %-10s %6d %7d ms %7d ms %8d ms %7.1f ms %9.1f ms %6.1f %% %9.1f ms %6.1f %%\n",
                d, f, p, o, t, m, m - t, share(m - t), m - s - t, share(m - s - t)
        }'
done
