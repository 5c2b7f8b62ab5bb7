#!/usr/bin/env bash
# Makes the README's screenshots of own pictures, docs/own_panel.png and
# docs/own_gallery.png, from the game's real window on a private Xvfb: a
# drawn picture of a house opened from the command line (as "Open With"
# does) comes in and its panel opens; then the gallery of three pictures.
#   bash tools/screenshot_own.sh [path of the tavlio binary, default build/tavlio]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/tavlio}
if [ "${TAVLIO_SHOT_INSIDE:-}" != 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  XVFB_SCREEN=1000x736x24 TAVLIO_SHOT_INSIDE=1 WORK=$work bash "$root/tools/xvfb.sh" bash "$0" "$bin"
  ls -l "$root"/docs/own_*.png
  exit
fi
export HOME=$WORK/home LANG=en_GB.UTF-8 SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
cd "$WORK"
# Three pictures a family might bring: a drawn house, a sunset, the sea.
convert -size 1200x800 gradient:skyblue-white \( -size 1200x300 gradient:yellowgreen-forestgreen \) \
  -gravity south -composite -fill gold -draw "circle 950,150 1010,150" \
  -fill firebrick -draw "rectangle 330,430 640,660" -fill saddlebrown -draw "polygon 300,430 485,290 670,430" \
  -fill white -draw "rectangle 440,540 510,660" -fill lightskyblue -draw "rectangle 370,470 420,520" \
  -draw "rectangle 560,470 610,520" -quality 92 house.jpg
convert -size 900x1200 gradient:darkorange-purple -fill gold -draw "circle 450,700 450,620" \
  \( -size 900x400 gradient:midnightblue-black \) -gravity south -composite -quality 92 sunset.jpg
convert -size 1600x1000 gradient:lightcyan-steelblue -fill navy -draw "polygon 0,700 400,600 800,720 1200,620 1600,700 1600,1000 0,1000" sea.png
game() {  # runs the game on its arguments until the window is there and the picture is in
  "$bin" "$@" & pid=$!
  for i in $(seq 100); do xdotool search --name Tavlio >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 3
}
for picture in sea.png sunset.jpg; do game "$WORK/$picture"; kill $pid; wait $pid || true; done
game "$WORK/house.jpg"
xdotool mousemove 232 528   # over the 12-piece button
sleep 0.5
import -window root panel.png
xdotool mousemove 500 600 click 1 sleep 0.5 mousemove 946 628 click 1 sleep 0.5 mousemove 250 200
sleep 1
import -window root gallery.png
kill $pid; wait $pid || true
shrink() { convert "$1" -alpha off -strip -resize 800x -colors 256 -define png:compression-level=9 "$2"; }
shrink panel.png "$root/docs/own_panel.png"
shrink gallery.png "$root/docs/own_gallery.png"
