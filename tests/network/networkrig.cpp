/*
 * Runs the network manager, its transport and its FTP client against a simulator on loopback or,
 * on the site tier, a real network, with the UDP client already bound when start() returns. On
 * loopback the ARP cache and the card list are replaced by fixed ones first. Tests pass their work
 * to runInWorker(), which executes it in the manager's thread, and read the outcome from the
 * progress log, the ARP counter and the simulator's own counts. stop() closes the client before
 * ending the workers and then resets the process-wide overrides.
 */
#include "networkrig.h"

#include "common/appsettings.h"
#include "common/devicesimprocess.h"
#include "common/genlib_address.h"
#include "common/testenv.h"
#include "common/workercall.h"
#include "network/norvaftpclient.h"
#include "network/norvanetworksocket.h"
#include "platform/platformdelay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

// A refused flush is counted as well, so `flushes` tells how often one was attempted, not how
// often it succeeded. With `allowed` false a test sees how the program copes with missing rights.
bool CountingArpCache::flush(QString* errorText)
{
    ++flushes;
    if (!allowed && errorText)
        *errorText = QStringLiteral("Operation not permitted");
    return allowed;
}

bool CountingArpCache::hasAdministratorRights(QString* reason)
{
    if (!allowed && reason)
        *reason = QStringLiteral("Operation not permitted");
    return allowed;
}

// Works without a lock because start() fills the list before any worker exists; changing it while
// a procedure runs would be a data race.
bool FixedCardSource::cards(QVector<NetworkCardInfo>* out) const
{
    *out = list;
    return true;
}

// The slot is connected blocking, so the sleep holds up the manager too, and the returned bool is
// its answer. `holdAt` and `stopAt` are zero-based positions in `entries`: with stopAt = 2 the
// third entry returns true. Settings-window entries count towards the position as well, and a
// negative value turns the feature off.
bool ProgressLog::onMainWindow(bool show, QString title, bool, QString label, uint32_t minimum,
                               uint32_t maximum, uint32_t value)
{
    entries.append({1, show, title, label, minimum, maximum, value});
    if (holdAt >= 0 && entries.size() - 1 == holdAt)
        QThread::msleep(static_cast<unsigned long>(holdMs));
    return stopAt >= 0 && entries.size() - 1 == stopAt;
}

// Goes into the same list, marked 2 instead of 1, which preserves the order of reports across both
// windows. It returns nothing, so `stopAt` cannot act here.
void ProgressLog::onSettingsWindow(bool show, QString title, QString label, uint32_t minimum,
                                   uint32_t maximum, uint32_t value)
{
    entries.append({2, show, title, label, minimum, maximum, value});
}

NetworkRig::NetworkRig() = default;

NetworkRig::~NetworkRig()
{
    stop();
}

