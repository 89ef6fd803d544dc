"""Seeds of fuzz_frame: scripts of requests and received datagrams (see the harness).

A device frame: "CO", source ID, destination ID, code, param1, param2 (little-endian), CRC-16/XMODEM
of bytes 0-15 (low byte first), then the payload.
"""
from fuzzseeds import crc16_xmodem, le16, le32, out_dir, write


def frame(source, destination, code, param1=b"\0" * 4, param2=b"\0" * 4, payload=b""):
    header = b"CO" + le16(source) + le16(destination) + le16(code) + param1 + param2
    return header + le16(crc16_xmodem(header)) + payload


def send(code, broadcast=True, awaited=0, host=0x20):
    # op 0; code as a raw u16 (choice byte >= 32); broadcast flag; [host]; awaited code
    out = b"\x00" + b"\xff" + le16(code) + (b"\x01" if broadcast else b"\x00")
    if not broadcast:
        out += bytes([host])
    return out + b"\xff" + le16(awaited)


def receive(raw, sender=0, host=(0, 20), port_ok=True, interface=1):
    # op 2 (datagram); sender choice 0 = the card's subnet 10.1.x.y; port; interface; raw shape
    out = b"\x02" + bytes([sender])
    if sender == 0:
        out += bytes(host)
    elif sender in (1, 2, 5):
        out += bytes([host[1]])
    out += (b"\x00" if port_ok else b"\xf0" + le16(1003)) + bytes([interface])
    return out + b"\xc8" + le16(len(raw)) + raw


def stop():
    return b"\x01"


MAC = bytes([0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E])

if __name__ == "__main__":
    d = out_dir()
    answer = frame(100, 0, 501, MAC[:4], MAC[4:] + b"\x10\x00")
    write(d, "discovery", send(500) + receive(answer) + receive(frame(101, 0, 501, bytes([0, 0x1A, 0x2B, 0x3C]), b"\x4D\x5F\x11\x00")))
    write(d, "answer-outside-discovery", send(505, False, 506) + receive(answer))
    write(d, "answer-after-stop", send(500) + stop() + receive(answer))
    write(d, "answer-from-loopback", send(500) + receive(answer, sender=2, host=(0, 9)))
    write(d, "answer-other-port", send(500) + receive(answer, port_ok=False))
    bad = bytearray(answer)
    bad[16] ^= 0xFF
    write(d, "answer-bad-crc", send(500) + receive(bytes(bad)))
    write(d, "ip-answer", send(505, False, 506, host=20) + receive(frame(100, 0, 506, bytes([10, 1, 0, 20])), sender=4))
    desc = b"".join(receive(frame(100, 0, 537 + i, b"DOOR"[:4] if i == 0 else b"    ", b"    "), sender=4) for i in range(4))
    write(d, "description", send(529, False, 540, host=20) + desc)
    write(d, "button-and-tag", receive(frame(100, 0, 580, le32(3))) + receive(frame(100, 0, 591, le32(0xA1B2C3D4))))
    write(d, "keepalive-keeps-window", send(500) + send(584) + receive(answer))
    write(d, "long-payload", send(576, False, 576, host=20) + receive(frame(100, 0, 576, le32(0), le32(1024), bytes(range(256)) * 8), sender=4))
    write(d, "oversized", send(576, False, 576, host=20) + receive(frame(100, 0, 576, payload=b"\x55" * 2049), sender=4))
    write(d, "short", receive(b"CO" + b"\0" * 10))
