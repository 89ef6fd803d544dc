#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class NorvaDevice_FileManager;

// Bounded view over one device table file: a 160-byte header, rows of one fixed size, an 11-byte
// trailer. Every read stays inside the row area and every field read stays inside its width, so
// a short or damaged file can never be read past its end. A file whose row area is not a whole
// number of rows (or that is shorter than header and trailer) has no rows at all: the panel shows
// why and disables its editor instead of guessing.
//
// The view keeps a pointer into the bytes it was made over. Make one where it is used, from the
// file table or the array of the moment; never keep it across a reload of the file table.
class DeviceTableFile
{
public:
    static constexpr uint32_t HeaderSize = 160;
    static constexpr uint32_t TrailerSize = 11;
    static constexpr uint32_t FrameSize = HeaderSize + TrailerSize;

    enum class Shape {
        Rows,       // a whole number of rows (possibly none)
        Missing,    // no file (null data)
        TooShort,   // shorter than header and trailer
        PartialRow, // the row area is not a whole number of rows
    };
    enum class Copy { Local, Remote };

    DeviceTableFile() = default;
    // Writable view over `length` bytes at `data`.
    DeviceTableFile(unsigned char* data, uint32_t length, uint32_t rowSize);
    // Read-only view: every setter refuses (returns false).
    DeviceTableFile(const unsigned char* data, uint32_t length, uint32_t rowSize);
    // View over an array; writable views detach it first, so writes change `file` itself.
    static DeviceTableFile over(QByteArray* file, uint32_t rowSize);
    static DeviceTableFile over(const QByteArray& file, uint32_t rowSize);
    // View over one copy of a file held by a device's file table (Missing when not held); defined
    // with the file table (registry/norvadevice_filemanager.cpp).
    static DeviceTableFile over(NorvaDevice_FileManager* files, const QString& name, Copy copy,
                                uint32_t rowSize);

    // Frame arithmetic, for callers that only have a length.
    static Shape shapeOf(uint32_t fileLength, uint32_t rowSize);
    static uint32_t rowCountOf(uint32_t fileLength, uint32_t rowSize);
    // Bytes between header and trailer (0 when the file is too short).
    static uint32_t rowAreaSizeOf(uint32_t fileLength);

    Shape shape() const { return m_shape; }
    bool isWellFormed() const { return m_shape == Shape::Rows; }
    bool isWritable() const { return m_writable != nullptr && isWellFormed(); }
    uint32_t rowSize() const { return m_rowSize; }
    uint32_t rowCount() const { return m_rowCount; }
    // Length of the row area as the file gives it (also for a PartialRow file).
    uint32_t rowAreaSize() const;
    // Rows packed from the front: the index of the first all-zero row (rowCount when none).
    uint32_t rowsInUse() const;
    bool isRowEmpty(uint32_t row) const;

    // Reads. Outside the rows or the row's width they give 0 or an empty array.
    const unsigned char* rowData(uint32_t row) const;
    QByteArray rowBytes(uint32_t row) const;
    unsigned char byteAt(uint32_t row, uint32_t offset) const;
    uint16_t uint16LeAt(uint32_t row, uint32_t offset) const;
    uint16_t uint16BeAt(uint32_t row, uint32_t offset) const;
    uint32_t uint32LeAt(uint32_t row, uint32_t offset) const;
    QByteArray bytesAt(uint32_t row, uint32_t offset, uint32_t width) const;
    // The bytes of a text field up to its first NUL, or the whole width when it holds none.
    QByteArray textAt(uint32_t row, uint32_t offset, uint32_t width) const;
    // The same, decoded with the device code page.
    QString deviceTextAt(uint32_t row, uint32_t offset, uint32_t width) const;

    // Writes; false (nothing written) outside the rows, beyond the row's width or on a read-only
    // view.
    unsigned char* rowDataForWrite(uint32_t row);
    bool setByteAt(uint32_t row, uint32_t offset, unsigned char value);
    bool setUint16LeAt(uint32_t row, uint32_t offset, uint16_t value);
    bool setUint16BeAt(uint32_t row, uint32_t offset, uint16_t value);
    bool setUint32LeAt(uint32_t row, uint32_t offset, uint32_t value);
    bool setBytesAt(uint32_t row, uint32_t offset, const QByteArray& bytes);
    // A NUL-terminated text field of `width` bytes: at most width - 1 bytes of text, then NUL, then
    // zeros to the end of the field. Longer texts are refused whole (false), never cut here.
    bool setTextAt(uint32_t row, uint32_t offset, uint32_t width, const QByteArray& text);
    bool clearRow(uint32_t row);

private:
    bool fits(uint32_t row, uint32_t offset, uint32_t width) const;
    unsigned char* writable(uint32_t row, uint32_t offset, uint32_t width);

    const unsigned char* m_data = nullptr;
    unsigned char* m_writable = nullptr;
    uint32_t m_length = 0;
    uint32_t m_rowSize = 0;
    uint32_t m_rowCount = 0;
    Shape m_shape = Shape::Missing;
};
