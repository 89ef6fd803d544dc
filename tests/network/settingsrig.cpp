#include "settingsrig.h"

#include "common/devicesimprocess.h"

#include <QMutexLocker>

namespace SettingsRig {

quint16 xmodem(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= quint16(quint16(uint8_t(c)) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QList<QJsonObject> frames(DeviceSimProcess& sim, int device, int code)
{
    QList<QJsonObject> out;
    for (const QJsonValue& v : sim.info(device).value(QStringLiteral("frames")).toArray()) {
        const QJsonObject f = v.toObject();
        if (code < 0 || f.value(QStringLiteral("code")).toInt() == code)
            out << f;
    }
    return out;
}

QByteArray payloadOf(const QJsonObject& frame)
{
    return QByteArray::fromHex(frame.value(QStringLiteral("payload")).toString().toLatin1());
}

QByteArray paramsOf(const QJsonObject& frame)
{
    return QByteArray::fromHex(frame.value(QStringLiteral("params")).toString().toLatin1());
}

void setRelayNames(NorvaDevices& devices, const QString& mac, const QString& relay1, const QString& relay2)
{
    QMutexLocker lock(devices.GetMutex());
    auto it = devices.GetDeviceList()->find(mac);
    if (it == devices.GetDeviceList()->end())
        return;
    it->Relay1_Name = relay1;
    it->Relay2_Name = relay2;
    it->NumOfRelayNames = 2;
}

void setDescription(NorvaDevices& devices, const QString& mac, const QString& description)
{
    QMutexLocker lock(devices.GetMutex());
    auto it = devices.GetDeviceList()->find(mac);
    if (it != devices.GetDeviceList()->end())
        it->Description = description;
}

QStringList texts(const QList<QList<QVariant>>& emissions, int argument)
{
    QStringList out;
    for (const QList<QVariant>& e : emissions)
        out << e.value(argument).toString();
    return out;
}

} // namespace SettingsRig
