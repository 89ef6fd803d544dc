// The report object: font sizes and their settings file, the options record, the header, the
// template's life cycle, the device dispatch and the three ways of printing.
#include "dossierfixtures.h"

#include "common/debuglogcapture.h"
#include "common/plantedfiles.h"

#include "registry/norvadevices.h"
#include "sitedossier/reportsettings.h"
#include "sitedossier/screendpi.h"
#include "sitedossier/sitedossier.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DossierFixture;

// Takes whole dossiers through their steps in an application-data folder of the test's own.
// createHeader() applies the font factors and opens PDFCopy.xml, the device calls add rows,
// closeFile() ends the XML and leaves a copy as PDFCopy_1.xml, and Save() makes the PDF and
// deletes both. Tests that look at the XML read the copy after closeFile(). The folder and the DPI
// override are shared by the whole process, so init() and cleanup() reset them around each test
// and data row.
class tst_sitedossier_frame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingsFirstUse();
    void settingsRepairsEmptyFactor();
    void settingsKeepsOtherTexts();
    void settingsReadWhileAnotherHoldsTheLock_data();
    void settingsReadWhileAnotherHoldsTheLock();
    void fontSizes_data();
    void fontSizes();
    void dateText();
    void optionsRecord();
    void onlyDescriptions_data();
    void onlyDescriptions();
    void devicePresent();
    void version();
    void header();
    void dispatch_data();
    void dispatch();
    void cloudMark();
    void shortRawData();
    void templateLifeCycle();
    void templateCannotOpen();
    void printReportAfterCreateReport();
    void printFailureReported();
    void defaultConstructorThread();

private:
    static SiteDossier* newDossier(NorvaDevices* devices = nullptr);
    // Asked for at each use and not stored, because fontSizes() changes XDG_DATA_HOME in the
    // middle of a test and the path follows it.
    QString folder() const { return SiteDossier::ApplicationDataFolder(); }
    // Holds the isolated folders and the PDFs, and is removed together with the test object.
    QTemporaryDir m_dir;
};

// Folders and environment are set once, before the first dossier is built, and stay so for the
// run.
void tst_sitedossier_frame::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateFolders(m_dir);
    qputenv("LUMAQ_DELAY_SCALE", "0.01");
}

void tst_sitedossier_frame::init()
{
    // The font sizes depend on the screen's DPI, so it is fixed here; fontSizes() then puts in its
    // own values.
    ScreenDpi::setOverride(96);
    // Starts the test without a settings file or template. settingsFirstUse() needs the folder
    // itself to be absent.
    QDir(folder()).removeRecursively();
}

// Qt Test calls this after a failed check too, so it can undo what a test that returned early left
// behind.
void tst_sitedossier_frame::cleanup()
{
    ScreenDpi::setOverride(0);
    // templateCannotOpen() puts a plain file at this path and removes it as its last step, which a
    // failed check would skip. removeRecursively() in init() does not remove a plain file, and the
    // later tests could not create their folder.
    if (QFileInfo(folder()).isFile())
        QFile::remove(folder());
}

// Builds a dossier without raw data or file managers; the caller owns it. The registry is passed
// on as a pointer and should outlive the dossier.
SiteDossier* tst_sitedossier_frame::newDossier(NorvaDevices* devices)
{
    return new SiteDossier(devices, QList<QByteArray>(), QMap<unsigned short, NorvaDevice_FileManager*>(),
                           QByteArray());
}

// With neither folder nor file there, constructing ReportSettings makes both and writes the four
// default factors. They are read back through a separate QSettings, so the check is on the file
// and not on what the object remembers.
void tst_sitedossier_frame::settingsFirstUse()
{
    // Confirms the start condition from init(); with a folder left over, the check after the
    // constructor would prove nothing.
    QVERIFY(!QDir(folder()).exists());
    // Has to stand before the constructor, which prints the message. The test fails if the message
    // does not come.
    QTest::ignoreMessage(QtDebugMsg, "File ini report non trovato!");
    ReportSettings settings;
    QVERIFY(QDir(folder()).exists());
    QSettings file(folder() + QStringLiteral("/setting_pdf.ini"), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("FONT_BIG/value")).toString(), QStringLiteral("2.12"));
    QCOMPARE(file.value(QStringLiteral("FONT_MEDIUM/value")).toString(), QStringLiteral("0.682"));
    QCOMPARE(file.value(QStringLiteral("FONT_SMALL/value")).toString(), QStringLiteral("0.55"));
    QCOMPARE(file.value(QStringLiteral("FONT_MORE_SMALL/value")).toString(), QStringLiteral("0.48"));
    // A key outside the four factors gives an empty string, not a default.
    QCOMPARE(settings.GetValue(QStringLiteral("FONT_HUGE")), QString());
}

