/*
 * Starts a fresh simulated site with two intercoms for each test, drives one device's option
 * dialog with clicks and keys, and checks what applying wrote to that device. Site index 0 is the
 * 8116 and index 1 the 8117, in the order init() passes them, and both tests rely on it. Each test
 * copies the images and files first, opens the dialog, waits for the input files, edits and
 * applies, then patches the copy into the expected bytes. Whole images are compared, so a stray
 * write fails a test just as a missing one does.
 */
#include "app/programobjects.h"
#include "common/guitest.h"
#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "optiondialogsite.h"
#include "registry/norvadevice_filemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// The option dialogs of the video intercoms 8116 and 8117 end to end: the whole program against a
// simulated site in the site namespaces, with each intercom's setting files moved over FTP. Each
// device is opened from its table row, edited on GENERAL, INPUTS and ADV. with clicks and keys, and
// applied; its image and its files are compared byte for byte with the bytes the layouts give.
class tst_videointercomdialogs_site : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void intercom8116();
    void intercom8117();

private:
    static QString device(const QString& model, int id, const QString& address, const QString& mac);
    static bool clickTab(QTabWidget* tabs, const QString& title);
    // The two action files of an input, as their editors are loaded (bounded wait).
    static bool inputFilesHeld(VideoIntercomDialog* dialog, int input);
    static QString inputFile(int input, const char* state);

    // Made in init() and destroyed in cleanup(), so one test's edits never reach the next.
    std::unique_ptr<OptionDialogSite> m_site;
};

QString tst_videointercomdialogs_site::device(const QString& model, int id, const QString& address,
                                              const QString& mac)
{
    return DeviceSimProcess::device(model, id, address, {QStringLiteral("mac=") + mac});
}

// True only if a tab with this exact title exists and the click made it current; a null tabs gives
// false.
bool tst_videointercomdialogs_site::clickTab(QTabWidget* tabs, const QString& title)
{
    QTabBar* bar = tabs ? tabs->tabBar() : nullptr;
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (bar->tabText(i) == title) {
            // tabRect() is in the tab bar's own coordinates, so the click must go to the bar and
            // not to the tab widget.
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    }
    return false;
}

QString tst_videointercomdialogs_site::inputFile(int input, const char* state)
{
    // inputFile(1, "standby_state") gives
    // "action_settings__in1__status_changed_to_on__standby_state". The same name serves the
    // dialog's file table and the simulator's files.
    return QStringLiteral("action_settings__in%1__status_changed_to_on__%2").arg(input).arg(QLatin1String(state));
}

bool tst_videointercomdialogs_site::inputFilesHeld(VideoIntercomDialog* dialog, int input)
{
    // Events are processed between the tries, so the program goes on loading while this waits. It
    // returns as soon as both files are there, or false after 60 s.
    return QTest::qWaitFor(
        [&] {
            // Asked for anew on each try; a null table counts as not loaded yet.
            NorvaDevice_FileManager* files = dialog->fileTable();
            return files && files->Is_FilePresent(inputFile(input, "standby_state")) &&
                   files->Is_FilePresent(inputFile(input, "conversation_and_ringing_state"));
        },
        60000);
}

void tst_videointercomdialogs_site::init()
{
    m_site = std::make_unique<OptionDialogSite>();
    QString error;
    // The order fixes the simulator index: 150 becomes 0 and 160 becomes 1. If the start fails, Qt
    // Test skips the test function and shows the error text.
    QVERIFY2(m_site->start({device("8116", 150, "172.20.1.60", "02:00:00:00:38:16"),
                            device("8117", 160, "172.20.1.70", "02:00:00:00:38:17")},
                           2, &error),
             qPrintable(error));
}

void tst_videointercomdialogs_site::cleanup()
{
    // A failed check returns from the test before its close() call, so the site is torn down here
    // in either case.
    m_site.reset();
}

