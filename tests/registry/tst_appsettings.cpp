/*
 * Checks how AppSettings creates, reads and saves Settings.ini, and above all when it leaves a
 * file alone. Each test gets a program folder of its own through the environment variable
 * LUMAQ_PROGRAM_DIR, puts a file there or none, makes a store and compares the values it gives
 * with kDefaults and the file with what it held. Making a store already reads the file and may
 * write it, so files have to be in place, and debug output captured, before that. Plain QSettings
 * and QFile serve as the second opinion on what is really on disk.
 */
#include "common/appsettings.h"
#include "common/childprocess.h"
#include "common/debuglogcapture.h"
#include "common/plantedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The groups of rules checked: a new or reset file gets all defaults; a readable file keeps its
// values; a file that cannot be read, belongs to others or has the wrong content gives defaults
// and is never written.
class tst_appsettings : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name before each test function, and before each row of one
    // that has data.
    void init();
    void firstRunWritesAllDefaults();
    void emptyFirstIpResetsEveryKey();
    void presentFirstIpWritesNothing();
    void missingKeyIsEmpty();
    void missingKeyGivesItsDefault();
    void valueVisibleToOtherStoresAndThreads();
    void languageIndexIsValidated_data();
    void languageIndexIsValidated();
    void commaInHandEditedValue();
    void failedSaveIsReported();
    void unreadableFileIsKept_data();
    void unreadableFileIsKept();
    void filesOfOtherUsersCountForNothing_data();
    void filesOfOtherUsersCountForNothing();
    void fileTheUserCannotReadIsKept();
    void unreadableContentGivesDefaults_data();
    void unreadableContentGivesDefaults();
    void overlongFileGivesDefaults();

private:
    // Owned here and replaced by init(). Replacing or destroying it deletes the folder with all
    // that a test left in it.
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {
// The expected content of a first run, 24 keys. A new key needs an entry here and, in
// firstRunWritesAllDefaults, a higher count and a line in the full text of the file.
const QList<QPair<QString, QString>> kDefaults = {
    {"APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES", "192.168.1.100"},
    {"APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES", "192.168.1.1"},
    {"APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES", "255.255.255.0"},
    {"APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES", "8.8.8.8"},
    {"APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES", "8.8.4.4"},
    {"APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES", "100"},
    {"APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL", "DP__"},
    {"APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM", "INT__"},
    {"APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE", "MOD__"},
    {"APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES", "0"},
    {"APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES", "60"},
    {"APP_SETTING__DEFAULT_CALLING_MAX_TIME_FOR_NEW_DEVICES", "60"},
    {"APP_SETTING__OFFLINE_WORKING_MODE_ENABLED", "0"},
    {"APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES", "1"},
    {"APP_SETTING__NETWORK_CARD_TO_USE_IDX", "0"},
    {"APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE", "1"},
    // The three folders of the file pickers start at the user's home folder.
    {"APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH", QString::fromLocal8Bit(qgetenv("HOME"))},
    {"APP_SETTING__LAST_BACKUP_PATHNAME", QString::fromLocal8Bit(qgetenv("HOME"))},
    {"APP_SETTING__LAST_REPORT_PATHNAME", QString::fromLocal8Bit(qgetenv("HOME"))},
    {"APP_SETTING__DEFAULT_HTTP_PASSWORD", "kqzvtlem"},
    // The cloud keys stand in the file, empty where no address is built in.
    {"APP_SETTING__NORVA_CLOUD_SERVICE_HOST", ""},
    {"APP_SETTING__INTERNET_CHECK_URL", ""},
    {"APP_SETTING__PRODUCT_LIST_PATH", "/wizard-installer-products"},
    {"APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST", ""},
};

// Declared early because the tests below use it, and defined in the second unnamed namespace
// further down, which is the same namespace within one source file.
QString iniPath();
} // namespace

