#!/usr/bin/env python3
"""Draws the console's compiled-in artwork: the splash picture and the window icon.

Writes src/resources/splash.bmp (400 x 240, 24-bit) and src/resources/melkar_vee.png (32 x 32).
Plain Python, no imaging library: the pictures are simple gradients and shapes.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "src", "resources")


def splash_pixel(x, y, w, h):
    # Pale panel the blue title text reads well on, a darker band at the bottom with a level-meter motif.
    t = y / h
    r, g, b = int(236 - 20 * t), int(240 - 18 * t), int(246 - 10 * t)
    if y > h - 70:
        r, g, b = 28, 34, 44
        bar = (x - 24) // 14
        if 0 <= bar < 25 and (x - 24) % 14 < 10:
            level = 0.5 + 0.45 * math.sin(bar * 0.7) * math.cos(bar * 0.23)
            top = h - 14 - int(level * 44)
            if top <= y <= h - 14:
                if bar > 20:
                    r, g, b = 230, 70, 50
                elif bar > 15:
                    r, g, b = 240, 200, 40
                else:
                    r, g, b = 60, 200, 90
    if y in (h - 71, h - 72):
        r, g, b = 0, 128, 255
    return r, g, b


def write_bmp(path, w, h, pixel):
    row_pad = (4 - (w * 3) % 4) % 4
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y, w, h)
            row += bytes((b, g, r))
        row += b"\0" * row_pad
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def icon_pixel(x, y, w, h):
    # A blue "V" on a transparent ground.
    cx = (w - 1) / 2
    d1 = abs((x - cx) - (y - 4) * 0.45)
    d2 = abs((x - cx) + (y - 4) * 0.45)
    inside = 3 <= y <= 28 and (d1 < 3 or d2 < 3) and abs(x - cx) <= (y - 4) * 0.45 + 3
    if inside:
        return 0, 128, 255, 255
    return 0, 0, 0, 0


def write_png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw += bytes(pixel(x, y, w, h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_bmp(os.path.join(OUT, "splash.bmp"), 400, 240, splash_pixel)
    write_png(os.path.join(OUT, "melkar_vee.png"), 32, 32, icon_pixel)