// Expects a rig that is not running: the worker pointers are overwritten without ending earlier
// workers. After a failure the overrides and workers remain until stop() or the destructor.
bool NetworkRig::start(const Options& options, QString* error)
{
    pcAddress = options.pcAddress;
    PlatformDelay::setScale(options.delayScale);
    if (!options.siteTier) {
        // Never the machine's own cache or cards.
        ArpCache::setOverride(&arp);
        NetworkCardInfo card;
        card.name = QStringLiteral("lo-test");
        card.description = QStringLiteral("Loopback test card");
        card.humanReadableName = card.name;
        card.mac = QByteArray::fromHex("020000aa0001");
        card.ipv4 = options.pcAddress;
        card.netmask = QStringLiteral("255.0.0.0");
        card.hasAddressEntry = true;
        cards.list = {card};
        NetworkCardSource::setOverride(&cards);
    }
    AppSettings settings;
    settings.SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                      options.offlineMode ? QStringLiteral("1") : QStringLiteral("0"));

    socket = new NorvaNetworkSocket(&devices, &received, &lastSent, &mutex, &wait);
    ftp = new NorvaFtpClient();
    net = new NorvaNetwork(&devices, &received, &lastSent, &mutex, &wait);
    net->setTransport(socket);
    net->setWaitScale(options.waitScale);
    net->setFtpPort(options.ftpPort);
    if (!options.siteTier) {
        socket->setDevicePort(options.devicePort);
        socket->setBroadcastTarget(options.hub);
        // Kept in a member so that tests can tell which port the client uses; on the site tier it
        // is the fixed device port instead.
        localPort = TestEnv::freeUdpPort(options.pcAddress);
        socket->setLocalPortOverride(localPort);
    } else {
        localPort = NorvaNetwork::DevicePort;
    }

    const auto blocking = Qt::BlockingQueuedConnection;
    // As the program wires it.
    QObject::connect(net, &NorvaNetwork::SendCommand, socket, &NorvaNetworkSocket::OnSendCommand,
                     Qt::DirectConnection);
    QObject::connect(net, &NorvaNetwork::StartClient, socket, &NorvaNetworkSocket::OnStartClient, blocking);
    QObject::connect(net, &NorvaNetwork::StopClient, socket, &NorvaNetworkSocket::OnStopClient, blocking);
    QObject::connect(net, &NorvaNetwork::EnableSocketDataReceivedSlot, socket,
                     &NorvaNetworkSocket::OnEnableDataReceivedSlot, blocking);
    QObject::connect(net, &NorvaNetwork::DisableSocketDataReceivedSlot, socket,
                     &NorvaNetworkSocket::OnDisableDataReceivedSlot, blocking);
    QObject::connect(net, &NorvaNetwork::SocketDataAvailable, socket,
                     &NorvaNetworkSocket::OnSocketDataAvailable, blocking);
    QObject::connect(net, &NorvaNetwork::GetSocketAvailableData, socket,
                     &NorvaNetworkSocket::OnGetSocketAvailableData, blocking);
    QObject::connect(net, &NorvaNetwork::DownloadFile_ViaFtp, ftp, &NorvaFtpClient::OnDownloadFile_ViaFtp,
                     blocking);
    QObject::connect(net, &NorvaNetwork::UploadFile_ViaFtp_FromBuffer, ftp,
                     &NorvaFtpClient::OnUploadFile_ViaFtp_FromBuffer, blocking);
    QObject::connect(net, &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog, &progress,
                     &ProgressLog::onMainWindow, blocking);
    QObject::connect(net, &NorvaNetwork::Show_DeviceSettingsWindow_ProgressDialog, &progress,
                     &ProgressLog::onSettingsWindow, blocking);

    // The signal is emitted from the worker because its blocking connection needs an emitter
    // outside the transport's thread. `bound` is tested only after the work is known to have
    // ended, and both a time-out and a refused bind count as failure.
    bool bound = false;
    const QString address = options.pcAddress;
    if (!runInWorker([&]() { bound = emit net->StartClient(address, NorvaNetwork::DevicePort); }, 20000) ||
        !bound) {
        if (error)
            *error = QStringLiteral("the UDP client could not be bound to %1").arg(address);
        return false;
    }
    return true;
}

void NetworkRig::stop()
{
    // Without a manager there is no thread to run the work in, and runInWorker() would dereference
    // null. The client is closed while manager and transport both still exist, as the signal needs
    // the two of them.
    if (net) {
        runInWorker([this]() { emit net->StopClient(); }, 20000);
        WorkerCall::endWorker(net, "NetworkRig", "network");
    }
    WorkerCall::endWorker(socket, "NetworkRig", "transport");
    WorkerCall::endWorker(ftp, "NetworkRig", "FTP");
    // Reset unconditionally, on the site tier too, and the scale goes to 1.0 rather than to an
    // earlier value. An override set by other code before start() does not survive this.
    ArpCache::setOverride(nullptr);
    NetworkCardSource::setOverride(nullptr);
    PlatformDelay::setScale(1.0);
}

// Returns false when the work did not end in time. The stop callback also covers the FTP client,
// since the manager may be waiting in a blocking transfer that its own stop request would not
// interrupt.
bool NetworkRig::runInWorker(const std::function<void()>& work, int timeoutMs)
{
    return WorkerCall::run(net, work, timeoutMs, [this]() {
        net->RequestStop();
        if (ftp)
            ftp->RequestStop();
    });
}

