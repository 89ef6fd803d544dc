#include "fwleftrelease.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "fwplatform.h"
#include "readproof.h"

#include <QHostAddress>
#include <QtEndian>

namespace {
constexpr quint16 kAnnounce = BootloaderCommand::Code('B', '?');
constexpr quint16 kAnswer = BootloaderCommand::Code('B', '!');
constexpr quint16 kRelease = BootloaderCommand::Code('R', 'P');
constexpr quint16 kTimeoutWarning = BootloaderCommand::Code('T', 'W');

constexpr quint16 kGetModel = BootloaderCommand::Code('G', 'M');
constexpr quint16 kReadEeprom = BootloaderCodes::kReadEeprom;
// The settings EEPROM's last 128 bytes, its factory area, begin with the device's MAC.
constexpr quint32 kFactoryAreaSize = 128;
constexpr quint32 kMacSize = 6;

QByteArray requestWith(quint16 code, quint32 p1, quint32 p2)
{
    BootloaderCommand c;
    c.SetSourceDeviceID(0xFFFF);
    c.SetDestinationDeviceID(0xFFFF);
    c.SetCommandCode(code);
    c.SetParam1(p1);
    c.SetParam2(p2);
    return c.ToByteArray();
}

QByteArray request(quint16 code, quint32 p1)
{
    return requestWith(code, p1, 0);
}

// "02:00:00:00:00:64" as its six bytes (empty for anything else).
QByteArray macBytes(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split(':');
    QByteArray mac;
    for (const QByteArray& p : parts) {
        bool ok = false;
        const uint b = p.toUInt(&ok, 16);
        if (!ok || p.size() != 2 || b > 0xFF)
            return QByteArray();
        mac.append(char(b));
    }
    return mac.size() == 6 ? mac : QByteArray();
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
                                         qint64 earlierQuietAtUs, Announcers announcers)
{
    Result result;
    const QHostAddress card(QString::fromLatin1(named.card));
    if (named.devices.isEmpty() || card.protocol() != QAbstractSocket::IPv4Protocol) {
        result.why = QStringLiteral("no card known");
        return result;
    }
    const int socket = FwPlatform::openUdp(card.toString(), FwPlatform::hostPort(), &result.error);
    if (socket < 0) {
        result.why = QStringLiteral("the card %1 cannot be bound: %2").arg(card.toString(), result.error);
        return result;
    }
    result.bound = true;
    const qint64 copyWindow = ReadProof::Model().copyWindowUs;
    const qint64 horizon = BootloaderMailbox::AnswerHorizonUs(); // H + W
    const qint64 replyWait = qint64(FwPlatform::scaledTimeout(int(kReplyWaitUs / 1000))) * 1000;
    const QHostAddress shared(card.toIPv4Address() + 1);
    const quint16 devicePort = FwPlatform::devicePort();
    // "B!" carries the card's address first octet first (in the parameter's lowest byte).
    const QByteArray answer = request(kAnswer, qToBigEndian(card.toIPv4Address()));
    const QByteArray release = request(kRelease, 0);
    const qint64 start = FwPlatform::nowUs();
    FwAnnouncementQuiet quiet(start);
    // R5: no device of the earlier run begins to announce after this.
    const qint64 startsBy = qMax(start, earlierQuietAtUs) + kStartUs;
    qint64 lastAnswerUs = -1;  // the last "B!" left
    qint64 lastConfirmUs = -1; // the last confirmation read
    qint64 emptyAt = start;    // the socket was found empty after this
    // R8: for "GM" and "RE", no reply of an earlier exchange of the code comes after this.
    qint64 modelQuietAt = earlierQuietAtUs;
    qint64 readQuietAt = earlierQuietAtUs;
    int turnSends = 0;
    qint64 turnBeganUs = -1;
    // R8: nothing is answered or released before an identity can be read, but a warning.
    qint64 nextSendUs = qMax(start, earlierQuietAtUs);
    bool announced = false; // an announcement waits for its "B!"
    int answers = 0;
    auto send = [&](const QByteArray& datagram, const QHostAddress& to) {
        FwPlatform::sendDatagram(socket, datagram, to, devicePort);
        result.lastSendUs = FwPlatform::nowUs();
    };
    // A turn begins anew, its first release not before an identity can be read.
    auto newTurn = [&](qint64 atUs) {
        turnSends = 0;
        turnBeganUs = -1;
        nextSendUs = qMax(atUs, earlierQuietAtUs);
    };
    // Reads the socket dry; what an identity read waits for (its code from the shared address) is
    // handed to `reply`, everything else handled here.
    auto readAll =
        [&](const std::function<void(const BootloaderCommand&, const QByteArray&, qint64)>& reply) {
            QByteArray bytes;
            QHostAddress sender;
            quint16 port = 0;
            // What is read now arrived after the socket was last found empty.
            const qint64 arrivedAfter = emptyAt;
            qint64 beforeReceive = FwPlatform::nowUs();
            while (FwPlatform::receiveDatagram(socket, 4096, &bytes, &sender, &port)) {
                const qint64 readAt = FwPlatform::nowUs();
                beforeReceive = readAt;
                BootloaderCommand received;
                if (FwAnnouncementQuiet::isAnnouncement(bytes, sender, port, card, &received)) {
                    quiet.heard(readAt);
                    // R2: one that crossed the last "B!" (read within W of it) is not answered again.
                    if (announcers == Announcers::Answered &&
                        (lastAnswerUs < 0 || readAt > lastAnswerUs + copyWindow))
                        announced = true;
                    newTurn(readAt);
                    continue;
                }
                if (!sender.isEqual(shared) || port != devicePort || !bytes.startsWith("CO") ||
                    !received.FromByteArray(bytes))
                    continue;
                const quint16 code = received.GetCommandArrayCmd();
                if (code == kTimeoutWarning) {
                    // About to leave on its own: released at once, identity or not.
                    newTurn(readAt);
                    nextSendUs = readAt;
                } else if (code == kRelease && received.IsStatusOk()) {
                    // R1: credited only when it surely came beyond the copy window of every confirmation
                    // before it (each read by lastConfirmUs), however late it is read.
                    if (lastConfirmUs < 0 || arrivedAfter > lastConfirmUs + copyWindow)
                        ++result.released;
                    lastConfirmUs = readAt;
                    newTurn(readAt);
                } else if (reply) {
                    reply(received, bytes, readAt);
                }
            }
            emptyAt = beforeReceive;
        };
    // One exchange of an identity read (R8): sent once, its first reply of the code taken within the
    // wait. False without one; the window of the exchange is kept either way.
    auto exchange = [&](const QByteArray& datagram, quint16 replyCode, BootloaderCommand* got,
                        QByteArray* raw) {
        qint64& identityQuietAt = replyCode == kGetModel ? modelQuietAt : readQuietAt;
        if (FwPlatform::nowUs() < identityQuietAt)
            return false;
        send(datagram, shared);
        const qint64 left = result.lastSendUs;
        bool taken = false;
        const qint64 until = qMin(left + replyWait, start + kBoundUs);
        while (!taken && !(stop && stop->load()) && FwPlatform::nowUs() < until) {
            FwPlatform::waitReadable(socket, -1, 20);
            readAll([&](const BootloaderCommand& c, const QByteArray& bytes, qint64 readAt) {
                if (taken || c.GetCommandArrayCmd() != replyCode)
                    return;
                taken = true;
                *got = c;
                *raw = bytes;
                identityQuietAt = qMax(identityQuietAt, readAt + copyWindow);
            });
        }
        if (!taken)
            identityQuietAt = qMax(identityQuietAt, left + horizon);
        return taken;
    };
    // R8: which device of the record is at the shared address, from its own memory.
    auto identify = [&]() {
        if (result.identified.size() == named.devices.size())
            return;
        BootloaderCommand got;
        QByteArray raw;
        if (!exchange(request(kGetModel, 0), kGetModel, &got, &raw))
            return;
        quint32 eepromSize = 0;
        if (!DeviceConfs::EepromSizeFor(got.GetParam1(), &eepromSize) || eepromSize < kFactoryAreaSize)
            return;
        const QByteArray read = requestWith(kReadEeprom, eepromSize - kFactoryAreaSize, kMacSize);
        if (!exchange(read, kReadEeprom, &got, &raw))
            return;
        // The reply: its header with "OK", the bytes asked for, their CRC low byte first.
        if (!got.IsStatusOk() || raw.size() != BootloaderCommand::HeaderSize + kMacSize + 2)
            return;
        const QByteArray mac = raw.mid(BootloaderCommand::HeaderSize, kMacSize);
        const quint16 crc =
            quint16(quint8(raw.at(raw.size() - 2)) | (quint16(quint8(raw.at(raw.size() - 1))) << 8));
        if (BootloaderCommand::Crc16(mac) != crc)
            return;
        for (const FwRunState::Device& d : named.devices) {
            if (macBytes(d.mac) == mac && !result.identified.contains(d))
                result.identified << d;
        }
    };
    QString ended = QStringLiteral("stopped");
    while (!(stop && stop->load())) {
        qint64 now = FwPlatform::nowUs();
        if (now - start >= kBoundUs) {
            ended = QStringLiteral("past its bound");
            break;
        }
        // R2: answered again once its last "B!" had its chance.
        if (announced && now >= earlierQuietAtUs) {
            announced = false;
            ++answers;
            send(answer, FwPlatform::broadcastAddress());
            lastAnswerUs = result.lastSendUs;
            FwPlatform::pauseMs(10);
            newTurn(FwPlatform::nowUs());
        }
        if (turnSends < kTurnSends && now >= nextSendUs) {
            if (turnSends == 0 && now >= earlierQuietAtUs)
                identify();
            FwPlatform::flushArpCache();
            if (turnSends == 0)
                turnBeganUs = FwPlatform::nowUs();
            send(release, shared);
            ++turnSends;
            nextSendUs = result.lastSendUs + kTurnEveryUs;
        }
        readAll(nullptr);
        now = FwPlatform::nowUs();
        // R3: after this no "B!" can bring a device to the shared address.
        const qint64 settledAt = qMax(earlierQuietAtUs, lastAnswerUs < 0 ? start : lastAnswerUs + horizon);
        const bool turnDone = turnSends == kTurnSends && now >= result.lastSendUs + replyWait;
        if (turnDone && turnBeganUs >= settledAt && !announced && now >= quiet.quietAt() &&
            now >= startsBy + FwAnnouncementQuiet::kQuietUs) {
            result.proven = true;
            ended = QStringLiteral("proven");
            break;
        }
        // R4: a turn that began too early proves nothing: the next begins once it can.
        if (turnDone && turnBeganUs < settledAt)
            newTurn(qMax(now, settledAt));
        qint64 wake = qMin(nextSendUs, now + 50000);
        if (turnDone)
            wake = qMin(wake, qMax(quiet.quietAt(), startsBy + FwAnnouncementQuiet::kQuietUs));
        else if (turnSends == kTurnSends)
            wake = qMin(wake, result.lastSendUs + replyWait);
        FwPlatform::waitReadable(socket, -1, int(qBound<qint64>(1, (wake - now + 999) / 1000, 50)));
    }
    FwPlatform::closeFd(socket);
    result.why = QStringLiteral("%1 after %2 ms: %3 release(s) confirmed, %4 device(s) identified, %5 "
                                "announcement(s) answered, at %6")
                     .arg(ended)
                     .arg((FwPlatform::nowUs() - start) / 1000)
                     .arg(result.released)
                     .arg(result.identified.size())
                     .arg(answers)
                     .arg(shared.toString());
    return result;
}
