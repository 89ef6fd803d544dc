/*
 * Drives the cloud client through real HTTPS requests to a peer process, then checks the code each
 * call returns and the requests the peer recorded. One peer and one log capture serve the whole
 * run, and init() puts them and the client's static state back before every test and every data
 * row. A test gives the peer a behaviour keyed by operation name, calls the client and compares.
 * The login is static in the client, so one made through loginAs() is still there for a client
 * object created later. Stored settings are not covered by init(), so a test that changes them
 * puts them back itself.
 */
#include "common/cloudpeerprocess.h"
#include "common/debuglogcapture.h"

#include "cloud/norvacloudclient.h"
#include "registry/appsettings.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMutex>
#include <QtTest>

namespace {

// Builds the reply for one operation's section of the behaviour. answer("ok", 302) gives {"body":
// "ok", "status": 302}; without a status the peer is told 200.
QJsonObject answer(const QString& body, int status = 200)
{
    return QJsonObject{{QStringLiteral("body"), body}, {QStringLiteral("status"), status}};
}

// Stands where an answer() object would under an operation's key, and leaves the call to end by
// its own time limit.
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
    // Qt Test finds these slots by name. The two "TestCase" slots run once around the whole run,
    // init() runs before each test and again for each data row, and a slot ending in _data fills
    // the table for the slot of the same name without that ending.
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
    void droppedConnectionIsOneFailedCall_data();
    void droppedConnectionIsOneFailedCall();
    void uploadRequestAndFilledAnswer();
    void uploadResults_data();
    void uploadResults();
    void siteInfoRequest();
    void siteInfoResults_data();
    void siteInfoResults();
    void productList_data();
    void productList();
    void untrustedCertificateIsRefused();
    void serviceCertificateRefusedAfterTheInternetTest();
    void unconfiguredServiceSendsNothing_data();
    void unconfiguredServiceSendsNothing();
    void credentialsNeverReachTheDebugOutput();
    void testServerUpload_data();
    void testServerUpload();
    void resultTexts_data();
    void resultTexts();

private:
    // Leaves a successful login in the client's static state. It sets a peer behaviour of its own
    // and adds requests to the peer's record, so a test sets its behaviour after this call and
    // clears the record if it counts requests.
    bool loginAs(const QString& user, const QString& password);
    // Runs one operation by the name of its section in the peer's behaviour.
    int run(NorvaCloudClient& client, const QString& operation);

    // Shared by all tests, so its behaviour and its recorded requests carry over until init()
    // resets them.
    CloudPeerProcess m_cloud;
    // Exists from the end of initTestCase() to cleanupTestCase(); init() uses it without a null
    // check.
    std::unique_ptr<DebugLogCapture> m_log;
};

void tst_norvacloudclient::initTestCase()
{
    // On failure QVERIFY2 returns before m_log is made. Qt Test then runs no test function, so
    // init() does not meet the null pointer.
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    m_log = std::make_unique<DebugLogCapture>();
}

void tst_norvacloudclient::cleanupTestCase()
{
    // Undone in the reverse order of initTestCase(): the capture ends first, then the peer.
    m_log.reset();
    m_cloud.stop();
}

void tst_norvacloudclient::init()
{
    // The scale is static in the client. silenceEndsAtTheTimeLimit() shrinks it, and without this
    // line the tests after it would run with the shortened limits.
    NorvaCloudClient::setTimeLimitScale(1.0);
    // Trust is static too, and two of the tests empty the list; this puts the peer's CA back.
    NorvaCloudClient::setExtraCaCertificates(QSslCertificate::fromPath(m_cloud.caCertificatePath()));
    QVERIFY(m_cloud.setBehaviour(QJsonObject()));
    m_cloud.clearRequests();
    // Clears the logged-in state but not the stored user name, as failedLoginKeepsTheUserName()
    // shows. A test may rely on being logged out here, not on an empty name.
    NorvaCloudClient::Logout();
    // Comes last so that lines logged by the reset go as well. testServerUpload() waits for exact
    // log lines, and one left from an earlier row would end its wait too soon.
    m_log->clear();
}

bool tst_norvacloudclient::loginAs(const QString& user, const QString& password)
{
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))}});
    // This object is gone when the function returns; the login outlives it because the client
    // keeps it in static state.
    NorvaCloudClient client;
    return client.LoginToServer(user, password) == 1;
}

// The number returned has a different meaning for each operation: 5 is a general error for a
// removal, but no internet for the site information. A name that matches no branch ends in the
// login at the bottom.
int tst_norvacloudclient::run(NorvaCloudClient& client, const QString& operation)
{
    if (operation == QLatin1String("delete_device"))
        return client.RemoveDeviceFromServer(QStringLiteral("UC01"));
    if (operation == QLatin1String("upload")) {
        QByteArray reply;
        return client.UploadSiteReport(QByteArrayLiteral("<SiteReport/>"), reply);
    }
    if (operation == QLatin1String("get_site_info")) {
        tz_cloud_siteinfo_typedef site;
        return client.GetSiteInfoFromSiteID(QStringLiteral("u"), QStringLiteral("p"), 42, site);
    }
    if (operation == QLatin1String("products")) {
        QByteArray list;
        // The bool becomes 1 or 0 so that this operation fits the same int result column as the
        // others.
        return client.CheckUpdatedSoftwareVersions(list) ? 1 : 0;
    }
    return client.LoginToServer(QStringLiteral("u"), QStringLiteral("p"));
}

