/*
 * Runs whole site reports against simulated devices and compares what the devices were asked, the
 * progress shown, the message boxes, the error files and the text of the PDF. A test starts a
 * site, may break a device or swap its data, sets choice bytes and calls report(), then reads the
 * results. The first tables spell out the files expected for a model, its firmware and its choice
 * bytes; the later tests cover chosen devices, failures, stopping and files that cannot be
 * written. Marking the site after its start, and again after a fault is set up, keeps earlier
 * traffic out of the requests compared. Values needed from a device record are read before the
 * run, because a completed run empties the device list.
 */
#include "reportsite.h"

#include "common/testtablefile.h"
#include "network/logmessageerror.h"
#include "network/norvanetwork.h"
#include "registry/norvadevices.h"
#include "sitedossier/dossierfixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// File names as the devices know them.
const QString In1Ring =
    QStringLiteral("action_settings__in1__status_changed_to_on__conversation_and_ringing_state");
const QString In1Standby = QStringLiteral("action_settings__in1__status_changed_to_on__standby_state");
const QString In2Ring =
    QStringLiteral("action_settings__in2__status_changed_to_on__conversation_and_ringing_state");
const QString In2Standby = QStringLiteral("action_settings__in2__status_changed_to_on__standby_state");
// The order is part of the expectation: input 1 before input 2, and the ringing file before the
// standby one.
const QStringList Inputs{In1Ring, In1Standby, In2Ring, In2Standby};
const QString Outgoing = QStringLiteral("action_settings__outcoming_call_started");
const QString Rfid = QStringLiteral("rfid_tags_table");
const QString Users = QStringLiteral("users_table");
const QString Apartments = QStringLiteral("apartments_table");
const QString Codes = QStringLiteral("access_codes_table");
const QString SipBook = QStringLiteral("sip_address_book_table");
const QString Intercoms = QStringLiteral("address_book__intercoms");
const QString Cameras = QStringLiteral("address_book__cameras");
const QString Outputs = QStringLiteral("address_book__outputs");
const QString Integrations = QStringLiteral("address_book__integrations");
const QString Cold = QStringLiteral("address_book__thermostat_cold");
const QString Heat = QStringLiteral("address_book__thermostat_heat");

// Gives two names for a button, ringing state first and standby second, in the order in which the
// devices are asked. A button at position i therefore has its files at 2i and 2i + 1, which the
// failure rows use to point at one file.
QStringList buttons(const QStringList& names)
{
    QStringList out;
    for (const QString& b : names)
        out << QStringLiteral("action_settings__button_") + b +
                   QStringLiteral("__short_pressure__conversation_and_ringing_state")
            << QStringLiteral("action_settings__button_") + b +
                   QStringLiteral("__short_pressure__standby_state");
    return out;
}

// Eight names; index 4 is the ringing file of the privacy button.
const QStringList VideoButtons = buttons({"answer", "key", "privacy", "service"});
// Ten names; index 5 is the standby file of s2.
const QStringList AudioButtons = buttons({"key", "s1", "s2", "s3", "s4"});

// Two hexadecimal digits in upper case: 10 gives an address ending in 0A. The error report is
// compared with this text exactly, and n must stay below 256 to keep to two digits.
QString mac(int n)
{
    return QStringLiteral("02:00:00:00:22:%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
}

// Asks for a new address on each call, so tests that need the IP read it back from the device's
// record.
QString device(const QString& model, int id, const QString& firmware, int macNumber,
               const QString& description)
{
    return DeviceSimProcess::device(model, id, DeviceSimProcess::newAddress(),
                                    {QStringLiteral("fw=") + firmware,
                                     QStringLiteral("mac=") + mac(macNumber),
                                     QStringLiteral("desc=") + description});
}

// "value/maximum" for each of `values` over one maximum.
QString progress(std::initializer_list<int> values, int maximum)
{
    QStringList out;
    for (int v : values)
        out << QStringLiteral("%1/%2").arg(v).arg(maximum);
    return out.join(QLatin1Char(' '));
}

// The image step shows 1, the i-th read i: "1/m 1/m 2/m ... reads/m".
QString plainSteps(int reads, int maximum)
{
    QStringList out{QStringLiteral("1/%1").arg(maximum)};
    for (int i = 1; i <= reads; ++i)
        out << QStringLiteral("%1/%2").arg(i).arg(maximum);
    return out.join(QLatin1Char(' '));
}

// A file that the device refuses is asked for five times, as every request is.
QStringList tries(const QString& name)
{
    return QStringList{name, name, name, name, name};
}

// The column line is followed by an empty line. An error file equal to this text means that no
// device failed.
QString csvHeader()
{
    return QStringLiteral("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE\n\n");
}

// Answers one progress step of the read plans with a stop request.
class StopAt : public QObject
{
    Q_OBJECT
public:
    uint32_t value = 0;
    int answered = 0;
public slots:
    bool onProgress(bool show, QString, bool, QString label, uint32_t, uint32_t, uint32_t v)
    {
        // The label keeps out the PDF step and the closing call, whose values could equal the one
        // looked for.
        if (show && label == QLatin1String("Creating Site Report..") && v == value) {
            // Counted so that a test can prove that the stop was really requested, and not merely
            // that the run went on.
            ++answered;
            return true;
        }
        return false;
    }
};

} // namespace

