#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

#include <cstdint>

// The 160-byte header that precedes each file of a device's file system, one per entry of the
// device's file list. Kept as raw bytes; only the name and the data length are interpreted.
struct tzfs_file_header_typedef
{
    static constexpr int Size = 160;
    static constexpr int NameOffset = 8;
    static constexpr int LengthOffset = 140;
    // The name field runs from byte 8 up to the length field; a name must end with a NUL inside it.
    static constexpr int NameFieldSize = LengthOffset - NameOffset;

    unsigned char bytes[Size] = {};

    // The name up to its NUL; empty when the field holds no NUL (the name is then not usable).
    QString fileName() const;
    // True when the name ends with a NUL inside its field and is plain printable ASCII that names no
    // other place (no slash or backslash, not "." or "..").
    bool hasValidFileName() const;
    // Length of the file's data, little-endian.
    uint32_t dataLength() const;
};

Q_DECLARE_METATYPE(tzfs_file_header_typedef)
Q_DECLARE_METATYPE(QVector<tzfs_file_header_typedef>)
