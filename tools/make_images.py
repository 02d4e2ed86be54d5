#!/usr/bin/env python3
"""Draws every embedded image of the game and the engine."""
import math
import os
import sys

from canvas import Canvas, arc, draw_text, rgb, shade

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLASSES = "velder/images/classes"  # one file per embedded engine class, named by its dotted class
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)


def out(relative):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def bug_frame(c, ox, colour, face):
    """A round creature with six short legs, in a 54 x 48 cell."""
    cx, cy, r = ox + 27, 22, 16
    dark = shade(colour, 0.55)
    for side in (-1, 1):
        for k, dy in enumerate((-6, 2, 10)):
            x0 = cx + side * (r - 4)
            c.line([(x0, cy + dy), (x0 + side * 8, cy + dy + 4 + k), (x0 + side * 10, cy + dy + 9 + k)], 3, dark)
    c.circle(cx, cy, r + 1.5, dark)
    c.circle(cx, cy, r, colour)
    c.circle(cx - 5, cy - 6, 6, shade(colour, 1.35))  # shine
    c.circle(cx, cy, r - 1, (colour[0], colour[1], colour[2], 60))
    eye_dx, eye_r, pupil_dy, mouth = face
    for side in (-1, 1):
        c.circle(cx + side * eye_dx, cy - 4, eye_r, WHITE)
        c.circle(cx + side * eye_dx + side * 0.8, cy - 4 + pupil_dy, eye_r * 0.5, BLACK)
    mouth(c, cx, cy, dark)
    c.line([(cx - 5, cy - r + 1), (cx - 9, cy - r - 5)], 1.6, dark)  # antennae
    c.line([(cx + 5, cy - r + 1), (cx + 9, cy - r - 5)], 1.6, dark)
    c.circle(cx - 9, cy - r - 5, 1.8, dark)
    c.circle(cx + 9, cy - r - 5, 1.8, dark)


def smile(c, cx, cy, col):
    c.line(arc(cx, cy + 4, 6, 4, 20, 160, 10), 1.8, col)


def grin(c, cx, cy, col):
    c.polygon(arc(cx, cy + 4, 7, 6, 0, 180, 12), col)
    c.rect(int(cx - 4), int(cy + 4), 3, 2, WHITE)
    c.rect(int(cx + 1), int(cy + 4), 3, 2, WHITE)


def frown(c, cx, cy, col):
    c.line(arc(cx, cy + 10, 6, 4, 200, 340, 10), 1.8, col)


def fangs(c, cx, cy, col):
    c.line([(cx - 7, cy + 5), (cx + 7, cy + 5)], 1.8, col)
    c.polygon([(cx - 5, cy + 5), (cx - 3, cy + 5), (cx - 4, cy + 9)], WHITE)
    c.polygon([(cx + 3, cy + 5), (cx + 5, cy + 5), (cx + 4, cy + 9)], WHITE)


def make_bug():
    c = Canvas(216, 48)
    colours = [rgb(0x4CC94C), rgb(0x3F7FE8), rgb(0xF2D22E), rgb(0x9B4FD6)]
    faces = [(6, 4.0, 0, smile), (5, 4.5, 1, grin), (6, 3.5, -1, frown), (7, 4.0, 1.2, fangs)]
    for i in range(4):
        bug_frame(c, i * 54, colours[i], faces[i])
    c.save(out("assets/images/bug.png"))


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def make_star():
    c = Canvas(128, 64)
    for f in range(2):
        cx, cy = f * 64 + 32, 34
        c.polygon(star_points(cx, cy, 31, 14), rgb(0xE08A00))
        c.polygon(star_points(cx, cy, 28, 12.5), rgb(0xFFD21F))
        c.polygon(star_points(cx - 2, cy - 2, 18, 8), rgb(0xFFE773))
        # sunglasses
        for side in (-1, 1):
            c.round_rect(cx + side * 7 - 6, cy - 6, 12, 8, 3, (20, 20, 30, 255))
            c.line([(cx + side * 7 - 3, cy - 4), (cx + side * 7, cy - 4)], 1.2, (120, 120, 150, 255))
        c.line([(cx - 2, cy - 4), (cx + 2, cy - 4)], 1.5, (20, 20, 30, 255))
        if f == 0:
            c.polygon(arc(cx, cy + 5, 8, 6, 0, 180, 14), (120, 40, 10, 255))
            c.rect(cx - 6, cy + 5, 12, 2, WHITE)
        else:
            c.line([(cx - 7, cy + 10), (cx - 4, cy + 8), (cx - 1, cy + 10), (cx + 2, cy + 8), (cx + 5, cy + 10),
                    (cx + 7, cy + 9)], 1.6, (120, 40, 10, 255))
            c.line([(cx - 12, cy - 11), (cx - 4, cy - 9)], 1.5, (120, 70, 0, 255))  # raised brows
            c.line([(cx + 12, cy - 11), (cx + 4, cy - 9)], 1.5, (120, 70, 0, 255))
            c.polygon([(cx + 16, cy - 10), (cx + 14, cy - 5), (cx + 16, cy - 3), (cx + 18, cy - 5)], rgb(0x7FD0FF))
    c.save(out("assets/images/star.png"))


