#include "common/cloudpeerprocess.h"
#include "common/debuglogcapture.h"
#include "common/queuedsignalspy.h"

#include "cloud/norvaupdate.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMutex>
#include <QtTest>

namespace {

QJsonObject products(const QString& body, int status = 200)
{
    return QJsonObject{{QStringLiteral("products"),
                        QJsonObject{{QStringLiteral("body"), body}, {QStringLiteral("status"), status}}}};
}

using Rows = QVector<norva_update__product_last_version_row>;

QString rowsText(const Rows& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << QStringLiteral("%1 %2.%3.%4").arg(r.product_name).arg(r.version_major).arg(r.version_minor)
                   .arg(r.version_patch);
    return out.join(QLatin1Char('|'));
}

} // namespace

Q_DECLARE_METATYPE(Rows)

// The software-version check: the product list as the service publishes it, read entry by entry;
// the rows the main window receives; the retries while the service cannot be reached.
class tst_norvaupdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void parse_data();
    void parse();
    void check_data();
    void check();
    void retriesEvery4000msUntilAnswered();

private:
    CloudPeerProcess m_cloud;
    std::unique_ptr<DebugLogCapture> m_log;
};

void tst_norvaupdate::initTestCase()
{
    qRegisterMetaType<Rows>("QVector<norva_update__product_last_version_row>");
    QVERIFY2(m_cloud.start(), qPrintable(m_cloud.errorString()));
    m_log = std::make_unique<DebugLogCapture>();
}

void tst_norvaupdate::cleanupTestCase()
{
    m_log.reset();
    m_cloud.stop();
}

void tst_norvaupdate::init()
{
    m_cloud.clearRequests();
    m_log->clear();
}

void tst_norvaupdate::parse_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("versions");
    QTest::newRow("two products")
        << QByteArray("<?xml version=\"1.0\"?><Products><Product><Model>8107</Model><Version>2.1.0</Version>"
                      "</Product><Product><Model>Lumaq Revura</Model><Version>2.9.0</Version></Product></Products>")
        << true << QStringList{"8107", "Lumaq Revura"} << QStringList{"2.1.0", "2.9.0"};
    QTest::newRow("lower-case root") << QByteArray("<products><Product><Model>8107</Model><Version>1.0.0</Version>"
                                                   "</Product></products>")
                                     << false << QStringList() << QStringList();
    QTest::newRow("no product") << QByteArray("<Products/>") << true << QStringList() << QStringList();
    QTest::newRow("version before model")
        << QByteArray("<Products><Product><Version>1.2.3</Version><Model>8113</Model></Product></Products>") << true
        << QStringList{"8113"} << QStringList{"1.2.3"};
    QTest::newRow("model, version, model: two entries")
        << QByteArray("<Products><Product><Model>8113</Model><Version>1.2.3</Version><Model>8114</Model>"
                      "</Product></Products>")
        << true << QStringList{"8113", "8114"} << QStringList{"1.2.3", "1.2.3"};
    QTest::newRow("no version: none") << QByteArray("<Products><Product><Model>8113</Model></Product></Products>")
                                      << true << QStringList() << QStringList();
    QTest::newRow("other children skipped")
        << QByteArray("<Products><Notice><Model>8101</Model><Version>9.9.9</Version></Notice><Product><Note>x</Note>"
                      "<Model>8101</Model><Version>1.0.1</Version></Product></Products>")
        << true << QStringList{"8101"} << QStringList{"1.0.1"};
    QTest::newRow("cut short: entries before stay")
        << QByteArray("<Products><Product><Model>8101</Model><Version>1.0.1</Version></Product><Product><Model>81")
        << true << QStringList{"8101"} << QStringList{"1.0.1"};
    QTest::newRow("elements inside a model end the reading")
        << QByteArray("<Products><Product><Model>8101</Model><Version>1.0.1</Version></Product><Product><Model><b/>"
                      "</Model><Version>1.0.0</Version></Product></Products>")
        << true << QStringList{"8101"} << QStringList{"1.0.1"};
    QTest::newRow("document type declaration refused")
        << QByteArray("<!DOCTYPE Products [<!ENTITY v \"1.0.0\">]><Products><Product><Model>8101</Model>"
                      "<Version>&v;</Version></Product></Products>")
        << false << QStringList() << QStringList();
}

void tst_norvaupdate::parse()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, result);
    QFETCH(QStringList, models);
    QFETCH(QStringList, versions);
    QStringList m{"stale"};
    QStringList v{"stale"};
    quint32 count = 99;
    QCOMPARE(NorvaUpdate::ParseProductList(document, m, v, count), result);
    QCOMPARE(m, models);
    QCOMPARE(v, versions);
    QCOMPARE(int(count), models.size());
}

