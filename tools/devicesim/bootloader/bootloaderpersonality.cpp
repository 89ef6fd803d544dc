/*
 * Plays a device in its bootloader over UDP: it announces itself until a PC answers, then serves
 * reads, writes and erases of three memories and can spoil its own behaviour per request code. A
 * datagram passes from onReadyRead to handle, which checks and counts it, then to act, which
 * carries it out, and mostly through reply to sendReply, which decides when and how often the
 * answer leaves. m_activity is held while a datagram or delayed work is processed; m_mutex guards
 * the memories, counters, events and state flags for short moments. Where both are needed,
 * m_activity is taken first. A null m_unicast means the device is not running.
 */
#include "bootloaderpersonality.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <sys/socket.h>

namespace {
// The first letter goes into the high byte, so 'G', 'M' gives 0x474D, the order in which header()
// writes the code.
constexpr quint16 code(char a, char b)
{
    return quint16((quint16(quint8(a)) << 8) | quint8(b));
}

constexpr quint16 kAnnounce = code('B', '?');
constexpr quint16 kAnswer = code('B', '!');
constexpr quint16 kGetModel = code('G', 'M');
constexpr quint16 kVersion = code('B', 'V');
constexpr quint16 kSetIp = code('S', 'I');
constexpr quint16 kEraseFlash = code('S', 'E');
constexpr quint16 kWriteFlash = code('W', 'F');
constexpr quint16 kWriteFlashReply = code('W', 'R');
constexpr quint16 kWriteEeprom = code('W', 'E');
constexpr quint16 kWriteQspi = 0x0746;
constexpr quint16 kReadFlash = code('R', 'F');
constexpr quint16 kReadEeprom = code('R', 'E');
constexpr quint16 kReadQspi = 0x0246;
constexpr quint16 kEraseQspi = code('Q', 'E');
constexpr quint16 kRelease = code('R', 'P');
constexpr quint16 kTimeoutWarning = code('T', 'W');

// Parameters are little-endian, unlike the code: the bytes 00 10 00 00 give 0x1000. The caller
// must make sure that four bytes exist from `at` on.
quint32 le32(const QByteArray& b, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// Builds the 18 bytes that start every datagram here: "CO", four zero bytes, the code high byte
// first, two little-endian parameters, and the CRC of the first 16 bytes with its low byte first.
QByteArray header(quint16 c, quint32 p1, quint32 p2)
{
    QByteArray h(18, '\0');
    h[0] = 'C';
    h[1] = 'O';
    h[6] = char(c >> 8);
    h[7] = char(c & 0xFF);
    for (int i = 0; i < 4; ++i) {
        h[8 + i] = char(quint8(p1 >> (8 * i)));
        h[12 + i] = char(quint8(p2 >> (8 * i)));
    }
    const quint16 crc = BootloaderPersonality::crc16(h.left(16));
    h[16] = char(crc & 0xFF);
    h[17] = char(crc >> 8);
    return h;
}

// "3/7/2000": every number at least `least`; false for anything else.
bool parseList(const QString& text, int least, QList<int>* out)
{
    // Empty text is refused as well, because split() then yields one empty part, which is no
    // number. After a failure `out` may hold the numbers before the bad one, so callers use it
    // only on true.
    out->clear();
    for (const QString& part : text.split(QLatin1Char('/'))) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok || v < least)
            return false;
        *out << v;
    }
    return !out->isEmpty();
}

// Uses up one unit of a "first k times" counter: starting at 2, two calls return true and later
// ones false. Since a call has this side effect, its place in a || or && expression decides
// whether a unit is spent.
bool takeOne(int& counter)
{
    if (counter <= 0)
        return false;
    --counter;
    return true;
}
} // namespace

BootloaderPersonality::BootloaderPersonality(const BootloaderSimConfig& config, QObject* parent)
    : QObject(parent), m_config(config), m_network(config.networkSeed)
{
    // The device's own memories start filled with 0xFF, the value that an erase leaves.
    m_ownFlash = QByteArray(int(config.flashSize), char(0xFF));
    m_ownEeprom = QByteArray(int(config.eepromSize), char(0xFF));
    m_ownQspi = QByteArray(int(config.qspiSize), char(0xFF));
    // Times given as faults of the TW code win over the configured ones. Negative means not given,
    // so 0 does override, and an idle time of 0 turns the warning off in start(). They are taken
    // over here once; a later setFault does not change them.
    const BootloaderFault timeout = m_config.faults.value(kTimeoutWarning);
    if (timeout.idleMs >= 0)
        m_config.timeoutWarningAfterIdleMs = timeout.idleMs;
    if (timeout.leaveMs >= 0)
        m_config.timeoutAfterWarningMs = timeout.leaveMs;
}

BootloaderPersonality::~BootloaderPersonality()
{
    stop();
}

