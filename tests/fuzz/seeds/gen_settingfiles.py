"""Seeds of fuzz_settingfiles: the row size choice (0 apartments 172, 1 SIP calls 48, 2 cascade 68,
3 users 44, 4 access codes 32, 5 address book 1024, 6 action 512, then odd sizes), then a table file:
a 160-byte header, the rows, an 11-byte trailer."""
from fuzzseeds import le16, out_dir, write


def table(rows):
    return bytes(160) + rows + bytes(11)


if __name__ == "__main__":
    d = out_dir()
    apartment = bytearray(172)
    apartment[0:4] = b"1A2\0"
    apartment[8:8 + 6] = b"Rossi\0"
    apartment[40] = 2
    apartment[41] = 1
    write(d, "apartments", bytes([0]) + table(bytes(apartment) * 3 + bytes(172)))
    user = bytearray(44)
    user[2:4] = le16(7)
    user[4:4 + 31] = b"U" * 31
    user[41] = 1
    write(d, "users-no-nul", bytes([3]) + table(bytes(user) * 2))
    code = bytearray(32)
    code[0:12] = b"123456789012"
    write(d, "access-codes", bytes([4]) + table(bytes(code) * 4))
    element = bytearray(1024)
    element[0:2] = le16(17)
    element[2:2 + 128] = b"D" * 128
    write(d, "address-book", bytes([5]) + table(bytes(element) + bytes(1024)))
    action = bytearray(512)
    action[0:2] = le16(19)
    write(d, "action", bytes([6]) + table(bytes(action)))
    write(d, "short", bytes([0]) + bytes(100))
    write(d, "partial-row", bytes([1]) + table(bytes(50)))
    write(d, "header-only", bytes([2]) + table(b""))
