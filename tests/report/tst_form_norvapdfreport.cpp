/*
 * Drives the site report dialog in two settings: alone, as the m_dialog that init() builds on a
 * list of three devices, and as the dialog inside a MainWindow. The form tests compare widgets,
 * tab order and tooltips with literal values, and the option tests turn mouse clicks into option
 * bytes read through GetReportChoice(). The filter tests follow the device set from the filter
 * through the dialog to createReportButtonClicked. The last two follow the request further, past
 * the file question to StartSiteReportCreation_Pdf. init() and cleanup() run around each test and
 * each data row, so ticks and filters do not carry over.
 */
#include "reportguifixture.h"

#include "app/mainwindow.h"
#include "common/appsettings.h"
#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "registry/norvadevices.h"
#include "report/form_norvapdfreport.h"
#include "report/form_report_filter.h"
#include "report/widget_filter_id_to_id.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ReportGuiFixture;

namespace {

// The IDs 10, 20 and 30 matter to the filter test, whose range 15 to 30 must drop the first device
// and keep the other two. A changed ID or a further device changes the counts expected there.
const QVector<Dev> Site = {
    {"02:00:00:00:00:01", 10, 0xBB, 16, "192.168.1.10", "Gate"},
    {"02:00:00:00:00:02", 20, 0xAA, 17, "192.168.1.20", "Flat"},
    {"02:00:00:00:00:03", 30, 0xCC, 20, "192.168.1.30", "Module"},
};

// Bytes of the report options that are set.
QList<int> setBytes(const choice_report_typedef& choice)
{
    // The indexes come out in ascending order, so expected lists must be written in ascending
    // order too. A byte counts as set for whatever value other than zero it holds.
    QList<int> bytes;
    for (int i = 0; i < choice_report_typedef::Size; ++i) {
        if (choice.bytes()[i] != 0)
            bytes << i;
    }
    return bytes;
}

// A click on the box itself (the left end of a check box is its indicator).
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

QImage iconImage(const QIcon& icon)
{
    // QIcon has no comparison of its own, so both sides are drawn at the button's 16 x 16 size and
    // brought to one pixel format. Without the common format, equal pictures could compare as
    // different.
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The site report dialog offscreen and in the main window: its form, what each check box fills in
// the report options (bytes written from the documented record), the filter's notices, and the
// request the main window sends.
class tst_form_norvapdfreport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void eachCheckBoxFillsItsFlags_data();
    void eachCheckBoxFillsItsFlags();
    void selectAndDeselectAll();
    void tooltips();
    void createReportWithoutAndWithFilter();
    void filterNoticesSetTheIcon();
    void mainWindowShowsTheDialogAndSendsTheRequest();
    void cancelledFileQuestionSendsNothing();

private:
    // The order of these three members matters: the dialog holds a plain pointer to the device
    // list, and members are destroyed in reverse, so the dialog goes before the list even when
    // cleanup() did not reset them.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<form_NorvaPDFReport> m_dialog;
};

// QtTest calls this before each test function and each data row, so every one starts with an
// untouched dialog, a list of three devices and no scripted answers.
void tst_form_norvapdfreport::init()
{
    registerNorvaDeviceMetaTypes();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    // The list is filled before the dialog is built on it, so the dialog never sees it empty.
    fill(*m_devices, Site);
    m_dialog = std::make_unique<form_NorvaPDFReport>(nullptr, m_devices.get());
    GuiTest::showActive(m_dialog.get());
}

void tst_form_norvapdfreport::cleanup()
{
    // The dialog goes first because it still points to the device list.
    m_dialog.reset();
    m_devices.reset();
    m_prompts.reset();
}

void tst_form_norvapdfreport::form()
{
    QCOMPARE(m_dialog->objectName(), QStringLiteral("form_NorvaPDFReport"));
    // Size, minimum and maximum are the same, so the dialog cannot be resized and the literal
    // geometries below hold.
    QCOMPARE(m_dialog->size(), QSize(710, 454));
    QCOMPARE(m_dialog->minimumSize(), QSize(710, 454));
    QCOMPARE(m_dialog->maximumSize(), QSize(710, 454));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Lumaq Revura"));
    QCOMPARE(m_dialog->windowModality(), Qt::WindowModal);
    // One expected widget. The geometry is relative to the parent, so a row only makes sense
    // together with the parent's name: the same {10, 20, 151, 17} stands in three different group
    // boxes.
    struct Widget
    {
        const char* name;
        const char* parent;
        QRect geometry;
        const char* text;
    };
    // A selection of the form, not all of it: the group boxes, the four buttons and some check
    // boxes of each group. The remaining check boxes are covered by the count and the tab chain
    // below.
    const Widget widgets[] = {
        {"GroupBoxVideoIntercom", "form_NorvaPDFReport", {10, 70, 341, 131}, "Video Intercoms"},
        {"CheckBoxVideoIntercom_Service", "GroupBoxVideoIntercom", {10, 20, 151, 17}, "Service"},
        {"CheckBoxVideoIntercom_Ringtone", "GroupBoxVideoIntercom", {10, 80, 151, 17}, "Ringtone Repeater"},
        {"CheckBoxVideoIntercom_Cameras", "GroupBoxVideoIntercom", {10, 100, 151, 17}, "Cameras"},
        {"CheckBoxVideoIntercom_Thermostat", "GroupBoxVideoIntercom", {180, 100, 151, 17}, "Thermostat"},
        {"GroupBoxOutdoorPanel8107AndX", "form_NorvaPDFReport", {10, 200, 341, 131}, "Speaker units"},
        {"CheckBoxOutdoorPanel8107_Users", "GroupBoxOutdoorPanel8107AndX", {130, 40, 151, 16}, "Users"},
        {"CheckBoxOutdoorPanel8107_OutcomingCall",
         "GroupBoxOutdoorPanel8107AndX",
         {230, 20, 151, 17},
         "Outcoming call"},
        {"CheckBoxOutdoorPanel8107_Wiegand", "GroupBoxOutdoorPanel8107AndX", {230, 40, 151, 17}, "Wiegand"},
        {"GroupBoxOutdoorPanel8102", "form_NorvaPDFReport", {360, 200, 341, 131}, "Digital call panels"},
        {"CheckBoxOutdoorPanel8102_Apt", "GroupBoxOutdoorPanel8102", {10, 20, 151, 17}, "Apartments"},
        {"CheckBoxOutdoorPanel8102_Wiegand", "GroupBoxOutdoorPanel8102", {130, 100, 151, 17}, "Wiegand"},
        {"GroupBoxRelayModule", "form_NorvaPDFReport", {10, 330, 691, 71}, "Relay Module"},
        {"CheckBoxRelayModule_HTTP", "GroupBoxRelayModule", {180, 40, 51, 17}, "HTTP"},
        {"CheckBoxRelayModule_Skyhold", "GroupBoxRelayModule", {360, 20, 71, 17}, "Skyhold"},
        {"GroupBoxAudioIntercom", "form_NorvaPDFReport", {360, 70, 341, 131}, "Audio Intercoms"},
        {"CheckBoxAudioIntercom_SIPSettings", "GroupBoxAudioIntercom", {10, 20, 151, 17}, "SIP Settings"},
        {"createReportButton", "form_NorvaPDFReport", {580, 410, 111, 31}, "Create Report"},
        {"AddFilterButton", "form_NorvaPDFReport", {20, 410, 111, 31}, "Filters"},
        {"pb_deselectAll", "form_NorvaPDFReport", {20, 43, 111, 21}, "Deselect All"},
        {"pb_selectAll", "form_NorvaPDFReport", {580, 43, 111, 21}, "Select All"},
    };
    for (const Widget& w : widgets) {
        auto* widget = m_dialog->findChild<QWidget*>(QString::fromLatin1(w.name));
        QVERIFY2(widget, w.name);
        QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(w.parent));
        QCOMPARE(widget->geometry(), w.geometry);
        // A group box carries its caption in "title" and has no "text" property; check boxes and
        // buttons use "text".
        const QVariant text = widget->property(qobject_cast<QGroupBox*>(widget) ? "title" : "text");
        QCOMPARE(text.toString(), QString::fromLatin1(w.text));
    }
    // sectionCheckBoxes() must cover the whole dialog: both counts are 42, so there is no check
    // box outside that list. The table in eachCheckBoxFillsItsFlags_data() has 42 rows as well and
    // has to grow with them.
    QCOMPARE(m_dialog->sectionCheckBoxes().size(), 42);
    QCOMPARE(m_dialog->findChildren<QCheckBox*>().size(), 42);
    for (QCheckBox* box : m_dialog->sectionCheckBoxes())
        QVERIFY2(!box->isChecked() && box->isEnabled(), qPrintable(box->objectName()));

