#!/usr/bin/env bash
# The desktop's input method in name entry: window_play's input-method test
# on a private Xvfb with a private D-Bus session bus, ibus-daemon and the
# Anthy engine (Debian's ibus, ibus-anthy, dbus). Exit 77 when one is missing.
# The daemon's log and the results file stay in <build dir>/ime/.
set -u
bin=$1
play=$(dirname "$bin")/tests/window_play
if [ "${TAVLIO_IME_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xdotool dbus-run-session ibus-daemon ibus; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  [ -x /usr/libexec/ibus-engine-anthy ] || { echo "ibus-anthy missing (tools/packages/test.txt)"; exit 77; }
  [ -x "$play" ] || { echo "no $play"; exit 77; }
  # ibus-daemon and SDL find each other through a file named by the machine id.
  [ -s /etc/machine-id ] || [ -s /var/lib/dbus/machine-id ] || { echo "no machine id (dbus)"; exit 77; }
  out=$(cd "$(dirname "$bin")" && pwd)/ime
  rm -rf "$out"; mkdir -p "$out"
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  # Anthy starts in its Latin mode unless told otherwise: Hiragana here.
  mkdir -p "$home/.config/glib-2.0/settings"
  printf '[org/freedesktop/ibus/engine/anthy/common]\ninput-mode=0\n' \
    >"$home/.config/glib-2.0/settings/keyfile"
  # A fresh player; GSettings in a key file of that home.
  env -u SDL_VIDEODRIVER -u LC_ALL -u LANGUAGE -u XMODIFIERS -u GTK_IM_MODULE -u QT_IM_MODULE \
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/run" LANG=ja_JP.UTF-8 SDL_AUDIODRIVER=dummy SDL_IM_MODULE=ibus \
    GSETTINGS_BACKEND=keyfile TAVLIO_IME_INSIDE=1 TAVLIO_IME_OUT="$out" \
    bash "$(dirname "$0")/../tools/xvfb.sh" dbus-run-session -- bash "$0" "$@"
  exit $?
fi
# The Anthy engine is a Python program started as "python3": Debian's, with
# its GObject bindings, not one a user's PATH may put first.
export PATH=/usr/bin:/bin:$PATH
ibus-daemon --panel=disable --emoji-extension=disable --config=disable --cache=none -r -v \
  >"$TAVLIO_IME_OUT/ibus.log" 2>&1 &
daemon=$!
trap 'kill $daemon 2>/dev/null; wait $daemon 2>/dev/null' EXIT
# The daemon answers once it has read its components.
for i in $(seq 100); do
  ibus engine anthy >/dev/null 2>&1 && [ "$(ibus engine 2>/dev/null)" = anthy ] && break
  sleep 0.1
done
[ "$(ibus engine 2>/dev/null)" = anthy ] || { echo "ibus did not take the Anthy engine"; cat "$TAVLIO_IME_OUT/ibus.log"; exit 1; }
# As a desktop session running ibus sets it. IBUS_ADDRESS stays unset: SDL
# would take its value for the name of the file that holds the address,
# and finds that file itself (by machine id and display) without it.
export XMODIFIERS=@im=ibus
# SDL talks to the input method through libdbus, which it loads at run time
# and unloads at the end; what libdbus keeps for the process's lifetime then
# shows as a leak in an unknown module under LeakSanitizer. It is not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
TAVLIO_IBUS=$TAVLIO_IME_OUT "$play" --gtest_filter=WindowPlay.InputMethodComposesAndCommitsIntoTheNameBox
