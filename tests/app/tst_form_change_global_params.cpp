/*
 * Drives the dialog for two time limits and the devices' date and time against a device list and
 * scripted message boxes made anew for each test. A test writes the limits into the list's record
 * through showWith, which shows the dialog, then clicks the real buttons. A spy on
 * UpdateDevicesGlobalParams catches what the dialog sends: calling time, ringing time, date and
 * time, and a flag that is true when only the date and time go out. The tests then play the
 * sender's part by calling OnGlobalParamsUpdated with that flag, and look at the box, the record
 * and the dialog afterwards.
 */
#include "app/form_change_global_params.h"
#include "common/scriptedprompts.h"
#include "registry/norvadevices.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>

// The global-parameters dialog with real clicks: filling from the values read, the values it
// sends (also one no box offers), the date and time sent, what each result does, its placement.
class tst_form_change_global_params : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void showsTheValuesRead_data();
    void showsTheValuesRead();
    void valueNoBoxOffersIsSentAsRead();
    void boxesDecideOnceChanged();
    void pcDateAndTime();
    void chosenDateAndTime();
    void dateAndTimeOnly();
    void placement_data();
    void placement();

private:
    // Looks the widget up by object name at any depth and gives null if the name or the type W
    // does not match. The tests use the result unchecked, so renaming a widget in the form means
    // renaming it here.
    template <class W> W* child(const char* name) const
    {
        return m_dialog->findChild<W*>(QString::fromLatin1(name));
    }
    void showWith(unsigned short calling, unsigned short ringing);

    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent, which deletes it as its child; the pointer is stale between cleanup() and
    // the next init().
    form_change_global_params* m_dialog = nullptr;
};

// Qt Test runs this before each test function and, for the data-driven ones, before each row, so
// no row sees values or boxes left by another.
void tst_form_change_global_params::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    m_parent = std::make_unique<QWidget>();
    m_parent->setGeometry(200, 300, 900, 600);
    m_parent->show();
    m_dialog = new form_change_global_params(m_parent.get());
    m_dialog->setNorvaDeviceList(m_devices.get());
}

// The order matters: deleting the parent deletes the dialog, which was given a plain pointer to
// the device list, so the list may only go after it.
void tst_form_change_global_params::cleanup()
{
    m_parent.reset();
    m_devices.reset();
    m_prompts.reset();
}

