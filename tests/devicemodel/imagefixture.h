#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>

// Test images: every byte non-zero and different from its neighbours, so an accessor that
// reads or writes one byte too far or too short shows up as a changed neighbour.
namespace ImageFixture {

inline QByteArray patterned(int size, uint8_t seed = 0x5A)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(uint8_t(((i * 7 + seed) % 253) + 1));
    return image;
}

// The bytes of `after` that differ from `before`, as offsets.
inline QVector<int> changedOffsets(const QByteArray& before, const QByteArray& after)
{
    QVector<int> out;
    for (int i = 0; i < qMin(before.size(), after.size()); ++i) {
        if (before.at(i) != after.at(i))
            out << i;
    }
    return out;
}

} // namespace ImageFixture
