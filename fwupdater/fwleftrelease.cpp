#include "fwleftrelease.h"

#include "bootloadercommand.h"
#include "bootloadermailbox.h"
#include "fwplatform.h"
#include "readproof.h"

#include <QHostAddress>
#include <QtEndian>

namespace {
constexpr quint16 kAnnounce = BootloaderCommand::Code('B', '?');
constexpr quint16 kAnswer = BootloaderCommand::Code('B', '!');
constexpr quint16 kRelease = BootloaderCommand::Code('R', 'P');
constexpr quint16 kTimeoutWarning = BootloaderCommand::Code('T', 'W');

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
                                         qint64 earlierQuietAtUs)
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
    int turnSends = 0;
    qint64 turnBeganUs = -1;
    qint64 nextSendUs = start;
    int answers = 0;
    auto send = [&](const QByteArray& datagram, const QHostAddress& to) {
        FwPlatform::sendDatagram(socket, datagram, to, devicePort);
        result.lastSendUs = FwPlatform::nowUs();
    };
    auto newTurn = [&](qint64 atUs) {
        turnSends = 0;
        turnBeganUs = -1;
        nextSendUs = atUs;
    };
    QString ended = QStringLiteral("stopped");
    while (!(stop && stop->load())) {
        qint64 now = FwPlatform::nowUs();
        if (now - start >= kBoundUs) {
            ended = QStringLiteral("past its bound");
            break;
        }
        if (turnSends < kTurnSends && now >= nextSendUs) {
            FwPlatform::flushArpCache();
            if (turnSends == 0)
                turnBeganUs = FwPlatform::nowUs();
            send(release, shared);
            ++turnSends;
            nextSendUs = result.lastSendUs + kTurnEveryUs;
        }
        QByteArray bytes;
        QHostAddress sender;
        quint16 port = 0;
        while (FwPlatform::receiveDatagram(socket, 4096, &bytes, &sender, &port)) {
            const qint64 readAt = FwPlatform::nowUs();
            BootloaderCommand received;
            if (FwAnnouncementQuiet::isAnnouncement(bytes, sender, port, card, &received)) {
                quiet.heard(readAt);
                // R2: answered again once its last "B!" had its chance.
                if (lastAnswerUs < 0 || readAt > lastAnswerUs + copyWindow) {
                    ++answers;
                    send(answer, FwPlatform::broadcastAddress());
                    lastAnswerUs = result.lastSendUs;
                    FwPlatform::pauseMs(10);
                }
                newTurn(FwPlatform::nowUs());
                continue;
            }
            if (!sender.isEqual(shared) || port != devicePort || !bytes.startsWith("CO") ||
                !received.FromByteArray(bytes))
                continue;
            const quint16 code = received.GetCommandArrayCmd();
            if (code == kTimeoutWarning) {
                newTurn(readAt);
            } else if (code == kRelease && received.IsStatusOk()) {
                // R1: credited only beyond the copy window of every confirmation before it.
                if (lastConfirmUs < 0 || readAt > lastConfirmUs + copyWindow)
                    ++result.released;
                lastConfirmUs = readAt;
                newTurn(readAt);
            }
        }
        now = FwPlatform::nowUs();
        // R3: after this no "B!" can bring a device to the shared address.
        const qint64 settledAt = qMax(earlierQuietAtUs, lastAnswerUs < 0 ? start : lastAnswerUs + horizon);
        const bool turnDone = turnSends == kTurnSends && now >= result.lastSendUs + replyWait;
        if (turnDone && turnBeganUs >= settledAt && now >= quiet.quietAt() &&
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
    result.why = QStringLiteral("%1 after %2 ms: %3 release(s) confirmed, %4 announcement(s) answered, at %5")
                     .arg(ended)
                     .arg((FwPlatform::nowUs() - start) / 1000)
                     .arg(result.released)
                     .arg(answers)
                     .arg(shared.toString());
    return result;
}
