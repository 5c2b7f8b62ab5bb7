#!/usr/bin/env bash
# The generated assembler file of the embedded assets is portable: the
# assemblers of 32-bit ARM (where '@' starts a comment), 64-bit ARM and
# little-endian POWER all take it, and each object defines every asset's start
# and end symbol and a non-executable stack note. (The file's property note
# is the build machine's, which a foreign nm warns about: its stderr goes.)
set -u
bin=$1
asm=$(dirname "$bin")/embedded_assets.S
[ -f "$asm" ] || { echo "FAIL: no $asm"; exit 1; }
count=$(grep -c '^tavlio_asset_[0-9]*:$' "$asm")
fail=0
found=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for triplet in arm-linux-gnueabihf aarch64-linux-gnu powerpc64le-linux-gnu; do
  command -v $triplet-as >/dev/null || { echo "note: $triplet-as missing (tools/packages/test.txt)"; continue; }
  found=$((found + 1))
  if ! log=$($triplet-as -o "$work/$triplet.o" "$asm" 2>&1); then
    echo "FAIL: $triplet-as: $log"; fail=1; continue
  fi
  syms=$($triplet-nm "$work/$triplet.o" 2>/dev/null | grep -c ' R tavlio_asset_[0-9]*\(_end\)\?$')
  [ "$syms" -eq $((2 * count)) ] || { echo "FAIL: $triplet: $syms asset symbols, want $((2 * count))"; fail=1; }
  $triplet-readelf -S "$work/$triplet.o" | grep -A1 '\.note\.GNU-stack' | grep -q 'PROGBITS' ||
    { echo "FAIL: $triplet: no .note.GNU-stack section"; fail=1; }
done
[ $found -gt 0 ] || { echo "no foreign assembler installed (tools/packages/test.txt)"; exit 77; }
[ $fail -eq 0 ] && echo "ok: $count assets on $found foreign assemblers"
exit $fail
