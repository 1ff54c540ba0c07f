#!/usr/bin/env python3
"""How a screenshot (or a few colours) looks to players with red-green colour blindness.

  tools/colour-vision.py shot.png [OUT_PREFIX]
      writes OUT_PREFIX-protanopia.png and OUT_PREFIX-deuteranopia.png (default: beside shot.png)
  tools/colour-vision.py --colours 0.851,0.325,0.31 0.78,0.95,0.7 ...
      prints each colour as seen with normal vision and with each deficiency, and the
      difference (CIE76 delta E) between every two of them; below about 10 two marks read alike

Full-severity simulation (Machado, Oliveira and Fernandes 2009) in linear RGB. Python 3 only:
the PNG reader takes the 8-bit RGB and RGBA files the game writes.
"""
import math
import os
import struct
import sys
import zlib

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, matrix):
    lin = [to_linear(c) for c in rgb]
    return tuple(to_srgb(sum(m * v for m, v in zip(row, lin))) for row in matrix)


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = [t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e(a, b):
    return math.dist(lab(a), lab(b))


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlace")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def simulate_image(path, prefix):
    width, height, channels, rows = read_png(path)
    # One table per deficiency and channel value keeps a large screenshot quick.
    for name, m in MATRICES.items():
        lin = [to_linear(v / 255) for v in range(256)]
        enc = [int(round(to_srgb(i / 4095) * 255)) for i in range(4096)]
        out = []
        for row in rows:
            line = bytearray(width * 3)
            for x in range(width):
                r, g, b = (lin[row[x * channels + k]] for k in range(3))
                for k in range(3):
                    v = m[k][0] * r + m[k][1] * g + m[k][2] * b
                    line[x * 3 + k] = enc[int(min(max(v, 0.0), 1.0) * 4095)]
            out.append(line)
        write_png(f"{prefix}-{name}.png", width, height, out)
        print(f"wrote {prefix}-{name}.png")


def main(argv):
    if len(argv) >= 2 and argv[0] == "--colours":
        colours = [tuple(float(v) for v in c.split(",")) for c in argv[1:]]
        views = {"normal": colours}
        views.update({n: [simulate(c, m) for c in colours] for n, m in MATRICES.items()})
        for name, seen in views.items():
            print(name + ": " + "  ".join("(" + ", ".join(f"{v:.2f}" for v in c) + ")" for c in seen))
            for i in range(len(seen)):
                for j in range(i + 1, len(seen)):
                    print(f"  delta E {argv[1 + i]} / {argv[1 + j]}: {delta_e(seen[i], seen[j]):.1f}")
        return 0
    if len(argv) not in (1, 2):
        print(__doc__)
        return 2
    prefix = argv[1] if len(argv) == 2 else os.path.splitext(argv[0])[0]
    simulate_image(argv[0], prefix)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
