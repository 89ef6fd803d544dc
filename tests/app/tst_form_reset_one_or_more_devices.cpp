/*
 * Checks the dialog that lists devices for a factory reset and hands over the IDs of the ticked
 * ones. Each test puts devices into a fresh list with add and then shows the dialog, which builds
 * its rows at that moment, so devices have to be added first. Rows are ticked with clicks on their
 * check boxes or through the two select buttons, and the reset button's state follows. Pressing it
 * asks a scripted question, and only a yes makes the dialog emit the IDs, which a spy records, and
 * close.
 */
#include "app/form_reset_one_or_more_devices.h"
#include "common/scriptedprompts.h"
#include "registry/norvadevices.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

// The factory-reset dialog with real clicks: which devices it offers and how, the reset button's
// enabling, the confirmation and the IDs handed over.
class tst_form_reset_one_or_more_devices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void offersInitialisedDevicesButIpInterfaces();
    void resetButtonFollowsTheTicks();
    void nothingToOffer();
    void confirmation_data();
    void confirmation();
    void everyShowingStartsUnticked();

private:
    void add(const QString& mac, unsigned short id, unsigned short model, const QString& description);
    QListWidget* list() const { return m_dialog->findChild<QListWidget*>(QStringLiteral("listNorvaDevices")); }
    QPushButton* button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void tick(int row);

    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<form_reset_one_or_more_devices> m_dialog;
};

// The dialog has no parent here, so m_dialog alone owns it.
void tst_form_reset_one_or_more_devices::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    m_dialog = std::make_unique<form_reset_one_or_more_devices>(nullptr);
    m_dialog->setNorvaDeviceList(m_devices.get());
}

// The dialog goes first because it was given a plain pointer to the device list.
void tst_form_reset_one_or_more_devices::cleanup()
{
    m_dialog.reset();
    m_devices.reset();
    m_prompts.reset();
}

// Turns the MAC text into bytes by dropping the colons: "02:00:00:00:00:03" becomes the six bytes
// 02 00 00 00 00 03. The copy takes six bytes whatever the text holds, so mac must have twelve hex
// digits. The model is set in a second step, by MAC, once the device is in the list.
void tst_form_reset_one_or_more_devices::add(const QString& mac, unsigned short id, unsigned short model,
                                            const QString& description)
{
    NorvaDevice d;
    const QByteArray bytes = QByteArray::fromHex(mac.toLatin1().replace(':', ""));
    std::memcpy(d.MacAddress, bytes.constData(), 6);
    d.DeviceID = id;
    d.Description = description;
    m_devices->AddOrReplaceDevice(d);
    m_devices->SetDeviceParameter_DeviceModel(mac, model);
}

// Clicks like a user instead of calling setCheckState, so a second call on the same row unticks
// it. The dialog must be on screen first, because the click's position comes from the laid-out
// row.
void tst_form_reset_one_or_more_devices::tick(int row)
{
    QListWidgetItem* item = list()->item(row);
    // In the viewport's coordinates, which is why the click goes to the viewport and not to the
    // list itself.
    const QRect r = list()->visualItemRect(item);
    // The check box sits at the left of the entry.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 10, r.center().y()));
}

