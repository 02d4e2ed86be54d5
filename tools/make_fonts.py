#!/usr/bin/env python3
"""Takes the engine's two fonts from Debian's free font packages, renames their family to the
names the engine asks for, and copies them in with their licence files.
Needs apt-get and dpkg-deb (run on Debian)."""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (package, font file inside it, family name, target file)
FONTS = [
    ("fonts-atarismall", "AtariSmall.ttf", "Nokia Cellphone FC Small", "nokiafc22"),
    ("fonts-liberation2", "LiberationSans-Regular.ttf", "Monsterrat", "monsterrat"),
]


def checksum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def name_table(family):
    """Family (1, 16), subfamily (2), full name (4) and PostScript name (6) for Mac Roman and Windows Unicode."""
    values = {1: family, 2: "Regular", 4: family, 6: family.replace(" ", "") + "-Regular", 16: family}
    records = []
    for nid, text in values.items():
        records.append((1, 0, 0, nid, text.encode("mac_roman")))
        records.append((3, 1, 0x409, nid, text.encode("utf-16-be")))
    records.sort()
    header_size = 6 + 12 * len(records)
    strings = b""
    out = struct.pack(">HHH", 0, len(records), header_size)
    for platform, encoding, language, nid, raw in records:
        out += struct.pack(">HHHHHH", platform, encoding, language, nid, len(raw), len(strings))
        strings += raw
    return out + strings


def rename(data, family):
    _, count = struct.unpack(">IH", data[:6])
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
        tables[tag] = bytearray(data[offset: offset + length])
    tables[b"name"] = bytearray(name_table(family))
    tables[b"head"][8:12] = b"\0\0\0\0"
    tags = sorted(tables)
    n = len(tags)
    power = 1
    while power * 2 <= n:
        power *= 2
    header = struct.pack(">IHHHH", 0x00010000, n, power * 16, power.bit_length() - 1, n * 16 - power * 16)
    offset = 12 + 16 * n
    directory, body = b"", b""
    for tag in tags:
        t = bytes(tables[tag])
        directory += struct.pack(">4sIII", tag, checksum(t), offset + len(body), len(t))
        body += t + b"\0" * (-len(t) % 4)
    font = bytearray(header + directory + body)
    head_offset = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[: tags.index(b"head")])
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8: head_offset + 12] = struct.pack(">I", adjustment)
    return bytes(font)


def main():
    target = os.path.join(ROOT, "velder/fonts")
    os.makedirs(target, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for package, filename, family, stem in FONTS:
            subprocess.run(["apt-get", "download", package], cwd=tmp, check=True)
            deb = glob.glob(os.path.join(tmp, package + "_*.deb"))[0]
            tree = os.path.join(tmp, package)
            subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
            source = glob.glob(os.path.join(tree, "usr/share/fonts/**", filename), recursive=True)[0]
            with open(source, "rb") as f:
                data = f.read()
            with open(os.path.join(target, stem + ".ttf"), "wb") as f:
                f.write(rename(data, family))
            notice = ("%s.ttf is %s from the Debian package %s, with its family renamed to \"%s\".\n"
                      "The package's copyright file follows.\n\n" % (stem, filename, package, family))
            with open(os.path.join(tree, "usr/share/doc", package, "copyright")) as f:
                notice += f.read()
            with open(os.path.join(target, "LICENSE-%s.txt" % stem), "w") as f:
                f.write(notice)
    return 0


if __name__ == "__main__":
    sys.exit(main())
