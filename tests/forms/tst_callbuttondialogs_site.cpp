#include "app/programobjects.h"
#include "common/guitest.h"
#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "forms/form_change_device_options_pdc_8109.h"
#include "optiondialogsite.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// The dialogs of the call-button panels end to end: the whole program against a simulated site in
// the site namespaces (a panel of the model and a video intercom, ID 5 at 172.20.1.61), the panel
// opened from its table row, edited with clicks and keys on the base panel, the BUTTONS tab and the
// OUTPUTS tab, applied, and the panel's image compared byte for byte with the bytes each edit gives.
class tst_callbuttondialogs_site : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void panel_data();
    void panel();

private:
    std::unique_ptr<OptionDialogSite> m_site;
};

void tst_callbuttondialogs_site::cleanup()
{
    m_site.reset();
}

void tst_callbuttondialogs_site::panel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("relay1Name"); // relays section + 208
    QTest::addColumn<QString>("buttonsTab");
    QTest::newRow("8107") << "8107" << 32768 << 0x1600 + 208 << "BUTTONS";
    QTest::newRow("8109") << "8109" << 131072 << 0x4400 + 208 << "BUTTON";
    QTest::newRow("8101") << "8101" << 131072 << 0x4400 + 208 << "BUTTONS";
}

void tst_callbuttondialogs_site::panel()
{
    QFETCH(QString, model);
    QFETCH(int, imageSize);
    QFETCH(int, relay1Name);
    QFETCH(QString, buttonsTab);
    m_site = std::make_unique<OptionDialogSite>();
    QString error;
    QVERIFY2(m_site->start({DeviceSimProcess::device(model, 100, "172.20.1.60", {"mac=02:00:00:00:39:01"}),
                            DeviceSimProcess::device("8113", 5, "172.20.1.61", {"mac=02:00:00:00:39:02"})},
                           2, &error),
             qPrintable(error));
    const ProgramObjects& o = m_site->objects();
    QDialog* dialog = model == "8107" ? static_cast<QDialog*>(o.pdc8107)
                      : model == "8109" ? static_cast<QDialog*>(o.pdc8109)
                                        : static_cast<QDialog*>(o.pdc8101);
    const QByteArray before = m_site->sim.image(0);
    const QByteArray intercom = m_site->sim.image(1);
    QCOMPARE(before.size(), imageSize);
    QVERIFY2(m_site->open(100, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());

    // The base panel: the description.
    GUITEST_CHILD(QLineEdit, description, dialog, "txtDeviceDescription");
    GuiTest::typeInto(description, "Gate A");
    // BUTTONS: internal button 1 calls the intercom.
    GUITEST_CHILD(QTabWidget, tabs, dialog, "tabWidget");
    QVERIFY(OptionDialogSite::clickTab(tabs, buttonsTab));
    GUITEST_CHILD(QComboBox, available, dialog, "cmbIntercomsAvailableToAdd");
    int index = -1;
    for (int i = 0; i < available->count() && index < 0; ++i) {
        if (available->itemText(i).startsWith("5 -  "))
            index = i;
    }
    QVERIFY2(index >= 0, "the intercom is not offered");
    QVERIFY(GuiTest::pickComboItem(available, index));
    GUITEST_CHILD(QPushButton, add, dialog, "btnAddIntercomToButton");
    GuiTest::click(add);
    // OUTPUTS: relay 1's name.
    QVERIFY(OptionDialogSite::clickTab(tabs, "OUTPUTS"));
    GUITEST_CHILD(QLineEdit, relay1, dialog, "txtRelay1Name");
    GuiTest::typeInto(relay1, "Gate");

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    expected.replace(304, 7, QByteArray("Gate A\0", 7));
    // Record of button index 40 at 1152 + 97 * 40: ID 5 little-endian, 172.20.1.61; count at + 96.
    expected.replace(5032, 6, QByteArray("\x05\x00\xAC\x14\x01\x3D", 6));
    expected[5128] = char(1);
    expected.replace(relay1Name, 5, QByteArray("Gate\0", 5));
    const QByteArray after = m_site->sim.image(0);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QCOMPARE(m_site->sim.image(1), intercom);
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

QTEST_MAIN(tst_callbuttondialogs_site)
#include "tst_callbuttondialogs_site.moc"
