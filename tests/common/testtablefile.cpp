#include "testtablefile.h"

#include "testbytes.h"

#include <QtTest>

TestTableFile::TestTableFile(int rowSize, int rowCount)
    : m_rowSize(rowSize), m_rowCount(rowCount), m_rows(rowSize * rowCount, '\0')
{
}

TestTableFile& TestTableFile::poke(int row, int offset, const QByteArray& bytes)
{
    if (row < 0 || row >= m_rowCount || offset < 0 || offset + bytes.size() > m_rowSize) {
        QTest::qFail(qPrintable(QStringLiteral("TestTableFile: %1 bytes at %2 of row %3 lie outside the rows")
                                    .arg(bytes.size())
                                    .arg(offset)
                                    .arg(row)),
                     __FILE__, __LINE__);
        return *this;
    }
    m_rows.replace(row * m_rowSize + offset, bytes.size(), bytes);
    return *this;
}

TestTableFile& TestTableFile::pokeByte(int row, int offset, uint8_t value)
{
    return poke(row, offset, QByteArray(1, char(value)));
}

TestTableFile& TestTableFile::pokeU16Le(int row, int offset, uint16_t value)
{
    return poke(row, offset, TestBytes::u16Le(value));
}

TestTableFile& TestTableFile::pokeU16Be(int row, int offset, uint16_t value)
{
    return poke(row, offset, TestBytes::u16Be(value));
}

TestTableFile& TestTableFile::pokeU32Le(int row, int offset, uint32_t value)
{
    return poke(row, offset, TestBytes::u32Le(value));
}

TestTableFile& TestTableFile::pokeText(int row, int offset, const QByteArray& text)
{
    return poke(row, offset, TestBytes::text(text));
}

TestTableFile& TestTableFile::fillRow(int row, uint8_t value)
{
    return poke(row, 0, QByteArray(m_rowSize, char(value)));
}

QByteArray TestTableFile::header()
{
    QByteArray h(HeaderSize, '\0');
    for (int i = 0; i < HeaderSize; ++i)
        h[i] = char(0xA0 + i % 16);
    return h;
}

QByteArray TestTableFile::trailer()
{
    QByteArray t(TrailerSize, '\0');
    for (int i = 0; i < TrailerSize; ++i)
        t[i] = char(0xE0 + i);
    return t;
}

QByteArray TestTableFile::bytes() const
{
    return header() + m_rows + trailer();
}

QByteArray TestTableFile::rowBytes(int row) const
{
    return m_rows.mid(row * m_rowSize, m_rowSize);
}

QByteArray TestTableFile::withExtraBytes(int extra) const
{
    return header() + m_rows + QByteArray(extra, '\x11') + trailer();
}

QByteArray TestTableFile::cutTo(int length) const
{
    return bytes().left(length);
}
