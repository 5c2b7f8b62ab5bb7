#!/usr/bin/env bash
# Unfinished puzzles in a real X11 window under Xvfb, driven by xdotool as a
# player would. Kronborg with 12 pieces, a shuffle (R) and 3 s of play,
# Escape: puslespil.txt holds "puslespil 5 12 T" with T >= 120 and 12 piece
# lines. A new run: the place panel marks the count as kept, choosing it
# lays every piece where it lay; SIGKILL then leaves the file as it was. A
# third run resumes it, plays and leaves by Escape, then again and ends by
# SIGTERM (a logout): each time the same pieces and the clock gone on. A
# fourth: "Start afresh" arms on the first press and throws the puzzle away
# on the second, and a fresh puzzle is cut; left at once by Escape it is not
# kept, and the count shows no bookmark. Chosen again and shuffled, it is
# written while played: SIGKILL a few seconds later keeps it. A fifth run
# resumes that one and ends by SIGHUP (the session closing): kept as well.
#
# The screenshots stay in <build dir>/resume/ to look at.
set -u
bin=$1
src=${2:-}

source "$(dirname "$0")/lib/window.bash"
enter_xvfb resume "Xvfb xdotool import convert compare" SDL_AUDIODRIVER=dummy -- "$bin" "$src"

out=$TAVLIO_E2E_OUT
kept=$HOME/.local/share/tavlio/puslespil.txt
shots=0
pid=
finish() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  exit "$1"
}
fail() { echo "FAIL: $*"; echo "screenshots in $out"; finish 1; }

gold_line=(230 190 110)
is_title() { near 10 290 "${gold_line[@]}" 40 && near 10 578 "${gold_line[@]}" 40 && near 10 430 12 22 44 45; }
is_map() {
  near 700 50 10 18 26 60 && near 10 697 "${gold_line[@]}" 40 && near 10 715 12 22 44 45 &&
    ! near 10 290 "${gold_line[@]}" 40
}
is_panel() { near 142 300 230 190 100 20 && near 150 470 16 26 40 14 && near 712 530 230 190 100 20; }
is_puzzle() { near 450 98 120 80 40 3 && near 550 97 120 80 40 3 && near 500 101 200 160 100 3; }
# The 12-piece button's frame: gold for a count without a kept puzzle, the
# kept colour for one with.
twelve_kept() { near 169 530 90 200 180 24; }
twelve_plain() { near 169 530 230 190 100 20; }
# "Start afresh" armed: the button turns red.
afresh_armed() { near 565 375 150 60 40 24; }
# Pixels that differ where the pieces lie: the board, the strips left and
# right, the band below (not the clock, the toolbar or Pibo).
pieces_changed() {
  echo $(( $(changed "$1" "$2" 200 104 600 400) + $(changed "$1" "$2" 0 56 190 630) +
           $(changed "$1" "$2" 0 512 850 174) + $(changed "$1" "$2" 810 56 190 440) ))
}

# start: runs the game and waits for its window and the title screen.
start() {
  "$bin" >>"$out/stdout.txt" 2>>"$out/stderr.txt" &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$win" ] || fail "no window"
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  point 500 650
  await title "the title screen" is_title
  click 500 650
  await map "the map" is_map
}
# open_kronborg: the place panel of Kronborg (place 5, the sixth marker).
open_kronborg() {
  point 613 420; sleep 0.2
  click 613 420
  await panel "the place panel of Kronborg" is_panel
}
# ended WHAT: waits for the game to end after WHAT, with exit status 0.
ended() {
  local rc
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end after $1"
  wait "$pid"; rc=$?; pid=
  [ $rc -eq 0 ] || fail "exit status $rc after $1"
}
header() { head -n 1 "$kept"; }
body() { tail -n +2 "$kept"; }
# still_kept WHAT SINCE REFERENCE: the kept puzzle is still Kronborg's 12
# pieces, lying as in the file REFERENCE, its clock gone on to at least
# SINCE ticks; the clock in $t.
still_kept() {
  [[ "$(header)" =~ ^puslespil\ 5\ 12\ ([0-9]+)$ ]] || fail "$1: the first line is $(header)"
  t=${BASH_REMATCH[1]}
  [ "$t" -ge "$2" ] || fail "$1: the clock did not go on: $t ticks, at least $2 expected"
  body | cmp -s - "$3" || fail "$1: the pieces changed: $(body | diff - "$3" | head -n 6)"
}

# --- 1: 3 s of play, Escape -------------------------------------------------

