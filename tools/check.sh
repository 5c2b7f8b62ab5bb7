#!/usr/bin/env bash
# The robustness jobs, after the main test suite: every test under
# AddressSanitizer and UndefinedBehaviorSanitizer (the fault, monkey and
# fuzz-replay tests among them), the soak - headless runs of the automatic
# player on every place and piece count - under them, the audio tests and the
# windowed game under ThreadSanitizer, and each fuzz target for a bounded
# time.  bash tools/check.sh [seconds per fuzz target]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=${1:-60}
jobs=$(nproc)
bash "$root/tools/setup.sh" build test fuzz

# stage NAME: a heading with the minutes and seconds spent so far.
stage() { echo "== $1 (at $((SECONDS / 60))m$((SECONDS % 60))s)"; }

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVLIO_SANITIZE=address \
  -DTAVLIO_BENCH=OFF -DTAVLIO_TOOLS=OFF >/dev/null
cmake --build "$root/build-asan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs")
stage "Soak"
bash "$root/tools/soak.sh" "$root/build-asan/tavlio"

stage "ThreadSanitizer (audio)"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLIO_SANITIZE=thread \
  -DTAVLIO_BENCH=OFF -DTAVLIO_TOOLS=OFF >/dev/null
cmake --build "$root/build-tsan"
export TSAN_OPTIONS="halt_on_error=1:suppressions=$root/tools/tsan.supp"
# The sound tests, and the game in a window (e2e, monkey), where SDL's audio
# thread renders while the game thread selects tunes and starts effects.
(cd "$root/build-tsan" && ctest --output-on-failure -R 'Audio|Sound|Effect|Synth|Tune|Mixer|^e2e$|^monkey$' -j"$jobs")

stage "Fuzzing, ${fuzz_seconds}s per target"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVLIO_FUZZ=ON -DTAVLIO_TESTS=OFF -DTAVLIO_BENCH=OFF -DTAVLIO_TOOLS=OFF >/dev/null
cmake --build "$root/build-fuzz"
for target in "$root"/build-fuzz/tests/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus="$root/build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  cp -n "$root/tests/fuzz/corpus/$name/"* "$root/tests/fuzz/regressions/$name/"* "$corpus/" 2>/dev/null || true
  log="$root/build-fuzz/$name.log"
  echo "-- $name"
  # A fault found leaves its input as crash-*, leak-*, timeout-* or oom-* in
  # build-fuzz; keep it under tests/fuzz/regressions/<name>/ with the fix.
  if ! (cd "$root/build-fuzz" && SDL_AUDIODRIVER=dummy "$target" -max_total_time="$fuzz_seconds" -timeout=10 \
          -rss_limit_mb=2048 -print_final_stats=1 "$corpus" >"$log" 2>&1); then
    grep -v '^#[0-9]' "$log" | tail -n 80
    echo "FAIL: $name found a fault (full log: $log)"
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log"
done
echo "robustness checks passed in $((SECONDS / 60))m$((SECONDS % 60))s"
