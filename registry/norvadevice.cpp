#include "norvadevice.h"

QString NorvaDevice::firmwareText(const unsigned char firmware[3])
{
    return QStringLiteral("%1.%2.%3").arg(firmware[2]).arg(firmware[1]).arg(firmware[0]);
}

QDataStream& operator<<(QDataStream& stream, const NorvaDevice& device)
{
    stream << device.ConfigurationIpAddress_Str << device.Description << device.FirmwareVersion_Str
           << qint16(device.DeviceID) << device.IpAddress_Str << device.MacAddress_Str
           << qint16(device.ModelID) << qint8(device.Submodel) << qint8(device.TypeOfDevice)
           << qint8(device.NumOfRelayNames) << device.OfflineMode_UpdateEepromFlag << device.EepromMap;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, NorvaDevice& device)
{
    // Read into temporaries: a short or damaged stream leaves the record as it was.
    QString configurationIp, description, firmware, ip, mac;
    qint16 id = 0;
    qint16 model = 0;
    qint8 submodel = 0;
    qint8 type = 0;
    qint8 relayCount = 0;
    bool offlineFlag = false;
    QByteArray image;
    stream >> configurationIp >> description >> firmware >> id >> ip >> mac >> model >> submodel >> type >>
        relayCount >> offlineFlag >> image;
    if (stream.status() != QDataStream::Ok)
        return stream;
    device.ConfigurationIpAddress_Str = configurationIp;
    device.Description = description;
    device.FirmwareVersion_Str = firmware;
    device.DeviceID = static_cast<unsigned short>(id);
    device.IpAddress_Str = ip;
    device.MacAddress_Str = mac;
    device.ModelID = static_cast<unsigned short>(model);
    device.Submodel = static_cast<unsigned char>(submodel);
    device.TypeOfDevice = static_cast<unsigned char>(type);
    device.NumOfRelayNames = static_cast<unsigned char>(relayCount);
    device.OfflineMode_UpdateEepromFlag = offlineFlag;
    device.EepromMap = image;
    return stream;
}

void registerNorvaDeviceMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<NorvaDevice>("NorvaDevice");
        qRegisterMetaTypeStreamOperators<NorvaDevice>("NorvaDevice");
        qRegisterMetaType<QVector<NorvaDevice>>("QVector<struct NorvaDevice>");
        qRegisterMetaType<QVector<NorvaDevice>>("QVector<NorvaDevice>");
        qRegisterMetaType<QVector<NorvaDevice>*>("QVector<struct NorvaDevice> *");
        return true;
    }();
    Q_UNUSED(done)
}