void tst_videointercomdialogs_site::intercom8116()
{
    auto* dialog = m_site->objects().intercom8116;
    const QByteArray before = m_site->sim.image(0);
    const QByteArray other = m_site->sim.image(1);
    // 131072 is 0x20000, so each offset patched below, up to 0x10000, lies inside the image.
    QCOMPARE(before.size(), 131072);
    const QByteArray standbyBefore = m_site->sim.file(0, inputFile(1, "standby_state"));
    const QByteArray conversationBefore = m_site->sim.file(0, inputFile(1, "conversation_and_ringing_state"));
    const QByteArray recallBefore =
        m_site->sim.file(0, QStringLiteral("action_settings__button_answer__short_pressure__standby_state"));
    // Header, record and trailer, 683 bytes in all. The expected files below are cut at these same
    // borders.
    QCOMPARE(standbyBefore.size(), 160 + 512 + 11);
    // The bytes must differ from the values to be set, or the comparison could pass with nothing
    // written.
    QVERIFY(before.at(11761) != 4 && before.at(0x3400) != 1);
    QString error;
    QVERIFY2(m_site->open(150, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());
    // The expected files keep the device's own header and trailer, so the edit has to start from
    // loaded files.
    QVERIFY(inputFilesHeld(dialog, 1));

    GUITEST_CHILD(QLineEdit, description, dialog, "txtDeviceDescription");
    GuiTest::typeInto(description, "Hall");
    // GENERAL: ringtone 5 for cameras, videophone address 12 on the bus.
    GUITEST_CHILD(QComboBox, ringTone, dialog, "cmbRingTone");
    // The list counts from 0: entry 4 is "Ring Tone 5", and the image stores the 4.
    QVERIFY(GuiTest::pickComboItem(ringTone, 4));
    GUITEST_CHILD(QComboBox, videophone, dialog, "cmbTZ8135_VideophoneAddress");
    // Entry 11 is address 12, and here the image stores the address, not the list index.
    QVERIFY(GuiTest::pickComboItem(videophone, 11));
    // INPUTS, IN1: rings the local bell, so its two actions become Disabled.
    GUITEST_CHILD(QTabWidget, tabs, dialog, "tabWidget");
    QVERIFY(clickTab(tabs, "INPUTS"));
    GUITEST_CHILD(QWidget, in1, dialog, "widgetIN1Settings");
    // Looked up inside the IN1 widget, as the object name is not tied to an input: the 8117 test
    // finds the same name under IN2.
    GUITEST_CHILD(QCheckBox, localBell, in1, "chkUseInputAsLocalBell");
    // The click toggles the box, so it switches the bell on only from the unchecked state.
    QVERIFY(!localBell->isChecked());
    GuiTest::clickIndicator(localBell);
    // ADV.: the admin password.
    QVERIFY(clickTab(tabs, "ADV."));
    GUITEST_CHILD(QLineEdit, password, dialog, "txtDeviceAdminPassword");
    GuiTest::typeInto(password, "2468");

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    // The length 5 takes in the closing zero. Five bytes replace five, so the later offsets stay
    // right, and whatever follows the zero must be unchanged.
    expected.replace(304, 5, QByteArray("Hall\0", 5)); // description
    expected[11761] = char(4);                           // ring melody, index of "Ring Tone 5"
    expected[0x10000] = char(12);                        // TZ8135 videophone address
    expected[0x3400] = char(1);                          // IN1 mode: local bell
    expected.replace(11828, 4, QByteArray("2468"));      // admin password
    const QByteArray after = m_site->sim.image(0);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QCOMPARE(m_site->sim.image(1), other);

    // Both IN1 action files: header and trailer as the device had them, the record Disabled (type 1).
    QByteArray disabled(512, '\0');
    // The other 511 bytes must be zero, so any remains of the former action would show as a
    // difference.
    disabled[0] = char(1);
    const QByteArray standbyAfter = m_site->sim.file(0, inputFile(1, "standby_state"));
    const QByteArray standbyWant = standbyBefore.left(160) + disabled + standbyBefore.right(11);
    QVERIFY2(standbyAfter == standbyWant, qPrintable(OptionDialogSite::differences(standbyAfter, standbyWant)));
    QCOMPARE(m_site->sim.file(0, inputFile(1, "conversation_and_ringing_state")),
             conversationBefore.left(160) + disabled + conversationBefore.right(11));
    // The answer button's action was not edited, so its file must come back unchanged.
    QCOMPARE(m_site->sim.file(0, QStringLiteral("action_settings__button_answer__short_pressure__standby_state")),
             recallBefore);
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

void tst_videointercomdialogs_site::intercom8117()
{
    auto* dialog = m_site->objects().intercom8117;
    const QByteArray before = m_site->sim.image(1);
    const QByteArray other = m_site->sim.image(0);
    QCOMPARE(before.size(), 131072);
    const QByteArray standbyBefore = m_site->sim.file(1, inputFile(2, "standby_state"));
    const QByteArray in1Before = m_site->sim.file(1, inputFile(1, "standby_state"));
    // As for the 8116, bytes that already held the new values would prove nothing.
    QVERIFY(before.at(11758) != 3 && before.at(11764) != 1 && before.at(0x3450) != 1);
    QString error;
    QVERIFY2(m_site->open(160, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());
    QVERIFY(inputFilesHeld(dialog, 2));

    // GENERAL: local ringtone 4, Italian.
    GUITEST_CHILD(QComboBox, local, dialog, "cmbRingToneLocal");
    // Entry 3 is "Ring Tone 4", stored as 3.
    QVERIFY(GuiTest::pickComboItem(local, 3));
    GUITEST_CHILD(QComboBox, language, dialog, "cmbSystemLanguage");
    QVERIFY(GuiTest::pickComboItem(language, 1));
    // INPUTS, IN2: local bell.
    GUITEST_CHILD(QTabWidget, tabs, dialog, "tabWidget");
    QVERIFY(clickTab(tabs, "INPUTS"));
    GUITEST_CHILD(QTabWidget, inputs, dialog, "tabWidgetInputsSettings");
    // The inputs have a tab widget of their own here, so IN2 must be brought to the front before
    // its box can be clicked.
    QVERIFY(clickTab(inputs, "IN2"));
    GUITEST_CHILD(QWidget, in2, dialog, "widgetIN2Settings");
    GUITEST_CHILD(QCheckBox, localBell, in2, "chkUseInputAsLocalBell");
    GuiTest::clickIndicator(localBell);
    QVERIFY(clickTab(tabs, "ADV."));
    GUITEST_CHILD(QLineEdit, password, dialog, "txtDeviceAdminPassword");
    GuiTest::typeInto(password, "1357");

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    expected[11758] = char(3);                      // local ringtone, "Ring Tone 4"
    expected[11764] = char(1);                      // language: Italian
    expected[0x3450] = char(1);                     // IN2 mode: local bell
    expected.replace(11828, 4, QByteArray("1357")); // admin password
    const QByteArray after = m_site->sim.image(1);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    // Already implied by the full comparison, since expected leaves these two bytes alone; it is
    // the place where the 8116 test expects its videophone address.
    QCOMPARE(after.mid(0x10000, 2), before.mid(0x10000, 2)); // no bus settings on the 8117
    QCOMPARE(m_site->sim.image(0), other);
    QByteArray disabled(512, '\0');
    disabled[0] = char(1);
    QCOMPARE(m_site->sim.file(1, inputFile(2, "standby_state")),
             standbyBefore.left(160) + disabled + standbyBefore.right(11));
    // Editing IN2 must leave IN1's file as it was.
    QCOMPARE(m_site->sim.file(1, inputFile(1, "standby_state")), in1Before);
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

QTEST_MAIN(tst_videointercomdialogs_site)
#include "tst_videointercomdialogs_site.moc"
