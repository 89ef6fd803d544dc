/*
 * Checks the device error reports that LogMessageError writes as a ".txt" and a ".csv" file,
 * comparing whole files byte for byte with text assembled by hand. The tests share one program
 * folder, so init() removes the reports of the common names before each test and data row, and
 * tests using the name "reasons" remove that one themselves. Most of them follow the same path:
 * CreateLogFiles writes the headers, AppendDeviceRow adds rows, then readFile fetches the result.
 * The test of reports made for another user needs root, plants files in a folder of its own and
 * writes the report in a child process.
 */
#include "common/childprocess.h"
#include "common/debuglogcapture.h"
#include "common/devicetextcodec.h"
#include "common/plantedfiles.h"
#include "common/testenv.h"
#include "network/ilogmessageerror.h"
#include "network/logmessageerror.h"
#include "platform/programfolder.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unopenable file gives a marker instead of an empty array, so a missing report cannot pass for
// an empty one in a comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// QVERIFY and QCOMPARE return from the function they stand in, so a failure here is recorded as a
// test failure but ends this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

QByteArray spaces(int n)
{
    return QByteArray(n, ' ');
}

// The ".txt" header, built cell by cell: widths 8, 18, 18, 44, 18 between six '#'.
QByteArray expectedTxtHeader()
{
    // 112 is the sum of the five cells and their borders: 8 + 18 + 18 + 44 + 18 = 106, plus six
    // '#'.
    const QByteArray frame(112, '#');
    auto cells = [](const QList<QByteArray>& texts) {
        // The line opens with one '#' and each cell brings its closing one, so neighbours share a
        // border: cells "ab" and "c" give "#ab#c#".
        QByteArray line = "#";
        for (const QByteArray& t : texts)
            line += t + '#';
        return line;
    };
    const QByteArray blank = cells({spaces(8), spaces(18), spaces(18), spaces(44), spaces(18)});
    // The spaces around each title must add up to its cell: 3 + 2 + 3 = 8 for ID, and 16 + 11 + 17
    // = 44 for DESCRIPTION, where the odd space goes to the right.
    const QByteArray titles =
        cells({spaces(3) + "ID" + spaces(3), spaces(4) + "IP ADDRESS" + spaces(4),
               spaces(4) + "MACADDRESS" + spaces(4), spaces(16) + "DESCRIPTION" + spaces(17),
               spaces(4) + "MODEL TYPE" + spaces(4)});
    return frame + "\n" + blank + "\n" + titles + "\n" + blank + "\n" + frame + "\n\n";
}

// The second line feed leaves an empty line between the titles and the first row. It counts as
// part of the header wherever line feeds are counted.
const QByteArray kCsvHeader = "ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE\n\n";

} // namespace

class TestLogMessageError : public QObject
{
    Q_OBJECT

private:
    QString txtPath(const QString& name) const { return QDir(ProgramFolder::path()).filePath(name + ".txt"); }
    QString csvPath(const QString& name) const { return QDir(ProgramFolder::path()).filePath(name + ".csv"); }
    // Deleting a file does not remove a folder, so a folder standing at the ".txt" name, as
    // unwritableFileIsSkipped() makes one, has to go through removeRecursively(). Names with no
    // report are no error here: the results are ignored.
    void removeReport(const QString& name)
    {
        QFile::remove(txtPath(name));
        QFile::remove(csvPath(name));
        QDir(txtPath(name)).removeRecursively();
    }

private slots:
    // The code page of this system: a Linux desktop's UTF-8, whatever locale runs the test.
    void initTestCase() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8")); }
    // A null codec makes Qt go back to its own default for the locale, undoing what initTestCase()
    // set for the whole process.
    void cleanupTestCase() { QTextCodec::setCodecForLocale(nullptr); }

    // Qt Test calls this before each test function and again before each of its data rows, so a
    // report left by a failed test does not reach the next one. A new test that uses another
    // report name must add it here or remove it itself.
    void init()
    {
        for (const char* name : {"update_batch_error", "restore_error", "report_pdf_error", "rows", "site"})
            removeReport(QString::fromLatin1(name));
    }

    // Checks the helper instead of the class: the other tests compare with expectedTxtHeader(), so
    // its own widths are pinned here against a title line written out in full.
    void headerLinesAreFramedAndFullWidth()
    {
        const QByteArray header = expectedTxtHeader();
        const QList<QByteArray> lines = header.split('\n');
        QCOMPARE(lines.size(), 7); // six lines and the text after the last line feed
        // The loop covers the five framed lines. The header ends in two line feeds, so items 5 and
        // 6 of the split are empty and have no width to check.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(lines.at(i).size(), 112);
        QCOMPARE(lines.at(2), QByteArray("#   ID   #    IP ADDRESS    #    MACADDRESS    #                "
                                         "DESCRIPTION                 #    MODEL TYPE    #"));
    }

    void createWritesOnlyTheHeaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("firmware update") << "update_batch_error";
        QTest::newRow("restore") << "restore_error";
        QTest::newRow("pdf report") << "report_pdf_error";
    }

    void createWritesOnlyTheHeaders()
    {
        QFETCH(QString, name);
        LogMessageError log;
        QVERIFY(log.CreateLogFiles(name));
        QCOMPARE(readFile(txtPath(name)), expectedTxtHeader());
        QCOMPARE(readFile(csvPath(name)), kCsvHeader);
    }

    void createEmptiesExistingReports()
    {
        // The old text is much longer than the new header, 5000 bytes against 5 x 112 + 6 = 566,
        // so a file written over but not shortened would show its old tail in the comparison.
        writeFile(txtPath("restore_error"), QByteArray(5000, 'x') + "\r\nold row\n");
        writeFile(csvPath("restore_error"), "1;2;3;4;5\n1;2;3;4;5\n");
        LogMessageError log;
        QVERIFY(log.CreateLogFiles("restore_error"));
        QCOMPARE(readFile(txtPath("restore_error")), expectedTxtHeader());
        QCOMPARE(readFile(csvPath("restore_error")), kCsvHeader);
    }

    void rowsAreLaidOutByteForByte_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("txtRow");
        QTest::addColumn<QByteArray>("csvRow");

        const QString ip = "192.168.1.100";
        const QString mac = "00:1A:2B:3C:4D:5E";
        // The gaps before the description are fixed, not columns filled up to a width: 2 spaces
        // before the ID, 8 after it, 4 after the IP address and 6 after the MAC address. A longer
        // ID therefore moves the rest of its row to the right.
        const QByteArray lead =
            "  100" + spaces(8) + "192.168.1.100" + spaces(4) + "00:1A:2B:3C:4D:5E" + spaces(6);
        // The padding is given as a number in each row instead of being worked out here, so the
        // test does not repeat the rule it checks. It is 44 less the characters of the
        // description, and 0 once the text is 44 or longer.
        auto row = [&](const char* tag, const QString& description, const QByteArray& txtDescription, int pad,
                       const QByteArray& csvDescription) {
            QTest::newRow(tag) << "100" << ip << mac << description << "TZ 8107"
                               << lead + txtDescription + spaces(pad) + "TZ 8107\n"
                               << "100;192.168.1.100;00:1A:2B:3C:4D:5E;" + csvDescription + ";TZ 8107\n";
        };

        // "DP__100" has 7 characters, so 44 - 7 = 37 spaces follow it.
        row("plain", "DP__100", "DP__100", 37, "DP__100");
        // An empty description still keeps its place: 44 spaces in the text file, and two
        // separators side by side in the ".csv".
        row("empty description", "", "", 44, "");
        const QString d31 = QString(31, 'a');
        row("31 characters", d31, d31.toLatin1(), 13, d31.toLatin1());
        // At exactly 44 characters the padding reaches 0 and the model follows the text with no
        // space between them. The next case, 300 characters, shows that the padding stays at 0
        // instead of going negative.
        const QString d44 = QString(44, 'b');
        row("44 characters", d44, d44.toLatin1(), 0, d44.toLatin1());
        const QString d300 = QString(300, 'c');
        row("long text is never cut", d300, d300.toLatin1(), 0, d300.toLatin1());
        // The separator inside a value makes the ".csv" field a quoted one, while the text report
        // keeps the value as it is. Unquoted, the semicolon would split the description into two
        // cells.
        row("semicolon", "Hall; north", "Hall; north", 33, "\"Hall; north\"");
        // Inside a quoted field each quote is doubled, and the field then gets its own pair: Door
        // "A" becomes "Door ""A""".
        row("quotes", "Door \"A\"", "Door \"A\"", 36, "\"Door \"\"A\"\"\"");
        // The smallest case of that rule: one quote is doubled to two, and the enclosing pair
        // makes four.
        row("only a quote", "\"", "\"", 43, "\"\"\"\"");
        // A line break is kept in both files. In the ".csv" the quotes hold it inside one record;
        // in the text report it does break the row, and it counts as one character of the padding:
        // 44 - 11 = 33.
        row("line feed", "Line1\nLine2", "Line1\nLine2", 33, "\"Line1\nLine2\"");
        row("carriage return", "Gate\r\nB", "Gate\r\nB", 37, "\"Gate\r\nB\"");
        // A spreadsheet may take a cell that begins with =, +, - or @ for a formula, so the ".csv"
        // field gets an apostrophe in front. The text report gets none, and its padding counts the
        // 11 characters of the original text.
        row("formula =", "=SUM(A1:A9)", "=SUM(A1:A9)", 33, "'=SUM(A1:A9)");
        row("formula +", "+39 0123", "+39 0123", 36, "'+39 0123");
        row("formula -", "-5", "-5", 42, "'-5");
        row("formula @", "@cmd", "@cmd", 40, "'@cmd");
        // Both rules meet here, and their order shows: the apostrophe goes in front of the value
        // first, and the quotes then enclose the two together. The other order would put the
        // apostrophe outside the quotes, and the field would no longer start as a quoted one.
        row("formula and separator", "=1;2", "=1;2", 40, "\"'=1;2\"");
        row("formula and quote", "=\"x\"", "=\"x\"", 40, "\"'=\"\"x\"\"\"");
        // Just the first character decides about the apostrophe. Signs further inside leave the
        // value alone, and so does a leading space, as the next case shows.
        row("sign inside the text", "A=B-C+D@E", "A=B-C+D@E", 35, "A=B-C+D@E");
        row("leading space before =", " =1", " =1", 41, " =1");
        row("apostrophe already", "'quoted", "'quoted", 37, "'quoted");
        // UTF-8: the padding counts characters, not their bytes.
        row("accented", QString::fromUtf8("Città è Ñ €"), "Citt\xC3\xA0 \xC3\xA8 \xC3\x91 \xE2\x82\xAC", 33,
            "Citt\xC3\xA0 \xC3\xA8 \xC3\x91 \xE2\x82\xAC");
        // Four characters in eight UTF-8 bytes: the padding is 44 - 4 = 40, where counting bytes
        // would give 36.
        row("beyond Windows-1252", QString::fromUtf8("门口 1"), "\xE9\x97\xA8\xE5\x8F\xA3 1", 40,
            "\xE9\x97\xA8\xE5\x8F\xA3 1");

        // Every field goes through the same rules, not only the description.
        QTest::newRow("awkward model and id")
            << "-1" << ip << mac << "X"
            << "TZ;8107"
            << "  -1" + spaces(8) + "192.168.1.100" + spaces(4) + "00:1A:2B:3C:4D:5E" + spaces(6) + "X" +
                   spaces(43) + "TZ;8107\n"
            << QByteArray("'-1;192.168.1.100;00:1A:2B:3C:4D:5E;X;\"TZ;8107\"\n");
    }

    // Both files are compared from their first byte, so a row that disturbed the header or added
    // anything after itself would fail too.
    void rowsAreLaidOutByteForByte()
    {
        QFETCH(QString, id);
        QFETCH(QString, ip);
        QFETCH(QString, mac);
        QFETCH(QString, description);
        QFETCH(QString, model);
        QFETCH(QByteArray, txtRow);
        QFETCH(QByteArray, csvRow);

        LogMessageError log;
        QVERIFY(log.CreateLogFiles("rows"));
        log.AppendDeviceRow("rows", id, ip, mac, description, model);
        QCOMPARE(readFile(txtPath("rows")), expectedTxtHeader() + txtRow);
        QCOMPARE(readFile(csvPath("rows")), kCsvHeader + csvRow);
    }

    // A report that says why each device failed: one more cell, 40 wide, titled "REASON", and the
    // reason after the model text, which is padded to its 18-character column.
    void reportWithReasons()
    {
        // This layout takes two things: true as the second argument of CreateLogFiles for the
        // wider header, and a reason as the last argument of each AppendDeviceRow.
        LogMessageError log;
        removeReport("reasons");
        QVERIFY(log.CreateLogFiles("reasons", true));
        log.AppendDeviceRow("reasons", "100", "172.20.1.10", "02:00:00:00:00:01", "Gate", "TZ 8107",
                            "memories not read in bootloader mode");
        log.AppendDeviceRow("reasons", "101", "172.20.1.11", "02:00:00:00:00:02", "Flat; 1", "TZ 8117",
                            "backup file not received");
        // The sixth cell adds its 40 characters and one more border to the plain frame: 112 + 41 =
        // 153.
        const QByteArray frame(153, '#');
        const QByteArray blank = "#" + spaces(8) + "#" + spaces(18) + "#" + spaces(18) + "#" + spaces(44) +
                                 "#" + spaces(18) + "#" + spaces(40) + "#";
        const QByteArray titles = "#   ID   #    IP ADDRESS    #    MACADDRESS    #" + spaces(16) +
                                  "DESCRIPTION" + spaces(17) + "#    MODEL TYPE    #" + spaces(17) +
                                  "REASON" + spaces(17) + "#";
        // The model is padded here because a cell follows it: "TZ 8107" has 7 characters, so 18 -
        // 7 = 11 spaces come before the reason. In the plain report the model ends the row and has
        // no padding.
        QCOMPARE(readFile(txtPath("reasons")),
                 frame + "\n" + blank + "\n" + titles + "\n" + blank + "\n" + frame + "\n\n" + "  100" +
                     spaces(8) + "172.20.1.10" + spaces(4) + "02:00:00:00:00:01" + spaces(6) + "Gate" +
                     spaces(40) + "TZ 8107" + spaces(11) + "memories not read in bootloader mode\n" +
                     "  101" + spaces(8) + "172.20.1.11" + spaces(4) + "02:00:00:00:00:02" + spaces(6) +
                     "Flat; 1" + spaces(37) + "TZ 8117" + spaces(11) + "backup file not received\n");
        QCOMPARE(
            readFile(csvPath("reasons")),
            QByteArray("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n\n"
                       "100;172.20.1.10;02:00:00:00:00:01;Gate;TZ 8107;memories not read in bootloader mode\n"
                       "101;172.20.1.11;02:00:00:00:00:02;\"Flat; 1\";TZ 8117;backup file not received\n"));
        // The plain report of the same name afterwards has its five columns again.
        QVERIFY(log.CreateLogFiles("reasons"));
        // The second creation replaces the reason layout and its rows, so the number of columns
        // belongs to each CreateLogFiles call and is not remembered by the object.
        QCOMPARE(readFile(csvPath("reasons")), kCsvHeader);
    }

    // The update library's final failure, noted by the main window as it arrives (its lines, a failure
    // and its note, joined), is the procedure's reason in its row: one row, whatever the line breaks.
    void procedureFailureInTheRow()
    {
        LogMessageError log;
        removeReport("reasons");
        QVERIFY(log.CreateLogFiles("reasons", true));
        // With nothing noted yet, the result is an empty string, so a caller can add it to a
        // reason without asking first.
        QCOMPARE(log.TakeProcedureFailure(), QString());
        // The line feed between the two sentences becomes one space and the one at the end
        // disappears, so the text fits in a row without breaking it.
        log.NoteProcedureFailure(
            "Error Reading Device Settings (3)\nThe device did not confirm its release.\n");
        const QString given = log.TakeProcedureFailure();
        QCOMPARE(given, QString("Error Reading Device Settings (3) The device did not confirm its release."));
        // Taken once: the next procedure starts with none.
        QCOMPARE(log.TakeProcedureFailure(), QString());
        // The object does not add the noted failure to a row by itself: the caller takes it and
        // joins it to the reason it passes.
        log.AppendDeviceRow("reasons", "100", "172.20.1.10", "02:00:00:00:00:01", "Gate", "TZ 8107",
                            "memories not read in bootloader mode: " + given);
        QCOMPARE(
            readFile(csvPath("reasons")),
            QByteArray("ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n\n"
                       "100;172.20.1.10;02:00:00:00:00:01;Gate;TZ 8107;memories not read in bootloader "
                       "mode: Error Reading Device Settings (3) The device did not confirm its release.\n"));
    }

    // A row of a device whose description came from its own bytes (Windows-1252 on the device)
    // and a reason from the Italian catalogue: both reach the file in the system's code page, so
    // the file reads in one encoding.
    void rowsInTheSystemCodePage_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("deviceBytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("txtTail");
        QTest::addColumn<QByteArray>("csvTail");

        const QString italian = QString::fromUtf8("memorie non lette in modalità bootloader");
        // In Windows-1252 the byte E0 is "à" and 80 is the euro sign. The description has 9
        // characters, so 35 spaces follow it although its UTF-8 form has 12 bytes.
        QTest::newRow("UTF-8, Italian reason")
            << QByteArray("UTF-8") << QByteArray("Citt\xE0 \x80 1") << italian
            << QByteArray("Citt\xC3\xA0 \xE2\x82\xAC 1") + spaces(35) + "TZ 8107" + spaces(11) +
                   "memorie non lette in modalit\xC3\xA0 bootloader\n"
            << QByteArray("Citt\xC3\xA0 \xE2\x82\xAC 1;TZ 8107;"
                          "memorie non lette in modalit\xC3\xA0 bootloader\n");
        QTest::newRow("UTF-8, plain texts")
            << QByteArray("UTF-8") << QByteArray("Gate") << QStringLiteral("backup file not received")
            << QByteArray("Gate") + spaces(40) + "TZ 8107" + spaces(11) + "backup file not received\n"
            << QByteArray("Gate;TZ 8107;backup file not received\n");
        // A system of another code page gets its own bytes: the report follows the system.
        QTest::newRow("Latin-1 system")
            << QByteArray("ISO-8859-1") << QByteArray("Citt\xE0 \x80 1") << italian
            << QByteArray("Citt\xE0 ? 1") + spaces(35) + "TZ 8107" + spaces(11) +
                   "memorie non lette in modalit\xE0 bootloader\n"
            << QByteArray("Citt\xE0 ? 1;TZ 8107;memorie non lette in modalit\xE0 bootloader\n");
    }

    void rowsInTheSystemCodePage()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, deviceBytes);
        QFETCH(QString, reason);
        QFETCH(QByteArray, txtTail);
        QFETCH(QByteArray, csvTail);
        // The codec is a setting of the whole process. The guard puts UTF-8 back even when a check
        // below returns early; otherwise the tests that follow would compare their UTF-8 text with
        // reports in another code page.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(codePage));
        auto restore = qScopeGuard([] { QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8")); });

        LogMessageError log;
        removeReport("reasons");
        QVERIFY(log.CreateLogFiles("reasons", true));
        log.AppendDeviceRow("reasons", "100", "172.20.1.10", "02:00:00:00:00:01",
                            DeviceTextCodec::fromDevice(deviceBytes), "TZ 8107", reason);
        const QByteArray txt = readFile(txtPath("reasons"));
        const QByteArray lead =
            "  100" + spaces(8) + "172.20.1.10" + spaces(4) + "02:00:00:00:00:01" + spaces(6);
        // The header ends with the last pair of line feeds in the file, since neither the
        // descriptions nor the reasons here contain one. What follows those two bytes is the row
        // alone.
        QCOMPARE(txt.mid(txt.lastIndexOf("\n\n") + 2), lead + txtTail); // the row under the header
        QCOMPARE(readFile(csvPath("reasons")),
                 "ID;IP ADDR;MACADDRESS;DESCRIPTION;MODEL TYPE;REASON\n\n100;172.20.1.10;02:00:00:00:00:01;" +
                     csvTail);
    }

    // A whole run as its users make it, through the interface: delete, create, rows.
    void reportOfSeveralDevices()
    {
        // The calls go through the interface pointer and ignore the results. The first deletion
        // finds no files, because init() removed them, and the run must go on regardless.
        ILogMessageError* report = LogMessageError::GetInstance();
        report->DeleteLogFiles("update_batch_error");
        report->CreateLogFiles("update_batch_error");
        report->AppendDeviceRow("update_batch_error", "101", "192.168.1.101", "00:11:22:33:44:01",
                                "Entrance; main \"A\"", "TZ 8107");
        report->AppendDeviceRow("update_batch_error", "20000", "10.0.0.254", "00:11:22:33:44:02",
                                "=HYPERLINK(\"http://x\")", "TZ 8117");
        // This description has 55 characters with its line feed, more than the column's 44, so the
        // expected text has the model directly after "esteso".
        report->AppendDeviceRow("update_batch_error", "3", "172.16.5.7", "AA:BB:CC:DD:EE:FF",
                                QString::fromUtf8("Scala B\npiano 2 – lato nord, ingresso principale esteso"),
                                "TZ 8102V");

        // The IDs and IP addresses have different lengths, so the descriptions do not line up
        // between the rows: the gaps around them stay at 8, 4 and 6 spaces whatever the values
        // are.
        const QByteArray txt =
            expectedTxtHeader() + "  101" + spaces(8) + "192.168.1.101" + spaces(4) + "00:11:22:33:44:01" +
            spaces(6) + "Entrance; main \"A\"" + spaces(26) + "TZ 8107\n" + "  20000" + spaces(8) +
            "10.0.0.254" + spaces(4) + "00:11:22:33:44:02" + spaces(6) + "=HYPERLINK(\"http://x\")" +
            spaces(22) + "TZ 8117\n" + "  3" + spaces(8) + "172.16.5.7" + spaces(4) + "AA:BB:CC:DD:EE:FF" +
            spaces(6) + "Scala B\npiano 2 \xE2\x80\x93 lato nord, ingresso principale esteso" + "TZ 8102V\n";
        const QByteArray csv =
            kCsvHeader + "101;192.168.1.101;00:11:22:33:44:01;\"Entrance; main \"\"A\"\"\";TZ 8107\n"
                         "20000;10.0.0.254;00:11:22:33:44:02;\"'=HYPERLINK(\"\"http://x\"\")\";TZ 8117\n"
                         "3;172.16.5.7;AA:BB:CC:DD:EE:FF;\"Scala B\npiano 2 \xE2\x80\x93 lato nord, ingresso "
                         "principale esteso\";TZ 8102V\n";
        QCOMPARE(readFile(txtPath("update_batch_error")), txt);
        QCOMPARE(readFile(csvPath("update_batch_error")), csv);

        // The next run of the same operation starts from the headers again.
        report->DeleteLogFiles("update_batch_error");
        report->CreateLogFiles("update_batch_error");
        QCOMPARE(readFile(txtPath("update_batch_error")), expectedTxtHeader());
        QCOMPARE(readFile(csvPath("update_batch_error")), kCsvHeader);
    }

    // The name passed to each call chooses the files. One object can therefore keep several
    // reports going, and a row for one must leave the other at its bare header.
    void reportsOfDifferentOperationsAreSeparate()
    {
        LogMessageError log;
        QVERIFY(log.CreateLogFiles("restore_error"));
        QVERIFY(log.CreateLogFiles("report_pdf_error"));
        log.AppendDeviceRow("restore_error", "7", "1.2.3.4", "00:00:00:00:00:07", "R", "TZ 8127");
        QCOMPARE(readFile(csvPath("report_pdf_error")), kCsvHeader);
        QVERIFY(readFile(csvPath("restore_error")).endsWith("7;1.2.3.4;00:00:00:00:00:07;R;TZ 8127\n"));
    }

    void deleteReportsWhetherBothWereRemoved()
    {
        LogMessageError log;
        // Deleting what is not there counts as a failure, so a false result does not mean that a
        // file is still present.
        QVERIFY(!log.DeleteLogFiles("site")); // neither file there

        QVERIFY(log.CreateLogFiles("site"));
        QVERIFY(log.DeleteLogFiles("site"));
        QVERIFY(!QFileInfo::exists(txtPath("site")));
        QVERIFY(!QFileInfo::exists(csvPath("site")));

        // Only the ".csv" file there: it is removed, but the result says not both were.
        writeFile(csvPath("site"), "x");
        QVERIFY(!log.DeleteLogFiles("site"));
        QVERIFY(!QFileInfo::exists(csvPath("site")));
    }

    // Adding a row does not depend on an earlier CreateLogFiles: missing files are made with the
    // row alone, without a header. A caller that wants the titles must create the report first.
    void rowsWithoutHeadersWhenNotCreated()
    {
        LogMessageError log;
        log.AppendDeviceRow("site", "5", "1.1.1.2", "00:00:00:00:00:05", "D", "TZ 8118");
        QCOMPARE(readFile(txtPath("site")), "  5" + spaces(8) + "1.1.1.2" + spaces(4) + "00:00:00:00:00:05" +
                                                spaces(6) + "D" + spaces(43) + "TZ 8118\n");
        QCOMPARE(readFile(csvPath("site")), QByteArray("5;1.1.1.2;00:00:00:00:00:05;D;TZ 8118\n"));
    }

    // A ".txt" that cannot be written (here a folder of that name) does not stop the ".csv",
    // and the result tells the failure.
    void unwritableFileIsSkipped()
    {
        // A folder at the file's name makes the write fail for root as well, which taking away
        // write permission would not do.
        QVERIFY(QDir().mkpath(txtPath("site")));
        LogMessageError log;
        QVERIFY(!log.CreateLogFiles("site"));
        QCOMPARE(readFile(csvPath("site")), kCsvHeader);
        log.AppendDeviceRow("site", "9", "1.2.3.9", "00:00:00:00:00:09", "N", "TZ 8101");
        // The row must not replace the folder either, while the ".csv" goes on receiving its rows.
        QVERIFY(QFileInfo(txtPath("site")).isDir());
        QCOMPARE(readFile(csvPath("site")), kCsvHeader + "9;1.2.3.9;00:00:00:00:00:09;N;TZ 8101\n");
    }

    void reportInMissingFolderFails()
    {
        LogMessageError log;
        // The name is used as a path under the program folder, and folders missing on that path
        // are not created, neither by the headers nor by the row.
        QVERIFY(!log.CreateLogFiles("no_such_folder/site"));
        log.AppendDeviceRow("no_such_folder/site", "1", "1.2.3.4", "00:00:00:00:00:01", "D", "TZ 8107");
        QVERIFY(!QFileInfo::exists(QDir(ProgramFolder::path()).filePath("no_such_folder")));
    }

    // Every write replaces the file whole: no temporary file is left beside the report.
    void noPartialFilesLeftBehind()
    {
        LogMessageError log;
        QVERIFY(log.CreateLogFiles("site"));
        for (int i = 0; i < 20; ++i)
            log.AppendDeviceRow("site", QString::number(i), "1.2.3.4", "00:00:00:00:00:01", "D", "TZ 8107");
        // The pattern has no extension, so a temporary file whose name begins with that of the
        // report would be listed as well. QDir sorts by name, which puts "site.csv" first.
        const QStringList entries = QDir(ProgramFolder::path()).entryList({"site*"}, QDir::Files);
        QCOMPARE(entries, QStringList({"site.csv", "site.txt"}));
        // Two line feeds come from the header and one from each of the 20 rows, 22 in all, so no
        // row was lost when the file was replaced.
        QCOMPARE(readFile(csvPath("site")).count('\n'), 2 + 20);
    }

    void pathsAreInTheProgramFolder()
    {
        LogMessageError log;
        const QString folder = QDir::fromNativeSeparators(ProgramFolder::path());
        // The extension is passed with its dot. The folder is converted to forward slashes first,
        // so that the comparison does not depend on the platform's separator.
        QCOMPARE(log.GetLogFilePath("restore_error", ".txt"), folder + "/restore_error.txt");
        QCOMPARE(log.GetLogFilePath("report_pdf_error", ".csv"), folder + "/report_pdf_error.csv");
        QVERIFY(!QFileInfo::exists(folder + "/restore_error.txt")); // asking touches no file
    }

    // Run as root (for the user `sudo` started it for: SUDO_UID and SUDO_GID that uid, 65534 nobody,
    // 4321 no user of the system; empty: no sudo), in a program folder under one that only root can
    // change, %base, where other users planted what PlantedFiles makes. A report is written and a row
    // added: the files written read "TXT" and "CSV" in `after`, which lists every folder planted.
    void reportsOfTheUserWhoStartedTheProgram_data()
    {
        // How the entries read: a final slash is a folder, "->" a symbolic link, "=>" a hard link
        // and a final "|" a FIFO. The octal number is the mode, a plain uid:gid the owner, and the
        // ids after "@" the user who plants the entry. In `after`, "=" stands before the contents,
        // and "earlier" with a path marks a planted file that kept its own.
        QTest::addColumn<QStringList>("planted");
        QTest::addColumn<QString>("folder"); // the program folder
        QTest::addColumn<QByteArray>("sudo");
        QTest::addColumn<bool>("created"); // what CreateLogFiles answers
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("owner");        // "uid:gid" of the reports written
        QTest::addColumn<QStringList>("refusals"); // the writer's reasons in the debug output

        const QStringList secret{"secret/ 0700", "secret/victim 0600"};
        QTest::newRow("sudo: a program folder of the user")
            << QStringList{"nd/ 0755 65534:65534"} << "nd" << QByteArray("65534") << true
            << QStringList{"nd/rows.csv=CSV", "nd/rows.txt=TXT"} << "65534:65534" << QStringList();
        // The link belongs to the user the program works for, so it is followed, but with that
        // user's rights: root's folder of mode 0700 then refuses the new file. The ".csv" beside
        // it is still written, and one refused file is enough for a false answer.
        QTest::newRow("sudo: the user's link at the report's name into root's folder")
            << secret + QStringList{"nd/ 0755 65534:65534", "nd/rows.txt->../secret/victim @65534:65534"}
            << "nd" << QByteArray("65534") << false
            << QStringList{"nd/rows.csv=CSV", "nd/rows.txt->../secret/victim",
                           "secret/victim=earlier secret/victim"}
            << "65534:65534"
            << QStringList{
                   "cannot write %base/secret/victim: no new file can be made in the folder %base/secret "
                   "(Permission denied)"};
        // The user could not write there, and nobody else can put anything there: root's, as before.
        QTest::newRow("sudo: a program folder only root can change")
            << QStringList{"own/ 0755"} << "own" << QByteArray("65534") << true
            << QStringList{"own/rows.csv=CSV", "own/rows.txt=TXT"} << "0:0" << QStringList();
        // The user could write the target, which is that user's own file. The refusal comes from
        // the link: user 4321 made it, in a folder where others can add names.
        QTest::newRow("sudo: another user's link in a sticky program folder to the user's own file")
            << QStringList{"tmp/ 1777", "nd/ 0755 65534:65534", "nd/own.txt 0644 @65534:65534",
                           "tmp/rows.txt->../nd/own.txt @4321:4321"}
            << "tmp" << QByteArray("65534") << false
            << QStringList{"nd/own.txt=earlier nd/own.txt", "tmp/rows.csv=CSV", "tmp/rows.txt->../nd/own.txt"}
            << "65534:65534"
            << QStringList{
                   "cannot write %base/tmp/rows.txt: %base/tmp/rows.txt is a link of the user 4321 in "
                   "%base/tmp, a folder that other users can write"};
        // Neither file is written, so the list of files is empty and the owner is not looked at.
        // The ".txt" is refused before the ".csv", and the reasons are expected in that order.
        QTest::newRow("sudo: the user who started the program is unknown")
            << QStringList{"nd/ 0755 65534:65534"} << "nd" << QByteArray("4321") << false << QStringList()
            << QString()
            << QStringList{
                   "cannot write %base/nd/rows.txt: the user who started the program (SUDO_UID 4321) is "
                   "unknown to this system",
                   "cannot write %base/nd/rows.csv: the user who started the program (SUDO_UID 4321) is "
                   "unknown to this system"};
        QTest::newRow("sudo: an unknown user, a program folder only root can change: root's, as before")
            << QStringList{"own/ 0755"} << "own" << QByteArray("4321") << true
            << QStringList{"own/rows.csv=CSV", "own/rows.txt=TXT"} << "0:0" << QStringList();

        // Run as root: no program folder that another user can change is trusted.
        QTest::newRow("sticky program folder: another user's link at the report's name to root's file")
            << secret + QStringList{"tmp/ 1777", "tmp/rows.txt->../secret/victim @65534:65534"} << "tmp"
            << QByteArray() << false
            << QStringList{"secret/victim=earlier secret/victim", "tmp/rows.csv=CSV",
                           "tmp/rows.txt->../secret/victim"}
            << "0:0"
            << QStringList{
                   "cannot write %base/tmp/rows.txt: %base/tmp/rows.txt is a link of the user nobody in "
                   "%base/tmp, a folder that other users can write"};
        QTest::newRow("sticky program folder: another user's 0666 file at the report's name")
            << QStringList{"tmp/ 1777", "tmp/rows.txt 0666 @65534:65534"} << "tmp" << QByteArray() << false
            << QStringList{"tmp/rows.csv=CSV", "tmp/rows.txt=earlier tmp/rows.txt"} << "0:0"
            << QStringList{
                   "cannot write %base/tmp/rows.txt: it is a file of the user nobody in %base/tmp, a folder "
                   "that other users can write"};
        // The file's owner gives no ground for refusal here, as it is root's. Its second name
        // does: a hard link shows the owner of the file, not the user who put that name into the
        // folder.
        QTest::newRow("sticky program folder: a member's hard link at the report's name to root's 0660 file")
            << QStringList{"tmp/ 1777", "shared/ 0755", "shared/file 0660 0:4242",
                           "tmp/rows.txt=>shared/file @4321:4321:4242"}
            << "tmp" << QByteArray() << false
            << QStringList{"shared/file=earlier shared/file", "tmp/rows.csv=CSV",
                           "tmp/rows.txt=earlier shared/file"}
            << "0:0"
            << QStringList{
                   "cannot write %base/tmp/rows.txt: it is a file of the user root with 2 names (hard "
                   "links) in %base/tmp, a folder that other users can write"};
        // Another user's FIFO is no report: left alone (read as the file a row is added to, it would hold
        // the program up).
        QTest::newRow("sticky program folder: another user's FIFO at the report's name")
            << QStringList{"tmp/ 1777", "tmp/rows.txt| 0666 @65534:65534"} << "tmp" << QByteArray() << false
            << QStringList{"tmp/rows.csv=CSV", "tmp/rows.txt|"} << "0:0"
            << QStringList{"cannot write %base/tmp/rows.txt: it is not a file"};
        // Mode 0755 keeps others from writing here, but the folder's owner can still change what
        // is in it, so the link of that same user is refused when the program runs as root without
        // sudo.
        QTest::newRow("another user's program folder: that user's link at the report's name to root's file")
            << secret + QStringList{"nd/ 0755 65534:65534", "nd/rows.txt->../secret/victim @65534:65534"}
            << "nd" << QByteArray() << false
            << QStringList{"nd/rows.csv=CSV", "nd/rows.txt->../secret/victim",
                           "secret/victim=earlier secret/victim"}
            << "0:0"
            << QStringList{
                   "cannot write %base/nd/rows.txt: %base/nd/rows.txt is a link of the user nobody in "
                   "%base/nd, a folder of the user nobody"};
    }

    void reportsOfTheUserWhoStartedTheProgram()
    {
        QFETCH(QStringList, planted);
        QFETCH(QString, folder);
        QFETCH(QByteArray, sudo);
        QFETCH(bool, created);
        QFETCH(QStringList, after);
        QFETCH(QString, owner);
        QFETCH(QStringList, refusals);
        // Planting files for other users and writing reports in their name both need root. For
        // anyone else the rows are skipped, not failed.
        if (::geteuid() != 0)
            QSKIP("reports of another user need root");
        // A folder that root alone can change and another user can reach.
        const std::unique_ptr<QTemporaryDir> users =
            TestEnv::reachableFolder(QStringLiteral("tst_logmessageerror"));
        if (!users)
            QSKIP("no folder of root's alone that the user nobody can reach");
        const QString base = users->path();
        QString error;
        QVERIFY2(PlantedFiles::plant(base, planted, &error), qPrintable(error));
        const QStringList folders = PlantedFiles::folders(planted);
        const QByteArray programDir = qgetenv("LUMAQ_PROGRAM_DIR");
        // The program folder and the replaced environment belong to the whole process. This guard
        // puts them back when a check returns early; the normal path dismisses it and does the
        // same by hand.
        auto restore = qScopeGuard([&programDir] {
            qputenv("LUMAQ_PROGRAM_DIR", programDir);
            UserFileRights::setEnvironment(nullptr);
        });
        qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(base + '/' + folder));
        if (!sudo.isEmpty()) {
            // SUDO_UID and SUDO_GID both answer with the value of the row, and other names come
            // back empty. The function holds its own copy of the value, so it does not depend on
            // this block's variable.
            UserFileRights::setEnvironment([sudo](const char* name) {
                return qstrcmp(name, "SUDO_UID") == 0 || qstrcmp(name, "SUDO_GID") == 0 ? sudo : QByteArray();
            });
        }
        // In a child process, so that a report that holds the program up is ended: what CreateLogFiles
        // answered, then each reason, after a record separator.
        const QByteArray separator(1, '\x1e');
        // The answer is one byte array, "1" or "0", then the reasons, then "done", with a
        // separator before each. A run without refusals gives "1", separator, "done".
        const QByteArray answer = ChildProcess::run(
            [&separator] {
                // The capture is set up inside the child, before the report, because the messages
                // to collect are written in that process.
                DebugLogCapture log;
                LogMessageError report;
                QByteArray out = report.CreateLogFiles("rows") ? "1" : "0";
                report.AppendDeviceRow("rows", "9", "1.2.3.9", "00:00:00:00:00:09", "N", "TZ 8101");
                for (const QString& line : log.lines()) {
                    if (line.startsWith("ERROR IN LogMessageError: "))
                        out += separator + line.mid(26).toUtf8();
                }
                return out + separator + "done";
            },
            nullptr, false, 10000);
        // The final "done" shows that the child got through both calls. An answer that was cut off
        // would otherwise look like a run with fewer reasons.
        QVERIFY2(answer.endsWith(separator + "done"), answer.constData());
        QStringList reasons = QString::fromUtf8(answer).split(QString::fromLatin1(separator));
        // The first item is the answer of CreateLogFiles. Once it and the closing "done" are taken
        // off, the list holds reasons alone and is empty when nothing was refused.
        QCOMPARE(reasons.takeFirst(), QString(created ? "1" : "0"));
        reasons.removeLast();
        // The state is put back here and not at the end of the test, so that the check of
        // fileUid() below sees the process as root again, and so that the folders are read in that
        // state.
        restore.dismiss();
        qputenv("LUMAQ_PROGRAM_DIR", programDir);
        UserFileRights::setEnvironment(nullptr);
        QCOMPARE(UserFileRights::fileUid(), uid_t(0));

        // Each refusal comes once for the report's start and once for the row.
        reasons.removeDuplicates();
        refusals.replaceInStrings("%base", base);
        QCOMPARE(reasons, refusals);
        const QByteArray txt = expectedTxtHeader() + "  9" + spaces(8) + "1.2.3.9" + spaces(4) +
                               "00:00:00:00:00:09" + spaces(6) + "N" + spaces(43) + "TZ 8101\n";
        const QByteArray csv = kCsvHeader + "9;1.2.3.9;00:00:00:00:00:09;N;TZ 8101\n";
        QStringList written;
        // A file that matches the complete expected report is listed as TXT or CSV, and any other
        // with its actual contents. A half-written report or a changed victim thus shows its text
        // in the failed comparison.
        const QStringList found = PlantedFiles::contents(base, folders, [&](const QByteArray& bytes) {
            return bytes == txt   ? QStringLiteral("TXT")
                   : bytes == csv ? QStringLiteral("CSV")
                                  : QString::fromUtf8(bytes);
        });
        // Sorting lets the table list its entries in any order.
        after.sort();
        QCOMPARE(found, after);
        for (const QString& entry : found) {
            // Ownership is checked for the reports just written, not for planted files. The path
            // is the part before "=", as in "nd/rows.csv=CSV", and the text before the first space
            // of the owner is compared with the "uid:gid" of the row.
            if (entry.endsWith("=TXT") || entry.endsWith("=CSV"))
                QCOMPARE(PlantedFiles::owner(base + '/' + entry.section('=', 0, 0)).section(' ', 0, 0),
                         owner);
        }
    }

    void oneSharedInstance()
    {
        std::vector<std::thread> threads;
        // The slots are atomic because other threads fill them, and each thread writes its own
        // slot.
        std::atomic<LogMessageError*> seen[8] = {};
        // The index is captured by value, since the loop changes it while the threads run. The
        // array is captured by reference and must outlive them, which the joins below ensure.
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&seen, i] { seen[i] = LogMessageError::GetInstance(); });
        for (std::thread& t : threads)
            t.join();
        for (const auto& s : seen)
            QCOMPARE(s.load(), LogMessageError::GetInstance());
        // Without a parent, no other QObject deletes the shared instance along with its children,
        // so the pointer does not depend on the life of another object.
        QVERIFY(LogMessageError::GetInstance()->parent() == nullptr);
    }
};

// This main creates a QCoreApplication without a GUI, so the test runs without a display. The
// class is declared in a .cpp file with Q_OBJECT, which is why the generated moc file is included
// after it.
QTEST_GUILESS_MAIN(TestLogMessageError)
#include "tst_logmessageerror.moc"
