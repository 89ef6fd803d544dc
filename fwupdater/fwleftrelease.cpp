#include "fwleftrelease.h"

#include "bootloadercommand.h"
#include "fwplatform.h"

#include <QHostAddress>
#include <QtEndian>

namespace {
constexpr quint16 kAnnounce = BootloaderCommand::Code('B', '?');
constexpr quint16 kAnswer = BootloaderCommand::Code('B', '!');
constexpr quint16 kRelease = BootloaderCommand::Code('R', 'P');
constexpr quint16 kTimeoutWarning = BootloaderCommand::Code('T', 'W');
constexpr qint64 kResendUs = 700000;
constexpr int kReleasesPerTurn = 4;
constexpr int kMaxAnswers = FwRunState::kMaxDevices;

QByteArray request(quint16 code, quint32 p1)
{
    BootloaderCommand c;
    c.SetSourceDeviceID(0xFFFF);
    c.SetDestinationDeviceID(0xFFFF);
    c.SetCommandCode(code);
    c.SetParam1(p1);
    c.SetParam2(0);
    return c.ToByteArray();
}
} // namespace

bool FwAnnouncementQuiet::isAnnouncement(const QByteArray& bytes, const QHostAddress& sender,
                                         quint16 senderPort, const QHostAddress& card,
                                         BootloaderCommand* received)
{
    BootloaderCommand own;
    BootloaderCommand* c = received ? received : &own;
    if (sender.isEqual(card) || senderPort != FwPlatform::devicePort() || !bytes.startsWith("CO") ||
        !c->FromByteArray(bytes))
        return false;
    return c->GetCommandArrayCmd() == kAnnounce;
}

bool FwAnnouncementQuiet::waitUntilQuiet(const QString& cardIp, int boundMs, const std::atomic<bool>* stop,
                                         const std::function<void(int)>& secondsLeft, QString* why)
{
    const qint64 start = FwPlatform::nowUs();
    const qint64 end = start + qint64(qMax(0, boundMs)) * 1000;
    const QHostAddress card(cardIp);
    int shown = -1;
    int socket = -1;
    QString error;
    FwAnnouncementQuiet quiet(start);
    auto finish = [&](bool result, const QString& text) {
        if (socket >= 0)
            FwPlatform::closeFd(socket);
        if (why)
            *why = text;
        return result;
    };
    for (;;) {
        if (stop && stop->load())
            return finish(false, QStringLiteral("stopped"));
        qint64 now = FwPlatform::nowUs();
        if (socket < 0) {
            socket = FwPlatform::openUdp(cardIp, FwPlatform::hostPort(), &error);
            now = FwPlatform::nowUs();
            // What came before the socket was bound was not heard.
            if (socket >= 0)
                quiet = FwAnnouncementQuiet(now);
        }
        if (socket >= 0) {
            QByteArray bytes;
            QHostAddress sender;
            quint16 port = 0;
            while (FwPlatform::receiveDatagram(socket, 4096, &bytes, &sender, &port)) {
                if (isAnnouncement(bytes, sender, port, card))
                    quiet.heard(FwPlatform::nowUs());
            }
            // Read dry now: nothing arrived since the last announcement read but what was just read.
            now = FwPlatform::nowUs();
            if (now >= quiet.quietAt())
                return finish(true, QStringLiteral("no device announced for %1 ms")
                                        .arg((now - qMax(start, quiet.quietAt() - kQuietUs)) / 1000));
            // Quiet can no longer be proven within the bound.
            if (quiet.quietAt() > end)
                return finish(false, QStringLiteral("a device announced %1 ms before the bound")
                                         .arg((end - (quiet.quietAt() - kQuietUs)) / 1000));
        } else if (now + kQuietUs > end) {
            return finish(false, QStringLiteral("the port %1 of %2 cannot be bound: %3")
                                     .arg(FwPlatform::hostPort())
                                     .arg(cardIp, error));
        }
        if (secondsLeft) {
            const int left = int((end - now + 999999) / 1000000);
            if (left != shown) {
                shown = left;
                secondsLeft(left);
            }
        }
        // Wake for the quiet time, the next second shown, or the next bind attempt.
        qint64 next = socket >= 0 ? quiet.quietAt() : now + 100000;
        next = qMin(next, end - qint64(qMax(0, shown - 1)) * 1000000);
        const int ms = int(qBound<qint64>(1, (next - now + 999) / 1000, 50));
        if (socket >= 0)
            FwPlatform::waitReadable(socket, -1, ms);
        else
            FwPlatform::pauseMs(ulong(ms));
    }
}

