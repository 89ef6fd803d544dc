#include "common/sitenetns.h"
#include "common/testenv.h"
#include "network/norvaftpclient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

// The FTP client against the real FTP peer of the simulated 8116/8117 (tools/ftppeer.py) on a
// loopback address of its own.
class tst_norvaftpclient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void urlIsBuiltFieldByField();
    void remoteNameCheck_data();
    void remoteNameCheck();
    void transferableNameCheck_data();
    void transferableNameCheck();

    void downloadReturnsTheFile();
    void downloadOfMissingFileFailsAndKeepsBuffer();
    void cutDownloadIsAFailure();
    void uploadFromBufferStoresTheFile();
    void uploadOfLocalFileUsesItsBareName();
    void unusualNameTravelsWhole();
    void missingLocalFileSendsNothing();
    void refusedNameSendsNothing_data();
    void refusedNameSendsNothing();
    void uploadRefusedByPeerFails();
    void loginRefusedFails();
    void silentPeerHitsTheTimeLimit();
    void progressDialogFollowsWindowId_data();
    void progressDialogFollowsWindowId();
    void backupTransferReportsItsRealEnd_data();
    void backupTransferReportsItsRealEnd();

private:
    struct Peer
    {
        std::unique_ptr<ScopedProcess> process;
        QTemporaryDir root;
        QString address;
        quint16 port = 0;
    };
    static std::unique_ptr<Peer> startPeer(const QStringList& extra = {});

    bool download(const Peer& peer, const QString& name, QByteArray* data, unsigned char window = 0,
                  bool show = false, bool backup = false);
    bool upload(const Peer& peer, const QString& name, const QByteArray& content, unsigned char window = 0,
                bool show = false, bool backup = false);

    NorvaFtpClient* m_client = nullptr;
    std::unique_ptr<Peer> m_peer;
};

std::unique_ptr<tst_norvaftpclient::Peer> tst_norvaftpclient::startPeer(const QStringList& extra)
{
    auto peer = std::make_unique<Peer>();
    peer->address = TestEnv::uniqueLoopbackAddress();
    peer->port = TestEnv::freeTcpPort(peer->address);
    peer->process = std::make_unique<ScopedProcess>();
    peer->process->setProcessChannelMode(QProcess::MergedChannels);
    peer->process->start(TestEnv::systemPython(),
                         QStringList{TestEnv::toolPath(QStringLiteral("ftppeer.py")),
                                     QStringLiteral("--address"), peer->address, QStringLiteral("--port"),
                                     QString::number(peer->port), QStringLiteral("--root"),
                                     peer->root.path()} +
                             extra);
    if (peer->process->waitForLine("READY", 15000).isEmpty())
        return nullptr;
    return peer;
}

bool tst_norvaftpclient::download(const Peer& peer, const QString& name, QByteArray* data,
                                  unsigned char window, bool show, bool backup)
{
    bool result = false;
    QMetaObject::invokeMethod(
        m_client,
        [&]() {
            result = m_client->OnDownloadFile_ViaFtp(peer.address, QString(), QString(), peer.port, name,
                                                     data, window, show, backup);
        },
        Qt::BlockingQueuedConnection);
    return result;
}

bool tst_norvaftpclient::upload(const Peer& peer, const QString& name, const QByteArray& content,
                                unsigned char window, bool show, bool backup)
{
    bool result = false;
    QMetaObject::invokeMethod(
        m_client,
        [&]() {
            result = m_client->OnUploadFile_ViaFtp_FromBuffer(peer.address, QString(), QString(), peer.port,
                                                              name, content, window, show, backup);
        },
        Qt::BlockingQueuedConnection);
    return result;
}

static void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

