// The settings files' INI text (against literal bytes and against QSettings itself on scratch files),
// and SettingsFile on the file in place: one lock across processes, nothing made in TMPDIR, what a
// file that cannot be read gives.
#include "common/appsettings.h"
#include "common/plantedfiles.h"
#include "platform/initext.h"
#include "platform/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SettingsFile::State)

class tst_settingsfile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void parsesTheForm_data();
    void parsesTheForm();
    void writesTheForm_data();
    void writesTheForm();
    void readsAsQSettingsReads_data();
    void readsAsQSettingsReads();
    void writesAsQSettingsWrites_data();
    void writesAsQSettingsWrites();
    void stateOfEachFile_data();
    void stateOfEachFile();
    void aReadSeesEveryChange_data();
    void aReadSeesEveryChange();
    void twoProcessesLoseNothing();
    void aSaveWaitsForAnother();
    void lockFileIsNeverFollowed_data();
    void lockFileIsNeverFollowed();
    void tmpdirPlaysNoPart_data();
    void tmpdirPlaysNoPart();
    void anotherUserRenamingInTmpdirFindsNothing();
    void killedRunLeavesNothingBehind();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

const QByteArray kSettings = "[General]\n"
                             "APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES=100\n"
                             "APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES=10.9.9.100\n";

// A value as the tables write it: "S:text", "L:a|b", "B:bytes", "I" (invalid), "?" (another type).
QString shown(const QVariant& v)
{
    switch (int(v.type())) {
    case QVariant::Invalid:
        return QStringLiteral("I");
    case QVariant::String:
        return QStringLiteral("S:") + v.toString();
    case QVariant::StringList:
        return QStringLiteral("L:") + v.toStringList().join(QLatin1Char('|'));
    case QVariant::ByteArray:
        return QStringLiteral("B:") + QString::fromLatin1(v.toByteArray());
    default:
        return QStringLiteral("?");
    }
}

QStringList shownKeys(const IniText& text)
{
    QStringList out;
    for (const QString& key : text.allKeys())
        out << key + QLatin1Char('=') + shown(text.value(key));
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Settings of exactly `size` bytes: "[General]", keys of 64-byte lines, a last key filling the rest.
QByteArray settingsLines(int size)
{
    QByteArray out("[General]\n");
    for (int i = 0; out.size() + 64 <= size; ++i)
        out += "k" + QByteArray::number(i).rightJustified(7, '0') + '=' + QByteArray(54, 'v') + '\n';
    const int rest = size - out.size();
    if (rest >= 3)
        out += "x=" + QByteArray(rest - 3, 'v') + '\n';
    else
        out += QByteArray(rest, '\n');
    return out;
}

// Hand-edited forms and the forms QSettings writes, for the oracle rows.
QList<QPair<const char*, QByteArray>> handEdited()
{
    return {
        {"written by QSettings", "[General]\nA=1\nB=two words\n\n[GROUP]\nkey=v\n"},
        {"keys before any section", "A=1\n[G]\nx=2\n[General]\nB=3\n"},
        {"comments and spaces", "; a comment\n  [General]  \n  k  =  v  ; after\n;k2=x\nj = \" q \" \n"},
        {"CRLF", "[General]\r\nk=v\r\nj=w\r\n\r\n[S]\r\nx=1\r\n"},
        {"comma lists", "[General]\nk=a, b ,c\nq=\"a,b\"\ne=a,\nm=\"x\", y\n"},
        {"escapes", "[General]\nk=a\\tb\\\\c\\x41\\101\\\"\\n\nj=tail\\\ncont\n"},
        {"@-forms", "[General]\na=@@at\nb=@ByteArray(xyz)\ni=@Invalid()\ns=@String(a)\nl=@@x, y\n"},
        {"%-escaped keys and groups", "[General]\na%20b=1\nc\\d=2\n[%General]\nk=v\n[x%2Fy]\nz=1\n"},
        {"Latin-1 bytes", "[General]\nk=caf\xe9\n"},
        {"UTF-8 byte-order mark", "\xef\xbb\xbf[General]\nk=caf\xc3\xa9\n"},
        {"UTF-8 byte-order mark before a key", "\xef\xbb\xbfk=caf\xc3\xa9\nj=2\n"},
        {"UTF-8 byte-order mark before a comment", "\xef\xbb\xbf; note\nk=v\n"},
        {"a key twice, a section twice", "[A]\nk=1\n[B]\nj=2\n[A]\nk=3\nm=4\n"},
        {"quoted newline", "[General]\nk=\"a\nb\"\nj=1\n"},
        {"section never closed", "[General\nk=v\n"},
        {"a line without '='", "[General]\nk=v\nnot a setting\nj=w\n"},
        {"one line of text", "this is no settings file"},
        {"empty", ""},
    };
}

} // namespace

