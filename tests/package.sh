#!/usr/bin/env bash
# The Debian package: CPack makes tavlio_<version>-1_<arch>.deb from the build
# directory, with the control fields a distribution needs, dependencies that
# dpkg-shlibdeps found, the files of `cmake --install` under /usr, and a
# packaged executable that runs.
set -u
bin=$1
build=$(dirname "$bin")
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
done
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

log=$(cpack --config "$build/CPackConfig.cmake" -B "$work" 2>&1); rc=$?
check "cpack: $log" '[ $rc -eq 0 ]'
deb=$(ls "$work"/tavlio_*-1_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no tavlio_*-1_*.deb in: $(ls "$work")"; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is $(field Package)" '[ "$(field Package)" = tavlio ]'
check "Section is $(field Section)" '[ "$(field Section)" = games ]'
check "Architecture $(field Architecture) in the file name" '[[ "$deb" == *_"$(field Architecture)".deb ]]'
check "Version $(field Version)" '[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+\.[0-9]+-1$ ]]'
check "Depends has SDL2 and the C library: $(field Depends)" \
  '[[ "$(field Depends)" == *"libsdl2-2.0-0 (>= "* ]] && [[ "$(field Depends)" == *"libc6 (>= "* ]]'
check "Maintainer and Description" '[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ]'

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tavlio ./usr/share/applications/dk.tavlio.Tavlio.desktop \
         ./usr/share/metainfo/dk.tavlio.Tavlio.metainfo.xml ./usr/share/man/man6/tavlio.6; do
  check "package holds $f" 'grep -qx -- "$f" <<<"$files"'
done
check "package holds the icons" '[ "$(grep -c "^./usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/dk.tavlio.Tavlio.png$" <<<"$files")" -ge 1 ]'
check "package holds nothing outside /usr" '! grep -v "^./usr/" <<<"$files" | grep -qv "^./$"'

# The packaged program runs: usage text and a short headless test run.
dpkg-deb -x "$deb" "$work/root"
out=$("$work/root/usr/bin/tavlio" --hjaelp); rc=$?
check "packaged tavlio --hjaelp: $out" '[ $rc -eq 0 ] && [[ "$out" == *"Brug: "* ]]'
mkdir -p "$work/run"
out=$(SDL_AUDIODRIVER=dummy "$work/root/usr/bin/tavlio" --test 5 --ud "$work/run"); rc=$?
check "packaged tavlio --test 5: $out" '[ $rc -eq 0 ] && [[ "$out" == "skærm 1, sted 1 "* ]] && [ -s "$work/run/f00004.bmp" ]'
[ $fail -eq 0 ] && echo ok
exit $fail