void tst_norvacloudclient::loginRequest()
{
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))}});
    NorvaCloudClient client;
    // The password has a character outside ASCII to pin down the encoding. The \xe8 escape ends
    // there because "t" is no hex digit; a letter from a to f would be read as part of it.
    // QCOMPARE wants one type on both sides, hence the int() around the client's codes.
    QCOMPARE(int(client.LoginToServer(QStringLiteral("installer@site"), QString::fromLatin1("s3cr\xe8t"))), 1);
    // The internet test first, then one login.
    QCOMPARE(m_cloud.requests(QStringLiteral("GET")).size(), 1);
    const QList<CloudPeerProcess::Request> logins = m_cloud.requests(QStringLiteral("login"));
    // Has to come before first(), which must not be called on an empty list; a failed QCOMPARE
    // leaves the function here.
    QCOMPARE(logins.size(), 1);
    // A reference into the local list, so the list must stay alive as long as r is used. Taking
    // first() straight from the returned temporary would leave r dangling.
    const CloudPeerProcess::Request& r = logins.first();
    QCOMPARE(r.method, QStringLiteral("POST"));
    QCOMPARE(r.path, QStringLiteral("/sites/all/modules/norva/lib/service_installer.php"));
    QCOMPARE(r.parts.size(), 3);
    QCOMPARE(r.parts.at(0), qMakePair(QStringLiteral("operation"), QStringLiteral("login")));
    QCOMPARE(r.parts.at(1), qMakePair(QStringLiteral("username"), QStringLiteral("installer@site")));
    // Texts go in the local 8-bit code page: one byte 0xE8 for the accented letter.
    QCOMPARE(r.parts.at(2), qMakePair(QStringLiteral("password"), QString::fromLatin1("s3cr\xe8t")));
    // One type per part, in the order of the parts; the operation part carries none. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(r.partTypes, (QStringList{QString(), QStringLiteral("text"), QStringLiteral("password")}));
    QVERIFY(NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("installer@site"));
}

void tst_norvacloudclient::loginResults_data()
{
    // The result is 1 for a verified login, 2 for a refusal or a failed request, and 3 for no
    // internet. "logins" is how many login requests must have reached the peer, which tells a
    // refused login from one that was not sent.
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("logins");
    const QString login = QStringLiteral("login");
    QTest::newRow("ok") << QJsonObject{{login, answer(QStringLiteral("ok"))}} << 1 << 1;
    // The body must be exactly "ok": one line feed more turns 1 into 2.
    QTest::newRow("ok and a line feed") << QJsonObject{{login, answer(QStringLiteral("ok\n"))}} << 2 << 1;
    QTest::newRow("wrong password")
        << QJsonObject{{login, answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}} << 2 << 1;
    // The status counts as well as the body, so "ok" under 500, or under 302 in the next row, is
    // still 2.
    QTest::newRow("server error with ok") << QJsonObject{{login, answer(QStringLiteral("ok"), 500)}} << 2 << 1;
    QTest::newRow("redirect") << QJsonObject{{login, answer(QStringLiteral("ok"), 302)}} << 2 << 1;
    // An empty internet page stops the call before the login goes out, hence 3 with 0 logins
    // although the peer would have said "ok".
    QTest::newRow("no internet: empty page")
        << QJsonObject{{QStringLiteral("get"), answer(QString())}, {login, answer(QStringLiteral("ok"))}} << 3 << 0;
    // Together with the row above this shows that the body decides, not the status: an empty page
    // under 200 means no internet, while "down" under 503 lets the login go on.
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
    // The logged-in flag must follow the code: set after 1, clear after 2 and 3.
    QCOMPARE(NorvaCloudClient::IsUserLoggedIn(), result == 1);
    QCOMPARE(m_cloud.requests(QStringLiteral("login")).size(), logins);
}

void tst_norvacloudclient::failedLoginKeepsTheUserName()
{
    // The stored pair becomes first/one. The failed attempt below with second/two clears the
    // logged-in flag but must replace neither the name nor the password.
    QVERIFY(loginAs(QStringLiteral("first"), QStringLiteral("one")));
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ko"))}});
    NorvaCloudClient client;
    QCOMPARE(int(client.LoginToServer(QStringLiteral("second"), QStringLiteral("two"))), 2);
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("first"));
    // The removal still uses the credentials of the last successful login.
    m_cloud.setBehaviour({{QStringLiteral("delete_device"), answer(QStringLiteral("ok"))}});
    // 4 means done. A removal does not ask for the logged-in flag, which is false at this point.
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), 4);
    // value(0) gives a default request if none arrived, so the comparisons below would fail in the
    // normal way where first() on an empty list would not be allowed.
    const CloudPeerProcess::Request r = m_cloud.requests(QStringLiteral("delete_device")).value(0);
    QCOMPARE(r.part(QStringLiteral("username")), QStringLiteral("first"));
    QCOMPARE(r.part(QStringLiteral("password")), QStringLiteral("one"));
    // Logging out after a failed login changes nothing more to see: the flag stays clear and the
    // name stays "first".
    NorvaCloudClient::Logout();
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("first"));
}

void tst_norvacloudclient::removeDeviceRequest()
{
    QVERIFY(loginAs(QStringLiteral("inst"), QStringLiteral("pw")));
    // loginAs() has already caused an internet test and a login. Without clearing them the count
    // of one GET below would be two.
    m_cloud.clearRequests();
    m_cloud.setBehaviour({{QStringLiteral("delete_device"), answer(QStringLiteral("ok"))}});
    NorvaCloudClient client;
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("ABCDEF0123456789"))), 4);
    // The removal makes its own internet test and does not lean on the one the login made a moment
    // before.
    QCOMPARE(m_cloud.requests(QStringLiteral("GET")).size(), 1);
    const QList<CloudPeerProcess::Request> removals = m_cloud.requests(QStringLiteral("delete_device"));
    QCOMPARE(removals.size(), 1);
    const CloudPeerProcess::Request& r = removals.first();
    QCOMPARE(r.path, QStringLiteral("/sites/all/modules/norva/lib/service_installer.php"));
    QCOMPARE(r.parts.size(), 4);
    QCOMPARE(r.parts.at(0), qMakePair(QStringLiteral("operation"), QStringLiteral("delete_device")));
    QCOMPARE(r.parts.at(1), qMakePair(QStringLiteral("unique_code"), QStringLiteral("ABCDEF0123456789")));
    // The credentials were not passed to the removal; they come from the stored login and follow
    // the device code.
    QCOMPARE(r.parts.at(2), qMakePair(QStringLiteral("username"), QStringLiteral("inst")));
    QCOMPARE(r.parts.at(3), qMakePair(QStringLiteral("password"), QStringLiteral("pw")));
    QCOMPARE(r.partTypes,
             (QStringList{QString(), QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("password")}));
}

