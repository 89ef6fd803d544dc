#pragma once

#include "imagefixture.h"

#include <QByteArray>
#include <QString>
#include <QtTest>

#include <functional>

// Checks for section and model accessors: a setter must leave exactly its field's bytes, a getter
// must read them and change nothing. Every image starts patterned (no byte zero, neighbours
// different), so a write one byte off shows up as a changed neighbour.
namespace SectionCheck {

inline uchar* bytesOf(QByteArray& image)
{
    return reinterpret_cast<uchar*>(image.data());
}

// Runs `write` over a patterned image; afterwards bytes [at, at + expected.size()) must equal
// `expected` and no other byte may differ. An empty `expected` means nothing may change.
inline void expectWrite(int imageSize, int at, const QByteArray& expected,
                        const std::function<void(uchar*)>& write, uchar seed = 0x5A)
{
    QByteArray image = ImageFixture::patterned(imageSize, seed);
    const QByteArray before = image;
    write(bytesOf(image));
    if (expected.isEmpty()) {
        QCOMPARE(ImageFixture::changedOffsets(before, image), QVector<int>());
        return;
    }
    QCOMPARE(image.mid(at, expected.size()).toHex(), expected.toHex());
    for (int changed : ImageFixture::changedOffsets(before, image)) {
        QVERIFY2(changed >= at && changed < at + expected.size(),
                 qPrintable(QStringLiteral("byte %1 outside the field changed").arg(changed)));
    }
}

// Places `raw` at `at` in a patterned image and returns the getter's result as text; the image
// must be unchanged by the read.
inline QString readRaw(int imageSize, int at, const QByteArray& raw,
                       const std::function<QString(uchar*)>& read, uchar seed = 0x5A)
{
    QByteArray image = ImageFixture::patterned(imageSize, seed);
    image.replace(at, raw.size(), raw);
    const QByteArray before = image;
    const QString value = read(bytesOf(image));
    if (image != before)
        return QStringLiteral("<getter changed the image>");
    return value;
}

// The common form of a section's field tables, run row by row. Write rows: field, value,
// fieldOffset, bytes (empty: nothing may change); read rows: field, fieldOffset, raw, expected.
// `fieldOffset` counts from the section, which lies at `section` in an image of `imageSize`.
// `write(section, field, value)` stores the row's value; `Value` is the type of the value column.
template <class Section, class Value = QString, class Write>
void checkFieldWrite(int imageSize, int section, const Write& write)
{
    QFETCH(QString, field);
    QFETCH(Value, value);
    QFETCH(int, fieldOffset);
    QFETCH(QByteArray, bytes);
    expectWrite(imageSize, section + fieldOffset, bytes, [&](uchar* image) {
        Section s(image, uint32_t(imageSize), uint32_t(section));
        write(s, field, value);
    });
}

template <class Section>
void checkFieldRead(int imageSize, int section,
                    const std::function<QString(const Section&, const QString&)>& read)
{
    QFETCH(QString, field);
    QFETCH(int, fieldOffset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readRaw(imageSize, section + fieldOffset, raw, [&](uchar* image) {
        const Section s(image, uint32_t(imageSize), uint32_t(section));
        return read(s, field);
    });
    QCOMPARE(actual, expected);
}

// A text field's bytes: the characters and their NUL.
inline QByteArray text(const QByteArray& characters)
{
    return characters + '\0';
}

inline QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString ipText(const uchar* ip)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

} // namespace SectionCheck