// CRC-16 with polynomial 0x1021, start value 0 and the high bit first. Headers and data blocks
// both use it, but they store the result in different byte orders.
quint16 BootloaderPersonality::crc16(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint16(quint8(c)) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// Accepts hexadecimal such as "0x0746" or two characters such as "WF". 0 stands for text that is
// no code, and parseFault relies on that.
quint16 BootloaderPersonality::codeFromText(const QString& text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return quint16(text.mid(2).toUInt(nullptr, 16));
    if (text.size() == 2)
        return code(text.at(0).toLatin1(), text.at(1).toLatin1());
    return 0;
}

// Just the high byte decides the form: "B?" is shown as letters, while 0x0746 has no capital
// letter there and is shown as hexadecimal.
QString BootloaderPersonality::codeText(quint16 c)
{
    const char a = char(c >> 8);
    const char b = char(c & 0xFF);
    if (a >= 'A' && a <= 'Z')
        return QString(QLatin1Char(a)) + QLatin1Char(b);
    return QStringLiteral("0x%1").arg(c, 4, 16, QLatin1Char('0'));
}

// Reads one fault written as code:kind=value. For "WF:drop=3" the colon is at 2 and the equals
// sign at 7, so the kind is the four characters from 3 on. Several calls for one code add up in
// the same entry, and "WF:dropnth=2/5" drops the second and fifth flash write.
bool BootloaderPersonality::parseFault(const QString& text, QHash<quint16, BootloaderFault>* faults)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    const int eq = text.indexOf(QLatin1Char('='));
    if (colon <= 0 || eq <= colon)
        return false;
    const quint16 c = codeFromText(text.left(colon));
    const QString kind = text.mid(colon + 1, eq - colon - 1);
    const QString raw = text.mid(eq + 1);
    if (c == 0)
        return false;
    // Kinds that take a list of numbers or an address.
    const QHash<QString, QList<int> BootloaderFault::*> lists = {
        {QStringLiteral("dropnth"), &BootloaderFault::dropNth},
        {QStringLiteral("losenth"), &BootloaderFault::loseNth},
        {QStringLiteral("dupnth"), &BootloaderFault::dupNth},
        {QStringLiteral("latenth"), &BootloaderFault::lateNth},
        {QStringLiteral("badcrcnth"), &BootloaderFault::badCrcNth}};
    if (lists.contains(kind)) {
        QList<int> numbers;
        if (!parseList(raw, 1, &numbers))
            return false;
        (*faults)[c].*lists.value(kind) = numbers;
        return true;
    }
    if (kind == QLatin1String("copyat")) {
        QList<int> delays;
        // Delays may be 0, for a copy that leaves together with the reply, whereas the lists above
        // hold request numbers, which start at 1.
        if (!parseList(raw, 0, &delays))
            return false;
        (*faults)[c].copyAt = delays;
        return true;
    }
    if (kind == QLatin1String("netat") || kind == QLatin1String("netcover")) {
        bool ok = false;
        // Base 0 lets the address be written in decimal or with 0x in hexadecimal.
        const qint64 address = raw.toLongLong(&ok, 0);
        if (!ok || address < 0)
            return false;
        (kind == QLatin1String("netat") ? (*faults)[c].networkAt : (*faults)[c].networkCover) = address;
        return true;
    }
    bool ok = false;
    const int value = raw.toInt(&ok);
    if (!ok)
        return false;
    // The remaining kinds take one whole number. Where a condition also asks for value >= 0, a
    // negative number ends in the same false as an unknown kind. rejoin is accepted for RP alone,
    // idle and leave for TW alone.
    BootloaderFault& f = (*faults)[c];
    if (kind == QLatin1String("drop"))
        f.drop = value;
    else if (kind == QLatin1String("silent"))
        f.silent = value != 0;
    else if (kind == QLatin1String("refuse"))
        f.refuse = value;
    else if (kind == QLatin1String("badcrc"))
        f.badDataCrc = value;
    else if (kind == QLatin1String("badheader"))
        f.badHeaderCrc = value;
    else if (kind == QLatin1String("short"))
        f.shortReply = value;
    else if (kind == QLatin1String("long"))
        f.longReply = value;
    else if (kind == QLatin1String("other"))
        f.otherAddress = value;
    else if (kind == QLatin1String("delay"))
        f.delayMs = value;
    else if (kind == QLatin1String("delayus") && value >= 0)
        f.delayUs = value;
    else if (kind == QLatin1String("noeffect"))
        f.noEffect = value != 0;
    else if (kind == QLatin1String("silentafter"))
        f.silentAfter = value;
    else if (kind == QLatin1String("late"))
        f.late = value;
    else if (kind == QLatin1String("latems"))
        f.lateMs = value;
    else if (kind == QLatin1String("dup"))
        f.duplicate = value;
    else if (kind == QLatin1String("dupms"))
        f.duplicateMs = value;
    else if (kind == QLatin1String("hold"))
        f.hold = value;
    else if (kind == QLatin1String("pace"))
        f.paceMs = value;
    else if (kind == QLatin1String("refuseat"))
        f.refuseAt = value;
    else if (kind == QLatin1String("loss") && value >= 0)
        f.lossPerMille = value;
    else if (kind == QLatin1String("replyloss") && value >= 0)
        f.replyLossPerMille = value;
    else if (kind == QLatin1String("copies") && value >= 0)
        f.copies = value;
    else if (kind == QLatin1String("copyms") && value >= 0)
        f.copyMs = value;
    else if (kind == QLatin1String("copyjitter") && value >= 0)
        f.copyJitterMs = value;
    else if (kind == QLatin1String("reqcopyms") && value >= 0)
        f.requestCopyMs = value;
    else if (kind == QLatin1String("reqcopyjitter") && value >= 0)
        f.requestCopyJitterMs = value;
    else if (kind == QLatin1String("rejoin") && value >= 0 && c == kRelease)
        f.rejoinMs = value;
    else if (kind == QLatin1String("idle") && value >= 0 && c == kTimeoutWarning)
        f.idleMs = value;
    else if (kind == QLatin1String("leave") && value >= 0 && c == kTimeoutWarning)
        f.leaveMs = value;
    else
        return false;
    return true;
}

