/*
 * Builds byte arrays in a stated byte order by shifting and narrowing, so the host's own order
 * plays no part.
 */
#include "testbytes.h"

namespace TestBytes {

QByteArray of(std::initializer_list<uint8_t> bytes)
{
    QByteArray out;
    for (uint8_t b : bytes)
        out.append(char(b));
    return out;
}

QByteArray u16Le(uint16_t value)
{
    // 0x1234 gives 34 12: narrowing keeps the low byte, the shift brings down the high one.
    return of({uint8_t(value), uint8_t(value >> 8)});
}

QByteArray u16Be(uint16_t value)
{
    return of({uint8_t(value >> 8), uint8_t(value)});
}

QByteArray u32Le(uint32_t value)
{
    return of({uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
}

QByteArray u32Be(uint32_t value)
{
    return of({uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
}

QByteArray text(const QByteArray& text)
{
    // The added NUL counts in size(): "ab" gives 3 bytes.
    return text + QByteArray(1, '\0');
}

QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex(' ');
}

} // namespace TestBytes
