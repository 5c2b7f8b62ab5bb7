#!/usr/bin/env bash
# End to end: the game in a real X11 window under Xvfb, driven by xdotool as
# a player would, every screen checked by the colours of known pixels in
# screenshots. The road: a 1000 x 736 window on a 1080-high screen with the
# window class, the UTF-8 title properties and the icon set; a click on the
# title opens the map; hovering a marker shows its name; a click opens the
# place panel; a piece count starts the walk and the puzzle appears; B, K, R
# and T act and P pauses the clock; Escape goes back to the map and again to
# the title; L steps the language and saves it; Escape ends the game with
# status 0 after writing the results file; the sound device received sound.
#
# The screenshots stay in <build dir>/e2e/ to look at.
set -u
bin=$1
src=${2:-}

# A fresh player, sound to a file.
source "$(dirname "$0")/lib/window.bash"
enter_xvfb e2e "Xvfb xdotool xprop xwininfo import convert compare" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=@OUT@/sound.raw -- "$bin" "$src"

out=$TAVLIO_E2E_OUT
data=$HOME/.local/share/tavlio
shots=0
pid=
finish() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && kill "$pid"
  exit "$1"
}
fail() { echo "FAIL: $*"; echo "screenshots in $out"; finish 1; }


# --- What the screens look like ------------------------------------------------

gold_line=(230 190 110)      # the top and bottom lines of every panel band
is_title() {   # the middle panel: lines at 290 and 578, dark band between
  near 10 290 "${gold_line[@]}" 40 && near 10 578 "${gold_line[@]}" 40 && near 10 430 12 22 44 45
}
is_map() {     # the top bar and the instruction band at the bottom
  near 700 50 10 18 26 60 && near 10 697 "${gold_line[@]}" 40 && near 10 715 12 22 44 45 &&
    ! near 10 290 "${gold_line[@]}" 40
}
label_at_place5() {  # the name label's gold frame above the marker near (613, 420)
  ge "$(share 606 366 15 10 'r > 205 && g > 165 && g < 215 && b > 75 && b < 125')" 0.12
}
label_has_name() {   # white lettering inside the label
  ge "$(share 563 374 100 24 'r > 200 && g > 200 && b > 200')" 0.02
}
is_panel() {   # the place dialog: gold frame, dark inside, five count buttons
  near 142 300 230 190 100 20 && near 150 470 16 26 40 14 && near 168 530 230 190 100 20 &&
    near 712 530 230 190 100 20
}
is_puzzle() {  # the board's wooden frame and the empty board
  near 450 98 120 80 40 3 && near 550 97 120 80 40 3 && near 500 101 200 160 100 3 &&
    near 420 300 30 36 34 6
}
button_active() {   # toolbar button k (0-4) drawn as switched on
  near $((20 + 156 * $1 + 2)) 724 150 60 40 22
}
button_idle() {
  near $((20 + 156 * $1 + 2)) 724 20 30 44 22
}
is_paused() {  # the pause band over the puzzle
  near 10 300 "${gold_line[@]}" 40 && near 10 402 "${gold_line[@]}" 40 && near 10 340 12 22 44 45
}
not_paused() { is_puzzle && ! near 10 300 "${gold_line[@]}" 40; }
# margins A B: pixels changed between two screenshots where the loose pieces
# lie (left and right strips, the band below the board; not the mascot).
margins() {
  echo $(( $(changed "$1" "$2" 0 56 190 630) + $(changed "$1" "$2" 0 512 850 174) + $(changed "$1" "$2" 810 56 190 440) ))
}

# --- The window title ------------------------------------------------------

