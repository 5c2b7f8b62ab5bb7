#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: bash tools/play.sh [options]
# It builds only the game in build/; tools/test.sh adds the tests there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" build
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target tavlio
exec "$root/build/tavlio" "$@"