// An empty value counts as missing: FONT_SMALL gets its default 0.55, while the three filled
// factors keep the texts from the file.
void tst_sitedossier_frame::settingsRepairsEmptyFactor()
{
    QDir().mkpath(folder());
    QFile ini(folder() + QStringLiteral("/setting_pdf.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[FONT_BIG]\nvalue=3\n[FONT_MEDIUM]\nvalue=1\n[FONT_SMALL]\nvalue=\n[FONT_MORE_SMALL]\nvalue=0.4\n");
    // Closed first, so that the bytes are in the file when ReportSettings reads it.
    ini.close();
    QTest::ignoreMessage(QtDebugMsg, "File ini report trovato!");
    ReportSettings settings;
    QCOMPARE(settings.GetValue(QStringLiteral("FONT_BIG")), QStringLiteral("3"));
    QCOMPARE(settings.GetValue(QStringLiteral("FONT_MEDIUM")), QStringLiteral("1"));
    QCOMPARE(settings.GetValue(QStringLiteral("FONT_SMALL")), QStringLiteral("0.55"));
    QCOMPARE(settings.GetValue(QStringLiteral("FONT_MORE_SMALL")), QStringLiteral("0.4"));
}

// ReportSettings does not judge a text that is there: large is kept as written. Falling back to
// the default for such a text happens later, when the sizes are worked out, as a row of
// fontSizes() shows. The missing FONT_MEDIUM is filled in here.
void tst_sitedossier_frame::settingsKeepsOtherTexts()
{
    QDir().mkpath(folder());
    QFile ini(folder() + QStringLiteral("/setting_pdf.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[FONT_BIG]\nvalue=large\n");
    ini.close();
    ReportSettings settings;
    QCOMPARE(settings.GetValue(QStringLiteral("FONT_BIG")), QStringLiteral("large"));
    QCOMPARE(settings.GetValue(QStringLiteral("FONT_MEDIUM")), QStringLiteral("0.682"));
}

void tst_sitedossier_frame::settingsReadWhileAnotherHoldsTheLock_data()
{
    // The font settings file while another program holds its lock all along: a read takes no lock;
    // only a factor to be given back waits for it, boundedly, and that is said.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("factors"); // as read: FONT_BIG, FONT_MEDIUM, FONT_SMALL, FONT_MORE_SMALL
    QTest::addColumn<bool>("waited");
    QTest::newRow("every factor there")
        << QByteArray(
               "[FONT_BIG]\nvalue=3\n[FONT_MEDIUM]\nvalue=1\n[FONT_SMALL]\nvalue=0.5\n[FONT_MORE_SMALL]\n"
               "value=0.4\n")
        << QStringList{"3", "1", "0.5", "0.4"} << false;
    // FONT_MORE_SMALL is absent, so its 0.48 comes from the default, and writing it back is what
    // meets the lock.
    QTest::newRow("a factor missing")
        << QByteArray("[FONT_BIG]\nvalue=3\n[FONT_MEDIUM]\nvalue=1\n[FONT_SMALL]\nvalue=0.5\n")
        << QStringList{"3", "1", "0.5", "0.48"} << true;
}

// Three things must hold in both rows: the factors can be used, the log speaks of a failed write
// just when one was due, and the file keeps its bytes.
void tst_sitedossier_frame::settingsReadWhileAnotherHoldsTheLock()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, factors);
    QFETCH(bool, waited);
    QVERIFY(QDir().mkpath(folder()));
    const QString path = folder() + QStringLiteral("/setting_pdf.ini");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(ini), qint64(ini.size()));
    }
    // Held as another program holds it: an open file of its own, locked.
    const int held = ::open(QFile::encodeName(path + QStringLiteral(".flock")).constData(),
                            O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(held >= 0);
    // Closing the descriptor gives up the lock, also when a check below returns early.
    const auto release = qScopeGuard([held] { ::close(held); });
    // A flock() lock belongs to the open file and not to the process, so it stands in the way of
    // the code under test although both run in one process. LOCK_NB lets a lock that is already
    // taken fail the check instead of hanging the test.
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    QStringList said;
    QStringList read;
    {
        // Started before the settings object, so that what its constructor logs is caught as well.
        DebugLogCapture log;
        ReportSettings settings;
        for (const char* key : {"FONT_BIG", "FONT_MEDIUM", "FONT_SMALL", "FONT_MORE_SMALL"})
            read << settings.GetValue(QLatin1String(key));
        for (const QString& line : log.lines()) {
            // Other log lines, such as the one about the ini file being found, do not matter here.
            if (line.startsWith(QLatin1String("SettingsFile: ")))
                said << line;
        }
    }
    QCOMPARE(read, factors);
    QCOMPARE(said, waited ? QStringList{"SettingsFile: cannot write " + path + ": another save is writing it"}
                          : QStringList());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The default was handed out in memory, but the file on disk must still lack it, byte for
    // byte.
    QCOMPARE(f.readAll(), ini);
}