// The site report run on the loopback tier: the manager with its real transport and discovery, the
// simulator's devices, this test in the main window's place. Each model's read plan under its
// options and firmware gates (the files each device is asked for, in order, and the progress),
// the devices that fail, the ways a run ends, and what it leaves: error report, PDF, messages.
class tst_norvanetwork_report : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readPlans_data();
    void readPlans();
    void failedDevices_data();
    void failedDevices();
    void usersWithoutTagsReachThePdf();
    void chosenDevicesOnly();
    void deviceWithoutConfigurationAddress();
    void imageOfAnotherModel();
    void ipInterfaceOnly();
    void stopAnswer();
    void stopAnswerToAFailedStepIsIgnored();
    void templateCannotBeOpened();
    void pdfNotWritten();
    void summaryLinksAreEscapedFileUrls();

private:
    std::unique_ptr<ReportSite> site(const QStringList& devices, double waitScale = 1.0);
    static QString summary(const QString& folder);
};

// The PDF is checked by its extracted text, so without pdftotext the whole class fails here with a
// clear reason.
void tst_norvanetwork_report::initTestCase()
{
    registerReportDevicesMetaType();
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is needed");
}

// Returns null with the reason in the log if the site does not start, so a test checks the pointer
// before using it. The caller owns the site, which lives as long as the test's pointer.
std::unique_ptr<ReportSite> tst_norvanetwork_report::site(const QStringList& devices, double waitScale)
{
    auto s = std::make_unique<ReportSite>();
    ReportSite::Options o;
    o.devices = devices;
    o.waitScale = waitScale;
    QString error;
    if (!s->start(o, &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    // Requests sent while the site was being found stay out of the comparison: a run that stops
    // early can then show an empty list for a device.
    s->mark();
    return s;
}

// The folder goes in as it is, so the caller passes it already escaped. The single arg() call
// fills both places at once and does not look at percent signs inside the inserted text.
QString tst_norvanetwork_report::summary(const QString& folder)
{
    return QStringLiteral(
               "Some devices failed the procedure.<br>See the log file for know which devices have "
               "problems:<br><a href='file://%1/report_pdf_error.txt'>      Txt File<br></a>\n"
               "<a href='file://%1/report_pdf_error.csv'>      Csv File</a>")
        .arg(folder);
}

// The bytes column lists the positions in the choice that are set to 1; their order has no effect.
// The maximum in the steps belongs to the model and firmware and not to the files chosen, so a run
// with two of seven files ends at 2/7.
void tst_norvanetwork_report::readPlans_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QList<int>>("bytes");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("steps");

    // The same four bytes as in the next row, one step below the firmware from which the tables
    // are read: only the image is fetched.
    QTest::newRow("8107 below 2.2.0") << "8107"
                                      << "2.1.9" << QList<int>{1, 5, 6, 9} << QStringList() << "1/7";
    // Bytes 1 and 9 are set here too but bring no input or outgoing call file, so those have a
    // later firmware limit than the tables.
    QTest::newRow("8107 at 2.2.0: tables")
        << "8107"
        << "2.2.0" << QList<int>{1, 5, 6, 9} << QStringList{Rfid, Users} << plainSteps(2, 7);
    // The input files are read at 2.5.9 while the outgoing call file is not; the next row shows it
    // from 2.6.0.
    QTest::newRow("8107 at 2.5.9: inputs") << "8107"
                                           << "2.5.9" << QList<int>{1, 9} << Inputs << plainSteps(4, 7);
    // Files come in the order of the read plan, not of the bytes: inputs, outgoing call, tags,
    // users. Seven files reach the full 7/7.
    QTest::newRow("8107 at 2.6.0: every file")
        << "8107"
        << "2.6.0" << QList<int>{1, 5, 6, 9} << (Inputs + QStringList{Outgoing, Rfid, Users})
        << progress({1, 1, 2, 3, 4, 5, 6, 7}, 7);
    // Bytes that belong to other models or have no file behind them must not cause a request.
    QTest::newRow("8107 untested bytes")
        << "8107"
        << "2.8.0" << QList<int>{0, 2, 3, 4, 7, 8, 44, 45, 35} << QStringList() << "1/7";
    // With the next row this brackets the limit for the outgoing call file of this model, 1.2.0,
    // which differs from the 8107's.
    QTest::newRow("8101 at 1.1.9") << "8101"
                                   << "1.1.9" << QList<int>{52} << QStringList() << "1/7";
    QTest::newRow("8101 at 1.2.0") << "8101"
                                   << "1.2.0" << QList<int>{52} << QStringList{Outgoing} << plainSteps(1, 7);
    QTest::newRow("8101 inputs at any firmware") << "8101"
                                                 << "1.0.0" << QList<int>{45} << Inputs << plainSteps(4, 7);
    // The users table is asked for on its own, without the tag table that precedes it when both
    // are chosen.
    QTest::newRow("8101 users without RFID")
        << "8101"
        << "1.4.0" << QList<int>{48} << QStringList{Users} << plainSteps(1, 7);
    // This model has its own set of bytes for the same kinds of file; the row below sets those of
    // the 8101 and must read nothing.
    QTest::newRow("8109 reads its own copy")
        << "8109"
        << "1.2.0" << QList<int>{35, 39, 40, 43} << (Inputs + QStringList{Outgoing, Rfid, Users})
        << plainSteps(7, 7);
    QTest::newRow("8109 not the 8101 copy")
        << "8109"
        << "1.4.0" << QList<int>{45, 48, 49, 52} << QStringList() << "1/7";
    // All seven bytes are set, yet only the four tables come: the SIP book, the inputs and the
    // outgoing call each wait for a later firmware.
    QTest::newRow("8102 at 2.1.1") << "8102V"
                                   << "2.1.1" << QList<int>{10, 11, 12, 13, 14, 15, 21}
                                   << QStringList{Apartments, Users, Rfid, Codes} << plainSteps(4, 10);
    QTest::newRow("8102 at 2.1.2: SIP book")
        << "8102V"
        << "2.1.2" << QList<int>{15} << QStringList{SipBook} << plainSteps(1, 10);
    // The version has to be compared part by part from the left: 2.2.0 is newer than 2.1.2
    // although its last number, 0, is lower than 2. A test of the last part alone would refuse it.
    QTest::newRow("8102 at 2.2.0: SIP book")
        << "8102V"
        << "2.2.0" << QList<int>{15} << QStringList{SipBook} << plainSteps(1, 10);
    // The pair 2.5.9 and 2.6.0 brackets the outgoing call file, as it does for the 8107.
    QTest::newRow("8102 at 2.5.9") << "8102V"
                                   << "2.5.9" << QList<int>{14, 21} << Inputs << plainSteps(4, 10);
    QTest::newRow("8102 at 2.6.0") << "8102V"
                                   << "2.6.0" << QList<int>{14, 21} << (Inputs + QStringList{Outgoing})
                                   << plainSteps(5, 10);
    // Nothing is held back by firmware even at 1.0.0, and the SIP book comes between the tables
    // and the inputs.
    QTest::newRow("8106 every file") << "8106V"
                                     << "1.0.0" << QList<int>{22, 23, 24, 25, 26, 27, 33}
                                     << (QStringList{Apartments, Users, Rfid, Codes, SipBook} + Inputs +
                                         QStringList{Outgoing})
                                     << plainSteps(10, 10);
    QTest::newRow("8106 not the 8102 copy")
        << "8106V"
        << "1.2.0" << QList<int>{10, 11, 12, 13, 14, 15, 21} << QStringList() << "1/10";
    // Byte 53 stands for the outputs, which are read last although their byte is the lowest.
    // Fifteen files against a maximum of 16 means that the bar does not reach its end even when
    // everything is chosen.
    QTest::newRow("8113 every file") << "8113"
                                     << "2.3.0" << QList<int>{53, 54, 55, 59, 60}
                                     << (VideoButtons + Inputs + QStringList{Intercoms, Cameras, Outputs})
                                     << plainSteps(15, 16);
    QTest::newRow("8114 outputs alone")
        << "8114"
        << "2.3.0" << QList<int>{53} << QStringList{Outputs} << plainSteps(1, 16);
    QTest::newRow("8115 untested bytes")
        << "8115"
        << "1.0.0" << QList<int>{56, 57, 58, 61, 62, 63, 64} << QStringList() << "1/16";
    // The integrations file is read before and again after the intercoms, and both reads count as
    // steps. The image step still shows the old maximum, 17; it grows to 19 once the image has
    // been read.
    QTest::newRow("8117 integrations twice")
        << "8117"
        << "1.4.0" << QList<int>{59, 61} << QStringList{Integrations, Intercoms, Integrations}
        << "1/17 " + progress({1, 2, 3}, 19);
    // The larger maximum depends on the firmware and not on the choice: it appears here although
    // no thermostat file is read.
    QTest::newRow("8117 at 1.2.0: total grows, no thermostat")
        << "8117"
        << "1.2.0" << QList<int>{53, 62} << QStringList{Outputs} << "1/17 1/19";
    // The last version before 1.2.0 keeps the maximum at 17, so the growth starts exactly at
    // 1.2.0.
    QTest::newRow("8117 at 1.1.255") << "8117"
                                     << "1.1.255" << QList<int>{53, 62} << QStringList{Outputs}
                                     << "1/17 1/17";
    QTest::newRow("8117 at 1.3.255: total grows, no thermostat")
        << "8117"
        << "1.3.255" << QList<int>{53, 62} << QStringList{Outputs} << "1/17 1/19";
    // The growth by two matches the cold and heat files, which this model reads from 1.2.0 on.
    QTest::newRow("8116 at 1.2.0: thermostat")
        << "8116"
        << "1.2.0" << QList<int>{63, 71} << QStringList{Outputs, Cold, Heat}
        << "1/17 " + progress({1, 2, 3}, 19);
    // Same bytes one version lower: the thermostat files are left out and the maximum stays, while
    // the outputs are still read.
    QTest::newRow("8116 at 1.1.255") << "8116"
                                     << "1.1.255" << QList<int>{63, 71} << QStringList{Outputs}
                                     << "1/17 1/17";
    // The integrations precede the button files, though byte 70 is higher than byte 64.
    QTest::newRow("8116 web service first")
        << "8116"
        << "1.4.0" << QList<int>{64, 70} << (QStringList{Integrations} + VideoButtons)
        << "1/17 " + progress({1, 2, 3, 4, 5, 6, 7, 8, 9}, 19);
    QTest::newRow("8116 not the first copy")
        << "8116"
        << "1.4.0" << QList<int>{53, 54, 55, 59, 60, 61, 62} << QStringList() << "1/17";
    QTest::newRow("8118 every file") << "8118"
                                     << "1.4.0" << QList<int>{72, 73} << (AudioButtons + Inputs)
                                     << plainSteps(14, 14);
    // Only byte 73 brings files; 74, 75 and 76 are set to show that they add none.
    QTest::newRow("8118 inputs alone")
        << "8118"
        << "1.4.0" << QList<int>{73, 74, 75, 76} << Inputs << plainSteps(4, 14);
    // This model has no files to read, so the image is its only step and the maximum is 1.
    QTest::newRow("8127") << "8127"
                          << "1.3.0" << QList<int>{77, 78, 79, 80, 81, 82} << QStringList() << "1/1";
}

// One run for a row, with a single device. The comparison of opened() is exact, so an extra,
// missing or reordered file fails the row.
void tst_norvanetwork_report::readPlans()
{
    QFETCH(QString, model);
    QFETCH(QString, firmware);
    QFETCH(QList<int>, bytes);
    QFETCH(QStringList, opened);
    QFETCH(QString, steps);
    auto s = site({device(model, 40, firmware, 1, QStringLiteral("Under test"))});
    QVERIFY(s);
    choice_report_typedef choice;
    for (int b : bytes)
        choice.bytes()[b] = 1;
    QVERIFY(s->report(choice));
    QCOMPARE(s->opened(0), opened);
    QCOMPARE(s->steps(), steps);
    // The image first, in blocks; nothing else of the device is asked but the files above.
    QVERIFY(s->received(0).first().startsWith(QStringLiteral("576x")));
    QCOMPARE(s->rig.messages.size(), 1);
    QCOMPARE(s->rig.messages.first().text, QStringLiteral("Report Creation Completed!\n "));
    QCOMPARE(s->rig.messages.first().kind, uchar(1));
    // A run without failures still writes the error file, with the header alone.
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")), csvHeader());
    QVERIFY(s->pdfText().contains(QStringLiteral("Under test")));
}

// The maximum is the failing model's own plus 1 for each of the two 8127s, 16 + 2 = 18 for an
// 8113. A device that fails is given up at once: files chosen after the broken one do not appear
// in the opened column.
void tst_norvanetwork_report::failedDevices_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QList<int>>("bytes");
    QTest::addColumn<QString>("fault"); // a simulator fault, or "missing:<file>"
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("modelText");

    // Steps of the whole run: the failing device first (door panels and intercoms come before
    // modules), then the two 8127s; the failed step shows c + k and leaves c + k + 1.
    QTest::newRow("8127 image") << "8127"
                                << "1.3.0" << QList<int>{77} << "dropat:576:4096" << QStringList()
                                << "1/3 2/3 3/3"
                                << "TZ 8127";
    // The image shows 1 and the four good files 1 to 4; the fifth fails at 5, and one number is
    // skipped, so the two 8127s show 7 and 8. The inputs and the intercoms are chosen as well but
    // are not asked for any more.
    QTest::newRow("8113 fifth button file")
        << "8113"
        << "2.3.0" << QList<int>{54, 55, 59}
        << "missing:action_settings__button_privacy__short_pressure__conversation_and_ringing_state"
        << (QStringList(VideoButtons.mid(0, 4)) + tries(VideoButtons.at(4)))
        << progress({1, 1, 2, 3, 4, 5, 7, 8}, 18) << "TZ 8113";
    // The first file already fails, at step 1; 2 is skipped and the other devices show 3 and 4 of
    // 10 + 2.
    QTest::newRow("8102 apartments") << "8102V"
                                     << "2.8.0" << QList<int>{10, 11} << "missing:apartments_table"
                                     << tries(Apartments) << progress({1, 1, 3, 4}, 12) << "TZ 8102V";
    // The tag table is read once and shows 1, the users fail at 2, and the 8127s follow at 4 and
    // 5.
    QTest::newRow("8107 users after RFID")
        << "8107"
        << "2.8.0" << QList<int>{5, 6} << "missing:users_table" << (QStringList{Rfid} + tries(Users))
        << progress({1, 1, 2, 4, 5}, 9) << "TZ 8107";
    QTest::newRow("8118 s2 standby file")
        << "8118"
        << "1.4.0" << QList<int>{72, 73}
        << "missing:action_settings__button_s2__short_pressure__standby_state"
        << (QStringList(AudioButtons.mid(0, 5)) + tries(AudioButtons.at(5)))
        << progress({1, 1, 2, 3, 4, 5, 6, 8, 9}, 16) << "TZ 8118";
    // The FTP road: the device and the FTP peer announce the file's size, the transfer brings none.
    QTest::newRow("8117 cameras empty by FTP")
        << "8117"
        << "1.4.0" << QList<int>{60} << "ftpempty:address_book__cameras" << QStringList{Cameras}
        << "1/19 " + progress({1, 3, 4}, 21) << "TZ 8117";
    // The maximum starts at 17 + 2 = 19 and grows to 21 after the image, before the failing file.
    // Unlike the empty FTP transfer above, a missing file is asked for five times.
    QTest::newRow("8116 integrations missing")
        << "8116"
        << "1.4.0" << QList<int>{70} << "missing:address_book__integrations" << tries(Integrations)
        << "1/19 " + progress({1, 3, 4}, 21) << "TZ 8116";
}

