#include "fwplatform.h"

#include "fwrunstate.h"
#include "platform/threadjoin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QProcess>
#include <QReadWriteLock>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
struct Settings
{
    double delayScale = 1.0;
    double timeoutScale = 1.0;
    std::function<QString()> arpFlusher;
    quint16 devicePort = 1001;
    quint16 hostPort = 1002;
    QHostAddress broadcast = QHostAddress(QHostAddress::Broadcast);
    std::function<LocalNetworkCardList()> cardsProvider;
    int cardSearchIntervalMs = 5500;
    QString dataFolder;
};

double envDelayScale()
{
    bool ok = false;
    const double v = qEnvironmentVariable("LUMAQ_DELAY_SCALE").toDouble(&ok);
    return (ok && v >= 0.0) ? v : 1.0;
}

QMutex& settingsMutex()
{
    static QMutex m;
    return m;
}

Settings& settings()
{
    static Settings s = [] {
        Settings init;
        init.delayScale = envDelayScale();
        return init;
    }();
    return s;
}

QString ipProgram()
{
    for (const char* candidate : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"}) {
        if (QFileInfo(QString::fromLatin1(candidate)).isExecutable())
            return QString::fromLatin1(candidate);
    }
    return QString();
}

// Linux stand-in for "arp -d": flush the IPv4 neighbour cache.
QString defaultArpFlush()
{
    const QString ip = ipProgram();
    if (ip.isEmpty())
        return QStringLiteral("ip (iproute2) not found");
    QProcess process;
    process.start(
        ip, {QStringLiteral("-4"), QStringLiteral("neigh"), QStringLiteral("flush"), QStringLiteral("all")});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        return QStringLiteral("neighbour flush did not end");
    }
    return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
}

LocalNetworkCardList defaultCards()
{
    LocalNetworkCardList cards;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning))
            continue;
        if ((flags & QNetworkInterface::IsLoopBack) || (flags & QNetworkInterface::IsPointToPoint))
            continue;
        // The last IPv4 entry: the link needs an IPv4 address to answer an announcement.
        QString ip;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                ip = entry.ip().toString();
        }
        if (!ip.isEmpty())
            cards.append(LocalNetworkCard{iface.humanReadableName(), ip});
    }
    return cards;
}

QString interfaceCarrying(const QHostAddress& address)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip() == address)
                return iface.name();
        }
    }
    return QString();
}
thread_local const std::atomic<bool>* t_stop = nullptr;
std::atomic<FwWorld*> g_world{nullptr};

qint64 monotonicUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// CLOCK_MONOTONIC when nowUs() was first read: the clock's start.
qint64 clockOriginUs()
{
    static const qint64 origin = monotonicUs();
    return origin;
}

// The run state. Sends hold the lock for reading (they run at once on several threads); writing the
// record "until" and changing the folder hold it for writing, so that no send is under way when the
// record is set to the last one. Every write of the record holds recordMutex() (after the lock, where
// both are taken): the renewer writes the lease with that mutex alone, so that no send waits for it.
constexpr qint64 kNone = FwRunState::kNone;
constexpr qint64 kRetryUs = 1000000; // a record that could not be written is tried again this later
struct RunState
{
    QString folder;
    FwRunState::Machine machine; // the boot and clock the record names
    FwRunState::Named named;     // the devices the record names, and their card
    FwRunState::Named earlier;   // what the earlier run may have left in bootloader mode
    FwRunState::SharedWay way;   // a folder on the way another user can change
    bool failing = false;        // the last write failed (said once until one succeeds)
    FwRunState::Trouble trouble = FwRunState::Trouble::None; // what kept the last write from being made
};
QReadWriteLock& runLock()
{
    static QReadWriteLock lock;
    return lock;
}
QMutex& recordMutex()
{
    static QMutex mutex;
    return mutex;
}
RunState& runState()
{
    static RunState state;
    return state;
}
// On nowUs()'s clock. Read on every send and every length picked: atomics, no lock.
std::atomic<bool> g_keepRunState{false};
std::atomic<qint64> g_earlierLastSendUs{0}; // kNone: no earlier run; 0: the clock's start
std::atomic<qint64> g_leaseUntilUs{kNone};  // the record in the folder is a lease until then
std::atomic<qint64> g_endedAtUs{kNone};     // the record in the folder says this run's sends ended then
std::atomic<qint64> g_lastSendUs{kNone};    // when this run's last send left
std::atomic<qint64> g_retryAtUs{kNone};
std::atomic<bool> g_holding{false};    // the lease is kept ahead (the renewer's work)
std::atomic<bool> g_unrecorded{false}; // neither the record nor an empty file at its name: no send
std::atomic<qint64> g_leaseUs{FwRunState::kLeaseUs};
std::atomic<qint64> g_renewUs{FwRunState::kRenewUs};
// Tests: what every system send goes through.
std::atomic<bool> g_hasSendSeam{false};
std::function<bool(const std::function<bool()>&)> g_sendSeam; // under settingsMutex()