// The sizes stand in the order big, medium, small, more small: with FONT_MORE_SMALL at 0.96 and
// the rest on defaults, the last place goes from 5 to 11. Twice the factor is not exactly twice
// the size, as 28 becomes 54 and 9 becomes 17, and the DPI has no steady effect: the first size is
// 28 at 96 and at 144, but 27 at 120.
void tst_sitedossier_frame::fontSizes_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QByteArray>("ini"); // empty: defaults
    QTest::addColumn<QVector<int>>("sizes");
    // Run as root, the application-data folders under `data` in a folder of the test where other users
    // planted what PlantedFiles makes; `ini` is then written to what the file's name leads to. Empty:
    // the test's own folder.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QString>("data");
    const QByteArray doubled("[FONT_BIG]\nvalue=4.24\n[FONT_MEDIUM]\nvalue=1.364\n"
                             "[FONT_SMALL]\nvalue=1.1\n[FONT_MORE_SMALL]\nvalue=0.96\n");
    QTest::newRow("96 dpi") << 96.0 << QByteArray() << QVector<int>{28, 9, 6, 5} << QStringList()
                            << QString();
    QTest::newRow("144 dpi") << 144.0 << QByteArray() << QVector<int>{28, 9, 6, 4} << QStringList()
                             << QString();
    QTest::newRow("120 dpi") << 120.0 << QByteArray() << QVector<int>{27, 8, 6, 5} << QStringList()
                             << QString();
    QTest::newRow("factors doubled") << 96.0 << doubled << QVector<int>{54, 17, 13, 11} << QStringList()
                                     << QString();
    // A factor that is no number, zero or negative takes that key's default.
    QTest::newRow("non-positive factors")
        << 96.0
        << QByteArray("[FONT_BIG]\nvalue=large\n[FONT_MEDIUM]\nvalue=0\n"
                      "[FONT_SMALL]\nvalue=-2\n[FONT_MORE_SMALL]\nvalue=0.96\n")
        << QVector<int>{28, 9, 6, 11} << QStringList() << QString();
    // Another user's factors count for nothing: the defaults hold.
    QTest::newRow("another user's 0666 file in a sticky data folder")
        << 96.0 << doubled << QVector<int>{28, 9, 6, 5}
        << QStringList{"tmp/ 1777", "tmp/tst_sitedossier_frame/ 1777",
                       "tmp/tst_sitedossier_frame/setting_pdf.ini 0666 @65534:65534"}
        << "tmp";
    // The link leads to a file that belongs to root, so looking at the owner of the target alone
    // would accept it; it is the link and the folders around it that belong to 65534.
    QTest::newRow("another user's link to root's file in that user's data folder")
        << 96.0 << doubled << QVector<int>{28, 9, 6, 5}
        << QStringList{"nd/ 0755 65534:65534", "nd/tst_sitedossier_frame/ 0755 65534:65534", "secret/ 0700",
                       "secret/victim 0600",
                       "nd/tst_sitedossier_frame/setting_pdf.ini->../../secret/victim @65534:65534"}
        << "nd";
}

