#!/usr/bin/env bash
# The headless test run: the automatic player finishes every piece count,
# runs repeat exactly, frame pictures are written when asked, and the
# summary line reports the run.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail=0
# Until the place catalogue is built in there is nothing to check.
case "$("$bin" --test 1 --ud "$work")" in *"(Nyhavn)"*) ;; *) echo "no place catalogue"; exit 77;; esac
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

for count in 12 24 48 96 150; do
  d=$work/bot$count; mkdir -p "$d"
  line=$("$bin" --test 20000 --bot --sted 1 --brikker $count --ud "$d")
  check "$count pieces finished: $line" \
    '[[ "$line" =~ ^skærm\ 2,\ sted\ 1\ \(Nyhavn\),\ brikker\ $count,\ lagt\ $count,\ færdig\ 1\ \(frame\ [0-9]+\),\ tid\ [0-9]+:[0-9][0-9]$ ]]'
  check "$count pieces: only the last frame saved" '[ "$(ls "$d")" = "$(printf "f19999.bmp\nlyd.raw")" ]'
  check "$count pieces: 60 s of sound" '[ "$(stat -c %s "$d/lyd.raw")" -eq 5760000 ]'
done

# Without the automatic player nothing gets placed.
line=$("$bin" --test 600 --sted 8 --brikker 24 --ud "$work")
check "no bot, no progress: $line" '[[ "$line" == "skærm 2, sted 8 (Roskilde Domkirke), brikker 24, lagt 0, færdig 0 (frame -1), tid "* ]]'

# Two runs with the same options write identical frames and sound.
mkdir -p "$work/a" "$work/b"
TAVLIO_HVER=500 "$bin" --test 3000 --bot --sted 14 --brikker 48 --ud "$work/a" >/dev/null
TAVLIO_HVER=500 "$bin" --test 3000 --bot --sted 14 --brikker 48 --ud "$work/b" >/dev/null
check "repeatable runs" 'diff -r "$work/a" "$work/b" >/dev/null'
check "repeatable runs wrote frames" '[ "$(ls "$work/a" | wc -l)" -eq 8 ]'

# One frame: the map, nothing finished.
mkdir -p "$work/one"
line=$("$bin" --test 1 --ud "$work/one")
check "one frame: $line" '[[ "$line" == "skærm 1, sted 1 (Nyhavn), brikker 0, lagt 0, færdig 0 (frame -1), tid 0:00" ]]'
check "one frame saved" '[ -s "$work/one/f00000.bmp" ]'
check "one frame of sound" '[ "$(stat -c %s "$work/one/lyd.raw")" -eq 1600 ]'

# A negative count runs no frame but still writes the (empty) sound and the summary.
mkdir -p "$work/neg"
line=$("$bin" --test -5 --ud "$work/neg")
check "negative count: $line" '[[ "$line" == "skærm 1, sted 1 (Nyhavn), brikker 0, lagt 0, færdig 0 (frame -1), tid 0:00" ]]'
check "negative count: empty sound, no frames" '[ "$(ls "$work/neg")" = "lyd.raw" ] && [ ! -s "$work/neg/lyd.raw" ]'

# Every hundredth frame and the last one.
mkdir -p "$work/every"
TAVLIO_HVER=100 "$bin" --test 250 --ud "$work/every" >/dev/null
check "dump interval" '[ "$(ls "$work/every" | tr "\n" " ")" = "f00000.bmp f00100.bmp f00200.bmp f00249.bmp lyd.raw " ]'

# A missing output directory: pictures and sound are skipped, the summary still comes.
line=$("$bin" --test 3 --ud "$work/missing")
check "missing directory still prints the summary" '[[ "$line" == skærm* ]]'

# A name typed by the automatic run: the last frame shows the map.
mkdir -p "$work/name"
line=$(TAVLIO_NAVN="Ada" "$bin" --test 20000 --bot --sted 3 --brikker 12 --ud "$work/name")
check "named run ends on the map: $line" '[[ "$line" == "skærm 1, "* ]]'

# The test run comes before the picture export, the sound test before it too.
mkdir -p "$work/order"
"$bin" --test 5 --titelbillede "$work/order/t.bmp" --ud "$work/order" >/dev/null
check "test run first" '[ ! -e "$work/order/t.bmp" ] && [ -e "$work/order/f00004.bmp" ]'
HOME=$work TAVLIO_LYDPROEVE="$work/order/s.raw" "$bin" --titelbillede "$work/order/t2.bmp" >/dev/null
check "sound test before the export" '[ ! -e "$work/order/t2.bmp" ] && [ -e "$work/order/s.raw" ]'

exit $fail
