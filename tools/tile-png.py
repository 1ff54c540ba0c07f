#!/usr/bin/env python3
"""Tiles PNG frames into one PNG, in the given order, COLUMNS to a row, each shrunk by an integer
factor (nearest pixel), with a thin dark gap between them. Plain Python: 8-bit RGB or RGBA PNGs
without interlacing, as the game's screenshots are.

Usage: tile-png.py OUT.png COLUMNS SHRINK FRAME.png...
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat = 8, b""
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB or RGBA without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    # As RGB rows.
    if channels == 4:
        rows = [bytes(r[i] for i in range(len(r)) if i % 4 != 3) for r in rows]
    return width, height, rows


def shrink(width, height, rows, factor):
    out = []
    for y in range(0, height - factor + 1, factor):
        row = rows[y]
        picked = bytearray()
        for x in range(0, width - factor + 1, factor):
            picked += row[3 * x : 3 * x + 3]
        out.append(bytes(picked))
    return width // factor, len(out), out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__)
        return 2
    out, columns, factor, frames = argv[1], int(argv[2]), int(argv[3]), argv[4:]
    tiles = [shrink(*read_png(p), factor) for p in frames]
    tw, th = tiles[0][0], tiles[0][1]
    gap = 4
    count_rows = (len(tiles) + columns - 1) // columns
    width, height = columns * tw + (columns + 1) * gap, count_rows * th + (count_rows + 1) * gap
    dark = b"\x20\x20\x20"
    sheet = [bytearray(dark * width) for _ in range(height)]
    for i, (w, h, rows) in enumerate(tiles):
        ox, oy = gap + (i % columns) * (tw + gap), gap + (i // columns) * (th + gap)
        for y in range(min(h, th)):
            sheet[oy + y][3 * ox : 3 * ox + 3 * min(w, tw)] = rows[y][: 3 * min(w, tw)]
    write_png(out, width, height, [bytes(r) for r in sheet])
    print("wrote %s: %d frames, %dx%d" % (out, len(tiles), width, height))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
