#!/usr/bin/env python3
"""Synthesises the game's music and the engine's sounds; encodes them with oggenc (vorbis-tools)."""
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 44100


class Track:
    """A stereo float buffer; with wrap=True, notes that run past the end continue at the start,
    so the piece loops without a seam."""

    def __init__(self, seconds, wrap=False):
        self.n = int(round(seconds * RATE))
        self.left = array.array("d", bytes(8 * self.n))
        self.right = array.array("d", bytes(8 * self.n))
        self.wrap = wrap

    def add(self, start, samples, gain, pan=0.0):
        lg = gain * math.cos((pan + 1) * math.pi / 4)
        rg = gain * math.sin((pan + 1) * math.pi / 4)
        s0 = int(start * RATE)
        left, right, n = self.left, self.right, self.n
        for i, v in enumerate(samples):
            j = s0 + i
            if j >= n:
                if not self.wrap:
                    break
                j %= n
            left[j] += v * lg
            right[j] += v * rg

    def save(self, path, quality=4):
        peak = max(max(abs(v) for v in self.left), max(abs(v) for v in self.right), 1e-9)
        scale = 0.89 / peak * 32767
        pcm = array.array("h")
        for l, r in zip(self.left, self.right):
            pcm.append(int(l * scale))
            pcm.append(int(r * scale))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "out.wav")
            with wave.open(wav, "wb") as w:
                w.setnchannels(2)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(pcm.tobytes())
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", path, wav], check=True)


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(i, n, attack, release):
    a = min(1.0, i / max(1, attack))
    r = min(1.0, (n - i) / max(1, release))
    return a * r


def tone(midi, seconds, shape="sine", decay=0.0, attack=0.005, release=0.03, vibrato=0.0):
    f = freq(midi)
    n = int(seconds * RATE)
    att, rel = int(attack * RATE), int(release * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += f * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t)) / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "square":
            v = (1.0 if p < 0.5 else -1.0) * 0.6 + 0.4 * math.sin(2 * math.pi * p)
        elif shape == "saw":
            v = 0.6 * (2 * p - 1) + 0.4 * math.sin(2 * math.pi * p)
        else:  # bell: a few inharmonic partials
            v = (math.sin(2 * math.pi * p) + 0.5 * math.sin(2 * math.pi * phase * 2.76)
                 + 0.25 * math.sin(2 * math.pi * phase * 5.4) * math.exp(-t * 8))
        out.append(v * envelope(i, n, att, rel) * math.exp(-decay * t))
    return out


def kick():
    n = int(0.25 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += (50 + 110 * math.exp(-t * 30)) / RATE
        out.append(math.sin(2 * math.pi * phase) * math.exp(-t * 14))
    return out


def noise(seconds, decay, seed, bright=True):
    rnd = random.Random(seed)
    out, prev = [], 0.0
    for i in range(int(seconds * RATE)):
        w = rnd.uniform(-1, 1)
        v = w - prev if bright else (w + prev) / 2
        prev = w
        out.append(v * math.exp(-decay * i / RATE))
    return out


def make_music():
    bars = 92
    bar = 176.88 / bars  # about 124.8 beats a minute
    beat = bar / 4
    track = Track(bars * bar, wrap=True)
    # A minor - F - C - G, with a lift to Dm - E on every fourth pass
    chords = [[57, 60, 64], [53, 57, 60], [48, 52, 55], [55, 59, 62]]
    lift = [[50, 53, 57], [52, 56, 59]]
    melody = [
        [(0, 76, 1), (1, 74, 0.5), (1.5, 72, 0.5), (2, 71, 1), (3, 72, 1)],
        [(0, 69, 1.5), (1.5, 72, 0.5), (2, 77, 1), (3, 76, 1)],
        [(0, 79, 1), (1, 76, 0.5), (1.5, 72, 0.5), (2, 74, 1), (3, 76, 1)],
        [(0, 74, 2), (2, 71, 1), (3, 67, 1)],
    ]
    k, hat, snare = kick(), noise(0.05, 60, 1), noise(0.18, 18, 2)
    for b in range(bars):
        t0 = b * bar
        section = (b // 4) % 5
        chord = chords[b % 4] if not (section == 3 and b % 4 >= 2) else lift[b % 2]
        for note in chord:  # pad
            track.add(t0, tone(note, bar, "triangle", attack=0.08, release=0.3), 0.07, pan=-0.3 + 0.3 * (note % 3))
        root = chord[0] - 12
        for e in range(8):  # bass in eighths
            track.add(t0 + e * beat / 2, tone(root + (12 if e % 4 == 3 else 0), beat / 2 * 0.9, "saw", decay=4), 0.16)
        if section != 0 or b >= 2:  # drums come in after two bars
            for q in range(4):
                track.add(t0 + q * beat, k, 0.5)
                track.add(t0 + q * beat + beat / 2, hat, 0.12, pan=0.4)
                if q % 2 == 1:
                    track.add(t0 + q * beat, snare, 0.22, pan=-0.1)
        if section in (1, 2, 4):  # lead
            shape = "square" if section != 2 else "bell"
            for start, note, length in melody[b % 4]:
                transpose = -2 if chord in lift else 0
                track.add(t0 + start * beat, tone(note + transpose, length * beat * 0.95, shape, decay=1.2,
                                                  vibrato=0.004), 0.11, pan=0.2)
        if section == 2:  # echo of the lead an octave down
            for start, note, length in melody[b % 4]:
                track.add(t0 + (start + 0.5) * beat, tone(note - 12, length * beat * 0.8, "triangle", decay=2),
                          0.06, pan=-0.5)
        for s in range(4):  # arpeggio sparkle
            note = chord[s % 3] + 24
            track.add(t0 + s * beat + 0.75 * beat, tone(note, 0.2, "bell", decay=9), 0.035, pan=0.6 - 0.4 * s)
    track.save(os.path.join(ROOT, "assets/music/powerhouse.ogg"), quality=3)


def make_beep():
    track = Track(0.08)
    track.add(0, tone(81, 0.08, "sine", attack=0.002, release=0.02), 0.8)
    track.add(0, tone(93, 0.08, "sine", attack=0.002, release=0.02, decay=30), 0.2)
    track.save(os.path.join(ROOT, "velder/sounds/beep.ogg"))


def make_jingle():
    track = Track(2.48)
    notes = [(0.0, 72), (0.16, 76), (0.32, 79), (0.48, 84), (0.72, 83), (0.88, 84)]
    for start, note in notes:
        track.add(start, tone(note, 1.5, "bell", decay=2.5, attack=0.003, release=0.2), 0.3, pan=(note - 78) / 12)
    for note in (60, 64, 67, 72):
        track.add(0.88, tone(note, 1.55, "triangle", attack=0.05, release=0.6, decay=1.0), 0.12)
    track.save(os.path.join(ROOT, "velder/sounds/velder.ogg"))


def main():
    make_beep()
    make_jingle()
    make_music()
    return 0


if __name__ == "__main__":
    sys.exit(main())
