#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// System backup files (".sbk") for the tests, built and read from the documented layout only (none
// of the program's code): a 262166-byte header ("TZBP", "10", u16 count, 8 reserved bytes, u32
// offset table), then records of a 32-byte header (MAC, u32 L, u32 QSPI offset or 0, u32 FLASH
// offset, u16 settings-image shift, 12 reserved), the blocks and a little-endian CRC-16/XMODEM over
// the first (32 + L) mod 65536 bytes. Numbers little-endian. Blocks are stored as qCompress makes
// them (big-endian u32 length, zlib stream).
namespace SbkFixture {

constexpr int HeaderSize = 262166;

struct Record
{
    QByteArray mac;    // 6 bytes
    QByteArray eeprom; // stored blocks, as they are to stand in the file
    QByteArray qspi;
    QByteArray flash;
    quint16 shift = 0;
};

// One record of `mac` ("02:11:22:AA:BB:CC") from uncompressed images (an empty one stays empty).
Record record(const QString& mac, const QByteArray& image, const QByteArray& qspi, const QByteArray& flash);

quint16 xmodem(const QByteArray& bytes);
QByteArray macBytes(const QString& text);
QByteArray compress(const QByteArray& raw);
// The stored form of `size` zero bytes (big-endian u32 length, zlib stream), made piece by piece:
// a block declaring hundreds of megabytes without a buffer of that size.
QByteArray compressedZeros(quint32 size);
QByteArray recordBytes(const Record& r);
// The whole file; `count` -1: the number of records.
QByteArray file(const QList<Record>& records, int count = -1);

// The damaged variants a reader must refuse, each made from a good file of `records` (at least
// two records, the first with a QSPI block).
enum class Damage
{
    NoMagic,           // "TZBQ" instead of "TZBP"
    BadCrc,            // one data byte of the second record changed
    ShortRecord,       // the second record's L says one byte more than it holds
    Truncated,         // the file ends inside the last record
    CountTooLarge,     // the count is one more than the records
    OffsetsOutOfOrder, // the first record's FLASH offset lies before its QSPI offset
    NotCompressed,     // the second record's flash block is no zlib stream (CRC made right)
    OversizedDeclared, // the first record's settings block declares 4 GiB - 1 bytes (CRC made right)
};
QByteArray damaged(Damage damage, const QList<Record>& records);

// What a file holds, read back by the layout: records with uncompressed blocks.
struct ReadRecord
{
    QString mac;
    QByteArray eeprom;
    QByteArray qspi;
    QByteArray flash;
    bool hasQspi = false;
};
bool read(const QByteArray& file, QList<ReadRecord>* records, QString* why);

// A settings image of `size` bytes with the header fields a reader takes, at their documented
// offsets: type byte 16, model ID big-endian at 32, firmware bytes 48 (patch), 49, 50 (major),
// IPv4 at 272, ID little-endian at 288, description at 304, MAC at size - 128, hardware version
// at size - 122. The rest is a pattern of `seed`.
struct ImageFields
{
    int size = 32768;
    quint8 type = 0xBB;
    quint16 modelId = 16;
    quint8 major = 2, minor = 8, patch = 0;
    QString ip = QStringLiteral("192.168.1.20");
    quint16 id = 100;
    QByteArray description = "Gate";
    QString mac = QStringLiteral("02:00:00:00:00:01");
    quint8 hardware = 1;
    quint8 seed = 7;
};
QByteArray image(const ImageFields& fields);

} // namespace SbkFixture
