#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: bash tools/play.sh [options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVLIO_TESTS=OFF -DTAVLIO_BENCH=OFF >/dev/null
cmake --build "$root/build" --target tavlio
exec "$root/build/tavlio" "$@"
