/*
 * Runs an HTTPS peer as a child process and directs the cloud client to it. start() prepares a
 * temporary directory with the behaviour file and certificates, launches the peer, and only then
 * writes the settings, because the port is known once the peer reports it. Both sides meet in that
 * directory: behaviour.json goes to the peer, requests.log comes back. The restart methods swap
 * the certificate but keep directory, address and port, so the settings still hold. They,
 * setBehaviour() and clearRequests() need start() to have made the directory.
 */
#include "cloudpeerprocess.h"

#include "testenv.h"

#include "cloud/norvacloudclient.h"
#include "registry/appsettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSslCertificate>
#include <QTemporaryDir>

// The first part of that name wins. An absent part and a part with an empty body both give an
// empty text.
QString CloudPeerProcess::Request::part(const QString& name) const
{
    for (const auto& p : parts) {
        if (p.first == name)
            return p.second;
    }
    return QString();
}

// Constructor and destructor are defined here because the header only forward-declares
// QTemporaryDir, and the unique_ptr to it needs the complete type.
CloudPeerProcess::CloudPeerProcess() = default;

CloudPeerProcess::~CloudPeerProcess()
{
    stop();
}

QString CloudPeerProcess::caCertificatePath() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("ca.pem")) : QString();
}

bool CloudPeerProcess::run(const QStringList& arguments)
{
    QProcess p;
    // Makes the bare file names that makeCertificates() passes land in the temporary directory.
    p.setWorkingDirectory(m_dir->path());
    p.start(QStringLiteral("openssl"), arguments);
    // waitForFinished() is also false when openssl can't be started, so a missing program, a run
    // over 30 s, a crash and a non-zero exit all end here. The message names the subcommand, "req"
    // or "x509".
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1 failed: %2")
                      .arg(arguments.value(0), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

// Makes a CA, a server key with its signing request, and the server certificate signed by that CA.
// The prefix keeps two sets apart in one directory: "trusted-" gives trusted-ca.pem and
// trusted-server.pem. The output paths are set only on success.
bool CloudPeerProcess::makeCertificates(const QString& prefix, QString* certificate, QString* key)
{
    const QString ca = prefix + QStringLiteral("ca");
    const QString server = prefix + QStringLiteral("server");
    QFile extensions(m_dir->filePath(prefix + QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    // The client reaches the peer by IP address, so the certificate must carry that address as an
    // IP subject alternative name for the host check to pass.
    extensions.write(QStringLiteral("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                                    "extendedKeyUsage=serverAuth\nsubjectAltName=IP:%1\n")
                         .arg(m_address)
                         .toLatin1());
    // Closing flushes the text to disk before the x509 step below reads it through -extfile.
    extensions.close();
    // -nodes leaves the keys without a passphrase, so neither openssl nor the peer has to ask for
    // one.
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    if (!run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
             QStringList{QStringLiteral("-keyout"), ca + QStringLiteral(".key"), QStringLiteral("-out"),
                         ca + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                         QStringLiteral("-subj"), QStringLiteral("/CN=Lumaq Revura test CA ") + prefix,
                         QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                         QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}))
        return false;
    if (!run(QStringList{QStringLiteral("req")} + ec +
             QStringList{QStringLiteral("-keyout"), server + QStringLiteral(".key"), QStringLiteral("-out"),
                         server + QStringLiteral(".csr"), QStringLiteral("-subj"),
                         QStringLiteral("/CN=") + m_address}))
        return false;
    if (!run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), server + QStringLiteral(".csr"),
              QStringLiteral("-CA"), ca + QStringLiteral(".pem"), QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
              QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), server + QStringLiteral(".pem"),
              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
              prefix + QStringLiteral("server.ext")}))
        return false;
    *certificate = m_dir->filePath(server + QStringLiteral(".pem"));
    *key = m_dir->filePath(server + QStringLiteral(".key"));
    return true;
}

// Starts the peer and waits up to 20 s for its first output line. Any earlier process must have
// ended, since a relaunch asks for the same port.
bool CloudPeerProcess::launch(const QString& certificate, const QString& key)
{
    m_process = std::make_unique<QProcess>();
    // Standard output carries the ready line; standard error stays apart for the failure message.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(TestEnv::systemPython(),
                     {TestEnv::toolPath(QStringLiteral("cloudpeer.py")), QStringLiteral("--address"), m_address,
                      QStringLiteral("--port"), QString::number(m_port), QStringLiteral("--cert"), certificate,
                      QStringLiteral("--key"), key, QStringLiteral("--behaviour"),
                      m_dir->filePath(QStringLiteral("behaviour.json")), QStringLiteral("--log"),
                      m_dir->filePath(QStringLiteral("requests.log"))});
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("the cloud peer did not start");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        if (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            // The prefix is 11 characters long, so "READY port=40123" leaves "40123". With m_port
            // 0 this is where the real port is learnt; a restart passes that port back. Any other
            // first line is taken as the error text.
            if (line.startsWith("READY port=")) {
                m_port = quint16(line.mid(11).toUInt());
                return true;
            }
            m_error = QString::fromLocal8Bit(line);
            return false;
        }
        if (m_process->state() != QProcess::Running)
            break;
        // Short waits let the loop notice an exit or the time limit while no output comes.
        m_process->waitForReadyRead(100);
    }
    m_error = QStringLiteral("the cloud peer is not ready: %1")
                  .arg(QString::fromLocal8Bit(m_process->readAllStandardError()));
    return false;
}

