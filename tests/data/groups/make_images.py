#!/usr/bin/env python3
"""Writes the image strips of the control-group test skins: every section of a strip is one flat colour
(listed below), so a test reads which section an object drew from a single pixel.
Run from this folder: python3 make_images.py"""
import struct
import zlib


def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(struct.pack(">I", pixel(x, y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                chunk(b"IEND", b""))


def rgba(rgb):
    return (rgb << 8) | 0xFF


def strip(path, section_w, section_h, colours):
    """Sections side by side, section k filled with colours[k]."""
    png(path, section_w * len(colours), section_h, lambda x, y: rgba(colours[x // section_w]))


BACKGROUND = 0x202020
# Meter bar sections: 0 lit, 1 unlit (30/40 dB styles), 2 lit, 3 unlit (60 dB), 4 lit, 5 unlit (gain reduction).
BAR = [0x00FF00, 0x003000, 0x00E000, 0x002000, 0xFF8000, 0x301800]
# Two-state strips (check box, radio item: normal, hover, pressed, then the same three when on).
SIX = [0x404040, 0x505050, 0x606060, 0xC0C0C0, 0xD0D0D0, 0xE0E0E0]
LAMP = [0x400000, 0xFF0000, 0x808080]  # off, lit, idle
BUTTON = [0x304050, 0x405060, 0x506070]
KNOB = [0x000010 * (k + 1) for k in range(11)]

if __name__ == "__main__":
    png("full/bg.png", 480, 400, lambda x, y: rgba(BACKGROUND))
    strip("full/bar.png", 6, 101, BAR)
    strip("full/check.png", 16, 16, SIX)
    strip("full/radio.png", 24, 12, SIX)
    strip("full/lamp.png", 10, 10, LAMP)
    strip("full/button.png", 30, 14, BUTTON)
    strip("full/knob.png", 20, 20, KNOB)