// A send may go under the lease as it stands: enough of it left, or a failed write (that left nothing
// to trust at the record's name) not to be tried again yet.
bool leaseFresh(qint64 nowUs)
{
    // The renewer writes once less than the renewal's margin is left: this much less again is left
    // for it to do so before a send writes the lease itself.
    const qint64 syncUs = qMin(FwRunState::kSyncUs, g_renewUs.load() / 2);
    return nowUs + syncUs <= g_leaseUntilUs.load() || (!g_unrecorded.load() && nowUs < g_retryAtUs.load());
}

bool renewalDue(qint64 nowUs)
{
    return nowUs + g_renewUs.load() > g_leaseUntilUs.load() && nowUs >= g_retryAtUs.load();
}

void noteLastSend(qint64 atUs)
{
    qint64 seen = g_lastSendUs.load();
    while (seen < atUs && !g_lastSendUs.compare_exchange_weak(seen, atUs)) {
    }
}

// Under recordMutex(). A record that cannot be written leaves nothing at its name that the next run
// could trust: it then waits the full horizon after reading it, by when this run has died. Where not
// even that can be done (no empty file can be made), nothing is sent until a write succeeds.
bool writeRecord(FwRunState::Kind kind, qint64 us, qint64 nowUs)
{
    RunState& s = runState();
    QString why;
    if (FwRunState::write(s.folder, FwRunState::record(s.machine, kind, us + clockOriginUs(), s.named), &why,
                          &s.trouble)) {
        if (s.failing)
            qCDebug(fwDebug).noquote() << "RUN STATE WRITTEN AGAIN IN" << s.folder;
        s.failing = false;
        g_unrecorded = false;
        g_retryAtUs = kNone;
        g_leaseUntilUs = kind == FwRunState::Kind::Lease ? us : kNone;
        g_endedAtUs = kind == FwRunState::Kind::Ended ? us : kNone;
        return true;
    }
    g_leaseUntilUs = kNone;
    g_endedAtUs = kNone;
    QString notSpoilt;
    const bool spoilt = FwRunState::spoil(s.folder, &notSpoilt);
    g_unrecorded = !spoilt;
    if (!s.failing)
        qCDebug(fwDebug).noquote()
            << "RUN STATE NOT WRITTEN IN" << s.folder << ":" << why
            << (spoilt ? QStringLiteral("(nothing to trust left at its name, the names it held kept)")
                       : QStringLiteral("(its name not emptied: %1; nothing is sent)").arg(notSpoilt));
    s.failing = true;
    g_retryAtUs = nowUs + kRetryUs;
    return false;
}

// Under recordMutex(): the record bounds sends until the lease's length after now.
void renewLease(qint64 nowUs)
{
    if (g_keepRunState.load() && nowUs + g_renewUs.load() > g_leaseUntilUs.load() &&
        nowUs >= g_retryAtUs.load()) {
        g_holding = true;
        writeRecord(FwRunState::Kind::Lease, nowUs + g_leaseUs.load(), nowUs);
    }
}

