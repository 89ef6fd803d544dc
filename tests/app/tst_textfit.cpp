/*
 * Starts the whole program in a temporary folder, fills it with the settings and files of
 * simulated devices, and drives its windows through their tabs, pages and choices to collect texts
 * that have no room. One walker per language and mode gathers the problems, and the row fails at
 * the end if there are any. The site table, its images and its files are read from the simulator
 * once, before the tests, and share one index from then on. The measuring functions are themselves
 * tried first on small windows with known faults. A class catalogue, checked against the headers
 * and the running program, decides how a window is reached. Two further tests compare the splash
 * picture and the titles of the option dialogs with what is expected.
 */
#include "shelltestsupport.h"
#include "textfit.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "cloud/wizard__linksitetonorvacloud.h"
#include "common/devicesimprocess.h"
#include "common/guitest.h"
#include "common/networkmanagerdouble.h"
#include "common/sbkfixture.h"
#include "common/scriptedprompts.h"
#include "common/testenv.h"
#include "forms/form_change_device_options_audio_intercom.h"
#include "forms/form_change_device_options_intercom.h"
#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8102.h"
#include "forms/form_change_device_options_pdc_8106.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "forms/form_change_device_options_pdc_8109.h"
#include "network/norvanetworksocket.h"
#include "panels/form_cascademodeadvanced__changeringingtime.h"
#include "panels/widget_options_base.h"
#include "platform/programfolder.h"
#include "common/appsettings.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QSplashScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTranslator>
#include <QWizard>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// How the walk below reaches each window class of the program. A class that is not listed makes
// the test fail: a new dialog joins the walk before it joins the program.
enum class Reach
{
    Entry,          // made by the program's start-up, shown as it is
    OptionDialog,   // one of the model dialogs: a fresh one per model, shown with a device's data
    InOptionDialog, // a window of an option dialog's own
    MadeHere,       // made on demand by the program; the walk makes it the same way
    Frame,          // a base class or a page: walked through the classes that use it
};

// Looked up by the class names found in the headers and by the names the running objects report,
// so a key must match both spellings exactly. An Entry or OptionDialog class must also exist once
// the program has started; a Frame class need only be present in the headers.
const QHash<QString, Reach>& catalogue()
{
    static const QHash<QString, Reach> c{
        {"MainWindow", Reach::Entry},
        {"form_app_preferences", Reach::Entry},
        {"form_change_global_params", Reach::Entry},
        {"form_reset_one_or_more_devices", Reach::Entry},
        {"form_backup_system", Reach::Entry},
        {"form_restore_system_backup", Reach::Entry},
        {"form_restore_one_or_more_devices", Reach::Entry},
        {"form_replace_device", Reach::Entry},
        {"form_backup_viewer", Reach::Entry},
        {"form_backup_choose_on_application_startup", Reach::Entry},
        {"form_update_one_or_more_devices", Reach::Entry},
        {"form_update_multi_devices", Reach::Entry},
        {"form_copy_device_setting", Reach::Entry},
        {"form_login", Reach::Entry},
        {"form_NorvaPDFReport", Reach::Entry},
        {"form_report_filter", Reach::Entry},
        {"form_change_device_options_pdc_8107", Reach::OptionDialog},
        {"form_change_device_options_pdc_8102", Reach::OptionDialog},
        {"form_change_device_options_pdc_8109", Reach::OptionDialog},
        {"form_change_device_options_pdc_8101", Reach::OptionDialog},
        {"form_change_device_options_pdc_8106", Reach::OptionDialog},
        {"form_change_device_options_intercom", Reach::OptionDialog},
        {"form_change_device_options_io_module_8127", Reach::OptionDialog},
        {"form_change_device_options_ip_interface_8128", Reach::OptionDialog},
        {"form_change_device_options_audio_intercom", Reach::OptionDialog},
        {"form_change_device_options_intercom_8117", Reach::OptionDialog},
        {"form_change_device_options_intercom_8116", Reach::OptionDialog},
        {"Config8129CalibrationPage", Reach::InOptionDialog},
        {"Wizard__LinkSiteToNorvaCloud", Reach::MadeHere},
        {"Form_CascadeModeAdvanced__ChangeRingingTime", Reach::MadeHere},
        {"OptionDialogFrame", Reach::Frame},
        {"IntercomDialogFrame", Reach::Frame},
        {"VideoIntercomDialog", Reach::Frame},
        {"OutdoorPanelDialogFrame", Reach::Frame},
        {"CallButtonPanelDialog", Reach::Frame},
        {"CallButtonPanelDialogOf", Reach::Frame},
        {"KeypadPanelDialog", Reach::Frame},
        {"KeypadDialogOf", Reach::Frame},
        {"IntroPage", Reach::Frame},
        {"AutenticateUserPage", Reach::Frame},
        {"ManageConflictsPage", Reach::Frame},
        {"InsertSiteInfoPage", Reach::Frame},
        {"FinalPage", Reach::Frame},
    };
    // The table is built on the first call and returned by reference. That is why callers may take
    // cbegin() and cend() from two separate calls: both belong to the same container.
    return c;
}

// One simulated device of each model; their images and files feed the main window's table and
// the option dialogs.
struct SiteDevice
{
    // The key by which the option dialogs and the title table name a device. It must be spelled
    // alike in all three places, the trailing V of 8102V and 8106V included.
    const char* model;
    unsigned short modelId;
    // The same five codes are used in textsFit for its new devices: 0xBB, 0xAA, 0xDD, 0xCC and
    // 0xEE.
    unsigned char type;
    // Becomes the DeviceID of the record. The value 110 is also picked out by number in
    // walkMadeHere, so changing that row changes what the link wizard is offered.
    unsigned short id;
    const char* description;
};
// The position in this list is the common index of m_images, m_files, macOf and siteRecord. The
// 8113, for example, is at index 5, so its address ends in :15 and its IP is 192.168.1.15. Rows
// may be added, but a new model also needs an entry in optionDialogs, or its dialog is not walked.
const QVector<SiteDevice> Site{
    {"8107", 16, 0xBB, 100, "Main entrance"},   {"8102V", 18, 0xBB, 101, "Garage gate"},
    {"8109", 25, 0xBB, 102, "Side entrance"},   {"8101", 28, 0xBB, 103, "Pedestrian gate"},
    {"8106V", 26, 0xBB, 104, "Back gate"},      {"8113", 17, 0xAA, 110, "Flat 1"},
    {"8114", 19, 0xAA, 111, "Flat 2"},          {"8115", 21, 0xAA, 112, "Flat 3"},
    {"8117", 24, 0xAA, 113, "Flat 4"},          {"8116", 27, 0xAA, 114, "Flat 5"},
    {"8118", 22, 0xDD, 120, "Porter"},          {"8127", 20, 0xCC, 130, "Relays"},
    {"8128", 23, 0xEE, 140, "Two-wire bridge"},
};

// Addresses with the widest hex letters, as real ones may have.
QString macOf(int index)
{
    // The last part is a decimal number written where siteRecord reads hexadecimal: index 5 gives
    // "15", which is stored as the byte 0x15, that is 21. The address keeps its two-digit form up
    // to index 89.
    return QStringLiteral("DE:AD:BE:DC:DD:%1").arg(index + 10);
}

using ShowSlot =
    std::function<void(QDialog*, unsigned short, const QByteArray&, const QString&, const QByteArray&)>;

// Hides the concrete dialog class behind two functions, so that showOptionDialog can treat all
// models alike. A dialog handed to show must come from the make of the same case, because show
// casts it without checking.
struct OptionDialogCase
{
    QStringList models; // simulated models shown in it
    // Returns a dialog that the caller owns, although it also has a parent widget. The caller must
    // therefore delete it before the parent goes.
    std::function<QDialog*(QWidget*, widget_options_base*, NorvaDevices*)> make;
    ShowSlot show;
};

// Builds the case for a dialog whose show slot takes the device's id, its address as bytes and as
// text, and its settings image. Both lambdas are made for the same D, which is what makes the
// static_cast in the second one valid.
template <class D, class Slot> OptionDialogCase optionCase(const QStringList& models, Slot slot)
{
    return {models,
            [](QWidget* parent, widget_options_base* base, NorvaDevices* devices) -> QDialog* {
                auto* dialog = new D(parent, base);
                dialog->SetDevices(devices);
                return dialog;
            },
            [slot](QDialog* d, unsigned short id, const QByteArray& ip, const QString& ipText,
                   const QByteArray& image) { (static_cast<D*>(d)->*slot)(id, ip, ipText, image); }};
}