    GUITEST_CHILD(QLabel, label, m_dialog.get(), "label");
    QCOMPARE(label->geometry(), QRect(0, 4, 711, 41));
    // The text is markup, so only the sentence and the centring are looked for, not the whole
    // string.
    QVERIFY(label->text().contains(
        QStringLiteral("Please insert the options you want show into the installation report")));
    QVERIFY(label->text().contains(QStringLiteral("align=\"center\"")));
    // Italic (the dialog's font; the style sheet gives the size).
    QCOMPARE(label->font().family(), QStringLiteral("MS Shell Dlg 2"));
    QVERIFY(label->font().italic());

    GUITEST_CHILD(QPushButton, filters, m_dialog.get(), "AddFilterButton");
    QCOMPARE(filters->iconSize(), QSize(16, 16));
    // Without a filter the button starts with the OFF picture; filterNoticesSetTheIcon() covers
    // the changes.
    QCOMPARE(iconImage(filters->icon()),
             iconImage(QIcon(QStringLiteral(":/images/IconKeys/filter-OFF.png"))));
    // Only the presence of each selector in the style sheet is checked. The selector doubles as
    // the failure message, so a failing run names the one that is not there.
    for (const char* rule : {"QGroupBox", "QCheckBox:enabled", "QPushButton:pressed", "QLineEdit"})
        QVERIFY2(m_dialog->styleSheet().contains(QLatin1String(rule)), rule);