void tst_settingsfile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(m_dir->path()));
}

void tst_settingsfile::parsesTheForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("badLine");
    QTest::newRow("general") << QByteArray("[General]\nB=two words\nA=1\n")
                             << QStringList{"A=S:1", "B=S:two words"} << 0;
    QTest::newRow("keys before any section")
        << QByteArray("A=1\n[G]\nx=2\n") << QStringList{"A=S:1", "G/x=S:2"} << 0;
    QTest::newRow("%General") << QByteArray("[%General]\nk=v\n") << QStringList{"General/k=S:v"} << 0;
    QTest::newRow("escaped keys") << QByteArray("[General]\na%20b=1\nc\\d=2\n")
                                  << QStringList{"a b=S:1", "c/d=S:2"} << 0;
    QTest::newRow("quoted") << QByteArray("k=\"a,b;c\"\nj=\" x \"\n") << QStringList{"j=S: x ", "k=S:a,b;c"}
                            << 0;
    QTest::newRow("comma list") << QByteArray("k=a, b ,c\n") << QStringList{"k=L:a|b|c"} << 0;
    QTest::newRow("escapes") << QByteArray("k=a\\tb\\\\c\\x41\\101\\\"\n") << QStringList{"k=S:a\tb\\cAA\""}
                             << 0;
    QTest::newRow("@-forms") << QByteArray("a=@@at\nb=@ByteArray(xyz)\ni=@Invalid()\ns=@String(a)\n")
                             << QStringList{"a=S:@at", "b=B:xyz", "i=I", "s=S:a"} << 0;
    QTest::newRow("comments") << QByteArray("; comment\n[General]\nk=v ; trailing\n;j=1\n")
                              << QStringList{"k=S:v"} << 0;
    QTest::newRow("spaces") << QByteArray("  k  =  v  \n") << QStringList{"k=S:v"} << 0;
    QTest::newRow("CRLF") << QByteArray("[General]\r\nk=v\r\nj=w\r\n") << QStringList{"j=S:w", "k=S:v"} << 0;
    QTest::newRow("Latin-1") << QByteArray("k=caf\xe9\n") << QStringList{QString::fromUtf8("k=S:café")} << 0;
    // QSettings takes the mark for a line of its own: before a header it is a line it cannot read.
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xef\xbb\xbf[General]\nk=caf\xc3\xa9\n")
                                           << QStringList{QString::fromUtf8("k=S:café")} << 1;
    QTest::newRow("a key twice") << QByteArray("k=1\nk=2\n") << QStringList{"k=S:2"} << 0;
    QTest::newRow("section never closed") << QByteArray("[General\nk=v\n") << QStringList{"k=S:v"} << 1;
    QTest::newRow("a line without '='")
        << QByteArray("[General]\nk=v\nnot a setting\nj=w\n") << QStringList{"j=S:w", "k=S:v"} << 3;
    QTest::newRow("one line of text") << QByteArray("this is no settings file") << QStringList{} << 1;
}

void tst_settingsfile::parsesTheForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, keys);
    QFETCH(int, badLine);
    const IniText text = IniText::parse(bytes);
    QCOMPARE(shownKeys(text), keys);
    QCOMPARE(text.badLine(), badLine);
    QCOMPARE(text.malformed(), badLine != 0);
}

