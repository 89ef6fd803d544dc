#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "discoveryrig.h"

#include "network/norvanetwork.h"
#include "network/norvanetworktimer.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

// The request loop on a site of nine simulated devices with the program's real defaults, the
// keep-alive broadcasting meanwhile: an answer that comes before or during the wait must end the
// wait at once. Judged from the simulator's own trace of the datagrams (wall-clock times), as an
// independent peer sees the program: an answer the program sat on shows as a pause of at least the
// request's wait before the next request reaches the site.
class tst_norvanetwork_requestloop_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void answeredRequestsNeverWaitTheirFullTime_data();
    void answeredRequestsNeverWaitTheirFullTime();

private:
    struct Target
    {
        unsigned short id;
        QString address;
        int blocks;
    };
    QTemporaryDir m_dir;
    QString m_trace;
    DeviceSimProcess m_sim;
    DiscoveryRig m_rig;
    QVector<Target> m_targets;
};

namespace {

struct TraceLine
{
    int ms = 0; // since midnight
    QString text;
};

QVector<TraceLine> readTrace(const QString& path, qint64 from)
{
    QVector<TraceLine> lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
        return lines;
    const QRegularExpression line(QStringLiteral(R"(^(\d\d:\d\d:\d\d\.\d\d\d) dev\d+ +\d+ (.*)$)"));
    while (!f.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(f.readLine()).trimmed());
        if (!m.hasMatch())
            continue;
        const QTime t = QTime::fromString(m.captured(1), QStringLiteral("HH:mm:ss.zzz"));
        lines.append({t.msecsSinceStartOfDay(), m.captured(2)});
    }
    return lines;
}

} // namespace

void tst_norvanetwork_requestloop_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    QVERIFY(m_dir.isValid());
    m_trace = m_dir.filePath(QStringLiteral("site-trace.log"));

    // Image sizes 1, 8, 32 and 128 blocks; the 8116 waits 1000 ms per block, the others 100 ms.
    const QStringList models{QStringLiteral("8128"), QStringLiteral("8127"),  QStringLiteral("8107"),
                             QStringLiteral("8113"), QStringLiteral("8102V"), QStringLiteral("8118"),
                             QStringLiteral("8109"), QStringLiteral("8101"),  QStringLiteral("8116")};
    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.traceFile = m_trace;
    for (int i = 0; i < models.size(); ++i) {
        o.devices << DeviceSimProcess::device(
            models[i], 20 + i, QStringLiteral("172.20.3.%1").arg(10 + i),
            {QStringLiteral("mac=02:00:00:00:07:%1").arg(i + 1, 2, 16, QLatin1Char('0'))});
    }
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));

    QString error;
    DiscoveryRig::Options r = DiscoveryRig::siteOptions();
    r.delayScale = 1.0; // a retry then pauses its real 100 ms
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
    QString errorText;
    QVERIFY2(m_rig.discover(1, {}, false, false, &errorText, 120000), qPrintable(errorText));
    QCOMPARE(m_rig.devices.GetDeviceList()->size(), models.size());
    for (int i = 0; i < models.size(); ++i) {
        const NorvaDevice d = m_rig.devices.GetDeviceInfo(DiscoveryRig::simMac(m_sim, i));
        m_targets.append({d.DeviceID, d.ConfigurationIpAddress_Str, m_sim.image(i).size() / 1024});
    }
    // Keep-alive broadcasts go out from their own thread between the requests.
    QVERIFY(m_rig.timer->isConnected());
    m_rig.timer->setIntervalMs(5);
}

void tst_norvanetwork_requestloop_site::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_requestloop_site::answeredRequestsNeverWaitTheirFullTime_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("copies"); // of each answer

    QTest::newRow("each answer once") << QString() << 1;
    // The second copy may come after the next request has gone out: it answers the one before.
    QTest::newRow("each answer twice") << QStringLiteral("dup:576") << 2;
}

void tst_norvanetwork_requestloop_site::answeredRequestsNeverWaitTheirFullTime()
{
    QFETCH(QString, fault);
    QFETCH(int, copies);
    for (int i = 0; i < m_targets.size(); ++i) {
        QVERIFY(!m_sim.command(QStringLiteral("clearfaults %1").arg(i)).isEmpty());
        if (!fault.isEmpty())
            QVERIFY(!m_sim.command(QStringLiteral("fault %1 %2").arg(i).arg(fault)).isEmpty());
    }
    QVERIFY(m_sim.dump());
    const qint64 traceStart = QFileInfo(m_trace).size();

    int requests = 0;
    QStringList failures;
    NorvaNetwork* network = m_rig.network;
    const QVector<Target> targets = m_targets;
    QVERIFY(m_rig.runInNetworkThread(
        [&]() {
            QByteArray image(0x20000, '\0');
            for (int round = 0; round < 2; ++round) {
                for (const Target& t : targets) {
                    if (!network->ReadAllDeviceEEPROM(
                            t.id, t.address, reinterpret_cast<unsigned char*>(image.data()), false, 0))
                        failures << t.address;
                    requests += t.blocks;
                }
            }
        },
        120000));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char(' '))));
    QVERIFY(requests >= 300);
    QVERIFY(m_sim.dump()); // the trace is complete up to here

    // Each answer to the PC, then the next request from the PC (keep-alive broadcasts aside).
    const QString pc = QStringLiteral(" %1:%2").arg(SiteNetns::pcAddress()).arg(NorvaNetwork::DevicePort);
    const QVector<TraceLine> lines = readTrace(m_trace, traceStart);
    int answers = 0;
    int requestsSeen = 0;
    QStringList sat;
    int answerMs = -1;
    QString answer;
    for (const TraceLine& l : lines) {
        if (l.text.startsWith(QLatin1String("tx ")) && l.text.endsWith(pc)) {
            ++answers;
            answerMs = l.ms;
            answer = l.text;
        } else if (l.text.startsWith(QLatin1String("rx ")) && !l.text.startsWith(QLatin1String("rx 584 ")) &&
                   l.text.contains(QLatin1String(" from") + pc)) {
            ++requestsSeen;
            // 100 ms is the shortest wait of these requests, and the pause before a retry.
            if (answerMs >= 0 && l.ms - answerMs >= 100)
                sat << QStringLiteral("%1 ms after \"%2\", then \"%3\"")
                           .arg(l.ms - answerMs)
                           .arg(answer, l.text);
            answerMs = -1;
        }
    }
    QVERIFY2(sat.isEmpty(), qPrintable(QStringLiteral("%1 answered requests waited: ").arg(sat.size()) +
                                       sat.join(QStringLiteral("; "))));
    // No request was sent twice.
    QCOMPARE(requestsSeen, requests);
    QCOMPARE(answers, requests * copies);
}

QTEST_GUILESS_MAIN(tst_norvanetwork_requestloop_site)
#include "tst_norvanetwork_requestloop_site.moc"
