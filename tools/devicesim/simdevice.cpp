/*
 * Simulates one device on UDP: receive() parses a datagram, counts and logs it, handle() switches
 * on its command code, and the answers go through send(), where the configured faults are applied.
 * The device's settings live in one byte image, m_image; the ID, address and description are read
 * from it on demand, so a command that writes the image takes effect at once. An open virtual
 * memory, m_shadow, collects writes until command 621 copies it back. start() builds the image and
 * files and binds the address before anything is answered, and stop() gives the address up again.
 * In bootloader mode, frames are still counted but not handled. Raspberry Pi models move file
 * contents through an FTP peer process per address, the others through handles in the protocol
 * itself.
 */
#include "simdevice.h"

#include "simaddresses.h"
#include "simbootloaderhook.h"
#include "simfactorysettings.h"

#include "common/genlib_address.h"
#include "devicemodel/eeprom__base.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QSaveFile>
#include <QTime>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>

namespace {

// A frame with this destination is accepted by handle() whatever ID the image holds.
constexpr unsigned short kAllDevices = 0xFFFF;
// Put in both parameters of the answer to 600; handleFileOpen() starts from it and overwrites it
// on success.
constexpr uint32_t kRefused = 0xFFFFFFFF;
// With kQspiChunk this makes 16384 pieces, an even number, which the swap in onQspiTick() relies
// on.
constexpr uint32_t kQspiSize = 16u * 1024u * 1024u;
constexpr int kQspiChunk = 1024;
// Written raw at the very start of an archive, so restoreArchive() can reject a foreign file
// before it parses anything.
const QByteArray kArchiveMagic("SIMBKP01");
// The file that job 1 produces and that job 2 demands by exactly this name.
const QString kBackupName = QStringLiteral("8117_BACKUP");

bool isLoopback(const QHostAddress& a)
{
    return a.isInSubnet(QHostAddress(QStringLiteral("127.0.0.0")), 8);
}

QByteArray ipBytes(const QString& text)
{
    unsigned char ip[4] = {};
    GENLIB__IpAddressStringToBytes(text, ip);
    return QByteArray(reinterpret_cast<const char*>(ip), 4);
}

// The first byte is the highest: C0 A8 01 05 becomes 192.168.1.5. The casts to uint8_t keep bytes
// above 7F from being sign-extended into the others. The caller must pass at least four bytes.
QHostAddress addressFromBytes(const QByteArray& b)
{
    return QHostAddress((quint32(uint8_t(b.at(0))) << 24) | (quint32(uint8_t(b.at(1))) << 16) |
                        (quint32(uint8_t(b.at(2))) << 8) | quint32(uint8_t(b.at(3))));
}

} // namespace

// Nothing is bound or created here, that is left to start(). Device 3 gets the folder dev3 below
// the state directory, with its files in dev3/files. Log times count from this point.
SimDevice::SimDevice(const SimSiteConfig& site, const SimDeviceConfig& config, int index,
                     SimAddresses* addresses, QObject* parent)
    : QObject(parent), m_site(site), m_config(config), m_index(index), m_addresses(addresses)
{
    m_folder = QDir(site.stateDir).filePath(QStringLiteral("dev%1").arg(index));
    m_files.setFolder(QDir(m_folder).filePath(QStringLiteral("files")));
    m_clock.start();
}

SimDevice::~SimDevice()
{
    stop();
}

// Starts from zeros and writes the configured values through a view onto the same buffer, so the
// buffer must not be resized while the view is in use. The hardware version and submodel are
// placed from the end of the image, so their offsets depend on the model's image size.
QByteArray SimDevice::buildImage() const
{
    QByteArray image(int(m_config.model.imageSize), '\0');
    eeprom__base view(reinterpret_cast<unsigned char*>(image.data()), uint32_t(image.size()));
    // Fields that only the device writes (type, model, firmware, hardware, submodel) are raw bytes.
    view.Set_ByteOnEEPROM(eeprom__base::OffsetTypeOfDevice, m_config.model.typeByte);
    view.Set_UInt16OnEEPROM(eeprom__base::OffsetModelId, m_config.model.modelId);
    for (int i = 0; i < 3; ++i)
        view.Set_ByteOnEEPROM(eeprom__base::OffsetFirmwareVersion + uint32_t(i), m_config.firmware[i]);
    const QByteArray ip = ipBytes(m_config.imageIp);
    view.Set_BaseSettings__IpAddress(reinterpret_cast<const unsigned char*>(ip.constData()));
    view.Set_BaseSettings__Id(m_config.id);
    // The field spans 32 bytes, the four parts of 8 that commands 529 to 532 read; 31 characters
    // leave one byte for a terminating zero.
    view.Set_StringOnEEPROM(eeprom__base::OffsetDescription, m_config.description.left(31));
    view.Set_BaseSettings__SubnetMask_Str(m_config.subnet);
    view.Set_BaseSettings__GatewayIp_Str(m_config.gateway);
    view.Set_BaseSettings__MacAddress(reinterpret_cast<const unsigned char*>(m_config.mac.constData()));
    const uint32_t size = uint32_t(image.size());
    view.Set_ByteOnEEPROM(size - eeprom__base::FromEndHardwareVersion, m_config.hardware);
    view.Set_ByteOnEEPROM(size - eeprom__base::FromEndSubmodel, m_config.submodel);
    SimFactorySettings::apply(m_config.model, &image);
    return image;
}

// Prepares the memories and files first and binds the address near the end, so that no request can
// arrive at a half-built device. On failure it returns false with the reason in error, which must
// not be null; what was taken so far is released by stop(), at the latest from the destructor.
bool SimDevice::start(QString* error)
{
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot create %1").arg(m_folder);
        return false;
    }
    // Comes before loadImage(), which compares the file's size with the image built here.
    m_image = buildImage();
    if (!m_config.imagePath.isEmpty() && !loadImage(m_config.imagePath, error))
        return false;
    // factoryReset() returns to this copy, so an image loaded from a file counts as the factory
    // state.
    m_initialImage = m_image;
    for (auto it = m_config.files.constBegin(); it != m_config.files.constEnd(); ++it) {
        QFile f(it.value());
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(it.value());
            return false;
        }
        // The contents are kept in memory, so a later factory reset does not need the source files
        // again.
        m_initialFiles.insert(it.key(), f.readAll());
    }
    if (!m_files.createDefaults(m_config.model.files, m_initialFiles, error))
        return false;
    QFile::remove(ftpEmptyListPath()); // a state folder used before
    if (m_config.model.rpi && !resetFtpPreparations()) {
        *error = QStringLiteral("cannot create %1").arg(ftpPreparedPath());
        return false;
    }
    for (const QString& fault : m_config.faults) {
        if (!addFault(fault, error))
            return false;
    }
    m_primary = m_config.address;
    QString why;
    if (!m_addresses->take(this, SimAddresses::Role::Own, m_primary, &why)) {
        *error = QStringLiteral("device %1: cannot bind %2:%3 (%4)")
                     .arg(m_index)
                     .arg(m_config.address.toString())
                     .arg(m_site.port)
                     .arg(why);
        return false;
    }
    // The first peer is waited for, so a missing interpreter or a peer that cannot listen makes
    // start() fail instead of showing up at the first transfer.
    if (m_config.model.rpi && !startFtpPeer(m_primary, true, error))
        return false;
    // Until this is set, addressReceptionChanged() ignores reports; the first FTP peer is
    // therefore started by the waiting call above and not by a report that comes from taking the
    // address.
    m_started = true;
    return true;
}

