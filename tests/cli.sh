#!/usr/bin/env bash
# The usage text: exact, with the program name as invoked, exit status 0,
# and nothing else happens (no window, no data directory).
set -u
bin=$1
fail=0
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
expect="Tavlio

Brug: $bin [--fuldskaerm] [--skala N] [--sprog da|sv|nb|fi|is|en|de|nl|fr|it|es|pt|pt_BR|pl|cs|hu|ro|el|tr|uk|he|ar|fa|ur|hi|bn|th|vi|id|ko|ja|zh]"
for args in "--hjaelp" "--ud" "--help" "--test 5 --sted" "--bot extra" "-x"; do
  out=$(HOME=$home SDL_VIDEODRIVER=dummy "$bin" $args); rc=$?
  if [ "$rc" -ne 0 ] || [ "$out" != "$expect" ]; then
    echo "FAIL: '$args' gave status $rc and:"; echo "$out"; fail=1
  fi
done
if [ -e "$home/.local" ]; then echo "FAIL: the usage text made the data directory"; fail=1; fi
exit $fail