bool CloudPeerProcess::start()
{
    // Ends an earlier run before its directory is replaced, which deletes the old files.
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    m_address = TestEnv::uniqueLoopbackAddress();
    // 0 leaves the choice of port to the peer; launch() stores the one it reports.
    m_port = 0;
    QString certificate;
    QString key;
    // The behaviour file has to exist before the launch, which passes its path to the peer.
    if (!setBehaviour(QJsonObject()) || !makeCertificates(QStringLiteral("trusted-"), &certificate, &key))
        return false;
    // Renamed only after signing, which reads the CA under its prefixed name. The untrusted CA
    // keeps its own name, so it is never what caCertificatePath() points to.
    QFile::rename(m_dir->filePath(QStringLiteral("trusted-ca.pem")), caCertificatePath());
    if (!launch(certificate, key))
        return false;
    AppSettings settings;
    const QString host = QStringLiteral("%1:%2").arg(m_address).arg(m_port);
    settings.SetValue(QString::fromLatin1(APP_SETTING__NORVA_CLOUD_SERVICE_HOST), host);
    settings.SetValue(QString::fromLatin1(APP_SETTING__INTERNET_CHECK_URL),
                      QStringLiteral("https://%1/internet-check").arg(host));
    NorvaCloudClient::setExtraCaCertificates(QSslCertificate::fromPath(caCertificatePath()));
    return true;
}

void CloudPeerProcess::terminate()
{
    // Asks first and kills after 5 s. Waiting for the end matters to the restarts, which need the
    // port free again.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

bool CloudPeerProcess::restartWithUntrustedCertificate()
{
    terminate();
    QString certificate;
    QString key;
    // The server certificate is the last file makeCertificates() produces, so its presence means
    // the set is complete and later calls reuse it. The client's extra CA stays the trusted one,
    // which did not sign this certificate.
    if (!QFile::exists(m_dir->filePath(QStringLiteral("untrusted-server.pem"))))
        return makeCertificates(QStringLiteral("untrusted-"), &certificate, &key) && launch(certificate, key);
    return launch(m_dir->filePath(QStringLiteral("untrusted-server.pem")),
                  m_dir->filePath(QStringLiteral("untrusted-server.key")));
}

bool CloudPeerProcess::restartWithTrustedCertificate()
{
    terminate();
    return launch(m_dir->filePath(QStringLiteral("trusted-server.pem")),
                  m_dir->filePath(QStringLiteral("trusted-server.key")));
}

// Keeps the directory, so requests() can still read the log afterwards. Before the first start()
// there is no directory, and the client's extra certificates are left alone.
void CloudPeerProcess::stop()
{
    terminate();
    m_process.reset();
    if (m_dir)
        NorvaCloudClient::setExtraCaCertificates({});
}

bool CloudPeerProcess::setBehaviour(const QJsonObject& behaviour)
{
    // QSaveFile replaces the old file only at commit(), so the peer can't read a half-written
    // behaviour.
    QSaveFile f(m_dir->filePath(QStringLiteral("behaviour.json")));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(behaviour).toJson());
    return f.commit();
}

QList<CloudPeerProcess::Request> CloudPeerProcess::requests(const QString& operation) const
{
    QList<Request> out;
    QFile f(m_dir ? m_dir->filePath(QStringLiteral("requests.log")) : QString());
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // The empty piece after the last newline, and any line that isn't a complete JSON object,
    // parse to an empty object and are skipped.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty())
            continue;
        Request r;
        r.method = o.value(QStringLiteral("method")).toString();
        r.path = o.value(QStringLiteral("path")).toString();
        r.operation = o.value(QStringLiteral("operation")).toString();
        for (const QJsonValue& v : o.value(QStringLiteral("parts")).toArray()) {
            const QJsonObject p = v.toObject();
            r.parts.append(qMakePair(p.value(QStringLiteral("name")).toString(),
                                     p.value(QStringLiteral("body")).toString()));
            // The three part lists grow together, so index i means the same part in each.
            r.partTypes << p.value(QStringLiteral("type")).toString();
            r.partFileNames << p.value(QStringLiteral("filename")).toString();
        }
        // "GET" also matches by method, so it finds GET requests logged under another operation
        // name.
        const bool wanted = operation.isEmpty() || r.operation == operation ||
                            (operation == QLatin1String("GET") && r.method == QLatin1String("GET"));
        if (wanted)
            out << r;
    }
    return out;
}

// With the file gone, requests() returns an empty list until a log exists at that path again.
void CloudPeerProcess::clearRequests()
{
    QFile::remove(m_dir->filePath(QStringLiteral("requests.log")));
}
