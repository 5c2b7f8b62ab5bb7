#!/usr/bin/env bash
# Soak: the automatic player plays places with every piece count in
# headless runs of the given (sanitizer) build; every run must finish its
# puzzle and end cleanly. Runs go side by side, one per processor.
# Prints the peak resident memory over all runs and that of the longest run.
# bash tools/soak.sh path/to/tavlio [places...]
set -euo pipefail
bin=$1; shift
# The places and the piece counts as the game's own tables have them.
root=$(cd "$(dirname "$0")/.." && pwd)
place_count=$(grep -c '^[[:space:]]*{' "$root/draw/place_table.inc")
counts=$(sed -n 's/.*PIECE_COUNTS\[COUNT_CHOICES\] = {\(.*\)};.*/\1/p' "$root/puzzle/puzzle.h" | tr -d ,)
places=${*:-$(seq -s " " 1 "$place_count")}
frames=${TAVLIO_SOAK_FRAMES:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: place, count. Writes "seconds kB place count" to its own file.
run() {
  local place=$1 count=$2 dir=$work/$1-$2 out
  mkdir -p "$dir"
  # No display, as on a build machine: with one, SDL's D-Bus connection
  # (never closed, the test run ends without SDL_Quit) shows as a leak.
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy /usr/bin/time -f "%e %M" -o "$dir/time" \
        "$bin" --test "$frames" --bot --sted "$place" --brikker "$count" --ud "$dir" 2>"$dir/stderr") || {
    echo "FAIL: place $place, $count pieces: exit status $?"; tail -c 3000 "$dir/stderr"; return 1; }
  case "$out" in
    *"brikker $count, lagt $count, færdig 1"*) ;;
    *) echo "FAIL: place $place, $count pieces: $out"; return 1 ;;
  esac
  read -r seconds kb <"$dir/time"
  echo "$seconds $kb $place $count" >"$dir/result"
  rm -f "$dir"/*.bmp "$dir"/lyd.raw
}
export -f run
export bin frames work

for place in $places; do
  for count in $counts; do echo "$place $count"; done
done | xargs -P "$(nproc)" -L 1 bash -c 'run $0 $1'

cat "$work"/*/result | sort -n -r >"$work/all"
runs=$(wc -l <"$work/all")
# awk reads to the end: a reader that stops early (head) would end the writer
# with SIGPIPE, which pipefail turns into a failed soak.
peak=$(awk '$2 > peak { peak = $2 } END { print peak }' "$work/all")
read -r seconds kb place count <"$work/all"
echo "soak passed: $runs runs ($(echo $places | wc -w) places, every count, $frames frames each);" \
     "peak resident memory ${peak} kB; longest run place $place, $count pieces: ${seconds} s, ${kb} kB"