void tst_norvanetwork_report::failedDevices()
{
    QFETCH(QString, model);
    QFETCH(QString, firmware);
    QFETCH(QList<int>, bytes);
    QFETCH(QString, fault);
    QFETCH(QStringList, opened);
    QFETCH(QString, steps);
    QFETCH(QString, modelText);
    // The failing device between two 8127s that are read whole.
    auto s =
        site({device(QStringLiteral("8127"), 11, QStringLiteral("1.3.0"), 1, QStringLiteral("Relays A")),
              device(model, 40, firmware, 2, QStringLiteral("Broken; \"one\"")),
              device(QStringLiteral("8127"), 12, QStringLiteral("1.3.0"), 3, QStringLiteral("Relays B"))});
    QVERIFY(s);
    // The prefix "missing:" is 8 characters long, so mid(8) leaves the file name. The file is
    // deleted from the simulated device itself; other faults are set by a simulator command.
    if (fault.startsWith(QLatin1String("missing:")))
        QVERIFY(
            QFile::remove(QDir(s->sim.deviceFolder(1)).filePath(QStringLiteral("files/") + fault.mid(8))));
    else
        QVERIFY(!s->sim.command(QStringLiteral("fault 1 ") + fault).isEmpty());
    // Copied now, since the device list is empty once the run has completed.
    const NorvaDevice broken = s->record(1);
    s->mark();
    choice_report_typedef choice;
    for (int b : bytes)
        choice.bytes()[b] = 1;
    QVERIFY(s->report(choice));

    // Index 1 is the position in the list given to site(), not the order of reading.
    QCOMPARE(s->opened(1), opened);
    QCOMPARE(s->steps(), steps);
    // Both neighbours get their full 8 image blocks and the closing request 523, so the failure
    // does not disturb them.
    QCOMPARE(s->received(0), (QStringList{"576x8", "523"}));
    QCOMPARE(s->received(2), (QStringList{"576x8", "523"}));

    // The error report: one row, the description quoted; the boxes: completed, then the summary.
    const QString ip = broken.IpAddress_Str;
    // The description holds a semicolon and quotes, so it is quoted and its inner quotes doubled;
    // without that the row would split into too many columns.
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")),
             csvHeader() +
                 QStringLiteral("40;%1;%2;\"Broken; \"\"one\"\"\";%3\n").arg(ip, mac(2), modelText));
    // In the text file the description is padded to 44 characters: it has 13, so 31 spaces follow.
    // Only the end is compared, which leaves the heading out.
    const QString txt = ReportSite::errorReport(QStringLiteral(".txt"));
    QVERIFY2(txt.endsWith(QStringLiteral("  40        %1    %2      Broken; \"one\"%3%4\n")
                              .arg(ip, mac(2), QString(44 - 13, QLatin1Char(' ')), modelText)),
             qPrintable(txt));
    QCOMPARE(s->rig.messages.size(), 2);
    QCOMPARE(s->rig.messages.at(0).text, QStringLiteral("Report Creation Completed!\n "));
    QCOMPARE(s->rig.messages.at(1).kind, uchar(5));
    QCOMPARE(s->rig.messages.at(1).text,
             summary(QDir::fromNativeSeparators(qEnvironmentVariable("LUMAQ_PROGRAM_DIR"))));
    // In the PDF the failed device has its row (model text and MAC), the others their sections.
    const QString text = s->pdfText();
    QVERIFY(text.contains(modelText));
    QVERIFY(text.contains(mac(2)));
    QVERIFY(text.contains(QStringLiteral("Relays A")) && text.contains(QStringLiteral("Relays B")));
}

