#!/usr/bin/env python3
"""The String tables (text/strings/<code>.inc) as gettext catalogues.

    strings_po.py export [--strings DIR] OUTDIR   writes OUTDIR/tavlio.pot and OUTDIR/<code>.po
    strings_po.py import [--strings DIR] PODIR    writes every PODIR/<code>.po back into DIR/<code>.inc

Each entry has the English text as msgid and its index as msgctxt; the
extracted comments say what every placeholder {N} is filled with. Import
rewrites only the string literals of the tables, and only where the text
changed, so exporting and importing again gives the same bytes. After an
import the phrase atlases must be baked again (README, "Baking the assets").
"""

import os
import re
import sys

DEFAULT_STRINGS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "text", "strings"))
SOURCE = "en"

# What the game puts in for each placeholder, by entry.
PLACEHOLDERS = {
    8: {1: "the name of the current language, written in that language (entry 3)"},
    11: {1: "how many places have a finished puzzle", 2: "the number of places, 50"},
    21: {1: "how many pieces lie in place", 2: "the number of pieces in the puzzle"},
    24: {1: "the time taken, minutes:seconds such as 2:05"},
    27: {1: "the player's rank on the list of best times, 1 to 5"},
    28: {1: "the piece count of the list: 12, 24, 48, 96 or 150"},
    35: {1: "the name of the file that was not saved, such as resultater.txt"},
    36: {1: "the name of the file that was not saved, such as resultater.txt"},
    37: {1: "the name of the file that was not saved, such as resultater.txt"},
    38: {1: "the name of the file that was not saved, such as resultater.txt"},
    51: {1: "the picture's position among the player's own pictures, 1 to 50"},
    52: {1: "how many own pictures the player keeps", 2: "the most that can be kept, 50"},
}

ENTRY = re.compile(r'^(\s*/\*\s*(\d+)\s*\*/\s*)"((?:[^"\\]|\\.)*)"(.*)$')
PLACEHOLDER = re.compile(r"\{(\d+)\}")
C_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "r": "\r", "a": "\a", "b": "\b",
             "f": "\f", "v": "\v", "?": "?"}


def c_unescape(body):
    """The text of a C string literal's body (UTF-8 bytes kept as they are)."""
    out = bytearray()
    raw = body.encode("utf-8")
    i = 0
    while i < len(raw):
        c = raw[i]
        if c != 0x5C:
            out.append(c)
            i += 1
            continue
        n = chr(raw[i + 1])
        if n in C_ESCAPES:
            out += C_ESCAPES[n].encode()
            i += 2
        elif n == "x":
            j = i + 2
            while j < len(raw) and chr(raw[j]) in "0123456789abcdefABCDEF":
                j += 1
            out.append(int(raw[i + 2:j], 16) & 255)
            i = j
        elif n in "01234567":
            j = i + 1
            while j < len(raw) and j < i + 4 and chr(raw[j]) in "01234567":
                j += 1
            out.append(int(raw[i + 1:j], 8) & 255)
            i = j
        else:
            out.append(c)
            i += 1
    return out.decode("utf-8")