void tst_settingsfile::writesTheForm_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("set"); // "key=value"; "key=L:a|b" for a list
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("keys by name") << QByteArray() << QStringList{"B=2", "A=1"}
                                  << QByteArray("[General]\nA=1\nB=2\n");
    QTest::newRow("new sections by name, general first")
        << QByteArray() << QStringList{"G/k=v", "z=1"} << QByteArray("[General]\nz=1\n\n[G]\nk=v\n");
    QTest::newRow("sections by name") << QByteArray("[Z]\nk=1\n[A]\nk=2\n") << QStringList{"A/j=3", "B/x=4"}
                                      << QByteArray("[A]\nj=3\nk=2\n\n[B]\nx=4\n\n[Z]\nk=1\n");
    QTest::newRow("quoted") << QByteArray() << QStringList{"a=x,y", "b= lead", "c=semi;colon", "d=eq=ual"}
                            << QByteArray(
                                   "[General]\na=\"x,y\"\nb=\" lead\"\nc=\"semi;colon\"\nd=\"eq=ual\"\n");
    QTest::newRow("escaped") << QByteArray()
                             << QStringList{"a=tab\there", "b=q\"b\\", "c=@at", QString::fromUtf8("d=é"),
                                            QStringLiteral("e=\x01") + "1"}
                             << QByteArray(
                                    "[General]\na=tab\\there\nb=q\\\"b\\\\\nc=@@at\nd=\\xe9\ne=\\x1\\x31\n");
    QTest::newRow("keys escaped") << QByteArray() << QStringList{"a b=1", "general/k=v"}
                                  << QByteArray("[General]\na%20b=1\n\n[%General]\nk=v\n");
    QTest::newRow("list and empty") << QByteArray() << QStringList{"k=L:a|b", "e="}
                                    << QByteArray("[General]\ne=\nk=a, b\n");
    QTest::newRow("hand-edited file rewritten")
        << QByteArray("; mine\r\n  k = v \r\nlist=a,b\r\n") << QStringList{"j=1"}
        << QByteArray("[General]\nj=1\nk=v\nlist=a, b\n");
    QTest::newRow("UTF-8 file keeps its bytes")
        << QByteArray("\xef\xbb\xbfk=caf\xc3\xa9\nj=2\n") << QStringList{"j=1"}
        << QByteArray("[General]\nj=1\n%EF%BB%BFk=caf\\xe9\n");
}

void tst_settingsfile::writesTheForm()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, set);
    QFETCH(QByteArray, after);
    IniText text = IniText::parse(before);
    for (const QString& change : set) {
        const int eq = change.indexOf(QLatin1Char('='));
        const QString value = change.mid(eq + 1);
        if (value.startsWith(QLatin1String("L:")))
            text.setValue(change.left(eq), value.mid(2).split(QLatin1Char('|')));
        else
            text.setValue(change.left(eq), value);
    }
    QCOMPARE(text.bytes(), after);
}

void tst_settingsfile::readsAsQSettingsReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& row : handEdited())
        QTest::newRow(row.first) << row.second;
}

// What QSettings itself reads of the same bytes (a scratch file of its own per row).
void tst_settingsfile::readsAsQSettingsReads()
{
    QFETCH(QByteArray, bytes);
    const QString scratch = m_dir->filePath(QStringLiteral("oracle.ini"));
    QVERIFY(writeFile(scratch, bytes));
    QSettings oracle(scratch, QSettings::IniFormat);
    const IniText text = IniText::parse(bytes);
    // Its status once every section is read.
    QCOMPARE(text.allKeys(), oracle.allKeys());
    QCOMPARE(text.malformed(), oracle.status() == QSettings::FormatError);
    for (const QString& key : oracle.allKeys())
        QCOMPARE(shown(text.value(key)), shown(oracle.value(key)));
}

void tst_settingsfile::writesAsQSettingsWrites_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& row : handEdited()) {
        if (!IniText::parse(row.second).malformed())
            QTest::newRow(row.first) << row.second;
    }
}

// The same changes to the same file: the bytes QSettings writes.
void tst_settingsfile::writesAsQSettingsWrites()
{
    QFETCH(QByteArray, bytes);
    const QString scratch = m_dir->filePath(QStringLiteral("oracle.ini"));
    QVERIFY(writeFile(scratch, bytes));
    IniText text = IniText::parse(bytes);
    const QList<QPair<QString, QVariant>> changes = {
        {"APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES", "10.9.9.100"},
        {"k", "changed, with a comma"},
        {"NEW/deep/key", QStringList{"a", " b", "@c"}},
        {"ALPHA/x", "  spaced  "},
        {"z", QString::fromUtf8("\tè\x01"
                                "7\"\\;")},
    };
    {
        QSettings oracle(scratch, QSettings::IniFormat);
        for (const auto& change : changes) {
            oracle.setValue(change.first, change.second);
            text.setValue(change.first, change.second);
        }
        oracle.sync();
        QCOMPARE(oracle.status(), QSettings::NoError);
    }
    if (bytes.startsWith("\xef\xbb\xbf")) {
        // QSettings writes such a file's characters in UTF-8 without the mark, and reads them back as
        // Latin-1: here they are escaped, and QSettings reads them as they were set.
        const QString ours = m_dir->filePath(QStringLiteral("ours.ini"));
        QVERIFY(writeFile(ours, text.bytes()));
        QSettings reader(ours, QSettings::IniFormat);
        QCOMPARE(reader.allKeys(), text.allKeys());
        for (const QString& key : text.allKeys())
            QCOMPARE(shown(reader.value(key)), shown(text.value(key)));
    } else {
        QCOMPARE(text.bytes(), readFile(scratch));
    }
    // And what it wrote reads back as it was set.
    QCOMPARE(shownKeys(IniText::parse(text.bytes())), shownKeys(text));
}