    // The tab chain from Deselect All to Create Report (five boxes stand outside it).
    const QStringList video{"CheckBoxVideoIntercom_Service",     "CheckBoxVideoIntercom_Buttons",
                            "CheckBoxVideoIntercom_IO",          "CheckBoxVideoIntercom_Ringtone",
                            "CheckBoxVideoIntercom_Cameras",     "CheckBoxVideoIntercom_Other",
                            "CheckBoxVideoIntercom_SIPSettings", "CheckBoxVideoIntercom_Intercoms"};
    const QStringList speaker{"CheckBoxOutdoorPanel8107_Buttons",     "CheckBoxOutdoorPanel8107_IO",
                              "CheckBoxOutdoorPanel8107_SIPSettings", "CheckBoxOutdoorPanel8107_HTTP",
                              "CheckBoxOutdoorPanel8107_RTSP",        "CheckBoxOutdoorPanel8107_Users",
                              "CheckBoxOutdoorPanel8107_RFID",        "CheckBoxOutdoorPanel8107_Other"};
    // Tab runs down the left column first and then down the right one: Video Intercoms and Speaker
    // units at x = 10, then Audio Intercoms and Digital call panels at x = 360. The relay group
    // across the bottom comes last.
    const QStringList audio{"CheckBoxAudioIntercom_SIPSettings", "CheckBoxAudioIntercom_Buttons",
                            "CheckBoxAudioIntercom_IO", "CheckBoxAudioIntercom_Ringtone",
                            "CheckBoxAudioIntercom_Other"};
    const QStringList digital{"CheckBoxOutdoorPanel8102_Apt",         "CheckBoxOutdoorPanel8102_Users",
                              "CheckBoxOutdoorPanel8102_Codes",       "CheckBoxOutdoorPanel8102_RFID",
                              "CheckBoxOutdoorPanel8102_Other",       "CheckBoxOutdoorPanel8102_IO",
                              "CheckBoxOutdoorPanel8102_SIPSettings", "CheckBoxOutdoorPanel8102_HTTP",
                              "CheckBoxOutdoorPanel8102_RTSP",        "CheckBoxOutdoorPanel8102_Wiegand"};
    const QStringList relay{"CheckBoxRelayModule_Relays",   "CheckBoxRelayModule_Inputs",
                            "CheckBoxRelayModule_Ringtone", "CheckBoxRelayModule_HTTP",
                            "CheckBoxRelayModule_Skyhold",  "CheckBoxRelayModule_Other"};
    const QStringList chain = QStringList{"pb_deselectAll", "pb_selectAll"} + video + speaker + audio +
                              digital + relay + QStringList{"AddFilterButton", "createReportButton"};
    // The limit matches the list: 2 buttons, 8 + 8 + 5 + 10 + 6 = 37 boxes and 2 more buttons make
    // 41. The walk stops there, so what follows Create Report in the chain is not looked at.
    QCOMPARE(tabChain(m_dialog->findChild<QWidget*>(QStringLiteral("pb_deselectAll")), 41), chain);
}

