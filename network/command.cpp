#include "command.h"

#include "common/devicetextcodec.h"
#include "common/genlib_address.h"
#include "common/genlib_firmware.h"

#include <cstring>

namespace {

// Texts of the identity packets: at most 31 characters in a 32-byte zero-padded slot.
constexpr int kTextSlot = 32;
constexpr int kTextMax = 31;

// One byte per character in the devices' code page, at most `maxChars`, into a zero slot.
void putDeviceText(unsigned char* slot, const QString& text, int maxChars)
{
    const QByteArray bytes = DeviceTextCodec::toDevice(text.left(maxChars));
    std::memcpy(slot, bytes.constData(), size_t(qMin(bytes.size(), maxChars)));
}

void putLe16(unsigned char* at, unsigned short value)
{
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>(value >> 8);
}

} // namespace

Command::Command() : m_payloadLength(0)
{
    // A fresh frame is all zero but for the magic, so nothing uninitialised is ever sent.
    std::memset(m_payload, 0, sizeof(m_payload));
    std::memset(m_header, 0, sizeof(m_header));
    m_header[0] = 'C';
    m_header[1] = 'O';
}

Command::~Command() = default;

unsigned short Command::HeaderCrc(const unsigned char* header)
{
    return GENLIB__Crc16(16, 0, header);
}

bool Command::IsHeaderCrcValid() const
{
    const unsigned short stored = static_cast<unsigned short>(m_header[16] | (m_header[17] << 8));
    return stored == HeaderCrc(m_header);
}

void Command::updateCrc()
{
    const unsigned short crc = HeaderCrc(m_header);
    m_header[16] = static_cast<unsigned char>(crc & 0xFF);
    m_header[17] = static_cast<unsigned char>(crc >> 8);
}

void Command::writeHeaderBytes(int position, const unsigned char* bytes, int count)
{
    std::memcpy(m_header + position, bytes, size_t(count));
    updateCrc();
}

void Command::SetSourceDeviceID(unsigned short id)
{
    const unsigned char b[2] = {static_cast<unsigned char>(id & 0xFF), static_cast<unsigned char>(id >> 8)};
    writeHeaderBytes(2, b, 2);
}

void Command::SetDestinationDeviceID(unsigned short id)
{
    const unsigned char b[2] = {static_cast<unsigned char>(id & 0xFF), static_cast<unsigned char>(id >> 8)};
    writeHeaderBytes(4, b, 2);
}

void Command::SetCommandCode(unsigned short code)
{
    const unsigned char b[2] = {static_cast<unsigned char>(code & 0xFF),
                                static_cast<unsigned char>(code >> 8)};
    writeHeaderBytes(6, b, 2);
}

void Command::SetParam1(uint32_t value)
{
    const unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                static_cast<unsigned char>(value >> 16),
                                static_cast<unsigned char>(value >> 24)};
    writeHeaderBytes(8, b, 4);
}

void Command::SetParam2(uint32_t value)
{
    const unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                static_cast<unsigned char>(value >> 16),
                                static_cast<unsigned char>(value >> 24)};
    writeHeaderBytes(12, b, 4);
}

void Command::SetCommandArraySingleByte(unsigned char position, unsigned char value)
{
    if (position >= 2 && position < HeaderSize)
        m_header[position] = value;
    updateCrc();
}

unsigned char Command::GetCommandArraySingleByte(unsigned char position) const
{
    return position < HeaderSize ? m_header[position] : 0;
}

unsigned short Command::GetSourceDeviceID() const
{
    return static_cast<unsigned short>(m_header[2] | (m_header[3] << 8));
}

unsigned short Command::GetCommandCode() const
{
    return static_cast<unsigned short>(m_header[6] | (m_header[7] << 8));
}

uint32_t Command::GetParam1() const
{
    return uint32_t(m_header[8]) | (uint32_t(m_header[9]) << 8) | (uint32_t(m_header[10]) << 16) |
           (uint32_t(m_header[11]) << 24);
}

uint32_t Command::GetParam2() const
{
    return uint32_t(m_header[12]) | (uint32_t(m_header[13]) << 8) | (uint32_t(m_header[14]) << 16) |
           (uint32_t(m_header[15]) << 24);
}

void Command::ClearHeader()
{
    std::memset(m_header, 0, sizeof(m_header));
}

QByteArray Command::ToByteArray() const
{
    QByteArray out(reinterpret_cast<const char*>(m_header), HeaderSize);
    const unsigned short code = GetCommandCode();
    if (code == IdentityChange587)
        out.append(reinterpret_cast<const char*>(m_payload), 85);
    else if (code == RelayNames588)
        out.append(reinterpret_cast<const char*>(m_payload), 112);
    return out;
}