def make_logo():
    c = Canvas(333, 263, WHITE)
    for i, (x, y, r, col) in enumerate([(40, 40, 14, 0x4CC94C), (290, 52, 11, 0x3F7FE8), (60, 215, 10, 0x9B4FD6),
                                        (280, 210, 15, 0xF2D22E)]):
        c.circle(x, y, r, rgb(col))
        c.circle(x - r * 0.3, y - r * 0.3, r * 0.35, rgb(0xFFFFFF, 120))
    c.polygon(star_points(166, 70, 26, 11), rgb(0xFFD21F))
    draw_text(c, "Tarvik", 28, 122, 64, 12, rgb(0xD05A1A), advance=0.95, wobble=1.6)
    draw_text(c, "Tarvik", 25, 119, 64, 10, rgb(0xFF8A2A), advance=0.95, wobble=1.6)
    c.line([(60, 222), (150, 216), (270, 224)], 4, rgb(0x333333))
    c.save(out("assets/images/logo.png"), alpha=False)


LOGO_PIECES = [
    (0x00B922, [(50, 13), (51, 13), (87, 50), (87, 51), (51, 87), (50, 87), (13, 51), (13, 50)]),
    (0xFFC132, [(0, 0), (25, 0), (50, 13), (13, 50), (0, 25)]),
    (0xF5274E, [(100, 0), (75, 0), (51, 13), (87, 50), (100, 25)]),
    (0x3641FF, [(0, 100), (25, 100), (50, 87), (13, 51), (0, 75)]),
    (0x04CDFB, [(100, 100), (75, 100), (51, 87), (87, 51), (100, 75)]),
]


def engine_logo(size, relative, colours=None):
    c = Canvas(size, size)
    s = size / 100.0
    for i, (col, pts) in enumerate(LOGO_PIECES):
        c.polygon([(x * s, y * s) for x, y in pts], rgb(colours[i] if colours else col))
    c.save(out(relative))


def make_button():
    # three 80 x 20 states: normal, highlighted, pressed
    c = Canvas(80, 60)
    for i, base in enumerate((0x4D6B8A, 0x6A8DB3, 0x34495E)):
        y = i * 20
        c.round_rect(0.5, y + 0.5, 79, 19, 5, rgb(0x1E2A36))
        c.round_rect(1.5, y + 1.5, 77, 17, 4, rgb(base))
        c.round_rect(3, y + 2.5, 74, 7, 3, rgb(0xFFFFFF, 50 if i != 2 else 20))
    c.save(out("velder/images/ui/button.png"))


def make_cursor():
    c = Canvas(24, 32)
    arrow = [(2, 1), (2, 25), (8, 19.5), (12.5, 29), (16.5, 27.2), (12, 18), (20, 18)]
    c.polygon([(x + 0.9, y + 1.2) for x, y in arrow], (0, 0, 0, 90))  # shadow
    c.polygon(arrow, BLACK)
    inner = [(3.6, 4.8), (3.6, 21.4), (8.4, 17.0), (13.2, 26.9), (15.0, 26.1), (10.2, 16.5), (16.3, 16.5)]
    c.polygon(inner, WHITE)
    c.save(out(CLASSES + "/velder.input.mouse._VwMouse.GraphicCursor.png"))


