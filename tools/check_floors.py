#!/usr/bin/env python3
"""Checks the engine's floors and the architecture page that explains them.

Each folder of velder/ (or a subfolder or a class named below) is a unit, and every unit stands on a
floor. A class is its header and its source, side by side in one folder: the includes of both count
as the class's unit's, and a header whose source lies in another folder is counted as a fault, so a
class cannot climb a floor by moving its source. A file may include only headers of units on its
own floor or below, except along the kept pairs that docs/ARCHITECTURE.md lists, each with its
reason; a kept pair no arrow uses any more is a fault too, so the list stays short.

Also counted, each of which must be 0: tests outside the folder of tests/ that mirrors their class's,
engine sources that read or write a member whose name starts with an underscore through access by
name (a rename would then fail only at run time), and paths or make targets named in
docs/ARCHITECTURE.md or docs/GAME.md that do not exist. Exits 1 when anything is wrong."""
import os
import re
import sys

PAGE = "docs/ARCHITECTURE.md"
# The pages whose named files and make commands must exist, each linked from the README.
PAGES = [PAGE, "docs/GAME.md"]
# A code block's first line names its file: "// mygame/Level.cpp". The programs the page builds this
# way are its own, not folders of the tree.
PAGE_PROGRAM = re.compile(r"^```\w*\n(?://|#) ([^/\s]+)/", re.M)

# Bottom to top. A unit is a path under velder/ without extension: a folder, a subfolder, or one class.
# A file belongs to the longest unit its path starts with; a class named only in a kept pair stands on
# its folder's floor.
FLOORS = [
    ["VwG", "util"],
    ["math", "input"],
    ["graphics"],
    ["VwBasic", "VwCamera", "VwCameraFollowStyle", "group", "VwObject", "VwSprite", "animation"],
    ["tile", "objectUtil", "tweens", "effects", "input/mouse", "math/VwMath", "math/VwAngle", "math/VwVelocity"],
    ["VwState", "VwSubState", "VwBGSprite"],
    ["system"],
    ["text", "VwGame"],
    ["VwGSetup"],
]

INCLUDE = re.compile(r'#include "velder/([^"]+)"')
# "- `a`, `b` → `c`: why" keeps a -> c and b -> c; "- `a` ↔ `b`: why" keeps both ways.
KEPT_LINE = re.compile(r"^- ((?:`[^`]+`, )*`[^`]+`) (→|↔) `([^`]+)`: (.+)$")
BY_NAME = re.compile(r'(?:get|set)(?:Field|Property)ByName\([^;]*?"(_[A-Za-z0-9_]*)"')


def stem(path):
    return os.path.splitext(os.path.relpath(path, "velder"))[0].replace(os.sep, "/")


def engine_files():
    for dirpath, _, files in os.walk("velder"):
        for f in sorted(files):
            if f.endswith((".h", ".cpp")):
                yield os.path.join(dirpath, f)


def read_kept():
    """The kept pairs and their reasons, from the page's list of them."""
    kept = {}
    if not os.path.exists(PAGE):
        return kept
    items = []
    for line in open(PAGE, encoding="utf-8"):
        if line.startswith("  ") and items:
            items[-1] += " " + line.strip()  # an item's reason may run over several lines
        else:
            items.append(line.strip())
    for line in items:
        m = KEPT_LINE.match(line)
        if not m:
            continue
        dst, reason = m.group(3), m.group(4)
        for src in re.findall(r"`([^`]+)`", m.group(1)):
            kept[(src, dst)] = reason
            if m.group(2) == "↔":
                kept[(dst, src)] = reason
    return kept


class Floors:
    def __init__(self, kept):
        self.floor = {u: i for i, units in enumerate(FLOORS) for u in units}
        for pair in kept:
            for u in pair:
                if u not in self.floor and "/" in u:
                    folder = self.unit_of(u)
                    if folder in self.floor:
                        self.floor[u] = self.floor[folder]

    def unit_of(self, name):
        """The longest unit that name (a path under velder/ without extension) lies in."""
        best = None
        for u in self.floor:
            if (name == u or name.startswith(u + "/")) and (best is None or len(u) > len(best)):
                best = u
        return best or name.split("/")[0]


def classes(files):
    """Header stem -> its folder, and the sources whose header lies in another folder."""
    headers = {}
    for path in files:
        if path.endswith(".h"):
            headers.setdefault(os.path.basename(stem(path)), []).append(stem(path))
    apart = {}
    for path in files:
        if path.endswith(".cpp") and not os.path.exists(path[:-4] + ".h"):
            elsewhere = headers.get(os.path.basename(stem(path)), [])
            if len(elsewhere) == 1:
                apart[path] = elsewhere[0]
    return apart