void tst_settingsfile::stateOfEachFile_data()
{
    // "file:<bytes>", "none", "fifo", "folder", "sparse:<size>" (a file of that size with no data
    // written), "lines:<size>" (settings lines of exactly that size)
    QTest::addColumn<QString>("entry");
    QTest::addColumn<SettingsFile::State>("state");
    QTest::addColumn<QString>("reason"); // %1: the file
    QTest::addColumn<QString>("refusal"); // of a save; empty: saved
    using S = SettingsFile::State;
    const QString tooLong = "cannot read %1: it is longer than such a file can be (4194304 bytes at most)";
    const QString notOverLong =
        "cannot write %1: it is longer than a settings file can be, and it is left as it was";
    QTest::newRow("sound") << "file:" + QString::fromLatin1(kSettings) << S::Sound << ""
                           << "";
    QTest::newRow("missing") << "none" << S::Missing << ""
                             << "";
    QTest::newRow("malformed")
        << "file:[General]\nk=v\nrubbish\n"
        << S::Malformed << "what %1 holds cannot be read as settings (line 3)"
        << "cannot write %1: what it holds cannot be read as settings, and it is left as it was";
    QTest::newRow("a FIFO") << "fifo" << S::Refused << "cannot write %1: it is not a file"
                            << "cannot write %1: it is not a file";
    QTest::newRow("a folder") << "folder" << S::Refused << "cannot write %1: it is not a file"
                              << "cannot write %1: it is not a file";
    // More than a text in memory can hold, and than the start should read.
    QTest::newRow("2 GiB and a byte, sparse") << "sparse:2147483649" << S::TooLarge << tooLong << notOverLong;
    QTest::newRow("settings a byte over the limit")
        << "lines:4194305" << S::TooLarge << tooLong << notOverLong;
    // A save that would make it longer than the limit writes nothing the next read would refuse.
    QTest::newRow("settings at the limit") << "lines:4194304" << S::Sound << "" << notOverLong;
    QTest::newRow("an empty file") << "file:" << S::Sound << ""
                                   << "";
}

void tst_settingsfile::stateOfEachFile()
{
    QFETCH(QString, entry);
    QFETCH(SettingsFile::State, state);
    QFETCH(QString, reason);
    QFETCH(QString, refusal);
    const QString path = m_dir->filePath(QStringLiteral("language.ini"));
    const QByteArray native = QFile::encodeName(path);
    const QString kind = entry.section(QLatin1Char(':'), 0, 0);
    const QString rest = entry.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("file"))
        QVERIFY(writeFile(path, rest.toLatin1()));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(native.constData(), 0600) == 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("language.ini")));
    else if (kind == QLatin1String("sparse"))
        QVERIFY(writeFile(path, QByteArray()) && ::truncate(native.constData(), rest.toLongLong()) == 0);
    else if (kind == QLatin1String("lines"))
        QVERIFY(writeFile(path, settingsLines(rest.toInt())));
    struct stat before
    {
    };
    ::lstat(native.constData(), &before);
    const bool plain = kind == QLatin1String("file") || kind == QLatin1String("lines");
    const QByteArray bytes = plain ? readFile(path) : QByteArray();

    SettingsFile file(path);
    QCOMPARE(file.state(), state);
    QCOMPARE(file.reason(), reason.isEmpty() ? QString() : reason.arg(path));
    if (state == SettingsFile::State::TooLarge)
        QCOMPARE(file.allKeys(), QStringList());
    // Nothing is written over what is not sound.
    file.setValue(QStringLiteral("CURRENT_LANG"), QStringLiteral("Wizard_it"));
    QString problem;
    QCOMPARE(file.save(&problem), refusal.isEmpty());
    QCOMPARE(problem, refusal.isEmpty() ? QString() : refusal.arg(path));
    if (!refusal.isEmpty() && kind != QLatin1String("folder") && kind != QLatin1String("fifo")) {
        struct stat after
        {
        };
        QCOMPARE(::lstat(native.constData(), &after), 0);
        QCOMPARE(qint64(after.st_size), qint64(before.st_size));
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (plain)
            QVERIFY(readFile(path) == bytes);
    }
    if (refusal.isEmpty())
        QCOMPARE(SettingsFile(path).value(QStringLiteral("CURRENT_LANG")).toString(),
                 QStringLiteral("Wizard_it"));
}