// The timer goes first so that no further QSPI burst is sent, and the personality is deleted while
// the device it was given still exists. m_started is cleared before the peers and addresses go, so
// that a report about a dropped address does not start or stop a peer.
void SimDevice::stop()
{
    if (m_qspiTimer)
        m_qspiTimer->stop();
    delete m_personality;
    // Cleared because stop() runs again from the destructor, where a stale pointer would be
    // deleted twice.
    m_personality = nullptr;
    m_started = false;
    stopFtpPeers();
    if (m_addresses)
        m_addresses->dropAll(this);
}

// Read from the image on each call, so an ID set by 502 or by a restored archive counts from the
// next frame on. The cast is needed because the view takes a writable pointer; constData() does
// not detach the array, and the view is used for reading here.
unsigned short SimDevice::id() const
{
    eeprom__base view(reinterpret_cast<unsigned char*>(const_cast<char*>(m_image.constData())),
                      uint32_t(m_image.size()));
    return view.Get_BaseSettings__Id();
}

// The address stored in the image, which can differ from m_primary, the one the socket is bound
// to: 503 writes the image even when the simulator may not bind the new address.
QString SimDevice::imageIpText() const
{
    eeprom__base view(reinterpret_cast<unsigned char*>(const_cast<char*>(m_image.constData())),
                      uint32_t(m_image.size()));
    return view.Get_BaseSettings__IpAddress_Str();
}

QString SimDevice::description() const
{
    eeprom__base view(reinterpret_cast<unsigned char*>(const_cast<char*>(m_image.constData())),
                      uint32_t(m_image.size()));
    return view.Get_BaseSettings__Description_Str();
}

// Applied in both directions: to the sender in receive(), to the target in send(), sendRaw() and
// onQspiTick(), and to the new addresses of 503 and 582 before they are bound.
bool SimDevice::mayTalkTo(const QHostAddress& address) const
{
    // Outside a namespace of its own the simulator never sends beyond loopback.
    return m_site.siteTier || isLoopback(address);
}

// Looked up by m_primary at each call, so it follows moveOwnAddress(). It can be null, which the
// callers check.
QUdpSocket* SimDevice::ownSocket() const
{
    return m_addresses->socket(m_primary);
}

// Returns the socket of the new address, or null if it is not allowed on this tier or cannot be
// bound; the caller then answers from the socket the request came in on. The earlier configuration
// address is given up in both cases.
QUdpSocket* SimDevice::takeConfigurationAddress(const QHostAddress& address)
{
    const QHostAddress before = m_configuration;
    m_configuration = address;
    QString error;
    QUdpSocket* socket = nullptr;
    if (mayTalkTo(address)) {
        socket = m_addresses->take(this, SimAddresses::Role::Configuration, address, &error);
    } else {
        error = QStringLiteral("not on this tier");
    }
    if (!socket)
        log(QStringLiteral("cannot take the configuration address %1: %2").arg(address.toString(), error));
    else
        log(QStringLiteral("configuration address %1").arg(address.toString()));
    // When the same address is assigned again it must not be dropped, or the device would lose the
    // address it has just taken.
    if (!before.isNull() && !before.isEqual(address))
        m_addresses->drop(this, SimAddresses::Role::Configuration, before);
    return socket;
}

// The new address is taken before the old one is dropped. If that fails, the device keeps its old
// address and stays reachable there.
void SimDevice::moveOwnAddress(const QHostAddress& address)
{
    const QHostAddress before = m_primary;
    if (address.isEqual(before))
        return;
    // Set before take(), because addressReceptionChanged() starts an FTP peer just for the own or
    // the configuration address and has to recognise the new one if the report comes during the
    // call.
    m_primary = address;
    QString error;
    if (!m_addresses->take(this, SimAddresses::Role::Own, address, &error)) {
        log(QStringLiteral("cannot take the address %1: %2").arg(address.toString(), error));
        m_primary = before;
        return;
    }
    log(QStringLiteral("own address %1 (was %2)").arg(address.toString(), before.toString()));
    m_addresses->drop(this, SimAddresses::Role::Own, before);
}

// Keeps the FTP peers in step with the addresses on which the device receives: one is stopped when
// reception ends and started when it begins.
void SimDevice::addressReceptionChanged(const QHostAddress& address, bool receives)
{
    if (!m_config.model.rpi || !m_started)
        return;
    if (!receives) {
        stopFtpPeer(address);
        return;
    }
    if (address.isEqual(m_primary) || address.isEqual(m_configuration)) {
        // Started without waiting; a transfer request waits for it (ensureFtpPeersReady).
        QString error;
        if (!startFtpPeer(address, false, &error))
            log(error);
    }
}

// One peer per address, keyed by its IPv4 number; the lookup creates the entry on first use. True
// means ready just when this call started the process and wait was set: without wait, or with a
// process already there, it may still be starting and peer.ready tells. error must not be null.
bool SimDevice::startFtpPeer(const QHostAddress& address, bool wait, QString* error)
{
    FtpPeer& peer = m_ftpPeers[address.toIPv4Address()];
    if (peer.process && peer.process->state() != QProcess::NotRunning)
        return true;
    // A process that has ended is replaced, and ready is cleared because the new one has to report
    // for itself.
    delete peer.process;
    peer.ready = false;
    peer.process = new QProcess(this);
    // Keeps standard error out of the READY line on standard output, and lets the failure message
    // below quote it separately.
    peer.process->setProcessChannelMode(QProcess::SeparateChannels);
    peer.process->start(m_site.python, ftpPeerArguments(address));
    log(QStringLiteral("FTP peer started on %1").arg(address.toString()));
    if (!wait)
        return true;
    if (!peer.process->waitForStarted(10000)) {
        *error = QStringLiteral("cannot start the FTP peer %1").arg(m_site.ftpPeer);
        return false;
    }
    const QByteArray line = waitForFtpPeerReady(peer.process, 15000);
    if (!line.startsWith("READY")) {
        *error = QStringLiteral("FTP peer of device %1 did not start: %2 %3")
                     .arg(m_index)
                     .arg(QString::fromLocal8Bit(line),
                          QString::fromLocal8Bit(peer.process->readAllStandardError()));
        return false;
    }
    peer.ready = true;
    return true;
}