// Reads the sizes before and after createHeader(), the step that brings factors and DPI into
// effect. For the planted rows XDG_DATA_HOME is changed first, so that folder() leads into the
// planted tree from there on.
void tst_sitedossier_frame::fontSizes()
{
    QFETCH(double, dpi);
    QFETCH(QByteArray, ini);
    QFETCH(QVector<int>, sizes);
    QFETCH(QStringList, planted);
    QFETCH(QString, data);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Puts the variable back also when a check fails; otherwise cleanup() and the next init()
    // would work on the planted folder.
    auto restore = qScopeGuard([&dataHome] { qputenv("XDG_DATA_HOME", dataHome); });
    if (!planted.isEmpty()) {
        if (::geteuid() != 0)
            QSKIP("other users' folders, files and links are made by root");
        // QTemporaryDir creates its folder for the owner alone; 0755 lets other users reach what
        // lies inside, as the rows assume.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        QString error;
        QVERIFY2(PlantedFiles::plant(dir.path(), planted, &error), qPrintable(error));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QLatin1Char('/') + data));
    }
    if (!ini.isEmpty()) {
        QDir().mkpath(folder());
        QFile file(folder() + QStringLiteral("/setting_pdf.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(ini), qint64(ini.size()));
    }
    ScreenDpi::setOverride(dpi);
    std::unique_ptr<SiteDossier> dossier(newDossier());
    QCOMPARE(dossier->GetFontSizes(), (QVector<int>{28, 9, 6, 5})); // before any report
    QVERIFY(dossier->createHeader(m_dir.filePath(QStringLiteral("a.pdf")), choice_report_typedef()));
    QCOMPARE(dossier->GetFontSizes(), sizes);
    dossier->closeFile();
    // Destroyed before the file is read back, so that a write from the destructor would show too.
    dossier.reset();
    // Nor is anything written over them.
    if (!planted.isEmpty()) {
        QFile file(folder() + QStringLiteral("/setting_pdf.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ini);
    }
}

// Day, month, year, with a leading zero for single digits: 5 March 2024 becomes 05/03/2024.
void tst_sitedossier_frame::dateText()
{
    QCOMPARE(SiteDossier::ReportDateText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    QCOMPARE(SiteDossier::ReportDateText(QDate(2024, 11, 15)), QStringLiteral("15/11/2024"));
}

// The record is 83 bytes with a flag in a byte, reached by member name or by bytes() index. Other
// tests choose flags by index, so inserting or moving a member would silently change what their
// numbers select; the four named flags pin the layout at 9, 20, 71 and 82.
void tst_sitedossier_frame::optionsRecord()
{
    choice_report_typedef record;
    QCOMPARE(int(sizeof(record)), 83);
    // A new record must start with no flag set, since tests pass choice_report_typedef() to mean
    // that nothing is chosen.
    for (int i = 0; i < 83; ++i)
        QCOMPARE(int(record.bytes()[i]), 0);
    // Named flags sit at their bytes.
    record.OutdoorPanel8107_OutcomingCall = 1;
    record.OutdoorPanel8102_Wiegand = 1;
    record.VideoIntercom8116_Thermostat = 1;
    record.RelayModule_Skyhold = 1;
    QCOMPARE(int(record.bytes()[9]), 1);
    QCOMPARE(int(record.bytes()[20]), 1);
    QCOMPARE(int(record.bytes()[71]), 1);
    QCOMPARE(int(record.bytes()[82]), 1);
    // The record crosses queued signals by value.
    registerChoiceReportMetaType();
    // The lookup by name works after the registration above; queued connections find their
    // argument types in the same way.
    const int type = QMetaType::type("CHOICE_REPORT");
    QVERIFY(type != QMetaType::UnknownType);
    QCOMPARE(QMetaType::sizeOf(type), 83);
    // The variant holds a copy, so equality shows that the flags survive being carried by value.
    const QVariant carried = QVariant::fromValue(record);
    QVERIFY(carried.value<choice_report_typedef>() == record);
}

// The numbers in set are byte indices into the options record. Not every flag ends the
// descriptions-only state: 9, 34 and 82 leave it on, as does the set 22, 33, 63 and 71, while 20,
// 57 and 81 each end it.
void tst_sitedossier_frame::onlyDescriptions_data()
{
    QTest::addColumn<QList<int>>("set");
    QTest::addColumn<bool>("only");
    QTest::newRow("nothing") << QList<int>{} << true;
    QTest::newRow("8109 buttons") << QList<int>{34} << true;
    QTest::newRow("video SIP") << QList<int>{57} << false;
    QTest::newRow("skyhold") << QList<int>{82} << true;
    QTest::newRow("8107 outgoing call") << QList<int>{9} << true;
    QTest::newRow("8102 wiegand") << QList<int>{20} << false;
    QTest::newRow("module other") << QList<int>{81} << false;
    QTest::newRow("8116 and 8106") << QList<int>{22, 33, 63, 71} << true;
}

// createHeader() takes the record in, so the question is asked after it. The answer also shows in
// the XML, which is read from the copy that closeFile() makes.
void tst_sitedossier_frame::onlyDescriptions()
{
    QFETCH(QList<int>, set);
    QFETCH(bool, only);
    std::unique_ptr<SiteDossier> dossier(newDossier());
    choice_report_typedef record;
    for (int b : set)
        record.bytes()[b] = 1;
    QVERIFY(dossier->createHeader(m_dir.filePath(QStringLiteral("a.pdf")), record));
    QCOMPARE(dossier->IsOnlyDescriptions(), only);
    dossier->closeFile();
    // The closing rule under the last row only when sections were chosen.
    const QString xml = readFile(folder() + QStringLiteral("/PDFCopy_1.xml"));
    // No device was written, so the row is still 0 and the rule lies at the bare offset, 35 + 0 *
    // 28.
    QCOMPARE(xml.contains(QStringLiteral("lineStartX=\"139\" lineStartY=\"35\"")), !only);
}

void tst_sitedossier_frame::devicePresent()
{
    NorvaDevices devices;
    NorvaDevice a;
    a.MacAddress[5] = 1;
    a.DeviceID = 12;
    const unsigned char ipA[4] = {10, 0, 0, 12};
    std::memcpy(a.IpAddress, ipA, 4);
    // Copied from a and then given its own MAC, ID and address, so that the two entries differ in
    // what identifies them.
    NorvaDevice b = a;
    b.MacAddress[5] = 2;
    b.DeviceID = 13;
    const unsigned char ipB[4] = {10, 0, 0, 13};
    std::memcpy(b.IpAddress, ipB, 4);
    devices.AddOrReplaceDevice(a);
    devices.AddOrReplaceDevice(b);
    // Declared after the registry it points to, and so destroyed before it.
    std::unique_ptr<SiteDossier> dossier(newDossier(&devices));
    unsigned char ip[4] = {10, 0, 0, 12};
    QVERIFY(dossier->IsDevicePresentFromIdAndIp(12, ip));
    QVERIFY(!dossier->IsDevicePresentFromIdAndIp(13, ip)); // the ID of one, the address of the other
    unsigned char other[4] = {10, 0, 0, 99};
    QVERIFY(!dossier->IsDevicePresentFromIdAndIp(12, other));
}

// The call also logs the version; ignoreMessage() makes that line part of the check, as the test
// fails without it.
void tst_sitedossier_frame::version()
{
    std::unique_ptr<SiteDossier> dossier(newDossier());
    QTest::ignoreMessage(QtDebugMsg, "SiteDossier version: 3.7.2");
    QCOMPARE(dossier->GetSiteDossierVersion(), QStringLiteral("3.7.2"));
}

// A template without devices: what createHeader() and closeFile() write on their own must be
// well-formed XML with 26 + 5 + 1 = 32 elements.
void tst_sitedossier_frame::header()
{
    std::unique_ptr<SiteDossier> dossier(newDossier());
    QVERIFY(dossier->createHeader(m_dir.filePath(QStringLiteral("a.pdf")), choice_report_typedef()));
    dossier->closeFile();
    const QString xml = readFile(folder() + QStringLiteral("/PDFCopy_1.xml"));
    QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reports lib=\"QtRPT\">\n")));
    QVERIFY(xml.endsWith(QStringLiteral("</ReportBand>\n  </Report>\n</Reports>\n")));
    QString error;
    // The parse error is looked at before the counts, which would mean little for a document that
    // broke off halfway.
    const QList<Element> all = elements(xml, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(all.size(), 26 + 5 + 1); // title band, column titles, page number
    // Finds elements by the text they show. Elements with the same value replace one another in
    // the hash, so whatever has to be counted is looked for in the full list further down.
    QHash<QString, Element> byValue;
    for (const Element& e : all)
        byValue.insert(e[QStringLiteral("value")], e);
    const Element title = byValue.value(QStringLiteral("Lumaq Site Report"));
    QCOMPARE(title[QStringLiteral("fontSize")], QStringLiteral("28"));
    QCOMPARE(title[QStringLiteral("top")], QStringLiteral("100"));
    QCOMPARE(byValue.value(QStringLiteral("Norva Electronics S.p.A."))[QStringLiteral("fontSize")], QStringLiteral("9"));
    QCOMPARE(byValue.value(QStringLiteral("Legend"))[QStringLiteral("fontSize")], QStringLiteral("6"));
    QCOMPARE(byValue.value(QStringLiteral("Legend"))[QStringLiteral("fontBold")], QStringLiteral("1"));
    QCOMPARE(byValue.value(QStringLiteral("Digital call panels RFID and Access Code"))[QStringLiteral("width")],
             QStringLiteral("200"));
    const QString date = QStringLiteral("Report Created : Data ") + SiteDossier::ReportDateText(QDate::currentDate());
    QVERIFY(byValue.contains(date));
    const Element description = byValue.value(QStringLiteral("Description"));
    // The title spans the same column as the description cells in the device rows, 471 wide from
    // 287.
    QCOMPARE(description[QStringLiteral("left")], QStringLiteral("287"));
    QCOMPARE(description[QStringLiteral("width")], QStringLiteral("471"));
    QCOMPARE(description[QStringLiteral("backgroundColor")], QStringLiteral("rgba(217,217,217,255)"));
    QCOMPARE(description[QStringLiteral("aligmentH")], QStringLiteral("hCenter"));
    int swatches = 0;
    for (const Element& e : all) {
        // The swatches are recognised by their left edge alone, so another element placed at 539
        // would upset the count.
        if (e[QStringLiteral("left")] == QLatin1String("539")) {
            ++swatches;
            QCOMPARE(e[QStringLiteral("fontSize")], QStringLiteral("10"));
            QCOMPARE(e[QStringLiteral("borderWidth")], QStringLiteral("3px"));
        }
        if (e[QStringLiteral("name")] == QLatin1String("_NorvaLogo_")) {
            QCOMPARE(e[QStringLiteral("type")], QStringLiteral("image"));
            QImage logo;
            // Decoding and loading the picture shows that its text is complete Base64 of a PNG,
            // which comparing attributes would not.
            QVERIFY(logo.loadFromData(QByteArray::fromBase64(e[QStringLiteral("picture")].toLatin1()), "PNG"));
            QCOMPARE(logo.size(), QSize(536, 94));
        }
    }
    QCOMPARE(swatches, 8);
    // The band for the rows starts at 150 on the first page, below the title band; on a page
    // opened by a break it starts at 40.
    QVERIFY(xml.contains(QStringLiteral("type=\"MasterHeader\" top=\"150\" showInGroup=\"0\"")));
    QVERIFY(byValue.contains(QStringLiteral("Page Number 1")));
}

// A model text builds the image by name. With an empty one, otherModelId goes into the image as
// the model number. section tells whether the model brings a section of its own below the identity
// row.
void tst_sitedossier_frame::dispatch_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("otherModelId"); // with an empty model
    QTest::addColumn<QString>("modelCell");
    QTest::addColumn<bool>("section");
    QTest::newRow("8107") << "8107" << 0 << "TZ 8107" << true;
    QTest::newRow("8109") << "8109" << 0 << "TZ 8109" << true;
    QTest::newRow("8101") << "8101" << 0 << "TZ 8101" << true;
    QTest::newRow("8102") << "8102V" << 0 << "TZ 8102V" << true;
    QTest::newRow("8106") << "8106V" << 0 << "TZ 8106V" << true;
    QTest::newRow("8113") << "8113" << 0 << "TZ 8113" << true;
    QTest::newRow("8114") << "8114" << 0 << "TZ 8114" << true;
    QTest::newRow("8115") << "8115" << 0 << "TZ 8115" << true;
    QTest::newRow("8116") << "8116" << 0 << "TZ 8116" << true;
    QTest::newRow("8117") << "8117" << 0 << "TZ 8117" << true;
    QTest::newRow("8118") << "8118" << 0 << "TZ 8118" << true;
    QTest::newRow("8127") << "8127" << 0 << "TZ 8127" << true;
    QTest::newRow("8128, no section") << "" << 23 << "TZ 8128" << false;
    // A number without a name still gets its identity row, with TZ NO_MODEL_NAME in the model
    // cell.
    QTest::newRow("unknown model") << "" << 99 << "TZ NO_MODEL_NAME" << false;
}

// Hands one device image to writeDeviceToFile() and looks in the closed template for two things:
// the identity row, due for each model in the table, and the frame that a section draws.
void tst_sitedossier_frame::dispatch()
{
    QFETCH(QString, model);
    QFETCH(int, otherModelId);
    QFETCH(QString, modelCell);
    QFETCH(bool, section);
    QByteArray data = model.isEmpty() ? image(32768, uint16_t(otherModelId), 1, 0, 0, 40, QByteArray::fromHex("0A000028"), "Odd",
                                              QByteArray::fromHex("001A2B3C4D28"))
                                      : modelImage(model, 1, 0, 0, 40, QByteArray::fromHex("0A000028"), "Odd");
    data.append(QByteArray(20005, '\0')); // room for any table windows
    std::unique_ptr<SiteDossier> dossier(newDossier());
    QVERIFY(dossier->createHeader(m_dir.filePath(QStringLiteral("a.pdf")), choice_report_typedef()));
    const int row = dossier->writeDeviceToFile(reinterpret_cast<unsigned char*>(data.data()), data.size(), {});
    // The result is the next free row. The identity row took row 0, and a section with nothing
    // chosen adds no rows.
    QCOMPARE(row, 1);
    dossier->closeFile();
    const QString xml = readFile(folder() + QStringLiteral("/PDFCopy_1.xml"));
    QVERIFY(labelTexts(xml).contains(modelCell));
    QVERIFY(labelTexts(xml).contains(QStringLiteral("10.0.0.40")));
    // A section with nothing chosen still frames the description cell, closed at its bottom.
    QCOMPARE(xml.contains(QStringLiteral("lineStartX=\"287\" lineStartY=\"60\"")), section);
}

// Of two devices of the same model, one gets a cloud site ID other than zero, and that one alone
// must show the mark in its identity row.
void tst_sitedossier_frame::cloudMark()
{
    QByteArray linked = modelImage(QStringLiteral("8107"), 2, 6, 0, 5, QByteArray::fromHex("0A000005"), "A");
    put32be(linked, 9984, 77); // the cloud section's site ID
    linked.append(QByteArray(20005, '\0'));
    QByteArray plain = modelImage(QStringLiteral("8107"), 2, 6, 0, 6, QByteArray::fromHex("0A000006"), "B");
    plain.append(QByteArray(20005, '\0'));
    std::unique_ptr<SiteDossier> dossier(newDossier());
    QVERIFY(dossier->createHeader(m_dir.filePath(QStringLiteral("a.pdf")), choice_report_typedef()));
    dossier->writeDeviceToFile(reinterpret_cast<unsigned char*>(linked.data()), linked.size(), {});
    dossier->writeDeviceToFile(reinterpret_cast<unsigned char*>(plain.data()), plain.size(), {});
    dossier->closeFile();
    int marks = 0;
    for (const Element& e : elements(readFile(folder() + QStringLiteral("/PDFCopy_1.xml")))) {
        // The mark is recognised by its left edge. Its top is 39 plus 28 per row, so on the second
        // device, at row 1, it would be 67.
        if (e[QStringLiteral("left")] == QLatin1String("728")) {
            ++marks;
            QCOMPARE(e[QStringLiteral("top")], QStringLiteral("39")); // the first device's identity row
            QCOMPARE(e[QStringLiteral("width")], QStringLiteral("28"));
            QCOMPARE(e[QStringLiteral("borderWidth")], QStringLiteral("6px"));
        }
    }
    QCOMPARE(marks, 1);
}

void tst_sitedossier_frame::shortRawData()
{
    // An 8109 image cut to 32768 bytes: nothing is read beyond it; the device shows as not read.
    QByteArray data = modelImage(QStringLiteral("8109"), 1, 3, 0, 9, QByteArray::fromHex("0A000009"), "Short");
    data.truncate(32768);
    std::unique_ptr<SiteDossier> dossier(newDossier());
    QVERIFY(dossier->createHeader(m_dir.filePath(QStringLiteral("a.pdf")), allOptions()));
    // A device that cannot be read still takes a row, so the two calls return 1 and 2 and the
    // report goes on.
    QCOMPARE(dossier->writeDeviceToFile(reinterpret_cast<unsigned char*>(data.data()), data.size(), {}), 1);
    QCOMPARE(dossier->writeDeviceToFile(nullptr, 0, {}), 2);
    dossier->closeFile();
    const QList<Element> cells = labels(readFile(folder() + QStringLiteral("/PDFCopy_1.xml")));
    int failed = 0;
    for (const Element& e : cells)
        failed += e[QStringLiteral("fontColor")] == QLatin1String("rgba(203,50,52,255)") ? 1 : 0;
    // Two devices with five cells each, counted by the text colour of failed rows.
    QCOMPARE(failed, 10);
    // The description lies within the bytes that are left, so the failed row can still show it.
    QVERIFY(labelTexts(readFile(folder() + QStringLiteral("/PDFCopy_1.xml"))).contains(QStringLiteral("Short")));
}

// Follows the two template files from creation to removal: PDFCopy.xml is written by
// createHeader() and the row calls, PDFCopy_1.xml is its copy made by closeFile(), and Save()
// deletes both once the PDF is there.
void tst_sitedossier_frame::templateLifeCycle()
{
    QDir().mkpath(folder());
    // Stands in for leftovers of an earlier run: opening for writing creates an empty file, and f
    // closes it at the end of the turn.
    for (const char* stale : {"/PDFCopy.xml", "/PDFCopy_1.xml"}) {
        QFile f(folder() + QLatin1String(stale));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The constructor alone must remove them, before a report is started.
    std::unique_ptr<SiteDossier> dossier(newDossier());
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/PDFCopy.xml")));
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/PDFCopy_1.xml")));
    const QString pdf = m_dir.filePath(QStringLiteral("life.pdf"));
    QVERIFY(dossier->createHeader(pdf, choice_report_typedef()));
    // The template is the owner's alone from the start.
    QCOMPARE(QFileInfo(folder() + QStringLiteral("/PDFCopy.xml")).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // The 0 returned is not a row; the row is read with GetCurrentRow(). The same 0 comes back
    // further down with no template open, so the result cannot tell the two cases apart.
    QCOMPARE(dossier->writeFailedDeviceToFile(QStringLiteral("3"), QStringLiteral("10.0.0.3"),
                                              QStringLiteral("00:00:00:00:00:03"), QStringLiteral("Lost"),
                                              QStringLiteral("8107")),
             0);
    QCOMPARE(dossier->GetCurrentRow(), 1u);
    dossier->closeFile();
    // Back to 0, so that the next report starts on its first row.
    QCOMPARE(dossier->GetCurrentRow(), 0u);
    QVERIFY(QFile::exists(folder() + QStringLiteral("/PDFCopy.xml")));
    QCOMPARE(readFile(folder() + QStringLiteral("/PDFCopy_1.xml")), readFile(folder() + QStringLiteral("/PDFCopy.xml")));
    QVERIFY(dossier->Save(nullptr, pdf));
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/PDFCopy.xml")));
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/PDFCopy_1.xml")));
    // Calls without an open template are ignored.
    QCOMPARE(dossier->writeFailedDeviceToFile(QStringLiteral("4"), QString(), QString(), QString(), QString()), 0);
    // With nothing open, closing must not bring a template file into being.
    dossier->closeFile();
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/PDFCopy.xml")));
}

// The failure is told in three ways: createHeader() returns false, the progress dialog signal goes
// out with false, and a message box is asked for.
void tst_sitedossier_frame::templateCannotOpen()
{
    // A plain file where the application-data folder should be: nothing can be created in it.
    {
        // init() has removed the folder, which leaves the path free for a plain file. The block
        // closes the file before the dossier is built.
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<SiteDossier> dossier(newDossier());
    // Both spies are connected before createHeader(), because the signals go out during that call;
    // no event loop runs before they are counted.
    QSignalSpy progress(dossier.get(), &SiteDossier::Show_ProgramMainWindow_ProgressDialog);
    QSignalSpy message(dossier.get(), &SiteDossier::ViewMessageBox);
    QTest::ignoreMessage(QtDebugMsg, "File Not Opened!!");
    QVERIFY(!dossier->createHeader(m_dir.filePath(QStringLiteral("a.pdf")), choice_report_typedef()));
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.first().at(0).toBool(), false);
    QCOMPARE(progress.first().at(1).toString(), QStringLiteral("Lumaq Revura"));
    QCOMPARE(progress.first().at(2).toBool(), false);
    QCOMPARE(message.size(), 1);
    QCOMPARE(message.first().at(0).toString(), QStringLiteral("Error while open file"));
    QCOMPARE(message.first().at(1).value<unsigned char>(), uchar(3));
    // Later calls find no template and write nothing.
    QCOMPARE(dossier->writeFailedDeviceToFile(QStringLiteral("1"), QString(), QString(), QString(), QString()), 0);
    dossier->closeFile();
    // Frees the path for the next test; cleanup() does the same when a check above has returned
    // early.
    QFile::remove(folder());
}

// createReport() works through the raw data given to the constructor but leaves the printing to
// the event loop: there is no PDF when it returns, and there is one after the wait for PrintPdf.
// The template files have to be gone by then as well.
void tst_sitedossier_frame::printReportAfterCreateReport()
{
    QByteArray data = modelImage(QStringLiteral("8118"), 1, 3, 0, 21, QByteArray::fromHex("0A000015"), "Porter");
    std::unique_ptr<SiteDossier> dossier(
        new SiteDossier(nullptr, {data}, QMap<unsigned short, NorvaDevice_FileManager*>(), QByteArray()));
    const QString pdf = m_dir.filePath(QStringLiteral("created.pdf"));
    QSignalSpy printed(dossier.get(), &SiteDossier::PrintPdf);
    dossier->createReport(pdf, options({72}));
    QVERIFY(!QFile::exists(pdf));
    // wait() runs the event loop that the printing depends on, for ten seconds at the longest.
    QVERIFY(printed.wait(10000));
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/PDFCopy.xml")));
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/PDFCopy_1.xml")));
}

// Neither way of printing may report success or leave a file behind when it cannot do its work.
void tst_sitedossier_frame::printFailureReported()
{
    std::unique_ptr<SiteDossier> dossier(newDossier());
    // An empty PDF path does not stop the template from being written; the path that matters here
    // is the one given to Save().
    QVERIFY(dossier->createHeader(QString(), choice_report_typedef()));
    dossier->closeFile();
    const QString pdf = m_dir.filePath(QStringLiteral("missing-folder/out.pdf"));
    QVERIFY(!dossier->Save(nullptr, pdf));
    QVERIFY(!QFile::exists(pdf));
    // Nothing to print: no template.
    QVERIFY(!dossier->SaveFile(m_dir.filePath(QStringLiteral("none.pdf"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.pdf"))));
}

// A default-constructed dossier lives on a running thread of its own, and deleting the dossier
// from the test's thread must end and delete that thread too.
void tst_sitedossier_frame::defaultConstructorThread()
{
    auto* dossier = new SiteDossier();
    QVERIFY(dossier->thread() != QThread::currentThread());
    QVERIFY(dossier->thread()->isRunning());
    // Called directly from the test's thread, not through a queued signal; the method answers all
    // the same.
    QCOMPARE(dossier->GetSiteDossierVersion(), QStringLiteral("3.7.2"));
    // Taken before the delete, as the dossier cannot be asked for its thread afterwards. A
    // QPointer becomes null when its QThread is destroyed, which is how the last check sees that
    // the thread is gone.
    QPointer<QThread> worker = dossier->thread();
    delete dossier;
    QVERIFY(worker.isNull());
}

QTEST_MAIN(tst_sitedossier_frame)
#include "tst_sitedossier_frame.moc"