namespace {

QString self()
{
    return QCoreApplication::applicationFilePath();
}

// A child process of this test (see main()), in the program folder `folder`.
QProcess* child(const QString& folder, const QStringList& arguments, QObject* parent)
{
    auto* p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMAQ_PROGRAM_DIR"), folder);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(self(), arguments);
    return p;
}

QString answerOf(QProcess* p, int ms)
{
    if (!p->waitForFinished(ms)) {
        p->kill();
        p->waitForFinished(5000);
        return QStringLiteral("<no answer>");
    }
    return QString::fromUtf8(p->readAllStandardOutput()).trimmed();
}

} // namespace

void tst_settingsfile::aReadSeesEveryChange_data()
{
    // How the file changes between two reads of one process, the first read long after the file was
    // written (what it found then holds while the file stays as it was).
    QTest::addColumn<QString>("how");
    QTest::newRow("a save of another process") << "save";
    QTest::newRow("written over in place, as long as before, its time put back") << "in place";
    QTest::newRow("written over in place at once, as long as before") << "at once";
    QTest::newRow("replaced by a file of the same length and time") << "replaced";
}

void tst_settingsfile::aReadSeesEveryChange()
{
    QFETCH(QString, how);
    const QString path = m_dir->filePath(QStringLiteral("Settings.ini"));
    const QByteArray native = QFile::encodeName(path);
    const QByteArray before = kSettings;
    const QByteArray after = QByteArray(kSettings).replace("=100\n", "=777\n");
    QVERIFY(writeFile(path, before));
    struct stat written
    {
    };
    QCOMPARE(::stat(native.constData(), &written), 0);
    if (how != QLatin1String("at once")) {
        // Well past the grain of the file times.
        QThread::msleep(50);
    }
    const QString key = QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES");
    QCOMPARE(AppSettings().GetValue(key), QStringLiteral("100"));
    QCOMPARE(AppSettings().GetValue(key), QStringLiteral("100"));
    if (how == QLatin1String("save")) {
        QObject owner;
        QCOMPARE(answerOf(child(m_dir->path(), {"--child-set", key, "777"}, &owner), 30000),
                 QStringLiteral("saved"));
    } else if (how == QLatin1String("replaced")) {
        const QString other = m_dir->filePath(QStringLiteral("other.ini"));
        QVERIFY(writeFile(other, after));
        const struct timespec times[2] = {written.st_atim, written.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0), 0);
        QCOMPARE(::rename(QFile::encodeName(other).constData(), native.constData()), 0);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QCOMPARE(f.write(after), qint64(after.size()));
        f.close();
        if (how == QLatin1String("in place")) {
            const struct timespec times[2] = {written.st_atim, written.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        }
    }
    QCOMPARE(AppSettings().GetValue(key), QStringLiteral("777"));
}

