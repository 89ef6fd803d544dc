#include "common/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// A settings file far longer than any the program writes, at the start of the real executable
// (offscreen, its boxes answered and written out): said in the one box of spoiled settings files with
// its cure, nothing of it read (the defaults used), the file left as it was, the start bounded.
class tst_settingsfilenotice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void overlongFileSaidAtStart_data();
    void overlongFileSaidAtStart();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

QString executable()
{
    return TestEnv::buildDir() + QStringLiteral("/bin/lumaq-revura");
}

// The status that tells a file was not written: its inode, size and times.
QString identity(const QString& path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3.%4 %5.%6")
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

// Settings lines, 64 bytes each, until the file holds `size` bytes, after the head given.
bool writeLines(const QString& path, const QByteArray& head, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(head) != head.size())
        return false;
    QByteArray block;
    for (int i = 0; i < 16384; ++i)
        block += "k" + QByteArray::number(i).rightJustified(7, '0') + '=' + QByteArray(54, 'v') + '\n';
    while (f.size() + block.size() <= size) {
        if (f.write(block) != block.size())
            return false;
    }
    return f.flush();
}

} // namespace

void tst_settingsfilenotice::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char* folder : {"program", "tmp", "runtime", "run"})
        QVERIFY(QDir(m_dir->path()).mkpath(QLatin1String(folder)));
    // The program's lock folder is the machine's /run/lumaq-revura: the test's "run" stands for /run.
    // Whatever the umask: a lock's folder that others may write is refused.
    QVERIFY(QFile::setPermissions(m_dir->filePath(QStringLiteral("run")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QFile::setPermissions(m_dir->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_settingsfilenotice::overlongFileSaidAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sparse");  // else settings lines
    QTest::addColumn<QString>("said"); // %1: the file, as the box names it
    const QString tooLong =
        "The program does not use %1: cannot read %1: it is longer than such a file can be "
        "(4194304 bytes at most). ";
    const QString cure = " To mend it, delete the file: the program then makes it anew with its defaults.";
    // Beyond what a text in memory can hold.
    QTest::newRow("Settings.ini of 2 GiB and a byte, sparse")
        << "Settings.ini" << qint64(2147483649) << true
        << tooLong +
               "Meanwhile the program uses the default of every setting, and the preferences cannot be "
               "saved." +
               cure;
    // Whole settings, which would cost the start seconds and a gigabyte.
    QTest::newRow("language.ini of 600 MB, every line a setting")
        << "language.ini" << qint64(600) * 1000 * 1000 << false
        << tooLong +
               "Meanwhile the program keeps the language it is shown in, and the language cannot be "
               "changed." +
               cure;
}

void tst_settingsfilenotice::overlongFileSaidAtStart()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, sparse);
    QFETCH(QString, said);
    QVERIFY(QFileInfo::exists(executable()));
    const QString file = m_dir->filePath(QStringLiteral("program/") + name);
    if (sparse) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("[General]\n") == 10 && f.resize(size));
    } else {
        QVERIFY(writeLines(file, "[General]\nCURRENT_LANG=Wizard_it\n", size));
    }
    const auto remove = qScopeGuard([&file] { QFile::remove(file); });
    const QString before = identity(file);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LUMAQ_PROGRAM_DIR"), m_dir->filePath(QStringLiteral("program")));
    env.insert(QStringLiteral("TMPDIR"), m_dir->filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("LUMAQ_NETWORK_CARDS"),
               QStringLiteral("eth0,127.0.0.5,255.0.0.0,02:00:00:00:00:01,,0,0"));
    env.insert(QStringLiteral("LUMAQ_ARP_CACHE"), QStringLiteral("fake-ok"));
    env.insert(QStringLiteral("LUMAQ_ANSWER_PROMPTS"), QStringLiteral("no"));
    env.remove(QStringLiteral("LUMAQ_DATA_DIR"));
    p.setProcessEnvironment(env);
    p.start(TestEnv::toolPath(QStringLiteral("lockfolder-run.sh")),
            {m_dir->filePath(QStringLiteral("run")), executable()});
    QVERIFY(p.waitForStarted(10000));
    const auto end = qScopeGuard([&p] {
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(10000);
        }
    });
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    while (!seen.contains("PROMPT ") && clock.elapsed() < 60000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(200);
        seen += p.readAllStandardError();
    }
    // The whole line of the box.
    while (seen.contains("PROMPT ") && !seen.mid(seen.indexOf("PROMPT ")).contains('\n') &&
           clock.elapsed() < 60000 && p.waitForReadyRead(200))
        seen += p.readAllStandardError();
    QCOMPARE(p.state(), QProcess::Running);
    const int at = seen.indexOf("PROMPT ");
    QVERIFY2(at >= 0, seen.right(2000).constData());
    const QString line = QString::fromUtf8(seen.mid(at, seen.indexOf('\n', at) - at));
    QCOMPARE(line,
             QStringLiteral("PROMPT message: Lumaq Revura | ") + said.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(identity(file), before);
}

QTEST_GUILESS_MAIN(tst_settingsfilenotice)
#include "tst_settingsfilenotice.moc"
