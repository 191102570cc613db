#!/usr/bin/env bash
# Every fuzz harness, built into the build folder $1 with the plain driver
# (tools/fuzz/FuzzAll, from tools/fuzz/PlainDriver.cpp), run once over its
# seeds: the sample game's files and the inputs that once broke a harness
# (tools/fuzz/seeds/<harness>/). A harness that aborts, or a sanitizer
# report, fails the check. A few CPU seconds; the long runs under libFuzzer
# are tools/fuzz/run.sh's.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?usage: scripts/check-fuzz.sh <build folder>}
. tools/fuzz/seeds.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

exe=$BUILD/tools/fuzz/FuzzAll
if [ ! -x "$exe" ]; then
  echo "check-fuzz: the harnesses were not built ($exe)"
  exit 1
fi
status=0
# A harness built but missing from tools/fuzz/seeds.sh would never run.
for h in $("$exe" 2>&1 | sed -n 's/.*the harnesses://p'); do
  if [[ " ${FUZZ_HARNESSES[*]} " != *" $h "* ]]; then
    echo "check-fuzz: Fuzz$h is not in tools/fuzz/seeds.sh"
    status=1
  fi
done
for h in "${FUZZ_HARNESSES[@]}"; do
  fuzz_make_corpus "$h" "$work/$h"
  if [ -z "$(ls -A "$work/$h")" ]; then
    echo "check-fuzz: Fuzz$h has no seeds"
    status=1
  fi
done
[ "$status" -eq 0 ] || exit "$status"

# The harnesses side by side, each over its whole seed folder in one process.
failed=$(printf '%s\n' "${FUZZ_HARNESSES[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  '"$1" "$2" "$3/$2" > "$3/$2.log" 2>&1 || echo "$2"' sh "$exe" {} "$work")
for h in $failed; do
  echo "check-fuzz: Fuzz$h failed on its seeds:"
  tail -n 40 "$work/$h.log"
  status=1
done
[ "$status" -eq 0 ] && echo "check-fuzz: ${#FUZZ_HARNESSES[@]} fuzz harnesses ran over their seeds"
exit "$status"
