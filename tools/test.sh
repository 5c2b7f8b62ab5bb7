#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: bash tools/test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" build test
# Tests and benchmarks on whatever an earlier configure of build/ left cached.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLIO_TESTS=ON -DTAVLIO_BENCH=ON
cmake --build "$root/build"
cd "$root/build"
ctest --output-on-failure --no-tests=error -j"$(nproc)"