// Reads the peer's output line by line until one starts with READY or ERROR, and returns the last
// line read, empty if there was none. The limit is counted in steps of 100 ms, 150 of them for
// 15000; a line that is read uses up a step too. The call blocks, so the device handles no frames
// meanwhile.
QByteArray SimDevice::waitForFtpPeerReady(QProcess* peer, int timeoutMs)
{
    QByteArray line;
    for (int waited = 0; waited < timeoutMs && !line.startsWith("READY"); waited += 100) {
        if (peer->canReadLine()) {
            line = peer->readLine().trimmed();
            if (line.startsWith("ERROR"))
                break;
            continue;
        }
        // Tested after canReadLine(), so a line written just before the process ended is still
        // read.
        if (peer->state() != QProcess::Running)
            break;
        peer->waitForReadyRead(100);
    }
    return line;
}

// Blocks for up to about 15 seconds per peer that has not reported yet. A peer that fails keeps
// ready false, so the next transfer request waits for it again.
void SimDevice::ensureFtpPeersReady()
{
    // A device answers a transfer request only once its FTP server listens; a peer on a new
    // address may still be starting (slow on a loaded machine).
    for (auto it = m_ftpPeers.begin(); it != m_ftpPeers.end(); ++it) {
        if (!it->process || it->ready)
            continue;
        const QByteArray line = waitForFtpPeerReady(it->process, 15000);
        it->ready = line.startsWith("READY");
        if (!it->ready)
            log(QStringLiteral("FTP peer on %1 did not start: %2")
                    .arg(QHostAddress(it.key()).toString(), QString::fromLocal8Bit(line)));
    }
}

void SimDevice::stopFtpPeer(const QHostAddress& address)
{
    const auto it = m_ftpPeers.find(address.toIPv4Address());
    if (it == m_ftpPeers.end())
        return;
    QPointer<QProcess> process = it->process;
    // The entry goes before the waiting starts, so a call for the same address in the meantime
    // finds nothing to stop. The process pointer was copied first because erasing invalidates the
    // iterator.
    m_ftpPeers.erase(it);
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        // Asks the process to end and gives it 3 seconds, then kills it. It has to be finished
        // before the delete below, since destroying a running QProcess kills it with a warning.
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    delete process;
    log(QStringLiteral("FTP peer on %1 stopped").arg(address.toString()));
}

void SimDevice::stopFtpPeers()
{
    // The keys are copied because stopFtpPeer() erases from the map that would otherwise be
    // walked.
    const QList<quint32> addresses = m_ftpPeers.keys();
    for (quint32 a : addresses)
        stopFtpPeer(QHostAddress(a));
}

// Keeps the line for dump(), stamped with the milliseconds since construction, and prints it as
// well if the site is verbose.
void SimDevice::log(const QString& line)
{
    const QString entry = QStringLiteral("%1 %2").arg(m_clock.elapsed(), 8).arg(line);
    m_events << entry;
    // Removing one line per line added is enough to hold the list at 20000; the oldest are lost
    // first.
    if (m_events.size() > 20000)
        m_events.removeFirst();
    if (m_site.verbose) {
        const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
        std::fprintf(stderr, "%s dev%d %s\n", qPrintable(now), m_index, qPrintable(entry));
    }
}

// Goes to stderr and not to m_events, so these lines do not appear in events.txt.
void SimDevice::trace(const QString& line) const
{
    if (!m_site.verbose)
        return;
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    std::fprintf(stderr, "%s dev%d %8lld %s\n", qPrintable(now), m_index, qlonglong(m_clock.elapsed()),
                 qPrintable(line));
}

// Reads until nothing is pending, because QUdpSocket does not signal readyRead() again for
// datagrams left unread. The socket is passed on so that the answer can leave from the address
// that was asked.
void SimDevice::onReadyRead()
{
    auto* socket = qobject_cast<QUdpSocket*>(sender());
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket->receiveDatagram(65536);
        receive(d.data(), d.senderAddress(), quint16(d.senderPort()), socket, false);
    }
}

// The order of the tests matters: a frame is counted and logged before the silent states are
// checked, so the counts also show frames that got no answer. Datagrams from senders outside the
// tier leave no trace, malformed ones leave a log line.
void SimDevice::receive(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort,
                        QUdpSocket* via, bool broadcast)
{
    if (!mayTalkTo(sender))
        return;
    SimFrame f;
    if (!SimFrame::parse(datagram, &f)) {
        log(QStringLiteral("dropped a malformed datagram of %1 bytes").arg(datagram.size()));
        return;
    }
    ++m_counts[f.code];
    recordFrame(f, broadcast);
    log(QStringLiteral("rx %1 dst=%2 p1=%3 p2=%4 len=%5 from %6:%7%8")
            .arg(f.code)
            .arg(f.destination)
            .arg(f.param1)
            .arg(f.param2)
            .arg(f.payload.size())
            .arg(sender.toString())
            .arg(senderPort)
            .arg(broadcast ? QStringLiteral(" (broadcast)") : QString()));
    // Noted before the tests below, so the last PC is also known in bootloader mode.
    m_lastPc = sender;
    m_lastPcPort = senderPort;
    if (m_bootloader || m_faults.silent())
        return;
    if (restarting()) {
        log(QStringLiteral("restarting after a factory reset: no answer"));
        return;
    }
    // An answer leaves from the address the request was sent to; to a broadcast, from its own.
    QUdpSocket* replySocket = (broadcast || !via) ? ownSocket() : via;
    if (!replySocket)
        return;
    // Decided once per frame and held while handle() runs, so every answer that send() gets from
    // it is dropped. It is cleared afterwards so that later sends are not affected.
    m_dropThisAnswer = m_faults.takeDropAt(f.code, f.param1);
    handle(f, datagram, sender, senderPort, replySocket, broadcast);
    m_dropThisAnswer = false;
}

