#include "app/programobjects.h"
#include "common/guitest.h"
#include "common/testbytes.h"
#include "forms/form_change_device_options_pdc_8102.h"
#include "forms/form_change_device_options_pdc_8106.h"
#include "optiondialogsite.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// The option dialogs of the keypad panels 8102 and 8106 end to end: the whole program against a
// simulated site in the site namespaces, each panel opened from its table row, edited on three tabs
// with clicks and keys, applied, and the panel's own image compared byte for byte with the bytes the
// layout gives for each edit; the files the dialog read come back unchanged.
class tst_keypadpaneldialogs_site : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keypadPanel_data();
    void keypadPanel();

private:
    static bool clickTab(QTabWidget* tabs, const QString& title);

    std::unique_ptr<OptionDialogSite> m_site;
};

bool tst_keypadpaneldialogs_site::clickTab(QTabWidget* tabs, const QString& title)
{
    QTabBar* bar = tabs ? tabs->tabBar() : nullptr;
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (bar->tabText(i) == title) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    }
    return false;
}

void tst_keypadpaneldialogs_site::init()
{
    m_site = std::make_unique<OptionDialogSite>();
    QString error;
    // Both keypad models on one site, so each dialog is checked to leave the other panel alone.
    QVERIFY2(m_site->start({DeviceSimProcess::device("8102V", 150, "172.20.1.60", {"mac=02:00:00:00:96:00"}),
                            DeviceSimProcess::device("8106V", 160, "172.20.1.70", {"mac=02:00:00:00:A0:00"})},
                           2, &error),
             qPrintable(error));
}

void tst_keypadpaneldialogs_site::cleanup()
{
    m_site.reset();
}

void tst_keypadpaneldialogs_site::keypadPanel_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("row3");    // home-screen row 3 text
    QTest::addColumn<int>("relays");  // relays section: relay 1 name at + 208 (text and a NUL)
    QTest::addColumn<int>("http");    // HTTP server section: on/off at + 0, port big-endian at + 2
    QTest::newRow("8102") << 0 << 150 << 32768 << 0x580 << 0x1600 << 0x3180;
    QTest::newRow("8106") << 1 << 160 << 131072 << 1664 << 4608 << 14720;
}

void tst_keypadpaneldialogs_site::keypadPanel()
{
    QFETCH(int, device);
    QFETCH(int, id);
    QFETCH(int, size);
    QFETCH(int, row3);
    QFETCH(int, relays);
    QFETCH(int, http);
    QDialog* dialog = device == 0 ? static_cast<QDialog*>(m_site->objects().pdc8102)
                                  : static_cast<QDialog*>(m_site->objects().pdc8106);
    QVERIFY(dialog);
    const QByteArray before = m_site->sim.image(device);
    const QByteArray other = m_site->sim.image(1 - device);
    QCOMPARE(before.size(), size);
    const QByteArray usersBefore = m_site->sim.file(device, "users_table");
    QString error;
    QVERIFY2(m_site->open(id, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());

    // GENERAL: the third home-screen row.
    GUITEST_CHILD(QTabWidget, tabs, dialog, "tabWidget");
    GUITEST_CHILD(QLineEdit, row, dialog, "txtHomeScreenRow3_Text");
    GuiTest::typeInto(row, "FLOOR 2");
    // OUTPUTS: the name of relay 1.
    QVERIFY(clickTab(tabs, "OUTPUTS"));
    GUITEST_CHILD(QLineEdit, relayName, dialog, "txtRelay1Name");
    GuiTest::typeInto(relayName, "Gate");
    // RTSP/HTTP: the web server on, listening on 8080.
    QVERIFY(clickTab(tabs, "RTSP\nHTTP"));
    GUITEST_CHILD(QCheckBox, httpOn, dialog, "chkHttpServerEnabled");
    if (!httpOn->isChecked())
        GuiTest::clickIndicator(httpOn);
    GUITEST_CHILD(QLineEdit, httpPort, dialog, "txtHttpServerListenPort");
    GuiTest::typeInto(httpPort, "8080");
    // ACCESS CONTROL: the tables are read from the panel, not changed.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(4).center());
    QCOMPARE(tabs->currentIndex(), 4);

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    expected.replace(row3, 8, QByteArray("FLOOR 2\0", 8));
    expected.replace(relays + 208, 5, QByteArray("Gate\0", 5)); // over "Relay 1": its NUL ends it
    expected[http] = char(1);
    expected.replace(http + 2, 2, TestBytes::of({0x1F, 0x90})); // 8080
    const QByteArray after = m_site->sim.image(device);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QCOMPARE(m_site->sim.image(1 - device), other);
    QCOMPARE(m_site->sim.file(device, "users_table"), usersBefore);
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

QTEST_MAIN(tst_keypadpaneldialogs_site)
#include "tst_keypadpaneldialogs_site.moc"
