"""Seeds of fuzz_sbk, in the harness's compact form: the first 272 bytes of the 262166-byte header
("TZBP", "10", device count LE16, two reserved bytes... offsets LE32 from byte 16), then the records
as they follow the header. A record: MAC, data length L (LE32 at 6), QSPI offset (LE32 at 10, 0 for
none), FLASH offset (LE32 at 14), settings-image shift (LE16 at 18), zeros to 32 bytes, the
blocks (each a big-endian length and a zlib stream), CRC-16/XMODEM of the first (32 + L) mod 65536
bytes, low byte first."""
import zlib

from fuzzseeds import be32, crc16_xmodem, le16, le32, out_dir, write

HEADER = 262166
COMPACT = 272


def block(data):
    return b"" if not data else be32(len(data)) + zlib.compress(data)


def record(mac, image, qspi, flash, spoil_crc=False):
    e, q, f = block(image), block(qspi), block(flash)
    length = len(e) + len(q) + len(f)
    head = bytearray(32)
    head[0:6] = mac
    head[6:10] = le32(length)
    head[10:14] = le32(32 + len(e) if q else 0)
    head[14:18] = le32(32 + len(e) + len(q))
    body = bytes(head) + e + q + f
    crc = crc16_xmodem(body[:(32 + length) & 0xFFFF])
    return body + le16(crc ^ (0x0101 if spoil_crc else 0))


def image(model_id, device_id, description):
    img = bytearray(32768)
    img[32:34] = model_id.to_bytes(2, "big")
    img[48:51] = bytes([0, 5, 2])
    img[272:276] = bytes([192, 168, 1, device_id & 0xFF])
    img[288:290] = le16(device_id)
    img[304:304 + len(description)] = description
    return bytes(img)


def compact(records, offsets=None, count=None):
    if offsets is None:
        offsets, at = [], HEADER
        for r in records:
            offsets.append(at)
            at += len(r)
    head = bytearray(COMPACT)
    head[0:6] = b"TZBP10"
    head[6:8] = le16(len(records) if count is None else count)
    for k, o in enumerate(offsets[:64]):
        head[16 + 4 * k:20 + 4 * k] = le32(o)
    return bytes(head) + b"".join(records)


if __name__ == "__main__":
    d = out_dir()
    a = record(bytes.fromhex("001A2B3C4D01"), image(16, 100, b"DOOR"), b"", b"\x55" * 300)
    b = record(bytes.fromhex("001A2B3C4D02"), image(27, 101, b"FLAT 1"), b"Q" * 700, b"\xaa" * 500)
    write(d, "two-devices", compact([a, b]))
    write(d, "one-device", compact([a]))
    write(d, "empty", compact([]))
    write(d, "spoiled-crc", compact([a, record(bytes.fromhex("001A2B3C4D02"), image(27, 1, b"X"), b"", b"F", True)]))
    write(d, "overlapping", compact([a, b], offsets=[HEADER, HEADER + 10]))
    write(d, "count-too-high", compact([a], count=3))
    write(d, "same-mac", compact([a, a]))
    write(d, "not-a-backup", b"TZBQ10" + bytes(300))
