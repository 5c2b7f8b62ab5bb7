#!/usr/bin/env bash
# Figures of the game in a real window on a private Xvfb, beside the jigsaw
# games of Debian that are installed (Palapeli, Tetzle, Jigzo), all taking
# turns in the same runs so that a busy machine weighs on each alike:
#   - start to first complete picture;
#   - CPU while nobody touches it: the title, the map, a 150-piece puzzle;
#   - dragging one piece, and a group of 28, across a 150-piece puzzle for
#     10 s with the pointer moving every 16 ms: CPU and pictures shown per
#     second (counted by bench/present_count.so, built beside the benchmarks);
#   - memory over a driven session through every screen, with language
#     switches and two 150-piece puzzles: the peak, and the resident size of
#     its last minute against its first;
#   - peak memory with a 150-piece puzzle open.
# The peers are measured where the same thing can be done in them without
# knowing their insides: first picture, idle CPU on their first screen and
# in an open puzzle, a drag across that puzzle, peak memory.
#   bash bench/measure_window.sh build/tavlio [RUNS] [BUILD...]
# Further builds of the game (an older one, say) are measured in the same
# runs. RUNS is 3 unless told; medians are printed, with the ratios of the
# first build to the others and to the peers. Environment:
#   MEASURE_PEERS    the peers to look for (default "palapeli tetzle jigzo";
#                    empty for none)
#   MEASURE_SESSION  seconds of the driven session (default 900; 0 skips it)
#   MEASURE_KEEP     a path: the session's resident sizes ("ms MiB" lines)
#                    are kept in PATH.BUILD.RUN
#   SDL_RENDER_DRIVER  as the game reads it: unset for its own choice (the
#                    software renderer on the window's surface under Xvfb),
#                    "software", or "opengl" (Mesa's llvmpipe under Xvfb)
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${MEASURE_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xdotool convert; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  bins=()
  bins+=("$(readlink -f "$1")")
  for b in "${@:3}"; do bins+=("$(readlink -f "$b")"); done
  shim=$(readlink -f "$(dirname "${bins[0]}")/bench/present_count.so" 2>/dev/null)
  # A screen just larger than the game's window at scale 1, so that a
  # screenshot is quick to take and the first picture is timed finely.
  XVFB_SCREEN=${XVFB_SCREEN:-1100x800x24} MEASURE_INSIDE=1 MEASURE_SHIM=${shim:-} \
    exec bash "$here/../tools/xvfb.sh" bash "$0" "${2:-3}" "${bins[@]}"
fi
runs=$1
bins=("${@:2}")
peers=()
for p in ${MEASURE_PEERS-palapeli tetzle jigzo}; do
  for dir in $(tr ':' ' ' <<<"$PATH") /usr/games; do
    if [ -x "$dir/$p" ]; then peers+=("$dir/$p"); break; fi
  done
done
session=${MEASURE_SESSION:-900}
shim=${MEASURE_SHIM:-}
[ -f "$shim" ] || { echo "no present_count.so beside the first build: pictures shown are not counted"; shim=; }
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)
presents=$work/presents

now_ms() { date +%s%3N; }
# cpu_ticks PID: user + system ticks so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
shown() { od -An -t u8 "$presents" 2>/dev/null | tr -d ' ' || echo 0; }
# cpu_over PID SECONDS: per cent of one core used over that many seconds.
cpu_over() {
  local a b; a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
  awk -v d=$((b - a)) -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}