void tst_appsettings::failedSaveIsReported()
{
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Settings.ini")));
    // Making a store has to survive the folder that stands at the file's name; the failure is
    // reported by the saves that follow.
    AppSettings store;
    QVERIFY(!store.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                            QStringLiteral("200")));
    QVERIFY(!store.WriteDefaultValues());
    // The refused saves must not have cleared the folder out of the way to make room for a file.
    QVERIFY(QFileInfo(iniPath()).isDir());
    // A file that can be written takes the value.
    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("Settings.ini")));
    // The same store object is used again: an earlier failure does not stick once the obstacle is
    // gone.
    QVERIFY(store.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                           QStringLiteral("200")));
    // Read through a separate QSettings, so that the value is known to be in the file and not just
    // in the store's memory.
    QCOMPARE(QSettings(iniPath(), QSettings::IniFormat)
                 .value(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"))
                 .toString(),
             QStringLiteral("200"));
}

void tst_appsettings::unreadableFileIsKept_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("section never closed")
        << QByteArray("[General\nAPP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=500\n");
    // The key that decides about a reset stands in this text without a value. Even so the file
    // must not be taken for one that wants all its defaults written.
    QTest::newRow("broken first line")
        << QByteArray("[General\nAPP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES\n=\n\\");
}

void tst_appsettings::unreadableFileIsKept()
{
    QFETCH(QByteArray, text);
    const QString copy = m_dir->filePath(QStringLiteral("copy.ini"));
    // The text is written twice so that the check of its format can use the copy. QSettings shares
    // what it has parsed between objects of the same file, and opening the real one here would
    // change what the store meets first.
    for (const QString& path : {iniPath(), copy}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(text), qint64(text.size()));
    }
    // Makes sure of the premise: QSettings itself reports these texts as malformed. Otherwise the
    // test would say nothing about such files.
    QCOMPARE(QSettings(copy, QSettings::IniFormat).status(), QSettings::FormatError);
    // Opens the file anew at each call, so that the bytes compared are those on disk at that
    // moment.
    auto content = [] {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The start, then every later store of the run: the reader has parsed the file by then.
    {
        // Made and destroyed at once: neither the start nor the end of a store may write.
        AppSettings start;
    }
    QCOMPARE(content(), text);
    AppSettings later;
    QCOMPARE(content(), text);
    // The value is the default because neither text holds a usable one for this key.
    QCOMPARE(later.GetValueOrDefault(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES)),
             QStringLiteral("192.168.1.100"));
    // Nor is it rewritten from what the reader made of it by a value saved: the save is refused.
    QVERIFY(!later.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                            QStringLiteral("200")));
    QCOMPARE(content(), text);
}

