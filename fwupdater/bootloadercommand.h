#pragma once

#include <QByteArray>
#include <QtGlobal>

// One message of the bootloader protocol: the 18-byte header as it travels (magic "CO", source
// and destination ID, two-byte command code high byte first, two little-endian parameters,
// CRC-16/XMODEM of bytes 0-15 low byte first) and the data bytes that followed it.
class BootloaderCommand
{
public:
    static constexpr int HeaderSize = 18;
    static constexpr int DataCapacity = 2000;

    BootloaderCommand();

    void SetSourceDeviceID(quint16 id);
    void SetDestinationDeviceID(quint16 id);
    void SetCommandCode(quint16 code);
    void SetParam1(quint32 value);
    void SetParam2(quint32 value);
    void SetCommandArraySingleByte(quint8 position, quint8 value);

    quint8 GetCommandArraySingleByte(quint8 position) const;
    quint16 GetCommandArrayCmd() const;
    quint16 GetSourceDeviceID() const;
    quint16 GetDestinationDeviceID() const;
    quint32 GetParam1() const;
    quint32 GetParam2() const;
    // Header bytes 8-9 carry "OK" in a confirmed reply.
    bool IsStatusOk() const;

    void ClearHeader();
    // Loads a received message; true when its header CRC matched. Arrays shorter than a header or
    // with more data than the buffer holds are refused (false) and change nothing.
    bool FromByteArray(const QByteArray& bytes);
    QByteArray ToByteArray() const;

    const quint8* GetData() const { return Data; }
    quint32 GetDataLength() const { return DataLength; }

    static quint16 CalculateCrc16(quint16 length, quint16 start, const quint8* bytes);
    // The same register over any length (memory blocks are never longer than 1 KiB).
    static quint16 Crc16(const QByteArray& bytes, quint16 start = 0);

    static constexpr quint16 Code(char first, char second)
    {
        return quint16((quint16(quint8(first)) << 8) | quint8(second));
    }

private:
    void UpdateCrc();

    quint8 Data[DataCapacity];
    quint32 DataLength;
    quint8 CommandArray[HeaderSize];
};

// Codes of the memory transfers: the writes and erases, and the reads that prove them.
namespace BootloaderCodes {
constexpr quint32 kBlock = 1024;
constexpr quint16 kWriteFlash = BootloaderCommand::Code('W', 'F');
constexpr quint16 kWriteFlashReply = BootloaderCommand::Code('W', 'R');
constexpr quint16 kWriteEeprom = BootloaderCommand::Code('W', 'E');
constexpr quint16 kWriteQspi = 0x0746;
constexpr quint16 kReadFlash = BootloaderCommand::Code('R', 'F');
constexpr quint16 kReadEeprom = BootloaderCommand::Code('R', 'E');
constexpr quint16 kReadQspi = 0x0246;
constexpr quint16 kEraseQspi = BootloaderCommand::Code('Q', 'E');
} // namespace BootloaderCodes
