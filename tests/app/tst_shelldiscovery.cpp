/*
 * Takes the running program through one session: discovery, a check of the table's rows, colours
 * and buttons, one device dialog opened and closed, and the release. One list of specs feeds both
 * the simulated devices and the expected addresses and counts. The fakes for prompts and ARP are
 * in place before the program starts, and startOnLoopback() ties the entry to the simulator and
 * fills in the card list. Results that need network traffic are polled with a time limit, while
 * what the window does within a click is checked at once.
 */
#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "common/devicesimprocess.h"
#include "common/genlib_firmware.h"
#include "common/scriptedprompts.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"
#include "ui_mainwindow.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The whole shell against the device simulator on the loopback tier: the program's start-up, the
// discovery button, the network manager's discovery over real UDP, the announcement that rebuilds
// the table, and the release. Only the card list, the broadcast target and the ports are pointed at
// loopback addresses.
class tst_shelldiscovery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void discoveryFillsTheTableAndReleaseEmptiesIt();

private:
    // Two decimal digits padded with a zero: mac(7) ends in ":07". The form holds for 1 to 99; a
    // larger number would give a last group of three digits.
    static QString mac(int n) { return QStringLiteral("02:00:00:00:02:%1").arg(n, 2, 10, QLatin1Char('0')); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DeviceSimProcess> m_sim;
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ShellTest::FakeArpCache> m_arp;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ProgramEntry> m_entry;
};

void tst_shelldiscovery::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(ShellTest::prepareProgramFolder(m_dir->path()));
    // The scale belongs to the whole process, not to this object, so cleanup() has to put 1.0
    // back.
    PlatformDelay::setScale(0.1);
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_arp = std::make_unique<ShellTest::FakeArpCache>(true);
}

void tst_shelldiscovery::cleanup()
{
    // The program goes first, while the simulator, the prompts and the fakes it works with still
    // exist. The temporary folder goes last, after releaseProgramFolder().
    m_entry.reset();
    m_sim.reset();
    m_prompts.reset();
    m_arp.reset();
    m_cards.reset();
    ShellTest::releaseProgramFolder();
    PlatformDelay::setScale(1.0);
    m_dir.reset();
}

