#!/usr/bin/env bash
# Desktop integration: the desktop entry and the AppStream data pass their
# validators and speak every language, `cmake --install` lays out the executable, the entry, the
# AppStream file, every icon and the manual page, the entry's command and
# icon name point at installed files, and the manual page and the README
# document every command-line option and environment variable the game reads.
set -u
bin=$1
src=$2
build=$(dirname "$bin")
for tool in desktop-file-validate appstreamcli cmake identify; do
  command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
done
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
entry=$src/desktop/dk.tavlio.Tavlio.desktop
meta=$src/desktop/dk.tavlio.Tavlio.metainfo.xml

out=$(desktop-file-validate "$entry" 2>&1); rc=$?
check "desktop-file-validate: $out" '[ $rc -eq 0 ] && [ -z "$out" ]'
out=$(appstreamcli validate --pedantic --no-net "$meta" 2>&1); rc=$?
check "appstreamcli validate --pedantic: $out" '[ $rc -eq 0 ] && ! grep -q "^[EW]:" <<<"$out"'
# Name and Comment, name and summary in each of the 32 languages (English as
# the untranslated default), every language listed, the licences named, and
# no web address until the project has one.
check "Name in 32 languages" '[ "$(grep -c "^Name\(\[[a-zA-Z_]*\]\)\?=" "$entry")" -eq 32 ]'
check "Comment in 32 languages" '[ "$(grep -c "^Comment\(\[[a-zA-Z_]*\]\)\?=" "$entry")" -eq 32 ]'
check "metainfo name in 32 languages" '[ "$(grep -c "^  <name\( xml:lang=\"[a-zA-Z_]*\"\)\?>" "$meta")" -eq 32 ]'
check "metainfo summary in 32 languages" '[ "$(grep -c "<summary\( xml:lang=\"[a-zA-Z_]*\"\)\?>" "$meta")" -eq 32 ]'
check "metainfo lists 32 languages" '[ "$(grep -c "<lang>[a-zA-Z_]*</lang>" "$meta")" -eq 32 ]'
check "metainfo project_license" 'grep -q "<project_license>GPL-3.0-or-later" "$meta"'
check "metainfo developer id" 'grep -q "<developer id=\"dk.tavlio\">" "$meta"'
check "no web address in the metainfo" '! grep -q "https\?://" "$meta"'
# The window's icon is the 64-pixel application icon.
check "embedded window icon is the installed 64x64 icon" \
  'cmp -s "$src/assets/pictures/icon.png" "$src/desktop/icons/hicolor/64x64/apps/dk.tavlio.Tavlio.png"'
# The AppStream data names the desktop entry and the binary it installs.
check "metainfo launchable" 'grep -q "<launchable type=\"desktop-id\">dk.tavlio.Tavlio.desktop</launchable>" "$meta"'
check "metainfo binary" 'grep -q "<binary>tavlio</binary>" "$meta"'

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
log=$(cmake --install "$build" --prefix "$prefix" 2>&1); rc=$?
check "cmake --install: $log" '[ $rc -eq 0 ]'
bindir=$(sed -n 's/^TAVLIO_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
check "installed executable in $bindir" '[ -x "$prefix/${bindir:-bin}/tavlio" ]'
check "installed desktop entry" 'cmp -s "$entry" "$prefix/share/applications/dk.tavlio.Tavlio.desktop"'
check "installed AppStream data" 'cmp -s "$meta" "$prefix/share/metainfo/dk.tavlio.Tavlio.metainfo.xml"'
check "installed manual page" 'cmp -s "$src/docs/tavlio.6" "$prefix/share/man/man6/tavlio.6"'
# The installed tree as AppStream sees it: entry, data and icons together.
out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1); rc=$?
check "appstreamcli validate-tree: $out" '[ $rc -eq 0 ] && ! grep -q "^[EW]:" <<<"$out"'
# The entry's Exec and Icon resolve to what was installed.
exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
check "Exec=$exec_cmd is the installed program" '[ -x "$prefix/${bindir:-bin}/$exec_cmd" ]'
check "StartupWMClass is the application id" 'grep -qx "StartupWMClass=dk.tavlio.Tavlio" "$entry"'
for n in 16 32 48 64 128 256 512; do
  f=$src/desktop/icons/hicolor/${n}x$n/apps/$icon.png
  if [ -e "$f" ]; then
    check "icon ${n}x$n installed" 'cmp -s "$f" "$prefix/share/icons/hicolor/${n}x$n/apps/$icon.png"'
    check "icon ${n}x$n is $n x $n" '[ "$(identify -format %wx%h "$f")" = "${n}x$n" ]'
  else
    echo "note: no ${n}x$n icon baked yet"
  fi
done

# Every option the parser knows and every environment variable the game
# reads is in the manual page and the README.
options=$(grep -o '{"--[a-z]*"' "$src/app/command_line.cpp" | tr -d '{"')
check "options found in the parser" '[ "$(wc -w <<<"$options")" -ge 10 ]'
for o in $options; do
  check "manual page documents $o" 'grep -q "^\.[A-Z]* *\\\\-\\\\-${o#--}\b" "$src/docs/tavlio.6"'
  check "README documents $o" 'grep -q -- "$o" "$src/README.md"'
done
vars=$(cat "$src"/app/*.cpp "$src"/text/*.cpp "$src"/sound/*.cpp "$src"/screens/*.cpp "$src"/data/*.cpp "$src"/draw/*.cpp "$src"/puzzle/*.cpp |
       grep -o 'getenv("[A-Z_]*")' | sed 's/getenv("\(.*\)")/\1/' | sort -u)
check "environment variables found" '[ -n "$vars" ]'
for v in $vars; do
  check "manual page documents $v" 'grep -q "$v" "$src/docs/tavlio.6"'
  check "README documents $v" 'grep -q "$v" "$src/README.md"'
done
for f in indstillinger.txt resultater.txt; do
  check "manual page documents $f" 'grep -q "$f" "$src/docs/tavlio.6"'
done
[ $fail -eq 0 ] && echo ok
exit $fail
