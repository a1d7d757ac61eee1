#!/usr/bin/env python3
"""Exits 0 when two PNG files of the project's own encoder hold the same pixels: the same
header and the same image data once inflated (the deflated bytes may differ with zlib)."""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, header, idat = 8, None, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind, body = data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    return header, zlib.decompress(idat)


a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
if a[0] != b[0]:
    sys.exit(f"different headers: {a[0].hex()} {b[0].hex()}")
if len(a[1]) != len(b[1]):
    sys.exit("different amounts of image data")
if a[1] != b[1]:
    first = next(i for i, (x, y) in enumerate(zip(a[1], b[1])) if x != y)
    sys.exit(f"different pixels from byte {first} of the filtered rows")
