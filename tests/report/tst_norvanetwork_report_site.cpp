#include "reportsite.h"

#include "common/sitenetns.h"
#include "common/testtablefile.h"
#include "network/norvanetwork.h"
#include "registry/norvadevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

struct SiteDevice
{
    const char* model;
    int id;
    const char* description;
};

// Every model; the last 8107 stops answering in the middle of its image.
const SiteDevice Devices[] = {
    {"8107", 101, "Main gate"}, {"8109", 102, "Garage"},     {"8101", 103, "Side door"},
    {"8102V", 104, "Keypad A"}, {"8106V", 105, "Keypad B"},  {"8113", 201, "Flat 1"},
    {"8114", 202, "Flat 2"},    {"8115", 203, "Flat 3"},     {"8116", 204, "Flat 4"},
    {"8117", 205, "Flat 5"},    {"8118", 301, "Porter"},     {"8127", 401, "Hall module"},
    {"8128", 501, "Bridge"},    {"8107", 106, "Dead panel"},
};
constexpr int DeadPanel = 13;
constexpr int MissingFile = 6; // 8114: its cameras book is gone
constexpr int EmptyByFtp = 8;  // 8116: its intercoms book comes empty by FTP

QString mac(int index)
{
    return QStringLiteral("02:00:00:00:2E:%1").arg(index + 1, 2, 16, QLatin1Char('0')).toUpper();
}

QString address(int index)
{
    return QStringLiteral("172.20.1.%1").arg(10 + index);
}

// "600", "601xN" for each of `files` UDP reads of `chunks` chunks each.
QStringList udpReads(int files, int chunks)
{
    QStringList out;
    for (int i = 0; i < files; ++i)
        out << QStringLiteral("600")
            << (chunks == 1 ? QStringLiteral("601") : QStringLiteral("601x%1").arg(chunks));
    return out;
}

} // namespace

// The site report with the program's real defaults inside the site namespaces: a site of every
// model, files over UDP and (8116, 8117) FTP, one device failing at its image, one at a missing
// file and one at a file that the FTP road brings empty. What each device received, in order; the
// progress; the error report; the PDF read back with pdftotext.
class tst_norvanetwork_report_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wholeSite();

private:
    ReportSite m_site;
    QTemporaryDir m_files;
};

void tst_norvanetwork_report_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    registerReportDevicesMetaType();
    QVERIFY(m_files.isValid());
    // Users of the first 8107: one named, with a tag of its own.
    const QByteArray users =
        TestTableFile(44, 2).pokeU16Le(0, 2, 7).pokeText(0, 4, "ROSSI MARIO").pokeByte(0, 41, 1).bytes();
    const QString usersPath = m_files.filePath(QStringLiteral("users_table"));
    QFile f(usersPath);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(users) == users.size());
    f.close();

    ReportSite::Options o;
    o.siteTier = true;
    for (int i = 0; i < int(std::size(Devices)); ++i) {
        QStringList more{QStringLiteral("mac=") + mac(i),
                         QStringLiteral("desc=") + QLatin1String(Devices[i].description)};
        if (i == 0) // with an RFID reader, and users
            more << QStringLiteral("submodel=129") << QStringLiteral("file:users_table=") + usersPath;
        o.devices << DeviceSimProcess::device(QString::fromLatin1(Devices[i].model), Devices[i].id,
                                              address(i), more);
    }
    QString error;
    QVERIFY2(m_site.start(o, &error), qPrintable(error));
    QCOMPARE(m_site.rig.devices.GetDeviceList()->size(), int(std::size(Devices)));
    // The faults come after the discovery, which reads the door panels' images too.
    QVERIFY(!m_site.sim.command(QStringLiteral("fault %1 dropat:576:8192").arg(DeadPanel)).isEmpty());
    QVERIFY(!m_site.sim.command(QStringLiteral("fault %1 ftpempty:address_book__intercoms").arg(EmptyByFtp))
                 .isEmpty());
    QVERIFY(QFile::remove(
        QDir(m_site.sim.deviceFolder(MissingFile)).filePath(QStringLiteral("files/address_book__cameras"))));
}

