#!/usr/bin/env bash
# Figures of the game in a real window on a private Xvfb (Mesa llvmpipe, or
# the software renderer with SDL_RENDER_DRIVER=software): start to first
# complete picture, CPU while nobody touches it on the title, the map and a
# 150-piece puzzle, and peak memory with that puzzle open. With a second
# program (for instance jigzo) it measures that one's first picture, idle CPU
# on its first screen and peak memory in the same run, side by side. Further
# builds of the game after those (an older one, say) are measured in the same
# runs too, taking turns with the first, so that a busy machine weighs on
# all of them alike.
#   bash bench/measure_window.sh build/tavlio [RUNS] [OTHER-PROGRAM] [BUILD...]
# Prints the median of RUNS runs (3 unless told) of each figure, and the
# load of the machine before and after.
set -u
if [ "${MEASURE_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xdotool convert; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  bin=$(readlink -f "$1")
  more=()
  for b in "${@:4}"; do more+=("$(readlink -f "$b")"); done
  # A screen just larger than the window at scale 1, so that a screenshot
  # is quick to take and the first picture is timed finely.
  XVFB_SCREEN=${XVFB_SCREEN:-1100x800x24} MEASURE_INSIDE=1 exec bash "$(dirname "$0")/../tools/xvfb.sh" bash "$0" "$bin" "${2:-3}" "${3:-}" "${more[@]}"
fi
bin=$1 runs=$2 other=${3:-}
bins=("$bin" "${@:4}")
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
export SDL_AUDIODRIVER=dummy
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
hz=$(getconf CLK_TCK)

now_ms() { date +%s%3N; }
# cpu_ticks PID: user + system ticks so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# idle_cpu PID SECONDS: per cent of one core used over that many seconds.
idle_cpu() {
  local a b; a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
  awk -v d=$((b - a)) -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}
peak_mib() { awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
# brightness: mean of the whole screen, 0 to 1 (black before any window).
brightness() { convert x:root -sample 64x36 -format '%[fx:mean]' info: 2>/dev/null || echo 0; }

# first_picture PID START_MS: milliseconds from the start to the first
# screen that is at least 90 % as bright as it is 3 s later (complete, not
# black and not half drawn).
first_picture() {
  local pid=$1 start=$2 samples=() t m final i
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

declare -A fig
for run in $(seq "$runs"); do
 for k in "${!bins[@]}"; do
  rm -rf "$home"/.local
  start=$(now_ms)
  HOME=$home LANGUAGE=da LANG=da_DK.UTF-8 "${bins[$k]}" >/dev/null 2>&1 &
  pid=$!
  fig[first$k]+="$(first_picture $pid "$start") "
  win=$(xdotool search --pid $pid 2>/dev/null | tail -n 1)
  # Two slideshow periods (7 s each) and a bit: the cross-fades weigh as
  # they do over time.
  fig[title$k]+="$(idle_cpu $pid 14) "
  xdotool mousemove --window "$win" 500 650 click 1; sleep 1.5
  xdotool mousemove --window "$win" 300 60   # off every marker
  sleep 0.5
  fig[map$k]+="$(idle_cpu $pid 4) "
  xdotool mousemove --window "$win" 613 420 click 1; sleep 0.5
  xdotool mousemove --window "$win" 776 530 click 1   # 150 pieces
  sleep 6                                            # the walk, the set-up
  xdotool mousemove --window "$win" 990 80
  sleep 1
  fig[puzzle$k]+="$(idle_cpu $pid 4) "
  if kill -0 $pid 2>/dev/null; then
    fig[peak$k]+="$(peak_mib $pid) "
    kill $pid; wait $pid 2>/dev/null
  else
    wait $pid; echo "run $run: ${bins[$k]} ended by itself (status $?)"
  fi
 done

  if [ -n "$other" ]; then
    start=$(now_ms)
    HOME=$home "$other" >/dev/null 2>&1 &
    pid=$!
    fig[o_first]+="$(first_picture $pid "$start") "
    sleep 1
    fig[o_idle]+="$(idle_cpu $pid 4) "
    fig[o_peak]+="$(peak_mib $pid) "
    kill $pid; wait $pid 2>/dev/null
  fi
done

m() { tr ' ' '\n' <<<"${fig[$1]:-}" | grep -v '^$' | median; }
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "renderer: ${SDL_RENDER_DRIVER:-default}, $runs runs, medians"
row() {   # row LABEL FIGURE: one column per build
  local line k
  line=$(printf '%-44s' "$1")
  for k in "${!bins[@]}"; do line+=$(printf ' %12s' "$(m "$2$k")"); done
  echo "$line"
}
line=$(printf '%-44s' "")
for k in "${!bins[@]}"; do line+=$(printf ' %12s' "$(basename "$(dirname "${bins[$k]}")")/$(basename "${bins[$k]}" | cut -c1-6)"); done
echo "$line"
row "CPU idle, title (% of a core)" title
row "CPU idle, map" map
row "CPU idle, 150-piece puzzle" puzzle
row "start -> first complete picture (ms)" first
row "peak memory, 150-piece puzzle open (MiB)" peak
if [ -n "$other" ]; then
  echo
  printf '%-44s %10s\n' "" "$(basename "$other")"
  printf '%-44s %10s\n' "CPU idle, first screen" "$(m o_idle)"
  printf '%-44s %10s\n' "start -> first complete picture (ms)" "$(m o_first)"
  printf '%-44s %10s\n' "peak memory (MiB)" "$(m o_peak)"
  for k in "${!bins[@]}"; do
    awk -v a="$(m first$k)" -v b="$(m o_first)" -v n="${bins[$k]}" 'BEGIN { if (b > 0) printf "first picture ratio, %s: %.2f\n", n, a / b }'
  done
fi
