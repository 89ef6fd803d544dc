"""Seeds of fuzz_sdk8129: scripts of exchanges started (op 0), manager cycles (op 1) and received
packets (op 2: sender, shape, then timestamp, type and command choices, payload). A packet: "CM",
timestamp, type, command, payload length (big-endian), payload, CRC-16/XMODEM big-endian."""
from fuzzseeds import be16, crc16_xmodem, out_dir, write

TYPES = b"!*,.;?BCFKOPSf"
CMDS = [39, 48, 49, 50, 51, 100, 149, 150, 151, 152, 153, 231, 232, 234]


def start(peer, request, cmd, timestamp, payload=b""):
    return bytes([0, peer, len(payload)]) + payload + bytes([CMDS.index(cmd), 1 if request else 0]) + \
        (timestamp.to_bytes(2, "little") if request else b"")


def cycles(n):
    return bytes([1, 0, n])


def packet(peer, timestamp, ptype, cmd, payload=b""):
    # shape 0: the harness puts magic, length and CRC right
    return bytes([2, peer, 0]) + timestamp.to_bytes(2, "little") + bytes([TYPES.index(ptype), CMDS.index(cmd), len(payload)]) + payload


def raw(peer, data):
    return bytes([2, peer, 200]) + len(data).to_bytes(2, "little") + data


if __name__ == "__main__":
    d = out_dir()
    write(d, "request-answered", start(0, True, 231, 0x1234, b"\x01\x02") + cycles(2) + packet(0, 0x1234, b",", 231) + cycles(2) + packet(0, 0x1234, b"S", 231, b"\x00") + cycles(4))
    write(d, "request-refused", start(1, True, 232, 7) + packet(1, 7, b"F", 232) + cycles(3))
    write(d, "peer-request", packet(2, 99, b"?", 150, b"\x05\x06") + cycles(3) + packet(2, 99, b"?", 150, b"\x05\x06") + cycles(30))
    write(d, "peer-notification", packet(0, 5, b"!", 151, bytes(20)) + cycles(2))
    write(d, "wrong-sender", start(0, True, 231, 0x10) + packet(2, 0x10, b"S", 231) + cycles(4))
    p = b"CM" + be16(3) + b"S" + bytes([231]) + be16(2) + b"\x00\x01"
    write(d, "raw-intact", start(0, True, 231, 3) + raw(0, p + be16(crc16_xmodem(p))) + cycles(2))
    write(d, "raw-bad-crc", start(0, True, 231, 3) + raw(0, p + b"\x00\x00") + cycles(2))
    write(d, "raw-short", raw(0, b"CM\x00\x01S\xe7\x05\xdc\x00"))
