#!/usr/bin/env bash
# Peak memory of the game in a real window on a private Xvfb with ten names
# of other scripts shown and a 150-piece puzzle open, beside the same run
# with ten names the glyph atlases draw; and the time from start to the
# first complete picture of both (the fonts are opened only when the first
# name needs them, so start-up is the same).
#   bash bench/measure_names.sh build/tavlio [RUNS]
# The results file gives place 6 (the marker near (613, 420)) five times on
# the 12-piece list and five on the 24-piece list; the panel opens on the
# 24-piece tab, the pointer then passes over the 12-piece button (the other
# five names), and 150 pieces are chosen. Prints the median of RUNS runs.
set -u
if [ "${MEASURE_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xdotool convert; do
    command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
  done
  XVFB_SCREEN=${XVFB_SCREEN:-1100x800x24} MEASURE_INSIDE=1 exec bash "$(dirname "$0")/../tools/xvfb.sh" \
    bash "$0" "$(readlink -f "$1")" "${2:-3}"
fi
bin=$1 runs=$2
export SDL_AUDIODRIVER=dummy
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT

now_ms() { date +%s%3N; }
peak_mib() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
brightness() { convert x:root -sample 64x36 -format '%[fx:mean]' info: 2>/dev/null || echo 0; }
# first_picture START_MS: milliseconds to the first screen at least 90 % as
# bright as it is 3 s later.
first_picture() {
  local start=$1 samples=() t m final i until=$(( $(now_ms) + 3000 ))
  while [ "$(now_ms)" -lt $until ]; do m=$(brightness); t=$(now_ms); samples+=("$((t - start)) $m"); done
  final=${samples[-1]#* }
  for i in "${samples[@]}"; do
    if awk -v m="${i#* }" -v f="$final" 'BEGIN { exit !(f > 0.02 && m >= 0.9 * f) }'; then echo "${i% *}"; return; fi
  done
  echo NA
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "NA"; else print v[int((NR + 1) / 2)] }'; }

scripts=("山田花子" "王秀英" "김민준" "محمد علي" "דנה כהן" "अर्जुन" "সৌমিত্র" "สมชาย" "فاطمه" "عائشہ ٹیپو")
latin=("Karen" "Søren" "Ingrid" "Mads" "Ole Lund" "Birgitte" "Niels" "Astrid" "Jens" "Dorthe")
results() {   # results NAME...: place 6, 12 and 24 pieces, five ranks each
  local k=0 n
  for n in "$@"; do
    if [ $k -lt 5 ]; then echo "rekord 5 12 $k $((3600 + 600 * k)) $n"; else echo "rekord 5 24 $((k - 5)) $((7200 + 600 * k)) $n"; fi
    k=$((k + 1))
  done
  echo "pibo 640 470"
}

declare -A fig
for run in $(seq "$runs"); do
  for set in latin scripts; do
    rm -rf "$home/.local"; mkdir -p "$home/.local/share/tavlio"
    if [ $set = latin ]; then results "${latin[@]}"; else results "${scripts[@]}"; fi >"$home/.local/share/tavlio/resultater.txt"
    start=$(now_ms)
    HOME=$home LANGUAGE=da LANG=da_DK.UTF-8 "$bin" >/dev/null 2>&1 &
    pid=$!
    fig[first_$set]+="$(first_picture "$start") "
    win=$(xdotool search --pid $pid 2>/dev/null | tail -n 1)
    xdotool mousemove --window "$win" 500 650 click 1; sleep 1.5          # the map
    xdotool mousemove --window "$win" 613 420 click 1; sleep 0.7          # the panel: 24-piece tab
    xdotool mousemove --window "$win" 232 530; sleep 0.7                  # over 12: the other five
    fig[panel_$set]+="$(peak_mib $pid) "
    xdotool mousemove --window "$win" 776 530 click 1                     # 150 pieces
    sleep 6
    xdotool mousemove --window "$win" 990 80; sleep 1
    if kill -0 $pid 2>/dev/null; then
      fig[peak_$set]+="$(peak_mib $pid) "
      kill $pid; wait $pid 2>/dev/null
    else
      wait $pid; echo "run $run: the game ended by itself (status $?)"
    fi
  done
done
m() { tr ' ' '\n' <<<"${fig[$1]:-}" | grep -v '^$' | median; }
echo "$runs runs, medians                             atlas names   other scripts"
printf '%-44s %12s %14s\n' "start -> first complete picture (ms)" "$(m first_latin)" "$(m first_scripts)"
printf '%-44s %12s %14s\n' "peak memory, panel with the ten names (MiB)" "$(m panel_latin)" "$(m panel_scripts)"
printf '%-44s %12s %14s\n' "peak memory, 150-piece puzzle open (MiB)" "$(m peak_latin)" "$(m peak_scripts)"
