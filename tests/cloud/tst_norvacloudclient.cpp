#include "common/cloudpeerprocess.h"

#include "cloud/norvacloudclient.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMutex>
#include <QtTest>

namespace {

QMutex logMutex;
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

void keepLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&logMutex);
        logLines << text;
    }
    previousHandler(type, context, text);
}

QJsonObject answer(const QString& body, int status = 200)
{
    return QJsonObject{{QStringLiteral("body"), body}, {QStringLiteral("status"), status}};
}

const QJsonObject kSilent{{QStringLiteral("silent"), true}};

} // namespace

// The cloud client's login and device removal against the HTTPS stand-in of the service (its
// certificate from a CA the test makes): the requests as sent, each reply the service may give,
// silence past the time limit, no internet, certificate verification, and credentials kept out of
// the debug output.
class tst_norvacloudclient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void loginRequest();
    void loginResults_data();
    void loginResults();
    void failedLoginKeepsTheUserName();
    void removeDeviceRequest();
    void removeDeviceResults_data();
    void removeDeviceResults();
    void silenceEndsAtTheTimeLimit_data();
    void silenceEndsAtTheTimeLimit();
    void untrustedCertificateIsRefused();
    void credentialsNeverReachTheDebugOutput();
    void resultTexts_data();
    void resultTexts();

private:
    bool loginAs(const QString& user, const QString& password);

    CloudPeerProcess m_cloud;
};

void tst_norvacloudclient::initTestCase()
{
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    previousHandler = qInstallMessageHandler(keepLog);
}

void tst_norvacloudclient::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
    m_cloud.stop();
}

void tst_norvacloudclient::init()
{
    NorvaCloudClient::setTimeLimitScale(1.0);
    NorvaCloudClient::setExtraCaCertificates(QSslCertificate::fromPath(m_cloud.caCertificatePath()));
    QVERIFY(m_cloud.setBehaviour(QJsonObject()));
    m_cloud.clearRequests();
    NorvaCloudClient::Logout();
    QMutexLocker lock(&logMutex);
    logLines.clear();
}

bool tst_norvacloudclient::loginAs(const QString& user, const QString& password)
{
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))}});
    NorvaCloudClient client;
    return client.LoginToServer(user, password) == 1;
}

void tst_norvacloudclient::loginRequest()
{
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))}});
    NorvaCloudClient client;
    QCOMPARE(int(client.LoginToServer(QStringLiteral("installer@site"), QString::fromLatin1("s3cr\xe8t"))), 1);
    // The internet test first, then one login.
    QCOMPARE(m_cloud.requests(QStringLiteral("GET")).size(), 1);
    const QList<CloudPeerProcess::Request> logins = m_cloud.requests(QStringLiteral("login"));
    QCOMPARE(logins.size(), 1);
    const CloudPeerProcess::Request& r = logins.first();
    QCOMPARE(r.method, QStringLiteral("POST"));
    QCOMPARE(r.path, QStringLiteral("/sites/all/modules/norva/lib/service_installer.php"));
    QCOMPARE(r.parts.size(), 3);
    QCOMPARE(r.parts.at(0), qMakePair(QStringLiteral("operation"), QStringLiteral("login")));
    QCOMPARE(r.parts.at(1), qMakePair(QStringLiteral("username"), QStringLiteral("installer@site")));
    // Texts go in the local 8-bit code page: one byte 0xE8 for the accented letter.
    QCOMPARE(r.parts.at(2), qMakePair(QStringLiteral("password"), QString::fromLatin1("s3cr\xe8t")));
    QCOMPARE(r.partTypes, (QStringList{QString(), QStringLiteral("text"), QStringLiteral("password")}));
    QVERIFY(NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("installer@site"));
}

void tst_norvacloudclient::loginResults_data()
{
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("logins");
    const QString login = QStringLiteral("login");
    QTest::newRow("ok") << QJsonObject{{login, answer(QStringLiteral("ok"))}} << 1 << 1;
    QTest::newRow("ok and a line feed") << QJsonObject{{login, answer(QStringLiteral("ok\n"))}} << 2 << 1;
    QTest::newRow("wrong password")
        << QJsonObject{{login, answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}} << 2 << 1;
    QTest::newRow("server error with ok") << QJsonObject{{login, answer(QStringLiteral("ok"), 500)}} << 2 << 1;
    QTest::newRow("redirect") << QJsonObject{{login, answer(QStringLiteral("ok"), 302)}} << 2 << 1;
    QTest::newRow("no internet: empty page")
        << QJsonObject{{QStringLiteral("get"), answer(QString())}, {login, answer(QStringLiteral("ok"))}} << 3 << 0;
    QTest::newRow("internet page with an error status still counts")
        << QJsonObject{{QStringLiteral("get"), answer(QStringLiteral("down"), 503)},
                       {login, answer(QStringLiteral("ok"))}}
        << 1 << 1;
}

