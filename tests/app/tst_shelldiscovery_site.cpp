/*
 * Runs one discovery and one release with the program's own network defaults inside prepared
 * network namespaces. A data folder with the device table and two settings is made first, then the
 * simulator starts with three devices, then the program. The table, the single question about the
 * new device, the enabled commands and the marked network card are checked before the release.
 * Everything is a local of the one test, so the order of declaration also decides the order in
 * which it is taken down.
 */
#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "common/appsettings.h"
#include "common/devicesimprocess.h"
#include "common/scriptedprompts.h"
#include "common/sitenetns.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"
#include "ui_mainwindow.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The program as the installer starts it, with every real default (the namespace's own card
// 172.20.0.1, limited broadcasts, port 1002, the namespace's ARP cache), inside the site
// namespaces: the discovery button fills the table with devices of two subnets and a new device,
// and the release tells every device.
class tst_shelldiscovery_site : public QObject
{
    Q_OBJECT
private slots:
    void discoveryOnTheServiceAddress();
};

void tst_shelldiscovery_site::discoveryOnTheServiceAddress()
{
    QString why;
    // A machine without the namespaces fails the test with the reason; it is not skipped, so a
    // missing set-up cannot pass unnoticed.
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(ShellTest::copyShippedDeviceTable(dir.path()));
    // Set before the settings are written and the program starts, so that both work with the
    // temporary folder.
    qputenv("LUMAQ_DATA_DIR", dir.path().toUtf8());
    PlatformDelay::setScale(0.2);
    {
        // The block ends this settings object before the program makes use of the same settings.
        AppSettings settings;
        settings.SetValue(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                          QStringLiteral("1"));
        settings.SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                          QStringLiteral("0"));
    }

    DeviceSimProcess sim;
    DeviceSimProcess::Options o;
    o.siteTier = true;
    // The first two devices have an ID, a firmware and a description, and lie in different
    // subnets. The third, with ID 65535 and only a hardware address, is the one the program must
    // take for a new device.
    o.devices << DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                          {QStringLiteral("mac=02:00:00:00:03:01"),
                                           QStringLiteral("fw=2.8.0"), QStringLiteral("desc=Main gate")})
              << DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("192.168.1.50"),
                                          {QStringLiteral("mac=02:00:00:00:03:02"),
                                           QStringLiteral("fw=2.3.0"), QStringLiteral("desc=Flat 1")})
              << DeviceSimProcess::device(QStringLiteral("8102V"), 65535, QStringLiteral("10.1.1.7"),
                                          {QStringLiteral("mac=02:00:00:00:03:03")});
    QVERIFY2(sim.start(o), qPrintable(sim.errorString()));

    ScriptedPrompts prompts;
    // Given before the program starts, as the question comes up during discovery, while the test
    // is waiting.
    prompts.answerQuestion(false); // leave the new device as it is
    ProgramEntry::Options options;
    options.instanceLockFolder = dir.path();
    // Declared after the simulator and the prompts, so it is destroyed before them and never runs
    // without them.
    ProgramEntry entry(options);
    QVERIFY(!entry.start({QStringLiteral("lumaq-revura")}).has_value());
    MainWindow* w = entry.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    Ui::MainWindow* ui = w->Form();

    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    // The button being enabled again is the sign that discovery has ended; its label is checked
    // only after that.
    QTRY_VERIFY_WITH_TIMEOUT(ui->btnDiscoveryNorvaDevices->isEnabled(), 120000);
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Release Norva Devices"));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("New Norva Devices Detected"));
    QVERIFY(
        prompts.shown().first().text.startsWith(QStringLiteral("There are one or more unitialized devices")));

    QTableWidget* table = ui->tableNorvaDevices;
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("100"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("172.20.1.10"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("TZ 8107"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("192.168.1.50"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("Flat 1"));
    QCOMPARE(table->item(1, 0)->background().color(), QColor(255, 255, 138));
    // The new device comes last and shows "-" in place of 65535. Its hardware address is what
    // identifies the row.
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("-"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("02:00:00:00:03:03"));
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("DEVICE NOT YET INITIALIZED"));
    QCOMPARE(table->item(2, 0)->background().color(), QColor(255, 0, 0));
    // A new device on the site keeps the cloud commands off; the bootloader work may go on.
    QVERIFY(!ui->actionLink_Devices_To_Norva_Cloud->isEnabled());
    QVERIFY(ui->actionUpdateOneOrMoreDevices->isEnabled());
    // Here the answer must be yes, since the namespace's card has the service address 172.20.0.1.
    QVERIFY(emit w->CheckIfCurrentNetworkCardHasTheTzMagicIP());
    // The row in the adapter list comes from the network manager's own choice, so the check does
    // not depend on the order in which the cards are listed.
    QCOMPARE(ui->listNetworkAdapters->item(entry.objects().network->ChosenNetworkCardIndex())
                 ->background()
                 .color(),
             QColor(0, 255, 0));

    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    QCOMPARE(table->rowCount(), 0);
    // Devices 0 to 2 in the order they were given to the simulator. The new device, number 2, has
    // to be told of the release as well.
    for (int device = 0; device < 3; ++device)
        QTRY_VERIFY_WITH_TIMEOUT(sim.requestCount(device, 523) >= 1, 20000);
    qunsetenv("LUMAQ_DATA_DIR");
}

QTEST_MAIN(tst_shelldiscovery_site)
#include "tst_shelldiscovery_site.moc"