prop() { LC_ALL=C.UTF-8 xprop -id "$win" "$1"; }
# entry CODE N: string N of a language's interface texts.
entry() { sed -n "s|^/\* *$2 \*/ \"\(.*\)\",\$|\1|p" "$src/text/strings/$1.inc"; }
# ticker CODE: the whole title ticker of a language.
ticker() {
  local keys; keys=$(entry "$1" 8); keys=${keys/"{1}"/$(entry "$1" 3)}
  printf '%s – %s   •   %s   •   %s   •   %s' "$(entry "$1" 0)" "$(entry "$1" 2)" "$(entry "$1" 5)" "$(entry "$1" 7)" "$keys"
}
# shows_ticker CODE: within a few seconds both UTF-8 title properties show
# a stretch of at least 60 characters of that language's ticker, as it
# scrolls by (the ticker, ten blanks, the ticker again).
shows_ticker() {
  local t doubled name wm i
  t=$(ticker "$1"); doubled="$t          $t"
  [ ${#t} -gt 100 ] || fail "no interface texts for $1 in $src/text/strings"
  for i in $(seq 50); do
    name=$(prop _NET_WM_NAME); wm=$(prop WM_NAME)
    name=${name#_NET_WM_NAME(UTF8_STRING) = \"}; name=${name%\"}
    wm=${wm#WM_NAME(UTF8_STRING) = \"}; wm=${wm%\"}
    if [ ${#name} -ge 60 ] && [[ "$doubled" == *"$name"* ]] && [[ "$doubled" == *"$wm"* ]]; then return 0; fi
    sleep 0.1
  done
  fail "the window title is not the $1 ticker: _NET_WM_NAME \"$name\", WM_NAME \"$wm\", ticker \"$t\""
}

# --- The road ----------------------------------------------------------------

"$bin" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
[ -n "$win" ] || fail "no window"

# The window: Logical size at scale 1 on a 1080-high screen, the class of
# the desktop entry, the ticker in the UTF-8 title.
for i in $(seq 50); do
  geometry=$(LC_ALL=C.UTF-8 xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
  [ "$geometry" = 1000x736 ] && break; sleep 0.1
done
[ "$geometry" = 1000x736 ] || fail "the window is $geometry"
class=$(prop WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "dk.tavlio.Tavlio", "dk.tavlio.Tavlio"' ] || fail "$class"
shows_ticker da
for p in _NET_WM_ICON_NAME WM_ICON_NAME; do
  [ "$(prop $p)" = "$p(UTF8_STRING) = \"Tavlio\"" ] || fail "$p is $(prop $p)"
done
# The window carries the 64-pixel application icon for task bars that do
# not read the desktop entry.
icon=$(prop _NET_WM_ICON | head -n 3)
[[ "$icon" == *"Icon (64 x 64)"* ]] || fail "_NET_WM_ICON is $icon"

xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
point 500 650
await title "the title screen" is_title

click 500 650
await map "the map after a click on the title" is_map
label_at_place5 && fail "a name label before the pointer came near the marker"

point 613 420
await hover "the name label over the marker of place 6" label_at_place5
label_has_name || fail "the name label is empty"

click 613 420
await panel "the place panel" is_panel

# The first count button (12 pieces): the panel closes, Pibo walks, the
# puzzle begins.
click 232 540
await puzzle "the puzzle screen" is_puzzle 30
for k in 0 1 2 3 4; do button_idle $k || fail "toolbar button $k is not idle: $(pixel $((22 + 156 * k)) 724)"; done

# B: the picture shows faintly on the board, and its button is on; again: off.
shot before-picture; a=$img
key b
await picture "B: the picture button on" 'button_active 1'
n=$(changed "$a" "$img" 200 104 600 400)
[ "$n" -ge 60000 ] || fail "B: the picture does not show on the board ($n pixels changed)"
key b
await picture-off "B again: the picture button off" 'button_idle 1'
[ "$(changed "$a" "$img" 200 104 600 400)" -le 1000 ] || fail "B again: the board did not clear"
# K: edges only fades the inner pieces in the margins; again: back.
key k
await edges "K: the edges button on" 'button_active 2'
n=$(margins "$a" "$img")
[ "$n" -ge 2000 ] || fail "K: no inner piece faded ($n pixels changed)"
key k
await edges-off "K again: the edges button off" 'button_idle 2'
[ "$(margins "$a" "$img")" -le 200 ] || fail "K again: the inner pieces did not come back"

# R: every loose piece moves.
shot before-shuffle; a=$img
key r
moved() { [ "$(margins "$a" "$img")" -ge 2000 ]; }
await shuffled "R: the pieces were shuffled" moved

# T: a hint lights a cell of the empty board.
shot before-hint; a=$img
key t
hinted() { [ "$(changed "$a" "$img" 200 104 600 400)" -ge 3000 ]; }
await hint "T: a hinted cell on the board" hinted

# P: the pause band, and the clock stands still; P again: it runs on.
key p
await paused "P: the pause band" is_paused
a=$img
sleep 1.3
shot paused-later
[ "$(changed "$a" "$img" 860 0 140 56)" -eq 0 ] ||
  fail "the clock moved while paused"
a=$img
key p
await running "P again: the pause band gone" not_paused
ticking() { [ "$(changed "$a" "$img" 860 0 140 56)" -gt 0 ]; }
await clock "the clock running again" ticking 5

key Escape
await map-again "Escape: back on the map" is_map
key Escape
await title-again "Escape on the map: the title screen" is_title

# L: the next language (Swedish after Danish), saved and in the title.
key l
for i in $(seq 100); do [ -s "$data/indstillinger.txt" ] && break; sleep 0.1; done
[ "$(cat "$data/indstillinger.txt" 2>/dev/null)" = "sprog sv" ] ||
  fail "indstillinger.txt after L: $(cat "$data/indstillinger.txt" 2>&1)"
shows_ticker sv
await swedish "the title screen in Swedish" is_title

# Escape on the title ends the game; the results file keeps where Pibo went.
key Escape
for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Escape on the title did not end the game"
wait "$pid"; rc=$?; pid=
[ $rc -eq 0 ] || fail "exit status $rc"
pibo=$(grep '^pibo ' "$data/resultater.txt" 2>/dev/null)
[[ "$pibo" =~ ^pibo\ (-?[0-9]+)\ (-?[0-9]+)$ ]] || fail "resultater.txt: $(cat "$data/resultater.txt" 2>&1)"
x=${BASH_REMATCH[1]} y=${BASH_REMATCH[2]}
# Pibo stands 2 units below the marker it walked to, within a unit of (613, 420).
[ $((x - 613)) -ge -2 ] && [ $((x - 613)) -le 2 ] && [ $((y - 422)) -ge -2 ] && [ $((y - 422)) -le 2 ] ||
  fail "Pibo is at $x $y, not at the sixth place"

# The disk audio driver's file holds sound, not only silence.
[ -s "$out/sound.raw" ] || fail "no sound file"
loud=$(tr -d '\000' <"$out/sound.raw" | wc -c)
[ "$loud" -gt 1000 ] || fail "the sound file holds only silence ($loud non-zero bytes)"

echo "ok: $shots screenshots in $out"
finish 0
