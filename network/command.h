#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

// One frame of the device protocol (one UDP datagram to or from port 1002 of a device): an 18-byte
// header and up to 2048 payload bytes. Header, little-endian: 0-1 "CO", 2-3 source ID (0 from the
// PC), 4-5 destination ID (0xFFFF all devices), 6-7 command code, 8-11 param1, 12-15 param2,
// 16-17 CRC-16/XMODEM of bytes 0-15, low byte first. Every setter and builder keeps the CRC valid.
class Command
{
public:
    static constexpr int HeaderSize = 18;
    static constexpr int MaxPayloadSize = 2048;
    static constexpr int MaxDatagramSize = HeaderSize + MaxPayloadSize;
    static constexpr unsigned short BroadcastDeviceId = 0xFFFF;

    Command();
    ~Command();

    void SetSourceDeviceID(unsigned short id);
    void SetDestinationDeviceID(unsigned short id);
    void SetCommandCode(unsigned short code);
    void SetParam1(uint32_t value);
    void SetParam2(uint32_t value);
    // Positions 2 to 17 only (the magic stays); the CRC is recomputed in every case.
    void SetCommandArraySingleByte(unsigned char position, unsigned char value);
    unsigned char GetCommandArraySingleByte(unsigned char position) const;

    unsigned short GetSourceDeviceID() const;
    unsigned short GetCommandCode() const;
    uint32_t GetParam1() const;
    uint32_t GetParam2() const;

    // All 18 header bytes to 0, magic and CRC included (a cleared frame matches no answer code).
    void ClearHeader();

    // The datagram: the header, plus the payload for the identity announcements 587 and 588.
    QByteArray ToByteArray() const;
    // Loads a datagram; true when its header CRC is right. The header is loaded either way (the
    // caller drops a bad frame). Input shorter than the header, or longer than a header and a full
    // payload, is refused whole: false, nothing changes.
    bool FromByteArray(const QByteArray& datagram);
    // Like FromByteArray, but the payload is only taken when the CRC is right.
    bool FromBuffer(const unsigned char* buffer, int length);

    // Payload: bytes after the header, valid up to the payload length.
    const unsigned char* Payload() const { return m_payload; }
    unsigned char* Payload() { return m_payload; }
    uint32_t PayloadLength() const { return m_payloadLength; }
    // Copies at most MaxPayloadSize bytes; the length is what was kept.
    void SetPayload(const QByteArray& bytes);
    QByteArray PayloadBytes() const;
    const unsigned char* Header() const { return m_header; }

    static unsigned short HeaderCrc(const unsigned char* header);
    bool IsHeaderCrcValid() const;

    // Builders of the device command set: each writes the whole header (magic, source 0, then
    // destination, code and parameters) and leaves a valid CRC.
    void Build_Generic(unsigned short deviceId, unsigned short code);
    void Build_MacAddressCommand(unsigned short deviceId, const QString& macText);
    void Build_Discover(unsigned short deviceId);
    void Build_SetDeviceID(unsigned short newId, const unsigned char mac[6]);
    void Build_SetDeviceID_FromMacString(unsigned short newId, const QString& macText);
    void Build_SetDeviceIP(const unsigned char ip[4], unsigned short deviceId);
    void Build_GetDeviceIP(unsigned short deviceId);
    void Build_SetCallingMaxTime(unsigned short seconds);
    void Build_GetCallingMaxTime(unsigned short deviceId);
    void Build_SetRingingMaxTime(unsigned short seconds);
    void Build_GetRingingMaxTime(unsigned short deviceId);
    void Build_SetDateTime(const QDateTime& dateTime, bool flag);
    void Build_Join(unsigned short deviceId);
    void Build_Release();
    void Build_GetDeviceModel(unsigned short deviceId);
    void Build_SetDeviceDescriptionPart(unsigned short deviceId, unsigned char part,
                                        const QString& description);
    void Build_ReadEepromBlock(unsigned short deviceId, uint32_t offset, uint32_t length);
    void Build_SetDeviceConfigurationIP(const unsigned char configurationIp[4], const unsigned char mac[6]);
    void Build_DeviceIdentity587(unsigned short currentId, const unsigned char currentIp[4],
                                 const QString& currentDescription, const QString& macText,
                                 unsigned char deviceType, const QString& newIdText, const QString& newIpText,
                                 const QString& newDescription);
    void Build_DeviceIdentity588(const QString& idText, const QString& ipText, const QString& description,
                                 const QString& macText, unsigned char byteValue, unsigned short value16,
                                 unsigned char flags, const QString& name1, const QString& name2);

    // Codes of the device protocol.
    enum Code : unsigned short
    {
        TrigRelay = 6,
        MacAddressAnnouncement = 12,
        Discover = 500,
        DiscoverAnswer = 501,
        SetDeviceId = 502,
        SetDeviceIp = 503,
        GetDeviceIp = 505,
        GetDeviceIpAnswer = 506,
        SetCallingMaxTime = 507,
        GetCallingMaxTime = 508,
        GetCallingMaxTimeAnswer = 509,
        SetRingingMaxTime = 510,
        GetRingingMaxTime = 511,
        GetRingingMaxTimeAnswer = 512,
        SetDateTime = 513,
        Join = 515,
        Release = 523,
        GetDeviceModel = 527,
        GetDeviceModelAnswer = 528,
        GetDeviceDescription1 = 529,
        SetDeviceDescription1 = 533,
        GetDeviceDescription1Answer = 537,
        GetDeviceDescription4Answer = 540,
        DeviceNotice550 = 550,
        WriteEepromBlock = 560,
        EepromWriteClosing = 561,
        DeviceNotice575 = 575,
        ReadEepromBlock = 576,
        ButtonPressed = 580,
        SetConfigurationIp = 582,
        KeepAlive = 584,
        FactoryReset = 585,
        InitStep586 = 586,
        IdentityChange587 = 587,
        RelayNames588 = 588,
        EnterBootloader = 590,
        RfidTagRead = 591,
        FileOpen = 600,
        FileReadChunk = 601,
        FileWriteChunk = 602,
        FileClose = 603,
        FileErase = 604,
        FileListFirst = 614,
        FileListNext = 615,
        QspiAreaRequest = 616,
        QspiAreaData = 617,
        VirtualEepromOpen = 620,
        VirtualEepromFlush = 621,
    };

private:
    void startHeader(unsigned short destinationId, unsigned short code);
    void writeHeaderBytes(int position, const unsigned char* bytes, int count);
    void updateCrc();

    unsigned char m_payload[MaxPayloadSize];
    uint32_t m_payloadLength;
    unsigned char m_header[HeaderSize];
};
