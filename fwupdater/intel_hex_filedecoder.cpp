#include "intel_hex_filedecoder.h"

#include <QFile>

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

Intel_Hex_FileDecoder::Intel_Hex_FileDecoder() : QObject(nullptr) {}

bool Intel_Hex_FileDecoder::DecodeHexFile(const unsigned char* pHexFile, uint32_t HexFileLen)
{
    if (HexFileLen <= 9 || !pHexFile) {
        m_lastError = QStringLiteral("file too short");
        return false;
    }
    return Decode(QByteArray(reinterpret_cast<const char*>(pHexFile), int(HexFileLen)));
}

bool Intel_Hex_FileDecoder::DecodeHexFile(QString FilePathAndName)
{
    QFile file(FilePathAndName);
    if (!file.open(QIODevice::ReadOnly)) {
        emit LogString(QStringLiteral("Error Opening File"));
        m_lastError = QStringLiteral("cannot open ") + FilePathAndName;
        return false;
    }
    // A HEX text is at most about 2.8 characters per data byte; far larger files are refused unread.
    if (file.size() > qint64(MaxDataBytes) * 4 + 4096) {
        m_lastError = QStringLiteral("file too large");
        return false;
    }
    emit LogString(QStringLiteral("File Conversion Started"));
    const QByteArray text = file.readAll();
    file.close();
    if (text.size() <= 9) {
        m_lastError = QStringLiteral("file too short");
        return false;
    }
    const bool ok = Decode(text);
    emit LogString(QStringLiteral("Conversion Completed"));
    return ok;
}

bool Intel_Hex_FileDecoder::Decode(const QByteArray& text)
{
    QVector<HexFileByte> bytes;
    quint32 base = 0;
    int lineNumber = 0;
    bool endRecord = false;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& raw : lines) {
        ++lineNumber;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QString where = QStringLiteral("line %1: ").arg(lineNumber);
        if (line.at(0) != ':' || (line.size() - 1) % 2 != 0 || line.size() < 11) {
            m_lastError = where + QStringLiteral("not an Intel HEX record");
            return false;
        }
        QByteArray record;
        for (int i = 1; i < line.size(); i += 2) {
            const int hi = hexValue(line.at(i));
            const int lo = hexValue(line.at(i + 1));
            if (hi < 0 || lo < 0) {
                m_lastError = where + QStringLiteral("not a hexadecimal digit");
                return false;
            }
            record.append(char(hi * 16 + lo));
        }
        const auto* r = reinterpret_cast<const quint8*>(record.constData());
        const int count = r[0];
        if (record.size() != count + 5) {
            m_lastError = where + QStringLiteral("byte count does not match the record");
            return false;
        }
        quint8 sum = 0;
        for (int i = 0; i < record.size(); ++i)
            sum = quint8(sum + r[i]);
        if (sum != 0) {
            m_lastError = where + QStringLiteral("checksum error");
            return false;
        }
        const quint32 offset = (quint32(r[1]) << 8) | r[2];
        const int type = r[3];
        const quint8* data = r + 4;
        // Only the last record may close the file: one cut after an earlier end record is not whole.
        endRecord = type == 1;
        switch (type) {
        case 0:
            if (quint32(bytes.size()) + quint32(count) > MaxDataBytes) {
                m_lastError = QStringLiteral("more than %1 data bytes").arg(MaxDataBytes);
                return false;
            }
            for (int i = 0; i < count; ++i)
                bytes.append(HexFileByte{base + offset + quint32(i), data[i]});
            break;
        case 1: // end of file: later records are still read
            break;
        case 3: // start segment address
        case 5: // start linear address
            break;
        case 2:
        case 4:
            if (count != 2) {
                m_lastError = where + QStringLiteral("bad address record");
                return false;
            }
            base = ((quint32(data[0]) << 8) | data[1]) << (type == 4 ? 16 : 4);
            break;
        default:
            m_lastError = where + QStringLiteral("unknown record type");
            return false;
        }
    }
    // Without it as the last record the file may have been cut short at a line boundary: every line
    // left is whole.
    if (!endRecord) {
        m_lastError = QStringLiteral("no end-of-file record");
        return false;
    }
    pHexFileBytes = bytes;
    bHexFileDecoded = true;
    m_lastError.clear();
    return true;
}

quint32 Intel_Hex_FileDecoder::GetHexFileMinAddress() const
{
    quint32 min = 0xFFFFFFFF;
    for (const HexFileByte& b : pHexFileBytes)
        min = qMin(min, b.Address);
    return min;
}

quint32 Intel_Hex_FileDecoder::GetHexFileMaxAddress() const
{
    quint32 max = 0;
    for (const HexFileByte& b : pHexFileBytes)
        max = qMax(max, b.Address);
    return max;
}

QByteArray Intel_Hex_FileDecoder::BuildImage(quint32 flashStart) const
{
    if (pHexFileBytes.isEmpty())
        return QByteArray();
    const quint32 min = GetHexFileMinAddress();
    const quint32 max = GetHexFileMaxAddress();
    if (min < flashStart || max - flashStart >= MaxDataBytes * 16u)
        return QByteArray();
    QByteArray image(int(max - flashStart + 1), char(0xFF));
    for (const HexFileByte& b : pHexFileBytes)
        image[int(b.Address - flashStart)] = char(b.Value);
    return image;
}