bool Command::FromByteArray(const QByteArray& datagram)
{
    if (datagram.size() < HeaderSize || datagram.size() > MaxDatagramSize)
        return false;
    std::memcpy(m_header, datagram.constData(), HeaderSize);
    const bool crcOk = IsHeaderCrcValid();
    if (datagram.size() > HeaderSize) {
        m_payloadLength = uint32_t(datagram.size() - HeaderSize);
        std::memcpy(m_payload, datagram.constData() + HeaderSize, m_payloadLength);
    }
    return crcOk;
}

bool Command::FromBuffer(const unsigned char* buffer, int length)
{
    if (!buffer || length < HeaderSize || length > MaxDatagramSize)
        return false;
    std::memcpy(m_header, buffer, HeaderSize);
    const bool crcOk = IsHeaderCrcValid();
    if (crcOk && length > HeaderSize) {
        m_payloadLength = uint32_t(length - HeaderSize);
        std::memcpy(m_payload, buffer + HeaderSize, m_payloadLength);
    }
    return crcOk;
}

void Command::SetPayload(const QByteArray& bytes)
{
    m_payloadLength = uint32_t(qMin(bytes.size(), MaxPayloadSize));
    std::memcpy(m_payload, bytes.constData(), m_payloadLength);
}

QByteArray Command::PayloadBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(m_payload), int(m_payloadLength));
}

void Command::startHeader(unsigned short destinationId, unsigned short code)
{
    std::memset(m_header, 0, sizeof(m_header));
    m_header[0] = 'C';
    m_header[1] = 'O';
    SetSourceDeviceID(0);
    SetDestinationDeviceID(destinationId);
    SetCommandCode(code);
}

void Command::Build_Generic(unsigned short deviceId, unsigned short code)
{
    startHeader(deviceId, code);
    SetParam1(0);
    SetParam2(0);
}

void Command::Build_MacAddressCommand(unsigned short deviceId, const QString& macText)
{
    unsigned char mac[6] = {};
    GENLIB__MacAddressStringToBytes(macText, mac);
    startHeader(deviceId, MacAddressAnnouncement);
    writeHeaderBytes(8, mac, 6);
    SetCommandArraySingleByte(14, 0);
    SetCommandArraySingleByte(15, 0);
}

void Command::Build_Discover(unsigned short deviceId)
{
    startHeader(deviceId, Discover);
    writeHeaderBytes(8, reinterpret_cast<const unsigned char*>("DISCOVER"), 8);
}

void Command::Build_SetDeviceID(unsigned short newId, const unsigned char mac[6])
{
    startHeader(BroadcastDeviceId, SetDeviceId);
    writeHeaderBytes(8, mac, 6);
    SetCommandArraySingleByte(14, static_cast<unsigned char>(newId & 0xFF));
    SetCommandArraySingleByte(15, static_cast<unsigned char>(newId >> 8));
}

void Command::Build_SetDeviceID_FromMacString(unsigned short newId, const QString& macText)
{
    unsigned char mac[6] = {};
    GENLIB__MacAddressStringToBytes(macText, mac);
    Build_SetDeviceID(newId, mac);
}

void Command::Build_SetDeviceIP(const unsigned char ip[4], unsigned short deviceId)
{
    startHeader(deviceId, SetDeviceIp);
    writeHeaderBytes(8, ip, 4);
    SetParam2(0);
}

void Command::Build_GetDeviceIP(unsigned short deviceId)
{
    Build_Generic(deviceId, GetDeviceIp);
}

void Command::Build_SetCallingMaxTime(unsigned short seconds)
{
    startHeader(BroadcastDeviceId, SetCallingMaxTime);
    SetParam1(seconds);
    SetParam2(0);
}

void Command::Build_GetCallingMaxTime(unsigned short deviceId)
{
    Build_Generic(deviceId, GetCallingMaxTime);
}

void Command::Build_SetRingingMaxTime(unsigned short seconds)
{
    startHeader(BroadcastDeviceId, SetRingingMaxTime);
    SetParam1(seconds);
    SetParam2(0);
}

void Command::Build_GetRingingMaxTime(unsigned short deviceId)
{
    Build_Generic(deviceId, GetRingingMaxTime);
}

