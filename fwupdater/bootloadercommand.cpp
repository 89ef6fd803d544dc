#include "bootloadercommand.h"

#include <cstring>

BootloaderCommand::BootloaderCommand() : DataLength(0)
{
    std::memset(Data, 0, sizeof Data);
    std::memset(CommandArray, 0, sizeof CommandArray);
    CommandArray[0] = 'C';
    CommandArray[1] = 'O';
}

namespace {
// CRC-16/XMODEM four bytes at a time (every block sent or read goes through it): entry[k][i] is the
// register after byte i followed by k zero bytes, starting from 0.
struct Crc16Tables
{
    quint16 entry[4][256];
    constexpr Crc16Tables() : entry()
    {
        for (int i = 0; i < 256; ++i) {
            quint16 crc = quint16(i << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
            entry[0][i] = crc;
        }
        for (int k = 1; k < 4; ++k) {
            for (int i = 0; i < 256; ++i)
                entry[k][i] = quint16((entry[k - 1][i] << 8) ^ entry[0][entry[k - 1][i] >> 8]);
        }
    }
};
constexpr Crc16Tables kCrc16;
} // namespace

quint16 BootloaderCommand::CalculateCrc16(quint16 length, quint16 start, const quint8* bytes)
{
    quint16 crc = start;
    quint16 i = 0;
    for (; quint32(i) + 4 <= length; i = quint16(i + 4)) {
        crc = quint16(kCrc16.entry[3][(crc >> 8) ^ bytes[i]] ^ kCrc16.entry[2][(crc & 0xFF) ^ bytes[i + 1]] ^
                      kCrc16.entry[1][bytes[i + 2]] ^ kCrc16.entry[0][bytes[i + 3]]);
    }
    for (; i < length; ++i)
        crc = quint16((crc << 8) ^ kCrc16.entry[0][(crc >> 8) ^ bytes[i]]);
    return crc;
}

quint16 BootloaderCommand::Crc16(const QByteArray& bytes, quint16 start)
{
    quint16 crc = start;
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData());
    int left = bytes.size();
    while (left > 0) {
        const int chunk = qMin(left, 0xFFFF);
        crc = CalculateCrc16(quint16(chunk), crc, p);
        p += chunk;
        left -= chunk;
    }
    return crc;
}

void BootloaderCommand::UpdateCrc()
{
    const quint16 crc = CalculateCrc16(16, 0, CommandArray);
    CommandArray[16] = quint8(crc & 0xFF);
    CommandArray[17] = quint8(crc >> 8);
}

void BootloaderCommand::SetSourceDeviceID(quint16 id)
{
    CommandArray[2] = quint8(id & 0xFF);
    CommandArray[3] = quint8(id >> 8);
    UpdateCrc();
}

void BootloaderCommand::SetDestinationDeviceID(quint16 id)
{
    CommandArray[4] = quint8(id & 0xFF);
    CommandArray[5] = quint8(id >> 8);
    UpdateCrc();
}

void BootloaderCommand::SetCommandCode(quint16 code)
{
    CommandArray[6] = quint8(code >> 8);
    CommandArray[7] = quint8(code & 0xFF);
    UpdateCrc();
}

void BootloaderCommand::SetParam1(quint32 value)
{
    for (int i = 0; i < 4; ++i)
        CommandArray[8 + i] = quint8(value >> (8 * i));
    UpdateCrc();
}

void BootloaderCommand::SetParam2(quint32 value)
{
    for (int i = 0; i < 4; ++i)
        CommandArray[12 + i] = quint8(value >> (8 * i));
    UpdateCrc();
}

void BootloaderCommand::SetCommandArraySingleByte(quint8 position, quint8 value)
{
    if (position >= 2 && position < HeaderSize)
        CommandArray[position] = value;
    UpdateCrc();
}

quint8 BootloaderCommand::GetCommandArraySingleByte(quint8 position) const
{
    return position < HeaderSize ? CommandArray[position] : quint8(0);
}

quint16 BootloaderCommand::GetCommandArrayCmd() const
{
    return quint16((quint16(CommandArray[6]) << 8) | CommandArray[7]);
}

quint16 BootloaderCommand::GetSourceDeviceID() const
{
    return quint16(CommandArray[2] | (quint16(CommandArray[3]) << 8));
}

quint16 BootloaderCommand::GetDestinationDeviceID() const
{
    return quint16(CommandArray[4] | (quint16(CommandArray[5]) << 8));
}

quint32 BootloaderCommand::GetParam1() const
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | CommandArray[8 + i];
    return v;
}

quint32 BootloaderCommand::GetParam2() const
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | CommandArray[12 + i];
    return v;
}

bool BootloaderCommand::IsStatusOk() const
{
    return CommandArray[8] == 'O' && CommandArray[9] == 'K';
}

void BootloaderCommand::ClearHeader()
{
    std::memset(CommandArray, 0, sizeof CommandArray);
}

bool BootloaderCommand::FromByteArray(const QByteArray& bytes)
{
    if (bytes.size() < HeaderSize || bytes.size() > HeaderSize + DataCapacity)
        return false;
    std::memcpy(CommandArray, bytes.constData(), HeaderSize);
    const quint16 received = quint16(CommandArray[16] | (quint16(CommandArray[17]) << 8));
    UpdateCrc();
    const quint16 computed = quint16(CommandArray[16] | (quint16(CommandArray[17]) << 8));
    if (bytes.size() > HeaderSize) {
        DataLength = quint32(bytes.size() - HeaderSize);
        std::memcpy(Data, bytes.constData() + HeaderSize, DataLength);
    }
    return received == computed;
}

QByteArray BootloaderCommand::ToByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(CommandArray), HeaderSize);
}
