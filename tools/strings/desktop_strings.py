#!/usr/bin/env python3
"""The desktop entry's and the AppStream data's texts in every language,
taken from the String tables: entry 0 (the game's name) as Name and name,
entry 4 (what the game is) as Comment and summary, entry 5 (how to play) as
the first paragraph of the description, and the list of languages.

    desktop_strings.py          rewrites desktop/dk.tavlio.Tavlio.desktop and
                                desktop/dk.tavlio.Tavlio.metainfo.xml
    desktop_strings.py --check  exits 1 when either differs from what the
                                String tables give
"""

import os
import re
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from strings_po import read_table  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The game's languages in the order of its Language table; English is the
# untranslated default.
with open(os.path.join(ROOT, "text", "language.cpp"), encoding="utf-8") as _f:
    CODES = re.findall(r'\{"([A-Za-z_]+)", \d+, kStrings_', _f.read().split("kLanguages[LANGUAGES] = {", 1)[1].split("};", 1)[0])
DEFAULT = "en"
# Locale names where the game's code is not one already.
LOCALE = {"zh": "zh_CN"}
NAME, SUMMARY, HOW_TO_PLAY = 0, 4, 5
BEGIN = "<!-- From the String tables (tools/strings/desktop_strings.py): %s -->"
END = "<!-- End of %s from the String tables -->"


def texts(strings):
    out = {}
    for code in CODES:
        _, entries, _ = read_table(os.path.join(strings, code + ".inc"))
        out[code] = {i: t for i, (_, t) in entries.items()}
    return out


def desktop_entry(old, t):
    lines = []
    for line in old.split("\n"):
        key = line.split("=", 1)[0]
        if key.startswith("Name[") or key.startswith("Comment["):
            continue
        for field, index in (("Name", NAME), ("Comment", SUMMARY)):
            if key == field:
                line = "%s=%s" % (field, t[DEFAULT][index])
                for code in CODES:
                    if code != DEFAULT:
                        line += "\n%s[%s]=%s" % (field, LOCALE.get(code, code), t[code][index])
        lines.append(line)
    return "\n".join(lines)


def between(text, what, indent, body):
    begin, end = BEGIN % what, END % what
    a = text.index(begin) + len(begin)
    b = text.index(end)
    return text[:a] + "\n" + "".join(indent + line + "\n" for line in body) + indent + text[b:]


def lang(code):
    return ' xml:lang="%s"' % LOCALE.get(code, code) if code != DEFAULT else ""


def metainfo(old, t):
    names = []
    for tag, index in (("name", NAME), ("summary", SUMMARY)):
        for code in [DEFAULT] + [c for c in CODES if c != DEFAULT]:
            names.append("<%s%s>%s</%s>" % (tag, lang(code), escape(t[code][index]), tag))
    paragraphs = ["<p%s>%s</p>" % (lang(c), escape(t[c][HOW_TO_PLAY]))
                  for c in [DEFAULT] + [c for c in CODES if c != DEFAULT]]
    languages = ["<lang>%s</lang>" % LOCALE.get(c, c) for c in CODES]
    text = between(old, "names and summaries", "  ", names)
    text = between(text, "how to play", "    ", paragraphs)
    return between(text, "languages", "    ", languages)


def main(argv):
    check = "--check" in argv[1:]
    t = texts(os.path.join(ROOT, "text", "strings"))
    status = 0
    for name, make in (("dk.tavlio.Tavlio.desktop", desktop_entry), ("dk.tavlio.Tavlio.metainfo.xml", metainfo)):
        path = os.path.join(ROOT, "desktop", name)
        with open(path, encoding="utf-8", newline="") as f:
            old = f.read()
        new = make(old, t)
        if new == old:
            continue
        if check:
            print("%s is not what the String tables give: run tools/strings/desktop_strings.py" % path)
            status = 1
        else:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(new)
            print("wrote " + path)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
