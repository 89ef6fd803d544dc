"""Helpers of the seed generators: byte layouts written from the formats' description."""
import os
import struct
import sys


def crc16_xmodem(data: bytes) -> int:
    crc = 0
    for b in data:
        crc ^= b << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


def le16(v: int) -> bytes:
    return struct.pack("<H", v & 0xFFFF)


def le32(v: int) -> bytes:
    return struct.pack("<I", v & 0xFFFFFFFF)


def be16(v: int) -> bytes:
    return struct.pack(">H", v & 0xFFFF)


def be32(v: int) -> bytes:
    return struct.pack(">I", v & 0xFFFFFFFF)


def out_dir() -> str:
    if len(sys.argv) != 2:
        sys.exit("usage: %s <output folder>" % sys.argv[0])
    os.makedirs(sys.argv[1], exist_ok=True)
    return sys.argv[1]


def write(folder: str, name: str, data) -> None:
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
