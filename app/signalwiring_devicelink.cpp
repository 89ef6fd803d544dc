// Rows of the device link: the network manager with its transport, keep-alive broadcaster and FTP
// client.
#include "signalwiring.h"

#include "network/norvaftpclient.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"

void SignalWiring::wireDeviceLink(Group group, const ProgramObjects& o)
{
    const auto blocking = Qt::BlockingQueuedConnection;
    const auto autoType = Qt::AutoConnection;
    switch (group) {
    case Group::A:
        LUMAQ_LINK(*this, group, o.timer, &NorvaNetworkTimer::SendCommand, o.socket,
                   &NorvaNetworkSocket::OnSendCommand, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::NorvaNetworkConnected, o.timer,
                   &NorvaNetworkTimer::OnNorvaNetworkConnected, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::DownloadFile_ViaFtp, o.ftp,
                   &NorvaFtpClient::OnDownloadFile_ViaFtp, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::UploadFile_ViaFtp, o.ftp,
                   &NorvaFtpClient::OnUploadFile_ViaFtp, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::UploadFile_ViaFtp_FromBuffer, o.ftp,
                   &NorvaFtpClient::OnUploadFile_ViaFtp_FromBuffer, blocking);
        break;
    case Group::B:
        // Direct: the manager's thread writes its request itself (the transport's send is safe from
        // any thread) and is held until the datagram is out, as by a blocking call, without the two
        // thread hand-overs that would cost more than the device's own answer.
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::SendCommand, o.socket,
                   &NorvaNetworkSocket::OnSendCommand, Qt::DirectConnection);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::StartClient, o.socket,
                   &NorvaNetworkSocket::OnStartClient, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::StopClient, o.socket,
                   &NorvaNetworkSocket::OnStopClient, blocking);
        // The rest of the network manager's hold on the transport.
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::EnableSocketDataReceivedSlot, o.socket,
                   &NorvaNetworkSocket::OnEnableDataReceivedSlot, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::DisableSocketDataReceivedSlot, o.socket,
                   &NorvaNetworkSocket::OnDisableDataReceivedSlot, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::SocketDataAvailable, o.socket,
                   &NorvaNetworkSocket::OnSocketDataAvailable, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::GetSocketAvailableData, o.socket,
                   &NorvaNetworkSocket::OnGetSocketAvailableData, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::ShutdownSocket, o.socket,
                   &NorvaNetworkSocket::OnShutdownSocket, blocking);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::EnableTimer, o.socket,
                   &NorvaNetworkSocket::OnEnableTimer, autoType);
        LUMAQ_LINK(*this, group, o.network, &NorvaNetwork::StopTimer, o.socket,
                   &NorvaNetworkSocket::OnStopTimer, autoType);
        break;
    case Group::C:
    case Group::D:
    case Group::E:
    case Group::F:
        break;
    }
}
