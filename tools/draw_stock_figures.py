#!/usr/bin/env python3
"""Draws the stock player figures of the box score view into data/.

Each figure is a plain silhouette on a transparent ground: a helmet, a body
and limbs posed for the position, and a ball where the position carries one.
Run from the repository root (python3 tools/draw_stock_figures.py data); the PNG files are committed.
"""
import math
import struct
import sys
import zlib

W, H = 60, 66
FIGURE = (40, 44, 52, 255)
BALL = (140, 80, 30, 255)
HELMET = (70, 76, 90, 255)


def canvas():
    return [[(0, 0, 0, 0)] * W for _ in range(H)]


def disc(img, cx, cy, r, color):
    for y in range(max(0, int(cy - r - 1)), min(H, int(cy + r + 2))):
        for x in range(max(0, int(cx - r - 1)), min(W, int(cx + r + 2))):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = color


def limb(img, x0, y0, x1, y1, width, color=FIGURE):
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(steps + 1):
        t = i / steps
        disc(img, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, color)


def ball(img, cx, cy):
    for y in range(H):
        for x in range(W):
            dx, dy = (x - cx) / 4.5, (y - cy) / 2.8
            if dx * dx + dy * dy <= 1:
                img[y][x] = BALL


def body(img, lean=0.0, wide=False):
    disc(img, 30 + lean, 11, 7, HELMET)
    limb(img, 30 + lean, 19, 30, 38, 12 if wide else 10)
    return (30 + lean, 22), (30, 38)


def legs(img, left, right):
    limb(img, 29, 38, left[0], left[1], 6)
    limb(img, 31, 38, right[0], right[1], 6)


def figure(kind):
    img = canvas()
    if kind == "Qb":
        (sx, sy), _ = body(img)
        limb(img, sx + 3, sy, 46, 8, 5)
        ball(img, 48, 6)
        limb(img, sx - 3, sy, 18, 30, 5)
        legs(img, (22, 62), (36, 62))
    elif kind == "RunningQb":
        (sx, sy), _ = body(img, lean=4)
        limb(img, sx + 2, sy + 2, 44, 28, 5)
        ball(img, 45, 28)
        limb(img, sx - 3, sy, 16, 30, 5)
        legs(img, (16, 60), (44, 56))
    elif kind == "Rb":
        (sx, sy), _ = body(img, lean=6)
        limb(img, sx + 2, sy + 2, 40, 30, 5)
        ball(img, 40, 30)
        limb(img, sx - 3, sy, 50, 22, 5)
        legs(img, (14, 58), (46, 60))
    elif kind == "Wr":
        (sx, sy), _ = body(img)
        limb(img, sx - 3, sy, 20, 3, 5)
        limb(img, sx + 3, sy, 40, 3, 5)
        ball(img, 30, 4)
        legs(img, (20, 62), (42, 58))
    elif kind in ("Ol", "Dl"):
        (sx, sy), _ = body(img, lean=-2 if kind == "Ol" else 2, wide=True)
        limb(img, sx - 4, sy + 1, 12, 34, 6)
        limb(img, sx + 4, sy + 1, 48, 34 if kind == "Dl" else 24, 6)
        legs(img, (14, 62), (46, 62))
    elif kind == "Lb":
        (sx, sy), _ = body(img, wide=True)
        limb(img, sx - 4, sy, 14, 26, 6)
        limb(img, sx + 4, sy, 46, 26, 6)
        legs(img, (18, 62), (42, 62))
    elif kind == "Db":
        (sx, sy), _ = body(img, lean=-3)
        limb(img, sx - 3, sy, 12, 14, 5)
        limb(img, sx + 3, sy, 48, 14, 5)
        legs(img, (20, 62), (40, 60))
    elif kind == "Kicker":
        (sx, sy), _ = body(img, lean=-3)
        limb(img, sx - 3, sy, 12, 28, 5)
        limb(img, sx + 3, sy, 46, 26, 5)
        legs(img, (26, 62), (52, 34))
        ball(img, 54, 28)
    elif kind == "Punter":
        (sx, sy), _ = body(img, lean=-4)
        limb(img, sx + 3, sy, 50, 18, 5)
        limb(img, sx - 3, sy, 14, 22, 5)
        legs(img, (26, 62), (50, 26))
        ball(img, 52, 16)
    else:
        body(img)
        limb(img, 27, 22, 20, 40, 5)
        limb(img, 33, 22, 40, 40, 5)
        legs(img, (24, 62), (36, 62))
    return img


def png(img):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in img)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data"
    for kind in ("Qb", "RunningQb", "Rb", "Wr", "Ol", "Dl", "Lb", "Db", "Kicker", "Punter", "Generic"):
        with open(f"{folder}/Stock{kind}.png", "wb") as out:
            out.write(png(figure(kind)))


if __name__ == "__main__":
    main()