void tst_norvanetwork_report::usersWithoutTagsReachThePdf()
{
    // An 8101 whose users are chosen but not its tags: the tags' window stays, all zeros, so the
    // users' window is where the report library reads it.
    QTemporaryDir files;
    const QString users = files.filePath(QStringLiteral("users_table"));
    QFile f(users);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(TestTableFile(44, 2).pokeU16Le(1, 2, 9).pokeText(1, 4, "VERDI ANNA").pokeByte(1, 41, 1).bytes());
    // Closing flushes the table to disk before the simulated device is given its path.
    f.close();
    auto s = site({DeviceSimProcess::device(QStringLiteral("8101"), 40, DeviceSimProcess::newAddress(),
                                            {QStringLiteral("fw=1.4.0"), QStringLiteral("mac=") + mac(1),
                                             QStringLiteral("submodel=129"), // with an RFID reader
                                             QStringLiteral("file:users_table=") + users})});
    QVERIFY(s);
    QVERIFY(s->report(reportOptions({48})));
    // The tag table must not be fetched, or the test would no longer cover the gap it leaves.
    QCOMPARE(s->opened(0), QStringList{Users});
    const QString text = s->pdfText();
    QVERIFY(text.contains(QStringLiteral("VERDI ANNA")));
    // The number 9 written into the table comes back as the user's ID, which shows that the fields
    // are read at the right offsets.
    QVERIFY(text.contains(QStringLiteral("User ID: 9")));
    // The table's own trailer (bytes E0 E1 E2 ...) is no user of its own.
    QCOMPARE(text.count(QStringLiteral("User ID:")), 1);
}

