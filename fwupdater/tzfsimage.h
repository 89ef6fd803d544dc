#pragma once

#include <QByteArray>
#include <QString>

// A TZFS file-system image: an 8192-byte header (magic, version, file count, entry offsets, entry
// CRCs) followed by device file entries (160-byte header with name and data length, data, 11-byte
// trailer), each aligned to 4 bytes. Builds images file by file and reads them; every offset and
// length read from an image is checked against the image's size before use.
class TzfsImage
{
public:
    static constexpr int HeaderSize = 8192;
    static constexpr int EntryHeaderSize = 160;
    static constexpr int EntryTrailerSize = 11;
    static constexpr int MaxFiles = 511;

    TzfsImage();

    void Format();
    void AddFile(const QByteArray& entry);
    void AddFile(const quint8* entry, quint32 length);
    QByteArray GetImage() const { return m_image; }
    int GetImageSize() const { return m_image.size(); }

    void SetImage(const QByteArray& image);
    // 0 good, 1 with the error set.
    int Check(QString* error) const;

    quint16 GetFileCount() const;
    // Files whose entry lies inside the image; an image that is not a file system holds none.
    int UsableFileCount() const;
    QString GetFileName(int index) const;
    const quint8* GetFileEntry(int index) const;
    quint32 GetFileEntrySize(int index) const;
    quint16 ComputeFileCrc(int index) const;

    bool HasFile(const QString& name) const;
    int IndexOfFile(const QString& name) const;
    quint32 GetFileDataSize(const QString& name) const;
    const quint8* GetFileData(const QString& name) const;
    QByteArray FileData(const QString& name) const;

    // A whole device file entry for name and data (header with name and length, zero trailer).
    static QByteArray MakeFileEntry(const QString& name, const QByteArray& data);

private:
    bool EntryBounds(int index, quint32* offset, quint32* dataLength) const;
    bool HeaderLooksValid() const;

    quint32 m_buildCount = 0;
    QByteArray m_image;
    quint32 m_nextOffset = 0;
};