// One entry per dialog class, with the models shown in it. A model should stand in a single entry,
// since showOptionDialog looks the class up by model; one class may serve several, as the intercom
// dialog does for 8113, 8114 and 8115.
const QHash<QString, OptionDialogCase>& optionDialogs()
{
    using IpInterface = form_change_device_options_ip_interface_8128;
    static const QHash<QString, OptionDialogCase> c{
        {"form_change_device_options_pdc_8107",
         optionCase<form_change_device_options_pdc_8107>(
             {"8107"}, &form_change_device_options_pdc_8107::OnShow_Pdc_8107_OptionsForm)},
        {"form_change_device_options_pdc_8102",
         optionCase<form_change_device_options_pdc_8102>(
             {"8102V"}, &form_change_device_options_pdc_8102::OnShow_Pdc_8102_OptionsForm)},
        {"form_change_device_options_pdc_8109",
         optionCase<form_change_device_options_pdc_8109>(
             {"8109"}, &form_change_device_options_pdc_8109::OnShow_Pdc_8109_OptionsForm)},
        {"form_change_device_options_pdc_8101",
         optionCase<form_change_device_options_pdc_8101>(
             {"8101"}, &form_change_device_options_pdc_8101::OnShow_Pdc_8101_OptionsForm)},
        {"form_change_device_options_pdc_8106",
         optionCase<form_change_device_options_pdc_8106>(
             {"8106V"}, &form_change_device_options_pdc_8106::OnShow_Pdc_8106_OptionsForm)},
        {"form_change_device_options_intercom",
         optionCase<form_change_device_options_intercom>(
             {"8113", "8114", "8115"}, &form_change_device_options_intercom::OnShow_IntercomOptionsForm)},
        {"form_change_device_options_io_module_8127",
         optionCase<form_change_device_options_io_module_8127>(
             {"8127"}, &form_change_device_options_io_module_8127::OnShow_Module_8127_OptionsForm)},
        {"form_change_device_options_ip_interface_8128",
         {{"8128"},
          [](QWidget* parent, widget_options_base* base, NorvaDevices* devices) -> QDialog* {
              // Written out instead of using optionCase because this dialog's show slot takes one
              // more argument, a second address text between the device's address and its image.
              // Loopback is passed there.
              auto* dialog = new IpInterface(parent, base);
              dialog->SetDevices(devices);
              return dialog;
          },
          [](QDialog* d, unsigned short id, const QByteArray& ip, const QString& ipText,
             const QByteArray& image) {
              static_cast<IpInterface*>(d)->OnShow_Ip_Interface_8128_OptionsForm(
                  id, ip, ipText, QStringLiteral("127.0.0.1"), image);
          }}},
        {"form_change_device_options_audio_intercom",
         optionCase<form_change_device_options_audio_intercom>(
             {"8118"}, &form_change_device_options_audio_intercom::OnShow_AudioIntercom_OptionsForm)},
        {"form_change_device_options_intercom_8117",
         optionCase<form_change_device_options_intercom_8117>(
             {"8117"}, &form_change_device_options_intercom_8117::OnShow_Intercom_8117_OptionsForm)},
        {"form_change_device_options_intercom_8116",
         optionCase<form_change_device_options_intercom_8116>(
             {"8116"}, &form_change_device_options_intercom_8116::OnShow_Intercom_8116_OptionsForm)},
    };
    return c;
}

// The windows of the program's classes among `root` and its descendants.
QList<QWidget*> programWindows(QWidget* root)
{
    // The root comes first whatever its class is, and callers that want only the windows below it
    // skip it. Classes whose name starts with Q are left out, so Qt's own dialogs do not have to
    // be in the catalogue.
    QList<QWidget*> out{root};
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow() && (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w)) &&
            !QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1Char('Q')))
            out << w;
    }
    return out;
}

// The name comes from the meta-object, so a class without Q_OBJECT reports the name of its nearest
// base that has one.
QString className(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className());
}

// Children of `root` of class T on its own level: not below another tab widget or page stack,
// not in another window.
template <class T> QList<T*> onLevel(QWidget* root)
{
    // Searches breadth first and does not look inside a match. A tab widget below the root is not
    // entered, nor is a page stack, so what lies on their pages is left to the explore call made
    // for that page. The exception is a root that is itself a tab widget: its inner stack is
    // entered.
    QList<T*> out;
    QList<QWidget*> queue{root};
    while (!queue.isEmpty()) {
        QWidget* w = queue.takeFirst();
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            // Popups and dialogs are children too, but they are windows of their own and are
            // walked separately or not at all.
            if (!child || child->isWindow())
                continue;
            if (auto* t = qobject_cast<T*>(child))
                out << t;
            else if (!qobject_cast<QTabWidget*>(child) &&
                     !(qobject_cast<QStackedWidget*>(child) && !qobject_cast<QTabWidget*>(w)))
                queue << child;
        }
    }
    return out;
}

template <class T> QList<QPointer<T>> guarded(const QList<T*>& widgets)
{
    // Taken as a full copy before the first widget is clicked. A widget destroyed by a later click
    // then reads as null in the list instead of leaving a dangling pointer.
    return QList<QPointer<T>>(widgets.begin(), widgets.end());
}

// Visits windows, every tab of every tab widget (in turn, with real clicks), every page of the
// page stacks and every choice that shows other widgets, and keeps what does not fit.
class Walker
{
public:
    Walker(const QString& language, const QLocale& locale) : m_language(language), m_locale(locale) {}

    // Grows over the life of the walker and is read by textsFit after the last window, so that one
    // run reports all misfits and not just the first.
    QStringList problems;