void tst_norvacloudclient::removeDeviceResults_data()
{
    // Codes as resultTexts_data() words them: 4 done, 5 general error, 7 no internet, 8 wrong
    // credentials, 9 wrong device code.
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<int>("result");
    const QString del = QStringLiteral("delete_device");
    QTest::newRow("ok") << QJsonObject{{del, answer(QStringLiteral("ok"))}} << 4;
    QTest::newRow("unknown device") << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"))}} << 9;
    // The refusal text is recognised under an error status too: 404 with this body is 9, not the
    // general 5.
    QTest::newRow("unknown device with an error status")
        << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"), 404)}} << 9;
    QTest::newRow("wrong credentials")
        << QJsonObject{{del, answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}} << 8;
    QTest::newRow("other refusal") << QJsonObject{{del, answer(QStringLiteral("ko\nERROR SOMETHING"))}} << 5;
    // As with the login, the match is exact, so "ok" with a line feed falls through to 5.
    QTest::newRow("ok and a line feed") << QJsonObject{{del, answer(QStringLiteral("ok\n"))}} << 5;
    QTest::newRow("empty") << QJsonObject{{del, answer(QString())}} << 5;
    // A redirect is not taken as success, even when its body is exactly "ok".
    QTest::newRow("redirect with ok") << QJsonObject{{del, answer(QStringLiteral("ok"), 302)}} << 5;
    // A reply 300 ms late is within the removal's limit at scale 1.0, so waiting must not turn it
    // into a failure.
    QTest::newRow("late but in time")
        << QJsonObject{{del, QJsonObject{{QStringLiteral("body"), QStringLiteral("ok")},
                                         {QStringLiteral("delay_ms"), 300}}}}
        << 4;
    // The removal would be answered "ok", so 7 can come only from the empty internet page.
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
    // The login comes first because loginAs() sets its own behaviour; the row's is set after it
    // and is the one in force for the removal.
    QVERIFY(loginAs(QStringLiteral("u"), QStringLiteral("p")));
    QVERIFY(m_cloud.setBehaviour(behaviour));
    NorvaCloudClient client;
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), result);
}

void tst_norvacloudclient::silenceEndsAtTheTimeLimit_data()
{
    // limitMs is the client's own limit before scaling. Running out of time has no common code:
    // just the upload reports 6, its timeout error, while the others give the code of a plain
    // failure or, for the product list, false.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<int>("result");
    QTest::newRow("login") << "login" << NorvaCloudClient::LoginTimeLimitMs << 2;
    QTest::newRow("removal") << "delete_device" << NorvaCloudClient::RemoveDeviceTimeLimitMs << 5;
    // Here the internet page is silent and not an operation, so the test makes a login call, which
    // starts with that page and ends with 3.
    QTest::newRow("internet test") << "get" << NorvaCloudClient::InternetCheckTimeLimitMs << 3;
    QTest::newRow("upload") << "upload" << NorvaCloudClient::UploadTimeLimitMs << 6;
    QTest::newRow("site information") << "get_site_info" << NorvaCloudClient::SiteInfoTimeLimitMs << 2;
    QTest::newRow("product list") << "products" << NorvaCloudClient::ProductListTimeLimitMs << 0;
}

void tst_norvacloudclient::silenceEndsAtTheTimeLimit()
{
    QFETCH(QString, operation);
    QFETCH(int, limitMs);
    QFETCH(int, result);
    // The login needs a peer that answers and limits at full length, so it precedes both the
    // silence and the scaling.
    QVERIFY(loginAs(QStringLiteral("u"), QStringLiteral("p")));
    QVERIFY(m_cloud.setBehaviour({{operation, kSilent}}));
    // Every limit scaled to 600 ms.
    const double scale = 600.0 / limitMs;
    // The scale is one factor for all limits. If the tested limit were 30000 ms, the factor would
    // be 0.02, and the internet test before the operation would have to fit in 0.02 of its own
    // limit.
    NorvaCloudClient::setTimeLimitScale(scale);
    NorvaCloudClient client;
    QElapsedTimer t;
    t.start();
    // "get" names a section of the peer's behaviour and not a client call, so it is turned into
    // the login, whose internet test meets the silence.
    const int got = run(client, operation == QLatin1String("get") ? QStringLiteral("login") : operation);
    const qint64 elapsed = t.elapsed();
    QCOMPARE(got, result);
    // The product may come out a hair under 600 and be cut to 599, so the lower bound is 594 or
    // 595 ms. It proves that the call waited for the limit and did not fail early.
    QVERIFY2(elapsed >= qint64(limitMs * scale) - 5, qPrintable(QString::number(elapsed)));
    // Up to 4600 ms is accepted, which leaves room for the internet test and a slow machine but
    // still catches a call that ignores its limit.
    QVERIFY2(elapsed < qint64(limitMs * scale) + 4000, qPrintable(QString::number(elapsed)));
}

void tst_norvacloudclient::droppedConnectionIsOneFailedCall_data()
{
    // Compare with the silence table: a dropped upload is 5 where a silent one is 6, and a dropped
    // site information call is 6 where a silent one is 2.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("result");
    QTest::newRow("login") << "login" << 2;
    QTest::newRow("removal") << "delete_device" << 5;
    QTest::newRow("upload") << "upload" << 5;
    QTest::newRow("site information") << "get_site_info" << 6;
}

// The service closes the connection without a byte of answer: the call fails, and the request
// reached the service once (a second upload would make a second site).
void tst_norvacloudclient::droppedConnectionIsOneFailedCall()
{
    QFETCH(QString, operation);
    QFETCH(int, result);
    QVERIFY(loginAs(QStringLiteral("u"), QStringLiteral("p")));
    // For the "login" row the request made by loginAs() would otherwise be counted too, giving 2.
    m_cloud.clearRequests();
    QVERIFY(m_cloud.setBehaviour({{operation, QJsonObject{{QStringLiteral("drop"), true}}}}));
    NorvaCloudClient client;
    QCOMPARE(run(client, operation), result);
    QCOMPARE(m_cloud.requests(operation).size(), 1);
}

