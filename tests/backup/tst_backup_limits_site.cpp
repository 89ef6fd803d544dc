#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/backuplimits.h"
#include "backup/form_backup_system.h"
#include "backup/form_restore_system_backup.h"
#include "common/sbkfilereader.h"
#include "common/sbkfixture.h"
#include "common/siteprogram.h"
#include "network/logmessageerror.h"
#include "ui_form_backup_system.h"
#include "ui_form_restore_system_backup.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QtTest>

// A site backup in which one device holds more than a backup file can: the installer's backup of
// an 8107, an 8116 whose own backup file is one byte over the flash limit and an 8117. The big one
// is listed with its reason in the report of the failed devices, the file holds the other two as
// the layout reads them, and it restores them. The flash limit is lowered to 2 MiB here (and the
// 8116's file made 2 MiB + 1 bytes long) so that no one moves hundreds of megabytes; the real limits
// are tested by tst_backuplimits.
class tst_backup_limits_site : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oversizedBackupFileOfAnIntercom();

private:
    QString deviceMac(int device) { return m_site->sim.info(device).value(QStringLiteral("mac")).toString(); }
    QByteArray fileOf(int device, const QString& name);

    std::unique_ptr<SiteProgram> m_site;
};

void tst_backup_limits_site::init()
{
    BackupLimits::lowerLimits(0, 0, 2097152, 0);
    m_site = std::make_unique<SiteProgram>();
}

void tst_backup_limits_site::cleanup()
{
    m_site.reset();
    BackupLimits::restoreLimits();
}

QByteArray tst_backup_limits_site::fileOf(int device, const QString& name)
{
    if (!m_site->sim.dump())
        return QByteArray();
    QFile f(m_site->sim.deviceFolder(device) + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_backup_limits_site::oversizedBackupFileOfAnIntercom()
{
    QString error;
    QVERIFY2(
        m_site->start({DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                                {QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Gate")}),
                       DeviceSimProcess::device(QStringLiteral("8116"), 101, QStringLiteral("172.20.1.11"),
                                                {QStringLiteral("fw=1.2.0"), QStringLiteral("desc=Flat 1"),
                                                 QStringLiteral("fault=backupsize:2097153")}),
                       DeviceSimProcess::device(QStringLiteral("8117"), 102, QStringLiteral("172.20.1.12"),
                                                {QStringLiteral("fw=1.4.0"), QStringLiteral("desc=Flat 2")})},
                      &error),
        qPrintable(error));
    QVERIFY(m_site->discover(3));
    const QString file = m_site->path(QStringLiteral("site.sbk"));
    QVERIFY(m_site->startSystemBackup(file));
    const int completed = m_site->waitForPrompt(QStringLiteral("System Backup completed"), 240000);
    QVERIFY2(completed >= 0, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    const int links = m_site->waitForPrompt(QStringLiteral("Some devices failed the procedure."), 10000);
    QVERIFY2(links > completed, qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));

    // The big one is listed, with its reason; the others are not.
    const QString csvPath = LogMessageError::GetInstance()->GetLogFilePath(QStringLiteral("backup_error"),
                                                                           QStringLiteral(".csv"));
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray report = csv.readAll();
    QVERIFY2(report.contains(";Flat 1;TZ 8116;backup file too large for a system backup (2097153 bytes, at "
                             "most 2097152)\n"),
             report.constData());
    QVERIFY2(!report.contains("Gate") && !report.contains("Flat 2"), report.constData());
    QCOMPARE(fileOf(1, QStringLiteral("files/8117_BACKUP")).size(), 2097153);

    // The file holds the two others, as the layout reads them.
    QList<SbkFixture::ReadRecord> records;
    QString why;
    QVERIFY2(SbkFixture::readFile(file, &records, &why), qPrintable(why));
    QCOMPARE(records.size(), 2);
    for (const SbkFixture::ReadRecord& r : records) {
        const int device = r.mac == deviceMac(0) ? 0 : r.mac == deviceMac(2) ? 2 : -1;
        QVERIFY2(device >= 0, qPrintable(r.mac));
        QCOMPARE(r.eeprom, m_site->sim.image(device));
        if (device == 2) {
            QCOMPARE(r.flash, fileOf(2, QStringLiteral("files/8117_BACKUP")));
        } else {
            const QByteArray flash = fileOf(0, QStringLiteral("flash.bin"));
            QCOMPARE(r.flash, flash.left(flash.size() - 2));
        }
    }

    // And they are restored from it: a setting file of the 8117 changed since the backup comes back.
    const QStringList names = QDir(m_site->sim.deviceFolder(2) + QStringLiteral("/files"))
                                  .entryList(QDir::Files)
                                  .filter(QRegularExpression(QStringLiteral("^(?!8117_BACKUP$)")));
    QVERIFY(!names.isEmpty());
    const QString changed = names.first();
    const QByteArray before = m_site->sim.file(2, changed);
    QVERIFY(m_site->sim.writeFile(2, changed, QByteArray("changed since the backup")));
    m_site->prompts.clear();
    QVERIFY(m_site->discover(3));
    QVERIFY(m_site->restoreSystem(file));
    QVERIFY2(m_site->waitForPrompt(QStringLiteral("System restored from backup completed"), 240000) >= 0,
             qPrintable(m_site->prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(m_site->sim.file(2, changed), before);
    QCOMPARE(m_site->sim.requestCount(1, 590), 1); // the 8116: its backup only
}

QTEST_MAIN(tst_backup_limits_site)
#include "tst_backup_limits_site.moc"
