#!/usr/bin/env bash
# The Flatpak manifest: flatpak-builder reads it without an unknown property,
# it names the application id, command and icon of the desktop entry, builds
# stb_image from a fixed commit where the game's build looks for it, and
# builds this source tree without tests, benchmarks or bakers.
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
import json, os, re, sys
m = json.load(open(sys.argv[1]))
src = sys.argv[2]
entry = open(os.path.join(src, "desktop", "dk.tavlio.Tavlio.desktop"), encoding="utf-8").read()
field = lambda k: re.search("^%s=(.*)$" % k, entry, re.M).group(1)
mods = {mod["name"]: mod for mod in m["modules"]}
stb, game = mods.get("stb", {}), mods.get("tavlio", {})
checks = [
    ("application id is the desktop entry's icon name", m.get("id") == field("Icon")),
    ("command is the desktop entry's Exec", m.get("command") == field("Exec").split()[0]),
    ("freedesktop runtime and SDK", m.get("runtime") == "org.freedesktop.Platform" and m.get("sdk") == "org.freedesktop.Sdk"),
    ("stb before the game", list(mods)[-1] == "tavlio" and "stb" in mods),
    ("stb from a fixed commit", any(re.fullmatch("[0-9a-f]{40}", s.get("commit", "")) for s in stb.get("sources", []))),
    ("stb_image.h where find_path looks (include/stb)", any("/app/include/stb" in c and "stb_image.h" in c for c in stb.get("build-commands", []))),
    ("game built with CMake", game.get("buildsystem") in ("cmake", "cmake-ninja")),
    ("no tests, benchmarks or bakers", all("-DTAVLIO_%s=OFF" % o in game.get("config-opts", []) for o in ("TESTS", "BENCH", "TOOLS"))),
    ("game source is this tree", any(s.get("type") == "dir" and os.path.isfile(os.path.join(src, "flatpak", s["path"], "CMakeLists.txt")) for s in game.get("sources", []))),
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
