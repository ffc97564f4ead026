#!/usr/bin/env bash
# Reading and writing back launcher files of growing size; one line per size.
# Usage: bench/launcher.sh [BUILD_DIR]   (default: build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
if [ "$build" = build-bench ]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSETUP_BUILD_TESTS=OFF >/dev/null
  cmake --build build-bench -j 2 --target launcher_bench >/dev/null
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# keys and value bytes: short lines at 10 000 to 100 000 keys, then two
# files of about 100 MB, one of long lines and one of short ones.
for shape in "10000 20" "20000 20" "40000 20" "100000 20" "100000 1000" "2500000 30"; do
  set -- $shape
  "$build/bench/launcher_bench" "$1" "$2" "$dir"
done
