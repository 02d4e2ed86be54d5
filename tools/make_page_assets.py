#!/usr/bin/env python3
"""Makes the files of the game docs/GAME.md builds, which its test reads from tests/docs/mygame/assets.

The pictures are pixel art from rows of characters, so every colour is exact and the game's test can
name it; the level is a CSV text of tile values."""
import os

from canvas import write_png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "tests", "docs", "mygame", "assets")

COLOURS = {
    ".": (0, 0, 0, 0),
    "g": (0x33, 0xCC, 0x66, 255),  # the player's body
    "d": (0x11, 0x66, 0x33, 255),  # its eyes and feet
    "w": (0x88, 0x77, 0x66, 255),  # a wall
    "l": (0xAA, 0x99, 0x88, 255),  # its light edge
}

# Two 8 x 8 frames side by side: the player standing and stepping.
PLAYER = [
    "..gggg....gggg..",
    ".gggggg..gggggg.",
    ".gdggdg..gdggdg.",
    ".gggggg..gggggg.",
    ".gggggg..gggggg.",
    ".gggggg..gggggg.",
    ".d....d...d..d..",
    ".d....d...d..d..",
]

# Two 8 x 8 tiles: 0 is the open floor (never drawn), 1 a wall.
TILES = [
    "........llllllll",
    "........lwwwwwww",
    "........lwwwwwww",
    "........lwwwwwww",
    "........lwwwwwww",
    "........lwwwwwww",
    "........lwwwwwww",
    "........lwwwwwww",
]


# 40 x 15 tiles: walls all round, and three inside.
LEVEL_WIDTH, LEVEL_HEIGHT = 40, 15
INNER_WALLS = [(12, range(1, 6), "column"), (20, range(9, 14), "column"), (7, range(26, 34), "row")]


def out(relative):
    path = os.path.join(FOLDER, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def draw(name, rows):
    pixels = [COLOURS[c] for row in rows for c in row]
    write_png(out(name), len(rows[0]), len(rows), pixels)


def level():
    tiles = [[0] * LEVEL_WIDTH for _ in range(LEVEL_HEIGHT)]
    for y in range(LEVEL_HEIGHT):
        for x in range(LEVEL_WIDTH):
            if x in (0, LEVEL_WIDTH - 1) or y in (0, LEVEL_HEIGHT - 1):
                tiles[y][x] = 1
    for at, span, kind in INNER_WALLS:
        for i in span:
            if kind == "column":
                tiles[i][at] = 1
            else:
                tiles[at][i] = 1
    with open(out("levels/one.csv"), "w", encoding="utf-8") as f:
        f.write("".join(",".join(map(str, row)) + "\n" for row in tiles))


def main():
    draw("images/player.png", PLAYER)
    draw("images/tiles.png", TILES)
    level()


if __name__ == "__main__":
    main()