// Keeps the lease ahead while it is held, off the send path: every few hundred milliseconds it looks,
// and writes the lease again once less than the renewal's margin is left. Made once, never ended (it
// holds nothing a process's end must wait for).
class Renewer
{
public:
    static Renewer& instance()
    {
        static Renewer* renewer = new Renewer; // outlives every static that a send may still use
        return *renewer;
    }
    void kick()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kicked = true;
        m_wake.notify_one();
    }

private:
    Renewer()
    {
        std::thread([this]() { run(); }).detach();
    }
    void run()
    {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait_for(lock, std::chrono::milliseconds(200), [this]() { return m_kicked; });
                m_kicked = false;
            }
            if (!g_holding.load() || !g_keepRunState.load() || g_world.load())
                continue;
            QMutexLocker record(&recordMutex());
            const qint64 now = FwPlatform::nowUs();
            if (g_holding.load() && g_keepRunState.load() && renewalDue(now))
                renewLease(now);
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_kicked = false;
};

// A send while the record must bound it. With the lease fresh, no file is touched and nothing waits:
// the renewer keeps it ahead.
template <typename Send> bool sendUnderLease(Send send)
{
    {
        QReadLocker lock(&runLock());
        const qint64 now = FwPlatform::nowUs();
        if (leaseFresh(now)) {
            const bool sent = send();
            const qint64 at = FwPlatform::nowUs();
            noteLastSend(at);
            if (renewalDue(at))
                Renewer::instance().kick();
            if (at <= g_leaseUntilUs.load() || (!g_unrecorded.load() && at < g_retryAtUs.load()))
                return sent;
            // The thread stalled past the lease between its check and the send: renewed at once (what
            // bounds that send is the process's death, see fwrunstate.h).
            QMutexLocker record(&recordMutex());
            renewLease(at);
            return sent;
        }
    }
    QWriteLocker lock(&runLock());
    {
        QMutexLocker record(&recordMutex());
        renewLease(FwPlatform::nowUs());
    }
    // A run that could leave no record sends nothing: the next run would read "no earlier run".
    if (g_unrecorded.load())
        return false;
    const bool sent = send();
    const qint64 at = FwPlatform::nowUs();
    noteLastSend(at);
    if (at > g_leaseUntilUs.load()) {
        QMutexLocker record(&recordMutex());
        renewLease(at);
    }
    return sent;
}
} // namespace

const QLoggingCategory& fwDebug()
{
    static const QLoggingCategory category(
        "lumaq.debug", qEnvironmentVariableIntValue("LUMAQ_DEBUG") == 1 ? QtDebugMsg : QtInfoMsg);
    return category;
}

void FwPlatform::sleepMs(unsigned long milliseconds)
{
    double scale;
    {
        QMutexLocker lock(&settingsMutex());
        scale = settings().delayScale;
    }
    const auto ms = static_cast<unsigned long>(static_cast<double>(milliseconds) * scale + 0.5);
    if (ms == 0)
        return;
    if (FwWorld* world = g_world.load()) {
        // A bound stop flag cuts the pause short on the world's clock too, within a step.
        qint64 leftUs = qint64(ms) * 1000;
        while (leftUs > 0 && !(t_stop && t_stop->load())) {
            const qint64 stepUs = t_stop ? qMin<qint64>(leftUs, 5000) : leftUs;
            world->sleepUs(stepUs);
            leftUs -= stepUs;
        }
        return;
    }
    if (!t_stop) {
        QThread::msleep(ms);
        return;
    }
    const QDeadlineTimer deadline{qint64(ms)};
    while (!t_stop->load() && !deadline.hasExpired())
        QThread::msleep(qMin<unsigned long>(5, ulong(qMax<qint64>(1, deadline.remainingTime()))));
}

