#!/usr/bin/env bash
# The include graph of the game's sources has no cycle between modules or
# between folders (tools/include_graph.py prints it).
set -euo pipefail
src=${2:-$(dirname "$0")/..}
command -v python3 >/dev/null || exit 77
# Cycles still being taken apart; each must match exactly, and any other
# cycle fails.
python3 "$src/tools/include_graph.py" "$src" \
  --known "app screens" \
  --known "draw text" \
  --known "app/kept_puzzles app/loop app/name_entry app/results app/settings screens/map screens/puzzle_screen screens/title" \
  --known "draw/assets draw/draw_list"