PAD_FRAMES = [("base", 266, 46, 84, 84), ("thumb", 266, 131, 52, 52), ("a", 0, 0, 132, 45), ("b", 0, 46, 132, 45),
              ("c", 0, 92, 132, 45), ("down", 0, 138, 132, 45), ("left", 133, 0, 132, 45),
              ("right", 133, 46, 132, 45), ("up", 133, 92, 132, 45), ("x", 266, 0, 132, 45),
              ("y", 133, 138, 132, 45)]


def make_virtual_pad():
    c = Canvas(399, 183)
    letters = {"a": "A", "b": "B", "c": "C", "x": "X", "y": "Y"}
    arrows = {"up": 0, "right": 90, "down": 180, "left": 270}
    for name, x, y, w, h in PAD_FRAMES:
        if name == "base":
            c.circle(x + w / 2, y + h / 2, w / 2 - 1, (255, 255, 255, 70))
            c.circle(x + w / 2, y + h / 2, w / 2 - 5, (40, 40, 60, 110))
        elif name == "thumb":
            c.circle(x + w / 2, y + h / 2, w / 2 - 1, (255, 255, 255, 200))
            c.circle(x + w / 2 - 4, y + h / 2 - 4, w / 4, (255, 255, 255, 120))
        else:
            c.round_rect(x + 1, y + 1, w - 2, h - 2, 12, (255, 255, 255, 90))
            c.round_rect(x + 4, y + 4, w - 8, h - 8, 9, (30, 30, 50, 140))
            if name in letters:
                draw_text(c, letters[name], x + w / 2 - 9, y + 11, 23, 4, WHITE)
            else:
                a = math.radians(arrows[name])
                cx, cy = x + w / 2, y + h / 2
                pts = [(0, -14), (12, 6), (4, 6), (4, 14), (-4, 14), (-4, 6), (-12, 6)]
                c.polygon([(cx + px * math.cos(a) - py * math.sin(a) * 0.9,
                            cy + (px * math.sin(a) + py * math.cos(a)) * 0.9) for px, py in pts], WHITE)
    c.save(out(CLASSES + "/velder.system.GraphicVirtualInput.png"))
    with open(out(CLASSES + "/velder.system.VirtualInputData.txt"), "wb") as f:
        for name, x, y, w, h in PAD_FRAMES:
            f.write(f"{name} = {x} {y} {w} {h}\r\n".encode())


def icon(name, size, draw):
    c = Canvas(size, size)
    draw(c)
    c.save(out(f"{CLASSES}/{name}.png"))


NEAR_WHITE = (245, 245, 245, 255)