// Run as root, the program folder in a folder of the test, %base, where other users planted what
// PlantedFiles makes; the files named in `foreign` then hold settings of their own. None of it is
// read or written: every key gives its default, every save is refused with the writer's reason
// (the debug lines), and the folders hold what was planted, as it was.
void tst_appsettings::filesOfOtherUsersCountForNothing_data()
{
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QStringList>("foreign"); // planted files that hold the other user's settings
    QTest::addColumn<QString>("folder");      // the program folder
    QTest::addColumn<QStringList>("after");   // every folder planted; the other user's settings: "FOREIGN"
    QTest::addColumn<QStringList>("lines");   // the settings file's debug lines

    // A file of root's in a folder that only root can enter. Other users can point a link at it
    // but cannot read or change it themselves.
    const QStringList secret{"secret/ 0700", "secret/victim 0600"};
    // What is said of the file read (`file`), then of each save refused.
    auto lines = [](const QString& file, const QString& why) {
        // The first line is said when the file is read, the second when a save is refused, both
        // with the same reason. %base stands for the test folder, whose name is known only when
        // the test runs.
        return QStringList{"SettingsFile: %base/" + file + " counts for nothing: " + why,
                           "SettingsFile: " + why};
    };
    // The sticky bit does not keep a user from taking a name that is still free. Following the
    // link would make root read, and on a save overwrite, a file the other user chose; the last
    // list therefore expects both victim and link unchanged.
    QTest::newRow("sticky program folder: another user's link at the name to root's file")
        << secret + QStringList{"tmp/ 1777", "tmp/Settings.ini->../secret/victim @65534:65534"}
        << QStringList{"secret/victim"} << "tmp"
        << QStringList{"secret/victim=FOREIGN", "tmp/Settings.ini->../secret/victim"}
        << lines(
               "tmp/Settings.ini",
               "cannot write %base/tmp/Settings.ini: %base/tmp/Settings.ini is a link of the user nobody in "
               "%base/tmp, a folder that other users can write");
    // No link is involved here: the file's owner together with the folder everybody can write in
    // is reason enough to refuse it.
    QTest::newRow("sticky program folder: another user's 0666 file at the name")
        << QStringList{"tmp/ 1777", "tmp/Settings.ini 0666 @65534:65534"} << QStringList{"tmp/Settings.ini"}
        << "tmp" << QStringList{"tmp/Settings.ini=FOREIGN"}
        << lines(
               "tmp/Settings.ini",
               "cannot write %base/tmp/Settings.ini: it is a file of the user nobody in %base/tmp, a folder "
               "that other users can write");
    // The file at the name belongs to root, so its owner tells nothing, and the count of 2 names
    // gives it away. Mode 0660 with group 4242 lets a member read and write the file, which Linux
    // may demand before a user can make a hard link to it. Both names show the same content
    // afterwards.
    QTest::newRow("sticky program folder: a member's hard link at the name to root's 0660 file")
        << QStringList{"tmp/ 1777", "shared/ 0755", "shared/file 0660 0:4242",
                       "tmp/Settings.ini=>shared/file @4321:4321:4242"}
        << QStringList{"shared/file"} << "tmp"
        << QStringList{"shared/file=FOREIGN", "tmp/Settings.ini=FOREIGN"}
        << lines(
               "tmp/Settings.ini",
               "cannot write %base/tmp/Settings.ini: it is a file of the user root with 2 names (hard links) "
               "in %base/tmp, a folder that other users can write");
    // The folder is closed to everybody but its owner, yet that owner is not root. The message
    // gives this as the reason instead of the write permission.
    QTest::newRow("another user's program folder: that user's link at the name to root's file")
        << secret + QStringList{"nd/ 0755 65534:65534", "nd/Settings.ini->../secret/victim @65534:65534"}
        << QStringList{"secret/victim"} << "nd"
        << QStringList{"nd/Settings.ini->../secret/victim", "secret/victim=FOREIGN"}
        << lines("nd/Settings.ini",
                 "cannot write %base/nd/Settings.ini: %base/nd/Settings.ini is a link of the user nobody in "
                 "%base/nd, a folder of the user nobody");
    // The same folder with a plain file in place of the link: the reason names the owner of the
    // file and of the folder.
    QTest::newRow("another user's program folder: that user's 0666 file at the name")
        << QStringList{"nd/ 0755 65534:65534", "nd/Settings.ini 0666 @65534:65534"}
        << QStringList{"nd/Settings.ini"} << "nd" << QStringList{"nd/Settings.ini=FOREIGN"}
        << lines(
               "nd/Settings.ini",
               "cannot write %base/nd/Settings.ini: it is a file of the user nobody in %base/nd, a folder of "
               "the user nobody");
    // User 4321 and group 4242 appear as numbers, as they do where the system has no account and
    // no group with these ids. Neither owner of the folder nor "others" is at fault here, only the
    // write bit of its group.
    QTest::newRow("a program folder its group can write: a member's file at the name")
        << QStringList{"grp/ 0775 0:4242", "grp/Settings.ini 0644 @4321:4242"}
        << QStringList{"grp/Settings.ini"} << "grp" << QStringList{"grp/Settings.ini=FOREIGN"}
        << lines("grp/Settings.ini", "cannot write %base/grp/Settings.ini: it is a file of the user 4321 in "
                                     "%base/grp, a folder that "
                                     "the group 4242 can write");
    // Root's own link, in root's folder, to a file that another user keeps in a folder of theirs.
    QTest::newRow("root's link at the name to another user's file in that user's folder")
        << QStringList{"own/ 0755", "nd/ 0755 65534:65534", "nd/settings 0644 @65534:65534",
                       "own/Settings.ini->../nd/settings"}
        << QStringList{"nd/settings"} << "own"
        << QStringList{"nd/settings=FOREIGN", "own/Settings.ini->../nd/settings"}
        << lines("own/Settings.ini",
                 "cannot write %base/nd/settings: it is a file of the user nobody in %base/nd, "
                 "a folder of the user nobody");
}