void FwPlatform::pauseMs(unsigned long milliseconds)
{
    if (FwWorld* world = g_world.load())
        world->sleepUs(qint64(milliseconds) * 1000);
    else
        QThread::msleep(milliseconds);
}

qint64 FwPlatform::nowUs()
{
    if (FwWorld* world = g_world.load())
        return world->nowUs();
    const qint64 origin = clockOriginUs(); // first: the very first reading is 0, never below
    return monotonicUs() - origin;
}

void FwPlatform::setWorld(FwWorld* world)
{
    g_world = world;
}

bool FwPlatform::virtualClock()
{
    return g_world.load() != nullptr;
}

void FwPlatform::handedOn(bool begins)
{
    if (FwWorld* world = g_world.load())
        world->handedOn(begins);
}

void FwPlatform::bindStopFlag(const std::atomic<bool>* stop)
{
    t_stop = stop;
}

bool FwPlatform::endThread(QThread* thread, QObject* worker, const std::function<void()>& lastWork,
                           int timeoutMs)
{
    return ThreadJoin::endThread(thread, worker, lastWork, timeoutMs);
}

bool FwPlatform::joinServingCalls(QThread* thread, int timeoutMs)
{
    return ThreadJoin::joinServingCalls(thread, timeoutMs);
}

void FwPlatform::setDelayScale(double factor)
{
    QMutexLocker lock(&settingsMutex());
    settings().delayScale = factor < 0.0 ? 0.0 : factor;
}

double FwPlatform::delayScale()
{
    QMutexLocker lock(&settingsMutex());
    return settings().delayScale;
}

int FwPlatform::scaledTimeout(int milliseconds)
{
    QMutexLocker lock(&settingsMutex());
    const int ms = static_cast<int>(milliseconds * settings().timeoutScale + 0.5);
    return ms < 1 ? 1 : ms;
}

void FwPlatform::setTimeoutScale(double factor)
{
    QMutexLocker lock(&settingsMutex());
    settings().timeoutScale = factor <= 0.0 ? 1.0 : factor;
}

QString FwPlatform::flushArpCache()
{
    std::function<QString()> flusher;
    {
        QMutexLocker lock(&settingsMutex());
        flusher = settings().arpFlusher;
    }
    return flusher ? flusher() : defaultArpFlush();
}

void FwPlatform::setArpFlusher(std::function<QString()> flusher)
{
    QMutexLocker lock(&settingsMutex());
    settings().arpFlusher = std::move(flusher);
}

quint16 FwPlatform::devicePort()
{
    QMutexLocker lock(&settingsMutex());
    return settings().devicePort;
}

quint16 FwPlatform::hostPort()
{
    QMutexLocker lock(&settingsMutex());
    return settings().hostPort;
}

QHostAddress FwPlatform::broadcastAddress()
{
    QMutexLocker lock(&settingsMutex());
    return settings().broadcast;
}

void FwPlatform::setDevicePort(quint16 port)
{
    QMutexLocker lock(&settingsMutex());
    settings().devicePort = port;
}

void FwPlatform::setHostPort(quint16 port)
{
    QMutexLocker lock(&settingsMutex());
    settings().hostPort = port;
}

void FwPlatform::setBroadcastAddress(const QHostAddress& address)
{
    QMutexLocker lock(&settingsMutex());
    settings().broadcast = address;
}

LocalNetworkCardList FwPlatform::networkCards()
{
    std::function<LocalNetworkCardList()> provider;
    {
        QMutexLocker lock(&settingsMutex());
        provider = settings().cardsProvider;
    }
    return provider ? provider() : defaultCards();
}

void FwPlatform::setNetworkCardsProvider(std::function<LocalNetworkCardList()> provider)
{
    QMutexLocker lock(&settingsMutex());
    settings().cardsProvider = std::move(provider);
}

int FwPlatform::cardSearchIntervalMs()
{
    QMutexLocker lock(&settingsMutex());
    return settings().cardSearchIntervalMs;
}

