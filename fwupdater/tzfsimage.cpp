#include "tzfsimage.h"


#include "fwplatform.h"
#include "bootloadercommand.h"

#include <QDebug>
#include <cstring>

namespace {
constexpr int kOffsetTable = 256;
constexpr int kCrcTable = 2304;
constexpr int kNameOffset = 8;
constexpr int kLengthOffset = 140;

quint32 readLe32(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const quint8*>(b.constData()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 readLe16(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const quint8*>(b.constData()) + at;
    return quint16(p[0] | (quint16(p[1]) << 8));
}

void writeLe32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(quint8(v >> (8 * i)));
}

void writeLe16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(quint8(v & 0xFF));
    b[at + 1] = char(quint8(v >> 8));
}
} // namespace

TzfsImage::TzfsImage() = default;

void TzfsImage::Format()
{
    m_image = QByteArray(HeaderSize, '\0');
    std::memcpy(m_image.data(), "TZFS", 4);
    writeLe16(m_image, 4, 1);
    writeLe16(m_image, 6, 0);
    m_buildCount = 0;
    m_nextOffset = HeaderSize;
}

void TzfsImage::AddFile(const QByteArray& entry)
{
    AddFile(reinterpret_cast<const quint8*>(entry.constData()), quint32(entry.size()));
}

void TzfsImage::AddFile(const quint8* entry, quint32 length)
{
    if (m_buildCount >= quint32(MaxFiles))
        return;
    const quint32 k = m_buildCount;
    writeLe32(m_image, kOffsetTable + 4 * int(k), m_nextOffset);
    const quint16 crc =
        BootloaderCommand::Crc16(QByteArray::fromRawData(reinterpret_cast<const char*>(entry), int(length)));
    qCDebug(fwDebug) << "CHECKSUM  " << crc;
    writeLe16(m_image, kCrcTable + 2 * int(k), crc);
    m_image.append(reinterpret_cast<const char*>(entry), int(length));
    ++m_buildCount;
    writeLe16(m_image, 6, quint16(m_buildCount));
    m_nextOffset += length;
    while (m_nextOffset % 4 != 0) {
        m_image.append('\0');
        ++m_nextOffset;
    }
}

void TzfsImage::SetImage(const QByteArray& image)
{
    m_image = image;
    m_nextOffset = quint32(image.size());
}

bool TzfsImage::HeaderLooksValid() const
{
    return m_image.size() >= HeaderSize && std::memcmp(m_image.constData(), "TZFS", 4) == 0 &&
           readLe16(m_image, 4) == 1 && readLe16(m_image, 6) <= MaxFiles;
}

bool TzfsImage::EntryBounds(int index, quint32* offset, quint32* dataLength) const
{
    if (m_image.size() < HeaderSize || index < 0 || index >= int(readLe16(m_image, 6)) || index >= MaxFiles)
        return false;
    const quint64 at = readLe32(m_image, kOffsetTable + 4 * index);
    const quint64 size = quint64(m_image.size());
    if (at < quint64(HeaderSize) || at + EntryHeaderSize + EntryTrailerSize > size)
        return false;
    const quint64 d = readLe32(m_image, int(at) + kLengthOffset);
    if (at + EntryHeaderSize + d + EntryTrailerSize > size)
        return false;
    *offset = quint32(at);
    *dataLength = quint32(d);
    return true;
}

int TzfsImage::Check(QString* error) const
{
    auto fail = [error](const char* text) {
        if (error)
            *error = QString::fromLatin1(text);
        return 1;
    };
    if (m_image.size() < 4 || std::memcmp(m_image.constData(), "TZFS", 4) != 0)
        return fail("Wrong FS Header");
    if (m_image.size() < HeaderSize)
        return fail("Wrong FS Size");
    if (readLe16(m_image, 4) != 1)
        return fail("Wrong FS Version");
    const int count = readLe16(m_image, 6);
    if (count > MaxFiles)
        return fail("Wrong Number of Files");
    for (int i = 0; i < count; ++i) {
        quint32 offset = 0;
        quint32 length = 0;
        if (!EntryBounds(i, &offset, &length))
            return fail("Wrong File Entry");
        if (ComputeFileCrc(i) != readLe16(m_image, kCrcTable + 2 * i))
            return fail("Wrong Checksum");
    }
    return 0;
}

quint16 TzfsImage::GetFileCount() const
{
    return m_image.size() >= HeaderSize ? readLe16(m_image, 6) : quint16(0);
}

int TzfsImage::UsableFileCount() const
{
    if (!HeaderLooksValid())
        return 0;
    return GetFileCount();
}

QString TzfsImage::GetFileName(int index) const
{
    quint32 offset = 0;
    quint32 length = 0;
    if (!EntryBounds(index, &offset, &length))
        return QString();
    const char* name = m_image.constData() + offset + kNameOffset;
    const int max = EntryHeaderSize - kNameOffset;
    int n = 0;
    while (n < max && name[n] != '\0')
        ++n;
    return QString::fromUtf8(name, n);
}

const quint8* TzfsImage::GetFileEntry(int index) const
{
    quint32 offset = 0;
    quint32 length = 0;
    if (!EntryBounds(index, &offset, &length))
        return nullptr;
    return reinterpret_cast<const quint8*>(m_image.constData()) + offset;
}

quint32 TzfsImage::GetFileEntrySize(int index) const
{
    quint32 offset = 0;
    quint32 length = 0;
    if (!EntryBounds(index, &offset, &length))
        return 0;
    return length + EntryHeaderSize + EntryTrailerSize;
}

quint16 TzfsImage::ComputeFileCrc(int index) const
{
    const quint8* entry = GetFileEntry(index);
    if (!entry)
        return 0;
    return BootloaderCommand::Crc16(
        QByteArray::fromRawData(reinterpret_cast<const char*>(entry), int(GetFileEntrySize(index))));
}

int TzfsImage::IndexOfFile(const QString& name) const
{
    const int count = UsableFileCount();
    for (int i = 0; i < count; ++i) {
        if (GetFileEntry(i) && GetFileName(i) == name)
            return i;
    }
    return -1;
}

bool TzfsImage::HasFile(const QString& name) const
{
    return IndexOfFile(name) >= 0;
}

quint32 TzfsImage::GetFileDataSize(const QString& name) const
{
    const int i = IndexOfFile(name);
    return i < 0 ? 0 : GetFileEntrySize(i) - EntryHeaderSize - EntryTrailerSize;
}

const quint8* TzfsImage::GetFileData(const QString& name) const
{
    const int i = IndexOfFile(name);
    return i < 0 ? nullptr : GetFileEntry(i) + EntryHeaderSize;
}

QByteArray TzfsImage::FileData(const QString& name) const
{
    const quint8* data = GetFileData(name);
    if (!data)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(data), int(GetFileDataSize(name)));
}

QByteArray TzfsImage::MakeFileEntry(const QString& name, const QByteArray& data)
{
    QByteArray entry(EntryHeaderSize, '\0');
    const QByteArray utf8 = name.toUtf8().left(EntryHeaderSize - kNameOffset - 1 - 20);
    std::memcpy(entry.data() + kNameOffset, utf8.constData(), size_t(utf8.size()));
    writeLe32(entry, kLengthOffset, quint32(data.size()));
    entry.append(data);
    entry.append(QByteArray(EntryTrailerSize, '\0'));
    return entry;
}