// The record is written before OnShow_GlobalParamsForm, since the dialog takes its values from
// there when shown. Waiting for the window to be exposed lets the tests send mouse clicks right
// after this.
void tst_form_change_global_params::showWith(unsigned short calling, unsigned short ringing)
{
    m_devices->GetDevicesGlobalParams()->Set_CallingMaxTime(calling);
    m_devices->GetDevicesGlobalParams()->Set_RingingMaxTime(ringing);
    m_dialog->OnShow_GlobalParamsForm();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void tst_form_change_global_params::form()
{
    showWith(60, 30);
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Device Global Parameters"));
    QCOMPARE(m_dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    QCOMPARE(child<QLabel>("lblTitle")->text(), QStringLiteral("DEVICES GLOBAL PARAMETERS"));
    QCOMPARE(child<QPushButton>("btnApplyGlobalParams")->text(), QStringLiteral("Apply All Changes"));
    QCOMPARE(child<QPushButton>("btnUpdateDevicesTimeAndDate")->text(), QStringLiteral("Update Devices Time And Date"));
    QCOMPARE(child<QCheckBox>("chkUseThisPcDateAndTime")->text(), QStringLiteral("Use This PC Date And Time"));
    QCOMPARE(child<QTimeEdit>("widgetTime")->displayFormat(), QStringLiteral("HH:mm:ss"));
    QComboBox* calling = child<QComboBox>("cmbCallingMaxTime");
    QComboBox* ringing = child<QComboBox>("cmbRingingMaxTime");
    // The count and the ends together fit steps of 10: 90 entries from 10 to 900, and 12 up to 120
    // in the ringing box. A value such as 45 has no entry.
    QCOMPARE(calling->count(), 90);
    QCOMPARE(calling->itemText(0), QStringLiteral("10"));
    QCOMPARE(calling->itemText(89), QStringLiteral("900"));
    QCOMPARE(ringing->count(), 12);
    QCOMPARE(ringing->itemText(11), QStringLiteral("120"));
    // Every showing refills the boxes: no entry twice.
    showWith(60, 30);
    // A refill that only appended would give 180 here.
    QCOMPARE(calling->count(), 90);
    QVERIFY(child<QCheckBox>("chkUseThisPcDateAndTime")->isChecked());
    QVERIFY(!child<QCalendarWidget>("widgetCalendar")->isEnabled());
    QVERIFY(!child<QTimeEdit>("widgetTime")->isEnabled());
}

void tst_form_change_global_params::showsTheValuesRead_data()
{
    // Qt Test checks the type of each streamed value against its column, and a literal such as 60
    // is an int; hence int columns and the casts to unsigned short in the test.
    QTest::addColumn<int>("calling");
    QTest::addColumn<int>("ringing");
    QTest::addColumn<QString>("callingShown");
    QTest::addColumn<QString>("ringingShown");
    QTest::newRow("60 and 30") << 60 << 30 << "60" << "30";
    QTest::newRow("900 and 120") << 900 << 120 << "900" << "120";
    QTest::newRow("45 is no entry") << 45 << 125 << "10" << "10";
}

void tst_form_change_global_params::showsTheValuesRead()
{
    QFETCH(int, calling);
    QFETCH(int, ringing);
    QFETCH(QString, callingShown);
    QFETCH(QString, ringingShown);
    showWith(static_cast<unsigned short>(calling), static_cast<unsigned short>(ringing));
    QCOMPARE(child<QComboBox>("cmbCallingMaxTime")->currentText(), callingShown);
    QCOMPARE(child<QComboBox>("cmbRingingMaxTime")->currentText(), ringingShown);
    // The refill did not take the boxes' texts for the values.
    QCOMPARE(int(m_dialog->callingMaxTime()), calling);
    // In the third row the box reads 10 while the getter must still give the 125 that was read.
    QCOMPARE(int(m_dialog->ringingMaxTime()), ringing);
}

void tst_form_change_global_params::valueNoBoxOffersIsSentAsRead()
{
    showWith(45, 30);
    // Made after the showing, so it counts only what the click emits.
    QSignalSpy sent(m_dialog, &form_change_global_params::UpdateDevicesGlobalParams);
    QTest::mouseClick(child<QPushButton>("btnApplyGlobalParams"), Qt::LeftButton);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(0).value<unsigned short>(), static_cast<unsigned short>(45));
    QCOMPARE(sent.first().at(1).value<unsigned short>(), static_cast<unsigned short>(30));
    QCOMPARE(sent.first().at(3).toBool(), false);
    // Disabled from the click until the result arrives, so a second update cannot be started by
    // mouse meanwhile.
    QVERIFY(!m_dialog->isEnabled());
    // The full update is done: the record takes the values sent, the dialog closes after the box.
    m_dialog->OnGlobalParamsUpdated(false);
    QCOMPARE(m_prompts->texts(), QStringList{QStringLiteral("Devices Global Parameters Updated!")});
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));
    QCOMPARE(int(m_devices->GetDevicesGlobalParams()->Get_CallingMaxTime()), 45);
    QVERIFY(m_dialog->isEnabled());
    QVERIFY(!m_dialog->isVisible());
}

// One change in either box switches both getters from the values read to the texts shown. The
// calling time was read as 45 but shown as 10, so changing only the ringing box makes 10 the
// calling time sent.
void tst_form_change_global_params::boxesDecideOnceChanged()
{
    showWith(45, 30);
    QComboBox* ringing = child<QComboBox>("cmbRingingMaxTime");
    // A real change, from 30 to 90: setting the index already current would emit no
    // currentIndexChanged.
    ringing->setCurrentIndex(ringing->findText(QStringLiteral("90")));
    QCOMPARE(int(m_dialog->ringingMaxTime()), 90);
    QCOMPARE(int(m_dialog->callingMaxTime()), 10); // both come from the boxes now
    QSignalSpy sent(m_dialog, &form_change_global_params::UpdateDevicesGlobalParams);
    QTest::mouseClick(child<QPushButton>("btnApplyGlobalParams"), Qt::LeftButton);
    QCOMPARE(sent.first().at(0).value<unsigned short>(), static_cast<unsigned short>(10));
    QCOMPARE(sent.first().at(1).value<unsigned short>(), static_cast<unsigned short>(90));
}