void tst_appsettings::filesOfOtherUsersCountForNothing()
{
    QFETCH(QStringList, planted);
    QFETCH(QStringList, foreign);
    QFETCH(QString, folder);
    QFETCH(QStringList, after);
    QFETCH(QStringList, lines);
    if (::geteuid() != 0)
        QSKIP("other users' folders, files and links are made by root");
    const PlantedFiles::Folder site(planted);
    // Checked first, because a folder that was planted only in part would make the later
    // comparisons fail for the wrong reason.
    QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
    const QString base = site.base();
    // Well-formed settings whose values all differ from the defaults. If any of them were read,
    // the value would show it.
    const QByteArray theirs = "[General]\nAPP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES=10.9.9.9\n"
                              "APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=500\n"
                              "APP_SETTING__DEFAULT_HTTP_PASSWORD=planted\n";
    // The content is written into files that already exist, which leaves their owner and mode as
    // they were planted.
    for (const QString& name : foreign) {
        QFile f(base + '/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(theirs), qint64(theirs.size()));
    }
    const QStringList folders = site.folders();
    const QByteArray programDir = qgetenv("LUMAQ_PROGRAM_DIR");
    // Declared after the planted folder, so a check that fails also puts the variable back, and
    // does so before that folder goes away.
    auto restore = qScopeGuard([&programDir] { qputenv("LUMAQ_PROGRAM_DIR", programDir); });
    qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(base + '/' + folder));

    QStringList said;
    {
        // The capture has to begin before the store is made, since the store reads the file, and
        // says why it does not count, while it is being made.
        DebugLogCapture log;
        AppSettings store;
        // GetValue already gives the default here, although for a key that a good file lacks it
        // gives an empty text: the whole file counts as not there.
        QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES")),
                 QStringLiteral("192.168.1.100"));
        QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES")),
                 QStringLiteral("100"));
        QCOMPARE(store.GetValueOrDefault(QStringLiteral("APP_SETTING__DEFAULT_HTTP_PASSWORD")),
                 QStringLiteral("kqzvtlem"));
        QVERIFY(!store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"),
                                QStringLiteral("200")));
        // Writing all defaults is a second way to the file and has to be refused like a single
        // value.
        QVERIFY(!store.WriteDefaultValues());
        for (const QString& line : log.lines()) {
            if (line.startsWith("SettingsFile: "))
                said << line;
        }
    }
    // This test asks which reasons are given and not how often, so repeated lines are taken out.
    // The order of the two that remain still counts.
    said.removeDuplicates();
    // From here on the expected lines hold the real folder name in place of %base.
    lines.replaceInStrings("%base", base);
    QCOMPARE(said, lines);
    // A file counts as FOREIGN only if its bytes equal what was written above; a single changed
    // byte puts its real content in the list, and the comparison fails.
    const QStringList found = PlantedFiles::contents(base, folders, [&theirs](const QByteArray& bytes) {
        return bytes == theirs ? QStringLiteral("FOREIGN") : QString::fromUtf8(bytes);
    });
    // Sorted so that the order in which a row lists its files does not matter.
    after.sort();
    QCOMPARE(found, after);
}