    void visit(QWidget* window, const QString& dialog, const QString& state)
    {
        // Lets pending layout and show events take effect first; otherwise the sizes measured
        // would be those from before the last click.
        QCoreApplication::processEvents();
        // LUMAQ_TEXTFIT_SHOTS=<folder>: a picture of every state walked, for the eye.
        const QString shots = qEnvironmentVariable("LUMAQ_TEXTFIT_SHOTS");
        if (!shots.isEmpty()) {
            // Runs of other characters become one underscore: "Wizard_en-MainWindow-window > page
            // 2" is saved as Wizard_en-MainWindow-window_page_2.png. The folder has to exist
            // already, as the result of saving is not looked at.
            QString name = m_language + QLatin1Char('-') + dialog + QLatin1Char('-') + state;
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("_"));
            window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
        }
        for (const TextFit::Clip& c :
             TextFit::clippedTexts(window) + TextFit::foreignCalendars(window, m_locale)) {
            // The state is left out of the key on purpose: a header that is cut on all ten tabs of
            // a dialog is reported once, with the state in which it was first seen. The language
            // need not be in it, since a walker serves one language.
            const QString key = dialog + c.widget + c.text + c.why;
            if (m_seen.contains(key))
                continue;
            m_seen.insert(key);
            problems << QStringLiteral("%1 | %2 | %3 | %4: \"%5\" %6")
                            .arg(m_language, dialog, state, c.widget, QString(c.text).replace('\n', "\\n"),
                                 c.why);
        }
    }

    // Measures the whole window but looks for things to operate only below root, on its own level.
    // For a tab or stack page it calls itself with that page as the new root, so nested tabs are
    // reached and the state text grows with the path. Tab widgets, stacks, check boxes and
    // choosers are put back afterwards, so that the next step starts from the same picture.
    void explore(QWidget* window, QWidget* root, const QString& dialog, const QString& state)
    {
        visit(window, dialog, state);
        for (QTabWidget* tabs : onLevel<QTabWidget>(root)) {
            if (!tabs->isVisible())
                continue;
            // Kept so that the tab found open is open again when the loop ends; the stacks and
            // choosers further down are walked from that state.
            const int start = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                // Disabled and hidden tabs cannot be reached by a user and are passed over. So is
                // a tab the dialog refuses to open, which select reports by returning false.
                if (!tabs->isTabEnabled(i) || !tabs->tabBar()->isTabVisible(i) || !select(tabs, i))
                    continue;
                explore(window, tabs->widget(i), dialog,
                        state + QStringLiteral(" > ") + tabs->tabText(i).simplified());
            }
            select(tabs, start);
        }
        for (QStackedWidget* stack : onLevel<QStackedWidget>(root)) {
            // A tab widget keeps its pages in a stack of its own. Turning that stack directly
            // would change the page without the tab bar, and its pages have been walked through
            // the tabs already.
            if (!stack->isVisible() || qobject_cast<QTabWidget*>(stack->parentWidget()))
                continue;
            const int start = stack->currentIndex();
            for (int i = 0; i < stack->count(); ++i) {
                // Pages are turned by index, since nothing here tells which control of the dialog
                // would show them. This also reaches pages that the current device's settings
                // would leave hidden.
                stack->setCurrentIndex(i);
                explore(window, stack->widget(i), dialog, state + QStringLiteral(" > page %1").arg(i));
            }
            stack->setCurrentIndex(start);
        }
        // Choosers, boxes and radio buttons that show more (an action type's editor, an address-book
        // element's, the SIP client's fields): each choice in turn, visited when it shows other
        // widgets, then put back. An earlier choice may have replaced the widgets of a later one.
        for (const QPointer<QComboBox>& combo : guarded(onLevel<QComboBox>(root))) {
            if (combo)
                walkChoices(window, combo, dialog, state);
        }
        // Boxes that are already checked are skipped, because what they reveal was visible in the
        // first visit. The pointer is tested again after the click, as the click may make the
        // dialog replace its widgets.
        for (const QPointer<QCheckBox>& box : guarded(onLevel<QCheckBox>(root))) {
            if (!box || !box->isVisible() || !box->isEnabled() || box->isChecked())
                continue;
            const QSet<QWidget*> before = visibleWidgets(window);
            GuiTest::clickIndicator(box);
            // Two conditions for a visit: the dialog accepted the check, and the set of visible
            // widgets changed. A box that reveals nothing costs no further measurement.
            if (box && box->isChecked() && visibleWidgets(window) != before)
                visit(window, dialog, state + QStringLiteral(" > [x] ") + box->text());
            if (box && box->isChecked())
                GuiTest::clickIndicator(box);
        }
        for (const QPointer<QRadioButton>& radio : guarded(onLevel<QRadioButton>(root))) {
            if (!radio || !radio->isVisible() || !radio->isEnabled() || radio->isChecked())
                continue;
            // Remembers which button of the group was on. A radio button cannot be switched off by
            // clicking it again, so the way back is a click on the former one. If none was on,
            // there is nothing to return to and the choice stays.
            QPointer<QRadioButton> checked;
            for (QRadioButton* sibling :
                 radio->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (sibling->isChecked())
                    checked = sibling;
            }
            const QSet<QWidget*> before = visibleWidgets(window);
            GuiTest::clickIndicator(radio);
            if (radio && radio->isChecked() && visibleWidgets(window) != before)
                visit(window, dialog, state + QStringLiteral(" > (o) ") + radio->text());
            if (checked && !checked->isChecked())
                GuiTest::clickIndicator(checked);
        }
    }

    // Every item of a chooser in turn (an item the dialog refuses leaves the chooser as it was).
    void walkChoices(QWidget* window, QComboBox* combo, const QString& dialog, const QString& state)
    {
        // A chooser with fewer than two items has no other choice to offer.
        if (!combo->isVisible() || !combo->isEnabled() || combo->count() < 2)
            return;
        // Choosers of one size in one dialog show the same editors: one of them is enough.
        const QString key = dialog + QString::number(combo->parentWidget()->width()) + combo->objectName();
        // The key joins the dialog, the width of the chooser's parent and the object name. Two
        // choosers of one name in parents both 300 px wide count as one, while the same chooser in
        // a parent 200 px wide is walked again, because there its editors may not fit.
        if (m_walkedChoosers.contains(key))
            return;
        m_walkedChoosers.insert(key);
        const int start = combo->currentIndex();
        // Taken once, with the starting item chosen. Each row is compared with this state and not
        // with the row before it, so two neighbouring items that show the same editor are both
        // visited if that editor differs from the starting one.
        const QSet<QWidget*> before = visibleWidgets(window);
        for (int row = 0; row < combo->count(); ++row) {
            // Asks the model for the item's flags, as a chooser has no call of its own for a
            // disabled item. Disabled items are skipped because a user could not pick them.
            const QModelIndex item = combo->model()->index(row, combo->modelColumn());
            if (row == start || !(combo->model()->flags(item) & Qt::ItemIsEnabled))
                continue;
            combo->setCurrentIndex(row);
            // The index is read back because the dialog may have answered the change by setting
            // another item. The visit would then be filed under a choice that is not on screen.
            if (combo->currentIndex() == row && visibleWidgets(window) != before)
                visit(window, dialog, state + QStringLiteral(" > ") + combo->currentText());
        }
        combo->setCurrentIndex(start);
    }

private:
    // Gives the set of widgets on screen, after pending events have shown or hidden what a click
    // asked for. Callers compare two such sets by address and do not follow the pointers, so
    // widgets deleted in between do no harm.
    static QSet<QWidget*> visibleWidgets(QWidget* window)
    {
        QCoreApplication::processEvents();
        QSet<QWidget*> visible;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisible())
                visible.insert(w);
        }
        return visible;
    }

    // Opens a tab as a user would and tells whether it is open afterwards. The click is made only
    // if the middle of the tab lies within the bar, since a tab scrolled out of it has no point
    // there to click.
    static bool select(QTabWidget* tabs, int index)
    {
        QTabBar* bar = tabs->tabBar();
        const QRect tab = bar->tabRect(index);
        if (bar->rect().contains(tab.center()))
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, tab.center());
        if (tabs->currentIndex() != index)
            tabs->setCurrentIndex(index); // a tab scrolled out of the bar, or a refused one
        QCoreApplication::processEvents();
        return tabs->currentIndex() == index;
    }

    QString m_language;
    // The locale the program's calendars are expected to follow in this run; it does not influence
    // the measuring of other texts.
    QLocale m_locale;
    QSet<QString> m_seen;
    QSet<QString> m_walkedChoosers;
};

} // namespace

// Declared ahead because the test class returns them in unique pointers. Their definitions follow
// further down and must stay above the functions that create or destroy them, as deleting needs
// the complete type.
struct ShownOptionDialog;
struct StartedProgram;

// Every text of every window of the program fits its room, in English and in Italian: the main
// window, the dialogs the start-up makes, the option dialog of every model with a simulated
// device's settings, and the windows made on demand, each at its own size and with every tab,
// page and revealing choice (action types, the SIP client's box) shown in turn. The catalogue of window
// classes is checked against the sources and against what the start-up makes, so that no window is left out
// unnoticed.
class tst_textfit : public QObject
{
    Q_OBJECT
private slots:
    // Run by Qt Test before the first test. The images, the files and the site's backup that the
    // later tests read exist only after it, and if it fails the tests are not run.
    void initTestCase();
    void cleanupTestCase();
    void checkerFindsWhatDoesNotFit_data();
    void checkerFindsWhatDoesNotFit();
    void checkerFindsForeignCalendars_data();
    void checkerFindsForeignCalendars();
    void everyWindowClassIsWalked();
    void textsFit_data();
    void textsFit();
    void splashShowsItsWholeText_data();
    void splashShowsItsWholeText();
    void titlesAgreeWithHeaders_data();
    void titlesAgreeWithHeaders();

private:
    // Uses QVERIFY, as walkMadeHere does. A failed check there returns from the helper alone: the
    // row is marked as failed, but textsFit goes on with its next step.
    void walkOptionDialogs(Walker& walker, MainWindow* window);
    void walkMadeHere(Walker& walker, MainWindow* window);
    NorvaDevice siteRecord(int index) const;
    std::unique_ptr<ShownOptionDialog> showOptionDialog(const QString& model, QWidget* parent) const;
    std::unique_ptr<StartedProgram> startProgram(const QString& language, bool offline) const;

    // Holds the program folder, the instance lock and the site's backup file. It has to outlive
    // every started program.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DeviceSimProcess> m_sim;
    // Settings images of the site's devices, in the order of Site; m_files holds their files by
    // plain file name in the same order.
    QVector<QByteArray> m_images;
    QVector<QHash<QString, QByteArray>> m_files;
    QString m_sitePath; // a system backup of the site
};