void tst_norvacloudclient::loginResults()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(int, result);
    QFETCH(int, logins);
    QVERIFY(m_cloud.setBehaviour(behaviour));
    NorvaCloudClient client;
    QCOMPARE(int(client.LoginToServer(QStringLiteral("u"), QStringLiteral("p"))), result);
    QCOMPARE(NorvaCloudClient::IsUserLoggedIn(), result == 1);
    QCOMPARE(m_cloud.requests(QStringLiteral("login")).size(), logins);
}

void tst_norvacloudclient::failedLoginKeepsTheUserName()
{
    QVERIFY(loginAs(QStringLiteral("first"), QStringLiteral("one")));
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ko"))}});
    NorvaCloudClient client;
    QCOMPARE(int(client.LoginToServer(QStringLiteral("second"), QStringLiteral("two"))), 2);
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("first"));
    // The removal still uses the credentials of the last successful login.
    m_cloud.setBehaviour({{QStringLiteral("delete_device"), answer(QStringLiteral("ok"))}});
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), 4);
    const CloudPeerProcess::Request r = m_cloud.requests(QStringLiteral("delete_device")).value(0);
    QCOMPARE(r.part(QStringLiteral("username")), QStringLiteral("first"));
    QCOMPARE(r.part(QStringLiteral("password")), QStringLiteral("one"));
    NorvaCloudClient::Logout();
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("first"));
}

void tst_norvacloudclient::removeDeviceRequest()
{
    QVERIFY(loginAs(QStringLiteral("inst"), QStringLiteral("pw")));
    m_cloud.clearRequests();
    m_cloud.setBehaviour({{QStringLiteral("delete_device"), answer(QStringLiteral("ok"))}});
    NorvaCloudClient client;
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("ABCDEF0123456789"))), 4);
    QCOMPARE(m_cloud.requests(QStringLiteral("GET")).size(), 1);
    const QList<CloudPeerProcess::Request> removals = m_cloud.requests(QStringLiteral("delete_device"));
    QCOMPARE(removals.size(), 1);
    const CloudPeerProcess::Request& r = removals.first();
    QCOMPARE(r.path, QStringLiteral("/sites/all/modules/norva/lib/service_installer.php"));
    QCOMPARE(r.parts.size(), 4);
    QCOMPARE(r.parts.at(0), qMakePair(QStringLiteral("operation"), QStringLiteral("delete_device")));
    QCOMPARE(r.parts.at(1), qMakePair(QStringLiteral("unique_code"), QStringLiteral("ABCDEF0123456789")));
    QCOMPARE(r.parts.at(2), qMakePair(QStringLiteral("username"), QStringLiteral("inst")));
    QCOMPARE(r.parts.at(3), qMakePair(QStringLiteral("password"), QStringLiteral("pw")));
    QCOMPARE(r.partTypes,
             (QStringList{QString(), QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("password")}));
}

void tst_norvacloudclient::removeDeviceResults_data()
{
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<int>("result");
    const QString del = QStringLiteral("delete_device");
    QTest::newRow("ok") << QJsonObject{{del, answer(QStringLiteral("ok"))}} << 4;
    QTest::newRow("unknown device") << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"))}} << 9;
    QTest::newRow("unknown device with an error status")
        << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"), 404)}} << 9;
    QTest::newRow("wrong credentials")
        << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}} << 8;
    QTest::newRow("other refusal") << QJsonObject{{del, answer(QStringLiteral("ko\nERROR SOMETHING"))}} << 5;
    QTest::newRow("ok and a line feed") << QJsonObject{{del, answer(QStringLiteral("ok\n"))}} << 5;
    QTest::newRow("empty") << QJsonObject{{del, answer(QString())}} << 5;
    QTest::newRow("redirect with ok") << QJsonObject{{del, answer(QStringLiteral("ok"), 302)}} << 5;
    QTest::newRow("late but in time")
        << QJsonObject{{del, QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")},
                                         {QStringLiteral("delay_ms"), 300}}}}
        << 4;
    QTest::newRow("no internet")
        << QJsonObject{{QStringLiteral("get"), answer(QString())}, {del, answer(QStringLiteral("ok"))}} << 7;
    // One answer per device: the service knows one code, not the other.
    QTest::newRow("by code")
        << QJsonObject{{del, QJsonObject{{QStringLiteral("default"), answer(QStringLiteral("ok"))},
                                         {QStringLiteral("by_code"),
                                          QJsonObject{{QStringLiteral("UC01"),
                                                       answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"))}}}}}}
        << 9;
}

void tst_norvacloudclient::removeDeviceResults()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(int, result);
    QVERIFY(loginAs(QStringLiteral("u"), QStringLiteral("p")));
    QVERIFY(m_cloud.setBehaviour(behaviour));
    NorvaCloudClient client;
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), result);
}

void tst_norvacloudclient::silenceEndsAtTheTimeLimit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<int>("result");
    QTest::newRow("login") << "login" << NorvaCloudClient::LoginTimeLimitMs << 2;
    QTest::newRow("removal") << "delete_device" << NorvaCloudClient::RemoveDeviceTimeLimitMs << 5;
    QTest::newRow("internet test") << "get" << NorvaCloudClient::InternetCheckTimeLimitMs << 3;
}

void tst_norvacloudclient::silenceEndsAtTheTimeLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, limitMs);
    QFETCH(int, result);
    QVERIFY(loginAs(QStringLiteral("u"), QStringLiteral("p")));
    QVERIFY(m_cloud.setBehaviour({{operation, kSilent}}));
    const double scale = 0.1;
    NorvaCloudClient::setTimeLimitScale(scale);
    NorvaCloudClient client;
    QElapsedTimer t;
    t.start();
    const int got = operation == QLatin1String("delete_device")
                        ? int(client.RemoveDeviceFromServer(QStringLiteral("UC01")))
                        : int(client.LoginToServer(QStringLiteral("u"), QStringLiteral("p")));
    const qint64 elapsed = t.elapsed();
    QCOMPARE(got, result);
    QVERIFY2(elapsed >= qint64(limitMs * scale) - 5, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < qint64(limitMs * scale) + 4000, qPrintable(QString::number(elapsed)));
}

