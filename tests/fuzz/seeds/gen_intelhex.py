"""Seeds of fuzz_intelhex: Intel HEX texts (":" count address type data checksum, types 00 data,
01 end of file, 02 extended segment address, 04 extended linear address)."""
from fuzzseeds import out_dir, write


def record(rtype, address, data=b""):
    body = bytes([len(data), (address >> 8) & 0xFF, address & 0xFF, rtype]) + data
    return ":" + (body + bytes([(-sum(body)) & 0xFF])).hex().upper() + "\n"


def hex_file(address, data, eol="\n", width=16):
    out, upper = "", None
    for i in range(0, len(data), width):
        a = address + i
        if a >> 16 != upper:
            upper = a >> 16
            out += record(4, 0, bytes([upper >> 8, upper & 0xFF]))
        out += record(0, a & 0xFFFF, data[i:i + width])
    return (out + record(1, 0)).replace("\n", eol)


if __name__ == "__main__":
    d = out_dir()
    firmware = bytes.fromhex("0000022001020008") + bytes((i * 7) & 0xFF for i in range(200))
    write(d, "firmware.hex", hex_file(0x08000000, firmware))
    write(d, "firmware-crlf.hex", hex_file(0x08000000, firmware, "\r\n"))
    write(d, "firmware-lowercase.hex", hex_file(0x08000000, firmware).lower())
    write(d, "two-pieces.hex", hex_file(0x08000000, firmware[:64]) + hex_file(0x08004000, firmware[64:]))
    write(d, "last-flash-byte.hex", hex_file(0x0800FFF0, bytes(16)))
    write(d, "flash-end.hex", hex_file(0x0800FFF8, bytes(16)))
    write(d, "below-flash.hex", hex_file(0x07FFFFF0, bytes(32)))
    write(d, "segment.hex", record(2, 0, b"\x10\x00") + record(0, 0, b"\x01\x02") + record(1, 0))
    write(d, "start-address.hex", hex_file(0x08000000, firmware[:32]).replace(record(1, 0), record(5, 0, b"\x08\x00\x02\x01") + record(1, 0)))
    bad = hex_file(0x08000000, firmware[:32])
    write(d, "bad-checksum.hex", bad[:20] + ("0" if bad[20] != "0" else "1") + bad[21:])
    write(d, "unknown-type.hex", record(6, 0, b"\x00") + record(1, 0))
