#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# With CI set, the suites are built with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

if [ -n "${CI:-}" ] || [ -n "${LHT_SANITIZE:-}" ]; then
  BUILD_DIR=build-sanitize
  SANITIZE=ON
else
  BUILD_DIR=build
  SANITIZE=OFF
fi

# CI builds no benchmarks: they print figures and check nothing, and the
# normal build keeps them compiling.
BENCH=ON
[ -n "${CI:-}" ] && BENCH=OFF
# CI fails on a warning; a user's build only shows it.
WERROR=OFF
[ -n "${CI:-}" ] && WERROR=ON

cmake -S . -B "$BUILD_DIR" -G Ninja -DLHT_SANITIZE="$SANITIZE" -DLHT_BUILD_TESTS=ON -DLHT_BUILD_BENCH="$BENCH" -DLHT_WERROR="$WERROR" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

# Allocation stacks of four frames and a 16 MB quarantine of freed memory:
# every check stays on, and the plays run about a quarter faster than with
# the defaults' 30 frames and 256 MB.
# intercept_tls_get_addr=0: the runtime of g++ 12 takes some thread-local
# blocks of a loaded library (Mesa's driver has them) for an old glibc's
# layout and reads a bogus range out of them; LeakSanitizer's tracer then
# now and then crashes scanning it as a suite ends ("Tracer caught signal
# 11"), failing a suite that passed. The game's own thread-locals are in
# the executable and are scanned either way.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:malloc_context_size=4:quarantine_size_mb=16:intercept_tls_get_addr=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Each GoogleTest suite runs in a process of its own (cmake/LhtSuiteTests.cmake)
# and leaves its results in test-results/, summed up after the run.
rm -rf "$BUILD_DIR/test-results"
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure -j"$(nproc)") || status=$?
# No data member hides a base class's (clang; a few CPU seconds).
./scripts/check-shadow-field.sh "$BUILD_DIR" || status=1
# Every fuzz harness runs over its seeds once (a few CPU seconds).
./scripts/check-fuzz.sh "$BUILD_DIR" || status=1
./scripts/test-summary.sh "$BUILD_DIR/test-results"
exit "$status"