// Expected option bytes per check box. A box often stands for the same section in several model
// groups and then sets one byte in each: CheckBoxOutdoorPanel8102_Users sets 11 and 23. No byte
// appears in two rows, so each flag has exactly one box that controls it.
void tst_form_norvapdfreport::eachCheckBoxFillsItsFlags_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QList<int>>("bytes");
    // The bytes are spelled out because the groups are not laid out alike. Service pairs 53 with
    // 63, but Other pairs 58 with 68 while Intercoms pairs 59 with 67, and SIPSettings has only
    // byte 57. An offset computed from the first byte would give wrong expectations.
    const struct
    {
        const char* box;
        QList<int> bytes;
    } rows[] = {
        {"CheckBoxVideoIntercom_Service", {53, 63}},
        {"CheckBoxVideoIntercom_Buttons", {54, 64}},
        {"CheckBoxVideoIntercom_IO", {55, 65}},
        {"CheckBoxVideoIntercom_Ringtone", {56, 66}},
        {"CheckBoxVideoIntercom_SIPSettings", {57}},
        {"CheckBoxVideoIntercom_Other", {58, 68}},
        {"CheckBoxVideoIntercom_Intercoms", {59, 67}},
        {"CheckBoxVideoIntercom_Cameras", {60, 69}},
        {"CheckBoxVideoIntercom_WebService", {61, 70}},
        {"CheckBoxVideoIntercom_Thermostat", {62, 71}},
        {"CheckBoxAudioIntercom_Buttons", {72}},
        {"CheckBoxAudioIntercom_IO", {73}},
        {"CheckBoxAudioIntercom_Ringtone", {74}},
        {"CheckBoxAudioIntercom_SIPSettings", {75}},
        {"CheckBoxAudioIntercom_Other", {76}},
        {"CheckBoxOutdoorPanel8107_Buttons", {0, 34, 44}},
        {"CheckBoxOutdoorPanel8107_IO", {1, 35, 45}},
        {"CheckBoxOutdoorPanel8107_SIPSettings", {2, 36, 46}},
        {"CheckBoxOutdoorPanel8107_HTTP", {3, 37, 47}},
        {"CheckBoxOutdoorPanel8107_RTSP", {4, 38}},
        {"CheckBoxOutdoorPanel8107_Users", {5, 39, 48}},
        {"CheckBoxOutdoorPanel8107_RFID", {6, 40, 49}},
        {"CheckBoxOutdoorPanel8107_Other", {7, 41, 50}},
        {"CheckBoxOutdoorPanel8107_Wiegand", {42, 51}},
        {"CheckBoxOutdoorPanel8107_OutcomingCall", {9, 43, 52}},
        {"CheckBoxOutdoorPanel8102_Apt", {10, 22}},
        {"CheckBoxOutdoorPanel8102_Users", {11, 23}},
        {"CheckBoxOutdoorPanel8102_Codes", {12, 24}},
        {"CheckBoxOutdoorPanel8102_RFID", {13, 25}},
        {"CheckBoxOutdoorPanel8102_IO", {14, 26}},
        {"CheckBoxOutdoorPanel8102_SIPSettings", {15, 27}},
        {"CheckBoxOutdoorPanel8102_HTTP", {16, 28}},
        {"CheckBoxOutdoorPanel8102_RTSP", {17, 29}},
        {"CheckBoxOutdoorPanel8102_Other", {19, 31}},
        {"CheckBoxOutdoorPanel8102_Wiegand", {20, 32}},
        {"CheckBoxOutdoorPanel8102_OutcomingCall", {21, 33}},
        {"CheckBoxRelayModule_Inputs", {77}},
        {"CheckBoxRelayModule_Relays", {78}},
        {"CheckBoxRelayModule_HTTP", {79}},
        {"CheckBoxRelayModule_Ringtone", {80}},
        {"CheckBoxRelayModule_Other", {81}},
        {"CheckBoxRelayModule_Skyhold", {82}},
    };
    // The box name is also the row name, so a failure names the check box and a single one can be
    // run by its name.
    for (const auto& r : rows)
        QTest::newRow(r.box) << QString::fromLatin1(r.box) << r.bytes;
}

