#include "app/programobjects.h"
#include "common/guitest.h"
#include "common/testbytes.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "optiondialogsite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// The option dialogs of the input/output module and the IP interface end to end: the whole program
// against a simulated site in the site namespaces, each device opened from its table row, edited on
// three tabs or pages with clicks and keys, applied, and the device's own image compared byte for
// byte with the bytes the layout gives for each edit.
class tst_optiondialogs_site : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ioModule8127();
    void ipInterface8128();
    void failedWriteIsRetried();

private:
    static QString device(const QString& model, int id, const QString& address, const QString& mac);

    std::unique_ptr<OptionDialogSite> m_site;
};

QString tst_optiondialogs_site::device(const QString& model, int id, const QString& address,
                                       const QString& mac)
{
    return DeviceSimProcess::device(model, id, address, {QStringLiteral("mac=") + mac});
}

void tst_optiondialogs_site::init()
{
    m_site = std::make_unique<OptionDialogSite>();
    QString error;
    // A site with both models, so each dialog is checked to leave the other device alone.
    QVERIFY2(m_site->start({device("8127", 130, "172.20.1.40", "02:00:00:00:38:01"),
                            device("8128", 140, "172.20.1.50", "02:00:00:00:38:00")},
                           2, &error),
             qPrintable(error));
}

void tst_optiondialogs_site::cleanup()
{
    m_site.reset();
}

void tst_optiondialogs_site::ioModule8127()
{
    auto* dialog = m_site->objects().ioModule8127;
    const QByteArray before = m_site->sim.image(0);
    const QByteArray other = m_site->sim.image(1);
    QCOMPARE(before.size(), 8192);
    QString error;
    QVERIFY2(m_site->open(130, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());

    // The base panel: the description.
    GUITEST_CHILD(QLineEdit, description, dialog, "txtDeviceDescription");
    GuiTest::typeInto(description, "Pumps");
    // OUTPUTS, OUT1: the relay's name.
    GUITEST_CHILD(QTabWidget, tabs, dialog, "tabWidget");
    QVERIFY(OptionDialogSite::clickTab(tabs, "OUTPUTS"));
    GUITEST_CHILD(QWidget, out1, dialog, "widgetOUT1_Settings");
    GUITEST_CHILD(QLineEdit, outputName, out1, "txtOutputName");
    GuiTest::typeInto(outputName, "Gate");
    // INPUTS, IN1: the input's name.
    QVERIFY(OptionDialogSite::clickTab(tabs, "INPUTS"));
    GUITEST_CHILD(QWidget, in1, dialog, "widgetIN1Settings");
    GUITEST_CHILD(QLineEdit, inputName, in1, "txtInputName");
    GuiTest::typeInto(inputName, "Door");
    // HTTP: the web server on, listening on 8080.
    QVERIFY(OptionDialogSite::clickTab(tabs, "HTTP"));
    GUITEST_CHILD(QCheckBox, http, dialog, "chkHttpServerEnabled");
    if (!http->isChecked())
        GuiTest::clickIndicator(http);
    GUITEST_CHILD(QLineEdit, httpPort, dialog, "txtHttpServerListenPort");
    GuiTest::typeInto(httpPort, "8080");

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    expected.replace(304, 6, QByteArray("Pumps\0", 6));     // description
    expected.replace(1286, 5, QByteArray("Gate\0", 5));     // OUT1 at 1280, name at +6
    expected.replace(4610, 5, QByteArray("Door\0", 5));     // IN1 at 4608, name at +2
    expected[2944] = char(1);                               // HTTP server at 2944: on
    expected.replace(2946, 2, TestBytes::of({0x1F, 0x90})); // listen port 8080, big-endian
    const QByteArray after = m_site->sim.image(0);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QCOMPARE(m_site->sim.image(1), other);
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

void tst_optiondialogs_site::ipInterface8128()
{
    auto* dialog = m_site->objects().ipInterface8128;
    const QByteArray before = m_site->sim.image(1);
    const QByteArray other = m_site->sim.image(0);
    QCOMPARE(before.size(), 1024);
    QString error;
    QVERIFY2(m_site->open(140, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());

    // Concierge server page: address and port.
    GUITEST_CHILD(QWidget, server, dialog, "widgetServer");
    GUITEST_CHILD(QLineEdit, serverIp, server, "lineEditIP");
    GUITEST_CHILD(QLineEdit, serverPort, server, "lineEditPort");
    GuiTest::typeInto(serverIp, "192.168.5.30");
    GuiTest::typeInto(serverPort, "5060");
    // Protocol-port page.
    GUITEST_CHILD(QWidget, advanced, dialog, "widgetAdvanced");
    GUITEST_CHILD(QLineEdit, protocolPort, advanced, "lineEditPort");
    GuiTest::typeInto(protocolPort, "40123");
    // Video-quality page: WAN "LOW" (value 2).
    GUITEST_CHILD(QComboBox, wan, dialog, "comboWAN");
    QVERIFY(before.at(624) != 2);
    QVERIFY(GuiTest::pickComboItem(wan, 1));

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    expected.replace(432, 4, TestBytes::of({192, 168, 5, 30})); // concierge server, dotted order
    expected.replace(438, 2, TestBytes::of({0x13, 0xC4}));      // 5060, big-endian
    expected.replace(576, 2, TestBytes::of({0x9C, 0xBB}));      // 40123, big-endian
    expected[624] = char(2);                                    // WAN "LOW"
    // The LAN quality the device holds (one of the five) stays as it is.
    QVERIFY(before.at(625) >= 1 && before.at(625) <= 5);
    const QByteArray after = m_site->sim.image(1);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QCOMPARE(m_site->sim.image(0), other);
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

void tst_optiondialogs_site::failedWriteIsRetried()
{
    // A module that stops answering mid-way: the installer is told, the edit and Apply stay, and
    // the same Apply writes it once the device answers again.
    auto* dialog = m_site->objects().ioModule8127;
    const QByteArray before = m_site->sim.image(0);
    QString error;
    QVERIFY2(m_site->open(130, dialog, &error), qPrintable(error));
    GUITEST_CHILD(QLineEdit, description, dialog, "txtDeviceDescription");
    GuiTest::typeInto(description, "Pumps");
    QVERIFY(!m_site->sim.command(QStringLiteral("fault 0 silent")).startsWith(QLatin1String("ERR")));
    QCOMPARE(m_site->applyForBox(dialog), QStringLiteral("Error Updating Device"));
    QVERIFY(!m_site->sim.command(QStringLiteral("clearfaults 0")).startsWith(QLatin1String("ERR")));
    QCOMPARE(m_site->sim.image(0), before);
    QVERIFY(OptionDialogSite::applyButton(dialog)->isEnabled());
    QCOMPARE(description->text(), QStringLiteral("Pumps"));

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));
    QByteArray expected = before;
    expected.replace(304, 6, QByteArray("Pumps\0", 6));
    const QByteArray after = m_site->sim.image(0);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

QTEST_MAIN(tst_optiondialogs_site)
#include "tst_optiondialogs_site.moc"
