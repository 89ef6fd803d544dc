/*
 * Drives the simulator as a child process, over its standard streams and a state directory.
 * start() builds the arguments, launches the program and reads lines until READY; after that
 * command() writes one line and waits for its OK or ERR. image(), info() and events() have a
 * running simulator dump first and then read files from the device's folder, while file() and
 * writeFile() go to the folder directly. The state directory outlives stop() and is replaced by
 * the next start(), so results can still be read after the simulator has ended.
 */
#include "devicesimprocess.h"

#include "sitenetns.h"
#include "testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

DeviceSimProcess::DeviceSimProcess() = default;

DeviceSimProcess::~DeviceSimProcess()
{
    stop();
}

QString DeviceSimProcess::device(const QString& model, int id, const QString& address,
                                 const QStringList& more)
{
    QStringList fields{QStringLiteral("model=") + model, QStringLiteral("id=%1").arg(id),
                       QStringLiteral("ip=") + address};
    return (fields + more).join(QLatin1Char(','));
}

QString DeviceSimProcess::newAddress()
{
    return TestEnv::uniqueLoopbackAddress();
}

QString DeviceSimProcess::executable()
{
    return TestEnv::toolPath(QStringLiteral("devicesim"));
}

bool DeviceSimProcess::start(const Options& options)
{
    // The old simulator must be gone before its state directory is deleted by the assignment to
    // m_ownState.
    stop();
    m_error.clear();
    m_deviceLines.clear();
    m_ownState = std::make_unique<QTemporaryDir>();
    m_stateDir = m_ownState->path();
    QStringList args;
    // The site tier uses the real broadcast address. On loopback a unique address stands in for
    // it, and the free port is looked up on that very address, so the hub has to be settled first.
    if (options.siteTier) {
        m_hub = QStringLiteral("255.255.255.255");
        m_port = options.port ? options.port : 1002;
        args << QStringLiteral("--site");
    } else {
        m_hub = options.hub.isEmpty() ? newAddress() : options.hub;
        m_port = options.port ? options.port : TestEnv::freeUdpPort(m_hub);
        args << QStringLiteral("--hub") << m_hub;
    }
    args << QStringLiteral("--port") << QString::number(m_port) << QStringLiteral("--ftp-port")
         << QString::number(options.ftpPort) << QStringLiteral("--state") << m_stateDir;
    for (const QString& d : options.devices)
        args << QStringLiteral("--device") << d;
    if (!options.siteFile.isEmpty())
        args << QStringLiteral("--site-file") << options.siteFile;
    // Last of the caller's options, after everything built from the other fields.
    args << options.extraArguments;

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // For a hunt by hand: every datagram of the site, with times, appended to that file.
    const QString traceFile =
        options.traceFile.isEmpty() ? qEnvironmentVariable("LUMAQ_SIM_TRACE") : options.traceFile;
    if (!traceFile.isEmpty()) {
        // Standard error then goes to the file, so takeStandardError() and the "not ready" message
        // have nothing to show. The redirection must be set before the process starts.
        args << QStringLiteral("--verbose");
        m_process->setStandardErrorFile(traceFile, QIODevice::Append);
    }
    if (options.siteTier) {
        // Checked before the launch, so that the caller gets the reason in errorString() and no
        // process is started.
        QString why;
        if (!SiteNetns::available(&why)) {
            m_error = why;
            return false;
        }
        m_process->start(SiteNetns::ipProgram(),
                         SiteNetns::execArguments(SiteNetns::siteNamespace(), executable(), args));
    } else {
        m_process->start(executable(), args);
    }
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("devicesim did not start: %1").arg(m_process->errorString());
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < options.readyTimeoutMs) {
        // Takes all complete lines before looking at the state, so a READY or ERROR printed just
        // before an exit still counts. DEVICE lines are collected until READY; what follows it
        // stays buffered for command().
        while (m_process->canReadLine()) {
            const QString line = QString::fromUtf8(m_process->readLine()).trimmed();
            if (line.startsWith(QLatin1String("DEVICE ")))
                m_deviceLines << line;
            if (line.startsWith(QLatin1String("READY")))
                return true;
            if (line.startsWith(QLatin1String("ERROR"))) {
                m_error = line;
                // stop() leaves m_error alone, so the simulator's own message survives the
                // clean-up.
                stop();
                return false;
            }
        }
        if (m_process->state() == QProcess::NotRunning)
            break;
        m_process->waitForReadyRead(100);
    }
    // Standard error must be read before stop(), which destroys the process object.
    m_error = QStringLiteral("devicesim not ready: %1")
                  .arg(QString::fromLocal8Bit(m_process->readAllStandardError()));
    stop();
    return false;
}