void tst_form_norvapdfreport::eachCheckBoxFillsItsFlags()
{
    QFETCH(QString, box);
    QFETCH(QList<int>, bytes);
    GUITEST_CHILD(QCheckBox, check, m_dialog.get(), box);
    tick(check);
    QVERIFY(check->isChecked());
    // setBytes() returns every set byte, so the comparison also fails when a box sets a flag that
    // belongs to another one.
    QCOMPARE(setBytes(m_dialog->GetReportChoice()), bytes);
    // Unticked, its flags are cleared at the next reading.
    tick(check);
    QCOMPARE(setBytes(m_dialog->GetReportChoice()), QList<int>());
}

void tst_form_norvapdfreport::selectAndDeselectAll()
{
    GUITEST_CHILD(QPushButton, all, m_dialog.get(), "pb_selectAll");
    GUITEST_CHILD(QPushButton, none, m_dialog.get(), "pb_deselectAll");
    GuiTest::click(all);
    QList<int> expected;
    // Bytes 8, 18 and 30 have no check box, so Select All leaves them clear. The other 80 are
    // exactly those in the table of eachCheckBoxFillsItsFlags_data(). setBytes() reads the whole
    // record, so a byte set beyond 82 would fail the comparison too.
    for (int i = 0; i < 83; ++i) {
        if (i != 8 && i != 18 && i != 30)
            expected << i;
    }
    QCOMPARE(setBytes(m_dialog->GetReportChoice()), expected);
    GuiTest::click(none);
    QCOMPARE(setBytes(m_dialog->GetReportChoice()), QList<int>());
    // The option bytes alone would not show a box that stayed ticked without filling its flags, so
    // the boxes are looked at as well.
    for (QCheckBox* b : m_dialog->sectionCheckBoxes())
        QVERIFY(!b->isChecked());
}

void tst_form_norvapdfreport::tooltips()
{
    // The result of findChild() is used without a check, so the name must be that of an existing
    // check box; a renamed one would crash the test instead of failing it.
    const auto tip = [this](const char* name) {
        return m_dialog->findChild<QCheckBox*>(QString::fromLatin1(name))->toolTip();
    };
    QCOMPARE(tip("CheckBoxOutdoorPanel8107_Other"),
             QStringLiteral(
                 "<img src=':/images/IconKeys/others_1.png'><img src=':/images/IconKeys/others_2.png'><br>"
                 " - Noise attenuation<br> - Keep Alive<br> - Languages"));
    // The 8102 group gets its own text with a different second picture and only the languages, so
    // the two "Other" tips cannot share one string.
    QCOMPARE(tip("CheckBoxOutdoorPanel8102_Other"),
             QStringLiteral(
                 "<img src=':/images/IconKeys/others_1.png'><img src=':/images/IconKeys/others_4.png'><br>"
                 " - Languages"));
    QCOMPARE(tip("CheckBoxVideoIntercom_Other"), QStringLiteral(" - Languages<br> - UI Style"));
    // Counts the tips on all widgets below the dialog, not only on check boxes. The three compared
    // above must be the only ones, so a tip added anywhere in the dialog needs a change here.
    int withTips = 0;
    for (QWidget* w : m_dialog->findChildren<QWidget*>())
        withTips += w->toolTip().isEmpty() ? 0 : 1;
    QCOMPARE(withTips, 3);
}