void tst_norvacloudclient::uploadRequestAndFilledAnswer()
{
    // A report as the link sends it: a new site and one device whose codes the service assigns.
    const QByteArray report = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SiteReport>\n"
                              "    <GeneralInfo><Site><Id>**GIVE_ME_PARAMETER_VALUE**</Id></Site></GeneralInfo>\n"
                              "    <Devices><Device><BaseSettings><ModelId>16</ModelId><Id>12</Id>"
                              "<UniqueCode>**GIVE_ME_PARAMETER_VALUE**</UniqueCode></BaseSettings>"
                              "<SpecificSettings><Mqtt><BrokerIp>**GIVE_ME_PARAMETER_VALUE**</BrokerIp></Mqtt>"
                              "</SpecificSettings></Device></Devices>\n</SiteReport>\n";
    // With "site_id" in place of a fixed body, the peer fills in the report it received, so the
    // reply can be checked against the codes it assigns.
    m_cloud.setBehaviour({{QStringLiteral("upload"), QJsonObject{{QStringLiteral("site_id"), QStringLiteral("7001")}}}});
    // No login is made and init() has logged out: the upload works without one, and neither of its
    // two parts carries credentials.
    NorvaCloudClient client;
    // A marker for the output buffer, which a successful call must replace. The other upload tests
    // use it to show that a failed call leaves the buffer alone.
    QByteArray reply = "untouched";
    QCOMPARE(int(client.UploadSiteReport(report, reply)), 4);
    // No internet test before the upload.
    QCOMPARE(m_cloud.requests(QStringLiteral("GET")).size(), 0);
    const QList<CloudPeerProcess::Request> uploads = m_cloud.requests(QStringLiteral("upload"));
    QCOMPARE(uploads.size(), 1);
    const CloudPeerProcess::Request& r = uploads.first();
    QCOMPARE(r.path, QStringLiteral("/sites/all/modules/norva/lib/service_installer.php"));
    QCOMPARE(r.parts.size(), 2);
    QCOMPARE(r.parts.at(0), qMakePair(QStringLiteral("operation"), QStringLiteral("upload")));
    QCOMPARE(r.parts.at(1).first, QStringLiteral("fileToUpload"));
    // The recorded part is a QString; toLatin1() turns it back into one byte per character so that
    // it can be compared with the report byte by byte.
    QCOMPARE(r.parts.at(1).second.toLatin1(), report);
    QCOMPARE(r.partTypes, (QStringList{QString(), QStringLiteral("text/plain")}));
    QCOMPARE(r.partFileNames, (QStringList{QString(), QStringLiteral("Report.xml")}));
    QVERIFY2(reply.contains("<Id>7001</Id>"), reply.constData());
    // The assigned code here is "UC", the site 7001 padded to six digits and the device Id 12
    // padded to eight: 007001 and 00000012.
    QVERIFY2(reply.contains("<UniqueCode>UC00700100000012</UniqueCode>"), reply.constData());
    QVERIFY2(reply.contains("<BrokerIp>127.0.1.1</BrokerIp>"), reply.constData());
    QVERIFY(!reply.contains("GIVE_ME"));
}

void tst_norvacloudclient::uploadResults_data()
{
    // "reply" is the buffer after the call, which held "untouched" before it. Code 4 says that an
    // answer arrived, not that the service accepted the report; whoever reads the reply has to
    // find that out.
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("reply");
    const QString up = QStringLiteral("upload");
    QTest::newRow("answer") << QJsonObject{{up, answer(QStringLiteral("<SiteReport>x</SiteReport>"))}} << 4
                            << QByteArray("<SiteReport>x</SiteReport>");
    // An empty answer empties the buffer and is still 4, so an empty reply is no sign of failure;
    // only the code is.
    QTest::newRow("empty answer") << QJsonObject{{up, answer(QString())}} << 4 << QByteArray();
    QTest::newRow("refusal text is still an answer")
        << QJsonObject{{up, answer(QStringLiteral("ko\nERROR"))}} << 4 << QByteArray("ko\nERROR");
    QTest::newRow("server error") << QJsonObject{{up, answer(QStringLiteral("<SiteReport/>"), 500)}} << 5
                                  << QByteArray("untouched");
    // The body of a redirect is not handed over: "moved" must not show up in the buffer.
    QTest::newRow("redirect") << QJsonObject{{up, answer(QStringLiteral("moved"), 301)}} << 5
                              << QByteArray("untouched");
    // The internet page being down does not matter: the upload makes no internet test.
    QTest::newRow("internet page empty")
        << QJsonObject{{QStringLiteral("get"), answer(QString())}, {up, answer(QStringLiteral("fine"))}} << 4
        << QByteArray("fine");
}

void tst_norvacloudclient::uploadResults()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(int, result);
    QFETCH(QByteArray, reply);
    QVERIFY(m_cloud.setBehaviour(behaviour));
    NorvaCloudClient client;
    QByteArray got = "untouched";
    QCOMPARE(int(client.UploadSiteReport(QByteArrayLiteral("<SiteReport/>"), got)), result);
    QCOMPARE(got, reply);
}

void tst_norvacloudclient::siteInfoRequest()
{
    // The stored login differs from the account passed below, so a mix-up of the two would show in
    // the recorded parts.
    QVERIFY(loginAs(QStringLiteral("stored"), QStringLiteral("storedpw")));
    m_cloud.clearRequests();
    // The name holds characters that are markup in XML. It comes back unchanged only if it is
    // escaped on the way out and unescaped by the client.
    const QJsonObject site{{QStringLiteral("Name"), QStringLiteral("Via Roma & <2>")},
                           {QStringLiteral("Description"), QStringLiteral("Condominio")},
                           {QStringLiteral("Country"), QStringLiteral("Italy")},
                           {QStringLiteral("City"), QStringLiteral("Torino")},
                           {QStringLiteral("ZipCode"), QStringLiteral("10121")},
                           {QStringLiteral("Street"), QStringLiteral("Via Roma 1")}};
    m_cloud.setBehaviour({{QStringLiteral("get_site_info"),
                           QJsonObject{{QStringLiteral("sites"), QJsonObject{{QStringLiteral("42"), site}}},
                                       {QStringLiteral("account"),
                                        QJsonObject{{QStringLiteral("username"), QStringLiteral("other")},
                                                    {QStringLiteral("password"), QStringLiteral("otherpw")}}}}}});
    NorvaCloudClient client;
    tz_cloud_siteinfo_typedef record;
    QCOMPARE(int(client.GetSiteInfoFromSiteID(QStringLiteral("other"), QStringLiteral("otherpw"), 42, record)), 1);
    // The Id element fills two members: the number 42 here and the text "42" in the next line.
    QCOMPARE(record.site_id, 42u);
    QCOMPARE(record.id, QStringLiteral("42"));
    QCOMPARE(record.name, QStringLiteral("Via Roma & <2>"));
    QCOMPARE(record.description, QStringLiteral("Condominio"));
    QCOMPARE(record.country, QStringLiteral("Italy"));
    QCOMPARE(record.city, QStringLiteral("Torino"));
    QCOMPARE(record.zipcode, QStringLiteral("10121"));
    QCOMPARE(record.street, QStringLiteral("Via Roma 1"));
    const CloudPeerProcess::Request r = m_cloud.requests(QStringLiteral("get_site_info")).value(0);
    QCOMPARE(r.parts.size(), 4);
    QCOMPARE(r.parts.at(0), qMakePair(QStringLiteral("operation"), QStringLiteral("get_site_info")));
    QCOMPARE(r.parts.at(1), qMakePair(QStringLiteral("username"), QStringLiteral("other")));
    QCOMPARE(r.parts.at(2), qMakePair(QStringLiteral("password"), QStringLiteral("otherpw")));
    QCOMPARE(r.parts.at(3), qMakePair(QStringLiteral("id_installation"), QStringLiteral("42")));
    QCOMPARE(r.partTypes, (QStringList{QString(), QStringLiteral("text"), QStringLiteral("password"),
                                       QStringLiteral("text")}));
    // The given account was used; the stored login is untouched.
    QVERIFY(NorvaCloudClient::IsUserLoggedIn());
    QCOMPARE(NorvaCloudClient::GetLoggedUserName(), QStringLiteral("stored"));
}