// Goes from the quit command to terminate and then kill, each with its own limit: 5 + 3 + 3 s, so
// 11 s at the longest. Without a process it does nothing, which lets start() and the destructor
// call it freely.
void DeviceSimProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->write("quit\n");
        if (!m_process->waitForFinished(5000)) {
            m_process->terminate();
            if (!m_process->waitForFinished(3000)) {
                m_process->kill();
                m_process->waitForFinished(3000);
            }
        }
    }
    m_process.reset();
}

bool DeviceSimProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

// The first line starting with OK or ERR ends the wait; other lines are dropped. errorString()
// speaks for this call only when the result is empty.
QString DeviceSimProcess::command(const QString& line, int timeoutMs)
{
    if (!isRunning()) {
        m_error = QStringLiteral("devicesim is not running");
        return QString();
    }
    m_process->write(line.toUtf8() + '\n');
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        while (m_process->canReadLine()) {
            const QString reply = QString::fromUtf8(m_process->readLine()).trimmed();
            if (reply.startsWith(QLatin1String("OK")))
                return reply;
            if (reply.startsWith(QLatin1String("ERR"))) {
                m_error = reply;
                return QString();
            }
        }
        if (m_process->state() != QProcess::Running)
            break;
        // Besides waiting, this lets QProcess send the written command and take in output, so it
        // works without a running event loop.
        m_process->waitForReadyRead(50);
    }
    m_error = QStringLiteral("no answer to \"%1\"").arg(line);
    return QString();
}

bool DeviceSimProcess::dump()
{
    // A successful reply starts with "OK" and so is never empty.
    return !command(QStringLiteral("dump")).isEmpty();
}

// `device` is the number in the folder name, as in dev0, not the id given in the device's
// specification.
QString DeviceSimProcess::deviceFolder(int device) const
{
    return QDir(m_stateDir).filePath(QStringLiteral("dev%1").arg(device));
}

QStringList DeviceSimProcess::events(int device, const QString& prefix)
{
    QStringList out;
    // A stopped simulator can't dump, so its files are read as it left them. A running one whose
    // dump fails gives an empty result rather than stale data.
    if (isRunning() && !dump())
        return out;
    QFile f(QDir(deviceFolder(device)).filePath(QStringLiteral("events.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // The line "    1234 rx 7" has 8 characters of clock and a space, which leaves "rx 7". The
        // empty piece after the last newline leaves nothing and is dropped.
        const QString rest = line.mid(9); // "%1 " with the clock 8 wide
        if (!rest.isEmpty() && rest.startsWith(prefix))
            out << rest;
    }
    return out;
}

QByteArray DeviceSimProcess::image(int device)
{
    if (isRunning() && !dump())
        return QByteArray();
    QFile f(QDir(deviceFolder(device)).filePath(QStringLiteral("image.bin")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject DeviceSimProcess::info(int device)
{
    if (isRunning() && !dump())
        return QJsonObject();
    QFile f(QDir(deviceFolder(device)).filePath(QStringLiteral("info.json")));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

int DeviceSimProcess::requestCount(int device, int code)
{
    const QString counts = command(QStringLiteral("counts %1").arg(device));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\b%1=(\\d+)").arg(code)).match(counts);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QByteArray DeviceSimProcess::file(int device, const QString& name) const
{
    QFile f(QDir(deviceFolder(device)).filePath(QStringLiteral("files/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The new content replaces the file in one step at commit(), so a reader finds the old bytes or
// the new ones. The device's files folder must already exist, or the open fails.
bool DeviceSimProcess::writeFile(int device, const QString& name, const QByteArray& bytes) const
{
    QSaveFile f(QDir(deviceFolder(device)).filePath(QStringLiteral("files/") + name));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

// Each call empties the buffer, so the next one returns only newer output. After stop() the result
// is empty.
QByteArray DeviceSimProcess::takeStandardError()
{
    return m_process ? m_process->readAllStandardError() : QByteArray();
}
