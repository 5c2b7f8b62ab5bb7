#!/usr/bin/env bash
# Runs a command on a private Xvfb server: bash tools/xvfb.sh COMMAND [ARGS...]
# The screen is 1920x1080x24 unless XVFB_SCREEN says otherwise; the exit
# status is the command's, 77 when Xvfb is missing.
#
# Not xvfb-run -a: it picks a display number by looking for lock files, so
# two runs started together can pick the same one; the second server then
# fails, its command talks to the first server, and loses its windows when
# that one ends. Here the server finds a free display itself and reports it
# (-displayfd), so tests side by side never share a server.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb missing (tools/packages/test.txt)"; exit 77; }
[ $# -ge 1 ] || { echo "usage: xvfb.sh COMMAND [ARGS...]"; exit 2; }
report=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$report" 2>"$report.log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$report" "$report.log"' EXIT
for i in $(seq 200); do
  [ -s "$report" ] && break
  kill -0 $server 2>/dev/null || { echo "Xvfb did not start:"; cat "$report.log"; exit 1; }
  sleep 0.05
done
display=$(head -n 1 "$report")
[ -n "$display" ] || { echo "Xvfb reported no display"; exit 1; }
# No D-Bus session bus, as on a bare X server, and none borrowed from the
# desktop the tests may run in. Without any address libdbus would fork to
# start a bus for the display (dbus-launch); in a sanitizer build the child
# of that fork can hang on an allocator lock that one of the game's decoding
# threads held at the fork, and the game never opens its window.
DISPLAY=:$display DBUS_SESSION_BUS_ADDRESS="unix:path=$report.no-bus" "$@"
