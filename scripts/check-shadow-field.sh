#!/usr/bin/env bash
# Fails when a class of the game declares a data member that hides one of a
# base class of the game (clang's -Wshadow-field; g++ has no such warning).
# Every header of Source/ is parsed once in one translation unit with the
# game library's include paths from the build's compile_commands.json: a few
# CPU seconds.
#
# The game's bases keep their state private, and clang warns only about a
# member the class could reach; yet a leaf's own "mBusy" beside its base's
# private one is two flags under one name, and a reader takes the one for
# the other. So the unit reads the game's headers with "private" spelled
# "public": the standard library, the engine and the platform headers the
# game includes are read first, as they are.
# Usage: scripts/check-shadow-field.sh <build dir>
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "check-shadow-field: clang++ not installed, skipped"
  exit 0
fi

# The include paths and definitions of a game source's compile command.
flags=$(python3 - "$BUILD_DIR/compile_commands.json" <<'PY'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if "/Source/" not in entry["file"]:
        continue
    args = shlex.split(entry["command"])
    out, i = [], 0
    while i < len(args):
        if args[i] == "-isystem":
            out += args[i:i + 2]
            i += 2
            continue
        if args[i].startswith(("-I", "-D", "-std=")):
            out.append(args[i])
        i += 1
    print(shlex.join(out))
    break
PY
)

unit=$(mktemp --suffix=.cpp)
trap 'rm -f "$unit"' EXIT
{
  (cd Source && find . -name '*.h' -print0 | xargs -0 grep -h -E '^#include (<|"(Engine|Platform)/)') | LC_ALL=C sort -u
  echo '#define private public'
  (cd Source && find . -name '*.h' | LC_ALL=C sort | sed 's|^\./|#include "|; s|$|"|')
} >"$unit"

eval "set -- $flags"
if ! report=$(clang++ -fsyntax-only -Wno-everything -Wshadow-field -Werror=shadow-field "$@" "$unit" 2>&1); then
  echo "$report" | grep -E 'error|note' >&2 || echo "$report" >&2
  echo "check-shadow-field: a member hides a base class's member (rename it)" >&2
  exit 1
fi
echo "check-shadow-field: no member hides another"
