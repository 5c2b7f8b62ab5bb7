#!/usr/bin/env bash
# The Debian package: tools/package.sh packs what the build directory
# installs into tavlio_<version>-1_<arch>.deb, with the control fields a
# distribution needs, dependencies that dpkg-shlibdeps found, the files of
# `cmake --install` under /usr with the manual page compressed, the copyright
# file and the Debian changelog, the same bytes when packed twice, and a
# packaged executable that runs.
set -u
bin=$1
src=$2
build=$(dirname "$bin")
for tool in dpkg-deb dpkg-shlibdeps md5sum; do
  command -v $tool >/dev/null || { echo "$tool missing (tools/packages/package.txt)"; exit 77; }
done
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

log=$(bash "$src/tools/package.sh" --from "$build" "$work/a" 2>&1); rc=$?
check "package.sh: $log" '[ $rc -eq 0 ]'
deb=$(ls "$work"/a/tavlio_*-1_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no tavlio_*-1_*.deb in: $(ls "$work/a")"; exit 1; }
# Packed again a little later: time stamps come from SOURCE_DATE_EPOCH only.
sleep 1
bash "$src/tools/package.sh" --from "$build" "$work/b" >/dev/null 2>&1
check "two packs of one build are the same bytes" 'cmp -s "$deb" "$work/b/$(basename "$deb")"'
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is $(field Package)" '[ "$(field Package)" = tavlio ]'
check "Section is $(field Section)" '[ "$(field Section)" = games ]'
check "Architecture $(field Architecture) in the file name" '[[ "$deb" == *_"$(field Architecture)".deb ]]'
check "Version $(field Version)" '[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+\.[0-9]+-1$ ]]'
check "Depends has SDL2 and the C library: $(field Depends)" \
  '[[ "$(field Depends)" == *"libsdl2-2.0-0 (>= "* ]] && [[ "$(field Depends)" == *"libc6 (>= "* ]]'
check "Depends has the libraries names are laid out with: $(field Depends)" \
  '[[ "$(field Depends)" == *"libharfbuzz0b (>= "* ]] && [[ "$(field Depends)" == *"libfribidi0 (>= "* ]] && [[ "$(field Depends)" == *"libfreetype6 (>= "* ]]'
check "Maintainer and Description" '[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ]'

bindir=$(sed -n 's/^TAVLIO_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/${bindir:-bin}/tavlio ./usr/share/applications/dk.tavlio.Tavlio.desktop \
         ./usr/share/metainfo/dk.tavlio.Tavlio.metainfo.xml ./usr/share/man/man6/tavlio.6.gz \
         ./usr/share/doc/tavlio/copyright ./usr/share/doc/tavlio/changelog.Debian.gz \
         ./usr/share/lintian/overrides/tavlio; do
  check "package holds $f" 'grep -qx -- "$f" <<<"$files"'
done
check "every file root-owned, no group or world write" \
  '! dpkg-deb -c "$deb" | awk "\$2 != \"root/root\" || \$1 ~ /^.{5}w|^.{8}w/" | grep -q .'
mkdir -p "$work/ctl"
dpkg-deb -e "$deb" "$work/ctl"
dpkg-deb -x "$deb" "$work/root"
check "md5sums match the files" '(cd "$work/root" && md5sum --quiet -c "$work/ctl/md5sums")'
check "md5sums list every file" '[ "$(wc -l <"$work/ctl/md5sums")" -eq "$(find "$work/root" -type f | wc -l)" ]'
check "the copyright file is the source tree's" 'cmp -s "$src/.reuse/dep5" "$work/root/usr/share/doc/tavlio/copyright"'
# No licence file beside it, which Debian would have to delete: the copyright
# file holds every licence of LICENSES/, word for word, or points to Debian's
# own copy of it.
check "no licence files in the doc directory" \
  '[ -z "$(find "$work/root/usr/share/doc/tavlio" -mindepth 1 ! -name copyright ! -name changelog.Debian.gz)" ]'
# licence_words ID: the stand-alone "License: ID" paragraph of the copyright
# file as the text it stands for, one word a line.
licence_words() {
  awk -v id="$1" 'on && /^[^ ]/ {exit} on {sub(/^ /, ""); if ($0 != ".") print}
                  prev == "" && $0 == "License: " id {on = 1} {prev = $0}' \
    "$work/root/usr/share/doc/tavlio/copyright" | tr -s '[:space:]' '\n' | sed '/^$/d'
}
for lic in "$src"/LICENSES/*.txt; do
  id=$(basename "$lic" .txt)
  words=$(licence_words "$id")
  common=$(grep -o '^/usr/share/common-licenses/[A-Za-z0-9.-]*[A-Za-z0-9]' <<<"$words")
  if [ -n "$common" ]; then
    check "copyright: $id points to $common, which exists" '[ -f "$common" ]'
  else
    check "copyright: $id is the text of LICENSES/$id.txt" \
      '[ -n "$words" ] && [ "$words" = "$(tr -s "[:space:]" "\n" <"$lic" | sed "/^$/d")" ]'
  fi
done
check "the manual page is the source tree's" 'zcat "$work/root/usr/share/man/man6/tavlio.6.gz" | cmp -s - "$src/docs/tavlio.6"'
check "the changelog names the version" \
  'zcat "$work/root/usr/share/doc/tavlio/changelog.Debian.gz" | head -n 1 | grep -qF "tavlio ($(field Version)) "'
check "the executable is stripped" '! file "$work/root/usr/${bindir:-bin}/tavlio" | grep -q "not stripped"'

check "package holds the icons" '[ "$(grep -c "^./usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/dk.tavlio.Tavlio.png$" <<<"$files")" -ge 1 ]'
check "package holds nothing outside /usr" '! grep -v "^./usr/" <<<"$files" | grep -qv "^./$"'

# The packaged program runs: usage text and a short headless test run.
out=$("$work/root/usr/${bindir:-bin}/tavlio" --hjaelp); rc=$?
check "packaged tavlio --hjaelp: $out" '[ $rc -eq 0 ] && [[ "$out" == *"Brug: "* ]]'
mkdir -p "$work/run"
out=$(SDL_AUDIODRIVER=dummy "$work/root/usr/${bindir:-bin}/tavlio" --test 5 --ud "$work/run"); rc=$?
check "packaged tavlio --test 5: $out" '[ $rc -eq 0 ] && [[ "$out" == "skærm 1, sted 1 "* ]] && [ -s "$work/run/f00004.bmp" ]'
[ $fail -eq 0 ] && echo ok
exit $fail
