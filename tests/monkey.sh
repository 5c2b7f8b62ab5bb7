#!/usr/bin/env bash
# Monkey test: the game in an Xvfb window takes a long, seeded stream of
# random input - clicks, drags, every key the game knows and letters, window
# resizes, fullscreen toggles - and must keep running throughout; then
# Escape presses end it with status 0 and its results file is well formed.
#
# The stream is the same for the same seed (TAVLIO_MONKEY_SEED, default 1).
# TAVLIO_MONKEY_ACTIONS sets its length: the default takes well under a
# minute and a half; ten thousand or more make a long local run. The actions
# are logged to <build dir>/monkey.log.
#
# Escape quits on the title, and a monkey cannot know which screen is in
# front, so every Escape comes between two left clicks: a click on the title
# leaves it for the map, hence no Escape ever arrives on the title, and the
# click after it leaves the title again should that Escape have led there.
set -u
bin=$1
seed=${TAVLIO_MONKEY_SEED:-1}
actions=${TAVLIO_MONKEY_ACTIONS:-250}

if [ "${TAVLIO_MONKEY_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  log=$(cd "$(dirname "$bin")" && pwd)/monkey.log
  # Leak checking is off in a real window: the X11, D-Bus and GL libraries
  # keep allocations that are reported after the GL driver is unloaded.
  # Memory errors are still caught.
  env -u LC_ALL -u LANGUAGE HOME="$home" LANG=da_DK.UTF-8 SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    TAVLIO_MONKEY_INSIDE=1 TAVLIO_MONKEY_LOG="$log" \
    bash "$(dirname "$0")/../tools/xvfb.sh" bash "$0" "$bin"
  exit $?
fi

log=$TAVLIO_MONKEY_LOG
: >"$log"
data=$HOME/.local/share/tavlio
screen_w=1920 screen_h=1080
RANDOM=$seed

"$bin" >"$log.stdout" 2>"$log.stderr" &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -n 1)
[ -n "$win" ] || { echo "FAIL: no window"; kill $pid 2>/dev/null; exit 1; }

fail() {
  echo "FAIL: $* (seed $seed, action $n of $actions)"
  echo "last actions:"; tail -n 15 "$log"
  echo "standard error:"; tail -c 2000 "$log.stderr"
  kill $pid 2>/dev/null
  exit 1
}
alive() { kill -0 $pid 2>/dev/null || { wait $pid; fail "the game ended with status $?"; }; }
act() { echo "$*" >>"$log"; xdotool "$@" 2>/dev/null; }

# r N: a random number 0 to N-1 into $r, from the seeded stream.
r=0
rnd() { r=$((RANDOM % $1)); }

