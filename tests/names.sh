#!/usr/bin/env bash
# Player names in every script in the best-times list of the test run's last
# frame (TAVLIO_NAVN, place 1, 12 pieces, the bot): in Japanese, Chinese,
# Korean, Arabic, Hebrew, Hindi, Bengali, Thai, Persian and Urdu, each in
# its own interface language. The name's row holds lettering as wide as the
# name is long, and differs from the same count of '?' (what a name outside
# the glyph atlases was drawn as). Exit 77 without ImageMagick.
set -u
bin=$1
command -v convert >/dev/null || { echo "convert missing (tools/packages/test.txt)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy HOME=$work/home
mkdir -p "$HOME"
unset TAVLIO_HVER TAVLIO_LYDPROEVE TAVLIO_RESULTATER TAVLIO_PUSLESPIL

# row NAME LANG: the first list row of the last frame (the new entry, gold),
# as text pixels; sets $ink to the count of lettering pixels and $box to the
# columns they span.
row() {
  local dir=$work/$2-$RANDOM
  mkdir -p "$dir"
  TAVLIO_NAVN=$1 "$bin" --ud "$dir" --bot --test 600 --sted 1 --brikker 12 --sprog "$2" >/dev/null || return 1
  convert "$dir/f00599.bmp" -crop 180x30+576+208 +repage "$dir/row.png"
  read -r ink box < <(convert "$dir/row.png" -depth 8 txt:- | awk 'NR > 1 {
      split($2, c, /[(),]/); x = $1; sub(/,.*/, "", x); x += 0
      if (c[2] > 200 && c[3] > 170 && c[4] < 170) { n++; if (n == 1 || x < min) min = x; if (x > max) max = x } }
      END { printf "%d %d\n", n, n ? max - min + 1 : 0 }')
  sum=$(md5sum <"$dir/row.png")
}

fail=0
while read -r lang name marks; do
  row "$name" "$lang" || { echo "FAIL $lang: the test run failed"; fail=1; continue; }
  got_ink=$ink got_box=$box got_sum=$sum
  row "$marks" "$lang"
  if [ "$got_ink" -lt 60 ] || [ "$got_box" -lt 24 ]; then
    echo "FAIL $lang: \"$name\" left little lettering in its row ($got_ink pixels over $got_box columns)"; fail=1
  elif [ "$got_sum" = "$sum" ]; then
    echo "FAIL $lang: \"$name\" is drawn as \"$marks\""; fail=1
  else
    echo "ok   $lang: \"$name\" ($got_ink pixels over $got_box columns)"
  fi
done <<'NAMES'
ja 山田花子 ????
zh 王秀英 ???
ko 김민준 ???
ar محمد ????
he דנה ???
hi अर्जुन ??????
bn সৌমিত্র ???????
th สมชาย ?????
fa فاطمه ?????
ur عائشہ ?????
NAMES
exit $fail
