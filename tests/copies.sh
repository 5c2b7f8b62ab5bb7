#!/usr/bin/env bash
# Two copies of the game in windows on one data directory (a double click on
# the launcher): neither erases the best times the other, or anyone else,
# saved while it ran; a hang-up (logout) ends a copy like a quit, with its
# final save; a save killed half-way leaves nothing that lasts; and with
# XDG_DATA_HOME set the game keeps its files there and nowhere else.
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

if [ "${TAVLIO_COPIES_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  TAVLIO_COPIES_INSIDE=1 bash "$(dirname "$0")/../tools/xvfb.sh" bash "$0" "$bin"
  exit $?
fi

work=$(mktemp -d)
trap 'for p in ${pids:-}; do kill $p 2>/dev/null; done; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# Leaks in a real window come from the X11, D-Bus and GL libraries; the
# headless tests check the game's own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset XDG_DATA_HOME
fail=0
bad() { echo "FAIL: $*"; fail=1; }
pids=

# start NAME ENV...: starts a copy and waits for its window; sets $pid, $win.
start() {
  local name=$1; shift
  ( cd "$work" && exec env "$@" "$bin" ) >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  pids="$pids $pid"
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -n 1)
  [ -n "$win" ] || bad "$name: no window ($(head -c 300 "$work/$name.err"))"
}
# finish NAME PID: waits for the copy to end and checks its status.
finish() {
  local name=$1 p=$2 i rc
  for i in $(seq 100); do kill -0 $p 2>/dev/null || break; sleep 0.1; done
  kill -0 $p 2>/dev/null && { bad "$name did not end"; kill $p; }
  wait $p; rc=$?
  [ $rc -eq 0 ] || bad "$name: exit status $rc ($(head -c 300 "$work/$name.err"))"
}
# escape WIN: Escape on the title screen ends the game. Without a window
# manager the window under the pointer takes the keys.
escape() {
  xdotool mousemove --window "$1" 500 650
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
  xdotool key Escape
}
has() { grep -qxF "$2" "$1" || bad "$3: \"$2\" missing from $(basename "$1"): $(tr '\n' '|' <"$1")"; }
# save LINE: another copy's save of one more best time, as the game writes.
save() { { grep -v '^pibo ' "$results"; echo "$1"; grep '^pibo ' "$results"; } >"$results.new" && mv "$results.new" "$results"; }

home=$work/home
data=$home/.local/share/tavlio
results=$data/resultater.txt
mkdir -p "$data"
printf 'rekord 0 12 0 1000 First\npibo 600 400\n' >"$results"
# What a save killed half-way leaves beside the files.
printf 'sprog d' >"$data/.indstillinger.txt.tavlio-Ab12Cd"
printf 'rekord 0' >"$data/.resultater.txt.tavlio-x9Y8z7"

start first HOME="$home"
first=$pid first_win=$win
[ "$(ls -A "$data")" = resultater.txt ] || bad "leftovers of a killed save stayed: $(ls -A "$data" | tr '\n' ' ')"
start second HOME="$home"
second=$pid
sleep 0.5
save "rekord 1 24 0 2000 Second"
# The second copy ends with a hang-up, as at logout: its final save keeps
# the time saved while it ran.
kill -HUP $second
finish second $second
has "$results" "rekord 0 12 0 1000 First" "after the second copy"
has "$results" "rekord 1 24 0 2000 Second" "after the second copy"
has "$results" "pibo 600 400" "after the second copy"
# More saved while the first copy still runs; it quits last.
save "rekord 2 48 0 3000 Third"
escape "$first_win"
finish first $first
for line in "rekord 0 12 0 1000 First" "rekord 1 24 0 2000 Second" "rekord 2 48 0 3000 Third" "pibo 600 400"; do
  has "$results" "$line" "after the first copy"
done
[ "$(ls -A "$data")" = resultater.txt ] || bad "files beside the results: $(ls -A "$data" | tr '\n' ' ')"

# XDG_DATA_HOME: the first start there takes the old directory's files, and
# the game keeps its files there; the old directory stays as it was.
xdg=$work/xdg
old=$(cd "$work" && find . -path ./xdg -prune -o -printf '%p %s\n' | grep -v '\.\(out\|err\) ' | LC_ALL=C sort)
start xdg HOME="$home" XDG_DATA_HOME="$xdg"
kill -HUP $pid
finish xdg $pid
for line in "rekord 0 12 0 1000 First" "rekord 1 24 0 2000 Second" "rekord 2 48 0 3000 Third"; do
  has "$xdg/tavlio/resultater.txt" "$line" "under XDG_DATA_HOME"
done
[ "$(stat -c %a "$xdg/tavlio")" = 700 ] || bad "XDG data directory has mode $(stat -c %a "$xdg/tavlio")"
now=$(cd "$work" && find . -path ./xdg -prune -o -printf '%p %s\n' | grep -v '\.\(out\|err\) ' | LC_ALL=C sort)
[ "$now" = "$old" ] || bad "with XDG_DATA_HOME the game wrote elsewhere: $(diff <(echo "$old") <(echo "$now"))"

# A fresh player with XDG_DATA_HOME: nothing under HOME at all.
mkdir -p "$work/fresh"
start fresh HOME="$work/fresh" XDG_DATA_HOME="$work/fresh-xdg"
kill -HUP $pid
finish fresh $pid
[ -z "$(ls -A "$work/fresh")" ] || bad "a fresh start with XDG_DATA_HOME made $(ls -A "$work/fresh")"
[ "$(ls "$work/fresh-xdg/tavlio")" = resultater.txt ] || bad "fresh XDG: $(ls -A "$work/fresh-xdg/tavlio" 2>&1)"

exit $fail
