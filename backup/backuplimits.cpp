#include "backuplimits.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<uint32_t> g_eeprom{BackupLimits::MaxEepromImageSize};
std::atomic<uint32_t> g_qspi{BackupLimits::MaxQspiImageSize};
std::atomic<uint32_t> g_flash{BackupLimits::MaxFlashImageSize};
std::atomic<quint64> g_file{BackupLimits::MaxFileSize};

template <typename T> T lowered(T wanted, T real)
{
    return wanted == 0 ? real : std::min(wanted, real);
}

QString translated(const char* text)
{
    return QCoreApplication::translate("BackupLimits", text);
}

} // namespace

uint32_t BackupLimits::MaxImageSize(Image kind)
{
    switch (kind) {
    case Image::Eeprom:
        return g_eeprom;
    case Image::Qspi:
        return g_qspi;
    case Image::Flash:
        break;
    }
    return g_flash;
}

quint64 BackupLimits::MaxFileBytes()
{
    return g_file;
}

quint64 BackupLimits::CompressedBound(quint64 size)
{
    return 4 + size + (size >> 12) + (size >> 14) + (size >> 25) + 13;
}

uint32_t BackupLimits::DeclaredSize(const QByteArray& block)
{
    if (block.size() < 4)
        return 0;
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()));
}

bool BackupLimits::ImageFits(Image kind, quint64 imageSize)
{
    return imageSize <= MaxImageSize(kind);
}

bool BackupLimits::BlockFits(Image kind, quint64 length, uint32_t declared)
{
    if (length == 0)
        return true;
    const uint32_t limit = MaxImageSize(kind);
    if (length > CompressedBound(limit))
        return false;
    return length < 4 || declared <= limit;
}

bool BackupLimits::BlockFits(Image kind, const QByteArray& block)
{
    return BlockFits(kind, quint64(block.size()), DeclaredSize(block));
}

bool BackupLimits::RecordFits(quint64 start, quint64 length)
{
    return start <= MaxFileBytes() && length <= MaxFileBytes() - start;
}

QString BackupLimits::TooLarge(Image kind, quint64 imageSize)
{
    const char* text = nullptr;
    switch (kind) {
    case Image::Eeprom:
        text =
            QT_TRANSLATE_NOOP("BackupLimits", "settings image too large for a backup (%1 bytes, at most %2)");
        break;
    case Image::Qspi:
        text = QT_TRANSLATE_NOOP("BackupLimits", "QSPI image too large for a backup (%1 bytes, at most %2)");
        break;
    case Image::Flash:
        text = QT_TRANSLATE_NOOP("BackupLimits", "flash image too large for a backup (%1 bytes, at most %2)");
        break;
    }
    return translated(text).arg(imageSize).arg(MaxImageSize(kind));
}

QString BackupLimits::NoRoomLeft()
{
    const char* text =
        QT_TRANSLATE_NOOP("BackupLimits", "no room left in the backup file (it must stay below 4 GiB)");
    return translated(text);
}

void BackupLimits::lowerLimits(uint32_t eeprom, uint32_t qspi, uint32_t flash, quint64 fileSize)
{
    g_eeprom = lowered(eeprom, MaxEepromImageSize);
    g_qspi = lowered(qspi, MaxQspiImageSize);
    g_flash = lowered(flash, MaxFlashImageSize);
    g_file = lowered(fileSize, MaxFileSize);
}

void BackupLimits::restoreLimits()
{
    lowerLimits(0, 0, 0, 0);
}