NetworkRig::Options NetworkRig::loopbackOptions(const DeviceSimProcess& sim, double waitScale)
{
    Options options;
    options.pcAddress = DeviceSimProcess::newAddress();
    options.devicePort = sim.port();
    options.hub = sim.hub();
    options.waitScale = waitScale;
    options.delayScale = 0.05;
    return options;
}

int NetworkRig::receivedCount(DeviceSimProcess& sim, int device, int code)
{
    // The simulator's JSON keys its counters by the code in decimal, so code 12 is looked up as
    // "12". A missing device, object or key reads as 0, the same as a command that was never
    // received.
    return sim.info(device).value(QStringLiteral("received")).toObject().value(QString::number(code)).toInt();
}

// Lets tests share one running rig. It stops at the first device that does not answer, and the ARP
// count and progress log are then left as they were. The device registry is not touched in any
// case.
bool NetworkRig::clearBetweenTests(DeviceSimProcess& sim, int deviceCount)
{
    for (int i = 0; i < deviceCount; ++i) {
        if (sim.command(QStringLiteral("clearfaults %1").arg(i)).isEmpty())
            return false;
    }
    arp.flushes = 0;
    progress.clear();
    return true;
}

void NetworkRig::addDevice(const QString& macText, unsigned short id, unsigned short modelId,
                           unsigned char type, const QString& address)
{
    NorvaDevice d;
    // Colons are removed first, so "02:00:00:AA:00:01" and "020000AA0001" give the same six bytes.
    // The loop is bounded on both sides: surplus bytes are ignored, and a short text fills only
    // the leading ones.
    const QByteArray mac = QByteArray::fromHex(macText.toLatin1().replace(':', ""));
    for (int i = 0; i < 6 && i < mac.size(); ++i)
        d.MacAddress[i] = static_cast<unsigned char>(mac.at(i));
    d.DeviceID = id;
    d.TypeOfDevice = type;
    GENLIB__IpAddressStringToBytes(address, d.IpAddress);
    // The device has to be in the registry before its model and configured address are set,
    // because both calls find it by its MAC. The key is built from the stored bytes, so the
    // spelling of `macText` does not matter.
    devices.AddOrReplaceDevice(d);
    const QString key = NorvaDevices::ConvertMacAddressToString(d.MacAddress);
    devices.SetDeviceParameter_DeviceModel(key, modelId);
    devices.SetDeviceConfigurationIpAddress(d.MacAddress, d.IpAddress);
}

// Enlarges the receive buffer of the transport's UDP socket so that a burst of datagrams is queued
// rather than dropped. It needs a bound client, so call it after start(). False means that no
// socket matched or that the kernel refused.
bool NetworkRig::holdWholeStreams(int bytes)
{
    // The transport keeps its socket to itself: found by its bound address among this process's
    // descriptors.
    const quint16 port = socket ? socket->boundPort() : 0;
    // toIPv4Address() gives host byte order and 0 for text that is no IPv4 address, so the
    // kernel's values below go through ntohs and ntohl before they are compared.
    const quint32 address = QHostAddress(pcAddress).toIPv4Address();
    if (port == 0 || address == 0)
        return false;
    bool taken = false;
    // Sockets are not regular files, so QDir::System is needed for their entries to be listed at
    // all.
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : fds) {
        bool number = false;
        const int fd = name.toInt(&number);
        if (!number)
            continue;
        int type = 0;
        socklen_t typeLength = sizeof(type);
        sockaddr_in bound{};
        socklen_t boundLength = sizeof(bound);
        // A descriptor from the list may be closed by now or be no socket; the calls then fail and
        // it is skipped. Type, family, port and address must all match, so a TCP socket on the
        // same port is left alone.
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_DGRAM ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0 ||
            bound.sin_family != AF_INET || ntohs(bound.sin_port) != port ||
            ntohl(bound.sin_addr.s_addr) != address)
            continue;
        // SO_RCVBUFFORCE may exceed the system's limit but requires CAP_NET_ADMIN. The call stands
        // left of `|| taken` so that it runs for each matching descriptor; the other way round,
        // the first success would skip the rest.
        taken = ::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof(bytes)) == 0 || taken;
    }
    return taken;
}
