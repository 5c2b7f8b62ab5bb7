#!/usr/bin/env bash
# The Flatpak manifest: flatpak-builder reads it without an unknown property,
# it names the application id, command and icon of the desktop entry, takes
# stb_image as one file of a fixed commit with its checksum (the header
# Debian's libstb-dev ships, where that is installed) and puts it where the
# game's build looks for it, and builds the game from a source Flathub takes
# (a git URL at the tag of this version) without tests, benchmarks or bakers.
set -u
src=$2
for tool in flatpak-builder python3; do
  command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
done
manifest=$src/flatpak/dk.tavlio.Tavlio.yml
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! flatpak-builder --show-manifest "$manifest" >"$work/manifest.json" 2>"$work/err" || [ -s "$work/err" ]; then
  echo "FAIL: flatpak-builder --show-manifest: $(cat "$work/err")"; exit 1
fi
python3 - "$work/manifest.json" "$src" <<'PY'
import hashlib, json, os, re, sys
m = json.load(open(sys.argv[1]))
src = sys.argv[2]
version = re.search(r"^project\(tavlio VERSION ([0-9.]+)", open(os.path.join(src, "CMakeLists.txt")).read(), re.M).group(1)
debian_stb = "/usr/include/stb/stb_image.h"
entry = open(os.path.join(src, "desktop", "dk.tavlio.Tavlio.desktop"), encoding="utf-8").read()
field = lambda k: re.search("^%s=(.*)$" % k, entry, re.M).group(1)
mods = {mod["name"]: mod for mod in m["modules"]}
stb, game = mods.get("stb", {}), mods.get("tavlio", {})
checks = [
    ("application id is the desktop entry's icon name", m.get("id") == field("Icon")),
    ("command is the desktop entry's Exec", m.get("command") == field("Exec").split()[0]),
    ("freedesktop runtime and SDK", m.get("runtime") == "org.freedesktop.Platform" and m.get("sdk") == "org.freedesktop.Sdk"),
    ("stb before the game", list(mods)[-1] == "tavlio" and "stb" in mods),
    ("stb_image.h as one file of a fixed commit, with its sha256",
     [s.get("type") for s in stb.get("sources", [])] == ["file"] and
     all(re.search("/[0-9a-f]{40}/stb_image\\.h$", s.get("url", "")) and re.fullmatch("[0-9a-f]{64}", s.get("sha256", ""))
         for s in stb.get("sources", []))),
    ("stb_image.h is the one of Debian's libstb-dev (sha256)",
     not os.path.isfile(debian_stb) or
     all(s.get("sha256") == hashlib.sha256(open(debian_stb, "rb").read()).hexdigest() for s in stb.get("sources", []))),
    ("stb_image.h where find_path looks (include/stb)", any("/app/include/stb" in c and "stb_image.h" in c for c in stb.get("build-commands", []))),
    ("game built with CMake", game.get("buildsystem") in ("cmake", "cmake-ninja")),
    ("no tests, benchmarks or bakers", all("-DTAVLIO_%s=OFF" % o in game.get("config-opts", []) for o in ("TESTS", "BENCH", "TOOLS"))),
    ("game from a git URL at the tag v%s" % version,
     [(s.get("type"), s.get("url", "")[:8], s.get("tag")) for s in game.get("sources", [])] == [("git", "https://", "v" + version)]),
    ("a display and sound", {"--socket=wayland", "--socket=fallback-x11", "--socket=pulseaudio"} <= set(m.get("finish-args", []))),
    ("no access to the home folder", not any(a.startswith("--filesystem") for a in m.get("finish-args", []))),
]
bad = [name for name, ok in checks if not ok]
for name in bad:
    print("FAIL: " + name)
sys.exit(1 if bad else 0)
PY
rc=$?
[ $rc -eq 0 ] && echo ok
exit $rc
