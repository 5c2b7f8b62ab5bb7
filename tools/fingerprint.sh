#!/usr/bin/env bash
# Prints one md5 line for every file the headless modes write, over a fixed
# set of runs: test runs (several places, counts, languages, a name typed at
# the end, frames dumped along the way), the sound test and the picture
# export. Two builds behave alike in these modes when their listings match:
#   bash tools/fingerprint.sh build/tavlio > before.md5
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy HOME=$work/home
mkdir -p "$HOME"
unset TAVLIO_HVER TAVLIO_NAVN TAVLIO_LYDPROEVE TAVLIO_RESULTATER TAVLIO_PUSLESPIL

# run NAME ARGS...: one test run into its own directory, summary kept.
run() {
  local name=$1; shift
  mkdir -p "$work/$name"
  "$bin" --ud "$work/$name" "$@" >"$work/$name/summary.txt"
}
run en_1_12_bot --test 600 --sted 1 --brikker 12 --bot --sprog en
TAVLIO_NAVN=Karen run da_1_12_name --test 600 --sted 1 --brikker 12 --bot --sprog da
TAVLIO_NAVN=Pibo TAVLIO_HVER=97 run ja_7_24_dump --test 900 --sted 7 --brikker 24 --bot --sprog ja
TAVLIO_HVER=150 run ar_30_48 --test 700 --sted 30 --brikker 48 --sprog ar
TAVLIO_HVER=300 run ur_50_150_bot --test 1500 --sted 50 --brikker 150 --bot --sprog ur
run th_12_96 --test 400 --sted 12 --brikker 96 --sprog th
TAVLIO_HVER=1 run de_3_12_walk --test 40 --sted 3 --brikker 12 --sprog de
TAVLIO_LYDPROEVE=$work/soundtest.raw "$bin" --sprog en >/dev/null
for lang in en da he zh; do
  mkdir -p "$work/export_$lang"
  "$bin" --sprog $lang --titelbillede "$work/export_$lang/title.bmp" \
    --kortbillede "$work/export_$lang/map.bmp" >/dev/null
done
printf 'rekord 3 0 0 4000 Karen\nrekord 5 2 0 9000 Pibo\npibo 500 300\n' >"$work/results.txt"
mkdir -p "$work/export_results"
TAVLIO_RESULTATER=$work/results.txt "$bin" --sprog en --kortbillede "$work/export_results/map.bmp" >/dev/null
(cd "$work" && find . -path ./home -prune -o -type f ! -name results.txt -print | LC_ALL=C sort | xargs md5sum)
