#pragma once

#include "networkrig.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class DeviceSimProcess;

// Helpers shared by the tests of the device settings operations against the simulator.
namespace SettingsRig {

// A simulated device of a test site, as the simulator runs it and the list holds it.
struct SimDev
{
    SimDev() = default;
    SimDev(const QString& model_, unsigned short id_, unsigned short modelId_, unsigned char type_,
           const QString& mac_, const QString& description_ = QString(), const QStringList& more_ = QStringList())
        : model(model_), id(id_), modelId(modelId_), type(type_), mac(mac_), description(description_), more(more_)
    {
    }
    QString model;
    unsigned short id = 0;
    unsigned short modelId = 0;
    unsigned char type = 0;
    QString mac;
    QString description;  // the device's and the list's (none when empty)
    QStringList more;     // further --device fields ("fw=...", "fault=...")
};

// Starts the simulator on the loopback tier with the devices, each at a fresh address (returned in
// `addresses`), then the rig against it (protocol waits scaled by `waitScale`), and lists every
// device at its address.
bool startLoopbackSite(DeviceSimProcess& sim, NetworkRig& rig, const QVector<SimDev>& devices,
                       QStringList* addresses, double waitScale, QString* error, bool offline = false,
                       quint16 ftpPort = 0);

// Lists (again) one device as a discovery would: ID, type, model, address and description.
void listDevice(NetworkRig& rig, const SimDev& device, const QString& address);

// The frames the simulated devices received after the last mark(), from their records.
class FrameLog
{
public:
    explicit FrameLog(DeviceSimProcess& sim) : m_sim(sim) {}
    void mark(int deviceCount);
    QList<QJsonObject> since(int device, int code = -1);
    int count(int device) { return since(device).size(); }

private:
    DeviceSimProcess& m_sim;
    QVector<int> m_marks;
};

// CRC-16/XMODEM written here, apart from the program's, to check the CRCs the program computes.
quint16 xmodem(const QByteArray& bytes);

// The frames a simulated device received (its record with times), optionally of one code.
QList<QJsonObject> frames(DeviceSimProcess& sim, int device, int code = -1);
QByteArray payloadOf(const QJsonObject& frame);
QByteArray paramsOf(const QJsonObject& frame);

// Sets fields of a listed record by its MAC (under the list's lock).
void setRelayNames(NorvaDevices& devices, const QString& mac, const QString& relay1, const QString& relay2);
void setDescription(NorvaDevices& devices, const QString& mac, const QString& description);

// The texts and values the network manager's signals carried, in the order they came.
QStringList texts(const QList<QList<QVariant>>& emissions, int argument = 0);

} // namespace SettingsRig