void tst_shelldiscovery::discoveryFillsTheTableAndReleaseEmptiesIt()
{
    struct Spec
    {
        const char* model;
        int id;
        const char* firmware;
        const char* description;
    };
    // Listed out of order; the table sorts them by kind, then by ID.
    const QVector<Spec> specs{{"8128", 140, "1.0.0", "Two-wire bridge"}, {"8113", 131, "2.3.0", "Flat 31"},
                              {"8107", 121, "2.8.0", "Main gate"},       {"8127", 150, "1.3.0", "Relay box"},
                              {"8113", 130, "2.2.0", "Flat 30"},         {"8118", 135, "1.4.0", "Porter"},
                              {"8109", 120, "1.4.0", "Garage"}};
    m_sim = std::make_unique<DeviceSimProcess>();
    DeviceSimProcess::Options o;
    // The position in specs is also the device's number in later questions to the simulator, while
    // its hardware address counts from 1: specs[2], the 8107, is device 2 with mac(3).
    for (int i = 0; i < specs.size(); ++i)
        o.devices << DeviceSimProcess::device(
            QString::fromLatin1(specs[i].model), specs[i].id, DeviceSimProcess::newAddress(),
            {QStringLiteral("mac=") + mac(i + 1), QStringLiteral("fw=") + QLatin1String(specs[i].firmware),
             QStringLiteral("desc=") + QLatin1String(specs[i].description)});
    QVERIFY2(m_sim->start(o), qPrintable(m_sim->errorString()));

    // Gives a null pointer when the program could not be started, hence the check before the
    // window is used.
    m_entry = ShellTest::startOnLoopback(*m_sim, m_dir->path(), &m_cards);
    QVERIFY(m_entry);

    MainWindow* w = m_entry->mainWindow();
    Ui::MainWindow* ui = w->Form();
    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    // The click is handled before mouseClick() returns, so the label must already have changed
    // here, without waiting.
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detecting..."));
    // 90 seconds is only the upper limit; the wait ends as soon as the label changes.
    QTRY_VERIFY_WITH_TIMEOUT(ui->btnDiscoveryNorvaDevices->text() == QLatin1String("Release Norva Devices"),
                             90000);

    QTableWidget* table = ui->tableNorvaDevices;
    QCOMPARE(table->rowCount(), specs.size());
    QCOMPARE(ui->lblDetectedDevicesNumber->text(), QString::number(specs.size()));
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + QLatin1Char(' ') + table->item(r, 3)->text() + QLatin1Char(' ') +
                    table->item(r, 4)->text();
    // The order of kinds is not the order of numbers: the 8118 with ID 135 stands before the 8113s
    // with 130 and 131, and the 8127 with 150 before the 8128 with 140. Within one kind the lower
    // ID comes first.
    QCOMPARE(rows, (QStringList{"120 Garage TZ 8109", "121 Main gate TZ 8107", "135 Porter TZ 8118",
                                "130 Flat 30 TZ 8113", "131 Flat 31 TZ 8113", "150 Relay box TZ 8127",
                                "140 Two-wire bridge TZ 8128"}));
    // One colour for each row, in the order just checked: devices of one model share theirs, as
    // rows 3 and 4 do, and the 8109 and the 8107 in rows 0 and 1 have the same one.
    const QColor colours[] = {QColor(253, 166, 102), QColor(253, 166, 102), QColor(99, 160, 5),
                              QColor(255, 255, 138), QColor(255, 255, 138), QColor(153, 230, 255),
                              QColor(231, 186, 228)};
    for (int r = 0; r < table->rowCount(); ++r) {
        QCOMPARE(table->item(r, 5)->background().color(), colours[r]);
        int index = 0;
        // Finds the row's device by its ID. Row 0 shows 120, which is specs[6], so its address
        // must be mac(7). With no match the index stops at the size and mac(8), which no device
        // has, fails the comparison instead of reading past the end.
        while (index < specs.size() && QString::number(specs[index].id) != table->item(r, 0)->text())
            ++index;
        QCOMPARE(table->item(r, 2)->text(), mac(index + 1));
    }
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("1.4.0"));
    QCOMPARE(table->item(3, 5)->text(), QStringLiteral("2.2.0"));

    // Every device runs a supported firmware: each row opens its settings, and the site commands are on.
    for (int r = 0; r < table->rowCount(); ++r) {
        // The cast gives null when the cell holds no push button, so it is checked before the
        // button is used.
        auto* button = qobject_cast<QPushButton*>(table->cellWidget(r, 6));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Edit Properties"));
        QVERIFY(button->isEnabled());
    }
    for (QAction* a :
         {ui->actionCopy_Setting, ui->actionCreate_Site_Report_Pdf, ui->actionCreateSystemBackup,
          ui->actionReplaceDevice, ui->actionUpdateOneOrMoreDevices,
          ui->actionReset_One_Or_More_Device_To_Factory_Settings, ui->actionLink_Devices_To_Norva_Cloud,
          ui->actionUnlink_Devices_From_Norva_Cloud, ui->actionEdit_Devices_Global_Parameters})
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    QVERIFY(ui->menuRestoreSystemBackup->isEnabled());
    QCOMPARE(ui->listNetworkAdapters->item(0)->background().color(), QColor(0, 255, 0));
    QVERIFY(m_prompts->shown().isEmpty());

    // A row opens its model's dialog: the network manager reads the device and shows the 8107's.
    const int reads = m_sim->requestCount(2, 576); // row 1: the 8107, device 2 of the site
    QDialog* dialog = m_entry->objects().pdc8107;
    QVERIFY(dialog && !dialog->isVisible());
    QTest::mouseClick(qobject_cast<QPushButton*>(table->cellWidget(1, 6)), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 30000);
    QVERIFY(m_sim->requestCount(2, 576) > reads);
    QVERIFY2(m_prompts->texts().isEmpty(), qPrintable(m_prompts->texts().join(QLatin1Char('|'))));
    // Nothing changed: it closes without a question.
    dialog->close();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QVERIFY(m_prompts->texts().isEmpty());

    // The service address is not on this card.
    QVERIFY(!emit w->CheckIfCurrentNetworkCardHasTheTzMagicIP());

    // Release: the window is reset at once; the network manager tells every device.
    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    // The window is checked without waiting, the two network results after it with a time limit,
    // since the release goes on after the click has returned.
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(ui->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detect Norva Devices"));
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestCount(0, 523) >= 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_entry->objects().network->IsDevicesJoined(), 20000);
}

QTEST_MAIN(tst_shelldiscovery)
#include "tst_shelldiscovery.moc"
