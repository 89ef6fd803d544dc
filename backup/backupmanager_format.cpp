// The ".sbk" layout: header and offset table, building and decoding records, the record CRC and the
// checks a reader makes of a record and its blocks.
#include "backupmanager.h"

#include "common/genlib_address.h"
#include "common/genlib_firmware.h"

#include <QMetaType>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {

const char kMagic[] = "TZBP";
const char kVersion[] = "10";

// Reads four bytes at any alignment and checks no bounds, so each caller first makes sure that
// `at` + 4 lies inside `bytes`.
uint32_t le32(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

void putLe32(QByteArray* bytes, int at, uint32_t value)
{
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(bytes->data()) + at);
}

} // namespace

// Qt looks up the arguments of a queued signal by type name, so these names must be registered
// before such a signal crosses threads.
void registerBaseDeviceInfoBackupMetaTypes()
{
    qRegisterMetaType<BaseDeviceInfoBackup>("BaseDeviceInfoBackup");
    qRegisterMetaType<QList<BaseDeviceInfoBackup>>("QList<BaseDeviceInfoBackup>");
    qRegisterMetaType<QList<BaseDeviceInfoBackup>*>("QList<BaseDeviceInfoBackup>*");
}

void registerInfoDeviceBackupMetaTypes()
{
    qRegisterMetaType<InfoDeviceBackup>("InfoDeviceBackup");
    qRegisterMetaType<QList<InfoDeviceBackup>>("QList<InfoDeviceBackup>");
}

// The byte count wraps at 16 bits: with L = 70000 it is 70032 mod 65536 = 4496, so only the first
// 4496 bytes count. Writer and reader both come through here and so agree on the range.
quint16 BackupManager::RecordCrc(const char* record, uint32_t dataLength)
{
    // A count of 0 gives 0.
    const auto covered = static_cast<unsigned short>((RecordHeaderSize + dataLength) & 0xFFFFu);
    return GENLIB__Crc16(covered, 0, record);
}

QByteArray BackupManager::InitialHeader(int deviceCount)
{
    // The zero fill matters beyond tidiness: a zero entry in the offset table marks a free slot,
    // which nextRecordStart and AddRecordOffset search for.
    QByteArray header(int(HeaderSize), '\0');
    header.replace(0, 4, kMagic, 4);
    header.replace(4, 2, kVersion, 2);
    // Low byte first: 300 devices (0x012C) are stored as 2C 01.
    header[6] = char(deviceCount & 0xFF);
    header[7] = char((deviceCount >> 8) & 0xFF);
    return header;
}

void BackupManager::WriteInitialHeader()
{
    m_headerData = InitialHeader(m_deviceNumber);
}

uint32_t BackupManager::GetRecordOffset(int k) const
{
    const qint64 at = qint64(OffsetTablePosition) + 4 * qint64(k);
    // An index outside the table gives 0, the same answer as an unused entry.
    if (k < 0 || at + 4 > m_headerData.size())
        return 0;
    return le32(m_headerData, at);
}

uint32_t BackupManager::NextRecordOffset() const
{
    // The writer never lets a record end past the 32-bit range (BackupLimits).
    return uint32_t(nextRecordStart());
}

quint64 BackupManager::nextRecordStart() const
{
    // Counts the used entries up to the first zero; the last of them plus the length of its record
    // gives the next start. After a first record with L = 1000 that is 262166 + 1000 + 34 =
    // 263200.
    int filled = 0;
    while (qint64(OffsetTablePosition) + 4 * qint64(filled + 1) <= m_headerData.size() &&
           GetRecordOffset(filled) != 0)
        ++filled;
    if (filled == 0)
        return HeaderSize;
    // The table holds no lengths, so the length comes from the record in m_recordData, which must
    // still be the one the last table entry points to.
    const quint64 lastLength = m_recordData.size() >= 10 ? le32(m_recordData, 6) : 0;
    return quint64(GetRecordOffset(filled - 1)) + lastLength + RecordOverhead;
}

void BackupManager::AddRecordOffset(uint32_t offset)
{
    // Fills the first free entry, which keeps the table in file order. Once the offset is stored,
    // nextRecordStart counts that record as the last one, so m_recordData has to match it.
    for (int k = 0; qint64(OffsetTablePosition) + 4 * qint64(k + 1) <= m_headerData.size(); ++k) {
        if (GetRecordOffset(k) == 0) {
            putLe32(&m_headerData, int(OffsetTablePosition) + 4 * k, offset);
            return;
        }
    }
}

