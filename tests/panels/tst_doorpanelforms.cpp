/*
 * Compares the door-panel forms, as built and before any page loads data, with tables of expected
 * properties. makeForm() turns a short name into a new form, so the data rows stay plain text and
 * each row gets a fresh instance. The table-driven tests cover root sizes, single widgets with
 * their parent, place and text, and the Tab sequence; separate tests handle the apartments limits,
 * the ringing-time dialog and the pictures on labels. Widgets are found by object name, so
 * renaming one in a form breaks its rows here.
 */
#include "panels/form_cascademodeadvanced__changeringingtime.h"
#include "panels/widget_access_codes_settings.h"
#include "panels/widget_apartments_settings.h"
#include "panels/widget_device_outputs_settings.h"
#include "panels/widget_door_panel_8107_8102_common_settings.h"
#include "panels/widget_door_panel_cascade_settings.h"
#include "panels/widget_door_panel_common_settings.h"
#include "panels/widget_users_settings.h"
#include "panels/widget_wiegand_settings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Each form built as its page builds it (the page's own loading not run).
std::unique_ptr<QWidget> makeForm(const QString& form)
{
    // The caller owns the form, and its child widgets go with it. The short names are used by this
    // test alone and are not object names.
    if (form == "common")
        return std::make_unique<widget_door_panel_common_settings>();
    if (form == "8107")
        return std::make_unique<widget_door_panel_8107_8102_common_settings>();
    if (form == "apartments")
        return std::make_unique<widget_apartments_settings>();
    if (form == "codes")
        return std::make_unique<widget_access_codes_settings>();
    // The one form here whose constructor is given an argument; the rows for "users" describe the
    // form built with true.
    if (form == "users")
        return std::make_unique<widget_users_settings>(true);
    if (form == "outputs")
        return std::make_unique<widget_device_outputs_settings>();
    if (form == "cascade")
        return std::make_unique<widget_door_panel_cascade_settings>();
    if (form == "dialog")
        return std::make_unique<Form_CascadeModeAdvanced__ChangeRingingTime>();
    // Reached for "wiegand" and for any unknown name. A misspelt form in a data row therefore
    // gives this form, and shows up as a missing widget or a wrong root name.
    return std::make_unique<widget_wiegand_settings>();
}

// Reads the visible text by widget type, as the text accessors have no common base.
// QAbstractButton covers push buttons, check boxes and radio buttons at once. Combo boxes, line
// edits and tables give an empty string, which their rows expect.
QString textOf(const QWidget* w)
{
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return QString();
}

