"""Seeds of fuzz_report: model index, 83 option bytes, firmware major/minor/patch, patches (offset
LE32, length, bytes) of the raw data (settings image, then table windows), and setting files (name
index, length LE16, bytes).

Image fields used below: description at 304 (31 bytes and a NUL); an address book is a 160-byte
header, 1024-byte elements (type LE16 at 0, then its fields), an 11-byte trailer; an action file a
160-byte header and a 512-byte record (type LE16 at 0)."""
import struct

from fuzzseeds import le16, out_dir, write

MODELS = ["8107", "8113", "8102V", "8114", "8127", "8115", "8118", "8117", "8109", "8106V", "8116", "8101", "other"]


def seed(model, options, fw=(2, 5, 0), patches=(), files=()):
    out = bytes([MODELS.index(model)]) + bytes(options) + bytes(fw) + bytes([len(patches)])
    for offset, data in patches:
        out += struct.pack("<I", offset) + bytes([len(data)]) + data
    out += bytes([len(files)])
    for index, data in files:
        out += bytes([index]) + le16(len(data)) + data
    return out


def table(rows):
    return bytes(160) + rows + bytes(11)


def element(etype, fields):
    e = bytearray(1024)
    e[0:2] = le16(etype)
    for at, data in fields:
        e[at:at + len(data)] = data
    return bytes(e)


ALL = [1] * 83
TEXT = b'A&B <x> "q" \xe8\xe9 \x01\x1f end'

if __name__ == "__main__":
    d = out_dir()
    for m in MODELS:
        write(d, "model-" + m, seed(m, ALL, patches=[(304, TEXT + b"\0")]))
    book = table(element(2, [(2, le16(7)), (4, bytes([10, 0, 0, 7])), (8, TEXT + b"\0")]) +
                 element(4, [(2, b"rtsp://cam/" + TEXT + b"\0"), (130, b"cam\0")]))
    action = table(struct.pack("<H", 7) + b"1234\0".ljust(128, b"\0") + TEXT + bytes(512 - 2 - 128 - len(TEXT)))
    write(d, "intercom-books", seed("8116", ALL, files=[(0, book), (1, book), (6, action)]))
    write(d, "panel-actions", seed("8107", ALL, files=[(7, action), (9, action)]))
    write(d, "no-sections", seed("8107", [0] * 83, patches=[(304, TEXT)]))
    write(d, "old-firmware", seed("8102V", ALL, fw=(1, 0, 0)))
    write(d, "short-book", seed("8117", ALL, files=[(0, bytes(170))]))
