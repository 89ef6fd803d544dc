#include "common/devicesimprocess.h"
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "common/sitenetns.h"
#include "common/testimage.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "network/networkrig.h"
#include "network/settingsrig.h"
#include "panels/widget_options_base.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Each model's option dialog end to end, through the real network manager against simulated
// devices on the site tier (real defaults inside namespaces of the test's own): the device is
// opened as its properties button does, edited with clicks and keys, applied, and the device's own
// image is compared byte for byte.
class tst_optiondialogs_site : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void ipInterface8128();
    void ioModule8127();

private:
    // The dialog's result as the installer sees it: the write's message box.
    bool waitForMessage(const QString& text);

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QVector<SettingsRig::SimDev> m_devs;
    QStringList m_addresses;
    ScriptedPrompts m_prompts;
    QWidget m_mainWindow;
    widget_options_base* m_base = nullptr;
};

void tst_optiondialogs_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    m_devs = {
        {"8128", 140, 23, 0xEE, "02:00:00:00:38:00", "Two-wire"},
        {"8127", 130, 20, 0xCC, "02:00:00:00:38:01", "Relays", {"fw=2.0.0"}},
    };
    m_addresses = {"172.20.1.50", "172.20.1.40"};
    DeviceSimProcess::Options o;
    o.siteTier = true;
    for (int i = 0; i < m_devs.size(); ++i)
        o.devices << DeviceSimProcess::device(m_devs[i].model, m_devs[i].id, m_addresses[i],
                                              QStringList{"mac=" + m_devs[i].mac, "desc=" + m_devs[i].description} +
                                                  m_devs[i].more);
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    NetworkRig::Options r;
    r.siteTier = true;
    r.pcAddress = SiteNetns::pcAddress();
    r.delayScale = 0.05;
    QString error;
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
    m_base = new widget_options_base;
    QObject::connect(m_base, &widget_options_base::WriteAllDeviceEEPROM_AndFiles, m_rig.net,
                     &NorvaNetwork::OnWriteAllDeviceEEPROM_AndFiles);
    m_mainWindow.resize(900, 800);
    m_mainWindow.show();
}

void tst_optiondialogs_site::cleanupTestCase()
{
    delete m_base;
    m_rig.stop();
}

void tst_optiondialogs_site::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_devs.size()));
    for (int i = 0; i < m_devs.size(); ++i)
        SettingsRig::listDevice(m_rig, m_devs[i], m_addresses[i]);
    m_prompts.clear();
}

bool tst_optiondialogs_site::waitForMessage(const QString& text)
{
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (m_prompts.texts().contains(text))
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
}

void tst_optiondialogs_site::ipInterface8128()
{
    form_change_device_options_ip_interface_8128 dialog(&m_mainWindow, m_base);
    dialog.SetDevices(&m_rig.devices);
    using D = form_change_device_options_ip_interface_8128;
    connect(m_rig.net, &NorvaNetwork::Show_Ip_Interface_8128_OptionsForm, &dialog,
            &D::OnShow_Ip_Interface_8128_OptionsForm);
    connect(m_rig.net, &NorvaNetwork::Write_EepromAndFiles_Esit, &dialog, &D::OnWrite_EepromAndFiles_Esit,
            Qt::BlockingQueuedConnection);

    const QByteArray before = m_sim.image(0);
    QCOMPARE(before.size(), 1024);
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnGetIpInterfaceDetails_AndShowForm(140, m_addresses[0]); }));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), 10000);
    QVERIFY(GuiTest::showActive(&dialog));

    auto* wan = dialog.findChild<QComboBox*>("comboWAN");
    QVERIFY(wan);
    QVERIFY(GuiTest::pickComboItem(wan, 0)); // VERY LOW
    auto* port = dialog.findChild<QWidget*>("widgetAdvanced")->findChild<QLineEdit*>("lineEditPort");
    QVERIFY(port);
    GuiTest::typeInto(port, "40123");
    auto* apply = dialog.findChild<QPushButton*>("btnApplyAllChanges");
    QVERIFY(apply && apply->isEnabled());
    GuiTest::click(apply);
    QVERIFY(waitForMessage("Device Correctly Updated"));

    QByteArray expected = before;
    expected[624] = char(1);
    expected.replace(576, 2, QByteArray::fromHex("9cbb")); // 40123
    QCOMPARE(m_sim.image(0), expected);
    QVERIFY(!apply->isEnabled());
    dialog.close();
    QVERIFY(!dialog.isVisible());
    m_base->setParent(nullptr);
}

void tst_optiondialogs_site::ioModule8127()
{
    form_change_device_options_io_module_8127 dialog(&m_mainWindow, m_base);
    dialog.SetDevices(&m_rig.devices);
    using D = form_change_device_options_io_module_8127;
    connect(m_rig.net, &NorvaNetwork::Show_Io_Module_8127_OptionsForm, &dialog, &D::OnShow_Module_8127_OptionsForm);
    connect(m_rig.net, &NorvaNetwork::Write_EepromAndFiles_Esit, &dialog, &D::OnWrite_EepromAndFiles_Esit,
            Qt::BlockingQueuedConnection);

    const QByteArray before = m_sim.image(1);
    QCOMPARE(before.size(), 8192);
    QVERIFY(m_rig.runInWorker([&] { m_rig.net->OnGetIoModuleDetails_AndShowForm(130, m_addresses[1]); }));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), 10000);
    QVERIFY(GuiTest::showActive(&dialog));

    GuiTest::typeInto(m_base->findChild<QLineEdit*>("txtDeviceDescription"), "Pumps");
    auto* apply = m_base->findChild<QPushButton*>("btnApplyAllChanges");
    QVERIFY(apply && apply->isEnabled());
    GuiTest::click(apply);
    QVERIFY(waitForMessage("Device Correctly Updated"));

    QByteArray expected = before;
    expected.replace(304, 6, QByteArray("Pumps\0", 6));
    const QByteArray after = m_sim.image(1);
    QCOMPARE(after.mid(300, 40), expected.mid(300, 40));
    QCOMPARE(changedOffsets(before, after), changedOffsets(before, expected));
    dialog.close();
    m_base->setParent(nullptr);
}

QTEST_MAIN(tst_optiondialogs_site)
#include "tst_optiondialogs_site.moc"
