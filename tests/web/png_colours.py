"""Reads the 8-bit RGB / RGBA PNGs a browser's screenshot gives (no imaging library needed) and
measures them: how much of the picture lies near given colours, how many colours it has."""
import struct
import zlib


def read_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError('unsupported PNG layout')
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def share_near(rows, colour, tolerance=40, step=3):
    """The share of (sampled) pixels within `tolerance` of `colour` on every channel."""
    near = total = 0
    for row in rows[::step]:
        for px in row[::step]:
            total += 1
            if all(abs(px[i] - colour[i]) <= tolerance for i in range(3)):
                near += 1
    return near / max(total, 1)


def colour_count(rows, step=3):
    """Distinct colours among the sampled pixels, each channel to 16 levels."""
    return len({(p[0] >> 4, p[1] >> 4, p[2] >> 4) for row in rows[::step] for p in row[::step]})