peak_mib() { awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
rss_mib() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
# brightness: mean of the whole screen, 0 to 1 (black before any window).
brightness() { convert x:root -sample 64x36 -format '%[fx:mean]' info: 2>/dev/null || echo 0; }

# first_picture START_MS: milliseconds from the start to the first screen
# that is at least 90 % as bright as it is 4 s later (complete, not black
# and not half drawn).
first_picture() {
  local start=$1 samples=() t m final i
  local until=$(( $(now_ms) + 4000 ))
  while [ "$(now_ms)" -lt $until ]; do
    m=$(brightness); t=$(now_ms)
    samples+=("$((t - start)) $m")
  done
  final=${samples[-1]#* }
  for i in "${samples[@]}"; do
    if awk -v m="${i#* }" -v f="$final" 'BEGIN { exit !(f > 0.02 && m >= 0.9 * f) }'; then echo "${i% *}"; return; fi
  done
  echo NA
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "NA"; else print v[int((NR + 1) / 2)] }'; }

# launch PROGRAM [ARGS...]: starts it with a fresh counter of pictures shown;
# sets pid and start.
launch() {
  printf '\0\0\0\0\0\0\0\0' >"$presents"
  start=$(now_ms)
  HOME=$home LANGUAGE=da LANG=da_DK.UTF-8 MEASURE_PRESENT_FILE=$presents LD_PRELOAD=$shim "$@" >/dev/null 2>&1 &
  pid=$!
}
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -n 1; }
finish() {
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
}

# drag PID WINDOW X Y: presses at (X, Y) in the window and moves the pointer
# every 16 ms for 10 s over a figure of eight across the middle of a
# 1000 x 736 area, then lets go. Prints "CPU FPS MOVES": MOVES is how many
# times a second xdotool moved the pointer, which bounds the pictures a
# program can show for the moves (xdotool itself takes time between moves,
# more on a busy machine).
drag() {
  local pid=$1 win=$2 x=$3 y=$4 moves a b p q
  moves=$(awk -v x="$x" -v y="$y" -v w="$win" 'BEGIN {
    for (i = 1; i <= 625; i++) {
      t = i * 0.016
      px = int(500 + 330 * sin(2 * 3.14159 * t / 5))
      py = int(360 + 180 * sin(2 * 3.14159 * t / 2.5))
      printf "mousemove --window %s %d %d sleep 0.016 ", w, px, py
    } }')
  xdotool mousemove --window "$win" "$x" "$y"; sleep 0.3
  xdotool mousedown 1; sleep 0.1
  a=$(cpu_ticks "$pid"); p=$(shown); local t0=$(now_ms)
  # shellcheck disable=SC2086
  xdotool $moves
  b=$(cpu_ticks "$pid"); q=$(shown); local t1=$(now_ms)
  xdotool mouseup 1
  awk -v d=$((b - a)) -v hz="$hz" -v ms=$((t1 - t0)) -v f=$((q - p)) -v counted="$shim" \
    'BEGIN { printf "%.1f %s %.1f", 100 * d / hz / (ms / 1000), counted == "" ? "NA" : sprintf("%.1f", f / (ms / 1000)), 625 / (ms / 1000) }'
}

# A kept 150-piece puzzle of Kronborg (place 5, grid 15 x 10, cells of 40
# units) with every piece where the drags expect it: a group of 28 (columns
# 0-6 of rows 0-3) with its top-left piece at (250, 150), the other pieces
# loose on a grid over the whole play area, piece 149 at (890, 590) on top.
kept_puzzle() {
  awk 'BEGIN {
    print "puslespil 5 150 600"
    k = 0
    for (i = 0; i < 150; i++) {
      col = i % 15; row = int(i / 15)
      if (col < 7 && row < 4) { x = 250 + col * 40; y = 150 + row * 40; g = 0 }
      else if (i == 149) { x = 890; y = 590; g = i }
      else { x = 10 + (k % 12) * 80; y = 64 + int(k / 12) * 54; g = i; k++ }
      printf "brik %d %d %d %d 0\n", i, x, y, g
    }
    printf "stabel"
    for (i = 0; i < 150; i++) { col = i % 15; row = int(i / 15); if (!(col < 7 && row < 4) && i != 149) printf " %d", i }
    for (i = 0; i < 150; i++) { col = i % 15; row = int(i / 15); if (col < 7 && row < 4) printf " %d", i }
    print " 149"
    for (line = 1; line < 10; line++) for (col = 0; col < 15; col++)
      printf "vandret %d %d %d %d %d\n", line, col, ((line + col) % 2) ? 1 : -1, 1000003 * (line * 15 + col), 7777777 * col
    for (row = 0; row < 10; row++) for (line = 1; line < 15; line++)
      printf "lodret %d %d %d %d %d\n", row, line, ((row + line) % 2) ? -1 : 1, 999983 * (row * 15 + line), 5555555 * row
    print ""
  }'
}

# Map positions: markers of Kronborg, Egeskov, Den Gamle By and Odense, the
# 150-piece button of the place panel, a spot off every marker.
KRONBORG="613 420" EGESKOV="376 591" GAMLE_BY="343 396" ODENSE="365 547"
BUTTON_150="776 530" OFF_MARKERS="300 60"

# choose WINDOW "X Y": opens the panel of the marker at (X, Y) and chooses
# 150 pieces; waits for the walk and the set-up.
choose() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $2 click 1; sleep 0.6
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $BUTTON_150 click 1; sleep 6
}