def debug_icons():
    g = "velder.system.debug."
    icon(g + "GraphicInteractive", 11, lambda c: (c.line([(2, 9), (8, 3)], 2.4, WHITE),
                                                  c.line([(8, 3), (9.5, 1.5)], 2.4, (170, 170, 170, 255)),
                                                  c.polygon([(0.5, 10.5), (1.2, 7.6), (3.4, 9.8)], WHITE)))
    icon(g + "GraphicCloseButton", 8, lambda c: (c.line([(1, 1), (7, 7)], 1.6, WHITE), c.line([(7, 1), (1, 7)], 1.6, WHITE)))
    icon(g + "GraphicArrowRight", 11, lambda c: c.polygon([(3, 1), (9.5, 5.5), (3, 10)], WHITE))
    icon(g + "GraphicArrowLeft", 11, lambda c: c.polygon([(8, 1), (1.5, 5.5), (8, 10)], WHITE))
    icon(g + "GraphicConsole", 11, lambda c: c.line([(2, 2), (7, 5.5), (2, 9)], 1.8, WHITE))
    icon(g + "GraphicBitmapLog", 11, lambda c: c.line([(1.5, 9.5), (3, 7), (5, 7), (7, 4.5), (9.5, 1.5)], 2.2, WHITE))
    icon(g + "GraphicWatch", 11, lambda c: (c.line(arc(5, 4, 3, 3, 0, 360, 16), 1.5, WHITE),
                                            c.line([(8, 4), (8, 7), (6.5, 9.8)], 1.5, WHITE)))
    icon(g + "GraphicStats", 11, lambda c: (c.rect(1, 7, 2, 3, WHITE), c.rect(4, 4, 2, 6, WHITE), c.rect(7, 1, 2, 9, WHITE)))
    icon(g + "GraphicLog", 11, lambda c: [c.rect(1, y, 9 if y % 4 == 1 else 7, 1, WHITE) for y in (1, 3, 5, 7, 9)])

    def cube(c):
        for pts in ([(1.5, 3.5), (7.5, 3.5), (7.5, 9.5), (1.5, 9.5), (1.5, 3.5)],
                    [(1.5, 3.5), (3.5, 1.5), (9.5, 1.5), (7.5, 3.5)], [(9.5, 1.5), (9.5, 7.5), (7.5, 9.5)]):
            c.line(pts, 1.0, WHITE)

    icon(g + "_VwDebugger.GraphicDrawDebug", 11, cube)
    icon(g + "_VwDebugger.GraphicVelder", 12,
         lambda c: [c.polygon([(x * 0.12, y * 0.12) for x, y in pts], rgb(col))
                    for col, (_, pts) in zip((0x1FA35A, 0x2EC27E, 0x17806E, 0x0E9C9C, 0x3FD1B5), LOGO_PIECES)])

    def corners(c, outwards):
        for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            tip = (0.5 + sx * 9, 0.5 + sy * 9)
            inner = (3.8 + sx * 2.4, 3.8 + sy * 2.4)
            head, tail = (tip, inner) if outwards else (inner, tip)
            dx, dy = (1 if head[0] < 5 else -1), (1 if head[1] < 5 else -1)
            c.line([tail, head], 1.2, WHITE)
            c.polygon([head, (head[0] + dx * 3.2, head[1]), (head[0], head[1] + dy * 3.2)], WHITE)

    icon(g + "stats._Stats.GraphicMaximizeButton", 10, lambda c: corners(c, True))
    icon(g + "stats._Stats.GraphicMinimizeButton", 10, lambda c: corners(c, False))
    t = g + "interaction.tools."
    icon(t + "GraphicCursorCross", 11, lambda c: (c.rect(5, 0, 1, 11, WHITE), c.rect(0, 5, 11, 1, WHITE)))

    def mover(c):
        c.rect(5, 1, 1, 9, WHITE)
        c.rect(1, 5, 9, 1, WHITE)
        for pts in ([(5.5, 0), (3, 2.5), (8, 2.5)], [(5.5, 11), (3, 8.5), (8, 8.5)],
                    [(0, 5.5), (2.5, 3), (2.5, 8)], [(11, 5.5), (8.5, 3), (8.5, 8)]):
            c.polygon(pts, WHITE)

    icon(t + "GraphicMoverTool", 11, mover)
    icon(t + "GraphicEraserTool", 11, lambda c: (c.polygon([(1, 7), (6, 2), (10, 6), (5, 11)], NEAR_WHITE),
                                                 c.polygon([(1, 7), (3.5, 4.5), (7.5, 8.5), (5, 11)], (200, 200, 205, 255))))

    def handle(c):
        for y in range(10):
            for x in range(10):
                if x + y >= 9:
                    colour = (255, 255, 255, 166) if ((x - y) // 2) % 2 == 0 else (0, 0, 0, 166)
                    c.blend(x, y, colour, 1.0)

    icon(g + "_Window.GraphicWindowHandle", 10, handle)


def placeholders():
    for p in ("assets/data/data-goes-here.txt", "assets/images/images-go-here.txt",
              "assets/music/music-goes-here.txt", "assets/sounds/sounds-go-here.txt"):
        open(out(p), "wb").close()


def main():
    placeholders()
    make_bug()
    make_star()
    make_logo()
    engine_logo(100, CLASSES + "/velder.system.GraphicLogo.png")
    engine_logo(16, "velder/images/logo/default.png")
    make_button()
    make_cursor()
    make_virtual_pad()
    debug_icons()
    return 0


if __name__ == "__main__":
    sys.exit(main())