// Run by a user who may not read the file (root's, 0600): no value is read (each key gives its default)
// and nothing is written over it; a debug line says why.
void tst_appsettings::fileTheUserCannotReadIsKept()
{
    if (::geteuid() != 0)
        QSKIP("the file of another user is made by root");
    // Lets the user nobody pass through the folder. With QTemporaryDir's 0700 the refusal would
    // come from the folder and not from the file's own mode.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    const QByteArray text = "[General]\nAPP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=500\n";
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(text), qint64(text.size()));
    }
    // Set after writing, whatever mode the umask gave: from here on only the owner, root, can read
    // the file.
    QVERIFY(::chmod(QFile::encodeName(iniPath()).constData(), 0600) == 0);
    const ChildProcess::Ids nobody{65534, 65534, {}};
    // The store is made and used wholly in the child, because the refusal has to meet a process
    // without root's rights. Its findings come back joined by '|'.
    const QByteArray answer = ChildProcess::run(
        [] {
            QByteArray out;
            DebugLogCapture log;
            AppSettings store;
            // The file says 500 and the default is 100, so this value tells whether anything was
            // read.
            out += store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES")).toUtf8() +
                   '|';
            out += store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"),
                                  QStringLiteral("200"))
                       ? "saved"
                       : "refused";
            for (const QString& line : log.lines()) {
                if (line.startsWith("SettingsFile: "))
                    out += '|' + line.toUtf8();
            }
            return out;
        },
        &nobody, false, 10000);
    const QString file = iniPath();
    // Four parts: the default value, the refused save, then the line about reading and the one
    // about saving, both giving the system's own error text.
    QCOMPARE(QString::fromUtf8(answer),
             "100|refused|SettingsFile: " + file + " counts for nothing: cannot read " + file +
                 ": Permission denied|SettingsFile: cannot read " + file + ": Permission denied");
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Read back by root, who can open the file: the save in the child changed nothing.
    QCOMPARE(f.readAll(), text);
}

// A file with content that cannot be read as settings: every key it does not hold readably gives its
// default (offline mode only where the file says so), a save is refused for its content and writes
// nothing, and each line about it is said once.
void tst_appsettings::unreadableContentGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("text");
    // What the store is to give in spite of the bad content. Keys not named here give their
    // defaults.
    QTest::addColumn<QStringList>("held"); // "KEY=value" read from the file
    QTest::addColumn<int>("line");         // the first line that cannot be read
    QTest::newRow("one line of text") << QByteArray("this is no settings file\n") << QStringList() << 1;
    QTest::newRow("a malformed line among good ones")
        << QByteArray("[General]\nAPP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES=10.9.9.100\n"
                      "APP_SETTING__OFFLINE_WORKING_MODE_ENABLED=1\nrubbish\n")
        << QStringList{"APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES=10.9.9.100",
                       "APP_SETTING__OFFLINE_WORKING_MODE_ENABLED=1"}
        << 4;
    // The section line is at fault, hence 1, yet the key behind it is still read as 500.
    QTest::newRow("section never closed")
        << QByteArray("[General\nAPP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=500\n")
        << QStringList{"APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=500"} << 1;
}

void tst_appsettings::unreadableContentGivesDefaults()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, held);
    QFETCH(int, line);
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(text), qint64(text.size()));
    }
    QStringList said;
    {
        DebugLogCapture log;
        AppSettings store;
        // The rounds repeat all reads and both saves, six refused saves in total. The list
        // compared at the end holds each line once, so this shows that repeats are not said.
        for (int round = 0; round < 3; ++round) {
            for (const auto& kv : kDefaults) {
                QString expected = kv.second;
                for (const QString& h : held) {
                    // The '=' is part of the comparison, so a key that is the beginning of a
                    // longer one does not match it. The value starts one character behind the
                    // key's length, after that '='.
                    if (h.startsWith(kv.first + '='))
                        expected = h.mid(kv.first.size() + 1);
                }
                // Both ways of reading agree for such a file. In a readable file GetValue would
                // give an empty text for a key that is not there.
                QCOMPARE(store.GetValue(kv.first), expected);
                QCOMPARE(store.GetValueOrDefault(kv.first), expected);
            }
            QVERIFY(!store.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                                    QStringLiteral("200")));
            // The reason for the refusal can be asked for after the save and is the text of the
            // debug line without its prefix.
            QCOMPARE(store.problem(),
                     "cannot write " + iniPath() +
                         ": what it holds cannot be read as settings, and it is left as it was");
            QVERIFY(!store.WriteDefaultValues());
        }
        for (const QString& l : log.lines()) {
            if (l.startsWith("SettingsFile: "))
                said << l;
        }
    }
    // Compared without taking out duplicates, unlike in the test with other users' files: a line
    // said twice is an error here.
    QCOMPARE(said, (QStringList{"SettingsFile: what " + iniPath() +
                                    " holds cannot be read as settings (line " + QString::number(line) + ")",
                                "SettingsFile: cannot write " + iniPath() +
                                    ": what it holds cannot be read as settings, and it is left as it was"}));
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // After six refused saves the file still holds the same bytes, the unreadable line among them.
    QCOMPARE(f.readAll(), text);
}

