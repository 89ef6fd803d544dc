#include "app/programobjects.h"
#include "common/guitest.h"
#include "forms/form_change_device_options_audio_intercom.h"
#include "forms/form_change_device_options_intercom.h"
#include "optiondialogsite.h"
#include "registry/norvadevice_filemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

const int FilesTimeoutMs = 60000;

// The record of an action file (after its 160-byte header) as the dialogs leave a slot whose input
// rings the local bell: type 1 "Disabled" (little-endian), then zeros to 512 bytes.
QByteArray withDisabledRecord(QByteArray file)
{
    QByteArray record(512, '\0');
    record[0] = 1;
    file.replace(160, 512, record);
    return file;
}

// The same file with a "Trig Remote Relay" record (type 3), as a device in use may hold.
QByteArray withRemoteRelayRecord(QByteArray file)
{
    file[160] = 3;
    file[161] = 0;
    return file;
}

} // namespace

// The option dialogs of the video intercom 8113 and the audio intercom 8118 end to end: the whole
// program against a simulated site in the site namespaces, each device opened from its table row,
// its own fields edited with clicks and keys, an input switched to the local bell (which disables
// the two action files of that input), applied, and the device's image and files compared byte for
// byte with the bytes the layout gives for each edit.
class tst_intercomdialogs_site : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void videoIntercom8113();
    void audioIntercom8118();

private:
    // Puts a type-3 record into both action files of the input, on the simulated device.
    bool prepareInputFiles(int device, const QString& input);
    std::unique_ptr<OptionDialogSite> m_site;
};

bool tst_intercomdialogs_site::prepareInputFiles(int device, const QString& input)
{
    for (const char* state : {"standby_state", "conversation_and_ringing_state"}) {
        const QString name = QStringLiteral("action_settings__%1__status_changed_to_on__%2").arg(input, state);
        const QByteArray file = m_site->sim.file(device, name);
        if (file.size() != 160 + 512 + 11 || !m_site->sim.writeFile(device, name, withRemoteRelayRecord(file)))
            return false;
    }
    return true;
}

void tst_intercomdialogs_site::init()
{
    m_site = std::make_unique<OptionDialogSite>();
    QString error;
    // A site with both models, so each dialog is checked to leave the other device alone.
    QVERIFY2(m_site->start({DeviceSimProcess::device("8113", 160, "172.20.1.70", {"mac=02:00:00:00:39:01"}),
                            DeviceSimProcess::device("8118", 150, "172.20.1.60", {"mac=02:00:00:00:39:02"})},
                           2, &error),
             qPrintable(error));
}

void tst_intercomdialogs_site::cleanup()
{
    m_site.reset();
}

