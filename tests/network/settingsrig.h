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
