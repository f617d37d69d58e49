#!/usr/bin/env python3
"""Draws assets/pictograms.txt as PNG images and writes them as rows of a C++ table.

Usage: draw_pictograms.py DRAWINGS OUTPUT
"""
import math
import struct
import sys
import zlib

SIZE = 16
PALETTE = {
    "clear": 0xFFFFFF, "black": 0x000000, "white": 0xFFFFFF, "grey": 0x909090, "red": 0xD02020,
    "green": 0x109030, "blue": 0x2050C0, "yellow": 0xF0C820, "skin": 0xF8D0A8,
}
# Five rows of three pixels, one octal digit a row.
GLYPHS = {
    "0": "75557", "1": "26227", "2": "71747", "3": "71717", "4": "55711", "5": "74717",
    "6": "74757", "7": "71122", "8": "75757", "9": "75717", "C": "34443", "D": "65556",
    "E": "74647", "L": "44447", "N": "75555", "R": "65655", "V": "55552",
}
GRID = [(x, y) for y in range(SIZE) for x in range(SIZE)]


def segment(start, end):
    steps = max(1, round(max(abs(end[0] - start[0]), abs(end[1] - start[1]))))
    return [tuple(math.floor(a + (b - a) * i / steps + 0.5) for a, b in zip(start, end))
            for i in range(steps + 1)]


def points(numbers):
    return list(zip(numbers[::2], numbers[1::2]))


def line(*numbers):
    corners = points(numbers)
    return [pixel for a, b in zip(corners, corners[1:]) for pixel in segment(a, b)]


def poly(*numbers):
    corners = points(numbers)
    edges = list(zip(corners, corners[1:] + corners[:1]))

    def inside(x, y):
        return sum((y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                   for (x0, y0), (x1, y1) in edges) % 2

    nudges = [(-0.1, -0.1), (0.1, -0.1), (-0.1, 0.1), (0.1, 0.1)]  # Pixels on an edge count.
    return [(x, y) for x, y in GRID if any(inside(x + dx, y + dy) for dx, dy in nudges)]


def box(left, top, right, bottom):
    return [(x, y) for x, y in GRID if left <= x <= right and top <= y <= bottom]


def rect(left, top, right, bottom):
    return line(left, top, right, top, right, bottom, left, bottom, left, top)


def disc(cx, cy, radius):
    return [(x, y) for x, y in GRID if math.hypot(x - cx, y - cy) <= radius + 0.25]


def ring(cx, cy, radius):
    return set(disc(cx, cy, radius)) - set(disc(cx, cy, radius - 1))


def text(left, top, word, scale="1"):
    scale = int(scale)
    pixels = []
    for place, letter in enumerate(word):
        for row, bits in enumerate(GLYPHS[letter]):
            for column in (c for c in range(3) if int(bits) & (4 >> c)):
                x, y = int(left) + (place * 4 + column) * scale, int(top) + row * scale
                pixels += box(x, y, x + scale - 1, y + scale - 1)
    return pixels


SHAPES = {shape.__name__: shape for shape in (line, poly, box, rect, disc, ring)}


def strokes(drawings, name):
    for stroke in drawings[name].split(";"):
        verb, *words = stroke.split()
        yield from strokes(drawings, words[0]) if verb == "use" else [(verb, words)]


def draw(drawings, name):
    canvas, colour = {}, "black"
    for verb, words in strokes(drawings, name):
        if verb in PALETTE:
            colour = verb
        elif verb == "turn":
            for _ in range(int(words[0])):
                canvas = {(SIZE - 1 - y, x): ink for (x, y), ink in canvas.items()}
        else:
            pixels = text(*words) if verb == "text" else SHAPES[verb](*map(float, words))
            canvas.update((pixel, colour) for pixel in pixels)
    return canvas


def encode_png(canvas):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    inks = ["clear"] + sorted(set(canvas.values()))
    rows = b"".join(b"\0" + bytes(inks.index(canvas.get((x, y), "clear")) for x in range(SIZE))
                    for y in range(SIZE))
    bit_depth, indexed_colour = 8, 3
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBxxx", SIZE, SIZE, bit_depth, indexed_colour))
            + chunk(b"PLTE", b"".join(PALETTE[ink].to_bytes(3, "big") for ink in inks))
            + chunk(b"tRNS", b"\0")
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def main(source, output):
    with open(source, encoding="ascii") as lines:
        drawings = dict(row.split(None, 1) for row in lines if row.strip() and row[0] != "#")
    with open(output, "w", encoding="ascii") as table:
        for name in (name for name in drawings if not name.startswith("-")):
            png = encode_png(draw(drawings, name))
            escaped = "".join(f"\\{byte:03o}" for byte in png)
            table.write(f'{{"{name}", {{"{escaped}", {len(png)}}}}},\n')


if __name__ == "__main__":
    main(*sys.argv[1:])