void tst_norvanetwork_report_site::wholeSite()
{
    const uint32_t listed = m_site.rig.devices.GetDeviceCounter();
    QStringList ips;
    for (int i = 0; i < int(std::size(Devices)); ++i)
        ips << m_site.record(i).IpAddress_Str;
    m_site.mark();
    choice_report_typedef all;
    for (int b = 0; b < choice_report_typedef::Size; ++b)
        all.bytes()[b] = (b == 8 || b == 18 || b == 30) ? 0 : 1;
    QVERIFY(m_site.report(all, ReportDevices(), QString(), 600000));

    // What each device received, in order (keep-alives left out); the release goes to every one.
    QCOMPARE(m_site.received(11), (QStringList{"576x8", "523"}));
    QCOMPARE(m_site.received(12), QStringList{"523"});
    QCOMPARE(m_site.received(DeadPanel), (QStringList{"576x13", "523"})); // 8 blocks, then 5 tries of the 9th
    QCOMPARE(m_site.received(5),
             (QStringList{"576x32"} + udpReads(12, 1) + udpReads(3, 33) + QStringList{"523"}));
    // The refused open is asked five times, as every request.
    QCOMPARE(m_site.received(MissingFile),
             (QStringList{"576x32"} + udpReads(12, 1) + udpReads(1, 33) + QStringList{"600x5", "523"}));
    // The FTP road: one open (with the download announced) per file, the bytes by FTP.
    QCOMPARE(m_site.received(9), (QStringList{"576x128", "600x19", "523"}));
    QCOMPARE(m_site.received(EmptyByFtp), (QStringList{"576x128", "600x14", "523"}));
    QCOMPARE(m_site.opened(EmptyByFtp).last(), QStringLiteral("address_book__intercoms"));
    QCOMPARE(m_site.received(0),
             (QStringList{"576x32"} + udpReads(5, 1) + QStringList{"600", "601x7", "600", "601", "523"}));

    // Progress: the dialog opens over the listed devices, the plans count against the step total
    // (145, and 2 more for each of the 8116 and 8117 from their image on), then the PDF, then closed.
    const QVector<DiscoveryRig::Progress>& p = m_site.rig.progress;
    QVERIFY(p.size() > 10);
    QCOMPARE(p.first().maximum, listed);
    QCOMPARE(p.first().value, 0u);
    uint32_t last = 0;
    QList<uint32_t> maxima;
    for (int i = 1; i < p.size() - 2; ++i) {
        QCOMPARE(p.at(i).label, QStringLiteral("Creating Site Report.."));
        QVERIFY(p.at(i).value >= last);
        last = p.at(i).value;
        if (maxima.isEmpty() || maxima.last() != p.at(i).maximum)
            maxima << p.at(i).maximum;
    }
    QCOMPARE(maxima, (QList<uint32_t>{145, 147, 149}));
    QCOMPARE(p.at(p.size() - 2).label, QStringLiteral("Creation PDF..."));
    QCOMPARE(p.at(p.size() - 2).maximum, 100u);
    QVERIFY(!p.last().show);

    // The error report: the failed devices in run order (door panels, then intercoms).
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")),
             QStringLiteral("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE\n\n") +
                 QStringLiteral("106;%1;%2;Dead panel;TZ 8107\n").arg(ips.at(DeadPanel), mac(DeadPanel)) +
                 QStringLiteral("202;%1;%2;Flat 2;TZ 8114\n").arg(ips.at(MissingFile), mac(MissingFile)) +
                 QStringLiteral("204;%1;%2;Flat 4;TZ 8116\n").arg(ips.at(EmptyByFtp), mac(EmptyByFtp)));
    QCOMPARE(m_site.rig.messages.size(), 2);
    QCOMPARE(m_site.rig.messages.at(0).text, QStringLiteral("Report Creation Completed!\n "));
    QCOMPARE(m_site.rig.messages.at(1).kind, uchar(5));
    QCOMPARE(m_site.rig.devices.GetDeviceList()->size(), 0);

    // The PDF: every device read or failed, door panels before intercoms before the module, the
    // IP interface nowhere; the named user of the first 8107.
    const QString text = m_site.pdfText();
    QVERIFY2(!text.isNull(), "pdftotext failed");
    int previous = -1;
    for (const char* description : {"Main gate", "Garage", "Side door", "Keypad A", "Keypad B", "Flat 1",
                                    "Flat 3", "Flat 5", "Porter", "Hall module"}) {
        const int at = text.indexOf(QLatin1String(description));
        QVERIFY2(at > previous, description);
        previous = at;
    }
    for (int i : {DeadPanel, MissingFile, EmptyByFtp})
        QVERIFY2(text.contains(mac(i)), qPrintable(mac(i)));
    QVERIFY(!text.contains(QStringLiteral("Bridge")));
    QVERIFY(text.contains(QStringLiteral("ROSSI MARIO")));
    QVERIFY(text.contains(QStringLiteral("User ID: 7")));
}

QTEST_MAIN(tst_norvanetwork_report_site)
#include "tst_norvanetwork_report_site.moc"
