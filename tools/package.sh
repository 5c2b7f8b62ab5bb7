#!/usr/bin/env bash
# Builds the Debian package of the game: bash tools/package.sh
# Writes build-deb/tavlio_<version>-1_<arch>.deb; install it with
#   apt-get install ./build-deb/tavlio_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" build package
cmake -S "$root" -B "$root/build-deb" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAVLIO_TESTS=OFF -DTAVLIO_BENCH=OFF -DTAVLIO_TOOLS=OFF >/dev/null
cmake --build "$root/build-deb" --target tavlio
cd "$root/build-deb"
rm -f tavlio_*.deb
cpack -G DEB
ls "$root"/build-deb/tavlio_*.deb