void Command::Build_SetDateTime(const QDateTime& dateTime, bool flag)
{
    // The texts "dd/MM/yy" and "hh:mm:ss" read back as numbers.
    const QString date = dateTime.toString(QStringLiteral("dd/MM/yy"));
    const QString time = dateTime.toString(QStringLiteral("hh:mm:ss"));
    const unsigned char bytes[8] = {static_cast<unsigned char>(date.midRef(0, 2).toUInt()),
                                    static_cast<unsigned char>(date.midRef(3, 2).toUInt()),
                                    static_cast<unsigned char>(date.midRef(6, 2).toUInt()),
                                    static_cast<unsigned char>(time.midRef(0, 2).toUInt()),
                                    static_cast<unsigned char>(time.midRef(3, 2).toUInt()),
                                    static_cast<unsigned char>(time.midRef(6, 2).toUInt()),
                                    0,
                                    static_cast<unsigned char>(flag ? 1 : 0)};
    startHeader(BroadcastDeviceId, SetDateTime);
    writeHeaderBytes(8, bytes, 8);
}

void Command::Build_Join(unsigned short deviceId)
{
    Build_Generic(deviceId, Join);
}

void Command::Build_Release()
{
    Build_Generic(BroadcastDeviceId, Release);
}

void Command::Build_GetDeviceModel(unsigned short deviceId)
{
    Build_Generic(deviceId, GetDeviceModel);
}

void Command::Build_SetDeviceDescriptionPart(unsigned short deviceId, unsigned char part,
                                             const QString& description)
{
    unsigned char bytes[8] = {};
    if (part >= 1 && part <= 4)
        putDeviceText(bytes, description.mid((part - 1) * 8, 8), 8);
    startHeader(deviceId, static_cast<unsigned short>(532 + part));
    writeHeaderBytes(8, bytes, 8);
}

void Command::Build_ReadEepromBlock(unsigned short deviceId, uint32_t offset, uint32_t length)
{
    startHeader(deviceId, ReadEepromBlock);
    SetParam1(offset);
    SetParam2(length);
}

void Command::Build_SetDeviceConfigurationIP(const unsigned char configurationIp[4],
                                             const unsigned char mac[6])
{
    startHeader(BroadcastDeviceId, SetConfigurationIp);
    writeHeaderBytes(8, configurationIp, 4);
    writeHeaderBytes(12, mac + 2, 4);
}

void Command::Build_DeviceIdentity587(unsigned short currentId, const unsigned char currentIp[4],
                                      const QString& currentDescription, const QString& macText,
                                      unsigned char deviceType, const QString& newIdText,
                                      const QString& newIpText, const QString& newDescription)
{
    std::memset(m_payload, 0, 85);
    putLe16(m_payload, currentId);
    std::memcpy(m_payload + 2, currentIp, 4);
    putDeviceText(m_payload + 6, currentDescription, kTextMax);
    GENLIB__MacAddressStringToBytes(macText, m_payload + 38);
    m_payload[44] = deviceType;
    uint32_t flags = 0;
    if (!newIdText.isEmpty()) {
        flags |= 1;
        putLe16(m_payload + 45, static_cast<unsigned short>(newIdText.toUInt()));
    }
    if (!newIpText.isEmpty()) {
        flags |= 2;
        GENLIB__IpAddressStringToBytes(newIpText, m_payload + 47);
    }
    if (!newDescription.isEmpty()) {
        flags |= 4;
        putDeviceText(m_payload + 51, newDescription, kTextMax);
    }
    putLe16(m_payload + 83, GENLIB__Crc16(83, 0, m_payload));
    m_payloadLength = 85;
    startHeader(BroadcastDeviceId, IdentityChange587);
    SetParam1(flags);
    SetParam2(0);
}

void Command::Build_DeviceIdentity588(const QString& idText, const QString& ipText,
                                      const QString& description, const QString& macText,
                                      unsigned char byteValue, unsigned short value16, unsigned char flags,
                                      const QString& name1, const QString& name2)
{
    std::memset(m_payload, 0, 112);
    putLe16(m_payload, static_cast<unsigned short>(idText.toUInt()));
    GENLIB__IpAddressStringToBytes(ipText, m_payload + 2);
    putDeviceText(m_payload + 6, description, kTextMax);
    GENLIB__MacAddressStringToBytes(macText, m_payload + 38);
    m_payload[44] = byteValue;
    m_payload[45] = flags;
    if (flags & 1)
        putDeviceText(m_payload + 46, name1, kTextMax);
    if (flags & 2)
        putDeviceText(m_payload + 46 + kTextSlot, name2, kTextMax);
    putLe16(m_payload + 110, GENLIB__Crc16(110, 0, m_payload));
    m_payloadLength = 112;
    startHeader(BroadcastDeviceId, RelayNames588);
    SetParam1(0);
    SetParam2(value16);
}
