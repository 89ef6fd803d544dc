#include "addressbookelement.h"

#include "devicefieldtext.h"

#include <QVector>

#include <cstring>

bool AddressBookElement::isKnownType(uint16_t type)
{
    switch (type) {
    case NorvaVideoDoorPanel:
    case NorvaIntercom:
    case NorvaDeviceSingleOutput:
    case RtspCamera:
    case SipDevice:
    case LocalOutput:
    case ThirdPartyWebIntegration:
    case SipDeviceDirect:
        return true;
    default:
        return false;
    }
}

bool AddressBookElement::isEmpty() const
{
    for (unsigned char byte : Data) {
        if (byte != 0)
            return false;
    }
    return true;
}

void AddressBookElement::clear()
{
    std::memset(Data, 0, Size);
}

uint16_t AddressBookElement::uint16At(uint32_t offset) const
{
    return uint16_t(Data[offset] | (Data[offset + 1] << 8));
}

uint32_t AddressBookElement::uint32At(uint32_t offset) const
{
    return uint32_t(Data[offset]) | (uint32_t(Data[offset + 1]) << 8) | (uint32_t(Data[offset + 2]) << 16) |
           (uint32_t(Data[offset + 3]) << 24);
}

void AddressBookElement::setUint16At(uint32_t offset, uint16_t value)
{
    Data[offset] = uint8_t(value);
    Data[offset + 1] = uint8_t(value >> 8);
}

void AddressBookElement::setUint32At(uint32_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        Data[offset + i] = uint8_t(value >> (8 * i));
}

void AddressBookElement::ipAt(uint32_t offset, unsigned char ip[4]) const
{
    std::memcpy(ip, Data + offset, 4);
}

QString AddressBookElement::ipTextAt(uint32_t offset) const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(Data[offset])
        .arg(Data[offset + 1])
        .arg(Data[offset + 2])
        .arg(Data[offset + 3]);
}

void AddressBookElement::setIpAt(uint32_t offset, const unsigned char ip[4])
{
    std::memcpy(Data + offset, ip, 4);
}

QByteArray AddressBookElement::textBytesAt(uint32_t offset, uint32_t width) const
{
    return DeviceFieldText::readBytes(Data + offset, width);
}

QString AddressBookElement::textAt(uint32_t offset, uint32_t width) const
{
    return DeviceFieldText::read(Data + offset, width);
}

QByteArray AddressBookElement::storedBytes(const QString& text, uint32_t width)
{
    return DeviceFieldText::check(DeviceFieldText::cutToField(DeviceFieldText::withoutUnencodable(text), width),
                                  width)
        .bytes;
}

void AddressBookElement::setTextAt(uint32_t offset, uint32_t width, const QString& text)
{
    const QByteArray bytes = storedBytes(text, width);
    std::memset(Data + offset, 0, width);
    std::memcpy(Data + offset, bytes.constData(), size_t(qMin<int>(bytes.size(), int(width) - 1)));
}

QString AddressBookElement::sipDirectText() const
{
    return ipTextAt(SipDirect::Address) + QLatin1Char(':') + QString::number(uint16At(SipDirect::Port));
}

uint32_t AddressBookElement::usernameOffset() const
{
    return type() == RtspCamera ? Url::CameraUsername : Url::WebUsername;
}

uint32_t AddressBookElement::passwordOffset() const
{
    return type() == RtspCamera ? Url::CameraPassword : Url::WebPassword;
}

AddressBookElement AddressBookElement::device(uint16_t type, uint16_t id, const unsigned char ip[4],
                                              const QString& description)
{
    AddressBookElement e;
    e.clear();
    e.setUint16At(0, type);
    e.setUint16At(Device::Id, id);
    e.setIpAt(Device::IpAddress, ip);
    e.setTextAt(Device::Description, Device::DescriptionSize, description);
    e.setUint16At(Device::ListenPort, DeviceListenPort);
    return e;
}