void tst_textfit::initTestCase()
{
    // The folder is made first because the backup file written at the end of this function goes
    // into it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The simulator only lends its devices' settings and files: nothing is sent to it.
    m_sim = std::make_unique<DeviceSimProcess>();
    DeviceSimProcess::Options o;
    o.ftpPort = TestEnv::freeTcpPort();
    for (int i = 0; i < Site.size(); ++i)
        o.devices << DeviceSimProcess::device(QString::fromLatin1(Site[i].model), Site[i].id,
                                              DeviceSimProcess::newAddress(),
                                              {QStringLiteral("mac=") + macOf(i)});
    QVERIFY2(m_sim->start(o), qPrintable(m_sim->errorString()));
    // Copies what the tests need into memory. An empty image stops the run here, with the model's
    // name, since siteRecord reads the firmware version from fixed places in the image and would
    // go past its end.
    for (int i = 0; i < Site.size(); ++i) {
        m_images << m_sim->image(i);
        QVERIFY2(!m_images.last().isEmpty(), Site[i].model);
        QHash<QString, QByteArray> files;
        // Takes the files directly in the device's folder and not those of subfolders, because the
        // bare file name is the key under which they are served later.
        QDirIterator it(m_sim->deviceFolder(i) + QStringLiteral("/files"), QDir::Files);
        while (it.hasNext()) {
            it.next();
            files.insert(it.fileName(), m_sim->file(i, it.fileName()));
        }
        m_files << files;
    }
    // The simulator can go now: from here on the tests work from the copies, so no simulated
    // device is running while the program is.
    m_sim.reset();
    // One record per device, with the MAC address that siteRecord will give it. The number of
    // records matters too: textsFit waits until a dialog lists exactly Site.size() rows from this
    // file.
    QList<SbkFixture::Record> records;
    for (int i = 0; i < Site.size(); ++i)
        records << SbkFixture::record(macOf(i), m_images.at(i), QByteArray(), QByteArray());
    m_sitePath = m_dir->filePath(QStringLiteral("site.sbk"));
    QFile site(m_sitePath);
    QVERIFY(site.open(QIODevice::WriteOnly));
    QVERIFY(site.write(SbkFixture::file(records)) > 0);
}

void tst_textfit::cleanupTestCase()
{
    m_dir.reset();
}

// The measure itself, on small windows of plain widgets: what is cut shows, what fits or is
// folded away on purpose does not.
enum class FitCase
{
    // Most cases come in pairs, one too tight and one with room, so that a checker that reports
    // everything fails just as one that reports nothing does.
    WideLabel,
    NarrowLabel,
    LabelPastItsParent,
    LabelFoldedAway,
    LabelInScrollArea,
    ElidedLabel,
    NarrowButton,
    NarrowCheckBox,
    NarrowGroupTitle,
    NarrowTab,
    WideTab,
    ButtonUnderList,
    ButtonBesideList,
    CaptionOnBar,
    NarrowTableColumn,
    WideTableColumn,
    NarrowCalendar,
    WideCalendar,
    NarrowTimeBox,
    WideTimeBox,
    NarrowCombo,
    WideCombo,
    TitleUnderCombo,
    TitleAboveCombo,
    LabelAtWindowEdge,
    LabelWithMargin,
    RichTitleAtWindowEdge,
    RichTitleWithMargin,
};
// Lets a FitCase be stored in a column of test data and fetched from it.
Q_DECLARE_METATYPE(FitCase)

void tst_textfit::checkerFindsWhatDoesNotFit_data()
{
    QTest::addColumn<FitCase>("fitCase");
    // The expected reports, each a class name followed by the path of object names: "QLabel
    // caption" lies directly in the window, "QLabel box/caption" inside the group box. An empty
    // list means that nothing may be reported.
    QTest::addColumn<QStringList>("clipped");
    QTest::newRow("label with room") << FitCase::WideLabel << QStringList{};
    QTest::newRow("narrow label") << FitCase::NarrowLabel << QStringList{"QLabel caption"};
    QTest::newRow("label past its parent")
        << FitCase::LabelPastItsParent << QStringList{"QLabel box/caption"};
    QTest::newRow("label below a folded group") << FitCase::LabelFoldedAway << QStringList{};
    QTest::newRow("label scrolled out of view") << FitCase::LabelInScrollArea << QStringList{};
    QTest::newRow("elided label") << FitCase::ElidedLabel << QStringList{"QLabel caption"};
    QTest::newRow("narrow button") << FitCase::NarrowButton << QStringList{"QPushButton apply"};
    QTest::newRow("narrow check box") << FitCase::NarrowCheckBox << QStringList{"QCheckBox box/registration"};
    QTest::newRow("narrow group title") << FitCase::NarrowGroupTitle << QStringList{"QGroupBox box"};
    QTest::newRow("narrow tab") << FitCase::NarrowTab << QStringList{"QTabBar tabs"};
    QTest::newRow("tab with room") << FitCase::WideTab << QStringList{};
    QTest::newRow("button under a list") << FitCase::ButtonUnderList << QStringList{"QPushButton box/add"};
    QTest::newRow("button beside a list") << FitCase::ButtonBesideList << QStringList{};
    QTest::newRow("caption on a progress bar") << FitCase::CaptionOnBar << QStringList{};
    QTest::newRow("narrow table column") << FitCase::NarrowTableColumn << QStringList{"QTableWidget table"};
    QTest::newRow("table column with room") << FitCase::WideTableColumn << QStringList{};
    QTest::newRow("narrow calendar") << FitCase::NarrowCalendar << QStringList{"QCalendarView calendar"};
    QTest::newRow("calendar with room") << FitCase::WideCalendar << QStringList{};
    QTest::newRow("narrow time box") << FitCase::NarrowTimeBox << QStringList{"QTimeEdit time"};
    QTest::newRow("time box with room") << FitCase::WideTimeBox << QStringList{};
    QTest::newRow("narrow combo box") << FitCase::NarrowCombo << QStringList{"QComboBox box/size"};
    QTest::newRow("combo box with room") << FitCase::WideCombo << QStringList{};
    QTest::newRow("group title under a combo box")
        << FitCase::TitleUnderCombo << QStringList{"QGroupBox box"};
    QTest::newRow("group title above a combo box") << FitCase::TitleAboveCombo << QStringList{};
    QTest::newRow("title at the window's edges")
        << FitCase::LabelAtWindowEdge << QStringList{"QLabel caption"};
    QTest::newRow("title with a margin") << FitCase::LabelWithMargin << QStringList{};
    QTest::newRow("centred rich title at the window's edges")
        << FitCase::RichTitleAtWindowEdge << QStringList{"QLabel caption"};
    QTest::newRow("centred rich title with a margin") << FitCase::RichTitleWithMargin << QStringList{};
}