# session PID WINDOW: drives the game through every screen for $session
# seconds, from the title: the language changed on the title, the map
# crossed, two 150-piece puzzles played a little each, back to the title.
# Prints "PEAK FIRST-MINUTE LAST-MINUTE" (MiB; resident size sampled every
# 2 s, averaged over each minute).
session() {
  local pid=$1 win=$2 end=$(( $(now_ms) + session * 1000 )) samples=$work/rss i=0
  : >"$samples"
  ( while kill -0 "$pid" 2>/dev/null; do echo "$(now_ms) $(rss_mib "$pid")" >>"$samples"; sleep 2; done ) &
  local sampler=$!
  local t0; t0=$(now_ms)
  while [ "$(now_ms)" -lt $end ] && kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    for n in 1 2 3; do xdotool key --window "$win" l; sleep 0.7; done   # three languages on
    xdotool key --window "$win" Return; sleep 1.2                        # to the map
    for spot in "$KRONBORG" "$EGESKOV" "$GAMLE_BY" "$ODENSE"; do
      # shellcheck disable=SC2086
      xdotool mousemove --window "$win" $spot; sleep 0.4
    done
    # shellcheck disable=SC2086
    if [ $((i % 2)) = 1 ]; then choose "$win" "$EGESKOV"; else choose "$win" "$ODENSE"; fi
    xdotool mousemove --window "$win" 100 300 mousedown 1 mousemove --window "$win" 400 400 sleep 0.3 \
      mousemove --window "$win" 500 300 mouseup 1; sleep 1
    xdotool key --window "$win" b; sleep 0.5; xdotool key --window "$win" b   # the picture on and off
    xdotool key --window "$win" Escape; sleep 1                                # back to the map
    choose "$win" "$GAMLE_BY"
    xdotool key --window "$win" k; sleep 1; xdotool key --window "$win" k
    xdotool key --window "$win" Escape; sleep 1
    xdotool key --window "$win" Escape; sleep 1                                # the title
  done
  kill "$sampler" 2>/dev/null; wait "$sampler" 2>/dev/null
  [ -n "${MEASURE_KEEP:-}" ] && cp "$samples" "$MEASURE_KEEP.$k.$run"
  awk -v peak="$(peak_mib "$pid")" -v t0="$t0" '
    { t = ($1 - t0) / 1000; v[NR] = $2; s[NR] = t; last = t }
    END {
      for (i = 1; i <= NR; i++) {
        if (s[i] <= 60) { a += v[i]; na++ }
        if (s[i] >= last - 60) { b += v[i]; nb++ }
      }
      printf "%s %.1f %.1f", peak, na ? a / na : 0, nb ? b / nb : 0
    }' "$samples"
}

declare -A fig
add() { fig[$1]+="$2 "; }

measure_game() {   # measure_game K: one turn of build K
  local k=$1 bin=${bins[$1]} win d a b c
  # First picture, idle CPU on the title (two slideshow periods and a bit,
  # so the cross-fades weigh as they do over time), map, puzzle.
  home=$work/home; rm -rf "$home"; mkdir -p "$home/.local/share/tavlio"
  kept_puzzle >"$home/.local/share/tavlio/puslespil.txt"
  launch "$bin"
  add first$k "$(first_picture "$start")"
  win=$(window_of $pid)
  [ -n "$win" ] || { echo "run $run: ${bin} shows no window"; finish; return; }
  xdotool mousemove --window "$win" 990 80
  add title$k "$(cpu_over $pid 14)"
  xdotool mousemove --window "$win" 500 650 click 1; sleep 1.5
  # shellcheck disable=SC2086
  xdotool mousemove --window "$win" $OFF_MARKERS; sleep 0.5
  add map$k "$(cpu_over $pid 4)"
  choose "$win" "$KRONBORG"   # the kept puzzle above resumes
  xdotool mousemove --window "$win" 990 80; sleep 1
  add puzzle$k "$(cpu_over $pid 4)"
  read -r a b c <<<"$(drag $pid "$win" 910 610)"    # piece 149
  add dragc$k "$a"; add dragf$k "$b"; add dragm$k "$c"
  sleep 1
  read -r a b c <<<"$(drag $pid "$win" 370 230)"    # a piece of the group of 28
  add groupc$k "$a"; add groupf$k "$b"; add groupm$k "$c"
  add peak$k "$(peak_mib $pid)"
  if ! kill -0 $pid 2>/dev/null; then wait $pid; echo "run $run: ${bin} ended by itself (status $?)"; fi
  finish
  # The session, with a fresh player.
  if [ "$session" -gt 0 ]; then
    rm -rf "$home"; mkdir -p "$home"
    launch "$bin"
    sleep 2; win=$(window_of $pid)
    d=$(session $pid "$win")
    read -r a b c <<<"$d"
    add speak$k "$a"; add sfirst$k "$b"; add slast$k "$c"
    finish
  fi
}