void tst_norvaupdate::check_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("rows"); // product major.minor.patch, joined by "|"
    QTest::addColumn<QStringList>("debugLines");
    auto product = [](const char* model, const char* version) {
        return QStringLiteral("<Product><Model>%1</Model><Version>%2</Version></Product>")
            .arg(QLatin1String(model), QLatin1String(version));
    };
    QTest::newRow("every known product")
        << QStringLiteral("<Products>") + product("8107", "1.0.0") + product("8113", "1.0.1") +
               product("8102", "1.2.3") + product("8114", "1.0.3") + product("8127", "1.0.4") +
               product("8115", "1.0.5") + product("8118", "1.0.6") + product("8128", "1.0.7") +
               product("Lumaq Revura", "2.9.0") + product("8117", "1.0.9") + product("8116", "1.1.0") +
               product("8109", "1.1.1") + product("8101", "1.1.2") + product("8106", "255.0.13") +
               QStringLiteral("</Products>")
        << QStringLiteral("8107 1.0.0|8113 1.0.1|8102V 1.2.3|8114 1.0.3|8127 1.0.4|8115 1.0.5|8118 1.0.6|"
                          "8128 1.0.7|Lumaq Revura 2.9.0|8117 1.0.9|8116 1.1.0|8109 1.1.1|8101 1.1.2|8106V 255.0.13")
        << QStringList();
    QTest::newRow("bad versions, other products, unknown models")
        << QStringLiteral("<Products>") + product("8107", "1.2") + product("8113", "1.256.0") +
               product("8129A-R3", "1.0.0") + product("8155", "1.0.0") + product("8199", "1.0.0") +
               product("8107", "2.0.0") + product("8107", "2.0.1") + product("8102V", "1.0.0") +
               QStringLiteral("</Products>")
        << QStringLiteral("8107 2.0.0|8107 2.0.1")
        << QStringList{"VERSIONE SW ERRATA", "VERSIONE SW ERRATA", "MODELLO NON SUPPORTATO:  8199",
                       "MODELLO NON SUPPORTATO:  8102V"};
    QTest::newRow("empty list gives an empty signal") << QStringLiteral("<Products></Products>") << QString()
                                                      << QStringList();
}

void tst_norvaupdate::check()
{
    QFETCH(QString, list);
    QFETCH(QString, rows);
    QFETCH(QStringList, debugLines);
    QVERIFY(m_cloud.setBehaviour(products(list)));
    NorvaUpdate update;
    // Emitted in the update's thread: recorded in this one.
    QueuedSignalSpy spy(&update, &NorvaUpdate::NorvaUpdate__CurrentSwVersionsReceivedFromServer);
    QVERIFY(spy.wait(10000));
    update.stopThread();
    QCoreApplication::sendPostedEvents(&spy, QEvent::MetaCall); // any emission still queued
    QCOMPARE(spy.count(), 1);
    QCOMPARE(rowsText(spy.first().first().value<Rows>()), rows);
    QCOMPARE(m_cloud.requests(QStringLiteral("products")).size(), 1);
    const QStringList logLines = m_log->lines();
    QStringList got;
    for (const QString& line : qAsConst(logLines)) {
        if (line.startsWith(QLatin1String("VERSIONE")) || line.startsWith(QLatin1String("MODELLO")))
            got << line;
    }
    QCOMPARE(got, debugLines);
}

void tst_norvaupdate::retriesEvery4000msUntilAnswered()
{
    // Unreachable (an error status) twice, then a list whose root is wrong: no signal, and the
    // answered check is the last one.
    QVERIFY(m_cloud.setBehaviour(products(QStringLiteral("down"), 503)));
    NorvaUpdate update;
    QElapsedTimer clock;
    clock.start();
    while (m_cloud.requests(QStringLiteral("products")).size() < 2 && clock.elapsed() < 15000)
        QTest::qWait(50);
    QCOMPARE(m_cloud.requests(QStringLiteral("products")).size(), 2);
    // The first check after 200 ms, the second 4000 ms after the first had failed.
    QVERIFY2(clock.elapsed() >= NorvaUpdate::RetryIntervalMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(m_cloud.setBehaviour(products(QStringLiteral("<products/>"))));
    QueuedSignalSpy spy(&update, &NorvaUpdate::NorvaUpdate__CurrentSwVersionsReceivedFromServer);
    while (m_cloud.requests(QStringLiteral("products")).size() < 3 && clock.elapsed() < 15000)
        QTest::qWait(50);
    QTest::qWait(NorvaUpdate::RetryIntervalMs + 1000);
    update.stopThread();
    QCoreApplication::sendPostedEvents(&spy, QEvent::MetaCall);
    const QList<CloudPeerProcess::Request> fetches = m_cloud.requests(QStringLiteral("products"));
    QCOMPARE(fetches.size(), 3);
    QCOMPARE(spy.count(), 0);
    const QStringList logLines = m_log->lines();
    QCOMPARE(logLines.count(QStringLiteral("NO ANSWER")), 2);
}

QTEST_MAIN(tst_norvaupdate)
#include "tst_norvaupdate.moc"