// Builds one small window per case, shows it and compares the checker's list with the expected
// one. The empty group box is there in all cases, as parent for some and as an untitled neighbour
// for the others.
void tst_textfit::checkerFindsWhatDoesNotFit()
{
    QFETCH(FitCase, fitCase);
    QFETCH(QStringList, clipped);
    QWidget window;
    window.resize(400, 200);
    auto* box = new QGroupBox(&window);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(10, 10, 380, 180);
    auto label = [](QWidget* parent, const QString& text, const QRect& geometry) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QStringLiteral("caption"));
        l->setGeometry(geometry);
        return l;
    };
    const QString caption = QStringLiteral("DEVICE DESCRIPTION:");
    switch (fitCase) {
    case FitCase::WideLabel:
        label(&window, caption, {10, 10, 300, 20});
        break;
    case FitCase::NarrowLabel:
        label(&window, caption, {10, 10, 40, 20});
        break;
    case FitCase::LabelPastItsParent:
        // The label is wide enough for its text, but it starts at 330 and is 200 wide, so it would
        // end at 530 in a box of 380. The cut comes from the parent, not from the label.
        label(box, caption, {330, 20, 200, 20});
        break;
    case FitCase::LabelFoldedAway:
        // The label starts at 60 in a box now 40 high, so none of it shows. This is how a folded
        // group looks, and it must not count as cut.
        box->setFixedHeight(40);
        label(box, caption, {10, 60, 300, 20});
        break;
    case FitCase::LabelInScrollArea: {
        // The view is 60 px high and the label lies 300 px down in the content. It is out of sight
        // but can be scrolled to, so it has to pass.
        auto* area = new QScrollArea(&window);
        area->setGeometry(10, 10, 200, 60);
        auto* content = new QWidget;
        content->resize(400, 400);
        label(content, caption, {10, 300, 300, 20});
        area->setWidget(content);
        break;
    }
    case FitCase::ElidedLabel:
        // The label has ample room. What gives it away is the ellipsis at its end: the text was
        // shortened before it was set, so measuring the width alone would find nothing.
        label(&window, QStringLiteral("DEVICE DESCR") + QChar(0x2026), {10, 10, 300, 20});
        break;
    case FitCase::NarrowButton: {
        auto* b = new QPushButton(QStringLiteral("Apply All Changes"), &window);
        b->setObjectName(QStringLiteral("apply"));
        b->setGeometry(10, 10, 60, 40);
        break;
    }
    case FitCase::NarrowCheckBox: {
        auto* c = new QCheckBox(QStringLiteral("SIP Registration"), box);
        c->setObjectName(QStringLiteral("registration"));
        c->setGeometry(10, 30, 60, 20);
        break;
    }
    case FitCase::NarrowGroupTitle:
        box->setTitle(QStringLiteral("KEEP ALIVE SETTINGS"));
        box->setFixedWidth(50);
        break;
    case FitCase::NarrowTab:
    case FitCase::WideTab: {
        auto* tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("tabs"));
        tabs->setGeometry(10, 10, 380, 180);
        tabs->setStyleSheet(
            QStringLiteral("QTabBar::tab { width: %1px; }").arg(fitCase == FitCase::NarrowTab ? 40 : 300));
        tabs->addTab(new QWidget, QStringLiteral("ADDRESS BOOKS"));
        break;
    }
    case FitCase::ButtonUnderList:
    case FitCase::ButtonBesideList: {
        // The button covers 82 to 107 across. With the list at 100 its last 8 px are hidden, with
        // the list at 112 there are 4 px between them. The list must be created after the button,
        // because later siblings are stacked on top.
        auto* add = new QPushButton(QStringLiteral(">"), box);
        add->setObjectName(QStringLiteral("add"));
        add->setGeometry(82, 45, 26, 22);
        auto* selected = new QListWidget(box);
        selected->setObjectName(QStringLiteral("selected"));
        selected->setGeometry(fitCase == FitCase::ButtonUnderList ? 100 : 112, 32, 70, 80);
        break;
    }
    case FitCase::CaptionOnBar: {
        // The caption overlaps the bar completely, but the bar's format is empty, so no two texts
        // meet. Created after the bar, the label lies above it.
        auto* bar = new QProgressBar(&window);
        bar->setGeometry(10, 10, 221, 21);
        bar->setFormat(QString());
        label(&window, QStringLiteral("Discovering..."), {20, 10, 150, 21});
        break;
    }
    case FitCase::NarrowTableColumn:
    case FitCase::WideTableColumn: {
        auto* table = new QTableWidget(1, 1, &window);
        table->setObjectName(QStringLiteral("table"));
        table->setGeometry(10, 10, 380, 180);
        table->setHorizontalHeaderLabels({QStringLiteral("MAC")});
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("02:00:00:00:27:10")));
        table->setColumnWidth(0, fitCase == FitCase::NarrowTableColumn ? 60 : 300);
        break;
    }
    case FitCase::NarrowCalendar:
    case FitCase::WideCalendar: {
        auto* calendar = new QCalendarWidget(&window);
        calendar->setObjectName(QStringLiteral("calendar"));
        // A fixed locale keeps the month and day names the same on any machine, and with them the
        // width they need.
        calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        calendar->setSelectedDate(QDate(2026, 12, 18));
        // The window has to grow as well: in its usual 400 px the calendar of 780 would be cut by
        // the window, and the case with room would fail for the wrong reason.
        window.resize(800, 400);
        calendar->setGeometry(10, 10, fitCase == FitCase::NarrowCalendar ? 150 : 780, 300);
        break;
    }
    case FitCase::NarrowTimeBox:
    case FitCase::WideTimeBox: {
        auto* time = new QTimeEdit(QTime(22, 41, 58), &window);
        time->setObjectName(QStringLiteral("time"));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        time->setGeometry(10, 10, fitCase == FitCase::NarrowTimeBox ? 50 : 200, 22);
        break;
    }
    case FitCase::NarrowCombo:
    case FitCase::WideCombo: {
        // The second item is the wider one: every item counts, not only the current one.
        auto* combo = new QComboBox(box);
        combo->setObjectName(QStringLiteral("size"));
        combo->addItems({QStringLiteral("SMALL"), QStringLiteral("MEDIUM")});
        combo->setGeometry(10, 30, fitCase == FitCase::NarrowCombo ? 60 : 200, 20);
        break;
    }
    case FitCase::TitleUnderCombo:
    case FitCase::TitleAboveCombo: {
        // The combo box inside a placeholder, as an action slot sits in its group.
        box->setTitle(QStringLiteral("OUTGOING CALL (SELECT AN OPTION)"));
        // The group paints its title along its top edge and its children paint over it. With the
        // slot at 2 the combo box covers 12 to 33 in the group and reaches into the title; with
        // the slot at 20 it starts at 30, below it.
        auto* slot = new QWidget(box);
        slot->setGeometry(10, fitCase == FitCase::TitleUnderCombo ? 2 : 20, 300, 81);
        auto* combo = new QComboBox(slot);
        combo->addItem(QStringLiteral("COMMON (NORVA)"));
        combo->setGeometry(10, 10, 261, 22);
        break;
    }
    case FitCase::LabelAtWindowEdge:
    case FitCase::LabelWithMargin: {
        // A centred title as wide as the window, as the backup dialog's: its text is as wide as
        // the window less 2 px, or less 20 px.
        auto* title = label(&window, caption, {0, 10, 400, 20});
        title->setAlignment(Qt::AlignCenter);
        title->setMinimumWidth(0);
        // The window is sized from the measured text, so the margin does not depend on the font: 2
        // px more leave 1 px on either side of the centred text, 20 px more leave 10.
        const int text = title->fontMetrics().horizontalAdvance(caption);
        window.resize(text + (fitCase == FitCase::LabelAtWindowEdge ? 2 : 20), 200);
        title->resize(window.width(), 20);
        box->hide();
        break;
    }
    case FitCase::RichTitleAtWindowEdge:
    case FitCase::RichTitleWithMargin: {
        // Centred by its paragraph, not by the label, as the backup dialog's titles.
        auto* title =
            label(&window, QStringLiteral("<p align=\"center\">%1</p>").arg(caption), {0, 10, 400, 20});
        // Measured on the plain caption, as the paragraph's markup takes no room on screen.
        const int text = title->fontMetrics().horizontalAdvance(caption);
        window.resize(text + (fitCase == FitCase::RichTitleAtWindowEdge ? 2 : 20), 200);
        title->resize(window.width(), 20);
        box->hide();
        break;
    }
    }
    // The window is shown only when all geometry is set. Widgets added to it before this are shown
    // along with it, whereas a child added to a visible window would stay hidden.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList found;
    QStringList details;
    for (const TextFit::Clip& c : TextFit::clippedTexts(&window)) {
        found << c.widget;
        details << c.widget + QStringLiteral(": \"") + c.text + QStringLiteral("\" ") + c.why;
    }
    // A widget with several cut texts, such as a calendar with its day names, counts once. The
    // lists are then compared as a whole, so a report too many fails the case as surely as a
    // missing one.
    found.removeDuplicates();
    QVERIFY2(found == clipped, qPrintable(details.join(QStringLiteral("; "))));
}

// A calendar is checked for the language of its month and day names.
void tst_textfit::checkerFindsForeignCalendars_data()
{
    QTest::addColumn<QLocale>("calendarLocale");
    QTest::addColumn<QLocale>("programLocale");
    QTest::addColumn<QStringList>("found");
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("English in Italian") << english << italian << QStringList{"QCalendarWidget calendar"};
    QTest::newRow("Italian in Italian") << italian << italian << QStringList{};
    QTest::newRow("Italian in English") << italian << english << QStringList{"QCalendarWidget calendar"};
    QTest::newRow("English in English") << english << english << QStringList{};
}

// Sets the calendar's locale by hand and passes the program's separately, so that all four
// combinations can be tried whatever the machine's own language is.
void tst_textfit::checkerFindsForeignCalendars()
{
    QFETCH(QLocale, calendarLocale);
    QFETCH(QLocale, programLocale);
    QFETCH(QStringList, found);
    QWidget window;
    auto* calendar = new QCalendarWidget(&window);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setLocale(calendarLocale);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList names;
    for (const TextFit::Clip& c : TextFit::foreignCalendars(&window, programLocale))
        names << c.widget;
    // Duplicates are not removed here: a foreign calendar must be reported exactly once, not once
    // for each name in it.
    QCOMPARE(names, found);
}

