#!/usr/bin/env bash
# The game in a real X11 window under Xvfb: a 1000 x 736 window on a
# 1080-high screen, the UTF-8 title properties carry the ticker, and Escape
# on the title ends the game with status 0 after writing the results file.
set -u
bin=$1
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null || {
  echo "xvfb-run, xdotool or xprop missing"; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "$1" & pid=$!
  win=$(timeout 20 xdotool search --sync --pid $pid | head -n 1)
  [ -n "$win" ] || { echo "FAIL: no window"; kill $pid; exit 1; }
  sleep 1
  geometry=$(xwininfo -id "$win" | awk "/Width:/{w=\$2} /Height:/{h=\$2} END{print w\"x\"h}")
  [ "$geometry" = "1000x736" ] || { echo "FAIL: window is $geometry"; kill $pid; exit 1; }
  name=$(xprop -id "$win" _NET_WM_NAME)
  icon=$(xprop -id "$win" _NET_WM_ICON_NAME)
  case "$name" in *UTF8_STRING*•*) ;; *) echo "FAIL: _NET_WM_NAME is $name"; kill $pid; exit 1;; esac
  case "$icon" in *UTF8_STRING*) ;; *) echo "FAIL: _NET_WM_ICON_NAME is $icon"; kill $pid; exit 1;; esac
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool key --window "$win" Escape
  for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "FAIL: Escape did not end the game"; kill $pid; exit 1; fi
  wait $pid; rc=$?
  [ $rc -eq 0 ] || { echo "FAIL: exit status $rc"; exit 1; }
' _ "$bin" || exit 1
grep -q "^pibo 640 470$" "$home/.local/share/tavlio/resultater.txt" || {
  echo "FAIL: resultater.txt lacks the pibo line"; cat "$home/.local/share/tavlio/resultater.txt"; exit 1; }
echo ok
