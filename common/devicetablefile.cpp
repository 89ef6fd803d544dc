#include "devicetablefile.h"

#include "common/devicetextcodec.h"

#include <cstring>

DeviceTableFile::DeviceTableFile(unsigned char* data, uint32_t length, uint32_t rowSize)
    : DeviceTableFile(static_cast<const unsigned char*>(data), length, rowSize)
{
    m_writable = data;
}

DeviceTableFile::DeviceTableFile(const unsigned char* data, uint32_t length, uint32_t rowSize)
    : m_data(data), m_length(data ? length : 0), m_rowSize(rowSize)
{
    m_shape = data ? shapeOf(length, rowSize) : Shape::Missing;
    m_rowCount = m_shape == Shape::Rows ? rowCountOf(length, rowSize) : 0;
}

DeviceTableFile DeviceTableFile::over(QByteArray* file, uint32_t rowSize)
{
    if (!file)
        return DeviceTableFile();
    // data() detaches, so the view writes into this array and no other.
    return DeviceTableFile(reinterpret_cast<unsigned char*>(file->data()), uint32_t(file->size()), rowSize);
}

DeviceTableFile DeviceTableFile::over(const QByteArray& file, uint32_t rowSize)
{
    if (file.isNull())
        return DeviceTableFile();
    return DeviceTableFile(reinterpret_cast<const unsigned char*>(file.constData()), uint32_t(file.size()),
                           rowSize);
}

DeviceTableFile::Shape DeviceTableFile::shapeOf(uint32_t fileLength, uint32_t rowSize)
{
    if (fileLength < FrameSize)
        return Shape::TooShort;
    if (rowSize == 0 || (fileLength - FrameSize) % rowSize != 0)
        return Shape::PartialRow;
    return Shape::Rows;
}

uint32_t DeviceTableFile::rowCountOf(uint32_t fileLength, uint32_t rowSize)
{
    return shapeOf(fileLength, rowSize) == Shape::Rows ? (fileLength - FrameSize) / rowSize : 0;
}

uint32_t DeviceTableFile::rowAreaSizeOf(uint32_t fileLength)
{
    return fileLength < FrameSize ? 0 : fileLength - FrameSize;
}

uint32_t DeviceTableFile::rowAreaSize() const
{
    return m_data ? rowAreaSizeOf(m_length) : 0;
}

bool DeviceTableFile::fits(uint32_t row, uint32_t offset, uint32_t width) const
{
    return row < m_rowCount && uint64_t(offset) + width <= m_rowSize;
}

const unsigned char* DeviceTableFile::rowData(uint32_t row) const
{
    return row < m_rowCount ? m_data + HeaderSize + size_t(row) * m_rowSize : nullptr;
}

unsigned char* DeviceTableFile::writable(uint32_t row, uint32_t offset, uint32_t width)
{
    if (!m_writable || !fits(row, offset, width))
        return nullptr;
    return m_writable + HeaderSize + size_t(row) * m_rowSize + offset;
}

unsigned char* DeviceTableFile::rowDataForWrite(uint32_t row)
{
    return writable(row, 0, m_rowSize);
}

bool DeviceTableFile::isRowEmpty(uint32_t row) const
{
    const unsigned char* p = rowData(row);
    if (!p)
        return true;
    for (uint32_t i = 0; i < m_rowSize; ++i) {
        if (p[i] != 0)
            return false;
    }
    return true;
}

uint32_t DeviceTableFile::rowsInUse() const
{
    for (uint32_t r = 0; r < m_rowCount; ++r) {
        if (isRowEmpty(r))
            return r;
    }
    return m_rowCount;
}

QByteArray DeviceTableFile::rowBytes(uint32_t row) const
{
    return bytesAt(row, 0, m_rowSize);
}

unsigned char DeviceTableFile::byteAt(uint32_t row, uint32_t offset) const
{
    return fits(row, offset, 1) ? rowData(row)[offset] : 0;
}

uint16_t DeviceTableFile::uint16LeAt(uint32_t row, uint32_t offset) const
{
    if (!fits(row, offset, 2))
        return 0;
    const unsigned char* p = rowData(row) + offset;
    return uint16_t(p[0] | (p[1] << 8));
}

uint16_t DeviceTableFile::uint16BeAt(uint32_t row, uint32_t offset) const
{
    if (!fits(row, offset, 2))
        return 0;
    const unsigned char* p = rowData(row) + offset;
    return uint16_t((p[0] << 8) | p[1]);
}

uint32_t DeviceTableFile::uint32LeAt(uint32_t row, uint32_t offset) const
{
    if (!fits(row, offset, 4))
        return 0;
    const unsigned char* p = rowData(row) + offset;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

QByteArray DeviceTableFile::bytesAt(uint32_t row, uint32_t offset, uint32_t width) const
{
    if (!fits(row, offset, width))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(rowData(row) + offset), int(width));
}

QByteArray DeviceTableFile::textAt(uint32_t row, uint32_t offset, uint32_t width) const
{
    if (!fits(row, offset, width))
        return QByteArray();
    const char* p = reinterpret_cast<const char*>(rowData(row) + offset);
    return QByteArray(p, int(qstrnlen(p, width)));
}

QString DeviceTableFile::deviceTextAt(uint32_t row, uint32_t offset, uint32_t width) const
{
    return DeviceTextCodec::fromDevice(textAt(row, offset, width));
}

bool DeviceTableFile::setByteAt(uint32_t row, uint32_t offset, unsigned char value)
{
    unsigned char* p = writable(row, offset, 1);
    if (!p)
        return false;
    *p = value;
    return true;
}

bool DeviceTableFile::setUint16LeAt(uint32_t row, uint32_t offset, uint16_t value)
{
    unsigned char* p = writable(row, offset, 2);
    if (!p)
        return false;
    p[0] = uint8_t(value & 0xFF);
    p[1] = uint8_t(value >> 8);
    return true;
}

bool DeviceTableFile::setUint16BeAt(uint32_t row, uint32_t offset, uint16_t value)
{
    unsigned char* p = writable(row, offset, 2);
    if (!p)
        return false;
    p[0] = uint8_t(value >> 8);
    p[1] = uint8_t(value & 0xFF);
    return true;
}

bool DeviceTableFile::setUint32LeAt(uint32_t row, uint32_t offset, uint32_t value)
{
    unsigned char* p = writable(row, offset, 4);
    if (!p)
        return false;
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
    return true;
}

bool DeviceTableFile::setBytesAt(uint32_t row, uint32_t offset, const QByteArray& bytes)
{
    unsigned char* p = writable(row, offset, uint32_t(bytes.size()));
    if (!p)
        return false;
    std::memcpy(p, bytes.constData(), size_t(bytes.size()));
    return true;
}

bool DeviceTableFile::setTextAt(uint32_t row, uint32_t offset, uint32_t width, const QByteArray& text)
{
    unsigned char* p = writable(row, offset, width);
    if (!p || width == 0 || uint32_t(text.size()) > width - 1)
        return false;
    std::memset(p, 0, width);
    std::memcpy(p, text.constData(), size_t(text.size()));
    return true;
}

bool DeviceTableFile::clearRow(uint32_t row)
{
    unsigned char* p = rowDataForWrite(row);
    if (!p)
        return false;
    std::memset(p, 0, m_rowSize);
    return true;
}