AddressBookElement AddressBookElement::remoteOutput(uint16_t deviceId, const unsigned char ip[4],
                                                    const QString& deviceDescription, uint32_t output,
                                                    const QString& outputName)
{
    AddressBookElement e;
    e.clear();
    e.setUint16At(0, NorvaDeviceSingleOutput);
    e.setUint16At(RemoteOutput::RemoteDeviceId, deviceId);
    e.setUint32At(RemoteOutput::Id, output);
    e.setIpAt(RemoteOutput::RemoteDeviceIp, ip);
    e.setTextAt(RemoteOutput::RemoteDeviceDescription, RemoteOutput::TextSize, deviceDescription);
    e.setTextAt(RemoteOutput::Description, RemoteOutput::TextSize, outputName);
    e.setUint16At(RemoteOutput::ListenPort, DeviceListenPort);
    return e;
}

AddressBookElement AddressBookElement::localOutput(uint32_t output, const QString& name)
{
    AddressBookElement e;
    e.clear();
    e.setUint16At(0, LocalOutput);
    e.setUint32At(Local::Id, output);
    e.setTextAt(Local::Description, Local::DescriptionSize, name);
    return e;
}

AddressBookElement AddressBookElement::url(uint16_t type, const QString& url, const QString& description,
                                           const QString& username, const QString& password)
{
    AddressBookElement e;
    e.clear();
    e.setUint16At(0, type);
    e.setTextAt(Url::Url_, Url::TextSize, url);
    e.setTextAt(Url::Description, Url::TextSize, description);
    e.setTextAt(e.usernameOffset(), Url::CredentialSize, username);
    e.setTextAt(e.passwordOffset(), Url::CredentialSize, password);
    return e;
}

AddressBookElement AddressBookElement::sipId(const QString& idToCall, const QString& description, bool video)
{
    AddressBookElement e;
    e.clear();
    e.setUint16At(0, SipDevice);
    e.setTextAt(Sip::IdToCall, Sip::TextSize, idToCall);
    e.setTextAt(Sip::Description, Sip::TextSize, description);
    e.Data[Sip::ClientToUseId] = 1;
    e.Data[Sip::EnableVideo] = video ? 1 : 0;
    return e;
}

AddressBookElement AddressBookElement::sipDirect(const QString& description, const unsigned char ip[4],
                                                 uint16_t port, bool video)
{
    AddressBookElement e;
    e.clear();
    e.setUint16At(0, SipDeviceDirect);
    e.setTextAt(SipDirect::Description, SipDirect::TextSize, description);
    e.setIpAt(SipDirect::Address, ip);
    e.setUint16At(SipDirect::Port, port);
    e.Data[SipDirect::ClientToUseId] = 1;
    e.Data[SipDirect::EnableVideo] = video ? 1 : 0;
    return e;
}

namespace AddressBookRows {

bool remove(AddressBookElement* rows, uint32_t* count, uint32_t row)
{
    if (!rows || !count || row >= *count)
        return false;
    for (uint32_t i = row; i + 1 < *count; ++i)
        rows[i] = rows[i + 1];
    rows[*count - 1].clear();
    --*count;
    return true;
}

bool move(AddressBookElement* rows, uint32_t count, uint32_t from, uint32_t to)
{
    if (!rows || from >= count || to >= count)
        return false;
    if (from == to)
        return true;
    const AddressBookElement moved = rows[from];
    if (from < to) {
        for (uint32_t i = from; i < to; ++i)
            rows[i] = rows[i + 1];
    } else {
        for (uint32_t i = from; i > to; --i)
            rows[i] = rows[i - 1];
    }
    rows[to] = moved;
    return true;
}

void empty(AddressBookElement* rows, uint32_t capacity, uint32_t* count)
{
    for (uint32_t i = 0; rows && i < capacity; ++i)
        rows[i].clear();
    if (count)
        *count = 0;
}

bool append(AddressBookElement* rows, uint32_t capacity, uint32_t* count, const AddressBookElement& element)
{
    if (!rows || !count || *count >= capacity)
        return false;
    rows[*count] = element;
    ++*count;
    return true;
}

} // namespace AddressBookRows
