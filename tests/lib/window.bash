# Screenshots, pixel checks and input for the tests that drive the game in
# an Xvfb window with xdotool. Sourced by tests/e2e.sh and tests/resume.sh,
# which set $out (the screenshot directory), $win (the window), $pid (the
# game) and define fail MESSAGE.

# --- A private Xvfb and a fresh player --------------------------------------

# enter_xvfb NAME "TOOLS" [VAR=VALUE...] -- BIN SRC: unless this script already
# runs inside it, checks the tools (exit 77 when one is missing), empties
# <build dir>/NAME for the screenshots, and runs the script again on a private
# Xvfb as a fresh player (an empty home, the Danish locale) with the given
# variables (in their values @OUT@ stands for that directory), exiting with
# its status. Under the address sanitizer leaks are
# not reported: in a real window they come from the X11, D-Bus and GL
# libraries, and the headless tests cover the game's own memory.
enter_xvfb() {
  [ "${TAVLIO_E2E_INSIDE:-}" = 1 ] && return
  local name=$1 tool vars=()
  for tool in $2; do
    command -v "$tool" >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  shift 2
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  out=$(cd "$(dirname "$1")" && pwd)/$name
  rm -rf "$out"; mkdir -p "$out"
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  env -u LC_ALL -u LC_MESSAGES -u SDL_VIDEODRIVER -u SDL_VIDEO_X11_WMCLASS HOME="$home" LANGUAGE=da LANG=da_DK.UTF-8 \
    TAVLIO_E2E_INSIDE=1 TAVLIO_E2E_OUT="$out" "${vars[@]//@OUT@/$out}" \
    bash "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh" bash "$0" "$@"
  exit $?
}

# --- Screenshots and pixels ------------------------------------------------

# shot NAME: saves the window as NAME.png and sets $img to it.
shot() {
  shots=$((shots + 1))
  img=$out/$(printf %02d $shots)-$1.png
  import -window "$win" "$img" 2>/dev/null || import -window "$win" "$img"
}

# pixel X Y: "R G B" of $img at (X, Y).
pixel() {
  convert "$img[1x1+$1+$2]" -depth 8 txt:- | tail -n 1 | sed 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/'
}

# near X Y R G B TOL: the pixel differs from (R, G, B) by at most TOL in
# every channel.
near() {
  local p; p=$(pixel "$1" "$2")
  set -- $p "$3" "$4" "$5" "$6"
  local d1=$(( $1 > $4 ? $1 - $4 : $4 - $1 )) d2=$(( $2 > $5 ? $2 - $5 : $5 - $2 )) d3=$(( $3 > $6 ? $3 - $6 : $6 - $3 ))
  [ $d1 -le $7 ] && [ $d2 -le $7 ] && [ $d3 -le $7 ]
}

# share X Y W H CONDITION: the share (0 to 1) of the rectangle's pixels for
# which the awk CONDITION on r, g, b holds, with three decimals.
share() {
  convert "$img[$3x$4+$1+$2]" -depth 8 txt:- |
    awk -v n=0 -v hit=0 "NR > 1 { split(\$2, c, /[(),]/); r = c[2]; g = c[3]; b = c[4]; n++; if ($5) hit++ }
                         END { printf \"%.3f\", n ? hit / n : 0 }"
}

# changed A B X Y W H: how many pixels of the rectangle differ between the
# screenshots A and B (beyond a small tolerance).
changed() {
  compare -metric AE -fuzz 4% "$1[$5x$6+$3+$4]" "$2[$5x$6+$3+$4]" null: 2>&1 | sed 's/[^0-9].*//'
}

# await NAME WHAT CHECK [SECONDS]: takes screenshots until the shell
# function CHECK succeeds on one of them, or fails with WHAT.
await() {
  local deadline=$(( $(date +%s) + ${4:-20} ))
  while :; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $2"
    shot "$1"
    $3 && return 0
    [ "$(date +%s)" -ge $deadline ] && fail "$2 (last screenshot $img)"
    rm -f "$img"; shots=$((shots - 1))
    sleep 0.1
  done
}

ge() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# --- Input -------------------------------------------------------------------

point() { xdotool mousemove --window "$win" "$1" "$2"; }
click() { point "$1" "$2"; sleep 0.05; xdotool click 1; }
key() { xdotool key "$@"; }