// Only the device at position 1 is in the set. The two others are not read, but still get request
// 523, which goes to the whole site when a run completes.
void tst_norvanetwork_report::chosenDevicesOnly()
{
    auto s = site({device(QStringLiteral("8107"), 10, QStringLiteral("2.8.0"), 1, QStringLiteral("Gate")),
                   device(QStringLiteral("8113"), 20, QStringLiteral("2.3.0"), 2, QStringLiteral("Flat")),
                   device(QStringLiteral("8127"), 30, QStringLiteral("1.3.0"), 3, QStringLiteral("Module"))});
    QVERIFY(s);
    QVERIFY(s->report(reportOptions({53}), s->only({1})));
    // The image in 32 blocks, then the requests for the one chosen file, then the end of the run.
    QCOMPARE(s->received(1), (QStringList{"576x32", "600", "601x33", "523"}));
    QCOMPARE(s->received(0), QStringList{"523"});
    QCOMPARE(s->received(2), QStringList{"523"});
    // The dialog opens with the count of the chosen devices; the step total counts them alone.
    QCOMPARE(s->rig.progress.first().maximum, 1u);
    // With all three devices counted the maximum would be 16 + 7 + 1 = 24.
    QCOMPARE(s->steps(), QStringLiteral("1/16 1/16"));
    const QString text = s->pdfText();
    QVERIFY(text.contains(QStringLiteral("Flat")));
    QVERIFY(!text.contains(QStringLiteral("Gate")) && !text.contains(QStringLiteral("Module")));
    // The run ends as every run does: the site released, the main window reset.
    QCOMPARE(s->rig.devices.GetDeviceList()->size(), 0);
    QCOMPARE(s->rig.resetMainWindowCount, 1);
}

