#!/usr/bin/env bash
# The usage text: exact, with the program name as invoked, exit status 0,
# and nothing else happens (no window, no data directory). And without a
# display the game refuses to start.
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
# No display at all: SDL would fall back to a driver that shows nothing and
# the game would run unseen for ever. It stops at once with "SDL: " and a
# reason, status 1; asked for through SDL_VIDEODRIVER, such a driver runs.
for case in "none||1" "offscreen|offscreen|124" "dummy|dummy|124"; do
  IFS='|' read -r what driver want <<<"$case"
  if [ -n "$driver" ]; then video=(SDL_VIDEODRIVER="$driver"); else video=(-u SDL_VIDEODRIVER); fi
  err=$( (env -u DISPLAY -u WAYLAND_DISPLAY "${video[@]}" HOME="$home" SDL_AUDIODRIVER=dummy \
          timeout 3 "$bin" >/dev/null) 2>&1); rc=$?
  if [ "$rc" -ne "$want" ]; then echo "FAIL: no display, driver '$what': status $rc, want $want: $err"; fail=1; fi
  if [ "$want" = 1 ] && ! grep -q '^SDL: .' <<<"$err"; then echo "FAIL: no display: no 'SDL: ' message: $err"; fail=1; fi
done
exit $fail