static QByteArray pattern(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

void tst_norvaftpclient::initTestCase()
{
    m_client = new NorvaFtpClient();
    m_client->setTransferTimeLimitMs(8000);
    m_peer = startPeer();
    QVERIFY2(m_peer, "ftppeer.py did not start");
}

void tst_norvaftpclient::cleanupTestCase()
{
    m_peer.reset();
    m_client->stopThread();
    delete m_client;
}

void tst_norvaftpclient::urlIsBuiltFieldByField()
{
    const QUrl url = NorvaFtpClient::buildTransferUrl(QStringLiteral("172.20.0.12"), QString(), QString(),
                                                      1002, QStringLiteral("address_book__cameras"));
    QCOMPARE(url.scheme(), QStringLiteral("ftp"));
    QCOMPARE(url.host(), QStringLiteral("172.20.0.12"));
    QCOMPARE(url.port(), 1002);
    QCOMPARE(url.path(), QStringLiteral("/address_book__cameras"));
    QVERIFY(url.userName().isEmpty());
    QVERIFY(url.password().isEmpty());
    // Whatever a name holds stays in the path: no "?" or "#" can open a query or fragment.
    const QUrl odd = NorvaFtpClient::buildTransferUrl(QStringLiteral("10.0.0.1"), QString(), QString(), 21,
                                                      QStringLiteral("a?b#c"));
    QVERIFY(odd.query().isEmpty());
    QVERIFY(odd.fragment().isEmpty());
    QCOMPARE(odd.path(), QStringLiteral("/a?b#c"));
}

void tst_norvaftpclient::remoteNameCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("setting file") << "action_settings__in1__status_changed_to_on__standby_state" << true;
    QTest::newRow("backup image") << "8117_BACKUP" << true;
    QTest::newRow("package") << "fw-1.4.2.tgz" << true;
    QTest::newRow("slash") << "dir/file" << false;
    QTest::newRow("backslash") << "dir\\file" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("dots inside") << "a..b" << false;
    QTest::newRow("space") << "my file.tgz" << false;
    QTest::newRow("non-ASCII") << QStringLiteral("f\u00e9.tgz") << false;
    QTest::newRow("control") << "a\r\nDELE x" << false;
    QTest::newRow("query") << "a?b" << false;
}

void tst_norvaftpclient::remoteNameCheck()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(NorvaFtpClient::isAcceptableRemoteName(name), accepted);
}

void tst_norvaftpclient::transferableNameCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("setting file") << "address_book__cameras" << true;
    QTest::newRow("spaces and brackets") << "fw v1 (2).tgz" << true;
    QTest::newRow("punctuation") << "a+b,c;d=e&f'g~h#i?j%20.tgz" << true;
    QTest::newRow("dots inside") << "fw..1.tgz" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("current folder") << "." << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("slash") << "dir/file" << false;
    QTest::newRow("backslash") << "dir\\file" << false;
    QTest::newRow("command injection") << "a\r\nDELE x" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("delete character") << "a\x7f" << false;
    QTest::newRow("accent") << QStringLiteral("f\u00e9.tgz") << false;
    QTest::newRow("euro sign") << QStringLiteral("fw\u20ac.tgz") << false;
}

void tst_norvaftpclient::transferableNameCheck()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(NorvaFtpClient::isTransferableRemoteName(name), accepted);
}

void tst_norvaftpclient::downloadReturnsTheFile()
{
    const QByteArray content = pattern(70000);
    writeFile(m_peer->root.filePath(QStringLiteral("users_table")), content);
    QByteArray data("old");
    QVERIFY(download(*m_peer, QStringLiteral("users_table"), &data));
    QCOMPARE(data.size(), content.size());
    QCOMPARE(data, content);

    writeFile(m_peer->root.filePath(QStringLiteral("empty_file")), QByteArray());
    QVERIFY(download(*m_peer, QStringLiteral("empty_file"), &data));
    QVERIFY(data.isEmpty());
}

void tst_norvaftpclient::downloadOfMissingFileFailsAndKeepsBuffer()
{
    QByteArray data("keep me");
    QVERIFY(!download(*m_peer, QStringLiteral("no_such_file"), &data));
    QCOMPARE(data, QByteArray("keep me"));
}

void tst_norvaftpclient::cutDownloadIsAFailure()
{
    auto peer = startPeer({QStringLiteral("--truncate-downloads")});
    QVERIFY(peer);
    writeFile(peer->root.filePath(QStringLiteral("8117_BACKUP")), pattern(9000));
    QByteArray data("before");
    QVERIFY(!download(*peer, QStringLiteral("8117_BACKUP"), &data));
    QCOMPARE(data, QByteArray("before"));
}

void tst_norvaftpclient::uploadFromBufferStoresTheFile()
{
    const QByteArray content = pattern(33000);
    QVERIFY(upload(*m_peer, QStringLiteral("address_book__intercoms"), content));
    QCOMPARE(readFile(m_peer->root.filePath(QStringLiteral("address_book__intercoms"))), content);
    // A second upload replaces the file whole.
    QVERIFY(upload(*m_peer, QStringLiteral("address_book__intercoms"), QByteArray("short")));
    QCOMPARE(readFile(m_peer->root.filePath(QStringLiteral("address_book__intercoms"))), QByteArray("short"));
}