def check_floors(kept):
    files = list(engine_files())
    floors = Floors(kept)
    apart = classes(files)
    arrows = {}
    for path in files:
        # A source apart from its header still speaks for its class.
        src = floors.unit_of(apart.get(path, stem(path)))
        for line in open(path, encoding="utf-8"):
            m = INCLUDE.match(line)
            if m:
                dst = floors.unit_of(os.path.splitext(m.group(1))[0])
                if dst != src:
                    arrows.setdefault((src, dst), set()).add(path)
    bad = 0
    for path, header in sorted(apart.items()):
        print(f"apart: {path} has its header in velder/{os.path.dirname(header)}/")
    bad += len(apart)
    for (src, dst), paths in sorted(arrows.items()):
        if src not in floors.floor or dst not in floors.floor:
            print(f"unplaced: {src} -> {dst} ({min(paths)})")
            bad += 1
        elif floors.floor[dst] > floors.floor[src] and (src, dst) not in kept:
            print(f"upwards: {src} -> {dst}: {', '.join(sorted(paths))}")
            bad += 1
    folders = {u for u in floors.floor if "/" not in u and not u.startswith("Vw")}
    for (src, dst) in arrows:
        if src in folders and dst in folders and src < dst and (dst, src) in arrows:
            print(f"cycle: {src} <-> {dst}")
            bad += 1
    def upwards(pair):
        src, dst = pair
        return pair in arrows and floors.floor.get(dst, -1) > floors.floor.get(src, -1)

    used = 0
    for pair, reason in sorted(kept.items()):
        if upwards(pair):
            used += 1
            print(f"kept: {pair[0]} -> {pair[1]}: {reason}")
        elif not upwards(pair[::-1]):
            print(f"kept but not needed: {pair[0]} -> {pair[1]} ({PAGE})")
            bad += 1
    print(f"{len(arrows)} arrows between units, {used} along kept pairs, {len(apart)} headers apart from "
          f"their source, {bad} against the floors")
    return bad


def check_by_name():
    """Engine code that reaches an underscore member by name goes round its class's types."""
    found = 0
    for path in engine_files():
        text = open(path, encoding="utf-8").read()
        for m in BY_NAME.finditer(text):
            print(f"by name: {path} reaches {m.group(1)}")
            found += 1
    print(f"{found} engine sources reaching an underscore member by name")
    return found


def check_tests():
    """A class's test sits in the folder of tests/ that mirrors the class's own."""
    headers = {}
    for path in engine_files():
        if path.endswith(".h"):
            headers.setdefault(os.path.basename(path)[:-2], set()).add(os.path.dirname(path))
    apart = 0
    for dirpath, _, files in os.walk(os.path.join("tests", "velder")):
        for f in sorted(files):
            folders = headers.get(f[: -len("Test.cpp")], set()) if f.endswith("Test.cpp") else set()
            if folders and os.path.relpath(dirpath, "tests") not in folders:
                print(f"test apart: {os.path.join(dirpath, f)} tests a class of {', '.join(sorted(folders))}/")
                apart += 1
    print(f"{apart} tests apart from the folder that mirrors their class's")
    return apart


def make_targets():
    targets = set()
    for line in open("Makefile", encoding="utf-8"):
        m = re.match(r"^([A-Za-z_.][\w.-]*(?: [\w.-]+)*):(?!=)", line)
        if m:
            targets.update(m.group(1).split())
    return targets


def check_page(page):
    """Every file the page names exists, every make command is a target, and the README links it."""
    if not os.path.exists(page):
        print(f"missing: {page}")
        return 1
    missing = 0
    if page not in open("README.md", encoding="utf-8").read():
        print(f"README.md does not link {page}")
        missing += 1
    text = open(page, encoding="utf-8").read()
    named = re.findall(r"`([^`\n]+)`", text) + re.findall(r"\]\(([^)#]+)\)", text)
    own_programs = set(PAGE_PROGRAM.findall(text))
    targets = make_targets()
    checked = 0
    for name in named:
        if name.startswith("make "):
            target = name.split()[1]
            checked += 1
            if target not in targets:
                print(f"{page}: no make target {target}")
                missing += 1
            continue
        name = name.strip('"')  # an asset's identifier is its path
        if "/" not in name or any(c in name for c in " *<~") or name.split("/")[0] in own_programs:
            continue
        path = os.path.normpath(os.path.join(os.path.dirname(page), name)) if name.startswith("..") else name
        checked += 1
        # A unit of the floors is named without velder/ and without extension.
        if not any(os.path.exists(p) for p in (path, f"velder/{path}", f"velder/{path}.h")):
            print(f"{page}: no such file {name}")
            missing += 1
    print(f"{checked} paths and commands named in {page}, {missing} missing")
    return missing


def main():
    os.chdir(sys.argv[1] if len(sys.argv) > 1 else ".")
    kept = read_kept()
    bad = check_floors(kept) + check_tests() + check_by_name() + sum(check_page(page) for page in PAGES)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
