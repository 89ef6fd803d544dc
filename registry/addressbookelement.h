#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// One row of a device's address-book file: a 1024-byte record whose first two bytes give the
// element type and whose other fields depend on that type. Integers are little-endian, IPv4
// addresses are stored first byte of the dotted text first, texts are fixed-width, NUL-terminated
// device code page fields. Writers build a whole record from zero and copy all 1024 bytes, so
// every byte a type does not name stays 0.
struct AddressBookElement
{
    static constexpr uint32_t Size = 1024;

    enum Type : uint16_t {
        NorvaVideoDoorPanel = 1,
        NorvaIntercom = 2,
        NorvaDeviceSingleOutput = 3,
        RtspCamera = 4,
        SipDevice = 5,
        LocalOutput = 6,
        ThirdPartyWebIntegration = 16,
        SipDeviceDirect = 17,
    };
    static bool isKnownType(uint16_t type);

    // The devices' protocol port, stored in every element that points at a device.
    static constexpr uint16_t DeviceListenPort = 1002;

    // Field offsets, by type.
    struct Device // types 1 and 2
    {
        static constexpr uint32_t Id = 2, IpAddress = 4, Description = 8, DescriptionSize = 128,
                                  ListenPort = 136;
    };
    struct RemoteOutput // type 3
    {
        static constexpr uint32_t RemoteDeviceId = 2, Id = 4, RemoteDeviceIp = 8, RemoteDeviceDescription = 12,
                                  Description = 140, TextSize = 128, ListenPort = 268;
    };
    struct Url // types 4 and 16
    {
        static constexpr uint32_t Url_ = 2, Description = 130, TextSize = 128, GetAudioFromCamera = 258,
                                  DesiredVideoCodec = 259, CameraUsername = 260, CameraPassword = 324,
                                  WebUsername = 258, WebPassword = 322, CredentialSize = 64;
    };
    struct Sip // type 5
    {
        static constexpr uint32_t IdToCall = 2, Description = 130, TextSize = 128, ClientToUseId = 258,
                                  EnableVideo = 259;
    };
    struct SipDirect // type 17
    {
        static constexpr uint32_t Description = 2, TextSize = 128, Address = 130, Port = 134,
                                  ClientToUseId = 136, EnableVideo = 137;
    };
    struct Local // type 6
    {
        static constexpr uint32_t Id = 4, Description = 8, DescriptionSize = 32;
    };

    unsigned char Data[Size];

    uint16_t type() const { return uint16At(0); }
    bool isEmpty() const;
    void clear();

    uint16_t uint16At(uint32_t offset) const;
    uint32_t uint32At(uint32_t offset) const;
    void setUint16At(uint32_t offset, uint16_t value);
    void setUint32At(uint32_t offset, uint32_t value);
    void ipAt(uint32_t offset, unsigned char ip[4]) const;
    QString ipTextAt(uint32_t offset) const;
    void setIpAt(uint32_t offset, const unsigned char ip[4]);
    // Bytes of a text field up to its NUL, at most the field's width.
    QByteArray textBytesAt(uint32_t offset, uint32_t width) const;
    QString textAt(uint32_t offset, uint32_t width) const;
    // The text in the device code page, characters it lacks left out, cut to width - 1 bytes, then
    // NUL and zeros to the end of the field.
    void setTextAt(uint32_t offset, uint32_t width, const QString& text);
    // The device code page bytes a text gets in a field of `width` (as setTextAt writes them).
    static QByteArray storedBytes(const QString& text, uint32_t width);

    // Direct-call address as "%d.%d.%d.%d:%d" (type 17).
    QString sipDirectText() const;
    // An element of type 4 or 16 carries credentials when its user name or password is not empty.
    uint32_t usernameOffset() const;
    uint32_t passwordOffset() const;

    // Whole records, every other byte zero.
    static AddressBookElement device(uint16_t type, uint16_t id, const unsigned char ip[4],
                                     const QString& description);
    static AddressBookElement remoteOutput(uint16_t deviceId, const unsigned char ip[4],
                                           const QString& deviceDescription, uint32_t output,
                                           const QString& outputName);
    static AddressBookElement localOutput(uint32_t output, const QString& name);
    static AddressBookElement url(uint16_t type, const QString& url, const QString& description,
                                  const QString& username, const QString& password);
    static AddressBookElement sipId(const QString& idToCall, const QString& description, bool video);
    static AddressBookElement sipDirect(const QString& description, const unsigned char ip[4], uint16_t port,
                                        bool video);
};
static_assert(sizeof(AddressBookElement) == AddressBookElement::Size, "a record is one 1024-byte row");

// The rows of one address book, packed from row 0: `count` elements, zero rows behind them up to
// `capacity`. Every change keeps that shape.
namespace AddressBookRows {
// Removes element `row` (rows behind it move up, the last used row is zeroed); false, nothing
// changed, when `row` is not a used row.
bool remove(AddressBookElement* rows, uint32_t* count, uint32_t row);
// Moves element `from` to position `to` among the used rows, the others keeping their order.
bool move(AddressBookElement* rows, uint32_t count, uint32_t from, uint32_t to);
// Zeroes every row; the count becomes 0.
void empty(AddressBookElement* rows, uint32_t capacity, uint32_t* count);
// Appends when there is room; false when the book is full.
bool append(AddressBookElement* rows, uint32_t capacity, uint32_t* count, const AddressBookElement& element);
} // namespace AddressBookRows