void tst_form_reset_one_or_more_devices::form()
{
    m_dialog->show();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Lumaq Revura"));
    QCOMPARE(m_dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    // Devices are chosen by ticks alone; a highlighted row would mean nothing to the reset.
    QCOMPARE(list()->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(button("btnResetDevices")->text(), QStringLiteral("Reset Devices"));
    QCOMPARE(button("btnSelectAll")->text(), QStringLiteral("Select All"));
    QCOMPARE(button("btnDeselectAll")->text(), QStringLiteral("Deselect All"));
    QCOMPARE(button("btnCancel")->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(button("btnCancel"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
}

// Of four devices two are left: the one with ID 65535 and the one of model 23 are not offered. 300
// is added before 100 but listed after it, so the rows do not keep the order of adding.
void tst_form_reset_one_or_more_devices::offersInitialisedDevicesButIpInterfaces()
{
    add(QStringLiteral("02:00:00:00:00:03"), 300, 17, QStringLiteral("Flat"));
    add(QStringLiteral("02:00:00:00:00:01"), 100, 16, QStringLiteral("Gate -  north"));
    add(QStringLiteral("02:00:00:00:00:02"), 65535, 25, QStringLiteral("New"));
    add(QStringLiteral("02:00:00:00:00:04"), 400, 23, QStringLiteral("Bridge"));
    m_dialog->show();
    QCOMPARE(list()->count(), 2);
    // The row is the ID, " -  " and the description. This description contains the same separator,
    // which the reading of the ID has to cope with.
    QCOMPARE(list()->item(0)->text(), QStringLiteral("100 -  Gate -  north"));
    QCOMPARE(list()->item(1)->text(), QStringLiteral("300 -  Flat"));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(list()->item(i)->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(list()->item(i)->checkState(), Qt::Unchecked);
    }
    QVERIFY(!button("btnResetDevices")->isEnabled());
}

// The button is enabled while at least one row is ticked, whether the tick came from a click or
// from Select All, and goes off again with the last one.
void tst_form_reset_one_or_more_devices::resetButtonFollowsTheTicks()
{
    add(QStringLiteral("02:00:00:00:00:01"), 100, 16, QStringLiteral("Gate"));
    add(QStringLiteral("02:00:00:00:00:02"), 200, 17, QStringLiteral("Flat"));
    m_dialog->show();
    // Needed before tick, which relies on the rows' places on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    tick(1);
    QCOMPARE(list()->item(1)->checkState(), Qt::Checked);
    QVERIFY(button("btnResetDevices")->isEnabled());
    tick(1);
    QVERIFY(!button("btnResetDevices")->isEnabled());
    QTest::mouseClick(button("btnSelectAll"), Qt::LeftButton);
    QVERIFY(button("btnResetDevices")->isEnabled());
    QCOMPARE(list()->item(0)->checkState(), Qt::Checked);
    QTest::mouseClick(button("btnDeselectAll"), Qt::LeftButton);
    QVERIFY(!button("btnResetDevices")->isEnabled());
    QCOMPARE(list()->item(1)->checkState(), Qt::Unchecked);
}

// Both devices are of the kinds left out, so Select All finds nothing to tick and the button stays
// off; an empty list of IDs cannot be sent through it.
void tst_form_reset_one_or_more_devices::nothingToOffer()
{
    add(QStringLiteral("02:00:00:00:00:01"), 65535, 16, QStringLiteral("New"));
    add(QStringLiteral("02:00:00:00:00:02"), 400, 23, QStringLiteral("Bridge"));
    m_dialog->show();
    QCOMPARE(list()->count(), 0);
    QTest::mouseClick(button("btnSelectAll"), Qt::LeftButton);
    QVERIFY(!button("btnResetDevices")->isEnabled());
}

void tst_form_reset_one_or_more_devices::confirmation_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// The rows read 100, 200, 300. Ticking the third and then the first must still give 100, 300: the
// rows' order counts, not the clicks', and the unticked 200 stays out.
void tst_form_reset_one_or_more_devices::confirmation()
{
    QFETCH(bool, yes);
    add(QStringLiteral("02:00:00:00:00:03"), 300, 17, QStringLiteral("Flat"));
    add(QStringLiteral("02:00:00:00:00:01"), 100, 16, QStringLiteral("Gate -  north"));
    add(QStringLiteral("02:00:00:00:00:02"), 200, 18, QStringLiteral("Lobby"));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    tick(2);
    tick(0);
    QSignalSpy reset(m_dialog.get(), &form_reset_one_or_more_devices::ResetOneOrMoreDeviceToFactorySettings);
    // The answer has to be ready before the click, since the question is asked and answered while
    // the click is being handled.
    m_prompts->answerQuestion(yes);
    QTest::mouseClick(button("btnResetDevices"), Qt::LeftButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().kind, QStringLiteral("question"));
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Warning);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));
    QCOMPARE(m_prompts->shown().first().text,
             QStringLiteral("Are you sure you want to reset these devices? All settings will be lost"));
    // A no sends nothing and keeps both the dialog and its ticks, so the choice can be changed and
    // tried again.
    if (!yes) {
        QCOMPARE(reset.size(), 0);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(list()->item(0)->checkState(), Qt::Checked);
        return;
    }
    QCOMPARE(reset.size(), 1);
    // In the list's order, the ID read before the first " -  ".
    QCOMPARE(reset.first().at(0).value<QList<unsigned short>>(), (QList<unsigned short>{100, 300}));
    QVERIFY(!m_dialog->isVisible());
}

// The same dialog object is shown twice, with a tick left on and a device added in between. The
// second showing must rebuild the rows from the device list.
void tst_form_reset_one_or_more_devices::everyShowingStartsUnticked()
{
    add(QStringLiteral("02:00:00:00:00:01"), 100, 16, QStringLiteral("Gate"));
    m_dialog->show();
    QTest::mouseClick(button("btnSelectAll"), Qt::LeftButton);
    m_dialog->close();
    add(QStringLiteral("02:00:00:00:00:02"), 200, 17, QStringLiteral("Flat"));
    m_dialog->show();
    // Appending to the old row would give 3.
    QCOMPARE(list()->count(), 2);
    QCOMPARE(list()->item(0)->checkState(), Qt::Unchecked);
    QVERIFY(!button("btnResetDevices")->isEnabled());
}

// The class is declared in a .cpp, so moc's output for it is included below; without that include
// the class's meta-object would be undefined at link time.
QTEST_MAIN(tst_form_reset_one_or_more_devices)
#include "tst_form_reset_one_or_more_devices.moc"