def c_escape(text):
    """A C string literal body for the text."""
    out = []
    for ch in text:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ord(ch) < 32 or ord(ch) == 127:
            out.append("\\%03o" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def po_quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def po_unquote(quoted):
    body = quoted.strip()
    if len(body) < 2 or body[0] != '"' or body[-1] != '"':
        raise ValueError("not a quoted string: " + quoted)
    out, i, body = [], 0, body[1:-1]
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body):
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def read_table(path):
    """(lines, entries, name): the file's lines and {index: (line number, text)}."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    entries = {}
    for n, line in enumerate(lines):
        m = ENTRY.match(line)
        if m:
            entries[int(m.group(2))] = (n, c_unescape(m.group(3)))
    name = ""
    if lines and lines[0].startswith("//"):
        name = lines[0][2:].split(":")[0].strip()
    return lines, entries, name


def codes(strings):
    return sorted(f[:-4] for f in os.listdir(strings) if f.endswith(".inc"))


def notes_for(index, english):
    notes = []
    for k in sorted({int(k) for k in PLACEHOLDER.findall(english)}):
        what = PLACEHOLDERS.get(index, {}).get(k, "a value the game fills in")
        notes.append("{%d} is %s." % (k, what))
    if index == 0:
        notes.append("The game's name, written in the language's own script.")
    return notes


def write_catalogue(path, code, name, english, texts):
    out = ["# Tavlio's interface texts, " + ((name or code) if code else "the template") + ".",
           "# Made from text/strings/*.inc by tools/strings/strings_po.py export;",
           "# tools/strings/strings_po.py import writes the translations back.",
           'msgid ""', 'msgstr ""',
           '"Project-Id-Version: Tavlio\\n"']
    if code:
        out.append('"Language: %s\\n"' % code)
    out += ['"MIME-Version: 1.0\\n"', '"Content-Type: text/plain; charset=UTF-8\\n"',
            '"Content-Transfer-Encoding: 8bit\\n"', ""]
    for index in sorted(english):
        for note in notes_for(index, english[index]):
            out.append("#. " + note)
        out.append('msgctxt "%d"' % index)
        out.append("msgid " + po_quote(english[index]))
        out.append("msgstr " + po_quote(texts.get(index, "")))
        out.append("")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


def read_catalogue(path):
    """{index: (msgid, msgstr, fuzzy)} of a .po file."""
    entries, cur, field = {}, {}, None

    def close():
        if "msgctxt" in cur and "msgid" in cur and cur["msgctxt"].isdigit():
            entries[int(cur["msgctxt"])] = (cur["msgid"], cur.get("msgstr", ""), "fuzzy" in cur.get("flags", ""))

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                continue
            if line.startswith("#"):
                if "msgstr" in cur:
                    close()
                    cur, field = {}, None
                if line.startswith("#,"):
                    cur["flags"] = cur.get("flags", "") + line
            elif line.startswith('"'):
                if field:
                    cur[field] += po_unquote(line)
            else:
                key, _, rest = line.partition(" ")
                if key in ("msgctxt", "msgid") and "msgstr" in cur:
                    close()
                    cur = {}
                field = key if key in ("msgctxt", "msgid", "msgstr") else None
                if field:
                    cur[key] = po_unquote(rest)
        close()
    return entries


def do_export(strings, outdir):
    os.makedirs(outdir, exist_ok=True)
    _, en, _ = read_table(os.path.join(strings, SOURCE + ".inc"))
    english = {i: t for i, (_, t) in en.items()}
    write_catalogue(os.path.join(outdir, "tavlio.pot"), "", "", english, {})
    for code in codes(strings):
        _, entries, name = read_table(os.path.join(strings, code + ".inc"))
        texts = {i: t for i, (_, t) in entries.items()}
        write_catalogue(os.path.join(outdir, code + ".po"), code, name, english, texts)
    return 0


def do_import(strings, podir):
    status = 0
    for file in sorted(os.listdir(podir)):
        if not file.endswith(".po"):
            continue
        code = file[:-3]
        table = os.path.join(strings, code + ".inc")
        if not os.path.exists(table):
            print("%s: no String table %s, skipped" % (file, table), file=sys.stderr)
            status = 1
            continue
        lines, entries, _ = read_table(table)
        changed = 0
        for index, (msgid, msgstr, fuzzy) in sorted(read_catalogue(os.path.join(podir, file)).items()):
            if index not in entries:
                print("%s: entry %d is not in %s, skipped" % (file, index, table), file=sys.stderr)
                status = 1
                continue
            if not msgstr:
                continue  # untranslated: the table keeps its text
            if fuzzy:
                print("%s: entry %d is marked fuzzy; imported all the same" % (file, index), file=sys.stderr)
            want = sorted(set(PLACEHOLDER.findall(msgid)))
            if sorted(set(PLACEHOLDER.findall(msgstr))) != want:
                print("%s: entry %d must have the placeholders %s: %r" % (file, index, " ".join(
                    "{%s}" % k for k in want) or "none", msgstr), file=sys.stderr)
                status = 1
                continue
            n, old = entries[index]
            if msgstr == old:
                continue
            m = ENTRY.match(lines[n])
            lines[n] = m.group(1) + '"' + c_escape(msgstr) + '"' + m.group(4)
            changed += 1
        if changed:
            with open(table, "w", encoding="utf-8", newline="") as f:
                f.write("\n".join(lines))
            print("%s: %d entr%s changed" % (table, changed, "y" if changed == 1 else "ies"))
    return status


def main(argv):
    args = argv[1:]
    strings = DEFAULT_STRINGS
    if "--strings" in args:
        i = args.index("--strings")
        if i + 1 >= len(args):
            return usage()
        strings = args[i + 1]
        del args[i:i + 2]
    if len(args) != 2 or args[0] not in ("export", "import"):
        return usage()
    return (do_export if args[0] == "export" else do_import)(strings, args[1])


def usage():
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