void FwPlatform::setCardSearchIntervalMs(int milliseconds)
{
    QMutexLocker lock(&settingsMutex());
    settings().cardSearchIntervalMs = milliseconds > 0 ? milliseconds : 5500;
}

namespace {
// The machine's own sockets: the real path, and the world's defaults.
bool systemHasPendingDatagram(int socket)
{
    char byte;
    return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) >= 0;
}

bool systemSendDatagram(int socket, const QByteArray& datagram, const sockaddr_in& to)
{
    const ssize_t sent = ::sendto(socket, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return sent == datagram.size();
}

bool systemAddress(int socket, const QHostAddress& address, quint16 port, sockaddr_in* to)
{
    if (socket < 0 || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    std::memset(to, 0, sizeof *to);
    to->sin_family = AF_INET;
    to->sin_port = htons(port);
    to->sin_addr.s_addr = htonl(address.toIPv4Address());
    return true;
}

bool systemReceiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                           quint16* senderPort)
{
    bytes->resize(maxSize);
    sockaddr_in from;
    socklen_t fromSize = sizeof from;
    ssize_t n;
    do {
        n = ::recvfrom(socket, bytes->data(), size_t(maxSize), MSG_DONTWAIT,
                       reinterpret_cast<sockaddr*>(&from), &fromSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        bytes->clear();
        return false;
    }
    bytes->resize(int(n));
    *sender = from.sin_family == AF_INET ? QHostAddress(ntohl(from.sin_addr.s_addr)) : QHostAddress();
    *senderPort = from.sin_family == AF_INET ? ntohs(from.sin_port) : 0;
    return true;
}

int systemWaitReadable(int first, int second, int timeoutMs)
{
    pollfd fds[2] = {{first, POLLIN, 0}, {second, POLLIN, 0}};
    const int n = ::poll(fds, 2, qMax(0, timeoutMs));
    if (n <= 0)
        return 0;
    return ((fds[0].revents & (POLLIN | POLLERR)) ? 1 : 0) | ((fds[1].revents & (POLLIN | POLLERR)) ? 2 : 0);
}
} // namespace

bool FwWorld::hasPendingDatagram(int socket)
{
    return systemHasPendingDatagram(socket);
}

bool FwWorld::sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address, quint16 port)
{
    sockaddr_in to;
    return systemAddress(socket, address, port, &to) && systemSendDatagram(socket, datagram, to);
}

bool FwWorld::receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                              quint16* senderPort)
{
    return systemReceiveDatagram(socket, maxSize, bytes, sender, senderPort);
}

int FwWorld::waitReadable(int first, int second, int timeoutMs)
{
    return systemWaitReadable(first, second, timeoutMs);
}

bool FwPlatform::hasPendingDatagram(int socket)
{
    if (FwWorld* world = g_world.load())
        return world->hasPendingDatagram(socket);
    return systemHasPendingDatagram(socket);
}

bool FwPlatform::sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address,
                              quint16 port)
{
    if (FwWorld* world = g_world.load())
        return world->sendDatagram(socket, datagram, address, port);
    sockaddr_in to;
    if (!systemAddress(socket, address, port, &to))
        return false;
    auto send = [&]() { return systemSendDatagram(socket, datagram, to); };
    std::function<bool(const std::function<bool()>&)> seam;
    if (g_hasSendSeam.load()) {
        QMutexLocker lock(&settingsMutex());
        seam = g_sendSeam;
    }
    auto sendNow = [&]() { return seam ? seam(send) : send(); };
    return g_keepRunState.load() ? sendUnderLease(sendNow) : sendNow();
}

bool FwPlatform::receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                                 quint16* senderPort)
{
    if (FwWorld* world = g_world.load())
        return world->receiveDatagram(socket, maxSize, bytes, sender, senderPort);
    return systemReceiveDatagram(socket, maxSize, bytes, sender, senderPort);
}