// Every class of the sources that is a window (a dialog, wizard, wizard page or main window, by
// its bases) is in the walk's catalogue, and the catalogue names no class that is gone.
void tst_textfit::everyWindowClassIsWalked()
{
    // Maps a class to its first public base, read from the text of the headers. A class name
    // declared in two headers keeps the base read last.
    QHash<QString, QString> baseOf;
    // Matches both "class A : public B" and "class A final : public B". The base is read up to the
    // first character that cannot be in a name, so a template base such as KeypadDialogOf<X> is
    // entered as KeypadDialogOf and the chain can be followed through it.
    const QRegularExpression declaration(
        QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)"));
    // Headers outside these folders are not seen, so a new source folder with windows in it has to
    // be added here.
    for (const char* folder : {"app", "forms", "panels", "backup", "copy", "cloud", "report", "maintenance",
                               "network", "registry", "devicemodel", "platform"}) {
        QDirIterator it(TestEnv::sourceDir() + QLatin1Char('/') + QLatin1String(folder), {"*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile header(it.next());
            QVERIFY(header.open(QIODevice::ReadOnly));
            auto matches = declaration.globalMatch(QString::fromUtf8(header.readAll()));
            while (matches.hasNext()) {
                const QRegularExpressionMatch m = matches.next();
                baseOf.insert(m.captured(1), m.captured(2));
            }
        }
    }
    const QSet<QString> windowBases{"QDialog", "QWizard", "QWizardPage", "QMainWindow"};
    QStringList windows;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        QString base = it.value();
        // Climbs from base to base while the base is itself declared in the headers. With A on B
        // and B on QDialog, A starts at B, moves to QDialog and stops, as no header here declares
        // that. The limit of ten steps ends the climb should two classes seem to derive from each
        // other.
        for (int depth = 0; depth < 10 && baseOf.contains(base); ++depth)
            base = baseOf.value(base);
        if (windowBases.contains(base))
            windows << it.key();
    }
    windows.sort();
    // Guards against a search that read few or no headers: without it, an empty list of windows
    // would have no unknown class in it.
    QVERIFY(windows.size() > 30);
    QStringList unknown;
    for (const QString& w : windows) {
        if (!catalogue().contains(w))
            unknown << w;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable("windows the walk does not know: " + unknown.join(", ")));
    // The opposite direction: a class that was renamed or removed, frames included, may not linger
    // in the catalogue.
    QStringList gone;
    for (auto it = catalogue().cbegin(); it != catalogue().cend(); ++it) {
        if (!windows.contains(it.key()))
            gone << it.key();
    }
    QVERIFY2(gone.isEmpty(), qPrintable("classes of the walk not in the sources: " + gone.join(", ")));
}

void tst_textfit::textsFit_data()
{
    // The same string is written to language.ini, compared with what the program reports and used
    // to name the translation.
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("offline");
    QTest::newRow("English") << QStringLiteral("Wizard_en") << false;
    QTest::newRow("Italian") << QStringLiteral("Wizard_it") << false;
    // Offline, buttons and the table's commands carry other texts.
    QTest::newRow("English, offline") << QStringLiteral("Wizard_en") << true;
    QTest::newRow("Italian, offline") << QStringLiteral("Wizard_it") << true;
}

// The program as it starts in `language`, its table filled by no network: a failed start leaves
// `entry` empty and says why in `error`.
struct StartedProgram
{
    ScriptedPrompts prompts;
    ShellTest::FakeArpCache arp{true};
    ShellTest::FixedCards cards{{ShellTest::card(QStringLiteral("eth0"), TestEnv::uniqueLoopbackAddress(),
                                                 QStringLiteral("255.0.0.0"))}};
    std::unique_ptr<ProgramEntry> entry;
    QString error;
};

// Prepares the folder and the settings, starts the program and checks that it came up in the
// language asked for. The result itself is never null; callers must look at entry before they use
// it, and at error if it is empty.
std::unique_ptr<StartedProgram> tst_textfit::startProgram(const QString& language, bool offline) const
{
    auto program = std::make_unique<StartedProgram>();
    // Moves the result out, so it has to be the last thing done before returning: afterwards
    // program is empty.
    auto fail = [&program](const QString& why) {
        program->entry.reset();
        program->error = why;
        return std::move(program);
    };
    if (!ShellTest::prepareProgramFolder(m_dir->path()) ||
        !AppSettings().SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED),
                                offline ? QStringLiteral("1") : QStringLiteral("0")))
        return fail(QStringLiteral("the program folder could not be prepared"));
    {
        // The settings object lives in a block of its own because it writes its file at the latest
        // when it is destroyed. The language has to be on disk before the program starts and reads
        // it.
        QSettings settings(ProgramFolder::filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("CURRENT_LANG"), language);
    }
    ProgramEntry::Options options;
    // The lock is taken in the test's own folder, so a copy of the program running elsewhere on
    // the machine does not stop this one.
    options.instanceLockFolder = m_dir->path();
    program->entry = std::make_unique<ProgramEntry>(options);
    // A value means that the program wants to end at once with that status, as when it is already
    // running; no value means that it is up.
    if (program->entry->start({QStringLiteral("lumaq-revura")}).has_value())
        return fail(QStringLiteral("the program did not start"));
    // Without this check a missing translation would go unnoticed: the Italian row would measure
    // English texts and pass.
    if (program->entry->language() != language || !program->entry->programTranslationInstalled())
        return fail(QStringLiteral("the program did not take its language"));
    // Nothing of this test goes to a network; were anything sent, it would stay on loopback.
    program->entry->objects().socket->setBroadcastTarget(QStringLiteral("127.0.0.1"));
    program->entry->objects().socket->setDevicePort(TestEnv::freeUdpPort());
    return program;
}

// The order matters: the program is started and its windows compared with the catalogue, the table
// is filled, and then the main window, the start-up's dialogs, the option dialogs and the windows
// made on demand are walked. The discovery comes last because it lets go of the devices in the
// table.
void tst_textfit::textsFit()
{
    QFETCH(QString, language);
    QFETCH(bool, offline);
    const std::unique_ptr<StartedProgram> program = startProgram(language, offline);
    QVERIFY2(program->entry, qPrintable(program->error));
    ProgramEntry& entry = *program->entry;
    MainWindow* window = entry.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The windows the start-up made are all known to the walk, and each one it expects is there.
    QMap<QString, QWidget*> made;
    for (QWidget* w : programWindows(window)) {
        const QString name = className(w);
        QVERIFY2(catalogue().contains(name), qPrintable("a window the walk does not know: " + name));
        // Keyed by class, so two windows of one class leave a single entry. The map is sorted,
        // which keeps the order of the walk the same from run to run.
        made.insert(name, w);
    }
    for (auto it = catalogue().cbegin(); it != catalogue().cend(); ++it) {
        if (it.value() == Reach::Entry || it.value() == Reach::OptionDialog)
            QVERIFY2(made.contains(it.key()), qPrintable("the start-up did not make " + it.key()));
    }

    // The table as a discovery of the site leaves it, with a new device of every kind.
    for (int i = 0; i < Site.size(); ++i)
        entry.devices()->AddOrReplaceDevice(siteRecord(i));
    const unsigned char kinds[] = {0xBB, 0xAA, 0xDD, 0xCC, 0xEE};
    for (int k = 0; k < 5; ++k) {
        NorvaDevice fresh;
        // The fifth byte is 0xEE where the site's devices have 0xDD, and the last runs from 0xD0
        // to 0xD4. No new device can therefore replace one of the site or another new one by its
        // address, though all five share the ID 65535.
        const unsigned char mac[6] = {0xDE, 0xAD, 0xBE, 0xDC, 0xEE, static_cast<unsigned char>(0xD0 + k)};
        std::copy(mac, mac + 6, fresh.MacAddress);
        fresh.MacAddress_Str = NorvaDevices::ConvertMacAddressToString(mac);
        fresh.DeviceID = 65535;
        fresh.TypeOfDevice = kinds[k];
        entry.devices()->AddOrReplaceDevice(fresh);
    }
    // Called once, after all the devices are in, so that the table shows the complete site when
    // the walk measures it.
    window->UpdateFormDeviceTableAfterDeviceDiscovery(0);

    Walker walker(language + (offline ? QStringLiteral(" offline") : QString()),
                  QLocale(language == QLatin1String("Wizard_it") ? QLocale::Italian : QLocale::English));
    walker.explore(window, window, QStringLiteral("MainWindow"), QStringLiteral("window"));
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        // The main window has just been walked. The option dialogs that the start-up made are
        // passed over because walkOptionDialogs shows fresh ones with a device's data.
        if (catalogue().value(it.key()) != Reach::Entry || it.value() == window)
            continue;
        QWidget* dialog = it.value();
        // Shown without a modal loop, so that control comes back here and the walk can go on.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        walker.explore(dialog, dialog, it.key(), QStringLiteral("shown"));
        // A dialog that lists the devices of a backup file: once more with the site's file read.
        auto* select = dialog->findChild<QPushButton*>(QStringLiteral("pbSelectFile"));
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("table"));
        if (!table)
            table = dialog->findChild<QTableWidget*>(QStringLiteral("tableBackup")); // the replace dialog's
        if (select && table) {
            // The answer is laid ready before the click, since the click is what makes the dialog
            // ask for a file.
            program->prompts.answerFile(m_sitePath);
            QTest::mouseClick(select, Qt::LeftButton);
            // Reading may take a while, so the walk waits for one row per record, 13 for the
            // present site. Walking earlier would measure a half-filled table.
            QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), Site.size(), 20000);
            // The dialog keeps its name for the second walk, so texts already reported are not
            // repeated and choosers already walked at that width are skipped. What is new is the
            // filled table and whatever it brings on screen.
            walker.explore(dialog, dialog, it.key(), QStringLiteral("site.sbk read"));
        }
        dialog->hide();
    }
    walkOptionDialogs(walker, window);
    walkMadeHere(walker, window);

    // The main window while a discovery runs (it answers nobody: the devices are on no network).
    if (!offline) {
        auto* discover = window->findChild<QPushButton*>(QStringLiteral("btnDiscoveryNorvaDevices"));
        auto* bar = window->findChild<QProgressBar*>(QStringLiteral("progBarDiscovery"));
        QVERIFY(discover && bar && discover->isEnabled());
        // The devices of the table are held: the first click lets them go, the next discovers.
        QTest::mouseClick(discover, Qt::LeftButton);
        // If the progress bar has not appeared within two seconds, the first click only released
        // the devices. The button is then awaited and clicked again, which starts the discovery.
        if (!QTest::qWaitFor([bar] { return bar->isVisible(); }, 2000)) {
            QTRY_VERIFY_WITH_TIMEOUT(discover->isEnabled(), 60000);
            QTest::mouseClick(discover, Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 5000);
        // Measured with visit and not with explore: only the picture during the discovery is
        // wanted, and clicking through tabs could outlast it.
        walker.visit(window, QStringLiteral("MainWindow"), QStringLiteral("discovering"));
        // Waits for the discovery to end, so that the program is not taken down in the middle of
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(discover->isEnabled(), 60000);
    }

    // On the standard error: the test log stops taking messages after a few thousand.
    for (const QString& p : walker.problems)
        std::fprintf(stderr, "DOES NOT FIT: %s\n", qPrintable(p));
    QVERIFY2(walker.problems.isEmpty(),
             qPrintable(QStringLiteral("%1 texts do not fit (listed above)").arg(walker.problems.size())));
}