// A file longer than any settings file (2 GiB and a byte, no data written): nothing of it is read,
// every key gives its default, every save is refused for its length and writes nothing, each said once.
void tst_appsettings::overlongFileGivesDefaults()
{
    const QByteArray native = QFile::encodeName(iniPath());
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The head of the file is valid and turns offline mode on. Since the expected value is the
        // default 0, a store that read only the beginning would be found out.
        QCOMPARE(f.write("[General]\nAPP_SETTING__OFFLINE_WORKING_MODE_ENABLED=1\n"), qint64(54));
        // 2147483649 is one more than 2 to the power of 31, too large for a signed 32-bit length.
        // The file grows without data being written, so it need not take up that room on disk.
        QVERIFY(f.resize(qint64(2147483649)));
    }
    struct stat before
    {
    };
    // Taken after the file is complete and before the store is made, so the comparison at the end
    // covers reading as well as saving.
    QCOMPARE(::stat(native.constData(), &before), 0);
    QStringList said;
    {
        DebugLogCapture log;
        AppSettings store;
        // A second round is enough to show that the two lines are not said again.
        for (int round = 0; round < 2; ++round) {
            for (const auto& kv : kDefaults) {
                QCOMPARE(store.GetValue(kv.first), kv.second);
                QCOMPARE(store.GetValueOrDefault(kv.first), kv.second);
            }
            QVERIFY(!store.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES),
                                    QStringLiteral("200")));
            QCOMPARE(store.problem(),
                     "cannot write " + iniPath() +
                         ": it is longer than a settings file can be, and it is left as it was");
            QVERIFY(!store.WriteDefaultValues());
        }
        for (const QString& l : log.lines()) {
            if (l.startsWith("SettingsFile: "))
                said << l;
        }
    }
    // The two lines differ in wording: the one about reading gives the limit of 4194304 bytes,
    // which is 4 MiB, while the one about saving says that the file is left as it was.
    QCOMPARE(said,
             (QStringList{"SettingsFile: " + iniPath() + " counts for nothing: cannot read " + iniPath() +
                              ": it is longer than such a file can be (4194304 bytes at most)",
                          "SettingsFile: cannot write " + iniPath() +
                              ": it is longer than a settings file can be, and it is left as it was"}));
    struct stat after
    {
    };
    QCOMPARE(::stat(native.constData(), &after), 0);
    // The same inode means that no new file was put in its place; the same size and time of change
    // mean that it was not written where it stands. Comparing the content would mean reading 2
    // GiB.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(qint64(after.st_size), qint64(2147483649));
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

namespace {
QString iniPath()
{
    // The variable is read at each call, so the path follows the folder that init() has set for
    // the current test.
    return QDir(qEnvironmentVariable("LUMAQ_PROGRAM_DIR")).filePath(QStringLiteral("Settings.ini"));
}
} // namespace

void tst_appsettings::init()
{
    // A fresh program folder per test function.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // Has to be set before a test makes its first store, which looks for its file in this folder
    // at once.
    qputenv("LUMAQ_PROGRAM_DIR", m_dir->path().toLocal8Bit());
}