// Two programs saving keys of their own, a third reading, all at once: every save is kept, none is
// refused, every read gives the file's value.
void tst_settingsfile::twoProcessesLoseNothing()
{
    const QString path = m_dir->filePath(QStringLiteral("Settings.ini"));
    QVERIFY(writeFile(path, kSettings));
    constexpr int kSaves = 150;
    QObject owner;
    QProcess* a = child(m_dir->path(), {"--child-writer", "A", QString::number(kSaves)}, &owner);
    QProcess* b = child(m_dir->path(), {"--child-writer", "B", QString::number(kSaves)}, &owner);
    QProcess* r = child(m_dir->path(), {"--child-reader", "400"}, &owner);
    QCOMPARE(answerOf(a, 120000), QStringLiteral("refused=0"));
    QCOMPARE(answerOf(b, 120000), QStringLiteral("refused=0"));
    QCOMPARE(answerOf(r, 120000), QStringLiteral("wrong=0"));
    QSettings text(path, QSettings::IniFormat);
    QCOMPARE(text.allKeys().size(), 2 * kSaves + 2);
    QCOMPARE(text.status(), QSettings::NoError);
    QStringList missing;
    for (const char* id : {"A", "B"}) {
        for (int i = 0; i < kSaves; ++i) {
            const QString key = QStringLiteral("CHILD_%1_%2").arg(QLatin1String(id)).arg(i);
            if (text.value(key).toString() != QString::number(i))
                missing << key;
        }
    }
    QCOMPARE(missing, QStringList());
    QCOMPARE(text.value(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES")).toString(),
             QStringLiteral("10.9.9.100"));
}

// Another program holding the lock for a moment: the save waits for it, and is not refused.
void tst_settingsfile::aSaveWaitsForAnother()
{
    const QString path = m_dir->filePath(QStringLiteral("Settings.ini"));
    QVERIFY(writeFile(path, kSettings));
    QObject owner;
    QProcess* holder = child(m_dir->path(), {"--child-hold", path + QStringLiteral(".flock"), "800"}, &owner);
    QVERIFY(holder->waitForReadyRead(10000));
    QCOMPARE(holder->readLine().trimmed(), QByteArray("held"));
    QElapsedTimer clock;
    clock.start();
    AppSettings store;
    QVERIFY2(
        store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"), QStringLiteral("5")),
        qPrintable(store.problem()));
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(answerOf(holder, 10000), QStringLiteral("released"));
    QCOMPARE(QSettings(path, QSettings::IniFormat)
                 .value(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"))
                 .toString(),
             QStringLiteral("5"));
    // The lock file is the running user's, and no other user's to open.
    QCOMPARE(PlantedFiles::owner(path + QStringLiteral(".flock")).section(QLatin1Char(' '), 1),
             QStringLiteral("600"));
}

// Whatever stands at the lock file's name and is no plain file of the running user's own is neither
// followed nor used: the save is refused at once, naming it, and nothing is touched.
void tst_settingsfile::lockFileIsNeverFollowed_data()
{
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QString>("why"); // %base: the test folder
    QTest::addColumn<QStringList>("after");
    const QStringList secret{"secret/ 0700", "secret/victim 0600"};
    const QString notOurs =
        "cannot write %base/p/Settings.ini: its lock file %base/p/Settings.ini.flock is not a file "
        "of the user root alone";
    QTest::newRow("a link to root's file")
        << secret + QStringList{"p/ 0755", "p/Settings.ini.flock->../secret/victim"} << notOurs
        << QStringList{"p/Settings.ini.flock->../secret/victim", "secret/victim=earlier secret/victim"};
    QTest::newRow("a FIFO") << QStringList{"p/ 0755", "p/Settings.ini.flock| 0600"} << notOurs
                            << QStringList{"p/Settings.ini.flock|"};
    QTest::newRow("another user's file")
        << QStringList{"p/ 1777", "p/Settings.ini.flock 0600 @65534:65534"} << notOurs
        << QStringList{"p/Settings.ini.flock=earlier p/Settings.ini.flock"};
    QTest::newRow("root's file with a second name")
        << secret + QStringList{"p/ 0755", "p/Settings.ini.flock=>secret/victim"} << notOurs
        << QStringList{"p/Settings.ini.flock=earlier secret/victim", "secret/victim=earlier secret/victim"};
}

void tst_settingsfile::lockFileIsNeverFollowed()
{
    QFETCH(QStringList, planted);
    QFETCH(QString, why);
    QFETCH(QStringList, after);
    if (::geteuid() != 0)
        QSKIP("other users' files are made by root");
    const PlantedFiles::Folder site(planted);
    QVERIFY2(site.error().isEmpty(), qPrintable(site.error()));
    const QString base = site.base();
    const QString path = base + QStringLiteral("/p/Settings.ini");
    qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(base + QStringLiteral("/p")));
    QElapsedTimer clock;
    clock.start();
    QString problem;
    QVERIFY(!SettingsFile::change(
        path, [](IniText& text) { text.setValue(QStringLiteral("k"), QStringLiteral("v")); }, &problem));
    QVERIFY(clock.elapsed() < SettingsFile::SaveWaitMs);
    QCOMPARE(problem, QString(why).replace(QStringLiteral("%base"), base));
    QStringList found = PlantedFiles::contents(base, site.folders(),
                                               [](const QByteArray& b) { return QString::fromUtf8(b); });
    after.sort();
    QCOMPARE(found, after);
}

void tst_settingsfile::tmpdirPlaysNoPart_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("TMPDIR names a missing folder") << "missing";
    QTest::newRow("TMPDIR full") << "full";
    QTest::newRow("TMPDIR read-only") << "readonly";
}

// Whatever TMPDIR is, the file's values are read and a save is kept; nothing is made in "/".
void tst_settingsfile::tmpdirPlaysNoPart()
{
    QFETCH(QString, mode);
    if (mode != QLatin1String("missing") && ::geteuid() != 0)
        QSKIP("a file system of its own is mounted by root");
    const QString path = m_dir->filePath(QStringLiteral("Settings.ini"));
    QVERIFY(writeFile(path, kSettings));
    const QString tmp = m_dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(tmp));
    QObject owner;
    QProcess* p = child(m_dir->path(), {"--child-tmpdir", mode, tmp}, &owner);
    QCOMPARE(answerOf(p, 60000), QStringLiteral("10.9.9.100|saved|321|0|0"));
    QCOMPARE(QSettings(path, QSettings::IniFormat)
                 .value(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"))
                 .toString(),
             QStringLiteral("321"));
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"Settings.ini", "Settings.ini.flock", "tmp"}));
}

