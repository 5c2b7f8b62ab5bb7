#!/usr/bin/env bash
# The translators' road: the String tables exported to gettext catalogues
# (tools/strings/strings_po.py) are valid for msgfmt, carry a note for every
# placeholder, and come back byte for byte; an edited translation lands in
# exactly its entry as a C literal that compiles to the translated text; a
# translation that drops or adds a placeholder is refused; and the desktop
# entry and AppStream data hold what the String tables say
# (tools/strings/desktop_strings.py).
set -u
src=$2
for tool in python3 msgfmt g++; do
  command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
done
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
po() { python3 "$src/tools/strings/strings_po.py" "$@"; }

out=$(python3 "$src/tools/strings/desktop_strings.py" --check 2>&1)
check "desktop files in step with the String tables: $out" '[ $? -eq 0 ]'

# Round trip on a copy of the tables.
cp -r "$src/text/strings" "$work/tables"
po export --strings "$work/tables" "$work/po" >/dev/null
check "a catalogue per table and the template" \
  '[ "$(ls "$work/po"/*.po | wc -l)" -eq "$(ls "$src"/text/strings/*.inc | wc -l)" ] && [ -f "$work/po/tavlio.pot" ]'
for f in "$work"/po/*.po "$work/po/tavlio.pot"; do
  check "msgfmt takes $(basename "$f")" 'msgfmt -c -o /dev/null "$f" 2>/dev/null'
done
check "every placeholder has its note" '! grep -q "a value the game fills in" "$work/po/tavlio.pot"'
check "entries carry their index as context" 'grep -qx "msgctxt \"27\"" "$work/po/da.po"'
po import --strings "$work/tables" "$work/po" >/dev/null
check "import of an unchanged export changes nothing" 'diff -r "$src/text/strings" "$work/tables" >/dev/null'
po export --strings "$work/tables" "$work/po2" >/dev/null
check "two exports are the same" 'diff -r "$work/po" "$work/po2" >/dev/null'

# set_msgstr FILE INDEX TEXT: the translation of one entry, as a .po quotes it.
set_msgstr() {
  python3 - "$@" <<'EOF'
import sys
path, index, text = sys.argv[1], sys.argv[2], sys.argv[3]
quoted = '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'
lines = open(path, encoding="utf-8").read().split("\n")
at = lines.index('msgctxt "%s"' % index)
assert lines[at + 2].startswith("msgstr ")
lines[at + 2] = "msgstr " + quoted
open(path, "w", encoding="utf-8").write("\n".join(lines))
EOF
}
# entry_text TABLE INDEX: the entry as the compiler reads the table.
entry_text() {
  printf '#include <cstdio>\nstatic const char* const t[] = {\n#include "%s"\n nullptr};\nint main() { std::fputs(t[%s], stdout); }\n' \
    "$1" "$2" >"$work/entry.cpp"
  g++ -o "$work/entry" "$work/entry.cpp" && "$work/entry"
}

# One edit at a time: the table, the entry and the new text.
while IFS='|' read -r code index text; do
  rm -rf "$work/t" "$work/p"; cp -r "$src/text/strings" "$work/t"
  po export --strings "$work/t" "$work/p" >/dev/null
  text=$(printf '%b' "$text")
  set_msgstr "$work/p/$code.po" "$index" "$text"
  po import --strings "$work/t" "$work/p" >/dev/null
  changed=$(diff "$src/text/strings/$code.inc" "$work/t/$code.inc" | grep -c '^>')
  others=$(diff -r -x "$code.inc" "$src/text/strings" "$work/t" | wc -l)
  check "$code $index: one line of $code.inc changed ($changed), no other table ($others)" \
    '[ "$changed" -eq 1 ] && [ "$others" -eq 0 ]'
  got=$(entry_text "$work/t/$code.inc" "$index")
  check "$code $index compiles to the translation: got '$got'" '[ "$got" = "$text" ]'
done <<'EOF'
da|8|L: sprog: {1}
de|4|Puzzles mit „Anführungszeichen“ und "geraden"
fr|24|Temps\\ : {1}
ja|30|一時停止\tです
en|29|No times yet - be the first!
EOF

# Placeholders must survive translation; an untranslated entry keeps its text.
rm -rf "$work/t" "$work/p"; cp -r "$src/text/strings" "$work/t"
po export --strings "$work/t" "$work/p" >/dev/null
set_msgstr "$work/p/sv.po" 21 "alla bitar på plats"
set_msgstr "$work/p/nb.po" 24 "Tid: {1} {2}"
set_msgstr "$work/p/fi.po" 9 ""
po import --strings "$work/t" "$work/p" >"$work/log" 2>&1; rc=$?
check "a lost or extra placeholder fails the import" '[ $rc -ne 0 ] && grep -q "sv.po: entry 21" "$work/log" && grep -q "nb.po: entry 24" "$work/log"'
check "refused and untranslated entries leave the tables alone" 'diff -r "$src/text/strings" "$work/t" >/dev/null'

[ $fail -eq 0 ] && echo ok
exit $fail