QByteArray BackupManager::BuildRecord(const QString& MacAddr, const QByteArray& Eeprom,
                                      const QByteArray& Qspi, const QByteArray& Flash)
{
    // Bytes 18 to 31 are never filled in and stay zero, so a record built here has a
    // settings-image shift of 0.
    QByteArray record(int(RecordHeaderSize), '\0');
    unsigned char mac[6] = {};
    GENLIB__MacAddressStringToBytes(MacAddr, mac);
    record.replace(0, 6, reinterpret_cast<const char*>(mac), 6);
    const auto e = uint32_t(Eeprom.size());
    const auto q = uint32_t(Qspi.size());
    const auto f = uint32_t(Flash.size());
    const uint32_t dataLength = e + q + f;
    putLe32(&record, 6, dataLength);
    // Offset 0 stands for "no QSPI block", since a real block cannot start before byte 32. With
    // 100 settings bytes, no QSPI and 50 flash bytes, the data length is 150, this field 0 and the
    // flash offset 132.
    putLe32(&record, 10, q != 0 ? RecordHeaderSize + e : 0);
    putLe32(&record, 14, RecordHeaderSize + e + q);
    record.reserve(int(RecordHeaderSize + dataLength + 2));
    record.append(Eeprom);
    record.append(Qspi);
    record.append(Flash);
    // Taken before the two CRC bytes are appended, low byte first, as CheckRecordCrc reads them
    // back.
    const quint16 crc = RecordCrc(record.constData(), dataLength);
    record.append(char(crc & 0xFF));
    record.append(char(crc >> 8));
    return record;
}

BackupRecordLayout BackupManager::ParseRecordHeader(const QByteArray& bytes)
{
    BackupRecordLayout layout;
    if (bytes.size() < int(RecordHeaderSize))
        return layout;
    QStringList pairs;
    for (int i = 0; i < 6; ++i)
        pairs << QStringLiteral("%1").arg(uint(uchar(bytes.at(i))), 2, 16, QLatin1Char('0')).toUpper();
    layout.MacAddr = pairs.join(QLatin1Char(':'));
    layout.DataLength = le32(bytes, 6);
    layout.FlashOffset = le32(bytes, 14);
    layout.EepromOffset = uint32_t(uchar(bytes.at(18))) | (uint32_t(uchar(bytes.at(19))) << 8);
    const uint32_t qspi = le32(bytes, 10);
    // Without a QSPI block the settings image runs up to the flash block; with one it ends where
    // QSPI starts.
    if (qspi == 0) {
        layout.HasQspi = false;
        // The subtractions here are unsigned and wrap when offsets are out of order, so the
        // lengths mean something only once CheckRecordLayout has accepted the layout.
        layout.EepromLength = layout.FlashOffset - RecordHeaderSize;
    } else {
        layout.HasQspi = true;
        layout.QspiOffset = qspi;
        layout.EepromLength = qspi - RecordHeaderSize;
        layout.QspiLength = layout.FlashOffset - qspi;
    }
    // Same as 32 + L - flash offset: for L = 150 and offset 132 it gives 50. A passing wrap below
    // zero cancels out.
    layout.FlashLength = RecordHeaderSize - layout.FlashOffset + layout.DataLength;
    return layout;
}

bool BackupManager::CheckRecordCrc(qint64 position, const QByteArray& bytes)
{
    if (position < 0 || position + qint64(RecordOverhead) > bytes.size())
        return false;
    const uint32_t dataLength = le32(bytes, position + 6);
    // Computed in 64 bits, so a huge declared length fails the size test below instead of wrapping
    // to a small position.
    const qint64 crcAt = position + qint64(RecordHeaderSize) + qint64(dataLength);
    if (crcAt + 2 > bytes.size())
        return false;
    const auto stored =
        quint16(uchar(bytes.at(int(crcAt))) | (quint16(uchar(bytes.at(int(crcAt + 1)))) << 8));
    return stored == RecordCrc(bytes.constData() + position, dataLength);
}