void tst_norvacloudclient::untrustedCertificateIsRefused()
{
    // Without the test CA among the trusted certificates the peer's certificate is refused.
    NorvaCloudClient::setExtraCaCertificates({});
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))}});
    {
        NorvaCloudClient client;
        QCOMPARE(int(client.LoginToServer(QStringLiteral("u"), QStringLiteral("p"))), 3);
        QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
        QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), 7);
    }
    QCOMPARE(m_cloud.requests().size(), 0);
}

void tst_norvacloudclient::credentialsNeverReachTheDebugOutput()
{
    const QString password = QStringLiteral("Pw-9f3c71");
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))},
                          {QStringLiteral("delete_device"), answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"), 500)}});
    NorvaCloudClient client;
    QCOMPARE(int(client.LoginToServer(QStringLiteral("u"), password)), 2);
    QVERIFY(loginAs(QStringLiteral("u"), password));
    m_cloud.setBehaviour({{QStringLiteral("delete_device"), answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"), 500)}});
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), 9);
    QMutexLocker lock(&logMutex);
    QVERIFY(!logLines.isEmpty());
    for (const QString& line : qAsConst(logLines))
        QVERIFY2(!line.contains(password), qPrintable(line));
}

void tst_norvacloudclient::resultTexts_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("login 1") << true << 1 << "Verified Credentials!";
    QTest::newRow("login 2") << true << 2 << "Wrong Username Or Password!";
    QTest::newRow("login 3") << true << 3 << "No Internet Connection!";
    QTest::newRow("login 4") << true << 4 << "Norva Cloud Login General Error!";
    QTest::newRow("login 0") << true << 0 << "Operation__Login_EsitMessage ERROR";
    QTest::newRow("login 5") << true << 5 << "Operation__Login_EsitMessage ERROR";
    QTest::newRow("client 0") << false << 0 << "Operation__RemoveDevice_EsitMessage ERROR";
    QTest::newRow("client 1") << false << 1 << "Norva Cloud Client: Idle";
    QTest::newRow("client 2") << false << 2 << "Norva Cloud Client: Upload Started!";
    QTest::newRow("client 3") << false << 3 << "Operation__RemoveDevice_EsitMessage ERROR";
    QTest::newRow("client 4") << false << 4 << "Norva Cloud Client: Operation Done!";
    QTest::newRow("client 5") << false << 5 << "Norva Cloud Client: General Error";
    QTest::newRow("client 6") << false << 6 << "Norva Cloud Client: Timeout Error";
    QTest::newRow("client 7") << false << 7 << "Norva Cloud Client: No Internet Error";
    QTest::newRow("client 8") << false << 8 << "Norva Cloud Client: Wrong Credentials Error";
    QTest::newRow("client 9") << false << 9 << "Norva Cloud Client: Wrong Device Code Error";
    QTest::newRow("client 10") << false << 10 << "Operation__RemoveDevice_EsitMessage ERROR";
    QTest::newRow("client 255") << false << 255 << "Operation__RemoveDevice_EsitMessage ERROR";
}

void tst_norvacloudclient::resultTexts()
{
    QFETCH(bool, login);
    QFETCH(int, code);
    QFETCH(QString, text);
    const unsigned char c = static_cast<unsigned char>(code);
    QCOMPARE(login ? NorvaCloudClient::Operation__Login_EsitMessage(c)
                   : NorvaCloudClient::Operation__RemoveDevice_EsitMessage(c),
             text);
}

QTEST_MAIN(tst_norvacloudclient)
#include "tst_norvacloudclient.moc"