void tst_norvacloudclient::siteInfoResults_data()
{
    QTest::addColumn<QJsonObject>("behaviour");
    // 1 is a complete record, 2 wrong credentials or an unexpected status, 3 an unknown site, 4 a
    // document that can't be read to the end, 5 no internet and 6 a network error.
    QTest::addColumn<int>("result");
    // The record after the call, from one that held "old" in every text and 9 as its number.
    QTest::addColumn<QStringList>("fields"); // id, name, description, country, city, zipcode, street
    QTest::addColumn<uint>("siteId");
    const QString info = QStringLiteral("get_site_info");
    const QStringList old{"old", "old", "old", "old", "old", "old", "old"};
    // Puts the given elements inside Site in an otherwise complete document, so a row varies only
    // what Site holds.
    auto doc = [](const QString& site) {
        return QStringLiteral("<?xml version=\"1.0\"?><SiteReport><GeneralInfo><Site>%1</Site></GeneralInfo>"
                              "</SiteReport>")
            .arg(site);
    };
    // Extra after Street is ignored: the result is still 1. The leading zeros of the Id tell the
    // text member, which keeps "0042", from the number, which becomes 42.
    const QString full = QStringLiteral("<Id>0042</Id><Name>N</Name><Description>D</Description>"
                                        "<Country>C</Country><City>T</City><ZipCode>Z</ZipCode>"
                                        "<Street>S</Street><Extra>x</Extra>");
    const QStringList filled{"0042", "N", "D", "C", "T", "Z", "S"};
    QTest::newRow("site document, Id 0042") << QJsonObject{{info, answer(doc(full))}} << 1 << filled << 42u;
    QTest::newRow("comments and blanks between elements")
        << QJsonObject{{info, answer(QStringLiteral("<SiteReport>\n <!-- c -->\n <GeneralInfo> <Site> ") + full +
                                     QStringLiteral(" </Site></GeneralInfo></SiteReport>"))}}
        << 1 << filled << 42u;
    // An Id that is no number does not fail the call: the text is kept as "A1" and the number
    // becomes 0.
    QTest::newRow("Id A1") << QJsonObject{{info, answer(doc(QString(full).replace("0042", "A1")))}} << 1
                           << QStringList{"A1", "N", "D", "C", "T", "Z", "S"} << 0u;
    // Fields are stored as they are read, so a failed call can leave a mixed record: five new
    // texts and the number 7, with zipcode and street still "old".
    QTest::newRow("stops after City")
        << QJsonObject{{info, answer(doc(QStringLiteral("<Id>7</Id><Name>N</Name><Description>D</Description>"
                                                        "<Country>C</Country><City>T</City>")))}}
        << 4 << QStringList{"7", "N", "D", "C", "T", "old", "old"} << 7u;
    // The order of the elements matters. With Name where Id is expected, reading stops at once and
    // nothing is stored, not even the Id that follows.
    QTest::newRow("Name first") << QJsonObject{{info, answer(doc(QStringLiteral("<Name>N</Name><Id>7</Id>")))}} << 4
                                << old << 9u;
    // Opening and closing tags both change, so the document stays well formed and the case of the
    // root's name alone causes the 4.
    QTest::newRow("lower-case root")
        << QJsonObject{{info, answer(QString(doc(full)).replace("SiteReport", "sitereport"))}} << 4 << old << 9u;
    QTest::newRow("empty body") << QJsonObject{{info, answer(QString())}} << 4 << old << 9u;
    // The Id element ends at character 65 (21 + 12 + 13 + 6 + 13), so a cut at 70 falls in the
    // Name tag after it. The Id is already stored by then; the other fields keep "old".
    QTest::newRow("truncated inside Name")
        << QJsonObject{{info, QJsonObject{{QStringLiteral("body"), doc(full)}, {QStringLiteral("truncate"), 70}}}}
        << 4 << QStringList{"0042", "old", "old", "old", "old", "old", "old"} << 42u;
    // The same document without the declaration gives 1 in the first row, so the refusal is due to
    // the declaration, and it comes before any field is stored.
    QTest::newRow("document type declaration refused")
        << QJsonObject{{info, QJsonObject{{QStringLiteral("body"), doc(full)}, {QStringLiteral("dtd"), true}}}} << 4
        << old << 9u;
    QTest::newRow("unknown site")
        << QJsonObject{{info, answer(QStringLiteral("ko\nERROR WRONG ID INSTALLATION"))}} << 3 << old << 9u;
    QTest::newRow("unknown site wins over wrong credentials")
        << QJsonObject{{info, answer(QStringLiteral("ERROR WRONG USERNAME OR PASSWORD ko ERROR WRONG ID INSTALLATION"))}}
        << 3 << old << 9u;
    QTest::newRow("wrong credentials")
        << QJsonObject{{info, answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))}} << 2 << old << 9u;
    // An error status is a network error to the HTTP layer; a redirect is only a status.
    QTest::newRow("server error") << QJsonObject{{info, answer(doc(full), 500)}} << 6 << old << 9u;
    // A redirect gives the same 2 as wrong credentials, and so does a silent service, so this code
    // alone does not prove that the account is wrong.
    QTest::newRow("redirect") << QJsonObject{{info, answer(doc(full), 302)}} << 2 << old << 9u;
    QTest::newRow("no internet") << QJsonObject{{QStringLiteral("get"), answer(QString())}, {info, answer(doc(full))}}
                                 << 5 << old << 9u;
    // The service's own answers.
    QTest::newRow("service: unknown site")
        << QJsonObject{{info, QJsonObject{{QStringLiteral("sites"), QJsonObject{{QStringLiteral("43"), QJsonObject()}}}}}}
        << 3 << old << 9u;
}