bool BackupManager::CheckRecordLayout(const BackupRecordLayout& layout)
{
    const quint64 end = quint64(RecordHeaderSize) + layout.DataLength;
    if (layout.FlashOffset < RecordHeaderSize || layout.FlashOffset > end)
        return false;
    if (layout.HasQspi && (layout.QspiOffset < RecordHeaderSize || layout.QspiOffset > layout.FlashOffset))
        return false;
    // The shift moves the end of the settings image: with no QSPI, flash offset 132 and shift 10,
    // it ends at 142, which must not pass 32 + L.
    const quint64 eepromEnd = quint64(RecordHeaderSize) + layout.EepromOffset +
                              (layout.HasQspi ? layout.QspiOffset : layout.FlashOffset) - RecordHeaderSize;
    return eepromEnd <= end;
}

bool BackupManager::UncompressBlock(const QByteArray& block, uint32_t maxSize, QByteArray* out)
{
    if (block.isEmpty()) {
        *out = QByteArray("");
        return true;
    }
    if (block.size() < 4)
        return false;
    // The size prefix is big-endian, as qCompress writes it, unlike the little-endian record
    // fields. It is held against the limit before any memory is allocated for it.
    const uint32_t declared = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(block.constData()));
    if (declared > maxSize)
        return false;
    // zlib writes at most the declared size: a stream that holds more is damaged, not a bomb.
    QByteArray data(int(std::max<uint32_t>(declared, 1)), '\0');
    // The buffer has at least one byte even for a declared size of 0; a stream that then yields a
    // byte fails the comparison with `declared`.
    uLongf produced = uLongf(data.size());
    const int result =
        ::uncompress(reinterpret_cast<Bytef*>(data.data()), &produced,
                     reinterpret_cast<const Bytef*>(block.constData()) + 4, uLong(block.size() - 4));
    if (result != Z_OK || produced != declared)
        return false;
    data.resize(int(declared));
    *out = data;
    return true;
}

QString BackupManager::ModelNameOf(uint16_t modelId)
{
    if (modelId < 16 || modelId > 28)
        return QStringLiteral("NO_MODEL_NAME");
    return GENLIB__GetDeviceModelNameFromModelID(modelId);
}

BaseDeviceInfoBackup BackupManager::SummaryOfRecord(const BackupRecordLayout& layout, const QByteArray& image)
{
    const auto has = [&](int end) { return image.size() >= end; };
    const auto byte = [&](int at) { return uint(uchar(image.at(at))); };
    BaseDeviceInfoBackup s;
    s.MacAddr = layout.MacAddr;
    // The device ID is low byte first, whereas the model ID at 32 is high byte first. Fields
    // beyond a short image keep their defaults.
    if (has(290))
        s.DeviceID = QString::number(byte(288) | (byte(289) << 8));
    if (has(276))
        s.IpAddress =
            QStringLiteral("%1.%2.%3.%4").arg(byte(272)).arg(byte(273)).arg(byte(274)).arg(byte(275));
    // One byte of the field is enough: mid() clips to the image, and the text ends at the first
    // zero or after 31 bytes.
    if (has(305)) {
        const QByteArray field = image.mid(304, 31);
        const int zero = field.indexOf('\0');
        s.Description = QString::fromUtf8(zero < 0 ? field : field.left(zero));
    }
    s.ModelName = has(34) ? ModelNameOf(uint16_t((byte(32) << 8) | byte(33))) : ModelNameOf(0);
    // Stored patch first: bytes 3, 2, 1 from 48 on read "1.2.3". They are taken as signed, so 200
    // would show as -56.
    if (has(51))
        s.FwVersion = QStringLiteral("%1.%2.%3")
                          .arg(int(qint8(image.at(50))))
                          .arg(int(qint8(image.at(49))))
                          .arg(int(qint8(image.at(48))));
    if (has(17))
        s.TypeOfDevice = int32_t(byte(16));
    return s;
}

bool BackupManager::LessThanByModelName(const BaseDeviceInfoBackup& a, const BaseDeviceInfoBackup& b)
{
    // A name that is not a number, such as "NO_MODEL_NAME", counts as 0 and sorts ahead of "8101".
    bool ok = false;
    int left = a.ModelName.toInt(&ok, 10);
    if (!ok)
        left = 0;
    int right = b.ModelName.toInt(&ok, 10);
    if (!ok)
        right = 0;
    return left < right;
}
