#!/usr/bin/env bash
# Figures of the game in a real window on a private Xvfb (Mesa llvmpipe, or
# the software renderer with SDL_RENDER_DRIVER=software): start to first
# complete picture, CPU while nobody touches it on the title, the map and a
# 150-piece puzzle, and peak memory with that puzzle open. With a second
# program (for instance jigzo) it measures that one's first picture, idle CPU
# on its first screen and peak memory in the same run, side by side.
#   bash bench/measure_window.sh build/tavlio [RUNS] [OTHER-PROGRAM]
# Prints the median of RUNS runs (3 unless told) of each figure.
set -u
if [ "${MEASURE_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xdotool convert; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  bin=$(readlink -f "$1")
  # A screen just larger than the window at scale 1, so that a screenshot
  # is quick to take and the first picture is timed finely.
  XVFB_SCREEN=${XVFB_SCREEN:-1100x800x24} MEASURE_INSIDE=1 exec bash "$(dirname "$0")/../tools/xvfb.sh" bash "$0" "$bin" "${2:-3}" "${3:-}"
fi
bin=$1 runs=$2 other=${3:-}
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
  rm -rf "$home"/.local
  start=$(now_ms)
  HOME=$home LANGUAGE=da LANG=da_DK.UTF-8 "$bin" >/dev/null 2>&1 &
  pid=$!
  fig[first]+="$(first_picture $pid "$start") "
  win=$(xdotool search --pid $pid 2>/dev/null | tail -n 1)
  fig[title]+="$(idle_cpu $pid 4) "
  xdotool mousemove --window "$win" 500 650 click 1; sleep 1.5
  xdotool mousemove --window "$win" 300 60   # off every marker
  sleep 0.5
  fig[map]+="$(idle_cpu $pid 4) "
  xdotool mousemove --window "$win" 613 420 click 1; sleep 0.5
  xdotool mousemove --window "$win" 776 530 click 1   # 150 pieces
  sleep 6                                            # the walk, the set-up
  xdotool mousemove --window "$win" 990 80
  sleep 1
  fig[puzzle]+="$(idle_cpu $pid 4) "
  fig[peak]+="$(peak_mib $pid) "
  kill $pid; wait $pid 2>/dev/null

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
echo "renderer: ${SDL_RENDER_DRIVER:-default}, $runs runs, medians"
printf '%-44s %10s\n' "" "$(basename "$bin")"
printf '%-44s %10s\n' "CPU idle, title (% of a core)" "$(m title)"
printf '%-44s %10s\n' "CPU idle, map" "$(m map)"
printf '%-44s %10s\n' "CPU idle, 150-piece puzzle" "$(m puzzle)"
printf '%-44s %10s\n' "start -> first complete picture (ms)" "$(m first)"
printf '%-44s %10s\n' "peak memory, 150-piece puzzle open (MiB)" "$(m peak)"
if [ -n "$other" ]; then
  echo
  printf '%-44s %10s\n' "" "$(basename "$other")"
  printf '%-44s %10s\n' "CPU idle, first screen" "$(m o_idle)"
  printf '%-44s %10s\n' "start -> first complete picture (ms)" "$(m o_first)"
  printf '%-44s %10s\n' "peak memory (MiB)" "$(m o_peak)"
  awk -v a="$(m first)" -v b="$(m o_first)" 'BEGIN { if (b > 0) printf "first picture ratio: %.2f\n", a / b }'
fi