void tst_norvacloudclient::siteInfoResults()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(int, result);
    QFETCH(QStringList, fields);
    QFETCH(uint, siteId);
    QVERIFY(m_cloud.setBehaviour(behaviour));
    NorvaCloudClient client;
    const QString o = QStringLiteral("old");
    // Filled by position: the number first, then seven texts. A member added to or moved within
    // the record has to be followed here.
    tz_cloud_siteinfo_typedef r{9, o, o, o, o, o, o, o};
    QCOMPARE(int(client.GetSiteInfoFromSiteID(QStringLiteral("u"), QStringLiteral("p"), 42, r)), result);
    // The order must be that of the "fields" column; an exchanged pair would compare the wrong
    // texts.
    QCOMPARE((QStringList{r.id, r.name, r.description, r.country, r.city, r.zipcode, r.street}), fields);
    QCOMPARE(uint(r.site_id), siteId);
}

void tst_norvacloudclient::productList_data()
{
    // "list" is the buffer after the call, with "kept" meaning that it was not written. "fetches"
    // is how many product requests must have reached the peer.
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("fetches");
    const QString products = QStringLiteral("products");
    const QString body = QStringLiteral("<Products><Product><Model>8107</Model><Version>1.2.3</Version></Product>"
                                        "</Products>");
    QTest::newRow("list") << QJsonObject{{products, answer(body)}} << true << body.toLatin1() << 1;
    // The client does not look into the list: any body under a good status is a success, and
    // checking it is left to the caller.
    QTest::newRow("any body is handed over") << QJsonObject{{products, answer(QStringLiteral("junk"))}} << true
                                             << QByteArray("junk") << 1;
    QTest::newRow("not found") << QJsonObject{{products, answer(body, 404)}} << false << QByteArray("kept") << 1;
    // The internet test comes first here too, so the list is not even asked for.
    QTest::newRow("no internet") << QJsonObject{{QStringLiteral("get"), answer(QString())}, {products, answer(body)}}
                                 << false << QByteArray("kept") << 0;
}

void tst_norvacloudclient::productList()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(bool, result);
    QFETCH(QByteArray, list);
    QFETCH(int, fetches);
    QVERIFY(m_cloud.setBehaviour(behaviour));
    NorvaCloudClient client;
    QByteArray got = "kept";
    QCOMPARE(client.CheckUpdatedSoftwareVersions(got), result);
    QCOMPARE(got, list);
    const QList<CloudPeerProcess::Request> r = m_cloud.requests(QStringLiteral("products"));
    QCOMPARE(r.size(), fetches);
    // Without a fetch the list is empty and first() must not be called.
    if (fetches)
        QCOMPARE(r.first().path, QStringLiteral("/wizard-installer-products"));
}

void tst_norvacloudclient::untrustedCertificateIsRefused()
{
    // Without the test CA among the trusted certificates the peer's certificate is refused.
    NorvaCloudClient::setExtraCaCertificates({});
    // The peer would accept the login, so any code but 1 below comes from the refused certificate.
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))}});
    {
        NorvaCloudClient client;
        // Said as such, not as a missing internet connection.
        QCOMPARE(int(client.LoginToServer(QStringLiteral("u"), QStringLiteral("p"))), 5);
        QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
        // Only the login has a code of its own for this. The removal gives 7 and the site
        // information 5, the same codes they give without internet.
        QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), 7);
        QByteArray reply = "untouched";
        // The upload makes no internet test, so it meets the certificate at the service itself and
        // ends in the general error, with the buffer unwritten.
        QCOMPARE(int(client.UploadSiteReport(QByteArrayLiteral("<SiteReport/>"), reply)), 5);
        QCOMPARE(reply, QByteArray("untouched"));
        tz_cloud_siteinfo_typedef site;
        QCOMPARE(int(client.GetSiteInfoFromSiteID(QStringLiteral("u"), QStringLiteral("p"), 1, site)), 5);
        QVERIFY(!client.CheckUpdatedSoftwareVersions(reply));
    }
    // The certificate is refused during the TLS handshake, before any HTTP request is sent, so the
    // peer has nothing on record.
    QCOMPARE(m_cloud.requests().size(), 0);
}

// The internet test page answers; the service itself presents a certificate nobody trusts.
void tst_norvacloudclient::serviceCertificateRefusedAfterTheInternetTest()
{
    // A second peer plays the service while m_cloud goes on serving the internet page, so the two
    // steps of a login meet different certificates.
    CloudPeerProcess service;
    QVERIFY2(service.start(), qPrintable(service.errorString()));
    QVERIFY2(service.restartWithUntrustedCertificate(), qPrintable(service.errorString()));
    const QString ownHost = QStringLiteral("%1:%2").arg(m_cloud.address()).arg(m_cloud.port());
    AppSettings settings;
    settings.SetValue(QString::fromLatin1(APP_SETTING__INTERNET_CHECK_URL),
                      QStringLiteral("https://%1/internet-check").arg(ownHost));
    // Trusts the CA of m_cloud, so that the internet test passes and the login gets as far as the
    // certificate of the second peer.
    NorvaCloudClient::setExtraCaCertificates(QSslCertificate::fromPath(m_cloud.caCertificatePath()));
    // Kept for later and not compared on the spot: a failed QCOMPARE leaves the function at once,
    // and the settings would then still point at the second peer for the tests that follow.
    int result = 0;
    {
        NorvaCloudClient client;
        result = client.LoginToServer(QStringLiteral("u"), QStringLiteral("p"));
    }
    // Read while the second peer is still running, then checked after the settings are back.
    const int serviceRequests = service.requests().size();
    service.stop();
    // Points the service back at m_cloud, which init() would not do. The internet page was already
    // set to m_cloud above.
    settings.SetValue(QString::fromLatin1(APP_SETTING__NORVA_CLOUD_SERVICE_HOST), ownHost);
    NorvaCloudClient::setExtraCaCertificates(QSslCertificate::fromPath(m_cloud.caCertificatePath()));
    QCOMPARE(result, 5);
    QVERIFY(!NorvaCloudClient::IsUserLoggedIn());
    // One GET proves that the internet test went through, so the 5 comes from the service's
    // certificate; the 0 below proves that no credentials were sent to it.
    QCOMPARE(m_cloud.requests(QStringLiteral("GET")).size(), 1);
    QCOMPARE(serviceRequests, 0);
}

