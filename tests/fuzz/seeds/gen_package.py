"""Seeds of fuzz_package: packages described file by file (the harness lays out the TZFS image,
encrypts and wraps it), and a few raw containers ("ARCHIVE ", version 1, zeros to 128 bytes, body,
CRC-16/XMODEM low byte first)."""
from fuzzseeds import crc16_xmodem, le16, out_dir, write
from gen_intelhex import hex_file


def described(files, flags=0):
    out = bytes([0x80, flags, len(files)])
    for name, data in files:
        out += bytes([len(name)]) + name + le16(len(data)) + data
    return out


def instructions(**values):
    base = {"PACKAGE_VERSION": "1", "NORVA_FIRMWARE_UPDATE_MIN_VERSION": "2.0.0",
            "DEVICE_BOOTLOADER_ID": "5", "DEVICE_MODEL_ID": "16", "DEVICE_HW_MIN_VERSION": "0",
            "UPDATE_DEVICE_FLASH": "1", "FLASH_FILE_NAME": "FW.HEX"}
    base.update(values)
    return "".join("%s=%s;\r\n" % kv for kv in base.items()).encode()


def tzfs(files):
    image = bytearray(8192)
    image[0:4] = b"TZFS"
    image[4:6] = le16(1)
    image[6:8] = le16(len(files))
    for k, (name, data) in enumerate(files):
        entry = bytearray(160)
        entry[8:8 + len(name)] = name
        entry[140:144] = len(data).to_bytes(4, "little")
        entry += data + bytes(11)
        image[256 + 4 * k:260 + 4 * k] = len(image).to_bytes(4, "little")
        image[2304 + 2 * k:2306 + 2 * k] = le16(crc16_xmodem(bytes(entry)))
        image += entry
        while len(image) % 4:
            image += b"\0"
    return bytes(image)


def container(body, version=1):
    p = b"ARCHIVE " + bytes([version]) + bytes(119) + body
    return p + le16(crc16_xmodem(p[:len(p) & 0xFFFF]))


if __name__ == "__main__":
    d = out_dir()
    fw = hex_file(0x08000000, bytes.fromhex("0000022001020008") + bytes(range(120))).encode()
    write(d, "flash-update", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions()), (b"FW.HEX", fw)]))
    write(d, "flash-and-eeprom", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions(FORCE_EEPROM_ERASE_AND_INIT="1", EEPROM_FILE_NAME="EE.BIN")),
                                           (b"FW.HEX", fw), (b"EE.BIN", bytes(range(256)) * 4)]))
    write(d, "qspi", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions(UPDATE_DEVICE_FLASH="0", QSPI_FILE_NAME="Q.FS",
                                                                          UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER="9.9.9")),
                                (b"Q.FS", tzfs([(b"B", b"new-b"), (b"D", b"new-d")]))]))
    write(d, "forced-erase", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions(UPDATE_DEVICE_FLASH="0"))], flags=1))
    write(d, "other-device", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions(DEVICE_BOOTLOADER_ID="6")), (b"FW.HEX", fw)]))
    write(d, "hex-beyond-flash", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions()),
                                           (b"FW.HEX", hex_file(0x0800FFF8, bytes(16)).encode())]))
    write(d, "no-instructions", described([(b"FW.HEX", fw)]))
    write(d, "spoiled-entry", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions()), (b"FW.HEX", fw)], flags=2) + b"\x01")
    write(d, "spoiled-container", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions())], flags=4))
    write(d, "version-2", described([(b"UPDATE_INSTRUCTIONS.TXT", instructions())], flags=8))
    write(d, "raw-empty-body", b"\x00" + container(b""))
    write(d, "raw-odd-body", b"\x00" + container(bytes(range(40))))
    write(d, "raw-not-a-package", b"\x00" + b"PK\x03\x04" + bytes(200))
