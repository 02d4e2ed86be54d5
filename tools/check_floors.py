#!/usr/bin/env python3
"""Lists the include arrows inside velder/ that run against the floors the README gives.

Each folder of velder/ and each class at its root is a unit; every unit stands on a floor, and a
file may include only headers of units on its own floor or below. A few pairs of units whose
registered members name each other may see each other whatever their floors (KEPT). Exits 1 when an
arrow outside those pairs runs upwards or two folders include each other."""
import os
import re
import sys

# Bottom to top; a unit is a folder of velder/ or a root file without its extension.
FLOORS = [
    ["VwG.h", "util"],
    ["math", "input"],
    ["graphics"],
    ["VwBasic", "VwCamera", "VwCameraFollowStyle", "group", "VwObject", "VwSprite", "animation"],
    ["tile", "objectUtil", "tweens", "effects"],
    ["VwState", "VwSubState", "VwBGSprite"],
    ["system"],
    ["text", "VwGame"],
    ["VwGSetup"],
]
KEPT = {
    frozenset(("VwBasic", "VwCamera")),
    frozenset(("VwCamera", "VwObject")),
    frozenset(("graphics", "VwCamera")),
    frozenset(("VwSprite", "animation")),
    frozenset(("VwState", "VwSubState")),
}


def unit_of(path):
    rel = os.path.relpath(path, "velder")
    parts = rel.split(os.sep)
    if len(parts) > 1:
        return parts[0]
    name = parts[0]
    return "VwG.h" if name == "VwG.h" else os.path.splitext(name)[0]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    os.chdir(root)
    floor = {u: i for i, units in enumerate(FLOORS) for u in units}
    arrows = {}
    for dirpath, _, files in os.walk("velder"):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, f)
            src = unit_of(path)
            for line in open(path, encoding="utf-8"):
                m = re.match(r'#include "velder/([^"]+)"', line)
                if not m:
                    continue
                dst = unit_of(os.path.join("velder", m.group(1)))
                if dst != src:
                    arrows.setdefault((src, dst), []).append(path)
    bad = 0
    for (src, dst), paths in sorted(arrows.items()):
        if src not in floor or dst not in floor:
            print(f"unplaced: {src} -> {dst} ({paths[0]})")
            bad += 1
        elif floor[dst] > floor[src] and frozenset((src, dst)) not in KEPT:
            print(f"upwards: {src} -> {dst}: {', '.join(sorted(set(paths)))}")
            bad += 1
    folders = {u for u in floor if "." not in u and not u.startswith("Vw")}
    for (src, dst) in arrows:
        if src in folders and dst in folders and src < dst and (dst, src) in arrows:
            print(f"cycle: {src} <-> {dst}")
            bad += 1
    kept = sum(1 for (s, d) in arrows if floor.get(d, 0) > floor.get(s, 0) and frozenset((s, d)) in KEPT)
    print(f"{len(arrows)} arrows between units, {kept} kept pairs upwards, {bad} against the floors")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
