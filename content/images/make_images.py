#!/usr/bin/env python3
"""Makes the project's own PNG pictures (no artist needed): run it from anywhere, it writes
next to itself. Shapes are anti-aliased from signed distances, like the engine's shape sprites."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def round_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def cover(d):
    return max(0.0, min(1.0, 0.5 - d))


def over(top, bottom):
    """Straight-alpha source-over of two (r, g, b, a) floats in 0..1."""
    ta, ba = top[3], bottom[3] * (1 - top[3])
    a = ta + ba
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * ta + bottom[i] * ba) / a for i in range(3)) + (a,)


def to_bytes(c):
    return tuple(int(round(v * 255)) for v in c)


def card(x, y):
    # A white card, radius 48, with the house shadow (#00000033, 8 px down, softened).
    size, r = 160, 48
    body = cover(round_box(x, y, 80, 76, 72, 68, r))
    shadow = max(0.0, min(1.0, 0.5 - round_box(x, y - 8, 80, 76, 72, 68, r) / 6.0)) * 0.2
    return to_bytes(over((1, 1, 1, body), (0, 0, 0, shadow)))


def badge(x, y):
    # A coin-like badge: #FFD166 face, #E09F3E rim, a light star-shaped shine.
    cx = cy = 64
    d = math.hypot(x - cx, y - cy)
    rim = cover(d - 60)
    face = cover(d - 50)
    c = over((1.0, 0.82, 0.4, face), (0.878, 0.624, 0.243, rim))
    shine = cover(math.hypot(x - 48, y - 44) - 12) * 0.6
    return to_bytes(over((1, 1, 1, shine), c))


def button(x, y):
    # A white button (tinted by its colour), radius 40, with a darker lip 10 px under it.
    body = cover(round_box(x, y, 80, 72, 76, 68, 40))
    lip = cover(round_box(x, y, 80, 82, 76, 68, 40))
    return to_bytes(over((1, 1, 1, body), (0.72, 0.72, 0.72, lip)))


def button_pressed(x, y):
    # The same button pushed down onto its lip, a little darker.
    body = cover(round_box(x, y, 80, 80, 76, 68, 40))
    return to_bytes((0.86, 0.86, 0.86, body))


def round_button(x, y):
    # A round icon button (tinted by its colour), with the same darker lip as the button.
    body = cover(math.hypot(x - 80, y - 74) - 70)
    lip = cover(math.hypot(x - 80, y - 84) - 70)
    return to_bytes(over((1, 1, 1, body), (0.72, 0.72, 0.72, lip)))


def round_button_pressed(x, y):
    body = cover(math.hypot(x - 80, y - 82) - 70)
    return to_bytes((0.86, 0.86, 0.86, body))


def tinted(shape, rgb):
    # A white picture baked in a colour, for buttons that change their look by picture.
    def pixel(x, y):
        r, g, b, a = shape(x, y)
        return (int(round(r * rgb[0])), int(round(g * rgb[1])), int(round(b * rgb[2])), a)
    return pixel


SECONDARY = (0x4C / 255, 0xC9 / 255, 0xF0 / 255)
LOCKED = (0xB8 / 255, 0xC2 / 255, 0xCC / 255)
PRIMARY = (0xFF / 255, 0xB7 / 255, 0x03 / 255)


if __name__ == "__main__":
    write_png(os.path.join(HERE, "ui", "card.png"), 160, 160, card)
    write_png(os.path.join(HERE, "showcase", "badge.png"), 128, 128, badge)
    write_png(os.path.join(HERE, "ui", "button.png"), 160, 160, button)
    write_png(os.path.join(HERE, "ui", "button_pressed.png"), 160, 160, button_pressed)
    write_png(os.path.join(HERE, "ui", "round.png"), 160, 160, round_button)
    write_png(os.path.join(HERE, "ui", "round_pressed.png"), 160, 160, round_button_pressed)
    for name, rgb in (("blue", SECONDARY), ("grey", LOCKED), ("gold", PRIMARY)):
        write_png(os.path.join(HERE, "ui", "button_%s.png" % name), 160, 160, tinted(button, rgb))
        write_png(os.path.join(HERE, "ui", "button_%s_pressed.png" % name), 160, 160, tinted(button_pressed, rgb))
