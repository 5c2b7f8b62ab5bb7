#!/usr/bin/env bash
# Makes the README's screenshots docs/title.png, docs/map.png and
# docs/puzzle.png with the game's own picture export and test run:
#   bash tools/screenshots.sh [path of the tavlio binary, default build/tavlio]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/tavlio}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A few best times so the map shows finished places and a filled list.
cat >"$work/resultater.txt" <<'END'
rekord 0 12 0 1843 Karen
rekord 0 24 0 4410 Mads
rekord 3 48 0 9120 Sofie
rekord 5 12 0 1520 Karen
rekord 5 24 0 5380 Sofie
rekord 5 48 0 6480 Sofie
rekord 5 48 1 7925 Karen
rekord 5 48 2 9310 Mads
rekord 11 12 0 2600 Mads
rekord 20 96 0 20300 Karen
rekord 31 150 0 40120 Sofie
rekord 44 12 0 2750 Karen
pibo 640 470
END
"$bin" --sprog da --titelbillede "$work/title.bmp"
TAVLIO_RESULTATER="$work/resultater.txt" "$bin" --sprog en --kortbillede "$work/map.bmp"
# Kronborg in 48 pieces, the automatic player part of the way through.
"$bin" --sprog en --test 701 --bot --sted 6 --brikker 48 --ud "$work" >/dev/null
# The off-screen pictures carry a partial alpha channel: drop it. 800 pixels
# wide in 256 colours keeps each file near 200 KB.
shrink() { convert "$1" -alpha off -strip -resize 800x -colors 256 -define png:compression-level=9 "$2"; }
shrink "$work/title.bmp" "$root/docs/title.png"
shrink "$work/map.bmp.valg.bmp" "$root/docs/map.png"
shrink "$work/f00700.bmp" "$root/docs/puzzle.png"
ls -l "$root"/docs/*.png