start
open_kronborg
twelve_plain || fail "the 12-piece button marked as kept before anything was kept: $(pixel 169 530)"
click 232 540
await puzzle "the puzzle" is_puzzle 30
xdotool key r
sleep 4
shot left; left=$img
xdotool key Escape
await map-after-leaving "Escape: the map" is_map
[ -f "$kept" ] || fail "no puslespil.txt after Escape"
[[ "$(header)" =~ ^puslespil\ 5\ 12\ ([0-9]+)$ ]] || fail "first line: $(header)"
t1=${BASH_REMATCH[1]}
[ "$t1" -ge 120 ] || fail "the kept clock is $t1 ticks after 3 s of play"
[ "$(sed -n '2,13p' "$kept" | grep -c '^brik ')" -eq 12 ] || fail "not 12 brik lines: $(sed -n '2,14p' "$kept")"
sed -n 14p "$kept" | grep -q '^stabel ' || fail "a 13th piece line: $(sed -n 14p "$kept")"
body >"$out/kept-1.txt"
cp "$kept" "$out/puslespil-1.txt"
xdotool key Escape
await title-again "Escape: the title" is_title
xdotool key Escape
ended "Escape on the title"
cmp -s "$kept" "$out/puslespil-1.txt" || fail "quitting from the title changed the kept puzzle"

# --- 2: resumed as it lay; SIGKILL keeps the file whole ------------------------

start
open_kronborg
twelve_kept || fail "the 12-piece button does not show the kept puzzle: $(pixel 169 530)"
click 232 540
await resumed "the resumed puzzle" is_puzzle 30
sleep 0.3
shot resumed; n=$(pieces_changed "$left" "$img")
[ "$n" -le 200 ] || fail "the resumed pieces do not lie as they were left ($n pixels differ)"
sleep 1
kill -9 "$pid"; wait "$pid" 2>/dev/null; pid=
cmp -s "$kept" "$out/puslespil-1.txt" || fail "SIGKILL changed puslespil.txt: $(head -n 1 "$kept")"
ls "$(dirname "$kept")" >"$out/files-after-kill.txt"

# --- 3: resumed again, played 3 s, Escape; once more, then SIGTERM -------------

start
open_kronborg
click 232 540
await resumed-again "the puzzle resumed again" is_puzzle 30
sleep 3
xdotool key Escape
await map-after-resuming "Escape: the map" is_map
still_kept "leaving again" $((t1 + 120)) "$out/kept-1.txt"
t3=$t
open_kronborg
click 232 540
await resumed-third "the puzzle resumed a third time" is_puzzle 30
sleep 2
kill -TERM "$pid"
ended "SIGTERM"
still_kept "SIGTERM" $((t3 + 60)) "$out/kept-1.txt"
t3=$t

# --- 4: Start afresh, a press to arm and a press to throw away -------------------

start
open_kronborg
twelve_kept || fail "the 12-piece button does not show the kept puzzle: $(pixel 169 530)"
click 680 360
await armed "Start afresh armed" afresh_armed 5
grep -q '^puslespil 5 12 ' "$kept" || fail "the first press threw the puzzle away"
click 680 360
await fresh "the fresh puzzle" is_puzzle 30
grep -q '^puslespil 5 12 ' "$kept" && fail "the second press kept the puzzle"
sleep 0.5
xdotool key Escape
await map-after-fresh "Escape: the map" is_map
grep -q '^puslespil 5 12 ' "$kept" && fail "a fresh puzzle left untouched was kept: $(header)"
open_kronborg
twelve_plain || fail "the 12-piece button still shows a kept puzzle: $(pixel 169 530)"
click 232 540
await fresh-again "the fresh puzzle again" is_puzzle 30
xdotool key r
sleep 4
kill -9 "$pid"; wait "$pid" 2>/dev/null; pid=
[[ "$(header)" =~ ^puslespil\ 5\ 12\ ([0-9]+)$ ]] || fail "the shuffled puzzle was not written while played: $(header)"
[ "${BASH_REMATCH[1]}" -lt "$t3" ] || fail "the fresh puzzle's clock did not start from 0"
body | cmp -s - "$out/kept-1.txt" && fail "the fresh puzzle has the old pieces"
t5=${BASH_REMATCH[1]}
body >"$out/kept-fresh.txt"

# --- 5: the session ends (SIGHUP) during a resumed puzzle --------------------------

start
open_kronborg
click 232 540
await resumed-fresh "the fresh puzzle resumed" is_puzzle 30
sleep 2
kill -HUP "$pid"
ended "SIGHUP"
still_kept "SIGHUP" $((t5 + 60)) "$out/kept-fresh.txt"

echo "ok: $shots screenshots in $out"
finish 0