void tst_norvaftpclient::uploadOfLocalFileUsesItsBareName()
{
    QTemporaryDir local;
    const QString path = local.filePath(QStringLiteral("pkg/fw.tgz"));
    QVERIFY(QDir().mkpath(local.filePath(QStringLiteral("pkg"))));
    writeFile(path, pattern(5000));
    bool result = false;
    QMetaObject::invokeMethod(
        m_client,
        [&]() {
            result = m_client->OnUploadFile_ViaFtp(m_peer->address, QString(), QString(), m_peer->port, path,
                                                   0, false);
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(result);
    QCOMPARE(readFile(m_peer->root.filePath(QStringLiteral("fw.tgz"))), pattern(5000));
}

void tst_norvaftpclient::unusualNameTravelsWhole()
{
    // A firmware package as its maker names it: stored under exactly that name, and fetched back.
    QTemporaryDir local;
    const QString path = local.filePath(QStringLiteral("fw v1 (2).tgz"));
    writeFile(path, pattern(4000));
    bool result = false;
    QMetaObject::invokeMethod(
        m_client,
        [&]() {
            result = m_client->OnUploadFile_ViaFtp(m_peer->address, QString(), QString(), m_peer->port, path,
                                                   0, false);
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(result);
    QCOMPARE(readFile(m_peer->root.filePath(QStringLiteral("fw v1 (2).tgz"))), pattern(4000));
    QByteArray data;
    QVERIFY(download(*m_peer, QStringLiteral("fw v1 (2).tgz"), &data));
    QCOMPARE(data, pattern(4000));
}

void tst_norvaftpclient::missingLocalFileSendsNothing()
{
    // A port where nobody listens: had the client tried, it would fail only after a connect.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress(m_peer->address), 0));
    bool result = true;
    QMetaObject::invokeMethod(
        m_client,
        [&]() {
            result =
                m_client->OnUploadFile_ViaFtp(m_peer->address, QString(), QString(), listener.serverPort(),
                                              QStringLiteral("/nonexistent/dir/fw.tgz"), 0, false);
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(!result);
    QCoreApplication::processEvents();
    QVERIFY(!listener.hasPendingConnections());
}

void tst_norvaftpclient::refusedNameSendsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../escape";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("sub folder") << "sub/file";
    QTest::newRow("command injection") << "a\r\nDELE x";
    QTest::newRow("non-ASCII") << QStringLiteral("f\u00e9.tgz");
}

void tst_norvaftpclient::refusedNameSendsNothing()
{
    QFETCH(QString, name);
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress(m_peer->address), 0));
    Peer target;
    target.address = m_peer->address;
    target.port = listener.serverPort();
    QByteArray data("unchanged");
    QVERIFY(!download(target, name, &data));
    QCOMPARE(data, QByteArray("unchanged"));
    QVERIFY(!upload(target, name, QByteArray("x")));
    QCoreApplication::processEvents();
    QVERIFY(!listener.hasPendingConnections());
}

void tst_norvaftpclient::uploadRefusedByPeerFails()
{
    auto peer = startPeer({QStringLiteral("--read-only")});
    QVERIFY(peer);
    QVERIFY(!upload(*peer, QStringLiteral("users_table"), pattern(100)));
    QVERIFY(!QFile::exists(peer->root.filePath(QStringLiteral("users_table"))));
}

void tst_norvaftpclient::loginRefusedFails()
{
    auto peer = startPeer({QStringLiteral("--deny-login")});
    QVERIFY(peer);
    writeFile(peer->root.filePath(QStringLiteral("users_table")), pattern(100));
    QByteArray data("same");
    QVERIFY(!download(*peer, QStringLiteral("users_table"), &data));
    QCOMPARE(data, QByteArray("same"));
}

void tst_norvaftpclient::silentPeerHitsTheTimeLimit()
{
    // Accepts the connection (kernel backlog) and never says a word.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress(m_peer->address), 0));
    Peer target;
    target.address = m_peer->address;
    target.port = silent.serverPort();
    m_client->setTransferTimeLimitMs(1500);
    QByteArray data("untouched");
    QElapsedTimer timer;
    timer.start();
    const bool downloaded = download(target, QStringLiteral("users_table"), &data);
    const qint64 downloadMs = timer.restart();
    const bool uploaded = upload(target, QStringLiteral("users_table"), pattern(10));
    const qint64 uploadMs = timer.elapsed();
    m_client->setTransferTimeLimitMs(8000);
    QVERIFY(!downloaded);
    QVERIFY(!uploaded);
    QCOMPARE(data, QByteArray("untouched"));
    QVERIFY2(downloadMs >= 1400 && downloadMs < 6000, qPrintable(QString::number(downloadMs)));
    QVERIFY2(uploadMs >= 1400 && uploadMs < 6000, qPrintable(QString::number(uploadMs)));
    QCOMPARE(m_client->transferTimeLimitMs(), 8000);
}

struct DialogCall
{
    int window;
    bool show;
    QString text;
    uint32_t value;
};

void tst_norvaftpclient::progressDialogFollowsWindowId_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("expected");
    const QString r = QStringLiteral("Reading Settings..");
    const QString w = QStringLiteral("Writing Settings..");
    QTest::newRow("main window, download")
        << 1 << true << true << QString("1:1:%1:10|1:1:%1:90|1:0::90").arg(r);
    QTest::newRow("main window, failed download")
        << 1 << true << false << QString("1:1:%1:10|1:0::90").arg(r);
    QTest::newRow("settings window, upload")
        << 2 << false << true << QString("2:1:%1:10|2:1:%1:90|2:0::90").arg(w);
    QTest::newRow("other window") << 7 << true << true << QString();
}

void tst_norvaftpclient::progressDialogFollowsWindowId()
{
    QFETCH(int, window);
    QFETCH(bool, download);
    QFETCH(bool, exists);
    QFETCH(QString, expected);
    writeFile(m_peer->root.filePath(QStringLiteral("rfid_tags_table")), pattern(400));

    QStringList calls;
    QObject context;
    connect(
        m_client, &NorvaFtpClient::Show_ProgramMainWindow_ProgressDialog, &context,
        [&](bool show, QString title, bool noCancel, QString text, uint32_t min, uint32_t max,
            uint32_t value) {
            if (title != QStringLiteral("Lumaq Revura") || !noCancel || min != 0 || max != 100)
                calls << QStringLiteral("bad frame");
            calls << QString("1:%1:%2:%3").arg(int(show)).arg(text).arg(value);
            return false;
        },
        Qt::QueuedConnection);
    connect(
        m_client, &NorvaFtpClient::Show_DeviceSettingsWindow_ProgressDialog, &context,
        [&](bool show, QString title, QString text, uint32_t min, uint32_t max, uint32_t value) {
            if (title != QStringLiteral("Lumaq Revura") || min != 0 || max != 100)
                calls << QStringLiteral("bad frame");
            calls << QString("2:%1:%2:%3").arg(int(show)).arg(text).arg(value);
        },
        Qt::QueuedConnection);

    const QString name = exists ? QStringLiteral("rfid_tags_table") : QStringLiteral("absent_table");
    QByteArray data;
    const bool ok = download ? this->download(*m_peer, name, &data, quint8(window), true)
                             : upload(*m_peer, name, pattern(400), quint8(window), true);
    QCOMPARE(ok, exists);
    QCoreApplication::processEvents();
    QCOMPARE(calls.join(QLatin1Char('|')), expected);
}

void tst_norvaftpclient::backupTransferReportsItsRealEnd_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("backup download") << true << true;
    QTest::newRow("backup download of a missing file") << true << false;
    QTest::newRow("restore upload") << false << true;
}

void tst_norvaftpclient::backupTransferReportsItsRealEnd()
{
    QFETCH(bool, download);
    QFETCH(bool, succeeds);
    const QByteArray archive = pattern(200000);
    writeFile(m_peer->root.filePath(QStringLiteral("8117_BACKUP")), archive);

    struct Status
    {
        int min, max, curr;
        bool completed, esit;
    };
    QVector<Status> statuses;
    int malformed = 0;
    QObject context;
    connect(
        m_client, &NorvaFtpClient::UpdateDeviceProcess_NewStatus, &context,
        [&](int min, int max, int curr, QString text, bool ask, bool alert, bool completed, bool esit) {
            if (!text.isEmpty() || ask || alert || min != 0)
                ++malformed;
            statuses.append({min, max, curr, completed, esit});
            return true;
        },
        Qt::QueuedConnection);

    QByteArray data;
    const QString name = succeeds ? QStringLiteral("8117_BACKUP") : QStringLiteral("missing_backup");
    const bool ok = download ? this->download(*m_peer, name, &data, 0, false, true)
                             : upload(*m_peer, QStringLiteral("8117_BACKUP"), archive, 0, false, true);
    QCOMPARE(ok, succeeds);
    if (download && succeeds)
        QCOMPARE(data, archive);
    // Exactly one completion, half a second after the end, carrying the real result.
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().completed, 5000);
    int completions = 0;
    for (const Status& s : statuses)
        completions += s.completed ? 1 : 0;
    QCOMPARE(completions, 1);
    QCOMPARE(malformed, 0);
    QCOMPARE(statuses.last().esit, succeeds);
    if (succeeds) {
        QCOMPARE(statuses.last().max, archive.size());
        QCOMPARE(statuses.last().curr, archive.size());
        QVERIFY(statuses.size() >= 2);
    }
}

QTEST_GUILESS_MAIN(tst_norvaftpclient)
#include "tst_norvaftpclient.moc"