// The next widget that Tab reaches.
QWidget* nextTabStop(QWidget* from)
{
    QWidget* w = from->nextInFocusChain();
    // The focus chain is a ring that also holds labels and group boxes, so widgets that do not
    // accept Tab are stepped over. Stopping at the start widget ends the search when nothing else
    // qualifies. Only the focus policy is tested, so hidden or disabled widgets count as stops.
    while (w != from && !(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    return w;
}

} // namespace

// The designer forms of the door-panel pages: names, classes, parents, places, texts, tab order.
class TestDoorPanelForms : public QObject
{
    Q_OBJECT

private slots:
    // One row for each form but the ringing-time dialog, which has a test of its own. Sizes are
    // those of the bare form, before a host page places it.
    void roots_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("8101/8106/8109 common") << "common"
                                               << "widget_door_panel_common_settings" << QSize(811, 217);
        QTest::newRow("8107/8102 common") << "8107"
                                          << "widget_door_panel_8107_8102_common_settings" << QSize(811, 217);
        QTest::newRow("apartments") << "apartments"
                                    << "widget_apartments_settings" << QSize(1261, 431);
        QTest::newRow("access codes") << "codes"
                                      << "widget_access_codes_settings" << QSize(791, 330);
        QTest::newRow("users") << "users"
                               << "widget_users_settings" << QSize(791, 444);
        QTest::newRow("outputs") << "outputs"
                                 << "widget_device_outputs_settings" << QSize(811, 298);
        QTest::newRow("cascade") << "cascade"
                                 << "widget_door_panel_cascade_settings" << QSize(489, 411);
        QTest::newRow("wiegand") << "wiegand"
                                 << "widget_wiegand_settings" << QSize(791, 96);
    }

    void roots()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // The window title "Form" is the same for these roots, so it is fixed in the test and not
        // a column.
        auto w = makeForm(form);
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->size(), size);
        QCOMPARE(w->windowTitle(), QString("Form"));
    }

    // Equal minimum and maximum heights keep a layout from stretching the form; the width has an
    // upper limit only. The cascade area is locked in both directions at 426 by 411.
    void apartmentsHeightIsFixed()
    {
        widget_apartments_settings w;
        QCOMPARE(w.minimumHeight(), 431);
        QCOMPARE(w.maximumHeight(), 431);
        QCOMPARE(w.maximumWidth(), 1261);
        QWidget* cascade = w.findChild<QWidget*>("widgetCascadeSettings");
        QCOMPARE(cascade->minimumSize(), QSize(426, 411));
        QCOMPARE(cascade->maximumSize(), QSize(426, 411));
        auto* linked = w.findChild<QTableWidget*>("tableDevicesLinkedToAFlat");
        QCOMPARE(linked->columnCount(), 8);
        // Column 4 has no header item, so code that reads its title has to expect null. Columns 3
        // and 4 are checked together to catch a title that moved by one.
        QVERIFY(!linked->horizontalHeaderItem(4));
        QCOMPARE(linked->horizontalHeaderItem(3)->text(), QString("Del."));
        QCOMPARE(linked->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The section minimum of 5 pixels lets code make columns narrower than the style would
        // normally permit; with a larger minimum, narrow columns would be widened.
        QCOMPARE(linked->horizontalHeader()->minimumSectionSize(), 5);
    }

    // Minimum and maximum size are equal, so the user cannot resize the dialog, and it is modal.
    // The last of the 12 entries is checked along with the count, so an item lost at the end is
    // noticed.
    void theRingingTimeDialog()
    {
        Form_CascadeModeAdvanced__ChangeRingingTime d;
        QCOMPARE(d.objectName(), QString("Form_CascadeModeAdvanced__ChangeRingingTime"));
        QCOMPARE(d.minimumSize(), QSize(192, 135));
        QCOMPARE(d.maximumSize(), QSize(192, 135));
        QVERIFY(d.isModal());
        auto* combo = d.findChild<QComboBox*>("cmbChooseRingingTime");
        QCOMPARE(combo->count(), 12);
        QCOMPARE(combo->itemText(11), QString("120"));
        QCOMPARE(combo->geometry(), QRect(20, 30, 151, 22));
        QCOMPARE(textOf(d.findChild<QWidget*>("btnConfirm_ForAllStages")), QString("Change For All Stages"));
    }

    // Each row gives one widget's class, direct parent, rectangle and text. The rectangle is x, y,
    // width, height relative to that parent, so moving a group box leaves the rows of its children
    // valid.
    void widgets_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // Builds the row title from form and widget name, such as "common label_12", so that a
        // failure names its widget. Names like groupBox occur in several forms, and the form part
        // keeps those titles apart.
        auto row = [](const char* form, const char* name, const char* type, const char* parent, QRect g,
                      const char* text) {
            QTest::addRow("%s %s", form, name) << QString(form) << QString(name) << QString(type)
                                               << QString(parent) << g << QString::fromUtf8(text);
        };
        // 8101, 8106, 8109 common page.
        row("common", "groupBox_4", "QGroupBox", "widget_door_panel_common_settings", {0, 90, 451, 91},
            "LEVELS");
        row("common", "label_12", "QLabel", "groupBox_4", {20, 40, 151, 20}, "Microphone:");
        row("common", "cmbLoudspeakerGain", "QComboBox", "groupBox_4", {300, 60, 141, 20}, "");
        row("common", "label_10", "QLabel", "groupBox_4", {20, 20, 151, 20}, "Reassurance Tone:");
        row("common", "cmbRingToneVolume", "QComboBox", "groupBox_4", {300, 20, 141, 20}, "");
        // At the top of the left column: 451 wide from x 0, while the right column starts at 460,
        // which leaves a gap of 9 pixels.
        row("common", "groupBox_VideoQuality", "QGroupBox", "widget_door_panel_common_settings",
            {0, 0, 451, 91}, "VIDEO QUALITY");
        row("common", "cmbVideoQuality_ToNorvaMonitor", "QComboBox", "groupBox_VideoQuality",
            {230, 20, 211, 20}, "");
        row("common", "label_14", "QLabel", "groupBox_VideoQuality", {20, 60, 111, 20},
            "To WAN Voip Client:");
        // Closes the left column: 180 plus 36 is 216, one pixel inside the form height of 217
        // expected in roots_data().
        row("common", "groupBoxOtherSettings", "QGroupBox", "widget_door_panel_common_settings",
            {0, 180, 451, 36}, "OTHER");
        row("common", "chkEnableNoiseAttenuation", "QCheckBox", "groupBoxOtherSettings", {60, 10, 171, 21},
            "Noise Attenuation");
        row("common", "lblSystemLanguage", "QLabel", "groupBoxOtherSettings", {230, 10, 81, 20}, "Language:");
        row("common", "groupBox", "QGroupBox", "widget_door_panel_common_settings", {460, 0, 351, 106},
            "VOICE ANNUNCIATIONS");
        // The box has no text of its own; an empty string is expected here although textOf() does
        // read check boxes.
        row("common", "chkEnableVoiceAnnunciations", "QCheckBox", "groupBox", {170, 20, 41, 22}, "");
        row("common", "cmbRelay2_VoiceAnnunciations_Message", "QComboBox", "groupBox", {170, 80, 151, 20},
            "");
        row("common", "label_21", "QLabel", "groupBox", {10, 40, 81, 20}, "Language:");
        // 8107 and 8102 common page.
        row("8107", "groupBox_5", "QGroupBox", "widget_door_panel_8107_8102_common_settings",
            {460, 0, 351, 111}, "EXTERNAL CAMERA");
        row("8107", "chkExternalCameraConnected", "QCheckBox", "groupBox_5", {200, 20, 51, 20}, "");
        row("8107", "lblDefaultCamera", "QLabel", "groupBox_5", {10, 40, 151, 20}, "Default Camera:");
        row("8107", "txtBuiltinCameraName", "QLineEdit", "groupBox_5", {200, 60, 111, 20}, "");
        row("8107", "txtExtCameraName", "QLineEdit", "groupBox_5", {200, 80, 111, 20}, "");
        // The "!!" marker sits to the right of the name field: that ends at x 311 and the marker
        // starts at 320.
        row("8107", "lblExternalCameraName__Warnings", "QLabel", "groupBox_5", {320, 80, 16, 20}, "!!");
        row("8107", "groupBox_3", "QGroupBox", "widget_door_panel_8107_8102_common_settings", {0, 0, 451, 91},
            "VIDEO QUALITY");
        row("8107", "label_9", "QLabel", "groupBox_3", {40, 20, 111, 20}, "To Norva Monitor:");
        // An empty text is right for this label, since it holds a picture;
        // theArrowsKeepTheirPicture() checks that side of it.
        row("8107", "label_17", "QLabel", "groupBox_3", {10, 60, 21, 20}, "");
        // The same name as on the common page but 151 wide and not 171, so the rows of the two
        // pages cannot be merged.
        row("8107", "chkEnableNoiseAttenuation", "QCheckBox", "groupBoxOtherSettings", {60, 10, 151, 21},
            "Noise Attenuation");
        // Sits under the camera group, so it starts at 110 and ends at 216. The common page has a
        // group of the same name and size at y 0.
        row("8107", "groupBox", "QGroupBox", "widget_door_panel_8107_8102_common_settings",
            {460, 110, 351, 106}, "VOICE ANNUNCIATIONS");
        // Apartments.
        row("apartments", "groupCreateNewApartment", "QGroupBox", "widget_apartments_settings",
            {0, 0, 441, 101}, "CREATE APARTMENT");
        row("apartments", "txtNewFlatID", "QLineEdit", "groupCreateNewApartment", {60, 20, 71, 20}, "");
        row("apartments", "chkNewFlatEnable", "QCheckBox", "groupCreateNewApartment", {330, 20, 101, 21},
            "Enabled");
        row("apartments", "btnAddNewApartment", "QPushButton", "groupCreateNewApartment", {275, 70, 161, 23},
            "Add to Table");
        row("apartments", "groupApartmentsTable", "QGroupBox", "widget_apartments_settings",
            {0, 100, 441, 331}, "APARTMENTS TABLE");
        row("apartments", "tableApartments", "QTableWidget", "groupApartmentsTable", {10, 40, 426, 241}, "");
        row("apartments", "btnAutofillApartmentsTable", "QPushButton", "groupApartmentsTable",
            {10, 290, 161, 23}, "Autofill From Intercoms");
        row("apartments", "groupDevicesLinkedToAnApartment", "QGroupBox", "widget_apartments_settings",
            {450, 0, 371, 431}, "LINKED INTERCOMS AND SIP DEVICE");
        row("apartments", "btnAddIntercomToFlat", "QPushButton", "groupDevicesLinkedToAnApartment",
            {310, 20, 51, 23}, "+");
        // An empty QWidget that reserves an area of 181 by 50 pixels. Name, parent and rectangle
        // matter here, as there is no text to compare.
        row("apartments", "widgetDoorPanelSipCallSettings", "QWidget", "groupDevicesLinkedToAnApartment",
            {180, 50, 181, 50}, "");
        row("apartments", "tableDevicesLinkedToAFlat", "QTableWidget", "groupDevicesLinkedToAnApartment",
            {10, 110, 355, 311}, "");
        // Its parent is the form itself and not a group box. The area runs from x 825 to 1251,
        // within the form's 1261.
        row("apartments", "widgetCascadeSettings", "QWidget", "widget_apartments_settings",
            {825, 12, 426, 411}, "");
        // Access codes.
        row("codes", "groupCodes", "QGroupBox", "widget_access_codes_settings", {0, 0, 790, 181},
            "ACCESS CODES");
        row("codes", "btnWriteAccessCodesTable", "QPushButton", "groupCodes", {560, 20, 131, 21},
            "Save Settings");
        row("codes", "tableAccessCodes", "QTableWidget", "groupCodes", {10, 50, 551, 121}, "");
        row("codes", "groupAddOrEditAccessCode", "QGroupBox", "widget_access_codes_settings",
            {0, 180, 790, 141}, "ADD/EDIT ACCESS CODE");
        row("codes", "cmbUser", "QComboBox", "groupAddOrEditAccessCode", {90, 20, 211, 22}, "");
        row("codes", "lbl__4", "QLabel", "groupAddOrEditAccessCode", {340, 50, 61, 21}, "Enable:");
        row("codes", "cmbAccessCode__RelayToTrig", "QComboBox", "groupAddOrEditAccessCode",
            {580, 50, 181, 22}, "");
        // "warnings" is the text the form itself carries, seen here because no page code has run
        // to replace it.
        row("codes", "lblAccessCodeWarnings", "QLabel", "groupAddOrEditAccessCode", {90, 80, 261, 21},
            "warnings");
        row("codes", "btnRemoveAccessCode", "QPushButton", "groupAddOrEditAccessCode", {630, 110, 131, 23},
            "Remove");
        // Users.
        row("users", "tableUsers", "QTableWidget", "groupUsers", {10, 50, 441, 121}, "");
        row("users", "btnAutofillUsersTableFromAptTable", "QPushButton", "groupUsers", {150, 20, 301, 23},
            "Autofill From Apartments");
        row("users", "cmbUserIsEnabled", "QComboBox", "groupAddOrEdit_User", {390, 20, 69, 22}, "");
        row("users", "btnSaveUser", "QPushButton", "groupAddOrEdit_User", {170, 70, 131, 23}, "Save");
        // Outputs.
        row("outputs", "groupBoxIoSettings", "QGroupBox", "widget_device_outputs_settings", {0, 0, 811, 291},
            "OUTPUTS");
        row("outputs", "cmbRelay1ClosingTime", "QComboBox", "groupBoxIoSettings", {350, 50, 181, 22}, "");
        row("outputs", "lblRelay2_RingtoneRepeaterMode_Repetitions", "QLabel", "groupBoxIoSettings",
            {610, 110, 101, 20}, "Relay 2 Pulses:");
        row("outputs", "lbl__end_call_after_relay_activated_time", "QLabel", "groupBoxIoSettings",
            {320, 140, 361, 20}, "End Call After Relay Activated Time:");
        row("outputs", "chkRemotizeRelay2", "QCheckBox", "groupBoxIoSettings", {10, 240, 351, 20},
            "Remotize Relay 2");
        // The right edge is at 590 plus 211, 801, which stays within the group width of 811.
        row("outputs", "cmbRemotizeRelay2_ChooseRemoteRelayID", "QComboBox", "groupBoxIoSettings",
            {590, 260, 211, 22}, "");
        // Cascade and Wiegand.
        row("cascade", "cmbCascade_RingingMaxTime", "QComboBox", "widget_door_panel_cascade_settings",
            {340, 0, 81, 22}, "");
        // Shares y 97 with the table to its right, so the label lines up with the table's top
        // edge; moving one means moving the other.
        row("cascade", "lblStages", "QLabel", "widget_door_panel_cascade_settings", {10, 97, 71, 21},
            "STAGES  ->");
        row("cascade", "tableCascadeAdvanced_ConfIntercoms", "QTableWidget",
            "widget_door_panel_cascade_settings", {100, 97, 390, 311}, "");
        // The parent is called groupBox here as well. That causes no clash, because widgets()
        // searches just the form it has built.
        row("wiegand", "radio34Bits", "QRadioButton", "groupBox", {110, 40, 61, 22}, "34 BIT");
        row("wiegand", "cmbPulsesDistance", "QComboBox", "groupBox", {670, 20, 101, 22}, "");
        row("wiegand", "lbl_Info_5", "QLabel", "groupBox", {490, 60, 171, 22}, "Trig Local Relay:");
    }

    void widgets()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        // Built anew for each row and not shown, so the rectangles are those set during
        // construction.
        auto root = makeForm(form);
        QWidget* w = root->findChild<QWidget*>(name);
        // Stops the row when the name is not found; the lines after it would otherwise use a null
        // pointer. The message is the name that was looked for.
        QVERIFY2(w, qPrintable(name));
        // inherits() also accepts derived classes, so a form may use a subclass of the listed
        // type. On failure the actual class name is printed.
        QVERIFY2(w->inherits(qPrintable(type)), w->metaObject()->className());
        // parentWidget() is the direct parent, whereas findChild() above searches at any depth.
        // Without this line a widget in the wrong group could still be found.
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(textOf(w), text);
    }

    // A list may cover just a part of the chain: tabOrder() checks neighbours within it and says
    // nothing about what comes before the first or after the last name. Twelve names give eleven
    // checks.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("common") << "common"
                                << QStringList{"cmbVideoQuality_ToNorvaMonitor",
                                               "cmbVideoQuality_ToLanVoipClient",
                                               "cmbVideoQuality_ToWanVoipClient",
                                               "cmbRingToneVolume",
                                               "cmbMicrophoneGain",
                                               "cmbLoudspeakerGain",
                                               "chkEnableNoiseAttenuation",
                                               "cmbSystemLanguage",
                                               "chkEnableVoiceAnnunciations",
                                               "cmbVoiceAnnunciationsLanguage",
                                               "cmbRelay1_VoiceAnnunciations_Message",
                                               "cmbRelay2_VoiceAnnunciations_Message"};
        // Begins at the language combo and stops at the voice check box; the video quality combos
        // and other widgets of this page are left out.
        QTest::newRow("8107") << "8107" << QStringList{"cmbSystemLanguage", "chkExternalCameraConnected",
                                                       "cmbDefaultCamera",  "txtBuiltinCameraName",
                                                       "txtExtCameraName",  "chkEnableVoiceAnnunciations"};
        // The sequence does not follow the groups from top to bottom: it goes from the new-flat
        // fields to the linked-intercom widgets, then back to btnAddNewApartment and on to the
        // apartments table.
        QTest::newRow("apartments") << "apartments"
                                    << QStringList{"btnCreateNewApartment",
                                                   "txtNewFlatID",
                                                   "txtNewFlatName",
                                                   "chkNewFlatEnable",
                                                   "cmbAvailableIntercomsToAddToAFlat",
                                                   "btnAddIntercomToFlat",
                                                   "tableDevicesLinkedToAFlat",
                                                   "btnAddNewApartment",
                                                   "tableApartments",
                                                   "btnAutofillApartmentsTable",
                                                   "btnEmptyApartmentsTable"};
        QTest::newRow("codes") << "codes"
                               << QStringList{"btnEmptyAccessCodesTable",
                                              "btnReadAccessCodesTable",
                                              "btnWriteAccessCodesTable",
                                              "tableAccessCodes",
                                              "cmbUser",
                                              "txtAccessCode",
                                              "cmbAccessCode__CodeIsEnabled",
                                              "cmbAccessCode__RelayToTrig",
                                              "btnCreateNewAccessCode",
                                              "btnSaveAccessCode",
                                              "btnRemoveAccessCode"};
        // Autofill comes before Write and Read. Adjacent names must be direct Tab neighbours, so a
        // new focusable widget between two of them needs its own entry here.
        QTest::newRow("users") << "users"
                               << QStringList{"btnEmptyUsersTable", "btnAutofillUsersTableFromAptTable",
                                              "btnWriteUsersTable", "btnReadUsersTable",
                                              "tableUsers",         "txtUserName",
                                              "cmbUserIsEnabled",   "btnCreateNewUser",
                                              "btnSaveUser",        "btnRemoveUser"};
        // Both radio buttons are listed because the check walks the focus chain, where each is a
        // stop of its own. The arrow-key handling of a radio group plays no part.
        QTest::newRow("wiegand") << "wiegand"
                                 << QStringList{"chkWiegandIsEnabled", "radio26Bits",    "radio34Bits",
                                                "cmbKeyLength",        "cmbPulseLength", "cmbPulsesDistance",
                                                "cmbTrigLocalRelay"};
    }

    void tabOrder()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        auto root = makeForm(form);
        // The bound is written as i + 1 < size so that the last name has no successor to look up,
        // and so that an empty or one-name list does nothing.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget* a = root->findChild<QWidget*>(order[i]);
            QWidget* b = root->findChild<QWidget*>(order[i + 1]);
            // Either widget may be the missing one, but the message gives the first name of the
            // pair.
            QVERIFY2(a && b, qPrintable(order[i]));
            // Compares names and not pointers, so a failure prints which widget Tab really
            // reached.
            QCOMPARE(nextTabStop(a)->objectName(), b->objectName());
        }
    }

    // QLabel holds either text or a picture, and setting a text, even an empty one, drops the
    // picture. The test makes sure that building and retranslating the form do not do that to the
    // arrow labels.
    void theArrowsKeepTheirPicture()
    {
        widget_door_panel_8107_8102_common_settings w;
        for (const char* name : {"label_15", "label_16", "label_17"}) {
            auto* l = w.findChild<QLabel*>(name);
            QVERIFY(!l->pixmap(Qt::ReturnByValue).isNull());
            // Scaled contents make the picture fill the label's rectangle; without it the picture
            // would be drawn in its own size and cut off or left small.
            QVERIFY(l->hasScaledContents());
        }
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers at once and does not take ownership, so an event on the stack is
        // fine and its effect can be checked on the next line. LanguageChange is what Qt sends
        // when a translator is installed.
        QCoreApplication::sendEvent(&w, &change);
        QVERIFY(!w.findChild<QLabel*>("label_15")->pixmap(Qt::ReturnByValue).isNull());
    }
};

// Widgets cannot be created without an application object, which this macro sets up before the
// first slot runs.
QTEST_MAIN(TestDoorPanelForms)
#include "tst_doorpanelforms.moc"
