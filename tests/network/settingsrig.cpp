/*
 * Brings up a simulated site for the device settings tests and reads back what its devices
 * received. The simulator starts first, because the rig's options are taken from it, and the
 * devices are listed once the rig runs. After that, a test marks the frame records, triggers an
 * operation and asks for the frames that came later. The remaining helpers decode hex fields, edit
 * listed records under the list's mutex and compute an independent checksum.
 */
#include "settingsrig.h"

#include "common/devicesimprocess.h"

#include <QMutexLocker>

namespace SettingsRig {

bool startLoopbackSite(DeviceSimProcess& sim, NetworkRig& rig, const QVector<SimDev>& devices,
                       QStringList* addresses, double waitScale, QString* error, bool offline, quint16 ftpPort)
{
    DeviceSimProcess::Options o;
    addresses->clear();
    for (const SimDev& d : devices) {
        *addresses << DeviceSimProcess::newAddress();
        QStringList fields{QStringLiteral("mac=") + d.mac};
        if (!d.description.isEmpty())
            fields << QStringLiteral("desc=") + d.description;
        o.devices << DeviceSimProcess::device(d.model, d.id, addresses->last(), fields + d.more);
    }
    // Zero leaves the simulator's own FTP port in place. Any other value goes to both the
    // simulator and the rig, so that the two agree on the port.
    if (ftpPort)
        o.ftpPort = ftpPort;
    if (!sim.start(o)) {
        *error = sim.errorString();
        return false;
    }
    NetworkRig::Options r = NetworkRig::loopbackOptions(sim, waitScale);
    r.offlineMode = offline;
    r.ftpPort = ftpPort;
    if (!rig.start(r, error))
        return false;
    for (int i = 0; i < devices.size(); ++i)
        listDevice(rig, devices[i], addresses->at(i));
    return true;
}

void listDevice(NetworkRig& rig, const SimDev& device, const QString& address)
{
    rig.addDevice(device.mac, device.id, device.modelId, device.type, address);
    if (!device.description.isEmpty())
        setDescription(rig.devices, device.mac, device.description);
}

void FrameLog::mark(int deviceCount)
{
    // Stores how many frames each device's record holds now, which is the index at which since()
    // starts reading.
    m_marks.clear();
    for (int i = 0; i < deviceCount; ++i)
        m_marks << frames(m_sim, i).size();
}

QList<QJsonObject> FrameLog::since(int device, int code)
{
    QList<QJsonObject> out;
    const QList<QJsonObject> all = frames(m_sim, device);
    // QVector::value() yields 0 for a device that was not marked, so its whole record is returned.
    for (int i = m_marks.value(device); i < all.size(); ++i) {
        if (code < 0 || all.at(i).value(QStringLiteral("code")).toInt() == code)
            out << all.at(i);
    }
    return out;
}

quint16 xmodem(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= quint16(quint16(uint8_t(c)) << 8);
        // A lone byte 0x01 enters as 0x0100, reaches 0x8000 after seven shifts, and the eighth
        // gives 0x1021.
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
    // An unknown MAC is ignored without a report; no record is created.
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
    // An argument index past the end of an emission gives an empty text, so the result keeps one
    // entry per emission.
    for (const QList<QVariant>& e : emissions)
        out << e.value(argument).toString();
    return out;
}

} // namespace SettingsRig
