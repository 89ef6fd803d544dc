#pragma once

#include "registry/addressbookelement.h"

#include <QByteArray>
#include <QPair>
#include <QVector>

#include <vector>

// Rows of an address book for the editor tests: `capacity` zeroed 1024-byte records and a count.
struct TestBook
{
    explicit TestBook(uint32_t capacity) : rows(capacity ? capacity : 1) { clear(); }
    void clear();
    AddressBookElement* data() { return rows.data(); }
    // Puts raw bytes into row `row` (the rest of the row zero) and counts it when it is the next one.
    void put(uint32_t row, const QByteArray& bytes);
    QByteArray rowBytes(uint32_t row) const;
    // Every row, to compare before and after a refused change.
    QByteArray all() const;

    std::vector<AddressBookElement> rows;
    uint32_t count = 0;
};

// A 1024-byte record from (offset, bytes) pairs, every other byte zero: written from the layout.
using RecordFields = QVector<QPair<int, QByteArray>>;
QByteArray expectedRecord(const RecordFields& fields);
// The first differing byte, for failure messages ("" when equal).
QString firstDifference(const QByteArray& actual, const QByteArray& expected);