# The peers: first picture and idle CPU on the first screen; then, where
# one opens a puzzle from the outside alike, idle in it and a drag over it.
measure_peer() {   # measure_peer K
  local k=$1 bin=${peers[$1]} win d name a b c
  name=$(basename "$bin")
  home=$work/home; rm -rf "$home"; mkdir -p "$home"
  launch "$bin"
  add pfirst$k "$(first_picture "$start")"
  sleep 1
  add ptitle$k "$(cpu_over $pid 4)"
  win=$(window_of $pid)
  case $name in
    palapeli)   # the first puzzle of its library, opened by a double click
      xdotool windowsize "$win" 1000 736; sleep 1
      xdotool mousemove --window "$win" 150 140 click --repeat 2 1; sleep 8 ;;
    jigzo)      # a click past the title starts its puzzle
      xdotool mousemove --window "$win" 400 300 click 1; sleep 4 ;;
    *) win= ;;
  esac
  if [ -n "$win" ]; then
    xdotool mousemove --window "$win" 990 80; sleep 1
    add ppuzzle$k "$(cpu_over $pid 4)"
    read -r a b c <<<"$(drag $pid "$win" 500 360)"
    add pdragc$k "$a"; add pdragf$k "$b"; add pdragm$k "$c"
  fi
  add ppeak$k "$(peak_mib $pid)"
  finish
}

for run in $(seq "$runs"); do
  for k in "${!bins[@]}"; do measure_game "$k"; done
  for k in "${!peers[@]}"; do measure_peer "$k"; done
done

m() { tr ' ' '\n' <<<"${fig[$1]:-}" | grep -v '^$' | median; }
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "renderer: ${SDL_RENDER_DRIVER:-automatic}, $runs runs, medians; session $session s"
label() { basename "$(dirname "$1")"; }
line=$(printf '%-46s' "")
for k in "${!bins[@]}"; do line+=$(printf ' %10s' "$(label "${bins[$k]}")"); done
for k in "${!peers[@]}"; do line+=$(printf ' %10s' "$(basename "${peers[$k]}")"); done
echo "$line"
row() {   # row LABEL GAME-FIGURE [PEER-FIGURE]
  local line k
  line=$(printf '%-46s' "$1")
  for k in "${!bins[@]}"; do line+=$(printf ' %10s' "$(m "$2$k")"); done
  for k in "${!peers[@]}"; do line+=$(printf ' %10s' "$( [ -n "${3:-}" ] && m "$3$k" || echo -)"); done
  echo "$line"
}
row "start -> first complete picture (ms)" first pfirst
row "CPU idle, title / first screen (% of a core)" title ptitle
row "CPU idle, map" map
row "CPU idle, 150-piece puzzle" puzzle ppuzzle
row "CPU dragging one piece, 10 s" dragc pdragc
row "pictures shown per s, dragging one piece" dragf pdragf
row "pointer moves per s, dragging one piece" dragm pdragm
row "CPU dragging a group of 28" groupc
row "pictures shown per s, dragging the group" groupf
row "pointer moves per s, dragging the group" groupm
row "peak memory, 150-piece puzzle open (MiB)" peak ppeak
if [ "$session" -gt 0 ]; then
  row "session: peak memory (MiB)" speak
  row "session: resident, first minute (MiB)" sfirst
  row "session: resident, last minute (MiB)" slast
fi
ratio() {   # ratio NAME A B: A / B of two medians
  awk -v a="$2" -v b="$3" -v n="$1" 'BEGIN { if (a != "NA" && b != "NA" && b + 0 > 0) printf "  %-60s %.2f\n", n, a / b }'
}
echo "ratios:"
for k in "${!bins[@]}"; do
  [ "$k" = 0 ] && continue
  for f in first title map puzzle dragc groupc peak speak; do
    ratio "$f: $(label "${bins[0]}") / $(label "${bins[$k]}")" "$(m "${f}0")" "$(m "$f$k")"
  done
done
for k in "${!peers[@]}"; do
  p=$(basename "${peers[$k]}")
  ratio "first picture: $(label "${bins[0]}") / $p" "$(m first0)" "$(m pfirst$k)"
  ratio "CPU idle, title / $p's first screen" "$(m title0)" "$(m ptitle$k)"
  ratio "CPU dragging one piece / $p's drag" "$(m dragc0)" "$(m pdragc$k)"
  ratio "peak memory, 150 pieces / $p's" "$(m peak0)" "$(m ppeak$k)"
done
if [ "$session" -gt 0 ]; then
  for k in "${!bins[@]}"; do
    ratio "session, last minute / first minute, $(label "${bins[$k]}")" "$(m slast$k)" "$(m sfirst$k)"
  done
fi
