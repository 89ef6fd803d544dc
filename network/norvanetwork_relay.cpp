#include "network/command.h"
#include "network/norvanetwork.h"

#include <QDebug>
#include <QHostAddress>

void NorvaNetwork::OnTrigRemoteRelay(unsigned short DeviceID, QString ipText, uint32_t relay)
{
    qDebug() << "OnTrigRemoteRelay: " + QString::number(relay);
    // A device missing from the list comes as "0.0.0.0": a relay is only ever switched at one
    // device's own address, never at an unset or broadcast one.
    const QHostAddress address(ipText);
    if (address.protocol() != QAbstractSocket::IPv4Protocol || address == QHostAddress::AnyIPv4 ||
        address == QHostAddress::Broadcast) {
        qDebug() << "OnTrigRemoteRelay: no device address, nothing sent";
        return;
    }
    Command frame;
    frame.Build_Generic(DeviceID, Command::TrigRelay);
    frame.SetParam1(relay);
    SendWithoutAnswer(frame.ToByteArray(), address.toString());
}