void tst_form_norvapdfreport::createReportWithoutAndWithFilter()
{
    // The spy lives through both clicks and its count adds up: the unfiltered request is entry 0
    // and the filtered one entry 1.
    QSignalSpy created(m_dialog.get(), &form_NorvaPDFReport::createReportButtonClicked);
    GUITEST_CHILD(QPushButton, create, m_dialog.get(), "createReportButton");
    GuiTest::click(create);
    QCOMPARE(created.count(), 1);
    // A null set means that no filter is active. It differs from an empty set, which would stand
    // for a filter that no device passes.
    QVERIFY(!created.at(0).at(0).value<ReportDevices>());
    QVERIFY(m_dialog->isVisible()); // the main window hides it, not the dialog

    // An ID range chosen in the filter: the set of passing devices goes with the report.
    form_report_filter* filter = m_dialog->reportFilter();
    // The choice in the combo box comes before the typing, so that the ID range is the active
    // criterion when its two fields are filled.
    filter->findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(2);
    GuiTest::typeInto(filter->idPage()->findChild<QLineEdit*>(QStringLiteral("FilterFrom")),
                      QStringLiteral("15"));
    GuiTest::typeInto(filter->idPage()->findChild<QLineEdit*>(QStringLiteral("FilterTo")),
                      QStringLiteral("30"));
    GuiTest::click(create);
    QCOMPARE(created.count(), 2);
    const ReportDevices devices = created.at(1).at(0).value<ReportDevices>();
    QVERIFY(devices);
    // IDs 20 and 30 pass the range 15 to 30 and ID 10 does not. The device with ID 30 shows that
    // the upper end is included.
    QCOMPARE(devices->keys().size(), 2);
    QVERIFY(devices->contains(QStringLiteral("02:00:00:00:00:02")) &&
            devices->contains(QStringLiteral("02:00:00:00:00:03")));
    // The filter works on a set of its own: the program's list still holds all three devices.
    QCOMPARE(m_devices->GetDeviceList()->size(), 3);
}

void tst_form_norvapdfreport::filterNoticesSetTheIcon()
{
    GUITEST_CHILD(QPushButton, filters, m_dialog.get(), "AddFilterButton");
    const QImage on = iconImage(QIcon(QStringLiteral(":/images/IconKeys/filter-ON.png")));
    const QImage off = iconImage(QIcon(QStringLiteral(":/images/IconKeys/filter-OFF.png")));
    // Guards the comparisons below: if neither picture loaded, both images would be null and
    // equal, and the icon checks would pass without showing anything.
    QVERIFY(on != off);
    GuiTest::click(filters);
    QVERIFY(m_dialog->reportFilter()->isVisible());
    // This notice switches the icon on even with a null set, and it stores no devices, so the icon
    // alone does not tell whether a set is held.
    m_dialog->OnFilterAdded(ReportDevices());
    QCOMPARE(iconImage(filters->icon()), on);
    QVERIFY(!m_dialog->savedDevices());
    // The set is empty but not null. Shared pointers compare by address, so the check on
    // savedDevices() shows that the dialog keeps this very set and not a copy.
    auto set = ReportDevices(new QHash<QString, NorvaDevice>());
    m_dialog->OnSendDevices(set);
    QCOMPARE(m_dialog->savedDevices(), set);
    QCOMPARE(iconImage(filters->icon()), on);
    // Deleting the filter must undo both effects, the icon and the stored set; a set left behind
    // would still limit the next report.
    m_dialog->OnFilterDeleted();
    QCOMPARE(iconImage(filters->icon()), off);
    QVERIFY(!m_dialog->savedDevices());
}

