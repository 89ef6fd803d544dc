// Release, shutdown and the service-address check: what closes a discovery's link, and what the
// bootloader work asks about the card that the last discovery used.
#include "norvanetwork.h"

#include "command.h"

#include "registry/norvadevices.h"
#include "platform/lumaqlog.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

void NorvaNetwork::OnStartReleaseProcedure()
{
    // Before the first discovery, or after one on a PC without cards, the index names no card: then
    // there is no card to send RELEASE from, and the rest is done all the same.
    const bool haveCard = m_chosenNetworkCardIndex >= 0 && m_chosenNetworkCardIndex < m_networkCards.size();
    emit StopClient();
    if (haveCard) {
        m_clientNetworkCardIndex = static_cast<unsigned short>(m_chosenNetworkCardIndex);
        const NetworkCardRecord card = m_networkCards.at(m_chosenNetworkCardIndex);
        if (emit StartClient(card.ipAddress, DevicePort)) {
            Command release;
            release.Build_Release();
            SendWithoutAnswer(release.ToByteArray(), QString::fromLatin1(BroadcastAddress));
        } else {
            qCDebug(lumaqDebug) << "NorvaNetwork::OnStartReleaseProcedure: no client on" << card.ipAddress
                     << "- RELEASE not sent";
        }
    } else {
        qCDebug(lumaqDebug) << "NorvaNetwork::OnStartReleaseProcedure: no network card chosen - RELEASE not sent";
    }
    m_bDevicesJoined = false;
    emit NorvaNetworkConnected(false);
    m_devices->ClearDeviceList();
    emit StopClient();
}

void NorvaNetwork::OnShutdownNorvaNetwork()
{
    // Only the device network is given up: the procedures that hand a device to the update library
    // go on afterwards (the next device is found again), so this raises no stop; closing the
    // program does that itself (RequestStop).
    if (QThread::currentThread() == m_thread)
        releaseForShutdown();
    else
        QMetaObject::invokeMethod(
            this, [this]() { releaseForShutdown(); }, Qt::QueuedConnection);
}

void NorvaNetwork::releaseForShutdown()
{
    if (m_bDevicesJoined)
        OnStartReleaseProcedure();
}

bool NorvaNetwork::OnCheckIfCurrentNetworkCardHasTheTzMagicIP()
{
    const int index = m_chosenNetworkCardIndex;
    QMutexLocker lock(&m_cardsMutex);
    if (index < 0 || index >= m_networkCards.size())
        return false;
    return m_networkCards.at(index).ipAddress == QLatin1String(ServiceAddress);
}
