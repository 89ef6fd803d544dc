// The writer's one proof: a new file is put in place only when what reads back through its own
// descriptor is every byte it was given, whoever writes (the writer itself, a file written piece by
// piece); a file changed between its write and its proof is removed and the earlier one stays.
#include "platform/filesave.h"
#include "platform/stagedfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_stagedfile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void proofCatchesAChangedFile_data();
    void proofCatchesAChangedFile();
    void streamedFileIsProven_data();
    void streamedFileIsProven();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QByteArray kEarlier = "earlier file\n";

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// What another program does to the staging file between the write and the proof.
void change(const QString& staging, const QString& how)
{
    QFile f(staging);
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (how == QLatin1String("first byte")) {
        QVERIFY(f.seek(0));
        QCOMPARE(f.write("X", 1), qint64(1));
    } else if (how == QLatin1String("last byte")) {
        QVERIFY(f.seek(f.size() - 1));
        QCOMPARE(f.write("X", 1), qint64(1));
    } else if (how == QLatin1String("a byte more")) {
        QVERIFY(f.seek(f.size()));
        QCOMPARE(f.write("X", 1), qint64(1));
    } else if (how == QLatin1String("a byte less")) {
        QVERIFY(f.resize(f.size() - 1));
    } else if (how == QLatin1String("emptied")) {
        QVERIFY(f.resize(0));
    } else if (how == QLatin1String("same bytes again")) {
        const QByteArray all = f.readAll();
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(all), qint64(all.size()));
    } else {
        QCOMPARE(how, QStringLiteral("nothing"));
    }
}

} // namespace

void tst_stagedfile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_stagedfile::proofCatchesAChangedFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("proven");
    QTest::newRow("nothing changed") << "nothing" << true;
    QTest::newRow("the same bytes written over it") << "same bytes again" << true;
    QTest::newRow("its first byte changed") << "first byte" << false;
    QTest::newRow("its last byte changed") << "last byte" << false;
    QTest::newRow("a byte added") << "a byte more" << false;
    QTest::newRow("a byte cut off") << "a byte less" << false;
    QTest::newRow("emptied") << "emptied" << false;
}

// Written in pieces (the last across the proof's own reads), changed before the commit: the commit
// proves it, and only a file that reads back as written takes the name.
void tst_stagedfile::proofCatchesAChangedFile()
{
    QFETCH(QString, how);
    QFETCH(bool, proven);
    const QString destination = path(QStringLiteral("site.sbk"));
    QVERIFY(writeFile(destination, kEarlier));
    QByteArray written = "TZBP";
    for (int i = 0; i < 300 * 1024; ++i)
        written += char('a' + i % 26);
    StagedFile staged(destination, QByteArrayLiteral("TZBP"));
    QVERIFY(staged.open());
    QVERIFY(staged.write(written.constData(), 4));
    QVERIFY(staged.write(written.constData() + 4, written.size() - 4));
    const QString staging = staged.stagingPath();
    QCOMPARE(staging, destination + QStringLiteral(".part"));
    change(staging, how);
    QCOMPARE(staged.commit(), proven);
    QCOMPARE(readFile(destination), proven ? written : kEarlier);
    QVERIFY(!QFile::exists(staging));
    if (!proven) {
        QCOMPARE(staged.fault(), StagedFile::Fault::WriteFailed);
        QCOMPARE(staged.reason(), QStringLiteral("the new file did not read back as it was written"));
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"site.sbk"});
}

void tst_stagedfile::streamedFileIsProven_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("proven");
    QTest::newRow("nothing changed") << "nothing" << true;
    QTest::newRow("its first byte changed") << "first byte" << false;
    QTest::newRow("a byte added") << "a byte more" << false;
    QTest::newRow("a byte cut off") << "a byte less" << false;
}

// A file that grows piece by piece (a report template) is proven the same way when it is finished.
void tst_stagedfile::streamedFileIsProven()
{
    QFETCH(QString, how);
    QFETCH(bool, proven);
    const QString destination = path(QStringLiteral("PDFCopy.xml"));
    QVERIFY(writeFile(destination, kEarlier));
    FileSave::Stream stream(destination,
                            FileSave::Kind{QByteArrayLiteral("<?xml"), FileSave::Rights::Program, 0600});
    QString problem;
    QVERIFY2(stream.start(&problem), qPrintable(problem));
    QByteArray written = "<?xml version=\"1.0\"?>\n";
    QCOMPARE(stream.write(written), qint64(written.size()));
    for (int i = 0; i < 2000; ++i) {
        const QByteArray row = "<row n=\"" + QByteArray::number(i) + "\"/>\n";
        QCOMPARE(stream.write(row), qint64(row.size()));
        written += row;
    }
    change(destination + QStringLiteral(".part"), how);
    QCOMPARE(stream.finish(&problem), proven);
    QCOMPARE(problem, proven ? QString()
                             : "cannot write " + destination +
                                   ": the new file did not read back as it was written, and an earlier "
                                   "file of that name is left as it was");
    QCOMPARE(readFile(destination), proven ? written : kEarlier);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"PDFCopy.xml"});
}

QTEST_GUILESS_MAIN(tst_stagedfile)
#include "tst_stagedfile.moc"