void tst_appsettings::firstRunWritesAllDefaults()
{
    // Confirms that the start is really a first run; the next line alone, the making of a store,
    // then has to create the file.
    QVERIFY(!QFile::exists(iniPath()));
    AppSettings store;
    QCOMPARE(AppSettings::filePath(), iniPath());
    QVERIFY(QFile::exists(iniPath()));
    QSettings raw(iniPath(), QSettings::IniFormat);
    // Together with the loop below this shows that the file holds the keys of kDefaults and no
    // others.
    QCOMPARE(raw.allKeys().size(), 24);
    for (const auto& kv : kDefaults) {
        QVERIFY2(raw.contains(kv.first), qPrintable(kv.first));
        QCOMPARE(raw.value(kv.first).toString(), kv.second);
        QCOMPARE(store.GetValue(kv.first), kv.second);
    }
    QCOMPARE(store.GetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED)),
             QStringLiteral("0"));
    // Keys stand in the file's general section, without a group.
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    QVERIFY(content.contains("[General]"));
    QVERIFY(content.contains("APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL=DP__"));
    // A key without a value is still written, for the installer to fill in.
    QVERIFY(content.contains("\nAPP_SETTING__NORVA_CLOUD_SERVICE_HOST=\n"));
    // The whole file, as the INI form writes it (keys in the order of their names), and nothing left
    // beside it but its lock file (empty, the program's own).
    const QByteArray home = qgetenv("HOME");
    QCOMPARE(content, "[General]\n"
                      "APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES=1\n"
                      "APP_SETTING__DEFAULT_CALLING_MAX_TIME_FOR_NEW_DEVICES=60\n"
                      "APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL=DP__\n"
                      "APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM=INT__\n"
                      "APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE=MOD__\n"
                      "APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES=8.8.8.8\n"
                      "APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES=8.8.4.4\n"
                      "APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH=" +
                          home +
                          "\n"
                          "APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=100\n"
                          "APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES=192.168.1.100\n"
                          "APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES=192.168.1.1\n"
                          "APP_SETTING__DEFAULT_HTTP_PASSWORD=kqzvtlem\n"
                          "APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES=0\n"
                          "APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES=60\n"
                          "APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES=255.255.255.0\n"
                          "APP_SETTING__INTERNET_CHECK_URL=\n"
                          "APP_SETTING__LAST_BACKUP_PATHNAME=" +
                          home +
                          "\n"
                          "APP_SETTING__LAST_REPORT_PATHNAME=" +
                          home +
                          "\n"
                          "APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE=1\n"
                          "APP_SETTING__NETWORK_CARD_TO_USE_IDX=0\n"
                          "APP_SETTING__NORVA_CLOUD_SERVICE_HOST=\n"
                          "APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST=\n"
                          "APP_SETTING__OFFLINE_WORKING_MODE_ENABLED=0\n"
                          "APP_SETTING__PRODUCT_LIST_PATH=/wizard-installer-products\n");
    // Hidden and system entries are listed too, so a temporary file left over from writing would
    // be seen.
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"Settings.ini", "Settings.ini.flock"}));
    QCOMPARE(QFileInfo(iniPath() + QStringLiteral(".flock")).size(), 0);
}