# The window's place on the screen and the Logical screen inside it
# (letterboxed), read afresh since resizes and fullscreen move it.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)" || true
  win_w=${WIDTH:-1000} win_h=${HEIGHT:-736} win_x=${X:-0} win_y=${Y:-0}
  # The part of the window that is on the screen: clicks go there.
  vis_w=$(( win_x + win_w > screen_w ? screen_w - win_x : win_w ))
  vis_h=$(( win_y + win_h > screen_h ? screen_h - win_y : win_h ))
  [ $vis_w -ge 1 ] || vis_w=1
  [ $vis_h -ge 1 ] || vis_h=1
}
# to_window LX LY: window coordinates of a point of the Logical screen
# (1000 x 736), into $wx $wy, kept on the visible part.
to_window() {
  local num den
  # scale = min(win_w / 1000, win_h / 736), as a fraction num / den
  if [ $(( win_w * 736 )) -le $(( win_h * 1000 )) ]; then num=$win_w den=1000; else num=$win_h den=736; fi
  wx=$(( (win_w - 1000 * num / den) / 2 + $1 * num / den ))
  wy=$(( (win_h - 736 * num / den) / 2 + $2 * num / den ))
  [ $wx -lt $vis_w ] || wx=$((vis_w - 1))
  [ $wy -lt $vis_h ] || wy=$((vis_h - 1))
  [ $wx -ge 0 ] || wx=0
  [ $wy -ge 0 ] || wy=0
}
# A random point: anywhere in the window, or one of the places that lead
# somewhere (markers, the place panel's count buttons, the toolbar).
random_point() {
  rnd 10
  if [ $r -lt 5 ]; then
    rnd $vis_w; wx=$r; rnd $vis_h; wy=$r
  else
    local spots=("613 420" "594 452" "553 498" "577 440" "232 540" "340 540" "448 540" "556 540" "664 540"
                 "98 724" "254 724" "410 724" "566 724" "722 724" "900 30" "500 300")
    rnd ${#spots[@]}
    to_window ${spots[$r]}
  fi
}
click() { random_point; act mousemove --window "$win" $wx $wy; act click 1; }
drag() {
  random_point
  act mousemove --window "$win" $wx $wy
  act mousedown 1
  local steps k
  rnd 6; steps=$((r + 1))
  for ((k = 0; k < steps; k++)); do random_point; act mousemove --window "$win" $wx $wy; sleep 0.01; done
  act mouseup 1
}
keys=(Return KP_Enter b k t r p m l shift+l F11 alt+Return BackSpace space a e o aring oslash ae Right x)
press_key() {
  rnd ${#keys[@]}
  act windowfocus "$win"
  act key "${keys[$r]}"
}
type_letters() {
  local k count
  rnd 8; count=$((r + 1))
  act windowfocus "$win"
  for ((k = 0; k < count; k++)); do rnd 26; act key "$(printf "\\$(printf %o $((97 + r)))")"; done
}
escapes() {   # click, then Escape and a click once to three times
  local k count
  rnd 3; count=$((r + 1))
  click
  for ((k = 0; k < count; k++)); do act windowfocus "$win"; act key Escape; click; done
}
# Now and then the way into a puzzle, as a player takes it: leave the title,
# press a marker, press a piece count, let Pibo walk there. (On another
# screen these are just more clicks.)
start_puzzle() {
  local markers=("613 420" "594 452" "553 501" "577 442") counts=(232 340 448 556 664)
  to_window 500 650; act mousemove --window "$win" $wx $wy; act click 1; sleep 0.1
  rnd ${#markers[@]}; to_window ${markers[$r]}; act mousemove --window "$win" $wx $wy; act click 1; sleep 0.2
  rnd ${#counts[@]}; to_window ${counts[$r]} 540; act mousemove --window "$win" $wx $wy; act click 1
  sleep 2
}
resize() {
  local sizes=("1000 736" "640 480" "1900 1000" "300 200" "1400 1030" "120 90" "1000 300" "400 900")
  rnd ${#sizes[@]}
  act windowsize "$win" ${sizes[$r]}
}

geometry
for ((n = 1; n <= actions; n++)); do
  rnd 100
  if   [ $r -lt 34 ]; then click
  elif [ $r -lt 56 ]; then drag
  elif [ $r -lt 78 ]; then press_key
  elif [ $r -lt 84 ]; then type_letters
  elif [ $r -lt 91 ]; then escapes
  elif [ $r -lt 96 ]; then resize; sleep 0.05; geometry
  elif [ $r -lt 98 ]; then act windowfocus "$win"; act key F11; sleep 0.1; geometry
  else start_puzzle
  fi
  rnd 4; [ $r -eq 0 ] && sleep 0.05
  if [ $((n % 10)) -eq 0 ]; then
    alive
    geometry
  fi
done
alive

# The end: Escape until the game is gone - name entry, a place panel, the
# map and the title each take at most one.
echo "ending" >>"$log"
act windowsize "$win" 1000 736
geometry
to_window 500 650
act mousemove --window "$win" $wx $wy
for k in 1 2 3 4 5 6 7 8; do
  act windowfocus "$win"
  act key Escape
  for i in $(seq 10); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null || break
done
kill -0 $pid 2>/dev/null && fail "Escape did not end the game"
wait $pid; rc=$?
[ $rc -eq 0 ] || fail "exit status $rc"

f=$data/resultater.txt
[ -f "$f" ] || fail "no results file"
bad=$(LC_ALL=C grep -Evn '^(rekord -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ .+|pibo -?[0-9]+ -?[0-9]+)$' "$f")
[ -z "$bad" ] || fail "malformed results lines: $bad"
[ "$(grep -c '^pibo ' "$f")" -eq 1 ] || fail "not one pibo line in the results file"
pibo=$(grep '^pibo ' "$f")
echo "ok: $actions actions survived (seed $seed); Pibo ended at ${pibo#pibo }"