// Takes no lock, because setMemory already holds m_mutex when it calls this; the reference must
// not be used after that lock is released.
QByteArray& BootloaderPersonality::memoryRef(Memory which)
{
    return which == Memory::Flash ? *m_flash : (which == Memory::Eeprom ? *m_eeprom : *m_qspi);
}

QByteArray BootloaderPersonality::memory(Memory which) const
{
    QMutexLocker lock(&m_mutex);
    return which == Memory::Flash ? *m_flash : (which == Memory::Eeprom ? *m_eeprom : *m_qspi);
}

// Keeps the pointers and copies nothing: the caller owns the arrays and must keep them alive while
// this object uses them. Code outside that touches them does not pass through m_mutex.
void BootloaderPersonality::setExternalMemory(QByteArray* flash, QByteArray* eeprom, QByteArray* qspi)
{
    QMutexLocker lock(&m_mutex);
    m_flash = flash;
    m_eeprom = eeprom;
    m_qspi = qspi;
}

// Replaces the content but keeps the size: for a memory of 4 bytes, 6 given bytes are cut to 4,
// and 1 given byte is followed by three of 0xFF.
void BootloaderPersonality::setMemory(Memory which, const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    QByteArray& target = memoryRef(which);
    const int size = target.size();
    target = bytes.left(size);
    if (target.size() < size)
        target.append(QByteArray(size - target.size(), char(0xFF)));
}

// Replaces the whole entry, so counters that earlier requests have run down start again from the
// values in `fault`.
void BootloaderPersonality::setFault(quint16 c, const BootloaderFault& fault)
{
    QMutexLocker lock(&m_mutex);
    m_config.faults[c] = fault;
}

// Counts what handle() accepted, including requests that were then lost or dropped, but not the
// delayed network copies. A code never seen gives 0.
int BootloaderPersonality::requestCount(quint16 c) const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.value(c);
}

// Counts accepted erases and writes, including those that the noeffect fault kept from touching
// the memory.
int BootloaderPersonality::changeCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_changes;
}

QStringList BootloaderPersonality::events() const
{
    QMutexLocker lock(&m_mutex);
    return m_events;
}

bool BootloaderPersonality::released() const
{
    QMutexLocker lock(&m_mutex);
    return m_released;
}

bool BootloaderPersonality::answered() const
{
    QMutexLocker lock(&m_mutex);
    return m_answered;
}

// Takes m_activity because bindUnicast changes the address under that lock. The call therefore
// waits for a request in progress, its configured delay included.
QHostAddress BootloaderPersonality::currentAddress() const
{
    QMutexLocker busy(&m_activity);
    return m_currentAddress;
}

// Moves the device to an address without a "B!" from the PC, but marks it as answered all the
// same, so the announcements stop. Does nothing when the device is stopped or released.
void BootloaderPersonality::takeAddress(QHostAddress address)
{
    QMutexLocker busy(&m_activity);
    if (!m_unicast || released())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_answered = true;
    }
    m_announceTimer->stop();
    // A socket of its own, bound after the other device's, even at the address it holds already.
    if (bindUnicast(address))
        log(QStringLiteral("TOOK %1").arg(address.toString()));
}