void tst_appsettings::emptyFirstIpResetsEveryKey()
{
    {
        // The block ends the QSettings object, which writes its values to the file at the latest
        // when it is destroyed. The store below then finds them there.
        QSettings raw(iniPath(), QSettings::IniFormat);
        // An empty first address is what asks for the reset. The two other values differ from
        // their defaults, so the loop can see that they were overwritten as well.
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"), QString());
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"), QStringLiteral("500"));
        raw.setValue(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED"), QStringLiteral("1"));
    }
    AppSettings store;
    for (const auto& kv : kDefaults)
        QCOMPARE(store.GetValue(kv.first), kv.second);
}

void tst_appsettings::presentFirstIpWritesNothing()
{
    {
        // One key alone is stored, the one whose presence stops the defaults from being written.
        QSettings raw(iniPath(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"),
                     QStringLiteral("10.0.0.5"));
    }
    AppSettings store;
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES")),
             QStringLiteral("10.0.0.5"));
    QSettings raw(iniPath(), QSettings::IniFormat);
    // Still one key: the 23 others were not added to the file, though the store can give defaults
    // for them.
    QCOMPARE(raw.allKeys().size(), 1);
}

void tst_appsettings::missingKeyIsEmpty()
{
    AppSettings store;
    // Read after the store was made, because a first run fills the file. What is compared is the
    // effect of the read alone.
    const QByteArray before = [] {
        QFile f(iniPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // An unknown key has no default to give; asking for it must not add it to the file either.
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__NOT_THERE")), QString());
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// A Settings.ini written before a key existed: the key's default stands in, a value kept wins.
void tst_appsettings::missingKeyGivesItsDefault()
{
    {
        QSettings raw(iniPath(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"),
                     QStringLiteral("10.0.0.5"));
    }
    AppSettings store;
    const QString key = QStringLiteral("APP_SETTING__DEFAULT_HTTP_PASSWORD");
    // The same key by both ways: GetValue tells what the file holds, here nothing, while
    // GetValueOrDefault fills the gap. For a name without a default the second gives an empty text
    // too.
    QCOMPARE(store.GetValue(key), QString());
    QCOMPARE(store.GetValueOrDefault(key), QStringLiteral("kqzvtlem"));
    QCOMPARE(store.GetValueOrDefault(QStringLiteral("APP_SETTING__NOT_THERE")), QString());
    store.SetValue(key, QStringLiteral("pqrstuvw"));
    QCOMPARE(store.GetValueOrDefault(key), QStringLiteral("pqrstuvw"));
    // An empty text that was saved is a value like any other. The default stands in only for a key
    // that is absent, so a user can clear this one for good.
    store.SetValue(key, QString());
    QCOMPARE(store.GetValueOrDefault(key), QString());
}

void tst_appsettings::valueVisibleToOtherStoresAndThreads()
{
    AppSettings writer;
    writer.SetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME"), QStringLiteral("/tmp/reports"));
    // A second object, made after the save, has to see the value without the first being
    // destroyed.
    AppSettings reader;
    QCOMPARE(reader.GetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME")),
             QStringLiteral("/tmp/reports"));

    // Written from another thread, read here.
    QThread* t = QThread::create([] {
        // The thread uses a store of its own; the two threads share only the file and what lies
        // behind the class.
        AppSettings s;
        s.SetValue(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED"), QStringLiteral("1"));
    });
    t->start();
    // The thread has to have ended before its object is deleted and before the value is read; the
    // wait gives up after 10 seconds.
    QVERIFY(t->wait(10000));
    delete t;
    // A temporary store made just for this read, so the value cannot come from an object that
    // existed before the thread ran.
    QCOMPARE(AppSettings().GetValue(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED")),
             QStringLiteral("1"));
    // And it reached the file without any flush by the caller.
    QSettings raw(iniPath(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED")).toString(),
             QStringLiteral("1"));
}

void tst_appsettings::languageIndexIsValidated_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("0") << "0"
                       << "0";
    // 6 is the highest index that is taken; 7 in the next row is the first beyond it and reads as
    // 0.
    QTest::newRow("6") << "6"
                       << "6";
    QTest::newRow("7") << "7"
                       << "0";
    QTest::newRow("negative") << "-1"
                              << "0";
    QTest::newRow("text") << "English"
                          << "0";
    // Empty reads as 0 here, although for other keys an empty value that was saved stays empty.
    QTest::newRow("empty") << ""
                           << "0";
}

void tst_appsettings::languageIndexIsValidated()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    AppSettings store;
    // The row goes in through SetValue and comes out through GetValue of the same store; only the
    // value read is judged, not what the file holds in between.
    store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES"), stored);
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES")), read);
}

void tst_appsettings::commaInHandEditedValue()
{
    // Made first so that the file exists with all its defaults. The text appended below then lands
    // in the [General] section as a second line for the same key, and the later one has to win.
    AppSettings store;
    {
        // The block closes the file, which writes out what was buffered, before the store reads
        // it.
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::Append));
        f.write("APP_SETTING__LAST_BACKUP_PATHNAME=/home/a,b\n");
    }
    // Written via SetValue, the comma is quoted; hand-edited, it still reads as one text.
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__LAST_BACKUP_PATHNAME")),
             QStringLiteral("/home/a,b"));
    // The same character by the other way: saved through the store, it has to come back as it went
    // in. Read plainly by QSettings, an unquoted comma would split a value into a list, whose text
    // form is empty.
    store.SetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME"), QStringLiteral("/x,y"));
    QCOMPARE(store.GetValue(QStringLiteral("APP_SETTING__LAST_REPORT_PATHNAME")), QStringLiteral("/x,y"));
}

// Runs under a QCoreApplication without a display.
QTEST_GUILESS_MAIN(tst_appsettings)
#include "tst_appsettings.moc"
