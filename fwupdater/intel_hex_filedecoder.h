#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

struct HexFileByte
{
    quint32 Address;
    quint8 Value;
};

// Turns an Intel HEX text into data bytes with their addresses. Every record's checksum and length
// are verified and the end-of-file record must be there; a damaged or cut file fails the whole
// decode and keeps the previous result.
class Intel_Hex_FileDecoder : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 MaxDataBytes = 3000000;

    Intel_Hex_FileDecoder();

    const QVector<HexFileByte>& HexFileBytes() const { return pHexFileBytes; }
    quint32 HexFileBytesCount() const { return quint32(pHexFileBytes.size()); }
    QString LastError() const { return m_lastError; }

    // The flash image from flashStart up to the highest decoded address, laid out by address;
    // bytes that no record fills stay 0xFF (erased flash).
    QByteArray BuildImage(quint32 flashStart) const;

public slots:
    bool DecodeHexFile(const unsigned char* pHexFile, uint32_t HexFileLen);
    bool DecodeHexFile(QString FilePathAndName);
    quint32 GetHexFileMinAddress() const;
    quint32 GetHexFileMaxAddress() const;
    bool IsHexFileDecoded() const { return bHexFileDecoded; }

signals:
    void LogString(QString text);

private:
    bool Decode(const QByteArray& text);

    QVector<HexFileByte> pHexFileBytes;
    bool bHexFileDecoded = false;
    QString m_lastError;
};
