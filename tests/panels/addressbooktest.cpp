/*
 * Keeps address book rows as raw 1024-byte records, so tests can compare an editor's result byte
 * by byte with a record written by offset.
 */
#include "addressbooktest.h"

#include <QString>

#include <cstring>

void TestBook::clear()
{
    std::memset(static_cast<void*>(rows.data()), 0, rows.size() * sizeof(AddressBookElement));
    count = 0;
}

void TestBook::put(uint32_t row, const QByteArray& bytes)
{
    // The row is cleared first, so no bytes of a longer earlier record remain. Input beyond 1024
    // bytes is cut.
    std::memset(rows[row].Data, 0, 1024);
    std::memcpy(rows[row].Data, bytes.constData(), size_t(qMin(bytes.size(), 1024)));
    // With count at 1, writing row 1 makes it 2, while rewriting row 0 or writing row 3 leaves it
    // at 1.
    if (row == count)
        ++count;
}

QByteArray TestBook::rowBytes(uint32_t row) const
{
    return QByteArray(reinterpret_cast<const char*>(rows[row].Data), 1024);
}

QByteArray TestBook::all() const
{
    // The rows are read as one block, which needs an element size of exactly 1024 bytes.
    return QByteArray(reinterpret_cast<const char*>(rows.data()), int(rows.size() * 1024));
}

QByteArray expectedRecord(const RecordFields& fields)
{
    QByteArray record(1024, '\0');
    for (const auto& f : fields)
        record.replace(f.first, f.second.size(), f.second);
    return record;
}

QString firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i) {
        if (actual.at(i) != expected.at(i))
            return QStringLiteral("byte %1 is %2, expected %3").arg(i).arg(uint8_t(actual.at(i))).arg(uint8_t(expected.at(i)));
    }
    return actual.size() == expected.size() ? QString() : QStringLiteral("sizes differ");
}