FwLeftRelease::Result FwLeftRelease::run(const FwRunState::Named& named, const std::atomic<bool>* stop,
                                         int listenMs)
{
    Result result;
    const QHostAddress card(QString::fromLatin1(named.card));
    if (named.devices.isEmpty() || card.protocol() != QAbstractSocket::IPv4Protocol) {
        result.why = QStringLiteral("no card known");
        return result;
    }
    QString error;
    const int socket = FwPlatform::openUdp(card.toString(), FwPlatform::hostPort(), &error);
    if (socket < 0) {
        result.why = QStringLiteral("the card %1 cannot be bound: %2").arg(card.toString(), error);
        return result;
    }
    const QHostAddress shared(card.toIPv4Address() + 1);
    const quint16 devicePort = FwPlatform::devicePort();
    // "B!" carries the card's address first octet first (in the parameter's lowest byte).
    const QByteArray answer = request(kAnswer, qToBigEndian(card.toIPv4Address()));
    const QByteArray release = request(kRelease, 0);
    QVector<FwRunState::Device> waiting = named.devices;
    QList<QHostAddress> answered; // announcing devices answered, the oldest first, not yet released
    auto send = [&](const QByteArray& datagram, const QHostAddress& to) {
        FwPlatform::sendDatagram(socket, datagram, to, devicePort);
        result.lastSendUs = FwPlatform::nowUs();
    };
    // The shared address changes hands with every device: what the PC's ARP cache holds for it may be
    // an earlier device's.
    const QString arp = FwPlatform::flushArpCache();
    if (!arp.isEmpty())
        result.why = arp + QStringLiteral("; ");
    const qint64 listenUs = qint64(listenMs) * 1000;
    const qint64 endAtMost = FwPlatform::nowUs() + 4 * listenUs;
    qint64 deadline = FwPlatform::nowUs() + listenUs;
    qint64 nextRelease = 0;
    int releasesLeft = kReleasesPerTurn;
    int answers = 0;
    while (!(stop && stop->load()) && !waiting.isEmpty()) {
        const qint64 now = FwPlatform::nowUs();
        if (now >= qMin(deadline, endAtMost))
            break;
        if (releasesLeft > 0 && now >= nextRelease) {
            send(release, shared);
            --releasesLeft;
            nextRelease = FwPlatform::nowUs() + kResendUs;
        }
        if (!(FwPlatform::waitReadable(socket, -1, 50) & 1))
            continue;
        QByteArray bytes;
        QHostAddress sender;
        quint16 port = 0;
        while (FwPlatform::receiveDatagram(socket, 4096, &bytes, &sender, &port)) {
            BootloaderCommand received;
            if (sender == card || !received.FromByteArray(bytes))
                continue;
            const quint16 code = received.GetCommandArrayCmd();
            if (code == kAnnounce && !answered.contains(sender) && answers < kMaxAnswers) {
                // Still announcing: taken to the shared address, then released there.
                ++answers;
                answered << sender;
                send(answer, FwPlatform::broadcastAddress());
                FwPlatform::flushArpCache();
                FwPlatform::pauseMs(10);
                send(release, shared);
                releasesLeft = kReleasesPerTurn - 1;
                nextRelease = FwPlatform::nowUs() + kResendUs;
                deadline = FwPlatform::nowUs() + listenUs;
            } else if (code == kTimeoutWarning) {
                send(release, shared);
                deadline = FwPlatform::nowUs() + listenUs;
            } else if (code == kRelease && received.IsStatusOk() && sender == shared) {
                // The device that announced first, by its address; else the latest one named.
                int which = waiting.size() - 1;
                if (!answered.isEmpty()) {
                    const QString from = answered.takeFirst().toString();
                    for (int i = 0; i < waiting.size(); ++i) {
                        if (QString::fromLatin1(waiting.at(i).ip) == from)
                            which = i;
                    }
                }
                result.released << waiting.takeAt(which);
                releasesLeft = answered.isEmpty() ? 0 : kReleasesPerTurn;
                nextRelease = FwPlatform::nowUs() + kResendUs;
                deadline = FwPlatform::nowUs() + listenUs;
            }
        }
    }
    FwPlatform::closeFd(socket);
    result.why += QStringLiteral("%1 of %2 named released from %3")
                      .arg(result.released.size())
                      .arg(named.devices.size())
                      .arg(shared.toString());
    return result;
}
