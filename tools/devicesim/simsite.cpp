#include "simsite.h"

#include "simaddresses.h"
#include "simdevice.h"
#include "simtriggers.h"

#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QUdpSocket>

#include <cstdio>
#include <unistd.h>

SimSite::SimSite(const SimSiteConfig& config, QObject* parent) : QObject(parent), m_config(config) {}

SimSite::~SimSite()
{
    qDeleteAll(m_devices);
}

bool SimSite::start(QString* error)
{
    m_hub = new QUdpSocket(this);
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    bool bound = false;
    if (m_config.siteTier) {
        // Only limited broadcasts reach this socket; unicasts go to the devices' own sockets.
        bound = m_hub->bind(QHostAddress(QHostAddress::Broadcast), m_config.port, mode) ||
                m_hub->bind(QHostAddress(QHostAddress::AnyIPv4), m_config.port, mode);
    } else {
        bound = m_hub->bind(m_config.hub, m_config.port, mode);
    }
    if (!bound) {
        *error = QStringLiteral("cannot bind the broadcast stand-in on port %1: %2")
                     .arg(m_config.port)
                     .arg(m_hub->errorString());
        return false;
    }
    m_hub->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    connect(m_hub, &QUdpSocket::readyRead, this, &SimSite::onHubReadyRead, Qt::DirectConnection);
    m_addresses = new SimAddresses(m_config, this);
    for (int i = 0; i < m_config.devices.size(); ++i) {
        auto* d = new SimDevice(m_config, m_config.devices.at(i), i, m_addresses);
        m_devices.append(d);
        if (!d->start(error))
            return false;
    }
    m_triggers = new SimTriggers(this);
    m_triggers->watch(m_devices);
    return true;
}

void SimSite::onHubReadyRead()
{
    while (m_hub->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_hub->receiveDatagram(65536);
        for (SimDevice* device : m_devices)
            device->receive(d.data(), d.senderAddress(), quint16(d.senderPort()), nullptr, true);
    }
}

void SimSite::listenToStandardInput()
{
    m_stdin = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_stdin, &QSocketNotifier::activated, this, &SimSite::onStandardInput, Qt::DirectConnection);
}

void SimSite::onStandardInput()
{
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (n <= 0) {
        // The test (or the terminal) that drives the site has gone: end with it.
        m_stdin->setEnabled(false);
        emit quitRequested();
        return;
    }
    m_stdinBuffer.append(buffer, int(n));
    int nl;
    while ((nl = m_stdinBuffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_stdinBuffer.left(nl)).trimmed();
        m_stdinBuffer.remove(0, nl + 1);
        if (line.isEmpty())
            continue;
        const QString answer = command(line);
        std::printf("%s\n", qPrintable(answer));
        std::fflush(stdout);
    }
}

SimDevice* SimSite::device(const QString& selector) const
{
    bool isIndex = false;
    const int index = selector.toInt(&isIndex);
    if (isIndex)
        return index >= 0 && index < m_devices.size() ? m_devices.at(index) : nullptr;
    for (SimDevice* d : m_devices) {
        if (d->macText().compare(selector, Qt::CaseInsensitive) == 0)
            return d;
        if (selector.startsWith(QLatin1String("id:")) && QString::number(d->id()) == selector.mid(3))
            return d;
    }
    return nullptr;
}

bool SimSite::dumpAll(QString* error)
{
    for (SimDevice* d : m_devices) {
        if (!d->dump(error))
            return false;
    }
    return true;
}

QString SimSite::command(const QString& line)
{
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = w.value(0).toLower();
    auto err = [&](const QString& why) { return QStringLiteral("ERR %1 %2").arg(verb, why); };
    if (verb == QLatin1String("ping"))
        return QStringLiteral("OK ping");
    if (verb == QLatin1String("quit")) {
        emit quitRequested();
        return QStringLiteral("OK quit");
    }
    if (verb == QLatin1String("dump")) {
        QString error;
        return dumpAll(&error) ? QStringLiteral("OK dump %1").arg(m_config.stateDir) : err(error);
    }
    SimDevice* d = device(w.value(1));
    if (!d)
        return err(QStringLiteral("no device \"%1\"").arg(w.value(1)));
    QString error;
    if (verb == QLatin1String("info")) {
        return QStringLiteral(
                   "OK info index=%1 id=%2 mac=%3 address=%4 conf=%5 imageip=%6 bootloader=%7 folder=%8")
            .arg(d->index())
            .arg(d->id())
            .arg(d->macText(), d->address().toString(),
                 d->configurationAddress().isNull() ? QStringLiteral("-")
                                                    : d->configurationAddress().toString(),
                 d->imageIpText())
            .arg(d->inBootloaderMode() ? 1 : 0)
            .arg(d->folder());
    }
    if (verb == QLatin1String("counts"))
        return QStringLiteral("OK counts %1").arg(d->countsText());
    if (verb == QLatin1String("fault")) {
        return d->addFault(w.mid(2).join(QLatin1Char(' ')), &error) ? QStringLiteral("OK fault") : err(error);
    }
    if (verb == QLatin1String("clearfaults")) {
        d->clearFaults();
        m_triggers->clear(d);
        return QStringLiteral("OK clearfaults");
    }
    if (verb == QLatin1String("set"))
        return d->setHeaderField(w.value(2), w.mid(3).join(QLatin1Char(' ')), &error)
                   ? QStringLiteral("OK set")
                   : err(error);
    if (verb == QLatin1String("loadimage"))
        return d->loadImage(w.value(2), &error) ? QStringLiteral("OK loadimage") : err(error);
    if (verb == QLatin1String("event") || verb == QLatin1String("raw")) {
        const bool raw = verb == QLatin1String("raw");
        const int addressAt = raw ? 3 : 5;
        QHostAddress to = d->lastPc();
        quint16 port = d->lastPcPort();
        if (w.size() > addressAt + 1) {
            to = QHostAddress(w.value(addressAt));
            port = quint16(w.value(addressAt + 1).toUInt());
        }
        bool sent = false;
        if (raw) {
            sent = d->sendRaw(QByteArray::fromHex(w.value(2).toLatin1()), to, port);
        } else {
            sent = d->sendEvent(static_cast<unsigned short>(w.value(2).toUInt()), w.value(3).toUInt(),
                                w.value(4).toUInt(), to, port);
        }
        return sent ? QStringLiteral("OK %1").arg(verb) : err(QStringLiteral("not sent (no PC known yet?)"));
    }
    if (verb == QLatin1String("trigger")) {
        return m_triggers->add(d, w.value(2), w.value(3), device(w.value(4)), w.value(5), w.mid(6).join(QLatin1Char(' ')),
                               &error)
                   ? QStringLiteral("OK trigger")
                   : err(error);
    }
    if (verb == QLatin1String("bootloader")) {
        d->enterBootloaderMode(w.value(2).toUInt());
        return QStringLiteral("OK bootloader");
    }
    if (verb == QLatin1String("leave")) {
        d->leaveBootloaderMode();
        return QStringLiteral("OK leave");
    }
    return err(QStringLiteral("unknown command"));
}
