"""A small RGBA canvas with anti-aliased shapes and a PNG writer (standard library only)."""
import math
import struct
import zlib


def write_png(path, width, height, pixels, alpha=True):
    """pixels: list of (r, g, b, a) tuples in 0..255, row by row."""
    channels = 4 if alpha else 3
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            p = pixels[y * width + x]
            raw.extend(p[:channels])

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if alpha else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def rgb(value, a=255):
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, a)


def shade(colour, factor):
    r, g, b, a = colour
    if factor < 1:
        return (int(r * factor), int(g * factor), int(b * factor), a)
    t = factor - 1
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


class Canvas:
    SAMPLES = 4  # per axis, for coverage

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.px = [list(map(float, fill)) for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        d = self.px[y * self.width + x]
        sa = colour[3] / 255.0 * min(coverage, 1.0)
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        for i in range(3):
            d[i] = (colour[i] * sa + d[i] * da * (1 - sa)) / oa
        d[3] = oa * 255.0

    def fill(self, inside, bbox, colour):
        """Fills the points where inside(x, y) holds, within bbox (x0, y0, x1, y1)."""
        n = self.SAMPLES
        x0, y0, x1, y1 = bbox
        for py in range(max(0, int(math.floor(y0))), min(self.height, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(math.floor(x0))), min(self.width, int(math.ceil(x1)) + 1)):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(px + (sx + 0.5) / n, py + (sy + 0.5) / n):
                            hits += 1
                if hits:
                    self.blend(px, py, colour, hits / (n * n))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                  (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1), colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def line(self, points, width, colour):
        """A polyline of round-capped segments."""
        r = width / 2.0
        segs = list(zip(points, points[1:])) or [(points[0], points[0])]
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            for (ax, ay), (bx, by) in segs:
                dx, dy = bx - ax, by - ay
                ll = dx * dx + dy * dy
                t = 0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
                ex, ey = ax + t * dx - x, ay + t * dy - y
                if ex * ex + ey * ey <= r * r:
                    return True
            return False

        self.fill(inside, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r), colour)

    def round_rect(self, x, y, w, h, radius, colour):
        def inside(px, py):
            qx = min(max(px, x + radius), x + w - radius)
            qy = min(max(py, y + radius), y + h - radius)
            return (px - qx) ** 2 + (py - qy) ** 2 <= radius * radius and x <= px <= x + w and y <= py <= y + h

        self.fill(inside, (x, y, x + w, y + h), colour)

    def rect(self, x, y, w, h, colour):
        for py in range(y, y + h):
            for px in range(x, x + w):
                self.blend(px, py, colour, 1.0)

    def pixels(self):
        return [tuple(int(round(max(0.0, min(255.0, c)))) for c in p) for p in self.px]

    def save(self, path, alpha=True):
        write_png(path, self.width, self.height, self.pixels(), alpha)


def arc(cx, cy, rx, ry, a0, a1, steps=16):
    """Points along an elliptic arc, angles in degrees (0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Stroke letters in a unit box (x 0..1, y 0..1 from cap height to baseline); each a list of polylines.
LETTERS = {
    "T": [[(0, 0), (1, 0)], [(0.5, 0), (0.5, 1)]],
    "a": [arc(0.45, 0.72, 0.4, 0.28, 0, 360, 20), [(0.85, 0.42), (0.85, 1)]],
    "r": [[(0.15, 0.42), (0.15, 1)], arc(0.55, 0.68, 0.4, 0.26, 180, 290, 10)],
    "v": [[(0.05, 0.42), (0.5, 1), (0.95, 0.42)]],
    "i": [[(0.5, 0.45), (0.5, 1)], [(0.5, 0.18), (0.5, 0.2)]],
    "k": [[(0.15, 0), (0.15, 1)], [(0.85, 0.4), (0.15, 0.75)], [(0.4, 0.62), (0.9, 1)]],
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.22, 0.6), (0.78, 0.6)]],
    "B": [[(0.1, 0), (0.1, 1)], [(0.1, 0)] + arc(0.55, 0.24, 0.35, 0.24, -90, 90, 10) + [(0.1, 0.48)],
          [(0.1, 0.48)] + arc(0.58, 0.74, 0.38, 0.26, -90, 90, 10) + [(0.1, 1)]],
    "C": [arc(0.55, 0.5, 0.45, 0.5, 40, 320, 20)],
    "X": [[(0, 0), (1, 1)], [(1, 0), (0, 1)]],
    "Y": [[(0, 0), (0.5, 0.5), (1, 0)], [(0.5, 0.5), (0.5, 1)]],
}


def draw_text(canvas, text, x, y, height, stroke, colour, advance=0.9, wobble=0.0):
    """Stroked letters; wobble shifts points a little for a hand-drawn look."""
    w = height * 0.62
    for k, ch in enumerate(text):
        for stroke_points in LETTERS[ch]:
            pts = []
            for i, (px, py) in enumerate(stroke_points):
                jx = wobble * math.sin(7.1 * i + 3.3 * k)
                jy = wobble * math.cos(5.3 * i + 1.7 * k)
                pts.append((x + px * w + jx, y + py * height + jy))
            canvas.line(pts, stroke, colour)
        x += w * advance + stroke
