#!/usr/bin/env bash
# Runs the window tests (window_play) on a private Xvfb with SDL's X11
# driver; they drive the game's own window with xdotool and SDL calls that
# go through the X server. Each test runs in a process of its own, as each
# start of the game has a fresh window: pointer, focus and grab states left
# by one test do not reach the next. Exit 77 when Xvfb or xdotool is missing.
set -u
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
done
here=$(dirname "$0")
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [ "${TAVLIO_WINDOW_INSIDE:-}" = 1 ]; then
  bin=$1; shift
  tests=$("$bin" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
  [ -n "$tests" ] || { echo "no tests listed by $bin"; exit 1; }
  fail=0
  for t in $tests; do "$bin" --gtest_filter="$t" "$@" || fail=1; done
  exit $fail
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
env -u SDL_VIDEODRIVER -u LC_ALL -u LANGUAGE LANG=da_DK.UTF-8 SDL_AUDIODRIVER=dummy HOME="$home" \
  TAVLIO_WINDOW_INSIDE=1 bash "$here/../../tools/xvfb.sh" bash "$0" "$@"