// The splash screen shows its whole text, down to the last line, in both languages: painted
// unclipped on the same picture, it gives the same picture.
void tst_textfit::splashShowsItsWholeText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("English") << QStringLiteral("Wizard_en") << QStringLiteral("Initialization..");
    QTest::newRow("Italian") << QStringLiteral("Wizard_it") << QStringLiteral("Inizializzazione..");
}

// Checks the text twice: by measure, that it fits the rectangle, and by picture, that the splash
// shown by the program has the same pixels as one painted here without clipping.
void tst_textfit::splashShowsItsWholeText()
{
    QFETCH(QString, language);
    QFETCH(QString, lastLine);
    const std::unique_ptr<StartedProgram> program = startProgram(language, false);
    QVERIFY2(program->entry, qPrintable(program->error));
    QSplashScreen* splash = program->entry->splashScreen();
    QVERIFY(splash);
    const QString text = ProgramEntry::splashText();
    // Makes sure that the whole translated text is being measured. A text that lost its last line
    // would fit all the better and prove nothing.
    QCOMPARE(text.section(QLatin1Char('\n'), -1), lastLine);
    const QRect room = ProgramEntry::splashTextRect();
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    // The rectangle needed is found with the same wrapping as the painting. Lines beyond the room
    // make it grow past the lower edge, and contains then fails.
    const QRect needed = QFontMetrics(ProgramEntry::splashFont()).boundingRect(room, flags, text);
    QVERIFY2(room.contains(needed),
             qPrintable(QStringLiteral("the text needs %1 x %2 px from %3,%4, has %5 x %6")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(needed.x())
                            .arg(needed.y())
                            .arg(room.width())
                            .arg(room.height())));
    QPixmap whole(QStringLiteral(":/images/icon/norva-lumaq-wizard-splash.png"));
    QVERIFY(!whole.isNull());
    {
        QPainter painter(&whole);
        // Font, colour, rectangle and flags must equal those the program paints with, or the
        // pictures differ although nothing is cut. The single intended difference is TextDontClip.
        painter.setFont(ProgramEntry::splashFont());
        painter.setPen(QColor(142, 142, 142));
        painter.drawText(room, flags | Qt::TextDontClip, text);
    }
    // Both are brought to one pixel format first, so that the comparison is about the picture and
    // not about how it is stored.
    QCOMPARE(splash->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             whole.toImage().convertToFormat(QImage::Format_ARGB32));
}

// A model's option dialog as the program shows it for a simulated device: the network manager's
// double answers its file reads with the device's files.
struct ShownOptionDialog
{
    // The dialog holds pointers to the devices and the base panel, so both must outlive it.
    // Members are destroyed from the last to the first, which is why the dialog stands at the end.
    NorvaDevices devices;
    widget_options_base base;
    NetworkManagerDouble net;
    std::unique_ptr<QDialog> dialog; // goes first: it gives the base panel back
};

// Finds the model in Site and its dialog class, makes the dialog, connects it to the double and
// shows it. Returns null for an unknown model, a connection that fails or a dialog that does not
// appear. The caller owns the result and must drop it before the parent.
std::unique_ptr<ShownOptionDialog> tst_textfit::showOptionDialog(const QString& model, QWidget* parent) const
{
    int index = 0;
    while (index < Site.size() && QLatin1String(Site[index].model) != model)
        ++index;
    QString dialogClass;
    for (auto it = optionDialogs().cbegin(); it != optionDialogs().cend(); ++it) {
        if (it.value().models.contains(model))
            dialogClass = it.key();
    }
    if (index == Site.size() || dialogClass.isEmpty())
        return nullptr;
    const OptionDialogCase& c = optionDialogs()[dialogClass];
    const NorvaDevice record = siteRecord(index);
    auto shown = std::make_unique<ShownOptionDialog>();
    shown->devices.AddOrReplaceDevice(record);
    // The double is given its files, and connected below, before the dialog is shown: the show
    // slot may ask for a file straight away, and a request made earlier would go unanswered.
    shown->net.answerFileReads = true;
    shown->net.deviceFiles = m_files.at(index);
    shown->dialog.reset(c.make(parent, &shown->base, &shown->devices));
    // SIGNAL() puts one code character in front of the signature. connect needs it, while the
    // meta-object's lookup does not, hence read + 1 in the next statement.
    const char* read = SIGNAL(ReadFileFromDevice(unsigned short, QString, bool, unsigned char));
    // A dialog without this signal reads no files and is shown unconnected. One that has it needs
    // both directions, the request to the double and the answer back, and a failure of either
    // gives null.
    if (shown->dialog->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(read + 1)) >= 0 &&
        (!QObject::connect(shown->dialog.get(), read, &shown->net,
                           SLOT(OnReadFileFromDevice(unsigned short, QString, bool, unsigned char))) ||
         !QObject::connect(
             &shown->net, SIGNAL(FileReadedFromDevice(unsigned short, QString, bool, QByteArray)),
             shown->dialog.get(), SLOT(OnFileReadedFromDevice(unsigned short, QString, bool, QByteArray)))))
        return nullptr;
    const QByteArray ip = NetworkManagerDouble::ipBytes(record.IpAddress[0], record.IpAddress[1],
                                                        record.IpAddress[2], record.IpAddress[3]);
    c.show(shown->dialog.get(), record.DeviceID, ip, record.IpAddress_Str, record.EepromMap);
    if (!QTest::qWaitForWindowExposed(shown->dialog.get()))
        return nullptr;
    return shown;
}

// Each model's dialog, then the windows of its own (the 8128's calibration call).
void tst_textfit::walkOptionDialogs(Walker& walker, MainWindow* window)
{
    // A hash gives its keys in no fixed order. Sorting them keeps the walk and its list of
    // problems comparable between runs.
    QStringList classes = optionDialogs().keys();
    classes.sort();
    for (const QString& dialogClass : classes) {
        for (const QString& model : optionDialogs()[dialogClass].models) {
            // Lives for one turn of the loop, so one model's dialog is gone before the next one is
            // made.
            const std::unique_ptr<ShownOptionDialog> shown = showOptionDialog(model, window);
            QVERIFY2(shown, qPrintable("the dialog of the " + model + " did not show"));
            QDialog* dialog = shown->dialog.get();
            // The model is part of the name, so the walker's memory of reported texts and walked
            // choosers starts afresh for it. Otherwise the 8114 and 8115 would be passed over in
            // good part after the 8113, whose dialog they share.
            const QString name = dialogClass + QLatin1Char(' ') + model;
            walker.explore(dialog, dialog, name, QStringLiteral("shown"));
            for (QWidget* own : programWindows(dialog)) {
                if (own == dialog)
                    continue;
                // A class missing from the catalogue comes out as Frame, which is neither of the
                // two kinds accepted below, so it fails the check with its name.
                const Reach reach = catalogue().value(className(own), Reach::Frame);
                // A window of a class the start-up also makes (the cloud panel's login box) was walked there.
                if (reach == Reach::Entry)
                    continue;
                QVERIFY2(reach == Reach::InOptionDialog,
                         qPrintable("a window the walk does not know: " + className(own)));
                own->show();
                QVERIFY(QTest::qWaitForWindowExposed(own));
                walker.explore(own, own, name + QLatin1Char(' ') + className(own), QStringLiteral("shown"));
                own->hide();
            }
            dialog->hide();
        }
    }
}