void tst_intercomdialogs_site::videoIntercom8113()
{
    auto* dialog = m_site->objects().intercom;
    QVERIFY(prepareInputFiles(0, "in1"));
    const QString standby = "action_settings__in1__status_changed_to_on__standby_state";
    const QString conversation = "action_settings__in1__status_changed_to_on__conversation_and_ringing_state";
    const QByteArray standbyBefore = m_site->sim.file(0, standby);
    const QByteArray conversationBefore = m_site->sim.file(0, conversation);
    const QByteArray otherStandby = m_site->sim.file(0, "action_settings__in2__status_changed_to_on__standby_state");
    const QByteArray before = m_site->sim.image(0);
    const QByteArray other = m_site->sim.image(1);
    QCOMPARE(before.size(), 32768);
    QString error;
    QVERIFY2(m_site->open(160, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());
    // The twelve action files arrive from the device.
    QTRY_COMPARE_WITH_TIMEOUT(int(dialog->fileTable()->Get_NumOfFiles()), 12, FilesTimeoutMs);

    // GENERAL: one ring, French.
    GUITEST_CHILD(QComboBox, rings, dialog, "cmbNumberOfRings");
    QVERIFY(GuiTest::pickComboItem(rings, 0));
    GUITEST_CHILD(QComboBox, language, dialog, "cmbSystemLanguage");
    QVERIFY(GuiTest::pickComboItem(language, 2));
    // INPUTS, IN1: the local bell.
    GUITEST_CHILD(QTabWidget, tabs, dialog, "tabWidget");
    QVERIFY(OptionDialogSite::clickTab(tabs, "INPUTS"));
    GUITEST_CHILD(QWidget, in1, dialog, "widgetIN1Settings");
    GUITEST_CHILD(QCheckBox, bell, in1, "chkUseInputAsLocalBell");
    QVERIFY(!bell->isChecked());
    GuiTest::clickIndicator(bell);
    // ADV.: the admin password.
    QVERIFY(OptionDialogSite::clickTab(tabs, "ADV."));
    GUITEST_CHILD(QLineEdit, password, dialog, "txtDeviceAdminPassword");
    GuiTest::typeInto(password, "9876");

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    expected[11760] = char(1);                     // rings
    expected[11764] = char(2);                     // language: French
    expected[13312] = char(1);                     // IN1 at 13312: mode 1, the local bell
    expected.replace(11828, 4, QByteArray("9876")); // admin password
    const QByteArray after = m_site->sim.image(0);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QCOMPARE(m_site->sim.file(0, standby), withDisabledRecord(standbyBefore));
    QCOMPARE(m_site->sim.file(0, conversation), withDisabledRecord(conversationBefore));
    QCOMPARE(m_site->sim.file(0, "action_settings__in2__status_changed_to_on__standby_state"), otherStandby);
    QCOMPARE(m_site->sim.image(1), other);
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

void tst_intercomdialogs_site::audioIntercom8118()
{
    auto* dialog = m_site->objects().audioIntercom;
    QVERIFY(prepareInputFiles(1, "in2"));
    const QString standby = "action_settings__in2__status_changed_to_on__standby_state";
    const QString conversation = "action_settings__in2__status_changed_to_on__conversation_and_ringing_state";
    const QByteArray standbyBefore = m_site->sim.file(1, standby);
    const QByteArray conversationBefore = m_site->sim.file(1, conversation);
    const QByteArray before = m_site->sim.image(1);
    const QByteArray other = m_site->sim.image(0);
    QCOMPARE(before.size(), 32768);
    QString error;
    QVERIFY2(m_site->open(150, dialog, &error), qPrintable(error));
    QVERIFY(!m_site->saidNotAvailable());
    QTRY_COMPARE_WITH_TIMEOUT(int(dialog->fileTable()->Get_NumOfFiles()), 14, FilesTimeoutMs);

    // GENERAL: ten rings, privacy 2.5 hours.
    GUITEST_CHILD(QComboBox, rings, dialog, "cmbNumberOfRings");
    QVERIFY(GuiTest::pickComboItem(rings, 9));
    GUITEST_CHILD(QComboBox, privacy, dialog, "cmbPrivacyTime");
    QVERIFY(GuiTest::pickComboItem(privacy, 4));
    // INPUTS, IN2: the local bell.
    GUITEST_CHILD(QTabWidget, tabs, dialog, "tabWidget");
    QVERIFY(OptionDialogSite::clickTab(tabs, "INPUTS"));
    GUITEST_CHILD(QTabWidget, inputs, dialog, "tabWidgetInputsSettings");
    QVERIFY(OptionDialogSite::clickTab(inputs, "IN2"));
    GUITEST_CHILD(QWidget, in2, dialog, "widgetIN2Settings");
    GUITEST_CHILD(QCheckBox, bell, in2, "chkUseInputAsLocalBell");
    QVERIFY(!bell->isChecked());
    GuiTest::clickIndicator(bell);
    // ADV.: the admin password.
    QVERIFY(OptionDialogSite::clickTab(tabs, "ADV."));
    GUITEST_CHILD(QLineEdit, password, dialog, "txtDeviceAdminPassword");
    GuiTest::typeInto(password, "2468");

    QVERIFY2(m_site->apply(dialog, &error), qPrintable(error));

    QByteArray expected = before;
    expected[0x0500] = char(10);                                  // rings
    expected.replace(0x1A00, 4, QByteArray::fromHex("28230000")); // 9000 s, 32-bit little-endian
    expected[0x0B40] = char(1);                                   // IN2 at 0x0B40: mode 1, the local bell
    expected.replace(0x0540, 4, QByteArray("2468"));              // admin password
    const QByteArray after = m_site->sim.image(1);
    QVERIFY2(after == expected, qPrintable(OptionDialogSite::differences(after, expected)));
    QCOMPARE(m_site->sim.file(1, standby), withDisabledRecord(standbyBefore));
    QCOMPARE(m_site->sim.file(1, conversation), withDisabledRecord(conversationBefore));
    QCOMPARE(m_site->sim.image(0), other);
    QVERIFY(!OptionDialogSite::applyButton(dialog)->isEnabled());
    QVERIFY2(m_site->close(dialog, &error), qPrintable(error));
}

QTEST_MAIN(tst_intercomdialogs_site)
#include "tst_intercomdialogs_site.moc"
