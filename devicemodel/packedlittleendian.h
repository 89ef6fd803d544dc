#pragma once

#include <QtEndian>

// A little-endian integer field of a packed device record. Qt's quint16_le/quint32_le are aligned
// like their integer, and a record may lie at any offset of an image or a file: reaching one of those
// at an odd address is undefined behaviour. This type holds only its bytes (alignment 1) and every
// read or write copies them, so it is valid at any address; layout and byte order are the same.
template <typename T> class PackedLittleEndian
{
public:
    operator T() const { return qFromLittleEndian<T>(m_bytes); }
    PackedLittleEndian& operator=(T value)
    {
        qToLittleEndian<T>(value, m_bytes);
        return *this;
    }

private:
    unsigned char m_bytes[sizeof(T)];
};

using packed_quint16_le = PackedLittleEndian<quint16>;
using packed_quint32_le = PackedLittleEndian<quint32>;

static_assert(sizeof(packed_quint16_le) == 2 && alignof(packed_quint16_le) == 1, "two bytes, any address");
static_assert(sizeof(packed_quint32_le) == 4 && alignof(packed_quint32_le) == 1, "four bytes, any address");
