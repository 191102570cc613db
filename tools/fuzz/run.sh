#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (ASan + UBSan) in build-fuzz/ and
# runs each for FUZZ_SECONDS (default 60) from a seed corpus of the sample
# game's files. Inputs that break a reader are left in
# build-fuzz/artifacts/<harness>/; the grown corpus stays in
# build-fuzz/corpus/<harness>/ for the next run.
#   tools/fuzz/run.sh                 every harness
#   tools/fuzz/run.sh Xml Profile     only these
# A developer tool: CI only builds each harness with its plain driver and
# runs it over its seeds (scripts/check-fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
BUILD=$ROOT/build-fuzz
SECONDS_EACH=${FUZZ_SECONDS:-60}
. tools/fuzz/seeds.sh
if [ $# -gt 0 ]; then HARNESSES=("$@"); else HARNESSES=("${FUZZ_HARNESSES[@]}"); fi

cmake -S tools/fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j"${FUZZ_JOBS:-8}" --target "${HARNESSES[@]/#/Fuzz}"

# A C library told a picture or a clip is huge gets a null malloc, as it
# would outside the sanitizer, and reports the file broken; the game's own
# code allocates with new, which still fails loudly.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for h in "${HARNESSES[@]}"; do
  corpus=$BUILD/corpus/$h
  artifacts=$BUILD/artifacts/$h
  mkdir -p "$artifacts"
  fuzz_make_corpus "$h" "$corpus"
  echo "== Fuzz$h for ${SECONDS_EACH}s"
  if ! "$BUILD/Fuzz$h" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$artifacts/" "$corpus" > "$BUILD/Fuzz$h.log" 2>&1; then
    echo "Fuzz$h found a failing input (see $BUILD/Fuzz$h.log and $artifacts/)"
    status=1
  fi
  grep -E '^#[0-9]+ *DONE|^Done ' "$BUILD/Fuzz$h.log" | tail -1 || true
done
exit $status