void tst_form_norvapdfreport::mainWindowShowsTheDialogAndSendsTheRequest()
{
    // The settings are written before the window is built, so it already finds them when it is
    // constructed.
    AppSettings().SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                           QStringLiteral("0"));
    // An old path is stored first, so that the comparison after the request shows a real change
    // and not a value that was there before.
    AppSettings().SetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME),
                           QStringLiteral("/tmp/old.pdf"));
    MainWindow window(nullptr, m_devices.get());
    // This is the window's own dialog, not m_dialog, which init() has also opened on the same
    // device list. Ticks and clicks have to go to this one.
    form_NorvaPDFReport* dialog = window.ReportDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), &window);
    QVERIFY(!dialog->isVisible());
    window.show();
    window.Form()->actionCreate_Site_Report_Pdf->trigger();
    QVERIFY(dialog->isVisible());
    // Opening the dialog asks nothing; the file question comes only with Create Report.
    QVERIFY(m_prompts->shown().isEmpty());

    QSignalSpy request(&window, &MainWindow::StartSiteReportCreation_Pdf);
    tick(dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxRelayModule_Skyhold")));
    // The answer is queued before the click, because the question has been asked and answered by
    // the time the click returns. The space in the name shows that the path arrives whole.
    m_prompts->answerFile(QStringLiteral("/tmp/site report.pdf"));
    GuiTest::click(dialog->findChild<QPushButton*>(QStringLiteral("createReportButton")));
    // One click gives one request with three arguments: the chosen path, the options with only the
    // Skyhold byte 82 set, and a null device set since no filter was made.
    QCOMPARE(request.count(), 1);
    QCOMPARE(request.at(0).at(0).toString(), QStringLiteral("/tmp/site report.pdf"));
    QCOMPARE(setBytes(request.at(0).at(1).value<choice_report_typedef>()), QList<int>{82});
    QVERIFY(!request.at(0).at(2).value<ReportDevices>());
    QCOMPARE(m_prompts->shown().first().kind, QStringLiteral("save"));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Save Report"));
    // The chosen path replaces the stored one, so it is there for the next report.
    QCOMPARE(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME)),
             QStringLiteral("/tmp/site report.pdf"));
    // The main window hides the dialog once the request is sent; the dialog itself stays open on
    // the click, as createReportWithoutAndWithFilter() shows.
    QVERIFY(!dialog->isVisible());
    // Shown again, the dialog keeps its ticks.
    window.Form()->actionCreate_Site_Report_Pdf->trigger();
    QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxRelayModule_Skyhold"))->isChecked());
}

void tst_form_norvapdfreport::cancelledFileQuestionSendsNothing()
{
    // The stored path outlives a single window, so the test sets its own value instead of relying
    // on what an earlier test left.
    AppSettings().SetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME),
                           QStringLiteral("/tmp/kept.pdf"));
    MainWindow window(nullptr, m_devices.get());
    window.show();
    window.Form()->actionCreate_Site_Report_Pdf->trigger();
    QSignalSpy request(&window, &MainWindow::StartSiteReportCreation_Pdf);
    // A null file name stands for a cancelled question.
    m_prompts->answerFile(QString());
    GuiTest::click(window.ReportDialog()->findChild<QPushButton*>(QStringLiteral("createReportButton")));
    // Cancelling must leave everything as it was: no request goes out, the dialog stays open with
    // its choices for another try, and the stored path is not overwritten by the empty answer.
    QCOMPARE(request.count(), 0);
    QVERIFY(window.ReportDialog()->isVisible());
    QCOMPARE(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__LAST_REPORT_PATHNAME)),
             QStringLiteral("/tmp/kept.pdf"));
}

// The tests create widgets, so the main function has to set up a QApplication, which QTEST_MAIN
// does when the test is built with Qt Widgets.
QTEST_MAIN(tst_form_norvapdfreport)
#include "tst_form_norvapdfreport.moc"