int FwPlatform::waitReadable(int first, int second, int timeoutMs)
{
    if (FwWorld* world = g_world.load())
        return world->waitReadable(first, second, timeoutMs);
    return systemWaitReadable(first, second, timeoutMs);
}

int FwPlatform::createWakeFd()
{
    return ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

void FwPlatform::wake(int wakeFd)
{
    const quint64 one = 1;
    if (wakeFd >= 0 && ::write(wakeFd, &one, sizeof one) < 0 && errno != EAGAIN)
        qCDebug(fwDebug) << "WAKE FAILED" << std::strerror(errno);
}

void FwPlatform::clearWake(int wakeFd)
{
    quint64 count;
    if (wakeFd >= 0 && ::read(wakeFd, &count, sizeof count) < 0 && errno != EAGAIN)
        qCDebug(fwDebug) << "WAKE NOT CLEARED" << std::strerror(errno);
}

void FwPlatform::closeFd(int fd)
{
    if (FwWorld* world = g_world.load(); world && fd >= 0)
        world->descriptorClosing(fd);
    if (fd >= 0)
        ::close(fd);
}

int FwPlatform::openUdp(const QString& localIp, quint16 port, QString* error)
{
    const QHostAddress address(localIp);
    if (address.protocol() != QAbstractSocket::IPv4Protocol) {
        if (error)
            *error = QStringLiteral("not an IPv4 address: ") + localIp;
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    sockaddr_in sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(address.toIPv4Address());
    const QString device = interfaceCarrying(address);
    if (!device.isEmpty()) {
        // A socket bound to a unicast address receives no limited broadcasts on Linux: bind the
        // wildcard address and tie the socket to the card instead.
        const QByteArray name = device.toLocal8Bit();
        if (::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, name.constData(), socklen_t(name.size() + 1)) == 0)
            sa.sin_addr.s_addr = htonl(INADDR_ANY);
        else
            qCDebug(fwDebug) << "BIND TO DEVICE NOT PERMITTED, BINDING" << localIp;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

void FwPlatform::setReceiveBuffer(int socket, int bytes)
{
    if (socket >= 0)
        ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

QString FwPlatform::dataFolder()
{
    {
        QMutexLocker lock(&settingsMutex());
        if (!settings().dataFolder.isEmpty())
            return settings().dataFolder;
    }
    QStringList candidates;
    for (const char* variable : {"LUMAQ_DATA_DIR", "LUMAQ_PROGRAM_DIR"}) {
        const QString dir = qEnvironmentVariable(variable);
        if (!dir.isEmpty())
            candidates << dir;
    }
    const QString exeDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    candidates << exeDir << QDir(exeDir).filePath(QStringLiteral("../share/lumaq-revura"));
    for (const QString& dir : qAsConst(candidates)) {
        if (QFileInfo::exists(QDir(dir).filePath(QStringLiteral("DEVICES.cfg"))))
            return QDir(dir).absolutePath();
    }
    return exeDir;
}

void FwPlatform::setDataFolder(const QString& folder)
{
    QMutexLocker lock(&settingsMutex());
    settings().dataFolder = folder;
}

void FwPlatform::setRunStateFolder(const QString& folder)
{
    QWriteLocker lock(&runLock());
    QMutexLocker record(&recordMutex());
    RunState& s = runState();
    if (folder == s.folder)
        return;
    s = RunState();
    s.folder = folder;
    g_leaseUntilUs = kNone;
    g_endedAtUs = kNone;
    g_lastSendUs = kNone;
    g_retryAtUs = kNone;
    g_holding = false;
    g_unrecorded = false;
    if (folder.isEmpty()) {
        g_keepRunState = false;
        g_earlierLastSendUs = 0;
        return;
    }
    const qint64 origin = clockOriginUs();
    // Read now, once the program holds its single-instance guard: the run that wrote the record has
    // died, and sent nothing since.
    s.machine = FwRunState::thisMachine();
    QByteArray bytes;
    QString refused;
    const FwRunState::File file = FwRunState::read(folder, &bytes, &refused);
    QString found;
    const qint64 last = FwRunState::lastSendUs(file, bytes, s.machine, &found);
    g_earlierLastSendUs = last == kNone ? kNone : last - origin;
    // Without this boot's identity a record would mean nothing to the next run.
    g_keepRunState = !s.machine.bootId.isEmpty();
    if (file == FwRunState::File::Unsafe)
        s.way = FwRunState::sharedWay(folder);
    // What the earlier run may have left in bootloader mode stays named until it is released.
    FwRunState::Kind kind = FwRunState::Kind::Ended;
    FwRunState::Named named;
    if (file == FwRunState::File::Read && FwRunState::namesIn(bytes, &kind, &named) && !named.isEmpty()) {
        s.earlier = named;
        s.named = named;
    }
    QString line = found;
    if (!refused.isEmpty())
        line += QStringLiteral(" (") + refused + QLatin1Char(')');
    const qint64 agoMs = last == kNone ? 0 : (s.machine.monotonicUs - last) / 1000;
    if (last != kNone && agoMs >= 0)
        line += QStringLiteral(", last possible send %1 ms ago").arg(agoMs);
    else if (last != kNone)
        line += QStringLiteral(", its lease ends in %1 ms").arg(-agoMs);
    if (!s.earlier.isEmpty())
        line += QStringLiteral(", %1 device(s) named, not seen released").arg(s.earlier.devices.size());
    qCDebug(fwDebug).noquote() << "RUN STATE IN" << folder << ":" << line;
}

QString FwPlatform::runStateFolder()
{
    QReadLocker lock(&runLock());
    return runState().folder;
}

qint64 FwPlatform::earlierRunsQuietAtUs(qint64 horizonUs)
{
    if (g_world.load())
        return 0;
    const qint64 last = g_earlierLastSendUs.load();
    return last == kNone ? 0 : last + horizonUs;
}

bool FwPlatform::noteBootloaderModeDevice(const QByteArray& card, const FwRunState::Device& device,
                                          QString* why, FwRunState::Trouble* trouble)
{
    if (g_world.load())
        return true;
    QReadLocker lock(&runLock());
    QMutexLocker record(&recordMutex());
    RunState& s = runState();
    if (!g_keepRunState.load())
        return true;
    if (!FwRunState::validDevice(device) || card.isEmpty()) {
        if (why)
            *why = QStringLiteral("the device cannot be named in the record");
        if (trouble)
            *trouble = FwRunState::Trouble::Unnamed;
        return false;
    }
    // Devices of another card cannot be reached from this one's shared address: the latest card.
    const FwRunState::Named before = s.named;
    if (s.named.card != card)
        s.named.devices.clear();
    s.named.card = card;
    s.named.devices.removeAll(device);
    s.named.devices << device;
    while (s.named.devices.size() > FwRunState::kMaxDevices)
        s.named.devices.removeFirst();
    const qint64 now = nowUs();
    const bool held = g_holding.exchange(true);
    if (writeRecord(FwRunState::Kind::Lease, now + g_leaseUs.load(), now))
        return true;
    // Its 590 does not go: the device is not this run's to name, nor is a lease kept for it.
    s.named = before;
    g_holding = held;
    if (why)
        *why = QStringLiteral("the run-state record cannot be written in ") + s.folder;
    if (trouble)
        *trouble = s.trouble;
    return false;
}

FwRunState::SharedWay FwPlatform::runStateSharedWay()
{
    QMutexLocker record(&recordMutex());
    return runState().way;
}

void FwPlatform::forgetRunStateDevices(const QVector<FwRunState::Device>& devices)
{
    if (g_world.load())
        return;
    QReadLocker lock(&runLock());
    QMutexLocker record(&recordMutex());
    RunState& s = runState();
    const int before = s.named.devices.size();
    for (const FwRunState::Device& d : devices)
        s.named.devices.removeAll(d);
    if (!g_keepRunState.load() || s.named.devices.size() == before)
        return;
    const qint64 now = nowUs();
    if (g_leaseUntilUs.load() != kNone)
        writeRecord(FwRunState::Kind::Lease, qMax(g_leaseUntilUs.load(), now), now);
    else if (g_endedAtUs.load() != kNone)
        writeRecord(FwRunState::Kind::Ended, g_endedAtUs.load(), now);
}

QVector<FwRunState::Device> FwPlatform::runStateDevices()
{
    QMutexLocker record(&recordMutex());
    return runState().named.devices;
}

FwRunState::Named FwPlatform::earlierRunLeftovers()
{
    QMutexLocker record(&recordMutex());
    return g_world.load() ? FwRunState::Named() : runState().earlier;
}

void FwPlatform::noteEarlierRunSendsUntil(qint64 atUs)
{
    if (g_world.load() || atUs == kNone)
        return;
    qint64 seen = g_earlierLastSendUs.load();
    while ((seen == kNone || seen < atUs) && !g_earlierLastSendUs.compare_exchange_weak(seen, atUs)) {
    }
}

bool FwPlatform::runStateUnrecorded()
{
    return g_keepRunState.load() && g_unrecorded.load();
}

void FwPlatform::noteSendsEnded()
{
    if (g_world.load())
        return;
    QWriteLocker lock(&runLock());
    QMutexLocker record(&recordMutex());
    const qint64 last = g_lastSendUs.load();
    const bool held = g_holding.exchange(false);
    // Nothing sent and no lease taken, or the record already says so.
    if (!g_keepRunState.load() || (!held && (last == kNone || last == g_endedAtUs.load())))
        return;
    // A lease taken before a 590 with nothing sent after it: the sends ended when it was taken.
    const qint64 now = nowUs();
    writeRecord(FwRunState::Kind::Ended, last == kNone ? now : last, now);
}

void FwPlatform::setRunStateLease(qint64 leaseUs, qint64 renewUs)
{
    QWriteLocker lock(&runLock());
    const bool fallback = leaseUs <= 0 || renewUs <= 0 || renewUs > leaseUs;
    g_leaseUs = fallback ? FwRunState::kLeaseUs : leaseUs;
    g_renewUs = fallback ? FwRunState::kRenewUs : renewUs;
}

void FwPlatform::setSendSeam(std::function<bool(const std::function<bool()>&)> seam)
{
    QMutexLocker lock(&settingsMutex());
    g_hasSendSeam = bool(seam);
    g_sendSeam = std::move(seam);
}

namespace {
struct TargetSlot
{
    QMutex mutex;
    bool named = false;
    FwIdentity::Target target;
};

TargetSlot& targetSlot()
{
    static TargetSlot slot;
    return slot;
}
} // namespace

void FwPlatform::setProcedureTarget(const FwIdentity::Target& target)
{
    TargetSlot& slot = targetSlot();
    QMutexLocker lock(&slot.mutex);
    slot.target = target;
    slot.named = true;
}

void FwPlatform::clearProcedureTarget()
{
    TargetSlot& slot = targetSlot();
    QMutexLocker lock(&slot.mutex);
    slot.target = FwIdentity::Target();
    slot.named = false;
}

bool FwPlatform::takeProcedureTarget(FwIdentity::Target* target)
{
    TargetSlot& slot = targetSlot();
    QMutexLocker lock(&slot.mutex);
    *target = slot.named ? slot.target : FwIdentity::Target();
    const bool named = slot.named;
    slot.target = FwIdentity::Target();
    slot.named = false;
    return named;
}

void FwPlatform::resetToDefaults()
{
    clearProcedureTarget();
    {
        QMutexLocker lock(&settingsMutex());
        Settings fresh;
        fresh.delayScale = envDelayScale();
        settings() = fresh;
    }
    setSendSeam(nullptr);
    setRunStateLease(0, 0);
    setRunStateFolder(QString());
}
