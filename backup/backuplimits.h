#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What one backup file can hold, in one place for the writer and the reader: a device whose record
// would pass a limit is not written, and a file that holds one is refused, so whatever the writer
// saves its reader takes back.
//
// The image limits are those of uncompressed images (what a stored block's length prefix declares):
// - settings image: 128 KiB, the largest settings image of any model and the largest EEPROM of the
//   device table;
// - QSPI: 16 MiB, the whole QSPI area a device sends;
// - flash: 256 MiB. The device table's internal flashes are 1 MiB at most; the flash block of an
//   8116/8117 is the device's own backup file, fetched by FTP and given back by FTP at a restore,
//   each within the FTP client's 20 s: at 100 Mbit/s that is 250,000,000 bytes at most.
// Record offsets and lengths are 32-bit, so the file stays below 4 GiB.
class BackupLimits
{
public:
    enum class Image
    {
        Eeprom, // the settings image
        Qspi,
        Flash,
    };

    static constexpr uint32_t MaxEepromImageSize = 0x20000;
    static constexpr uint32_t MaxQspiImageSize = 0x1000000;
    static constexpr uint32_t MaxFlashImageSize = 0x10000000;
    static constexpr quint64 MaxFileSize = 0xFFFFFFFFu;

    // The limits in force (the constants above unless a test lowered them).
    static uint32_t MaxImageSize(Image kind);
    static quint64 MaxFileBytes();

    // The longest block qCompress makes of `size` bytes: its length prefix and zlib's own bound.
    static quint64 CompressedBound(quint64 size);
    // The size a stored block declares (its big-endian prefix); 0 for a block shorter than that.
    static uint32_t DeclaredSize(const QByteArray& block);

    static bool ImageFits(Image kind, quint64 imageSize);
    // A stored block of `length` bytes declaring `declared`: neither passes its kind's limit. A
    // block too short to declare anything is judged by its length only.
    static bool BlockFits(Image kind, quint64 length, uint32_t declared);
    static bool BlockFits(Image kind, const QByteArray& block);
    // A record of `length` bytes (header, blocks and CRC) starting at `start` ends inside the file.
    static bool RecordFits(quint64 start, quint64 length);

    // The reasons of a refused device, for the report of the failed devices.
    static QString TooLarge(Image kind, quint64 imageSize);
    static QString NoRoomLeft();

    // --- Seams -----------------------------------------------------------------------------------
    // Lower limits for tests that must not move hundreds of megabytes; 0, or a value above the
    // real limit, keeps the real one.
    static void lowerLimits(uint32_t eeprom, uint32_t qspi, uint32_t flash, quint64 fileSize);
    static void restoreLimits();
};
