#!/usr/bin/env python3
"""The lettering check: renders every screen in every language through the
game's headless modes with the drawing log on (TAVLIO_TEGNLOG), and checks
from the logged ink boxes of texts and sprites and the filled boxes that

  * a text stays inside the box it is drawn in (the last box drawn before it
    that holds the middle of its line), with a clear margin;
  * a text touches no other text, and no opaque box, band or bar it is not
    drawn in;
  * no sprite covers a text (a label box drawn over a sprite may carry text).

  check_lettering.py TAVLIO [--all] [--jobs N] [--languages da,en,...] [--timeout S]

--all checks the puzzle's top bar with every place in every language (1600
runs) and the save notice with each of its reasons in every language; by
default every language gets the places with the longest names and three
languages get all 50, and the notice one reason per language in turn. Exits 1 and lists every finding when one fails;
a run of the game that exits with another status than 0, is killed, or
takes longer than the timeout (120 s) is a finding too.
Adding a screen: add a run to runs() and, if it needs one, a rule below.
"""
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The game's own tables, read where the game keeps them: the places from
# the place table, the grids from the puzzle's grid table, the board where
# the puzzle lays it out, and the languages from the Language table, in its
# order.
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def read_source(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return f.read()


PLACES = len(re.findall(r"^\s*\{", read_source("draw/place_table.inc"), re.M))
# The grid table holds one (columns, rows) row per piece count, in the
# order of PIECE_COUNTS.
GRIDS = dict(zip(
    (int(c) for c in re.findall(r"\d+", read_source("puzzle/puzzle.h").split(
        "PIECE_COUNTS[COUNT_CHOICES] = {", 1)[1].split("};", 1)[0])),
    ((int(w), int(h)) for w, h in re.findall(r"\{(\d+), (\d+)\}", read_source("puzzle/setup.cpp").split(
        "GRID_TABLE[COUNT_CHOICES] = {", 1)[1].split("};", 1)[0]))))
assert len(GRIDS) == 5, GRIDS


def source_constant(path, name):
    """The number a `constexpr` of that name is set to in a source file."""
    return float(re.search(r"\b%s = ([0-9.]+)f?;" % name, read_source(path)).group(1))


# Where the board lies and how a picture pixel maps onto it.
BOARD_X, BOARD_Y, BOARD_SCALE, PICTURE_W, PICTURE_H = (
    source_constant("puzzle/puzzle.h", n) for n in ("BOARD_X", "BOARD_Y", "BOARD_SCALE", "PICTURE_W", "PICTURE_H"))


LANGUAGES = tuple(re.findall(r'\{"([A-Za-z_]+)", \d+, kStrings_',
                             read_source("text/language.cpp").split("kLanguages[LANGUAGES] = {", 1)[1].split("};", 1)[0]))


# Places with the longest names (Rosenborg Slot og kronjuvelerne, ...), found
# with --all; every language checks these in the default run.
LONG_NAMES = (9, 0, 1, 13, 23, 27, 30, 38, 45)
FULL_PLACE_LANGUAGES = ("en", "el", "ro")

BOX_MARGIN = 2.0      # units between a text's ink and its box's edge
TEXT_GAP = 1.0        # units between the ink of two texts
SPRITE_GAP = 2.0      # units between a text's ink and a sprite's
MIN_BOX_HEIGHT = 20   # thinner fills are bands and bars, not boxes to hold text
OPAQUE = 128          # boxes at least this opaque hide what they overlap


def kept_block(place, count, ticks, placed):
    """A kept puzzle in the format of puslespil.txt: the first `placed`
    pieces lie at their places, the others loose beside the board, every
    piece a group of its own."""
    columns, rows = GRIDS[count]
    cell_w, cell_h = PICTURE_W / columns * BOARD_SCALE, PICTURE_H / rows * BOARD_SCALE
    lines = [f"puslespil {place} {count} {ticks}"]
    for i in range(count):
        if i < placed:
            x, y, p = BOARD_X + (i % columns) * cell_w, BOARD_Y + (i // columns) * cell_h, 1
        else:
            x, y, p = 20 + (i % 3) * 40, 120 + (i % 40) * 12, 0
        lines.append(f"brik {i} {x:.9g} {y:.9g} {i} {p}")
    lines.append("stabel " + " ".join(str(i) for i in range(count)))
    lines += [f"vandret {r} {c} 1 0 0" for r in range(1, rows) for c in range(columns)]
    lines += [f"lodret {r} {c} 1 0 0" for r in range(rows) for c in range(1, columns)]
    return "\n".join(lines) + "\n\n"


# The map export opens Kronborg's panel (place 5) and leaves the pointer on
# the 48-piece button: that tab shows the kept puzzle of the design picture
# (4:27, 19 of 48 pieces, 39 %) with a best time to beat; 150 pieces show the
# widest clock and share a button carries.
KEPT_PUZZLES = kept_block(5, 48, 16020, 19) + kept_block(5, 150, 215999, 149)
KEPT_RESULTS = "rekord 5 48 0 10260 Ada\n"


def runs(languages, all_places):
    """(name, arguments, environment, phrases each picture must show, the
    pictures checked or None for all) of every headless run."""
    out = []
    for lang in languages:
        out.append((f"{lang}/export", ["--sprog", lang, "--titelbillede", "{dir}/title.bmp",
                                       "--kortbillede", "{dir}/map.bmp"], {}, {}, None))
        # The notice of a failed save on the title picture: each reason with
        # --all, else one per language in turn (every reason in eight
        # languages; the second line, phrase 39, in every one).
        reasons = (35, 36, 37, 38)
        turn = LANGUAGES.index(lang) % len(reasons) if lang in LANGUAGES else 0
        for phrase in reasons if all_places else reasons[turn:turn + 1]:
            out.append((f"{lang}/notice{phrase}", ["--sprog", lang, "--titelbillede", "{dir}/title.bmp"],
                        {"TAVLIO_GEMMEFEJL": str(phrase)}, {"title": (phrase, 39)}, None))
        # The place panel over kept puzzles, and its "Start afresh" armed.
        out.append((f"{lang}/kept", ["--sprog", lang, "--kortbillede", "{dir}/map.bmp"],
                    {"TAVLIO_PUSLESPIL": "{dir}/puslespil.txt", "TAVLIO_RESULTATER": "{dir}/resultater.txt"},
                    {"panel": (34, 21, 32), "armed": (34, 21, 33)}, ("panel", "armed")))
        # The own pictures: the frame's label, the gallery with all 50, an
        # own picture's panel with "Remove the picture" armed, the messages.
        notices = {f"notice{p}": (p,) for p in range(43, 51)}
        out.append((f"{lang}/own", ["--sprog", lang, "--kortbillede", "{dir}/map.bmp"],
                    {"TAVLIO_EGNE_BILLEDER": "{dir}/egne"},
                    dict({"frame": (41,), "gallery": (41, 42, 52), "remove": (51, 48)}, **notices),
                    ("frame", "gallery", "remove") + tuple(notices)))
        places = range(PLACES) if all_places or lang in FULL_PLACE_LANGUAGES else LONG_NAMES
        for place in places:
            out.append((f"{lang}/start{place}", ["--test", "200", "--sted", str(place), "--brikker", "12",
                                                 "--sprog", lang], {}, {}, None))
        out.append((f"{lang}/pause", ["--test", "200", "--sted", "9", "--brikker", "12", "--sprog", lang],
                    {"TAVLIO_PAUSE": "1"}, {"f00199": (30,)}, None))
        # Completed: with name entry (the test run's empty list), and without
        # (the list full of better times): the way back to the map blinks,
        # shown from about frame 951 to 980.
        out.append((f"{lang}/name", ["--test", "1001", "--bot", "--sted", "3", "--brikker", "12",
                                     "--sprog", lang], {}, {"f01000": (23, 24, 27)}, None))
        out.append((f"{lang}/done", ["--test", "971", "--bot", "--sted", "3", "--brikker", "12",
                                     "--sprog", lang], {"TAVLIO_FULD_LISTE": "1"}, {"f00970": (23, 24, 26)}, None))
    return out


def run_one(binary, work, item, timeout):
    name, args, env_extra, expect, only = item
    d = os.path.join(work, name.replace("/", "_"))
    home = os.path.join(d, "home")
    os.makedirs(os.path.join(home, ".local/share/tavlio"), exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=home, TAVLIO_TEGNLOG=os.path.join(d, "log.txt"))
    for v in ("TAVLIO_HVER", "TAVLIO_NAVN", "TAVLIO_PAUSE", "TAVLIO_FULD_LISTE", "TAVLIO_PUSLESPIL",
              "TAVLIO_RESULTATER", "TAVLIO_GEMMEFEJL", "TAVLIO_EGNE_BILLEDER"):
        env.pop(v, None)
    env.update({k: v.replace("{dir}", d) for k, v in env_extra.items()})
    if "TAVLIO_PUSLESPIL" in env_extra:
        with open(os.path.join(d, "puslespil.txt"), "w") as f:
            f.write(KEPT_PUZZLES)
        with open(os.path.join(d, "resultater.txt"), "w") as f:
            f.write(KEPT_RESULTS)
    if "TAVLIO_EGNE_BILLEDER" in env_extra:
        # As many stored copies as are kept at most; empty files draw as
        # grey pictures, which is all the lettering needs.
        os.makedirs(os.path.join(d, "egne"), exist_ok=True)
        for n in range(1, 51):
            open(os.path.join(d, "egne", f"billede_{n:04d}.jpg"), "w").close()
    args = [a.replace("{dir}", d) for a in args]
    if "--test" in args:
        args += ["--ud", d]
    # A run that crashes or hangs part-way fails however good the pictures
    # it logged before.
    problem = None
    try:
        status = subprocess.run([binary] + args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                check=False, timeout=timeout).returncode
        if status < 0:
            problem = f"the game was ended by signal {-status}"
        elif status != 0:
            problem = f"the game exited with status {status}"
    except subprocess.TimeoutExpired:
        problem = f"the game did not finish within {timeout:g} s"
    try:
        with open(os.path.join(d, "log.txt")) as f:
            lines = f.read().splitlines()
    except OSError:
        return name, None, expect, problem
    pictures = parse(lines)
    return name, [p for p in pictures if only is None or p["label"] in only] if pictures else None, expect, problem


def parse(lines):
    """Pictures of the log: label -> list of items in drawing order."""
    pictures, current = [], None
    for line in lines:
        w = line.split()
        if w[0] == "picture":
            current = {"label": w[1], "items": []}
            pictures.append(current)
        elif current is None:
            continue
        elif w[0] == "box":
            current["items"].append(("box", tuple(map(float, w[1:5])), int(w[6])))
        elif w[0] == "sprite":
            current["items"].append(("sprite", tuple(map(float, w[1:5])), 0))
        elif w[0] == "text":
            ink = tuple(map(float, w[2:6]))
            anchor = ((ink[0] + ink[2]) / 2, float(w[8]))
            current["items"].append(("text", ink, int(w[1]), anchor))
    return pictures


def overlap(a, b, gap):
    return a[0] < b[2] + gap and b[0] < a[2] + gap and a[1] < b[3] + gap and b[1] < a[3] + gap


def covers(box, ink):
    return box[0] <= ink[0] and box[1] <= ink[1] and ink[2] <= box[2] and ink[3] <= box[3]


def inside(p, box):
    return box[0] <= p[0] <= box[2] and box[1] <= p[1] <= box[3]


def describe(item):
    ink = ", ".join(f"{v:.0f}" for v in item[1])
    what = f"phrase {item[2]}" if item[2] >= 0 else "text"
    return f"{what} ({ink})"


def check_picture(pic):
    items = pic["items"]
    found = []
    # A text wholly under an opaque box drawn after it is not seen.
    texts = [(i, it) for i, it in enumerate(items) if it[0] == "text" and not any(
        b[0] == "box" and b[2] >= OPAQUE and covers(b[1], it[1]) for b in items[i + 1:])]
    home = {}
    for i, t in texts:
        home[i] = None
        for j in range(i - 1, -1, -1):
            it = items[j]
            if it[0] == "box" and it[1][3] - it[1][1] >= MIN_BOX_HEIGHT and inside(t[3], it[1]):
                home[i] = j
                break
    for i, t in texts:
        ink = t[1]
        h = home[i]
        if h is not None:
            b = items[h][1]
            m = BOX_MARGIN
            if ink[0] < b[0] + m or ink[1] < b[1] + m or ink[2] > b[2] - m or ink[3] > b[3] - m:
                found.append(f"{describe(t)} leaves its box ({', '.join(f'{v:.0f}' for v in b)})")
        for j, it in enumerate(items):
            # Boxes drawn before the text's own box lie under it, hidden.
            hidden = h is not None and j < h
            if (it[0] == "box" and it[2] >= OPAQUE and not hidden and not inside(t[3], it[1])
                    and overlap(ink, it[1], 0)):
                found.append(f"{describe(t)} runs into the box ({', '.join(f'{v:.0f}' for v in it[1])})")
            elif it[0] == "sprite" and overlap(ink, it[1], SPRITE_GAP):
                # A text on a label box drawn over the sprite may lie on it.
                if h is not None and h > j:
                    continue
                found.append(f"{describe(t)} touches a sprite ({', '.join(f'{v:.0f}' for v in it[1])})")
    for a in range(len(texts)):
        for b in range(a + 1, len(texts)):
            (i, s), (j, t) = texts[a], texts[b]
            if not overlap(s[1], t[1], TEXT_GAP):
                continue
            # The later text sits on a box drawn over the earlier one.
            if home[j] is not None and home[j] > i:
                continue
            found.append(f"{describe(s)} touches {describe(t)}")
    return found


def main():
    argv = sys.argv[1:]
    if not argv:
        print(__doc__)
        return 2
    binary = os.path.abspath(argv[0])
    all_places = "--all" in argv
    jobs = int(argv[argv.index("--jobs") + 1]) if "--jobs" in argv else os.cpu_count() or 2
    timeout = float(argv[argv.index("--timeout") + 1]) if "--timeout" in argv else 120.0
    languages = LANGUAGES
    if "--languages" in argv:
        languages = argv[argv.index("--languages") + 1].split(",")
    failures = 0
    checked = 0
    with tempfile.TemporaryDirectory() as work:
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            results = list(pool.map(lambda it: run_one(binary, work, it, timeout), runs(languages, all_places)))
    for name, pictures, expect, problem in results:
        if problem:
            print(f"{name}: {problem}")
            failures += 1
        if pictures is None:
            print(f"{name}: nothing drawn")
            failures += 1
            continue
        for label, phrases in expect.items():
            shown = {it[2] for pic in pictures if pic["label"] == label for it in pic["items"] if it[0] == "text"}
            missing = [str(p) for p in phrases if p not in shown]
            if missing:
                print(f"{name} {label}: phrases {', '.join(missing)} not shown")
                failures += 1
        for pic in pictures:
            checked += 1
            for f in check_picture(pic):
                print(f"{name} {pic['label']}: {f}")
                failures += 1
    print(f"{checked} pictures of {len(results)} runs in {len(languages)} languages checked, "
          f"{failures} findings")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
