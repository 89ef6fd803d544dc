#include "fwtestsupport.h"
#include "network/norvanetwork.h"
#include "packagebuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// What the firmware updates decide before any device is touched: the apply-file frame of the
// 8116/8117 (bytes written from the frame's layout) and which firmware files may go to which model.
class tst_maintenance_frames : public QObject
{
    Q_OBJECT
private slots:
    void applyFileFrame_data();
    void applyFileFrame();
    void applyFileNameLength();
    void firmwareFiles_data();
    void firmwareFiles();
};

void tst_maintenance_frames::applyFileFrame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected");
    // "CO", source 0, destination 100, code 600, params 0, header CRC 0xC52A low byte first; the
    // name field padded to 128 bytes; its CRC-16/XMODEM high byte first.
    const QByteArray header = QByteArray::fromHex("434f0000640058020000000000000000"
                                                  "2ac5");
    QTest::newRow("fw.tgz") << "fw.tgz"
                            << header + QByteArray("fw.tgz") + QByteArray(122, '\0') +
                                   QByteArray::fromHex("d326");
    QTest::newRow("spaces and brackets")
        << "fw v1 (2).tgz"
        << header + QByteArray("fw v1 (2).tgz") + QByteArray(115, '\0') + QByteArray::fromHex("b56d");
    QTest::newRow("backup file") << "8117_BACKUP"
                                 << header + QByteArray("8117_BACKUP") + QByteArray(117, '\0') +
                                        QByteArray::fromHex("2f5f");
}

void tst_maintenance_frames::applyFileFrame()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    const QByteArray frame = NorvaNetwork::BuildApplyFileDatagram(100, name);
    QCOMPARE(frame.size(), 148);
    QCOMPARE(frame.toHex(), expected.toHex());
}

void tst_maintenance_frames::applyFileNameLength()
{
    QCOMPARE(NorvaNetwork::BuildApplyFileDatagram(1, QString(127, QLatin1Char('a'))).size(), 148);
    QVERIFY(NorvaNetwork::BuildApplyFileDatagram(1, QString(128, QLatin1Char('a'))).isEmpty());
}

void tst_maintenance_frames::firmwareFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("HEX for a panel") << "fw.HEX" << 16 << true;
    QTest::newRow("package for an intercom") << "fw_2.4.tzfw" << 17 << true;
    QTest::newRow("archive for a panel") << "fw.tgz" << 16 << false;
    QTest::newRow("archive for an 8117") << "fw-1.4.0.tgz" << 24 << true;
    QTest::newRow("archive for an 8116") << "fw_1.2.tgz" << 27 << true;
    QTest::newRow("package for an 8117") << "fw.tzfw" << 24 << false;
    QTest::newRow("spaces and brackets for an 8117") << "fw v1 (2).tgz" << 24 << true;
    QTest::newRow("punctuation for an 8116") << "fw+1,2;3=4&5'6~7#8.tgz" << 27 << true;
    QTest::newRow("a backslash for an 8117") << "fw\\1.tgz" << 24 << false;
    QTest::newRow("a control character for an 8117") << "fw\t1.tgz" << 24 << false;
    // The FTP path goes out in UTF-8, the apply frame one code-page byte a character.
    QTest::newRow("an accent for an 8116") << QString::fromUtf8("f\xc3\xa9.tgz") << 27 << false;
    QTest::newRow("a character the code page lacks")
        << QString::fromUtf8("fw\xe2\x9c\x93.tgz") << 24 << false;
    QTest::newRow("127 characters for an 8117") << QString(123, QLatin1Char('a')) + ".tgz" << 24 << true;
    QTest::newRow("128 characters for an 8117") << QString(124, QLatin1Char('a')) + ".tgz" << 24 << false;
    QTest::newRow("missing file") << "" << 16 << false;
    // The update library's own checks: a file it would refuse is refused before any device is touched.
    QTest::newRow("damaged HEX for a panel") << "damaged.hex" << 16 << false;
    QTest::newRow("damaged package for an intercom") << "damaged.tzfw" << 17 << false;
}

void tst_maintenance_frames::firmwareFiles()
{
    QFETCH(QString, name);
    QFETCH(int, modelId);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("absent.hex"));
    if (!name.isEmpty()) {
        path = dir.filePath(name);
        // Each file holds what its name says: a HEX text or an update package (the damaged ones a byte).
        QByteArray content("x");
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (!name.startsWith(QLatin1String("damaged")) && suffix == QLatin1String("hex"))
            content = FwTest::hexText(0x08000000, FwTest::pattern(64, 1));
        if (!name.startsWith(QLatin1String("damaged")) && suffix == QLatin1String("tzfw")) {
            QVERIFY(FwTest::makeKey(dir.path()));
            PackageBuilder b;
            b.addFile(QStringLiteral("UPDATE_INSTRUCTIONS.TXT"),
                      "PACKAGE_VERSION=1;\nNORVA_FIRMWARE_UPDATE_MIN_VERSION=2.0.0;\nUPDATE_DEVICE_FLASH=1;\n"
                      "FLASH_FILE_NAME=FW.HEX;\n");
            b.addFile(QStringLiteral("FW.HEX"), FwTest::hexText(0x08000000, FwTest::pattern(64, 1)));
            QString error;
            QVERIFY2(b.package(&content, &error), qPrintable(error));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString problem = NorvaNetwork::FirmwareFileProblem(static_cast<unsigned short>(modelId), path);
    QCOMPARE(problem.isEmpty(), accepted);
}

QTEST_GUILESS_MAIN(tst_maintenance_frames)
#include "tst_maintenance_frames.moc"