void tst_norvacloudclient::unconfiguredServiceSendsNothing_data()
{
    // The setting that is emptied for the row. Either one missing is enough to stop every call
    // that starts with the internet test.
    QTest::addColumn<QString>("key");
    QTest::newRow("no service host") << QString::fromLatin1(APP_SETTING__NORVA_CLOUD_SERVICE_HOST);
    QTest::newRow("no internet-check page") << QString::fromLatin1(APP_SETTING__INTERNET_CHECK_URL);
}

void tst_norvacloudclient::unconfiguredServiceSendsNothing()
{
    QFETCH(QString, key);
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ok"))}});
    AppSettings settings;
    // The value belongs to the running peer and later tests need it, so it is kept and written
    // back after the calls.
    const QString kept = settings.GetValue(key);
    settings.SetValue(key, QString());
    {
        NorvaCloudClient client;
        // A missing setting is reported as no internet: 3 for the login, 7 for the removal, 5 for
        // the site information and false for the list.
        QCOMPARE(int(client.LoginToServer(QStringLiteral("u"), QStringLiteral("p"))), 3);
        QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), 7);
        tz_cloud_siteinfo_typedef site;
        QCOMPARE(int(client.GetSiteInfoFromSiteID(QStringLiteral("u"), QStringLiteral("p"), 1, site)), 5);
        QByteArray list;
        QVERIFY(!client.CheckUpdatedSoftwareVersions(list));
        // The upload does not use the internet page. With only that page missing it would be sent,
        // and the count of 0 at the end would fail.
        if (key == QLatin1String(APP_SETTING__NORVA_CLOUD_SERVICE_HOST)) {
            QByteArray reply;
            QCOMPARE(int(client.UploadSiteReport(QByteArrayLiteral("<SiteReport/>"), reply)), 5);
        }
    }
    settings.SetValue(key, kept);
    QCOMPARE(m_cloud.requests().size(), 0);
}

