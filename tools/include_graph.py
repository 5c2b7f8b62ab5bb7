#!/usr/bin/env python3
"""Prints the include graph of the game's sources and fails on a cycle.

A module is a header and its .cpp (app/loop.h with app/loop.cpp); a folder
is the first part of the path (app, draw, puzzle, screens, sound, text).
An edge A -> B means a file of A includes a header of B. Included data
files (.inc) belong to the module that includes them.

    python3 tools/include_graph.py [SOURCE_DIR] [--known "a/x a/y" ...]

Prints the folders with their edges, in layers from the bottom (a folder
needs only those in the layers below it), then every module's edges, then
each cycle: a set of modules or folders that reach one another. Exits with
1 when there is a cycle, unless that exact set was named with --known.
"""

import os
import re
import sys

FOLDERS = ("app", "data", "draw", "puzzle", "screens", "sound", "text")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def module_of(path):
    return os.path.splitext(path)[0]


def read_graph(root):
    """Module edges: {module: set of modules it includes}."""
    edges = {}
    for folder in FOLDERS:
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                mod = module_of(path)
                if path == "app/main.cpp":
                    mod = "app/main"
                edges.setdefault(mod, set())
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    if target.endswith(".inc"):
                        continue
                    if not os.path.exists(os.path.join(root, target)):
                        continue  # a system or generated header
                    other = module_of(target)
                    if other != mod:
                        edges[mod].add(other)
    return edges


def folder_graph(edges):
    folders = {}
    for mod, targets in edges.items():
        a = mod.split("/")[0]
        folders.setdefault(a, set())
        for t in targets:
            b = t.split("/")[0]
            if b != a:
                folders[a].add(b)
    return folders


def cycles(graph):
    """Strongly connected components of more than one node (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return sorted(found)


def layers(graph):
    """Nodes in layers from the bottom; None when there is a cycle."""
    placed, result = set(), []
    while len(placed) < len(graph):
        layer = sorted(v for v in graph if v not in placed and graph[v] <= placed)
        if not layer:
            return None
        result.append(layer)
        placed.update(layer)
    return result


def main(argv):
    root = "."
    known = []
    args = iter(argv)
    for arg in args:
        if arg == "--known":
            known.append(sorted(next(args).split()))
        else:
            root = arg
    edges = read_graph(root)
    folders = folder_graph(edges)

    print("folders:")
    for f in sorted(folders):
        print(f"  {f} -> {' '.join(sorted(folders[f])) or '(nothing)'}")
    order = layers(folders)
    if order:
        print("folder layers, bottom first: " + " | ".join(" ".join(layer) for layer in order))
    print("modules:")
    for m in sorted(edges):
        print(f"  {m} -> {' '.join(sorted(edges[m])) or '(nothing)'}")

    failed = False
    found = [("folder", c) for c in cycles(folders)] + [("module", c) for c in cycles(edges)]
    for kind, comp in found:
        if comp in known:
            print(f"known {kind} cycle: {' '.join(comp)}")
        else:
            print(f"{kind} cycle: {' '.join(comp)}")
            failed = True
    if not found:
        print("no cycles")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
