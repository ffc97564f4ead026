#!/usr/bin/env bash
# Measures how much processor time the installer's interface thread uses
# while a long copy runs: packs a kit of large, barely compressible files,
# installs it silently under Xvfb and reads the main thread's CPU time from
# /proc before and after the copy. Prints one line; asserts nothing.
# Usage: scripts/measure-ui-cpu.sh BUILD_DIR [MEGABYTES (default 400)]
set -euo pipefail
build=$(cd "$1" && pwd)
megabytes=${2:-400}
work=$(mktemp -d "${TMPDIR:-/tmp}/setup-cpu-XXXXXX")
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb 221 260 800x600x24

mkdir -p "$work/src" "$work/bin" "$work/home" "$work/tmp"
for i in $(seq 1 $((megabytes / 20))); do
  head -c $((20 * 1024 * 1024)) /dev/urandom > "$work/src/part$i.bin"
done
cp "$build/app/setup" "$work/bin/"
"$build/tools/kittool/kittool" pack "$work/src" -o "$work/bin/tavikv8.efd" >/dev/null
rm -rf "$work/src"

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
HOME="$work/home" TMPDIR="$work/tmp" "$work/bin/setup" -S &
pid=$!
target="$work/home/.tavikv8/Tavik/tavikv8/tmplts"
until [ -d "$target" ] || ! kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
start_cpu=$(cpu "$pid"); start=$(date +%s.%N)
until [ -e "$work/home/.Tavik/tavikestart/tavikestart.cfg" ] || ! kill -0 "$pid" 2>/dev/null; do
  end_cpu=$(cpu "$pid")
  sleep 0.01
done
end=$(date +%s.%N)
wait "$pid"
awk -v c0="$start_cpu" -v c1="$end_cpu" -v t0="$start" -v t1="$end" -v hz="$ticks" -v mb="$megabytes" \
  'BEGIN { cpu = (c1 - c0) / hz; wall = t1 - t0;
           printf "copy of %d MB: %.2f s; interface thread CPU %.3f s = %.1f %% of one processor\n",
                  mb, wall, cpu, 100 * cpu / wall }'
