#pragma once

#include "imagefixture.h"

#include <QtTest>

#include <cstring>
#include <functional>

// Checks of single image fields against their raw bytes. The image around each field holds
// the patterned, non-zero bytes of ImageFixture, so a write one byte too wide or too far shows
// up as a changed neighbour and a read of the wrong bytes as a wrong value.
namespace FieldCases {

enum class Order
{
    Big,
    Little
};

inline QByteArray encode(quint64 value, int width, Order order)
{
    QByteArray out(width, '\0');
    for (int i = 0; i < width; ++i) {
        const int shift = 8 * (order == Order::Big ? width - 1 - i : i);
        out[i] = char(uchar(value >> shift));
    }
    return out;
}

inline QByteArray bytes(const unsigned char* image, int at, int width)
{
    return QByteArray(reinterpret_cast<const char*>(image) + at, width);
}

inline QByteArray copy(const unsigned char* image, int size)
{
    return QByteArray(reinterpret_cast<const char*>(image), size); // deep copy
}

// Every byte that changed lies inside [at, at + width).
inline void checkOnlyChanged(const QByteArray& before, const unsigned char* image, int size, int at,
                             int width)
{
    for (int off : ImageFixture::changedOffsets(before, copy(image, size))) {
        QVERIFY2(
            off >= at && off < at + width,
            qPrintable(QStringLiteral("byte %1 outside [%2, %3) changed").arg(off).arg(at).arg(at + width)));
    }
}

// A number field: the setter stores exactly `value` in its bytes and order; the getter reads the
// same bytes back.
inline void checkNumber(unsigned char* image, int size, int at, int width, Order order, quint64 value,
                        const std::function<void(quint64)>& set, const std::function<quint64()>& get)
{
    const QByteArray before = copy(image, size);
    set(value);
    QCOMPARE(bytes(image, at, width).toHex(' '), encode(value, width, order).toHex(' '));
    checkOnlyChanged(before, image, size, at, width);
    if (QTest::currentTestFailed())
        return;

    std::memcpy(image, before.constData(), size_t(size));
    const QByteArray raw = encode(value, width, order);
    std::memcpy(image + at, raw.constData(), size_t(width));
    QCOMPARE(get(), value);
}

// A text field whose setter cuts to `maxLength` characters: at, under and over the limit the
// stored bytes are the cut text and its NUL, nothing behind the NUL changes, and the getter reads
// the cut text.
inline void checkCutText(unsigned char* image, int size, int at, int maxLength,
                         const std::function<void(const QString&)>& set, const std::function<QString()>& get)
{
    for (int length : {0, 1, maxLength - 1, maxLength, maxLength + 1, maxLength + 40}) {
        if (length < 0)
            continue;
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar('A' + i % 26);
        const QString stored = text.left(maxLength);
        const QByteArray before = copy(image, size);
        set(text);
        QCOMPARE(bytes(image, at, stored.size() + 1), stored.toLatin1() + QByteArray(1, '\0'));
        checkOnlyChanged(before, image, size, at, stored.size() + 1);
        QCOMPARE(get(), stored);
        if (QTest::currentTestFailed())
            return;
        std::memcpy(image, before.constData(), size_t(size));
    }
}

} // namespace FieldCases
