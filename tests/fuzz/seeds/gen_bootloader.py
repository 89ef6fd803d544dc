"""Seeds of fuzz_bootloader: a memory seed, then operations (kind, length, offset) with the
network's fate for every request (0 deliver, 1 lose the request, 2 lose the reply, 3 duplicate,
4 cut, 5 spoil the header CRC, 6 spoil the data CRC, 7 hold behind the next reply, 8 re-route,
9 a stray datagram first, 10 delivered once the client has gone on to another request)."""
from fuzzseeds import le16, le32, out_dir, write


def op(kind, length, offset, fates=b""):
    return bytes([kind]) + le16(length) + le16(offset) + fates


if __name__ == "__main__":
    d = out_dir()
    write(d, "reads-clean", le32(1) + op(0, 100, 0) + op(1, 2048, 0x100) + op(2, 1500, 0x40))
    write(d, "writes-clean", le32(2) + op(3, 2000, 0) + op(4, 1024, 0) + op(5, 3000, 0x1000))
    write(d, "read-lost-replies", le32(3) + op(1, 3000, 0, bytes([2, 0, 1, 0, 2, 2, 0])))
    write(d, "write-lost-replies", le32(4) + op(4, 3000, 0, bytes([2, 0, 2, 1, 0, 0])))
    write(d, "duplicated-write-replies", le32(5) + op(5, 2500, 0, bytes([3, 3, 3])) + op(4, 1024, 0, bytes([3])))
    write(d, "held-replies", le32(6) + op(1, 4096, 0, bytes([7, 0, 7, 0, 0, 7, 2, 2, 0])))
    write(d, "held-writes", le32(7) + op(3, 4096, 0, bytes([7, 0, 0, 7, 1, 0, 0])))
    write(d, "cut-and-spoiled", le32(8) + op(0, 2048, 0, bytes([4, 5, 0, 5, 6, 0, 6, 0])))
    write(d, "rerouted", le32(9) + op(2, 2048, 0, bytes([8, 0, 8, 8, 0])) + op(4, 1024, 0, bytes([8, 0])))
    write(d, "stray", le32(10) + op(1, 1024, 0, bytes([9, 5]) + b"COxxxxxxxxxxxxxxxx" + bytes([0])))
    write(d, "stale-replies", le32(12) + op(1, 3072, 0, bytes([10, 10, 0, 2, 0, 10, 0, 0])))
    write(d, "stale-writes", le32(13) + op(4, 3072, 0, bytes([10, 1, 0, 10, 0, 0, 0])))
    write(d, "beyond-memory", le32(11) + op(1, 2000, 0x7f00) + op(5, 4000, 0xf800))
