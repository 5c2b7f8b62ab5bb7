#!/usr/bin/env bash
# Control-flow protection survives the embedded assets. The linker gives a
# program the x86 IBT and SHSTK features only when every object it links
# claims them, so the generated assets object must carry the property note:
# linked with code built with -fcf-protection it keeps both features, where
# a data object without the note (as the assets were once assembled) loses
# them. When the build itself used -fcf-protection (the Debian package build
# does), the whole game is checked: all its objects linked together, and the
# executable wherever the toolchain's own start files carry the note.
# Skipped (77) where the toolchain cannot: no x86 target, no -fcf-protection.
set -u
bin=$1
build=$(cd "$(dirname "$bin")" && pwd)
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
flags=$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$build/CMakeCache.txt")
cxx=${cxx:-c++}
for tool in readelf "$cxx"; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
case $("$cxx" -dumpmachine) in
  x86_64-* | i?86-*) ;;
  *) echo "not an x86 target: $("$cxx" -dumpmachine)"; exit 77 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'extern "C" const unsigned char tavlio_asset_0[];\nint main() { return tavlio_asset_0[0] == 1; }\n' >"$work/probe.cpp"
"$cxx" -fcf-protection -c -o "$work/probe.o" "$work/probe.cpp" 2>/dev/null ||
  { echo "$cxx does not take -fcf-protection"; exit 77; }
assets=$(find "$build/CMakeFiles" -path '*tavlio_assets.dir/*embedded_assets.S.o' | head -n 1)
[ -f "$assets" ] || { echo "FAIL: no assets object under $build/CMakeFiles"; exit 1; }
fail=0
# features FILE: the x86 feature line readelf prints for FILE's notes.
features() { readelf -n "$1" | sed -n 's/^ *Properties: x86 feature: //p' | head -n 1; }
# expect NAME FILE: FILE claims both IBT and SHSTK.
expect() {
  local got
  got=$(features "$2")
  echo "$1: x86 feature: ${got:-none}"
  if [[ "$got" != *IBT* || "$got" != *SHSTK* ]]; then echo "FAIL: $1 lost IBT or SHSTK"; fail=1; fi
}

# The build's own assets object with protected code, as one relocatable link.
"$cxx" -r -nostdlib -o "$work/linked.o" "$work/probe.o" "$assets"
expect "protected code with the assets object" "$work/linked.o"
# The same link with a data object that has no note must lose the features,
# or the check above proves nothing.
printf '    .section .rodata\ntavlio_asset_0:\n    .byte 0\n    .section .note.GNU-stack,"",%%progbits\n' >"$work/bare.S"
"$cxx" -c -o "$work/bare.o" "$work/bare.S"
"$cxx" -r -nostdlib -o "$work/bare_linked.o" "$work/probe.o" "$work/bare.o"
got=$(features "$work/bare_linked.o")
if [[ "$got" == *IBT* ]]; then echo "FAIL: a data object without the note kept IBT ($got)"; fail=1; fi

# Does this toolchain make protected executables at all? Debian 12's C
# library start files (Scrt1.o, crti.o) carry no note, so there no program
# can show the features, whatever its own objects claim.
printf 'int main() { return 0; }\n' >"$work/plain.cpp"
"$cxx" -fcf-protection -o "$work/plain" "$work/plain.cpp"
if [[ "$(features "$work/plain")" == *IBT* ]]; then
  start_files=1
  "$cxx" -fcf-protection -o "$work/probe" "$work/probe.o" "$assets"
  expect "protected program with the assets object" "$work/probe"
else
  start_files=0
  echo "note: this toolchain's start files carry no IBT/SHSTK note; executables are checked as linked objects"
fi

# The game itself, when built with -fcf-protection.
if [[ " $flags " == *" -fcf-protection"* ]]; then
  main=$(find "$build/CMakeFiles" -path '*tavlio.dir/*main.cpp.o' | head -n 1)
  # The game library holds the assets object itself, or the link adds it.
  extra=$assets
  ar t "$build/libtavlio_game.a" | grep -q 'embedded_assets\.S\.o$' && extra=
  "$cxx" -r -nostdlib -o "$work/game.o" "$main" -Wl,--whole-archive "$build/libtavlio_game.a" \
    -Wl,--no-whole-archive $extra
  expect "every object of the game" "$work/game.o"
  [ $start_files -eq 1 ] && expect "the game ($bin)" "$bin"
else
  echo "note: this build did not use -fcf-protection; the package build (tools/release.sh) checks the game"
fi
[ $fail -eq 0 ] && echo ok
exit $fail