// Takes the datagram by value because the faults alter it. A dropped answer returns before the
// other faults are asked; after that the ID is changed first, then the length, then the CRC. The
// fault settings are looked up by the request's code, not the answer's.
void SimDevice::send(QByteArray datagram, unsigned short requestCode, QUdpSocket* socket,
                     const QHostAddress& to, quint16 port)
{
    if (!mayTalkTo(to) || !socket)
        return;
    if (m_dropThisAnswer || m_faults.takeDrop(requestCode)) {
        log(QStringLiteral("fault: answer to %1 dropped").arg(requestCode));
        return;
    }
    unsigned short otherId = 0;
    if (m_faults.wrongId(requestCode, &otherId)) {
        datagram[2] = char(otherId & 0xFF);
        datagram[3] = char(otherId >> 8);
        // The CRC covers the first 16 bytes, ID included, and follows them low byte first. It is
        // computed again so that the receiver sees a valid frame from another device rather than a
        // damaged one.
        const unsigned short crc = SimFrame::crc(datagram.left(16));
        datagram[16] = char(crc & 0xFF);
        datagram[17] = char(crc >> 8);
    }
    if (m_faults.takeShort(requestCode))
        datagram.chop(1);
    // XOR with a nonzero value is certain to change the byte, so the CRC cannot match by chance.
    if (m_faults.takeBadCrc(requestCode))
        datagram[16] = char(datagram.at(16) ^ 0x5A);
    const int delay = m_faults.delayMs(requestCode);
    // With a delay the socket may be gone before the write, for example after 503 moved the
    // address. The pointer is then null and nothing is sent.
    QPointer<QUdpSocket> guarded(socket);
    const bool twice = m_faults.takeDuplicate(requestCode);
    // Captures copies, since it may run after send() has returned. The timer has the device as its
    // context, so a pending write is cancelled if the device is destroyed.
    auto write = [this, guarded, datagram, to, port, twice]() {
        for (int n = twice ? 2 : 1; guarded && n > 0; --n) {
            guarded->writeDatagram(datagram, to, port);
            log(QStringLiteral("tx %1 bytes to %2:%3").arg(datagram.size()).arg(to.toString()).arg(port));
        }
    };
    if (delay > 0)
        QTimer::singleShot(delay, this, write);
    else
        write();
}

void SimDevice::reply(const SimFrame& request, const SimFrame& answer, QUdpSocket* socket,
                      const QHostAddress& to, quint16 port)
{
    // The code of the request is passed on: a fault set for 500 applies to the answer 501.
    send(answer.toDatagram(), request.code, socket, to, port);
}

// The CRC is appended low byte first, 0x1234 as 34 12. Chunks from the PC carry it the other way
// round, see handleFileWrite().
QByteArray SimDevice::withPayloadCrc(const QByteArray& data, unsigned short requestCode)
{
    unsigned short crc = SimFrame::crc(data);
    if (m_faults.takeBadPayloadCrc(requestCode))
        crc = static_cast<unsigned short>(crc ^ 0xA5A5);
    QByteArray out = data;
    out.append(char(crc & 0xFF));
    out.append(char(crc >> 8));
    return out;
}