void tst_norvanetwork_report::deviceWithoutConfigurationAddress()
{
    auto s = site({device(QStringLiteral("8113"), 20, QStringLiteral("2.3.0"), 2, QStringLiteral("Flat"))});
    QVERIFY(s);
    // A record that the program's list no longer holds (another MAC): a failed row, nothing sent.
    NorvaDevice gone = s->record(0);
    gone.MacAddress_Str = QStringLiteral("02:00:00:00:22:99");
    auto set = QSharedPointer<QHash<QString, NorvaDevice>>::create();
    set->insert(gone.MacAddress_Str, gone);
    QVERIFY(s->report(reportOptions({53, 54}), set));
    QCOMPARE(s->received(0), QStringList{"523"});
    // The device still takes its first step and counts its full 16, but fails before the image is
    // asked for, so neither chosen file follows.
    QCOMPARE(s->steps(), QStringLiteral("1/16"));
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")),
             csvHeader() + QStringLiteral("20;%1;02:00:00:00:22:99;Flat;TZ 8113\n").arg(gone.IpAddress_Str));
    QCOMPARE(s->rig.messages.size(), 2);
}

void tst_norvanetwork_report::imageOfAnotherModel()
{
    auto s = site({device(QStringLiteral("8107"), 10, QStringLiteral("2.8.0"), 1, QStringLiteral("Gate"))});
    QVERIFY(s);
    // The device answers with an image that names the 8102 (model ID 18 at bytes 32-33).
    QByteArray image = s->sim.image(0);
    QCOMPARE(image.size(), 32768);
    // The model ID is stored high byte first: 0 and 18 give 18.
    image[32] = 0;
    image[33] = 18;
    const QString path = QDir(s->folder()).filePath(QStringLiteral("other.bin"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(image) == image.size());
    f.close();
    QVERIFY(!s->sim.command(QStringLiteral("loadimage 0 ") + path).isEmpty());
    // Read before the run, which empties the device list when it completes.
    const QString ip = s->record(0).IpAddress_Str;
    s->mark();
    // Bytes of both models are set: if the plan followed the image, or ignored the mismatch, files
    // would be opened.
    QVERIFY(s->report(reportOptions({1, 5, 6, 9, 10, 11})));
    QCOMPARE(s->opened(0), QStringList());
    // The image arrives whole and is refused for its content, so it is not asked for again; only
    // the closing request follows.
    QCOMPARE(s->received(0), (QStringList{"576x32", "523"}));
    QCOMPARE(s->steps(), QStringLiteral("1/7"));
    // The row names the model found on the network, not the one in the false image.
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")),
             csvHeader() + QStringLiteral("10;%1;%2;Gate;TZ 8107\n").arg(ip, mac(1)));
}