void tst_form_change_global_params::pcDateAndTime()
{
    showWith(60, 30);
    QSignalSpy sent(m_dialog, &form_change_global_params::UpdateDevicesGlobalParams);
    // The clock is read on both sides of the click, so the time sent must have been taken during
    // it and not when the dialog was shown.
    const QDateTime before = QDateTime::currentDateTime();
    QTest::mouseClick(child<QPushButton>("btnApplyGlobalParams"), Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime when = sent.first().at(2).toDateTime();
    // One millisecond of slack at the lower end: with before at 10:00:00.500, a time of
    // 10:00:00.499 still passes.
    QVERIFY(when >= before.addMSecs(-1) && when <= after);
}

void tst_form_change_global_params::chosenDateAndTime()
{
    showWith(60, 30);
    QCheckBox* pc = child<QCheckBox>("chkUseThisPcDateAndTime");
    QCalendarWidget* calendar = child<QCalendarWidget>("widgetCalendar");
    QTimeEdit* time = child<QTimeEdit>("widgetTime");
    // A new calendar already stands on today, so without this old date the check after unticking
    // would pass even if nothing had been set.
    calendar->setSelectedDate(QDate(2020, 1, 1));
    QTest::mouseClick(pc, Qt::LeftButton);
    // Unticking always starts from today and now.
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QVERIFY(qAbs(time->time().secsTo(QTime::currentTime())) <= 2);
    QVERIFY(calendar->isEnabled() && time->isEnabled());
    // Set only after the unticking, which would overwrite them.
    calendar->setSelectedDate(QDate(2031, 12, 1));
    time->setTime(QTime(7, 5, 9));
    QSignalSpy sent(m_dialog, &form_change_global_params::UpdateDevicesGlobalParams);
    QTest::mouseClick(child<QPushButton>("btnUpdateDevicesTimeAndDate"), Qt::LeftButton);
    // The comparison is between instants, so the calendar's date and the editor's time have to be
    // joined as local time.
    QCOMPARE(sent.first().at(2).toDateTime(), QDateTime(QDate(2031, 12, 1), QTime(7, 5, 9), Qt::LocalTime));
    QTest::mouseClick(pc, Qt::LeftButton);
    QVERIFY(!calendar->isEnabled() && !time->isEnabled());
}

void tst_form_change_global_params::dateAndTimeOnly()
{
    showWith(60, 30);
    QSignalSpy sent(m_dialog, &form_change_global_params::UpdateDevicesGlobalParams);
    QTest::mouseClick(child<QPushButton>("btnUpdateDevicesTimeAndDate"), Qt::LeftButton);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(3).toBool(), true);
    QVERIFY(!m_dialog->isEnabled());
    // Written after the click and different from the 60 shown, so a result handler that stored the
    // sent values here too would be caught.
    m_devices->GetDevicesGlobalParams()->Set_CallingMaxTime(77);
    m_dialog->OnGlobalParamsUpdated(true);
    QCOMPARE(m_prompts->texts(), QStringList{QStringLiteral("Devices Date And Time Updated!")});
    QVERIFY(m_dialog->isEnabled());
    // Unlike the full update, this one leaves the dialog open.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(int(m_devices->GetDevicesGlobalParams()->Get_CallingMaxTime()), 77); // untouched
    // Closing with the title bar is always accepted.
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
}

// First row: 300 - 235 + 30 puts the dialog 95 below the parent's y. Second row: 20 + 100 - 235 is
// -115, above the screen's top, so the fixed y of 50 applies and dy is only a marker.
void tst_form_change_global_params::placement_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<int>("dy"); // from the parent's y; -1: at y 50
    // x + 30; y + parent height / 2 - dialog height / 2 + 30 (dialog 470 high).
    QTest::newRow("below the middle") << QRect(200, 300, 900, 600) << 300 - 235 + 30;
    // Half the dialog's height less half the parent's is more than the parent's y: 50 from the top.
    QTest::newRow("near the top") << QRect(100, 20, 900, 200) << -1;
}

void tst_form_change_global_params::placement()
{
    QFETCH(QRect, parent);
    QFETCH(int, dy);
    // Moved before the showing, because the dialog works out its place when it is shown.
    m_parent->setGeometry(parent);
    showWith(60, 30);
    // Measured from the parent's actual position and not from the row's rectangle, as the window
    // system may have shifted or framed the window.
    QCOMPARE(m_dialog->pos(), QPoint(m_parent->x() + 30, dy < 0 ? 50 : m_parent->y() + dy));
}

QTEST_MAIN(tst_form_change_global_params)
#include "tst_form_change_global_params.moc"