// Most commands count if the destination is this device's ID or the broadcast ID; 502 and 582
// match on the MAC instead, so they reach a device whose ID is wrong or shared. A frame for
// another device, and in most cases a request out of range, is left without an answer.
void SimDevice::handle(const SimFrame& f, const QByteArray& raw, const QHostAddress& sender, quint16 port,
                       QUdpSocket* socket, bool broadcast)
{
    const unsigned short myId = id();
    const bool forMe = f.destination == kAllDevices || f.destination == myId;
    const QByteArray params = f.params;
    auto echo = [&]() { send(raw, f.code, socket, sender, port); };
    // Starts as a copy of the request's code and parameters, which the cases change where needed.
    // It carries the ID from before the command.
    SimFrame a = SimFrame::answer(myId, f.code, f.param1, f.param2);

    // ID, address and description commands reach an open virtual settings memory too, so that its
    // flush keeps them.
    auto identityTargets = [this]() {
        QVector<QByteArray*> targets{&m_image};
        if (m_shadowOpen)
            targets << &m_shadow;
        return targets;
    };

    switch (f.code) {
    case 6:
        if (forMe)
            handleRelayTrigger(f);
        return;
    case 12:
        if (forMe)
            m_pcMac = params.left(6);
        return;
    case 500:
        if (forMe) {
            a.code = 501;
            a.params = m_config.mac + QByteArray(1, char(m_config.model.typeByte)) + QByteArray(1, '\0');
            reply(f, a, socket, sender, port);
        }
        return;
    case 502:
        // Six bytes of MAC, then the new ID low byte first: 2C 01 gives 300.
        if (params.left(6) == m_config.mac) {
            for (QByteArray* target : identityTargets()) {
                eeprom__base view(reinterpret_cast<unsigned char*>(target->data()), uint32_t(target->size()));
                view.Set_BaseSettings__Id(
                    static_cast<uint16_t>(uint8_t(params.at(6)) | (uint8_t(params.at(7)) << 8)));
            }
            echo();
        }
        return;
    case 503:
        if (forMe) {
            for (QByteArray* target : identityTargets())
                target->replace(eeprom__base::OffsetIpAddress, 4, params.left(4));
            // Sent before the move below, which gives up the socket that this answer may leave
            // from.
            echo();
            // Its own address changes (the configuration address stays): the old socket is closed.
            const QHostAddress newAddress = addressFromBytes(params);
            // If the address is not allowed on this tier, it is stored in the image and the socket
            // stays where it is.
            if (mayTalkTo(newAddress))
                moveOwnAddress(newAddress);
        }
        return;
    case 505:
        if (forMe) {
            a.code = 506;
            a.params = m_image.mid(eeprom__base::OffsetIpAddress, 4) + QByteArray(4, '\0');
            reply(f, a, socket, sender, port);
        }
        return;
    case 507:
    case 510:
        // 507 sets the calling time and 510 the ringing time, both low byte first, unlike the
        // answers to 508 and 511.
        if (forMe) {
            const unsigned short v =
                static_cast<unsigned short>(uint8_t(params.at(0)) | (uint8_t(params.at(1)) << 8));
            (f.code == 507 ? m_callingMaxTime : m_ringingMaxTime) = v;
        }
        return;
    case 508:
    case 511:
        if (forMe) {
            // These two answers carry the value high byte first.
            const unsigned short v = f.code == 508 ? m_callingMaxTime : m_ringingMaxTime;
            a.code = static_cast<unsigned short>(f.code + 1);
            a.params = QByteArray(8, '\0');
            a.params[0] = char(v >> 8);
            a.params[1] = char(v & 0xFF);
            reply(f, a, socket, sender, port);
        }
        return;
    case 513:
        if (forMe) {
            m_dateTime = params;
            // A date sent as a broadcast reaches many devices at once and is stored without an
            // answer.
            if (!broadcast)
                echo();
        }
        return;
    case 515:
        if (forMe)
            m_joined = true;
        return;
    case 523:
        if (forMe) {
            m_joined = false;
            if (m_rpiJob != RpiJob::None)
                m_rpiJob = RpiJob::None;
        }
        return;
    case 527:
        if (forMe) {
            a.code = 528;
            a.param1 = m_config.model.modelId;
            a.param2 = 0;
            reply(f, a, socket, sender, port);
        }
        return;
    case 529:
    case 530:
    case 531:
    case 532:
        if (forMe) {
            // 531, for example, is part 2: description bytes 16 to 23, answered with code 539.
            const int part = f.code - 529;
            a.code = static_cast<unsigned short>(537 + part);
            a.params = m_image.mid(int(eeprom__base::OffsetDescription) + part * 8, 8);
            reply(f, a, socket, sender, port);
        }
        return;
    case 533:
    case 534:
    case 535:
    case 536:
        if (forMe) {
            // 535 writes bytes 16 to 23. params has to hold eight bytes for the image to keep its
            // size, on which the offsets from its end depend.
            for (QByteArray* target : identityTargets())
                target->replace(int(eeprom__base::OffsetDescription) + (f.code - 533) * 8, 8, params);
            echo();
        }
        return;
    case 560:
        if (forMe) {
            // While the virtual memory is open, writes go there; 576 goes on reading m_image, so
            // they become visible with 621.
            QByteArray& target = m_shadowOpen ? m_shadow : m_image;
            // The sum is formed in 64 bits because it could wrap in 32: offset FFFFFFF0 plus
            // length 20 (hex) would give 10 and pass.
            const bool fits = f.param2 <= uint32_t(f.payload.size()) &&
                              uint64_t(f.param1) + f.param2 <= uint64_t(target.size());
            if (fits)
                target.replace(int(f.param1), int(f.param2), f.payload.left(int(f.param2)));
            // The low half repeats the low 16 bits of the offset, the high half says OK, or KO for
            // a write out of range. For offset 0x12340 a successful write gives 0x4B4F2340. The
            // full offset is in param2.
            a.param1 = (f.param1 & 0xFFFF) | (fits ? (uint32_t('O') << 16) | (uint32_t('K') << 24)
                                                   : (uint32_t('K') << 16) | (uint32_t('O') << 24));
            a.param2 = f.param1;
            reply(f, a, socket, sender, port);
        }
        return;
    case 561:
        if (forMe)
            ++m_closingFrames;
        return;
    case 576:
        // 2046 bytes and the two CRC bytes make a payload of 2048.
        if (forMe && f.param2 <= 2046 && uint64_t(f.param1) + f.param2 <= uint64_t(m_image.size())) {
            a.payload = withPayloadCrc(m_image.mid(int(f.param1), int(f.param2)), f.code);
            reply(f, a, socket, sender, port);
        }
        return;
    case 582:
        // Bytes 0 to 3 are the new address, bytes 4 to 7 the last four of the MAC, which select
        // the device without its ID.
        if (params.mid(4, 4) == m_config.mac.mid(2, 4)) {
            // The one configuration address: a new one replaces the one before.
            QUdpSocket* from = takeConfigurationAddress(addressFromBytes(params));
            // Answers from the new address, which shows the PC that it works; if it could not be
            // taken, from the socket that was asked.
            send(raw, f.code, from ? from : socket, sender, port);
        }
        return;
    case 584:
        return;
    case 585:
        if (forMe)
            handleFactoryReset();
        return;
    case 586:
        if (forMe)
            echo();
        return;
    case 587:
    case 588:
        if (forMe)
            handleIdentityPacket(f);
        return;
    case 590:
        if (!forMe)
            return;
        // Emitted for both kinds of device and before anything changes; bootloaderModeEntered
        // follows just for those that really switch.
        emit bootloaderModeCommandReceived(f.param1);
        if (m_config.model.rpi) {
            // A param1 other than 1 or 2 counts as a firmware update. The job decides what the
            // next 600 does with its file.
            m_rpiJob = f.param1 == 1   ? RpiJob::Backup
                       : f.param1 == 2 ? RpiJob::Restore
                                       : RpiJob::FirmwareUpdate;
            if (m_rpiJob == RpiJob::Backup) {
                // This fault removes a file left by an earlier backup as well, so the PC gets a
                // normal answer to 590 but finds nothing to download.
                if (m_faults.noBackupFile())
                    m_files.remove(kBackupName);
                else if (m_files.write(kBackupName, sizedBackupArchive()))
                    prepareFtpDownload(kBackupName);
            }
            ensureFtpPeersReady();
            a.param2 = 0;
            reply(f, a, socket, sender, port);
        } else {
            enterBootloaderMode(f.param1);
        }
        return;
    case 600:
        if (forMe)
            handleFileOpen(f, socket, sender, port);
        return;
    case 601:
        if (forMe) {
            // param1 holds the handle in the high half and the length in the low half: 0x00020400
            // asks handle 2 for 1024 bytes from offset param2.
            const unsigned short handle = static_cast<unsigned short>(f.param1 >> 16);
            const uint32_t length = f.param1 & 0xFFFF;
            if (!m_files.isOpen(handle))
                return;
            const QByteArray& content = m_files.pending(handle);
            if (uint64_t(f.param2) + length > uint64_t(content.size()) || length > 2046)
                return;
            a.payload = withPayloadCrc(content.mid(int(f.param2), int(length)), f.code);
            reply(f, a, socket, sender, port);
        }
        return;
    case 602:
        if (forMe)
            handleFileWrite(f, socket, sender, port);
        return;
    case 603:
        if (forMe) {
            const unsigned short handle = static_cast<unsigned short>(f.param1);
            // param2 must name the full size of the buffer that open() prepared; otherwise nothing
            // is written and the handle stays open.
            if (f.param1 > 0xFFFF || !m_files.isOpen(handle) ||
                uint32_t(m_files.pending(handle).size()) != f.param2)
                return;
            if (!m_files.write(m_files.handleName(handle), m_files.pending(handle)))
                return;
            log(QStringLiteral("file %1 written").arg(m_files.handleName(handle)));
            // Closed after the last use of the handle's name, and not at all if the write failed,
            // so the PC can send 603 again.
            m_files.close(handle);
            reply(f, a, socket, sender, port);
        }
        return;
    case 604:
        if (forMe)
            handleErase(f, a, socket, sender, port);
        return;
    case 614:
        if (forMe) {
            // A fault can announce a wrong number; 615 still goes by the real list and does not
            // answer an index beyond it.
            a.param1 = m_faults.announcedFileCount() >= 0
                           ? uint32_t(m_faults.announcedFileCount())
                           : uint32_t(m_files.list(m_config.model.files).size());
            a.param2 = 0;
            reply(f, a, socket, sender, port);
        }
        return;
    case 615:
        if (forMe) {
            const QStringList names = m_files.list(m_config.model.files);
            if (f.param1 >= uint32_t(names.size()))
                return;
            a.param2 = 1;
            a.payload = withPayloadCrc(m_files.header(names.at(int(f.param1))), f.code);
            reply(f, a, socket, sender, port);
        }
        return;
    case 616:
        if (forMe) {
            if (!m_qspiTimer) {
                m_qspiTimer = new QTimer(this);
                m_qspiTimer->setInterval(1);
                connect(m_qspiTimer, &QTimer::timeout, this, &SimDevice::onQspiTick, Qt::DirectConnection);
            }
            // A new request during a transfer starts again from offset 0, towards the new sender.
            m_qspiSent = 0;
            m_qspiTo = sender;
            m_qspiPort = port;
            m_qspiSocket = socket;
            m_qspiTimer->start();
        }
        return;
    case 620:
        if (forMe && m_faults.virtualMemorySupported()) {
            // Opening again discards what was written to an earlier copy that was not flushed.
            m_shadow = m_image;
            m_shadowOpen = true;
            reply(f, a, socket, sender, port);
        }
        return;
    case 621:
        if (forMe && m_faults.virtualMemorySupported()) {
            // Without an open copy the command is still answered, but the image must not be
            // replaced by an empty array.
            if (m_shadowOpen)
                m_image = m_shadow;
            m_shadowOpen = false;
            m_shadow.clear();
            reply(f, a, socket, sender, port);
        }
        return;
    default:
        return;
    }
}