// This device has nothing to read: no image, no step, and it does not count as failed. The run
// still opens the progress, makes the PDF and closes the progress, which are the three entries
// checked.
void tst_norvanetwork_report::ipInterfaceOnly()
{
    auto s = site({DeviceSimProcess::device(QStringLiteral("8128"), 50, DeviceSimProcess::newAddress(),
                                            {QStringLiteral("mac=") + mac(5)})});
    QVERIFY(s);
    ReportSite::errorReport(QStringLiteral(".csv"));
    QVERIFY(s->report(reportOptions({})));
    QCOMPARE(s->received(0), QStringList{"523"});
    // The steps leave out the opening, the PDF and the closing of the progress.
    QCOMPARE(s->steps(), QString());
    QCOMPARE(s->rig.progress.size(), 3);
    const DiscoveryRig::Progress& open = s->rig.progress.at(0);
    QVERIFY(open.show);
    QCOMPARE(open.title, QStringLiteral("Lumaq Revura"));
    QCOMPARE(open.maximum, 1u);
    const DiscoveryRig::Progress& pdf = s->rig.progress.at(1);
    QCOMPARE(pdf.label, QStringLiteral("Creation PDF..."));
    QCOMPARE(pdf.maximum, 100u);
    QVERIFY(!s->rig.progress.at(2).show);
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")), csvHeader());
    QCOMPARE(s->rig.messages.size(), 1);
    QCOMPARE(s->rig.messages.first().text, QStringLiteral("Report Creation Completed!\n "));
    // The size alone would accept any content, so pdfinfo then proves that the file can be read as
    // a PDF.
    QVERIFY(QFileInfo(s->pdfPath()).size() > 0);
    QCOMPARE(
        DossierFixture::tool(QStringLiteral("pdfinfo"), {s->pdfPath()}).contains(QStringLiteral("Pages:")),
        true);
}

// The stop is given at the step of the second device. That device has been asked by then, the
// third is not, and everything that belongs to a completed run is left out.
void tst_norvanetwork_report::stopAnswer()
{
    auto s = site({device(QStringLiteral("8127"), 11, QStringLiteral("1.3.0"), 1, QStringLiteral("A")),
                   device(QStringLiteral("8127"), 12, QStringLiteral("1.3.0"), 2, QStringLiteral("B")),
                   device(QStringLiteral("8127"), 13, QStringLiteral("1.3.0"), 3, QStringLiteral("C"))});
    QVERIFY(s);
    StopAt stop;
    stop.value = 2;
    // The stop object belongs to the test's thread, and the run waits in its signal until the
    // answer is there.
    QVERIFY(connect(s->rig.network, &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog, &stop,
                    &StopAt::onProgress, Qt::BlockingQueuedConnection));
    QVERIFY(s->report(reportOptions({77})));
    QCOMPARE(stop.answered, 1);
    QCOMPARE(s->steps(), QStringLiteral("1/3 2/3"));
    // The third device is never asked; no end steps: no PDF, no message, the site kept.
    int asked = 0;
    for (int i = 0; i < 3; ++i)
        asked += s->received(i).isEmpty() ? 0 : 1;
    // An untouched device has an empty list, even without request 523, so the run really ended
    // early.
    QCOMPARE(asked, 2);
    QVERIFY(!QFile::exists(s->pdfPath()));
    QVERIFY(s->rig.messages.isEmpty());
    QCOMPARE(s->rig.resetMainWindowCount, 0);
    // The list stays filled, in contrast to a completed run, which releases the site.
    QCOMPARE(s->rig.devices.GetDeviceList()->size(), 3);
    QCOMPARE(s->rig.progress.last().label, QStringLiteral("Creating Site Report.."));
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")), csvHeader());
}