// The window title of each model's dialog names what its header names, in both languages.
void tst_textfit::titlesAgreeWithHeaders_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("header");
    // In each pair the first text is the window title and the second the header inside the dialog.
    // They are written out in full rather than derived from each other, so a wrong translation of
    // either shows.
    const struct
    {
        const char* model;
        const char* english[2];
        const char* italian[2];
    } rows[] = {
        {"8107",
         {"Outdoor Panel Settings", "OUTDOOR PANEL SETTINGS"},
         {"Impostazioni Posto Esterno", "IMPOSTAZIONI POSTO ESTERNO"}},
        {"8102V",
         {"Outdoor Panel Settings", "OUTDOOR PANEL SETTINGS"},
         {"Impostazioni Posto Esterno", "IMPOSTAZIONI POSTO ESTERNO"}},
        {"8109",
         {"Outdoor Panel Settings", "OUTDOOR PANEL SETTINGS"},
         {"Impostazioni Posto Esterno", "IMPOSTAZIONI POSTO ESTERNO"}},
        {"8101",
         {"Outdoor Panel Settings", "OUTDOOR PANEL SETTINGS"},
         {"Impostazioni Posto Esterno", "IMPOSTAZIONI POSTO ESTERNO"}},
        {"8106V",
         {"Outdoor Panel Settings", "OUTDOOR PANEL SETTINGS"},
         {"Impostazioni Posto Esterno", "IMPOSTAZIONI POSTO ESTERNO"}},
        {"8113",
         {"Intercom Settings", "INTERCOM SETTINGS"},
         {"Impostazioni Citofono", "IMPOSTAZIONI CITOFONO"}},
        {"8114",
         {"Intercom Settings", "INTERCOM SETTINGS"},
         {"Impostazioni Citofono", "IMPOSTAZIONI CITOFONO"}},
        {"8115",
         {"Intercom Settings", "INTERCOM SETTINGS"},
         {"Impostazioni Citofono", "IMPOSTAZIONI CITOFONO"}},
        {"8116",
         {"Intercom Settings", "INTERCOM SETTINGS"},
         {"Impostazioni Citofono", "IMPOSTAZIONI CITOFONO"}},
        {"8117",
         {"Intercom Settings", "INTERCOM SETTINGS"},
         {"Impostazioni Citofono", "IMPOSTAZIONI CITOFONO"}},
        {"8118",
         {"Intercom Settings", "INTERCOM SETTINGS"},
         {"Impostazioni Citofono", "IMPOSTAZIONI CITOFONO"}},
        {"8127",
         {"I/O Module Settings", "I/O MODULE SETTINGS"},
         {"Impostazioni modulo I/O", "IMPOSTAZIONI MODULO I/O"}},
        {"8128", {"8128 settings", "8128 SETTINGS"}, {"Impostazioni 8128", "IMPOSTAZIONI 8128"}},
    };
    for (const auto& r : rows) {
        // Two rows per model, named for instance "8107 English", which makes 26 rows for the 13
        // models.
        QTest::addRow("%s English", r.model) << "Wizard_en" << r.model << r.english[0] << r.english[1];
        QTest::addRow("%s Italian", r.model) << "Wizard_it" << r.model << r.italian[0] << r.italian[1];
    }
}

void tst_textfit::titlesAgreeWithHeaders()
{
    QFETCH(QString, language);
    QFETCH(QString, model);
    QFETCH(QString, title);
    QFETCH(QString, header);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translator/Languages/") + language));
    // Installed before the dialog is made, because its texts are translated while it is being
    // built.
    QCoreApplication::installTranslator(&translator);
    ScriptedPrompts prompts;
    // Declared before the dialog that gets it as parent, so it is destroyed after it. The other
    // way round the parent would delete the dialog first and the unique pointer would delete it
    // again.
    QWidget mainWindow;
    const std::unique_ptr<ShownOptionDialog> shown = showOptionDialog(model, &mainWindow);
    // Taken out before the first check that could leave the function, so the language does not
    // reach the next row. The texts to compare are already set in the dialog.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(shown);
    QCOMPARE(shown->dialog->windowTitle(), title);
    QLabel* formTitle = shown->dialog->findChild<QLabel*>(QStringLiteral("lbl_FormTitle"));
    QVERIFY(formTitle);
    QCOMPARE(formTitle->text(), header);
}

// The windows the program makes on demand: the cloud link wizard, page by page, and the ringing
// time chooser of the cascade table.
void tst_textfit::walkMadeHere(Walker& walker, MainWindow* window)
{
    QVector<wizard_upload_to_cloud_dev_tables> offered;
    // Gives the device with ID 110 the value 4242 in the last field and the others 0, so the
    // wizard has both kinds to show.
    for (const SiteDevice& d : Site)
        offered.append({d.id, QString::fromLatin1(d.description), d.modelId, d.id == 110 ? 4242u : 0u});
    window->OnStartLinkDevicesToNorvaCloudWizard(offered);
    QWizard* wizard = window->LinkWizard();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    // Opens a page by making it the first one and starting over. This reaches the later pages
    // without filling in the earlier ones, whose conditions for going on would otherwise have to
    // be met.
    for (int id : wizard->pageIds()) {
        wizard->setStartId(id);
        wizard->restart();
        walker.explore(wizard, wizard, className(wizard), QStringLiteral("page %1").arg(id));
    }
    wizard->reject();

    // A local object with the main window as parent. It leaves the scope while that window is
    // still alive, and so takes itself off the parent's list before the parent is destroyed.
    Form_CascadeModeAdvanced__ChangeRingingTime chooser(window);
    chooser.SetCurrentRingingTime(QStringLiteral("30"));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    walker.explore(&chooser, &chooser, className(&chooser), QStringLiteral("shown"));
}

// Puts together the record that a discovery would leave for one device of the site. Needs
// initTestCase to have run, and an index within Site.
NorvaDevice tst_textfit::siteRecord(int index) const
{
    NorvaDevice d;
    const QString mac = macOf(index);
    // Splits the address text at the colons and reads the parts as hexadecimal, so the bytes and
    // the text in the record agree by construction.
    for (int b = 0; b < 6; ++b)
        d.MacAddress[b] = static_cast<unsigned char>(mac.section(QLatin1Char(':'), b, b).toUInt(nullptr, 16));
    d.MacAddress_Str = mac;
    const QString ip = QStringLiteral("192.168.1.%1").arg(10 + index);
    // The current and the configured address are made equal, so the device does not look as if a
    // change of address were pending.
    for (int b = 0; b < 4; ++b)
        d.IpAddress[b] = d.ConfigurationIpAddress[b] =
            static_cast<unsigned char>(ip.section(QLatin1Char('.'), b, b).toUInt());
    d.IpAddress_Str = d.ConfigurationIpAddress_Str = ip;
    d.DeviceID = Site[index].id;
    d.TypeOfDevice = Site[index].type;
    d.ModelID = Site[index].modelId;
    d.Description = QString::fromLatin1(Site[index].description);
    const QByteArray& image = m_images.at(index);
    // The version is taken from bytes 48 to 50 of the image, so an image must be at least 51 bytes
    // long. It thus agrees with the settings stored in the same record.
    for (int b = 0; b < 3; ++b)
        d.FirmwareVersion[b] = static_cast<unsigned char>(image.at(48 + b));
    d.FirmwareVersion_Str = NorvaDevice::firmwareText(d.FirmwareVersion);
    d.EepromMap = image;
    for (auto f = m_files.at(index).cbegin(); f != m_files.at(index).cend(); ++f)
        d.FileManager.AddFile(f.key(), f.value());
    return d;
}

// Supplies a main() with a QApplication, which widgets need before the first of them is made. The
// generated moc file is included after it because the test class is declared in this source and
// not in a header.
QTEST_MAIN(tst_textfit)
#include "tst_textfit.moc"