// The payload is a name block of 128 bytes and its CRC, high byte first. What follows depends on
// the device: with a job pending a Raspberry Pi applies the uploaded file, without one it answers
// with the file's size and leaves the content to FTP, and the other models get a handle.
void SimDevice::handleFileOpen(const SimFrame& f, QUdpSocket* socket, const QHostAddress& to, quint16 port)
{
    SimFrame a = SimFrame::answer(id(), 600, kRefused, kRefused);
    QString name;
    bool valid = f.payload.size() >= 130;
    if (valid) {
        const QByteArray block = f.payload.left(128);
        const unsigned short crc =
            static_cast<unsigned short>((uint8_t(f.payload.at(128)) << 8) | uint8_t(f.payload.at(129)));
        valid = crc == SimFrame::crc(block);
        // A name without a terminating zero may fill the whole block.
        const int end = block.indexOf('\0');
        name = QString::fromLatin1(block.left(end < 0 ? 128 : end));
    }
    if (valid)
        log(QStringLiteral("open %1 mode %2").arg(name).arg(f.param1));
    // The fault is asked last, so a request that is refused anyway does not use it up.
    if (!valid || !SimDeviceFiles::isValidName(name) || m_faults.takeRefuseOpen()) {
        log(QStringLiteral("file open refused"));
        reply(f, a, socket, to, port);
        return;
    }
    if (m_config.model.rpi && m_rpiJob != RpiJob::None) {
        // Apply the file uploaded in update or restore mode.
        bool ok = m_files.exists(name) && f.param1 == 0;
        // The name is compared first, so no other file is parsed as an archive.
        if (ok && m_rpiJob == RpiJob::Restore)
            ok = name == kBackupName && restoreArchive(m_files.read(name));
        if (ok) {
            log(QStringLiteral("applied %1").arg(name));
            if (m_rpiJob == RpiJob::FirmwareUpdate && m_config.firmwareAfterGiven) {
                m_image.replace(int(eeprom__base::OffsetFirmwareVersion), 3,
                                QByteArray(reinterpret_cast<const char*>(m_config.firmwareAfter), 3));
                reportFirmwareAfterUpdate(QStringLiteral("file %1").arg(name));
            }
            // Cleared on success. After a refusal the job stays, so the PC can upload the file
            // again and repeat the 600.
            m_rpiJob = RpiJob::None;
            a.param1 = 0;
            a.param2 = 0;
        }
        reply(f, a, socket, to, port);
        return;
    }
    uint32_t length = 0;
    if (m_config.model.rpi) {
        // 600 with param1 1 prepares a download, with param1 0 completes an upload: no handle.
        ensureFtpPeersReady();
        // A name that does not exist leaves both parameters at kRefused.
        if (m_files.exists(name)) {
            a.param1 = 0;
            a.param2 = uint32_t(m_files.read(name).size());
            if (f.param1 == 1)
                prepareFtpDownload(name);
        }
        reply(f, a, socket, to, port);
        return;
    }
    const unsigned short handle = m_files.open(name, &length);
    // Handle 0 means that the file could not be opened; the refusal set at the top is then sent.
    if (handle != 0) {
        a.param1 = handle;
        a.param2 = length;
    }
    reply(f, a, socket, to, port);
}

// Copies one chunk into the buffer of an open handle; the file itself is written by 603. The
// payload is the data plus two CRC bytes, so a length of 1024 needs 1026. A chunk that fails a
// check is dropped without an answer.
void SimDevice::handleFileWrite(const SimFrame& f, QUdpSocket* socket, const QHostAddress& to, quint16 port)
{
    SimFrame a = SimFrame::answer(id(), 602, f.param1, f.param2);
    if (m_config.model.rpi && f.param1 == 0 && f.param2 == 0 && f.payload.isEmpty()) {
        ensureFtpPeersReady();
        reply(f, a, socket, to, port); // ready for an FTP upload
        return;
    }
    const unsigned short handle = static_cast<unsigned short>(f.param1 >> 16);
    const int length = int(f.param1 & 0xFFFF);
    if (!m_files.isOpen(handle) || f.payload.size() != length + 2)
        return;
    QByteArray& content = m_files.pending(handle);
    // The buffer keeps the size it got at opening: a chunk must fit inside it, and the replacement
    // below has the same length as what it replaces.
    if (uint64_t(f.param2) + uint64_t(length) > uint64_t(content.size()))
        return;
    const QByteArray data = f.payload.left(length);
    // From the PC the chunk CRC comes high byte first.
    const unsigned short crc =
        static_cast<unsigned short>((uint8_t(f.payload.at(length)) << 8) | uint8_t(f.payload.at(length + 1)));
    if (crc != SimFrame::crc(data)) {
        log(QStringLiteral("write chunk with a bad CRC dropped"));
        return;
    }
    content.replace(int(f.param2), length, data);
    reply(f, a, socket, to, port);
}