// A silent device fails at step 1, and the answer to that step has no effect: the run goes on to
// 2/2, writes the PDF and reports the failure in a second box.
void tst_norvanetwork_report::stopAnswerToAFailedStepIsIgnored()
{
    auto s = site({device(QStringLiteral("8127"), 11, QStringLiteral("1.3.0"), 1, QStringLiteral("A")),
                   device(QStringLiteral("8127"), 12, QStringLiteral("1.3.0"), 2, QStringLiteral("B"))});
    QVERIFY(s);
    QVERIFY(!s->sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    StopAt stop;
    stop.value = 1;
    QVERIFY(connect(s->rig.network, &NorvaNetwork::Show_ProgramMainWindow_ProgressDialog, &stop,
                    &StopAt::onProgress, Qt::BlockingQueuedConnection));
    QVERIFY(s->report(reportOptions({})));
    // Without this check the test would also pass if the stop had not been given at all.
    QCOMPARE(stop.answered, 1);
    QCOMPARE(s->steps(), QStringLiteral("1/2 2/2"));
    QCOMPARE(s->rig.messages.size(), 2);
    QVERIFY(QFileInfo(s->pdfPath()).size() > 0);
}

void tst_norvanetwork_report::templateCannotBeOpened()
{
    auto s = site({device(QStringLiteral("8127"), 11, QStringLiteral("1.3.0"), 1, QStringLiteral("A"))});
    QVERIFY(s);
    // Error reports of an earlier run stay as they were.
    LogMessageError* log = LogMessageError::GetInstance();
    log->CreateLogFiles(QStringLiteral("report_pdf_error"));
    log->AppendDeviceRow(QStringLiteral("report_pdf_error"), "1", "2", "3", "earlier", "5");
    const QString earlier = ReportSite::errorReport(QStringLiteral(".csv"));
    // A folder where the template file should be.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A folder under the file's name makes opening it for writing fail, whatever the rights of the
    // user running the test.
    QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("PDFCopy.xml"))));
    QVERIFY(s->report(reportOptions({77})));
    // Removed ahead of the checks, because a failed check returns at once and the folder would
    // then block the reports of later tests.
    QVERIFY(QDir(folder).rmdir(QStringLiteral("PDFCopy.xml")));
    // The template is opened before anything is sent, so no device gets a request.
    QCOMPARE(s->received(0), QStringList());
    QCOMPARE(s->rig.messages.size(), 1);
    // The writer's reason below the box's text.
    QCOMPARE(s->rig.messages.first().text, QStringLiteral("I cannot access to file!\ncannot write ") +
                                               QDir(folder).filePath(QStringLiteral("PDFCopy.xml")) +
                                               QStringLiteral(": it is not a file"));
    QCOMPARE(s->rig.messages.first().kind, uchar(3));
    QVERIFY(!s->rig.progress.isEmpty());
    QVERIFY(!s->rig.progress.last().show);
    // The run gives up before it starts new error files, so the row written above is still there.
    QCOMPARE(ReportSite::errorReport(QStringLiteral(".csv")), earlier);
    QCOMPARE(s->rig.devices.GetDeviceList()->size(), 1);
    QCOMPARE(s->rig.resetMainWindowCount, 0);
}

// The folder of the target does not exist and is not created. The failure is known only at the end
// of the run, and its box takes the place of the one that says the report is completed.
void tst_norvanetwork_report::pdfNotWritten()
{
    auto s = site({device(QStringLiteral("8127"), 11, QStringLiteral("1.3.0"), 1, QStringLiteral("A"))});
    QVERIFY(s);
    const QString path = QDir(s->folder()).filePath(QStringLiteral("no such folder/site.pdf"));
    // The null set stands for the whole site.
    QVERIFY(s->report(reportOptions({77}), ReportDevices(), path));
    QCOMPARE(s->rig.messages.size(), 1);
    QCOMPARE(s->rig.messages.first().kind, uchar(3));
    QCOMPARE(s->rig.messages.first().text, QStringLiteral("The PDF report could not be written to:\n") +
                                               path + QStringLiteral("\ncannot write ") + path +
                                               QStringLiteral(": no new file can be made in the folder ") +
                                               QFileInfo(path).path() +
                                               QStringLiteral(" (No such file or directory)"));
    QVERIFY(!QFile::exists(path));
}

void tst_norvanetwork_report::summaryLinksAreEscapedFileUrls()
{
    // A program folder whose name would break a link written as it stands.
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("it's <b> & co"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray previous = qgetenv("LUMAQ_PROGRAM_DIR");
    // Set before the site starts and put back once the run is over, since the variable is shared
    // by all tests of this process.
    qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(folder));
    auto s = site({device(QStringLiteral("8127"), 11, QStringLiteral("1.3.0"), 1, QStringLiteral("A"))});
    QVERIFY(s);
    QVERIFY(!s->sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    // The result is kept and checked later, so that a run that fails does not return before the
    // variable is put back.
    const bool ended = s->report(reportOptions({}));
    qputenv("LUMAQ_PROGRAM_DIR", previous);
    QVERIFY(ended);
    QCOMPARE(s->rig.messages.size(), 2);
    // Two escapes on top of each other: as a URL the spaces and angle brackets become percent
    // codes, then the apostrophe and the ampersand, which a URL may keep, become HTML entities. An
    // unescaped apostrophe would end the link's attribute, which is set in single quotes.
    const QString encoded = base.path() + QStringLiteral("/it&#39;s%20%3Cb%3E%20&amp;%20co");
    QCOMPARE(s->rig.messages.at(1).text, summary(encoded));
    // The link is escaped but the file lies in the folder under its real name.
    QVERIFY(QFile::exists(folder + QStringLiteral("/report_pdf_error.csv")));
}

// Both Q_OBJECT classes, the test and the stop helper, are defined in this source file, so the moc
// output is included below.
QTEST_MAIN(tst_norvanetwork_report)
#include "tst_norvanetwork_report.moc"
