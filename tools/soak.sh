#!/usr/bin/env bash
# Soak: the automatic player plays places with every piece count in
# headless runs of the given (sanitizer) build; every run must finish.
# bash tools/soak.sh path/to/tavlio [places...]
set -euo pipefail
bin=$1; shift
places=${*:-1 13 26 34 37 50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
peak=0
for place in $places; do
  for count in 12 24 48 96 150; do
    out=$(SDL_AUDIODRIVER=dummy /usr/bin/time -f "%M" -o "$work/rss" "$bin" --test 20000 --bot --sted $place --brikker $count --ud "$work")
    case "$out" in *"færdig 1"*) ;; *) echo "FAIL: place $place, $count pieces: $out"; exit 1;; esac
    rss=$(cat "$work/rss"); [ "$rss" -gt "$peak" ] && peak=$rss
  done
done
echo "soak passed: places $places, all counts; peak resident memory ${peak} kB"
