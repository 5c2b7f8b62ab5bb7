#!/usr/bin/env bash
# A hostile environment: HOME unset, absurdly long, a file or read-only; a
# results file of megabytes of junk; locale variables of random bytes and
# huge lengths; an audio driver that does not exist. The headless modes run
# and finish with status 0 and never write the data directory; the game in
# an Xvfb window starts, quits on Escape with status 0, and writes nothing
# where it may not (or keeps a well-formed results file where it may).
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
export SDL_AUDIODRIVER=dummy
fail=0
bad() { echo "FAIL: $*"; fail=1; }

# garbage SEED LENGTH: LENGTH repeatable random bytes, none of them NUL.
garbage() {
  LC_ALL=C awk -v seed="$1" -v n="$2" 'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%c", 1 + int(rand() * 255) }'
}
# listing: every path under the root with its size, so that any file made,
# removed or changed by a run shows.
listing() { find "$root" -printf '%p %s\n' 2>/dev/null | LC_ALL=C sort; }
well_formed='^(rekord (-?[0-9]+ ){4}.*|pibo -?[0-9]+ -?[0-9]+)$'

# The environments, the same bytes on every run.
environments() {
  long_home=$root/$(printf 'h%.0s' $(seq 200))/$(printf 'i%.0s' $(seq 200))/$(printf 'j%.0s' $(seq 200))
  long_home=$long_home/$(printf 'k%.0s' $(seq 200))/$(printf 'l%.0s' $(seq 200))
  huge_home=/nonexistent/$(printf 'x%.0s' $(seq 100000))
  locale_mess=(LANG="$(garbage 2 100000)" LANGUAGE="$(garbage 3 100000)" LC_ALL="$(garbage 4 100000)"
               LC_MESSAGES="$(garbage 5 60000)")
  short_mess=(LANG="$(garbage 6 40)" LANGUAGE=":::$(garbage 7 20):" LC_ALL="_$(garbage 8 30)@" LC_MESSAGES=".")
}

if [ "${TAVLIO_FAULTS_INSIDE:-}" != 1 ]; then
  root=$(mktemp -d)
  trap 'chattr -R -i "$root" 2>/dev/null; rm -rf "$root"' EXIT
  environments
  mkdir -p "$root/cwd" "$root/home/.local/share/tavlio" "$long_home"
  printf 'a file where the home directory should be\n' >"$root/home-file"
  # Megabytes of junk as a results file: binary bytes, lines without an
  # end, absurd numbers and names with control bytes, around good lines.
  {
    garbage 1 3000000
    printf '\nrekord 4 24 0 4000 Good\n'
    printf 'rekord 99999999999999999999 12 0 1 X\nrekord 0 12 -1 5 X\nrekord 0 12 0 -99999999999 Neg\n'
    printf 'rekord 1 48 4294967296 77 Wrap\nrekord 2 96 0 4294967297 Big\nsted 3 150 999999999999\n'
    printf 'rekord 5 12 1 500 \001\033[31mEsc\r\n'
    printf 'pibo 1e38 -1e38\npibo nan nan\n'
    head -c 2000000 /dev/zero | tr '\0' 'r'
    printf '\nrekord 6 150 2 12345 Last'
  } >"$root/junk.txt"

  # --- Headless modes, with no display as on a build machine ---------------
  # They never write the data directory, whatever HOME is. (The sound test
  # makes the directory, as the game does, but writes nothing there; it is
  # made beforehand so that only writes show.)
  headless() {
    local name=$1; shift
    local out=$root/out-$name line rc
    mkdir -p "$out"
    line=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$bin" --test 200 --bot --ud "$out" 2>&1); rc=$?
    [ $rc -eq 0 ] && [[ "$line" == "skærm "* ]] || bad "$name: test run gave status $rc: ${line:0:300}"
    [ -s "$out/f00199.bmp" ] || bad "$name: test run wrote no frame"
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" TAVLIO_LYDPROEVE="$out/lyd.raw" "$bin" >/dev/null 2>&1; rc=$?
    [ $rc -eq 0 ] && [ "$(stat -c %s "$out/lyd.raw" 2>/dev/null)" = 5760000 ] || bad "$name: sound test gave status $rc"
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" TAVLIO_RESULTATER="$root/junk.txt" "$bin" \
      --titelbillede "$out/t.bmp" --kortbillede "$out/k.bmp" >/dev/null 2>&1; rc=$?
    [ $rc -eq 0 ] && [ -s "$out/t.bmp" ] && [ -s "$out/k.bmp.valg.bmp" ] || bad "$name: export gave status $rc"
    rm -rf "$out"
  }
  before=$(listing)
  headless unset-home -u HOME
  headless long-home HOME="$long_home"
  headless huge-home HOME="$huge_home"
  headless home-is-a-file HOME="$root/home-file"
  headless locale-garbage HOME="$root/home" "${locale_mess[@]}"
  headless locale-odd HOME="$root/home" "${short_mess[@]}"
  [ "$(listing)" = "$before" ] || bad "a headless mode changed files:
$(diff <(echo "$before") <(listing) | head -20)"

  for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  TAVLIO_FAULTS_INSIDE=1 TAVLIO_FAULTS_ROOT=$root \
    bash "$(dirname "$0")/../tools/xvfb.sh" bash "$0" "$bin" || fail=1
  exit $fail
fi

# --- Inside Xvfb: the game in a window ---------------------------------------
root=$TAVLIO_FAULTS_ROOT
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
environments

# In a real window the X11, D-Bus and GL libraries leave allocations that
# the address sanitizer's leak check reports after the GL driver is unloaded,
# so it is off for the windowed runs only; memory errors are still caught,
# and the headless runs are leak-checked.
window_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# windowed NAME ENV...: the game starts, shows a window, keeps running for a
# moment, and ends on Escape with status 0. Without a window manager the
# window under the pointer takes the keys.
windowed() {
  local name=$1; shift
  local pid win rc i
  ( cd "$root/cwd" && exec env "$@" ASAN_OPTIONS="$window_asan" "$bin" ) >"$logs/stdout" 2>"$logs/stderr" &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -n 1)
  if [ -z "$win" ]; then
    bad "$name: no window ($(head -c 300 "$logs/stderr"))"; kill $pid 2>/dev/null; wait $pid; return
  fi
  sleep 0.5
  kill -0 $pid 2>/dev/null || { wait $pid; bad "$name: the game ended by itself with status $?"; return; }
  xdotool mousemove --window "$win" 500 650
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null
  xdotool key Escape
  for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then bad "$name: Escape did not end the game"; kill $pid; fi
  wait $pid; rc=$?
  [ $rc -eq 0 ] || bad "$name: exit status $rc ($(head -c 300 "$logs/stderr"))"
}

# Where nothing can be kept, nothing is written.
before=$(listing)
windowed unset-home -u HOME
windowed long-home HOME="$long_home"
windowed huge-home HOME="$huge_home"
windowed home-is-a-file HOME="$root/home-file"
[ "$(listing)" = "$before" ] || bad "the game wrote where it could not keep anything:
$(diff <(echo "$before") <(listing) | head -20)"

# A data directory that cannot be written (immutable, when the file system
# and the user allow it): the old files stay exactly as they were.
data=$root/locked/.local/share/tavlio
mkdir -p "$data"
printf 'sprog sv\nnavn Old\n' >"$data/indstillinger.txt"
printf 'rekord 0 12 0 100 Old\npibo 600 400\n' >"$data/resultater.txt"
if chattr +i "$data" 2>/dev/null; then
  before=$(listing)
  windowed locked-data HOME="$root/locked"
  [ "$(listing)" = "$before" ] || bad "the game changed a locked data directory"
  chattr -i "$data"
else
  echo "skipped: cannot make the data directory immutable here"
fi

# Where the game may keep its files: silent without an audio driver, any
# locale, and the results file written at the end well formed.
data=$root/home/.local/share/tavlio
check_results() {
  local f=$data/resultater.txt
  [ -f "$f" ] || { bad "$1: no results file"; return; }
  LC_ALL=C grep -Evq "$well_formed" "$f" && bad "$1: malformed line in the results file:
$(LC_ALL=C grep -Ev "$well_formed" "$f" | head -3 | cat -v)"
  [ "$(tail -n 1 "$f")" = "pibo 640 470" ] || bad "$1: the mascot line is $(tail -n 1 "$f" | cut -c 1-80 | cat -v)"
}
windowed no-audio-driver HOME="$root/home" SDL_AUDIODRIVER=no_such_driver
check_results no-audio-driver
windowed locale-garbage HOME="$root/home" "${locale_mess[@]}"
windowed locale-odd HOME="$root/home" "${short_mess[@]}"
check_results locale-garbage

# The junk results file is read, then rewritten whole at the end with only
# what the game understood of it: absurd numbers held at the ends of int or
# left out, never wrapped.
cp "$root/junk.txt" "$data/resultater.txt"
windowed junk-results HOME="$root/home"
f=$data/resultater.txt
for want in "rekord 4 24 0 4000 Good" "rekord 6 150 2 12345 Last" "rekord 2 96 0 2147483647 Big" \
            "rekord 3 150 0 2147483647 Pibo" "rekord 0 12 0 -2147483648 Neg"; do
  grep -qxF "$want" "$f" || bad "junk results: \"$want\" missing"
done
grep -q ' Wrap$' "$f" && bad "junk results: a rank past the range of int was wrapped into it"
[ "$(stat -c %s "$f")" -lt 10000 ] || bad "junk results: the rewritten file holds $(stat -c %s "$f") bytes"
LC_ALL=C grep -Evq "$well_formed" "$f" && bad "junk results: a malformed line was kept"
[ "$(grep -c '^pibo ' "$f")" -eq 1 ] || bad "junk results: not one mascot line"

exit $fail
