#!/usr/bin/env bash
# Builds the benchmark, makes its corpora and prints one table of figures.
# Usage: bench/run.sh [RUNS] [pack|dryrun|signature|sync]   (only the packing, the
# dry-run, the signature or the sync table)
# BENCH_WITHOUT_SHA_NI=1 keeps the SHA-256 code off the SHA instructions.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSETUP_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target setup_bench kittool setup >/dev/null
exec python3 bench/run.py build-bench "${1:-5}" ${2:+"$2"}