void tst_norvacloudclient::credentialsNeverReachTheDebugOutput()
{
    // Distinctive enough not to turn up in a log line by chance, so a match below means that it
    // was really written there.
    const QString password = QStringLiteral("Pw-9f3c71");
    m_cloud.setBehaviour({{QStringLiteral("login"), answer(QStringLiteral("ko\nERROR WRONG USERNAME OR PASSWORD"))},
                          {QStringLiteral("delete_device"), answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"), 500)}});
    NorvaCloudClient client;
    // A refused login, an accepted one, a removal, a site information call and an upload follow.
    // The log is not cleared between them, so the check at the end covers all five.
    QCOMPARE(int(client.LoginToServer(QStringLiteral("u"), password)), 2);
    QVERIFY(loginAs(QStringLiteral("u"), password));
    // Set again because loginAs() has put its own behaviour in place.
    m_cloud.setBehaviour({{QStringLiteral("delete_device"), answer(QStringLiteral("ko\nERROR WRONG ID DEVICE"), 500)}});
    QCOMPARE(int(client.RemoveDeviceFromServer(QStringLiteral("UC01"))), 9);
    // Answers are not logged either: a service may echo what it was sent.
    m_cloud.setBehaviour({{QStringLiteral("get_site_info"), answer(QStringLiteral("echo ") + password, 500)},
                          {QStringLiteral("upload"), answer(QStringLiteral("echo ") + password, 500)}});
    tz_cloud_siteinfo_typedef site;
    QCOMPARE(int(client.GetSiteInfoFromSiteID(QStringLiteral("u"), password, 1, site)), 6);
    QByteArray reply;
    // The report itself is the password here, so logging what is uploaded would be caught, just as
    // logging the echoed answer would.
    QCOMPARE(int(client.UploadSiteReport(password.toLatin1(), reply)), 5);
    const QStringList logLines = m_log->lines();
    // With an empty log the loop below would pass without checking anything; this proves that the
    // capture was working.
    QVERIFY(!logLines.isEmpty());
    for (const QString& line : qAsConst(logLines))
        QVERIFY2(!line.contains(password), qPrintable(line));
}

void tst_norvacloudclient::testServerUpload_data()
{
    // "trusted" says whether the peer's CA is accepted, "sent" whether a request must reach the
    // peer. The call hands back no code, so the log and the peer's record are all there is to
    // check.
    QTest::addColumn<QString>("setting"); // "%1": the peer's host and port
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("sent");
    QTest::newRow("sent") << "%1" << answer(QStringLiteral("received")) << true << true;
    // The scheme in the setting is dropped: the peer speaks only HTTPS, and the request must still
    // arrive.
    QTest::newRow("an http address still goes by HTTPS")
        << "http://%1" << answer(QStringLiteral("received")) << true << true;
    QTest::newRow("an error status") << "%1" << answer(QStringLiteral("no"), 500) << true << true;
    // One request and no second try. The client logs the same end line as after a good upload, so
    // the row is checked like the first one.
    QTest::newRow("dropped connection: sent once")
        << "%1" << QJsonObject{{QStringLiteral("drop"), true}} << true << true;
    QTest::newRow("no test server set") << "" << answer(QStringLiteral("received")) << true << false;
    QTest::newRow("untrusted certificate") << "%1" << answer(QStringLiteral("received")) << false << false;
}

// The report file goes to the test server alone, in one file part, and the call does not wait.
void tst_norvacloudclient::testServerUpload()
{
    QFETCH(QString, setting);
    // This local hides the answer() helper for the rest of the function.
    QFETCH(QJsonObject, answer);
    QFETCH(bool, trusted);
    QFETCH(bool, sent);
    // The upload goes on after the call returns, so the directory and the client are both locals
    // that live until the waiting below is over.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.xml"));
    {
        // The inner block closes the file, which writes it out before the client reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The byte 0xE8 followed by "<" is not valid UTF-8, so it arrives unchanged only if the
        // file is sent as raw bytes.
        f.write("<SiteReport>caff\xe8</SiteReport>\n");
    }
    QVERIFY(m_cloud.setBehaviour({{QStringLiteral("test_upload"), answer}}));
    if (!trusted)
        NorvaCloudClient::setExtraCaCertificates({});
    AppSettings settings;
    const QString key = QString::fromLatin1(APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST);
    settings.SetValue(key, setting.arg(QStringLiteral("%1:%2").arg(m_cloud.address()).arg(m_cloud.port())));
    NorvaCloudClient client;
    client.UploadSiteReport_ToTestServer(path);
    // Cleared while the upload may still be running, so the client has to take the address before
    // the call returns. Doing it before the checks also keeps a failed one from leaving the
    // setting behind.
    settings.SetValue(key, QString());
    if (sent) {
        // Runs the event loop until the line appears, for at most 20 seconds. contains() on the
        // list compares whole lines, so a changed wording of this message in the client would make
        // the wait run out.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_log->lines().contains(QStringLiteral("NorvaCloudClient::OnPost_UploadDone")), 20000);
    } else if (!trusted) {
        QTRY_VERIFY_WITH_TIMEOUT(m_log->lines().contains(QStringLiteral("NorvaCloudClient::OnPost_Error")),
                                 20000);
    } else {
        // Checked without waiting: with no server set, the client logs this line before the call
        // returns.
        QVERIFY(m_log->lines().contains(
            QStringLiteral("NorvaCloudClient::UploadSiteReport_ToTestServer NO TEST SERVER")));
        // Gives a request that should not exist 300 ms to show up before it is counted.
        QTest::qWait(300);
    }
    // All requests and not those of one operation, so a size of 1 also rules out an internet test
    // before the upload.
    const QList<CloudPeerProcess::Request> requests = m_cloud.requests();
    QCOMPARE(requests.size(), sent ? 1 : 0);
    if (!sent)
        return;
    const CloudPeerProcess::Request& r = requests.first();
    QCOMPARE(r.method, QStringLiteral("POST"));
    QCOMPARE(r.path, QStringLiteral("/service.php"));
    // Unlike an upload to the service, this one has no "operation" part; the file is the only
    // part.
    QCOMPARE(r.operation, QString());
    QCOMPARE(r.parts.size(), 1);
    QCOMPARE(r.parts.first(), qMakePair(QStringLiteral("fileToUpload"),
                                        QString::fromLatin1("<SiteReport>caff\xe8</SiteReport>\n")));
    QCOMPARE(r.partFileNames, QStringList{QStringLiteral("Report.xml")});
    QCOMPARE(r.partTypes, QStringList{QStringLiteral("text/plain")});
}

void tst_norvacloudclient::resultTexts_data()
{
    // Chooses between two sets of codes that must not be mixed: 5 is an unverified certificate for
    // a login but the general error for the client's other operations.
    QTest::addColumn<bool>("login");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("login 1") << true << 1 << "Verified Credentials!";
    QTest::newRow("login 2") << true << 2 << "Wrong Username Or Password!";
    QTest::newRow("login 3") << true << 3 << "No Internet Connection!";
    QTest::newRow("login 4") << true << 4 << "Norva Cloud Login General Error!";
    // A code outside the known ones gives a fixed error text and not an empty string; 0 and 6 are
    // the neighbours just below and above the login's range.
    QTest::newRow("login 0") << true << 0 << "Operation__Login_EsitMessage ERROR";
    QTest::newRow("login 5") << true << 5 << "Certificate Not Verified!";
    QTest::newRow("login 6") << true << 6 << "Operation__Login_EsitMessage ERROR";
    QTest::newRow("client 0") << false << 0 << "Operation__RemoveDevice_EsitMessage ERROR";
    QTest::newRow("client 1") << false << 1 << "Norva Cloud Client: Idle";
    QTest::newRow("client 2") << false << 2 << "Norva Cloud Client: Upload Started!";
    // A gap inside the range: 2 and 4 have texts, 3 does not.
    QTest::newRow("client 3") << false << 3 << "Operation__RemoveDevice_EsitMessage ERROR";
    QTest::newRow("client 4") << false << 4 << "Norva Cloud Client: Operation Done!";
    QTest::newRow("client 5") << false << 5 << "Norva Cloud Client: General Error";
    QTest::newRow("client 6") << false << 6 << "Norva Cloud Client: Timeout Error";
    QTest::newRow("client 7") << false << 7 << "Norva Cloud Client: No Internet Error";
    QTest::newRow("client 8") << false << 8 << "Norva Cloud Client: Wrong Credentials Error";
    QTest::newRow("client 9") << false << 9 << "Norva Cloud Client: Wrong Device Code Error";
    QTest::newRow("client 10") << false << 10 << "Operation__RemoveDevice_EsitMessage ERROR";
    // The largest value an unsigned char can hold.
    QTest::newRow("client 255") << false << 255 << "Operation__RemoveDevice_EsitMessage ERROR";
}

void tst_norvacloudclient::resultTexts()
{
    QFETCH(bool, login);
    QFETCH(int, code);
    QFETCH(QString, text);
    // The functions take an unsigned char, while the table holds ints. Rows must stay within 0 to
    // 255; 256 would wrap to 0 and test the wrong code.
    const unsigned char c = static_cast<unsigned char>(code);
    QCOMPARE(login ? NorvaCloudClient::Operation__Login_EsitMessage(c)
                   : NorvaCloudClient::Operation__RemoveDevice_EsitMessage(c),
             text);
}

// The class is defined in a .cpp file, so its moc output has to be included after it, as below;
// without that the program does not link.
QTEST_MAIN(tst_norvacloudclient)
#include "tst_norvacloudclient.moc"
