"""Renders and writes RGBA pixels as PNG files (standard library only), for the sprite generators."""
import os
import struct
import zlib


def write_png(path, width, height, pixels):
    """pixels: width*height (r, g, b, a) tuples, top row first."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade, ss):
    """shade(x, y) -> (r, g, b, a) or None at a point in pixel units (y down); each pixel averages
    ss×ss samples, colours weighted by their alpha. Returns width*height tuples, top row first."""
    out = []
    n = ss * ss
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade(px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            if acc[3] <= 0:
                out.append((0, 0, 0, 0))
            else:
                out.append((int(acc[0] / acc[3] + 0.5), int(acc[1] / acc[3] + 0.5), int(acc[2] / acc[3] + 0.5),
                            int(acc[3] / n * 255 + 0.5)))
    return out
