#!/usr/bin/env bash
# The include graph of the game's sources has no cycle between modules or
# between folders (tools/include_graph.py prints it).
set -euo pipefail
src=${2:-$(dirname "$0")/..}
command -v python3 >/dev/null || exit 77
graph="$src/tools/include_graph.py"

# The check itself sees a cycle: two modules of one folder that include each
# other, and two folders whose modules do.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/draw"
printf '#include "app/b.h"\n' >"$work/app/a.h"
printf '#include "app/a.h"\n' >"$work/app/b.cpp"
: >"$work/app/b.h"
if python3 "$graph" "$work" >"$work/out"; then
  echo "a module cycle passed the check"; exit 1
fi
grep -qx 'module cycle: app/a app/b' "$work/out" || { cat "$work/out"; exit 1; }
printf '\n' >"$work/app/b.cpp"
printf '#include "draw/c.h"\n' >"$work/app/a.cpp"
printf '#include "app/b.h"\n' >"$work/draw/c.cpp"
: >"$work/draw/c.h"
if python3 "$graph" "$work" >"$work/out"; then
  echo "a folder cycle passed the check"; exit 1
fi
grep -qx 'folder cycle: app draw' "$work/out" || { cat "$work/out"; exit 1; }

python3 "$graph" "$src"