void SimDevice::onQspiTick()
{
    // A burst per tick, so the PC's receive buffer keeps up. Each piece names its offset in param1.
    for (int i = 0; i < m_faults.qspiBurst() && m_qspiSent < kQspiSize; ++i) {
        const uint32_t index = m_qspiSent / kQspiChunk;
        // Flipping the lowest bit swaps neighbouring pieces: the offsets go out as 1024, 0, 3072,
        // 2048 and so on. Each piece is still sent once and names its true offset.
        const uint32_t offset = (m_faults.qspiSwap() ? (index ^ 1u) : index) * kQspiChunk;
        QByteArray chunk;
        // Real contents are used where m_qspi covers the whole piece, the pattern below everywhere
        // else.
        if (uint32_t(m_qspi.size()) >= offset + kQspiChunk) {
            chunk = m_qspi.mid(int(offset), kQspiChunk);
        } else {
            chunk.resize(kQspiChunk);
            // Byte n is n * 31 + n / 1024 + the last MAC byte: every 1 KB piece differs from the others.
            for (int k = 0; k < kQspiChunk; ++k) {
                // With a last MAC byte of 0, byte 0 is 0, byte 1 is 31 and byte 1024 is 1, since
                // 1024 * 31 is a multiple of 256 and just the piece number remains.
                const uint32_t n = offset + uint32_t(k);
                chunk[k] = char(uint8_t(n * 31 + n / 1024 + uint8_t(m_config.mac.at(5))));
            }
        }
        SimFrame a = SimFrame::answer(id(), 617, offset, kQspiChunk);
        a.payload = chunk;
        // Counts pieces in the order of sending: a setting of 4 repeats those with index 3, 7, 11
        // and so on.
        const int copies =
            (m_faults.qspiDuplicateEvery() > 0 && (index + 1) % uint32_t(m_faults.qspiDuplicateEvery()) == 0)
                ? 2
                : 1;
        // Written directly and not through send(), so the faults for answers do not apply here. A
        // skipped piece still advances the count below, which leaves a gap instead of stopping the
        // transfer.
        if (m_qspiSocket && mayTalkTo(m_qspiTo) && m_faults.qspiSkippedOffset() != (long long)offset) {
            for (int c = 0; c < copies; ++c)
                m_qspiSocket->writeDatagram(a.toDatagram(), m_qspiTo, m_qspiPort);
        }
        m_qspiSent += kQspiChunk;
    }
    if (m_qspiSent >= kQspiSize) {
        m_qspiTimer->stop();
        log(QStringLiteral("QSPI area sent"));
    }
}

// Layout: the raw magic, the image, the number of files, then name and content of each.
// restoreArchive() reads in the same order, so both must change together.
QByteArray SimDevice::backupArchive() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.writeRawData(kArchiveMagic.constData(), kArchiveMagic.size());
    s << m_image;
    const QStringList names = m_files.list(m_config.model.files);
    QStringList kept;
    for (const QString& n : names) {
        // The backup leaves itself out, otherwise each new one would contain the one before and
        // grow.
        if (n != kBackupName)
            kept << n;
    }
    s << qint32(kept.size());
    for (const QString& n : kept)
        s << n << m_files.read(n);
    return out;
}

// Pads the archive to the size a fault asks for; a smaller wish leaves it unchanged.
// restoreArchive() stops after the counted files, so the padding does not disturb a restore.
QByteArray SimDevice::sizedBackupArchive() const
{
    QByteArray archive = backupArchive();
    const long long wanted = m_faults.backupFileSize();
    if (wanted > archive.size()) {
        // Bytes that do not compress, so that the file stays large in a backup too.
        QByteArray tail(int(wanted - archive.size()), '\0');
        // A fixed start value gives the same bytes each time. It must not be zero, because these
        // shifts and XORs would then yield nothing but zeros.
        quint32 x = 0x2545F491u;
        for (char& c : tail) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x & 0xFF);
        }
        archive += tail;
    }
    return archive;
}

// Parses everything into local variables and changes the device afterwards, so a damaged archive
// leaves it as it was. Files that the archive does not name stay in place.
bool SimDevice::restoreArchive(const QByteArray& archive)
{
    if (!archive.startsWith(kArchiveMagic))
        return false;
    QDataStream s(archive.mid(kArchiveMagic.size()));
    QByteArray image;
    qint32 count = 0;
    s >> image >> count;
    // The image must have this model's size, because fields are addressed from its end. The count
    // is limited before the loop trusts it.
    if (s.status() != QDataStream::Ok || image.size() != m_image.size() || count < 0 || count > 1000)
        return false;
    QHash<QString, QByteArray> files;
    for (int i = 0; i < count; ++i) {
        QString name;
        QByteArray content;
        s >> name >> content;
        if (s.status() != QDataStream::Ok || !SimDeviceFiles::isValidName(name))
            return false;
        files.insert(name, content);
    }
    m_image = image;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        m_files.write(it.key(), it.value());
    return true;
}

// Goes back to the image and files that start() kept. An open virtual memory is discarded without
// a flush, and open handles are closed because their buffers belong to the old files.
void SimDevice::factoryReset()
{
    log(QStringLiteral("factory reset"));
    m_image = m_initialImage;
    m_shadowOpen = false;
    m_files.closeAll();
    QString error;
    m_files.createDefaults(m_config.model.files, m_initialFiles, &error);
}

// A second 590 during the stay is ignored, so there is one personality at most.
void SimDevice::enterBootloaderMode(quint32 job)
{
    if (m_bootloader)
        return;
    log(QStringLiteral("bootloader mode, job %1").arg(job));
    // Set before the factory runs, so the personality already finds the device in bootloader mode.
    m_bootloader = true;
    if (const auto& factory = SimBootloaderHook::factory())
        m_personality = factory(this, job);
    // What the stay changes decides what the device starts afterwards (startUpdatedFirmware).
    m_flashAtEntry = m_flash;
    m_versionAtEntry = m_image.mid(int(eeprom__base::OffsetFirmwareVersion), 3);
    emit bootloaderModeEntered(job);
}