// Root's program, TMPDIR a folder that a group of other users can write, a member of it moving every
// name that appears there and putting a link to a folder of theirs in its place: the program makes
// nothing there, so nothing of root's is emptied and none of their settings is read.
void tst_settingsfile::anotherUserRenamingInTmpdirFindsNothing()
{
    if (::geteuid() != 0)
        QSKIP("the other user is made by root");
    const QString path = m_dir->filePath(QStringLiteral("Settings.ini"));
    QVERIFY(writeFile(path, kSettings));
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    const QString tmp = m_dir->filePath(QStringLiteral("tmp"));
    const QString theirs = m_dir->filePath(QStringLiteral("theirs"));
    const QString secret = m_dir->filePath(QStringLiteral("secret"));
    for (const QString& folder : {tmp, theirs, secret})
        QVERIFY(QDir().mkdir(folder));
    QVERIFY(::chown(QFile::encodeName(tmp).constData(), 0, 4242) == 0);
    QVERIFY(::chmod(QFile::encodeName(tmp).constData(), 0775) == 0);
    QVERIFY(::chown(QFile::encodeName(theirs).constData(), 4321, 4242) == 0);
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0700) == 0);
    const QByteArray foreign = "[General]\nAPP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES=6.6.6.6\n";
    QVERIFY(writeFile(theirs + QStringLiteral("/settings.ini"), foreign));
    QVERIFY(writeFile(secret + QStringLiteral("/victim"), "root's own"));

    QObject owner;
    QProcess* renamer = child(m_dir->path(), {"--child-renamer", tmp, theirs, "3000"}, &owner);
    QVERIFY(renamer->waitForStarted(5000));
    QThread::msleep(200);
    const QByteArray tmpdir = qgetenv("TMPDIR");
    auto restore = qScopeGuard([&tmpdir] { qputenv("TMPDIR", tmpdir); });
    qputenv("TMPDIR", QFile::encodeName(tmp));
    QStringList wrong;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; clock.elapsed() < 2000; ++i) {
        AppSettings store;
        const QString ip = store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES"));
        if (ip != QLatin1String("10.9.9.100"))
            wrong << ip;
        if (i % 4 == 0 && !store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"),
                                          QString::number(i)))
            wrong << store.problem();
    }
    QCOMPARE(answerOf(renamer, 10000), QStringLiteral("seen=0"));
    QCOMPARE(wrong, QStringList());
    QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(readFile(secret + QStringLiteral("/victim")), QByteArray("root's own"));
    QCOMPARE(readFile(theirs + QStringLiteral("/settings.ini")), foreign);
}

// A program killed while it saves leaves nothing in TMPDIR, and in the program folder nothing that
// the next save does not clear.
void tst_settingsfile::killedRunLeavesNothingBehind()
{
    const QString path = m_dir->filePath(QStringLiteral("Settings.ini"));
    QVERIFY(writeFile(path, kSettings));
    const QString tmp = m_dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(tmp));
    const QDir::Filters every = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (int run = 0; run < 3; ++run) {
        QObject owner;
        auto* p = new QProcess(&owner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUMAQ_PROGRAM_DIR"), m_dir->path());
        env.insert(QStringLiteral("TMPDIR"), tmp);
        p->setProcessEnvironment(env);
        p->start(self(), {"--child-writer", "K", "100000"});
        QVERIFY(p->waitForStarted(5000));
        QThread::msleep(300 + 97 * run);
        ::kill(pid_t(p->processId()), SIGKILL);
        QVERIFY(p->waitForFinished(5000));
        QCOMPARE(QDir(tmp).entryList(every), QStringList());
        QCOMPARE(readFile(path).left(10), QByteArray("[General]\n"));
    }
    AppSettings store;
    QVERIFY2(
        store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"), QStringLiteral("7")),
        qPrintable(store.problem()));
    QCOMPARE(QDir(m_dir->path()).entryList(every),
             (QStringList{"Settings.ini", "Settings.ini.flock", "tmp"}));
}

