#pragma once

#include <QByteArray>

#include <cstdint>

// Device table files for tests, from the documented frame: a 160-byte header, rows of a fixed
// size, an 11-byte trailer. Header and trailer are filled with marker bytes (header byte i is
// 0xA0 + i % 16, trailer byte i is 0xE0 + i) so a write that strays out of the rows shows; rows
// start zeroed (empty).
//
//   QByteArray users = TestTableFile(44, 16).pokeU16Le(0, 2, 101).pokeText(0, 4, "Rossi").bytes();
//   QByteArray damaged = TestTableFile(44, 16).withExtraBytes(5);   // not a whole number of rows
class TestTableFile
{
public:
    static constexpr int HeaderSize = 160;
    static constexpr int TrailerSize = 11;

    TestTableFile(int rowSize, int rowCount);

    int rowSize() const { return m_rowSize; }
    int rowCount() const { return m_rowCount; }
    // File offset of a byte of a row.
    int fileOffset(int row, int offset) const { return HeaderSize + row * m_rowSize + offset; }

    // Pokes inside one row (a poke that leaves the row fails the test).
    TestTableFile& poke(int row, int offset, const QByteArray& bytes);
    TestTableFile& pokeByte(int row, int offset, uint8_t value);
    TestTableFile& pokeU16Le(int row, int offset, uint16_t value);
    TestTableFile& pokeU16Be(int row, int offset, uint16_t value);
    TestTableFile& pokeU32Le(int row, int offset, uint32_t value);
    TestTableFile& pokeText(int row, int offset, const QByteArray& text); // text and one NUL
    TestTableFile& fillRow(int row, uint8_t value);

    QByteArray bytes() const;
    operator QByteArray() const { return bytes(); }
    QByteArray rowBytes(int row) const;
    static QByteArray header();
    static QByteArray trailer();

    // Damaged variants: `extra` bytes more in the row area (not a whole number of rows), or the
    // file cut to `length` bytes.
    QByteArray withExtraBytes(int extra) const;
    QByteArray cutTo(int length) const;

private:
    int m_rowSize;
    int m_rowCount;
    QByteArray m_rows;
};