// True when nothing is being handled, no delayed work is pending and no datagram waits in a
// socket. If the lock is taken, something is in progress and the answer is false at once, without
// waiting.
bool BootloaderPersonality::idle() const
{
    if (!m_activity.tryLock())
        return false;
    bool idle = m_scheduled == 0;
    char byte;
    // MSG_PEEK leaves the datagram in the queue for the real read, and MSG_DONTWAIT makes an empty
    // queue return -1. An empty datagram returns 0 and so still counts as waiting.
    for (int i = 0; idle && i < m_descriptors.size(); ++i)
        idle = ::recv(m_descriptors.at(i), &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0;
    m_activity.unlock();
    return idle;
}

// Runs `work` after `ms` under m_activity. The count goes up at once and down after the work is
// done, so idle() stays false in between, even when the work schedules more. The callers here
// already hold m_activity, which protects the count.
void BootloaderPersonality::later(int ms, const std::function<void()>& work)
{
    ++m_scheduled;
    QTimer::singleShot(ms, this, [this, work]() {
        QMutexLocker busy(&m_activity);
        work();
        --m_scheduled;
    });
}

// Must run after each change of sockets, because idle() peeks at this list and would otherwise
// test a closed descriptor or miss a new one.
void BootloaderPersonality::noteDescriptors()
{
    m_descriptors.clear();
    for (const QUdpSocket* socket : {m_unicast, m_broadcast, m_other}) {
        if (socket && socket->socketDescriptor() >= 0)
            m_descriptors << int(socket->socketDescriptor());
    }
}

// Takes m_mutex itself, so callers leave their own locked block before they log.
void BootloaderPersonality::log(const QString& line)
{
    {
        QMutexLocker lock(&m_mutex);
        m_events << line;
    }
    // Emitted after the lock is released, so that a directly connected slot can call events() or
    // another getter that takes m_mutex.
    emit logged(line);
}

// The new socket is bound before the old one is given up, so a failed bind leaves the device
// serving at its present address. The sharing flags let both hold the same address and port for
// that moment.
bool BootloaderPersonality::bindUnicast(const QHostAddress& address)
{
    auto* socket = new QUdpSocket(this);
    if (!socket->bind(address, m_config.devicePort,
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        log(QStringLiteral("BIND FAILED %1 %2").arg(address.toString(), socket->errorString()));
        delete socket;
        return false;
    }
    // The old socket may be the one whose datagram is being handled ("B!" to a new address): closed
    // now, deleted once its signal has returned.
    if (m_unicast) {
        m_unicast->disconnect(this);
        m_unicast->close();
        m_unicast->deleteLater();
    }
    m_unicast = socket;
    m_currentAddress = address;
    connect(m_unicast, &QUdpSocket::readyRead, this, &BootloaderPersonality::onReadyRead,
            Qt::DirectConnection);
    noteDescriptors();
    return true;
}

// Fails only when the unicast bind fails. The broadcast socket and the second address are extras,
// and the device runs without them.
bool BootloaderPersonality::start()
{
    QMutexLocker busy(&m_activity);
    if (!bindUnicast(m_config.address))
        return false;
    // Limited broadcasts ("B!") reach only sockets bound to the wildcard address.
    if (m_config.listenForBroadcasts)
        m_broadcast = new QUdpSocket(this);
    if (m_broadcast && m_broadcast->bind(QHostAddress::AnyIPv4, m_config.devicePort,
                                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        connect(m_broadcast, &QUdpSocket::readyRead, this, &BootloaderPersonality::onReadyRead,
                Qt::DirectConnection);
    if (!m_config.otherAddress.isNull()) {
        m_other = new QUdpSocket(this);
        if (!m_other->bind(m_config.otherAddress, m_config.devicePort,
                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            log(QStringLiteral("BIND FAILED other %1").arg(m_config.otherAddress.toString()));
    }
    noteDescriptors();
    m_announceTimer = new QTimer(this);
    m_announceTimer->setInterval(m_config.announceIntervalMs);
    connect(m_announceTimer, &QTimer::timeout, this, &BootloaderPersonality::onAnnounce,
            Qt::DirectConnection);
    if (m_config.announce) {
        m_announceTimer->start();
        // Sends the first announcement as soon as the event loop runs, not a whole interval later.
        QTimer::singleShot(0, this, &BootloaderPersonality::onAnnounce);
    }
    // The idle time counts from the start, so a device that no PC ever contacts also reaches the
    // warning.
    m_lastActivity = QDateTime::currentMSecsSinceEpoch();
    if (m_config.timeoutWarningAfterIdleMs > 0) {
        m_idleTimer = new QTimer(this);
        // Idle times are checked every 50 ms, so a warning or timeout can come about that much
        // later than configured.
        m_idleTimer->setInterval(50);
        connect(m_idleTimer, &QTimer::timeout, this, &BootloaderPersonality::onIdleCheck,
                Qt::DirectConnection);
        m_idleTimer->start();
    }
    log(QStringLiteral("READY %1 %2").arg(m_currentAddress.toString()).arg(m_config.devicePort));
    return true;
}

// Waits for work in progress, then deletes the sockets. Delayed work may still fire afterwards:
// rejoin and handleCopy find m_unicast null and return, and pending writes find their guarded
// socket gone. The destructor's call after an earlier stop() meets null pointers, which delete
// ignores.
void BootloaderPersonality::stop()
{
    QMutexLocker busy(&m_activity);
    if (m_announceTimer)
        m_announceTimer->stop();
    if (m_idleTimer)
        m_idleTimer->stop();
    delete m_unicast;
    m_unicast = nullptr;
    delete m_broadcast;
    m_broadcast = nullptr;
    delete m_other;
    m_other = nullptr;
    noteDescriptors();
}

// The check on answered() also covers the announcement queued in start(), which stopping the timer
// does not cancel.
void BootloaderPersonality::onAnnounce()
{
    if (!m_unicast || answered())
        return;
    sendHeader(m_unicast, kAnnounce, 0, 0, m_config.announceTarget, m_config.pcPort);
}

// Brings a released device back as if it had just entered the bootloader. Memories, request counts
// and used-up faults stay as they were. It runs through later(), so m_activity is held.
void BootloaderPersonality::rejoin()
{
    if (!m_unicast)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_released = false;
        m_answered = false;
    }
    m_warned = false;
    // Without this, a first request equal to the last one before the release would be logged as
    // AGAIN.
    m_lastRequest.clear();
    log(QStringLiteral("REJOINED"));
    if (m_config.announce) {
        m_announceTimer->start();
        onAnnounce();
    }
}

// Works in two stages. With 5000 ms of idle time and 2000 ms after the warning, TW goes out once
// about 5 s after the last activity, and the device gives up about 2 s after that. A request in
// between makes act() clear m_warned, and the first stage starts over.
void BootloaderPersonality::onIdleCheck()
{
    if (!m_unicast || released())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_warned) {
        // No word from the PC since the warning: the device times out, back to its firmware.
        if (m_config.timeoutAfterWarningMs <= 0 || now - m_warnedAt < m_config.timeoutAfterWarningMs)
            return;
        {
            QMutexLocker lock(&m_mutex);
            m_released = true;
        }
        m_announceTimer->stop();
        log(QStringLiteral("TIMED OUT"));
        emit timedOut();
        return;
    }
    if (now - m_lastActivity < m_config.timeoutWarningAfterIdleMs)
        return;
    // Before any PC spoke to it, the warning goes where its announcements go.
    const bool known = answered() && m_lastPcPort != 0;
    m_warned = true;
    m_warnedAt = now;
    log(QStringLiteral("TX TW"));
    sendHeader(m_unicast, kTimeoutWarning, 0, 0, known ? m_lastPc : m_config.announceTarget,
               known ? m_lastPcPort : m_config.pcPort);
}

// Announcements and warnings go straight to the socket, past sendReply, so reply faults such as
// loss, hold or delay do not touch them.
void BootloaderPersonality::sendHeader(QUdpSocket* socket, quint16 c, quint32 p1, quint32 p2,
                                       const QHostAddress& to, quint16 port)
{
    if (socket)
        socket->writeDatagram(header(c, p1, p2), to, port);
}

void BootloaderPersonality::onReadyRead()
{
    QMutexLocker busy(&m_activity);
    auto* socket = qobject_cast<QUdpSocket*>(sender());
    // A handled request may replace the unicast socket. The old one is then closed but not yet
    // deleted, so this test can still be made on it and ends the loop.
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket->receiveDatagram(4096);
        // The wildcard socket stands for the broadcasts a device hears, and for a request to the
        // address it has just taken that was queued before its own socket there was bound. Any other
        // unicast is for an address this device does not hold (the shared address after its device
        // left): the PC's neighbour entry would not name this device, so it never receives it.
        const QHostAddress to = d.destinationAddress();
        // A datagram whose destination is not reported has a null address and is let through. The
        // conversion makes an IPv4 address equal to its IPv6-mapped form.
        const bool strayUnicast =
            socket == m_broadcast && !to.isNull() &&
            !to.isEqual(QHostAddress(QHostAddress::Broadcast), QHostAddress::ConvertV4MappedToIPv4) &&
            !to.isEqual(m_currentAddress, QHostAddress::ConvertV4MappedToIPv4);
        if (d.isValid() && !strayUnicast)
            handle(d.data(), d.senderAddress(), quint16(d.senderPort()));
        // Once m_unicast is null, stop() has deleted the sockets, and `socket` must not be touched
        // again.
        if (!m_unicast)
            return;
    }
}

// Only EEPROM is overwritten plainly; act() passes flash = true for QSPI too. With 0x3C stored,
// programming 0xF0 leaves 0x30. The caller has checked the range and holds m_mutex.
void BootloaderPersonality::program(QByteArray* memory, int at, const QByteArray& data, bool flash)
{
    if (!flash) {
        memory->replace(at, data.size(), data);
        return;
    }
    // Flash programming only clears bits: a block written again without an erase keeps what was there
    // wherever the new bytes hold a 1.
    for (int i = 0; i < data.size(); ++i)
        (*memory)[at + i] = char(quint8((*memory)[at + i]) & quint8(data.at(i)));
}

// `base` is the address of the memory's first byte, which the caller subtracts to get an index; it
// is 0 for all but flash. Any code not named here falls through to QSPI, so only memory codes may
// be passed in.
QByteArray* BootloaderPersonality::memoryFor(quint16 c, quint32* base)
{
    *base = 0;
    if (c == kWriteFlash || c == kReadFlash || c == kEraseFlash) {
        *base = m_config.flashStart;
        return m_flash;
    }
    if (c == kWriteEeprom || c == kReadEeprom)
        return m_eeprom;
    return m_qspi;
}

void BootloaderPersonality::handle(const QByteArray& datagram, const QHostAddress& from, quint16 fromPort)
{
    if (datagram.size() < 18 || datagram.at(0) != 'C' || datagram.at(1) != 'O')
        return;
    // The header CRC arrives low byte first. It is checked before released(), so a damaged header
    // is logged even after the release.
    if (crc16(datagram.left(16)) !=
        quint16(quint8(datagram.at(16)) | (quint16(quint8(datagram.at(17))) << 8))) {
        log(QStringLiteral("RX BAD HEADER CRC"));
        return;
    }
    if (released())
        return;
    const quint16 c = quint16((quint16(quint8(datagram.at(6))) << 8) | quint8(datagram.at(7)));
    const quint32 p1 = le32(datagram, 8);
    const quint32 p2 = le32(datagram, 12);
    // Such a datagram keeps the idle timer from running out but is neither counted nor logged, and
    // it does not withdraw a warning already sent.
    if (c == kAnnounce) { // another device's announcement
        m_lastActivity = QDateTime::currentMSecsSinceEpoch();
        return;
    }
    int nth = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Numbers start at 1 for each code, and the lists of the "nth" faults are compared with
        // this number.
        nth = ++m_requests[c];
    }
    log(QStringLiteral("RX %1 %2 %3 %4").arg(codeText(c)).arg(p1).arg(p2).arg(datagram.size() - 18));
    // The same request once more: the PC took the last answer for lost, or had none.
    if (c != kAnswer && datagram == m_lastRequest)
        log(QStringLiteral("AGAIN %1 %2 %3 %4").arg(codeText(c)).arg(p1).arg(p2).arg(datagram.size() - 18));
    if (c != kAnswer)
        m_lastRequest = datagram;
    const BootloaderFault& fault = m_config.faults[c];
    // The copy is scheduled before the loss is decided, so a request whose original is lost can
    // still arrive through its copy.
    if (networkHits(fault, p1, p2) && fault.requestCopyMs >= 0) {
        const int ms = fault.requestCopyMs + jitter(fault.requestCopyJitterMs);
        later(ms, [this, datagram, from, fromPort]() { handleCopy(datagram, from, fromPort); });
    }
    if (networkHits(fault, p1, p2) && lose(fault.lossPerMille)) {
        log(QStringLiteral("LOST request %1").arg(codeText(c)));
        return;
    }
    act(c, p1, p2, nth, datagram, from, fromPort);
}

// Carries out a request that the network delivered twice. handle() has already checked the header,
// but the device may have been stopped or released during the delay. The copy gets its own chance
// of loss and does not become m_lastRequest.
void BootloaderPersonality::handleCopy(const QByteArray& datagram, const QHostAddress& from, quint16 fromPort)
{
    if (!m_unicast || released())
        return;
    const quint16 c = quint16((quint16(quint8(datagram.at(6))) << 8) | quint8(datagram.at(7)));
    const quint32 p1 = le32(datagram, 8);
    const quint32 p2 = le32(datagram, 12);
    log(QStringLiteral("RX COPY %1 %2 %3 %4").arg(codeText(c)).arg(p1).arg(p2).arg(datagram.size() - 18));
    if (lose(m_config.faults[c].lossPerMille)) {
        log(QStringLiteral("LOST request %1").arg(codeText(c)));
        return;
    }
    // Number 0 marks a copy. Since parsed request lists start at 1, no "nth" fault matches it.
    act(c, p1, p2, 0, datagram, from, fromPort);
}

// Limits the network faults to certain requests, and a negative setting means no limit. networkAt
// must equal p1, and networkCover must lie in the p2 bytes from p1: 1500 matches p1 = 1024 with p2
// = 1024, but not p1 = 0 with p2 = 1024. The 64-bit sum keeps a range near the top from wrapping.
bool BootloaderPersonality::networkHits(const BootloaderFault& fault, quint32 p1, quint32 p2) const
{
    const bool covers = fault.networkCover < 0 ||
                        (quint64(fault.networkCover) >= p1 && quint64(fault.networkCover) < quint64(p1) + p2);
    return (fault.networkAt < 0 || quint32(fault.networkAt) == p1) && covers;
}

// The draw lies in 0 to 999, so 250 loses about a quarter and 1000 loses everything. With 0 no
// number is drawn, which leaves the seeded sequence unchanged for the other faults.
bool BootloaderPersonality::lose(int perMille)
{
    return perMille > 0 && int(m_network.bounded(1000)) < perMille;
}

// The result lies in 0 to ms, both included; a value of 0 or less adds nothing and draws no
// number.
int BootloaderPersonality::jitter(int ms)
{
    return ms > 0 ? int(m_network.bounded(ms + 1)) : 0;
}

// Carries out one request, original or copy. The order matters: activity and signal first, then
// the faults that suppress the request, then its effect on the memory, then the answer.
void BootloaderPersonality::act(quint16 c, quint32 p1, quint32 p2, int nth, const QByteArray& datagram,
                                const QHostAddress& from, quint16 fromPort)
{
    m_lastActivity = QDateTime::currentMSecsSinceEpoch();
    // A word from the PC keeps the device in bootloader mode (the answer to a warning included).
    m_warned = false;
    // Emitted before any drop is decided, so listeners also hear of requests that get no answer.
    emit requestReached(c, p1, p2, nth);
    if (c == kAnswer) {
        if (p1 == 0 && p2 == 0)
            return; // the PC's answer to a timeout warning
        // The address travels high byte first but was read as little-endian, so its bytes are
        // swapped back: the bytes 0A 00 00 05 were read as 0x0500000A and become 0x0A000005. The
        // device then takes the next address, 0x0A000006.
        const quint32 pc =
            (p1 & 0xFF) << 24 | ((p1 >> 8) & 0xFF) << 16 | ((p1 >> 16) & 0xFF) << 8 | (p1 >> 24);
        {
            QMutexLocker lock(&m_mutex);
            m_answered = true;
        }
        m_announceTimer->stop();
        const QHostAddress assigned(pc + 1);
        if (m_config.moveToAssignedAddress && assigned != m_currentAddress)
            bindUnicast(assigned);
        return;
    }
    // Requests set the target of a later timeout warning. A "B!" has returned above, so after that
    // alone the warning still goes to the announcement target.
    m_lastPc = from;
    m_lastPcPort = fromPort;

    BootloaderFault& fault = m_config.faults[c];
    // Half-way failure: the first k requests of the code are answered, none after them.
    const bool stopped = fault.silentAfter == 0;
    if (fault.silentAfter > 0)
        --fault.silentAfter;
    // The tests stop at the first match, so a silent device does not use up its `drop` count.
    if (fault.silent || stopped || takeOne(fault.drop) || fault.dropNth.contains(nth)) {
        log(QStringLiteral("DROP %1").arg(codeText(c)));
        return;
    }
    // These marks carry this request's number and network faults on to reply() and sendReply().
    // One request is handled at a time under m_activity, so they cannot mix with another's.
    m_loseReply = fault.loseNth.contains(nth);
    m_duplicateReply = fault.dupNth.contains(nth);
    m_lateReply = fault.lateNth.contains(nth);
    m_spoilReply = fault.badCrcNth.contains(nth);
    m_onNetwork = networkHits(fault, p1, p2);
    // The sleeps block this thread with m_activity held: further datagrams wait in the sockets,
    // and idle() is false meanwhile.
    if (fault.delayMs > 0)
        QThread::msleep(ulong(fault.delayMs));
    if (fault.delayUs > 0)
        QThread::usleep(ulong(fault.delayUs));
    // The counter is tried first, so a request at refuseAt also spends one of the `refuse` units
    // while there are some.
    const bool refuse = takeOne(fault.refuse) || (fault.refuseAt >= 0 && p1 == quint32(fault.refuseAt));

    switch (c) {
    case kGetModel:
        // The model answer carries the id instead of OK and skips reply(), so the refuse and
        // badheader faults do not affect it.
        sendReply(m_unicast, fault, header(kGetModel, m_config.bootloaderId, 0), from, fromPort);
        return;
    case kVersion: {
        reply(kVersion, true, QByteArray(), from, fromPort, 0);
        return;
    }
    case kSetIp: {
        // The answer is handed over before the rebind, so that an undelayed one leaves from the
        // old address. It returns the requested address as its second parameter.
        reply(kSetIp, true, QByteArray(), from, fromPort, p1);
        bindUnicast(QHostAddress(p1));
        return;
    }
    case kEraseFlash: {
        const quint32 start = m_config.flashStart;
        // p1 is the first address and p2 the one after the last. The earlier comparisons keep p2 -
        // start from wrapping below zero. An empty range with p1 equal to p2 is accepted and
        // erases nothing.
        const bool inRange = p1 >= start && p2 >= p1 && p2 - start <= quint32(m_flash->size());
        if (inRange && !refuse) {
            QMutexLocker lock(&m_mutex);
            ++m_changes;
            if (!fault.noEffect)
                m_flash->replace(int(p1 - start), int(p2 - p1), QByteArray(int(p2 - p1), char(0xFF)));
        }
        reply(kEraseFlash, inRange && !refuse, QByteArray(), from, fromPort);
        return;
    }
    case kEraseQspi: {
        // The whole memory is erased; the parameters are not looked at.
        if (!refuse) {
            QMutexLocker lock(&m_mutex);
            ++m_changes;
            if (!fault.noEffect)
                m_qspi->fill(char(0xFF));
        }
        reply(kEraseQspi, !refuse, QByteArray(), from, fromPort);
        return;
    }
    case kWriteFlash:
    case kWriteEeprom:
    case kWriteQspi: {
        // A flash write is answered with WR, the other writes with their own code.
        const quint16 replyCode = c == kWriteFlash ? kWriteFlashReply : c;
        quint32 base = 0;
        QByteArray* mem = memoryFor(c, &base);
        const int n = int(p2);
        // The datagram must be exactly 18 header bytes, n data bytes and 2 CRC bytes: 1044 for the
        // largest block of 1024. p1 >= base comes before the subtraction, and the sum is taken in
        // 64 bits, so neither can wrap.
        bool ok = !refuse && n >= 0 && n <= 1024 && datagram.size() == 18 + n + 2 && p1 >= base &&
                  quint64(p1 - base) + quint64(n) <= quint64(mem->size());
        if (ok) {
            const QByteArray data = datagram.mid(18, n);
            // In a write the data CRC comes high byte first, the reverse of the header and of the
            // data in read replies.
            const quint16 crc =
                quint16((quint16(quint8(datagram.at(18 + n))) << 8) | quint8(datagram.at(19 + n)));
            ok = crc16(data) == crc;
            if (ok) {
                QMutexLocker lock(&m_mutex);
                ++m_changes;
                if (!fault.noEffect)
                    program(mem, int(p1 - base), data, c != kWriteEeprom);
            }
        }
        reply(replyCode, ok, QByteArray(), from, fromPort);
        return;
    }
    case kReadFlash:
    case kReadEeprom:
    case kReadQspi: {
        quint32 base = 0;
        QByteArray* mem = memoryFor(c, &base);
        const int n = int(p2);
        // Unlike a write, a read of 0 bytes is refused.
        const bool ok = !refuse && n >= 1 && n <= 1024 && p1 >= base &&
                        quint64(p1 - base) + quint64(n) <= quint64(mem->size());
        QByteArray data;
        if (ok) {
            // The bytes are copied under the lock and sent after it is released, because reply()
            // may log, which takes m_mutex.
            QMutexLocker lock(&m_mutex);
            data = mem->mid(int(p1 - base), n);
        }
        reply(c, ok, data, from, fromPort);
        return;
    }
    case kRelease:
        // The answer goes out first. m_released then makes handle() ignore requests but does not
        // stop delayed answers from leaving.
        reply(kRelease, !refuse, QByteArray(), from, fromPort);
        if (!refuse) {
            {
                QMutexLocker lock(&m_mutex);
                m_released = true;
            }
            log(QStringLiteral("RELEASED"));
            emit releasedByHost();
            if (fault.rejoinMs >= 0)
                later(fault.rejoinMs, [this]() { rejoin(); });
        }
        return;
    default:
        // An unknown code is refused under its own code, not ignored.
        reply(c, false, QByteArray(), from, fromPort);
        return;
    }
}

// Builds the usual answer: a header, followed by data and CRC for a successful read. A refused
// read is the bare header of 18 bytes.
void BootloaderPersonality::reply(quint16 c, bool ok, const QByteArray& data, const QHostAddress& to,
                                  quint16 port, quint32 param2)
{
    // Faults are stored under the request's code, so WR is mapped back to WF here.
    BootloaderFault& fault = m_config.faults[c == kWriteFlashReply ? kWriteFlash : c];
    if (!ok)
        log(QStringLiteral("REFUSED %1").arg(codeText(c == kWriteFlashReply ? kWriteFlash : c)));
    // With little-endian parameters the low byte travels first, so success reads "OK" on the wire
    // and refusal "KO".
    quint32 p1 = ok ? quint32('O') | (quint32('K') << 8) : quint32('K') | (quint32('O') << 8);
    if (c == kVersion)
        p1 = m_config.bootloaderVersion;
    QByteArray h = header(c, p1, param2);
    // XOR with a nonzero value changes the byte whatever it was, so this CRC is sure to be wrong.
    if (takeOne(fault.badHeaderCrc))
        h[16] = char(h.at(16) ^ 0x5A);
    QByteArray datagram = h;
    if (ok && (c == kReadFlash || c == kReadEeprom || c == kReadQspi)) {
        QByteArray body = data;
        quint16 crc = crc16(data);
        if (takeOne(fault.badDataCrc) || m_spoilReply)
            crc ^= 0x1234;
        m_spoilReply = false;
        body.append(char(crc & 0xFF));
        body.append(char(crc >> 8));
        // The length is changed after the CRC was computed. A read of 4 bytes normally carries 6
        // after the header; short makes it 5 and long 7, with the data shifted by one.
        if (takeOne(fault.shortReply))
            body.remove(0, 1);
        if (takeOne(fault.longReply))
            body.prepend(char(0x5A));
        datagram.append(body);
    }
    // m_other is tested first, so the count is not used up when no second address is configured.
    QUdpSocket* socket = (m_other && takeOne(fault.otherAddress)) ? m_other : m_unicast;
    sendReply(socket, fault, datagram, to, port);
}

// Applies the delivery faults in a fixed order: a lost reply ends here, then a held one, and only
// what remains can be late, doubled or copied.
void BootloaderPersonality::sendReply(QUdpSocket* socket, BootloaderFault& fault, const QByteArray& datagram,
                                      const QHostAddress& to, quint16 port)
{
    if (!socket)
        return;
    // The socket may be deleted before a delayed write is due; the guarded pointer is then null
    // and nothing is written.
    const QPointer<QUdpSocket> guarded(socket);
    // `copies` datagrams at once, as a network that duplicates one delivers them.
    auto out = [this, guarded, to, port](const QByteArray& bytes, int ms, int copies) {
        auto write = [guarded, bytes, to, port, copies]() {
            for (int i = 0; guarded && i < copies; ++i)
                guarded->writeDatagram(bytes, to, port);
        };
        if (ms <= 0)
            write();
        else
            later(ms, write);
    };
    if (m_loseReply) {
        m_loseReply = false;
        log(QStringLiteral("LOST reply"));
        return;
    }
    if (takeOne(fault.hold)) {
        log(QStringLiteral("HOLD reply"));
        // A held reply stays here until a later reply gets past the loss and hold steps, even if
        // that one is then lost on the network.
        m_held << datagram;
        return;
    }
    const bool late = takeOne(fault.late) || m_lateReply;
    m_lateReply = false;
    const bool twice = takeOne(fault.duplicate) || m_duplicateReply;
    m_duplicateReply = false;
    if (late)
        log(QStringLiteral("LATE reply %1 ms").arg(fault.lateMs));
    if (twice)
        log(QStringLiteral("DUPLICATE reply"));
    // A late reply waits lateMs instead of the usual pace, not in addition to it.
    const int ms = late ? fault.lateMs : fault.paceMs;
    // When each datagram of this reply leaves, the reply itself first.
    QList<int> at{ms};
    // With lateMs = 300 and duplicateMs = 50 the two leave after 300 and 350 ms.
    if (twice)
        at << ms + fault.duplicateMs;
    const bool onNetwork = m_onNetwork;
    m_onNetwork = false;
    // Listed delays replace the regular copies. Otherwise copies = 3 and copyMs = 10 without
    // jitter add datagrams 10, 20 and 30 ms after the reply.
    if (onNetwork && !fault.copyAt.isEmpty()) {
        for (int delay : fault.copyAt)
            at << ms + delay;
    } else if (onNetwork) {
        for (int i = 1; i <= fault.copies; ++i)
            at << ms + i * fault.copyMs + jitter(fault.copyJitterMs);
    }
    for (int i = 0; i < at.size(); ++i) {
        // Loss is drawn separately for each datagram, so a copy can arrive although the reply
        // itself was lost.
        if (onNetwork && lose(fault.replyLossPerMille)) {
            log(i == 0 ? QStringLiteral("LOST reply") : QStringLiteral("LOST copy"));
            continue;
        }
        // Index 1 is the duplicate when there is one, and that was logged above.
        if (i > 0 && !(twice && i == 1))
            log(QStringLiteral("COPY reply %1 ms").arg(at.at(i) - ms));
        out(datagram, at.at(i), 1);
    }
    // Replies held back follow the next one that goes out: an earlier request answered last.
    const QList<QByteArray> held = m_held;
    m_held.clear();
    // Held replies leave in the order in which they were held, through the socket and to the
    // address and port of the present reply.
    for (const QByteArray& h : held)
        out(h, fault.paceMs, 1);
}