namespace {

// The children's work; what each prints is its answer.
int childMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("--child-writer")) {
        const QString id = args.value(2);
        const int count = args.value(3).toInt();
        int refused = 0;
        for (int i = 0; i < count; ++i) {
            AppSettings store;
            if (!store.SetValue(QStringLiteral("CHILD_%1_%2").arg(id).arg(i), QString::number(i))) {
                ++refused;
                std::fprintf(stderr, "%s\n", qPrintable(store.problem()));
            }
        }
        std::printf("refused=%d\n", refused);
        return 0;
    }
    if (mode == QLatin1String("--child-set")) {
        AppSettings store;
        const bool saved = store.SetValue(args.value(2), args.value(3));
        std::printf("%s\n", saved ? "saved" : qPrintable(store.problem()));
        return 0;
    }
    if (mode == QLatin1String("--child-hold")) {
        // As the program makes it when it is missing.
        const int lock =
            ::open(QFile::encodeName(args.value(2)).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
            return std::printf("no lock\n"), 0;
        std::printf("held\n");
        std::fflush(stdout);
        QThread::msleep(ulong(args.value(3).toInt()));
        ::close(lock);
        std::printf("released\n");
        return 0;
    }
    if (mode == QLatin1String("--child-reader")) {
        int wrong = 0;
        for (int i = 0, n = args.value(2).toInt(); i < n; ++i) {
            if (AppSettings().GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES")) !=
                QLatin1String("10.9.9.100"))
                ++wrong;
        }
        std::printf("wrong=%d\n", wrong);
        return 0;
    }
    if (mode == QLatin1String("--child-tmpdir")) {
        const QString how = args.value(2);
        const QByteArray tmp = QFile::encodeName(args.value(3));
        if (how == QLatin1String("missing")) {
            qputenv("TMPDIR", tmp + "/not-there");
        } else {
            // A file system of its own, seen by this process only.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::printf("no mount namespace: %s\n", std::strerror(errno)), 0;
            const unsigned long flags = how == QLatin1String("readonly") ? MS_RDONLY : 0;
            if (::mount("none", tmp.constData(), "tmpfs", flags, "size=4k,nr_inodes=4") != 0)
                return std::printf("no tmpfs: %s\n", std::strerror(errno)), 0;
            if (how == QLatin1String("full")) {
                QFile filler(QFile::decodeName(tmp) + QStringLiteral("/filler"));
                if (filler.open(QIODevice::WriteOnly)) {
                    const QByteArray block(4096, 'x');
                    while (filler.write(block) == block.size() && filler.flush()) {
                    }
                }
                for (int i = 0; i < 8; ++i)
                    ::mkdir((tmp + "/d" + QByteArray::number(i)).constData(), 0700);
            }
            qputenv("TMPDIR", tmp);
        }
        auto strays = [] {
            return QDir(QStringLiteral("/"))
                .entryList({QStringLiteral("lumaq-settings-*")}, QDir::AllEntries)
                .size();
        };
        const int before = strays();
        QString out;
        AppSettings store;
        out += store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES")) + '|';
        out += store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"),
                              QStringLiteral("321"))
                   ? QStringLiteral("saved|")
                   : QStringLiteral("refused: ") + store.problem() + '|';
        out += store.GetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES")) + '|';
        out += QString::number(strays() - before) + '|';
        const int inTmp =
            QDir(QFile::decodeName(tmp))
                .entryList({QStringLiteral("lumaq-settings-*")}, QDir::AllEntries | QDir::Hidden)
                .size();
        out += QString::number(inTmp);
        std::printf("%s\n", qPrintable(out));
        return 0;
    }
    if (mode == QLatin1String("--child-renamer")) {
        const QByteArray tmp = QFile::encodeName(args.value(2));
        const QByteArray theirs = QFile::encodeName(args.value(3));
        const int ms = args.value(4).toInt();
        const gid_t groups[] = {4242};
        if (::setgroups(1, groups) != 0 || ::setgid(4242) != 0 || ::setuid(4321) != 0)
            return std::printf("no ids\n"), 0;
        int seen = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            for (const QString& name :
                 QDir(QFile::decodeName(tmp))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                const QByteArray from = tmp + '/' + QFile::encodeName(name);
                struct stat st
                {
                };
                if (::lstat(from.constData(), &st) != 0 || st.st_uid == ::getuid())
                    continue;
                const QByteArray to = tmp + "/their-" + QByteArray::number(seen);
                if (::rename(from.constData(), to.constData()) == 0) {
                    ++seen;
                    ::symlink(theirs.constData(), from.constData());
                }
            }
        }
        std::printf("seen=%d\n", seen);
        return 0;
    }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && QByteArray(argv[1]).startsWith("--child-"))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    tst_settingsfile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsfile.moc"
