#!/bin/sh
# Fuzzes the kit loader for a bounded time: builds the libFuzzer target with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer in its own build
# directory, packs a small seed corpus with kittool, and runs the fuzzer;
# where the build inflates with ISA-L, once more with the zlib decoder, and
# the differential fuzzer, which fails on any difference between the
# verdicts or outputs of the build's inflater and zlib's.
# Exits non-zero when a fuzzer finds a crash, a difference or a sanitizer
# report.
#   FUZZ_SECONDS       fuzzing time for each decoder (default 60)
#   FUZZ_DIFF_SECONDS  time of the differential fuzzer (default 30)
#   FUZZ_BUILD         build directory (default build-fuzz beside this script's parent)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
diff_seconds=${FUZZ_DIFF_SECONDS:-30}

first_command() {
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then
      command -v "$name"
      return 0
    fi
  done
  return 1
}
cc=$(first_command clang-14 clang) && cxx=$(first_command clang++-14 clang++) || {
  echo "fuzz.sh: clang is missing (apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
}

# The libraries get coverage instrumentation; only the fuzzer links libFuzzer.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DSETUP_SANITIZE=ON -DSETUP_BUILD_TESTS=OFF >/dev/null
fuzzers=kit_load_fuzzer
targets=$fuzzers
if grep -q '^SETUP_ISAL:BOOL=ON' "$build/CMakeCache.txt"; then
  fuzzers="$fuzzers kit_load_fuzzer_zlib"
  targets="$fuzzers inflate_diff_fuzzer"
fi
# shellcheck disable=SC2086 # one word per target
cmake --build "$build" -j2 --target $targets kittool

work=$build/fuzz
rm -rf "$work/trees" "$work/seeds" "$work/tmp"
mkdir -p "$work/trees/nested/conf/deep" "$work/seeds" "$work/tmp" \
  "$work/corpus" "$work/artifacts"

# Seeds: both description forms, nested names and an empty file (kittool
# refuses to pack a tree without files).
tree=$work/trees/nested
printf 'key=value\n' >"$tree/conf/a.cfg"
printf '' >"$tree/conf/deep/empty"
printf '<html><body>Templates</body></html>\n' >"$tree/index.html"
find "$tree" -exec touch -d '2020-01-02 03:04:05 UTC' {} +
kittool=$build/tools/kittool/kittool
"$kittool" pack "$tree" -o "$work/seeds/table.efd" \
  --describe en Product Vendor 'index.html' --describe de Produkt Hersteller ''
"$kittool" pack "$tree" -o "$work/seeds/short.efd"
# The checksum files kittool writes beside them are no kits.
rm -f "$work"/seeds/*.sha256

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for fuzzer in $fuzzers; do
  TMPDIR=$work/tmp "$build/kit/fuzz/$fuzzer" \
    -max_total_time="$seconds" -timeout=30 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$fuzzer-" "$work/corpus" "$work/seeds"
  echo "fuzz.sh: $fuzzer: no crash in ${seconds} s"
done

# The build's inflater against zlib; in a zlib build both sides are zlib.
if [ "$targets" != "$fuzzers" ]; then
  mkdir -p "$work/diff-corpus"
  "$build/kit/fuzz/inflate_diff_fuzzer" \
    -max_total_time="$diff_seconds" -timeout=30 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/inflate_diff_fuzzer-" "$work/diff-corpus" "$work/seeds"
  echo "fuzz.sh: inflate_diff_fuzzer: no difference in ${diff_seconds} s"
fi
