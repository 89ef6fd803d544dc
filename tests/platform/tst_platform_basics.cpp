/*
 * Checks three platform helpers without a GUI: the device text codec in both directions, the
 * lookup of program and data files, and the scaled delay. The folder tests steer the lookup
 * through environment variables and the delay test through a process-wide scale, so state set in
 * one test can reach the next.
 */
#include "common/devicetextcodec.h"
#include "platform/platformdelay.h"
#include "platform/programfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_platform_basics : public QObject
{
    Q_OBJECT
private slots:
    void codecRoundTrip_data();
    void codecRoundTrip();
    void codecUnmappableKeepsOneBytePerCharacter();
    void programFolderFollowsOverride();
    void dataFileLookupPrefersDataDir();
    void delayIsScaled();
};

void tst_platform_basics::codecRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Door 1") << QByteArray("Door 1");
    QTest::newRow("latin1 accent") << QStringLiteral("Citt\u00e0") << QByteArray("Citt\xe0");
    // The bytes 0x80-0x9F are where Windows-1252 and Latin-1 differ.
    QTest::newRow("euro sign") << QStringLiteral("\u20ac 5") << QByteArray("\x80 5");
    // U+2019 is the single byte 0x92. A hex escape takes in every hex digit that follows, so this
    // one ends only because "i" is not a hex digit.
    QTest::newRow("curly quote") << QStringLiteral("l\u2019ingresso") << QByteArray("l\x92ingresso");
    // Qt treats null and empty strings as equal, so either result passes.
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_platform_basics::codecRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(DeviceTextCodec::toDevice(text), bytes);
    QCOMPARE(DeviceTextCodec::fromDevice(bytes), text);
    QCOMPARE(DeviceTextCodec::fromDevice(bytes.constData(), bytes.size()), text);
}

void tst_platform_basics::codecUnmappableKeepsOneBytePerCharacter()
{
    const QString text = QStringLiteral("A\u4e2dB");
    const QByteArray bytes = DeviceTextCodec::toDevice(text);
    // Three characters must give three bytes, with "B" still at offset 2. The byte that replaces
    // the middle character is left open.
    QCOMPARE(bytes.size(), text.size());
    QCOMPARE(bytes.at(0), 'A');
    QCOMPARE(bytes.at(2), 'B');
}

void tst_platform_basics::programFolderFollowsOverride()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString nested = dir.filePath(QStringLiteral("nested/program"));
    qputenv("LUMAQ_PROGRAM_DIR", nested.toLocal8Bit());
    QCOMPARE(ProgramFolder::path(), nested);
    // Nothing has created the nested folders before, so this holds only if path() makes them,
    // parent included.
    QVERIFY(QFileInfo(nested).isDir());
    QCOMPARE(ProgramFolder::filePath(QStringLiteral("Settings.ini")), nested + QStringLiteral("/Settings.ini"));
}

void tst_platform_basics::dataFileLookupPrefersDataDir()
{
    QTemporaryDir program;
    QTemporaryDir data;
    // This folder differs from the one in the previous test, so the lookup must read the variable
    // again and not keep an earlier answer.
    qputenv("LUMAQ_PROGRAM_DIR", program.path().toLocal8Bit());
    // Nothing shipped yet: the program-folder path is the answer.
    qunsetenv("LUMAQ_DATA_DIR");
    QCOMPARE(ProgramFolder::dataFilePath(QStringLiteral("DEVICES.cfg")),
             program.filePath(QStringLiteral("DEVICES.cfg")));
    QFile shipped(data.filePath(QStringLiteral("DEVICES.cfg")));
    QVERIFY(shipped.open(QIODevice::WriteOnly));
    shipped.close();
    qputenv("LUMAQ_DATA_DIR", data.path().toLocal8Bit());
    QCOMPARE(ProgramFolder::dataFilePath(QStringLiteral("DEVICES.cfg")), shipped.fileName());
    // The data folder is deleted when this test ends, so later lookups must not be sent there.
    qunsetenv("LUMAQ_DATA_DIR");
}

void tst_platform_basics::delayIsScaled()
{
    const double before = PlatformDelay::scale();
    PlatformDelay::setScale(0.01);
    QCOMPARE(PlatformDelay::scaled(5000), 50ul);
    QElapsedTimer t;
    t.start();
    PlatformDelay::sleepMs(5000);
    // The sleep should take about 50 ms; the 2000 ms limit leaves room for a busy machine yet
    // stays well below the unscaled 5000 ms.
    QVERIFY2(t.elapsed() < 2000, "a scaled delay must not sleep the full time");
    PlatformDelay::setScale(-3);
    // A negative scale must give no delay at all, not a huge value from converting a negative
    // number to unsigned.
    QCOMPARE(PlatformDelay::scaled(100), 0ul);
    PlatformDelay::setScale(before);
}

QTEST_GUILESS_MAIN(tst_platform_basics)
#include "tst_platform_basics.moc"