// Reverses enterBootloaderMode() and does nothing outside that mode. The signal comes last, when
// the flags and the saved state are settled.
void SimDevice::leaveBootloaderMode()
{
    if (!m_bootloader)
        return;
    log(QStringLiteral("back to the device protocol"));
    m_bootloader = false;
    if (m_personality) {
        // Deferred because the personality may be calling this from one of its own slots and must
        // outlive that call.
        m_personality->deleteLater();
        m_personality = nullptr;
    }
    // Needs the flash and version saved on entry, so they are cleared afterwards.
    startUpdatedFirmware();
    m_flashAtEntry.clear();
    m_versionAtEntry.clear();
    emit bootloaderModeLeft();
}

// Sends a frame that no request asked for, from the device's own address. It bypasses send(), so
// the faults for answers do not touch it.
bool SimDevice::sendEvent(unsigned short code, uint32_t param1, uint32_t param2, const QHostAddress& to,
                          quint16 port)
{
    SimFrame a = SimFrame::answer(id(), code, param1, param2);
    return sendRaw(a.toDatagram(), to, port);
}

bool SimDevice::sendRaw(const QByteArray& datagram, const QHostAddress& to, quint16 port)
{
    if (to.isNull() || port == 0 || !mayTalkTo(to))
        return false;
    QUdpSocket* s = ownSocket();
    // True means that the socket accepted the whole datagram, not that it arrived.
    return s && s->writeDatagram(datagram, to, port) == datagram.size();
}

// Changes one field of the live image by name. An open virtual memory is not changed, so a later
// 621 overwrites the new value. An unknown field returns false, and error may be null here.
bool SimDevice::setHeaderField(const QString& field, const QString& value, QString* error)
{
    eeprom__base view(reinterpret_cast<unsigned char*>(m_image.data()), uint32_t(m_image.size()));
    const uint32_t size = uint32_t(m_image.size());
    bool ok = true;
    if (field == QLatin1String("id")) {
        view.Set_BaseSettings__Id(static_cast<uint16_t>(value.toUInt(&ok)));
    } else if (field == QLatin1String("firmware")) {
        unsigned char fw[3];
        ok = SimSiteConfig::parseVersion(value, fw);
        // ok is part of the condition because fw is not filled in when the text could not be
        // parsed.
        for (int i = 0; ok && i < 3; ++i)
            view.Set_ByteOnEEPROM(eeprom__base::OffsetFirmwareVersion + uint32_t(i), fw[i]);
    } else if (field == QLatin1String("submodel")) {
        view.Set_ByteOnEEPROM(size - eeprom__base::FromEndSubmodel,
                              static_cast<unsigned char>(value.toUInt(&ok)));
    } else if (field == QLatin1String("description")) {
        view.Set_StringOnEEPROM(eeprom__base::OffsetDescription, value.left(31));
    } else if (field == QLatin1String("imageip")) {
        view.Set_IpAddressStringOnEEPROM(eeprom__base::OffsetIpAddress, value);
    } else {
        ok = false;
    }
    if (!ok && error)
        *error = QStringLiteral("cannot set %1 to %2").arg(field, value);
    return ok;
}

// m_image must already be built, as its size is what the file is checked against. It is replaced
// after both checks, so a failure leaves it unchanged.
bool SimDevice::loadImage(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.size() != m_image.size()) {
        *error = QStringLiteral("%1 holds %2 bytes, the %3 image %4")
                     .arg(path)
                     .arg(bytes.size())
                     .arg(m_config.model.name)
                     .arg(m_image.size());
        return false;
    }
    m_image = bytes;
    return true;
}

// Sorted by code, so that the text has a fixed order, such as "500=2 576=14".
QString SimDevice::countsText() const
{
    QList<int> codes = m_counts.keys();
    std::sort(codes.begin(), codes.end());
    QStringList parts;
    for (int c : codes)
        parts << QStringLiteral("%1=%2").arg(c).arg(m_counts.value(c));
    return parts.join(QLatin1Char(' '));
}

// Writes the device's state to its folder and stops at the first file that fails. flash.bin and
// qspi.bin are written when they hold something; empty memories leave an older file as it is.
// error must not be null.
bool SimDevice::dump(QString* error)
{
    auto save = [&](const QString& name, const QByteArray& bytes) {
        // QSaveFile writes to a temporary file and renames it on commit(), so a reader does not
        // see a half-written dump. commit() also reports an error from write().
        QSaveFile f(QDir(m_folder).filePath(name));
        if (!f.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write %1").arg(f.fileName());
            return false;
        }
        f.write(bytes);
        return f.commit();
    };
    QJsonObject info;
    info[QStringLiteral("index")] = m_index;
    info[QStringLiteral("model")] = m_config.model.name;
    info[QStringLiteral("modelId")] = m_config.model.modelId;
    info[QStringLiteral("id")] = id();
    info[QStringLiteral("mac")] = macText();
    info[QStringLiteral("address")] = m_primary.toString();
    info[QStringLiteral("configurationAddress")] =
        m_configuration.isNull() ? QString() : m_configuration.toString();
    info[QStringLiteral("imageIp")] = imageIpText();
    info[QStringLiteral("description")] = description();
    info[QStringLiteral("bootloader")] = m_bootloader;
    info[QStringLiteral("joined")] = m_joined;
    info[QStringLiteral("callingMaxTime")] = m_callingMaxTime;
    info[QStringLiteral("ringingMaxTime")] = m_ringingMaxTime;
    info[QStringLiteral("dateTime")] = QString::fromLatin1(m_dateTime.toHex());
    // Empty until a command 12 has delivered six bytes.
    info[QStringLiteral("pcMac")] = m_pcMac.size() == 6 ? SimSiteConfig::macText(m_pcMac) : QString();
    info[QStringLiteral("closingFrames")] = m_closingFrames;
    info[QStringLiteral("virtualMemoryOpen")] = m_shadowOpen;
    QJsonObject counts;
    for (auto it = m_counts.constBegin(); it != m_counts.constEnd(); ++it)
        counts[QString::number(it.key())] = it.value();
    info[QStringLiteral("received")] = counts;
    info[QStringLiteral("faults")] = QJsonArray::fromStringList(m_faults.describe());
    addSettingsInfo(&info);
    return save(QStringLiteral("image.bin"), m_image) &&
           save(QStringLiteral("info.json"), QJsonDocument(info).toJson()) &&
           save(QStringLiteral("events.txt"), m_events.join(QLatin1Char('\n')).toUtf8() + '\n') &&
           (m_flash.isEmpty() || save(QStringLiteral("flash.bin"), m_flash)) &&
           (m_qspi.isEmpty() || save(QStringLiteral("qspi.bin"), m_qspi));
}
