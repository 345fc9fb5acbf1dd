#!/usr/bin/env python3
"""Copies a PNG with its image data compressed at zlib's best level.

Usage: compress_png.py SOURCE.png DEST.png

The GUI tests write their pictures with stored (uncompressed) zlib blocks;
the manual keeps the same pixels in a file a tenth of the size.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main():
    source, dest = sys.argv[1:3]
    with open(source, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        sys.exit(f"compress_png: {source} is not a PNG file")
    out = [SIGNATURE]
    image = b""
    for kind, body in chunks(data):
        if kind == b"IDAT":
            image += body
        elif kind == b"IEND":
            out.append(chunk(b"IDAT", zlib.compress(zlib.decompress(image), 9)))
            out.append(chunk(kind, body))
        else:
            out.append(chunk(kind, body))
    with open(dest, "wb") as f:
        f.write(b"".join(out))


if __name__ == "__main__":
    main()
