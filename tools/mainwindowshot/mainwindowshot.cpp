// mainwindowshot <output.png> [timeout seconds] [--language en|it] [--windows <folder>]
//                [--dialogs <folder> <model>...]
//
// The program as it starts for the installer (same start-up, real defaults), on the display of the
// environment, in the language asked for (English when none is). It presses "Detect Norva Devices"
// with a real click, waits for the discovery to end, and saves the main window as a PNG. With
// --dialogs it then presses, for each model asked for ("8107", "8102", "8116", "8128", ...), the
// properties button of that model's first row that has one, waits for its option dialog and saves
// it as <folder>/dialog-<model>.png, then every tab of it in turn (tabs within tabs too) as
// dialog-<model>-<tab>[-<tab>].png; a model whose dialog is not part of the program is skipped
// with a line. With --windows it saves the program's other windows the same way, at their own
// size and with every tab and page: window-<class>[-<tab or page>].png, the cloud link wizard
// page by page. Boxes are answered as LUMAQ_ANSWER_PROMPTS says ("no" when unset) and written to
// the standard error.
#include "app/autoanswerprompts.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/programobjects.h"
#include "cloud/wizard__linksitetonorvacloud.h"
#include "platform/programfolder.h"
#include "registry/norvadevices.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int ColumnType = 4;
constexpr int ColumnSettings = 6;
// Long enough for a tab that reads a device file on its first show (address books).
constexpr int TabSettleMs = 1500;

bool isOptionDialog(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className())
        .startsWith(QLatin1String("form_change_device_options"));
}

QDialog* shownOptionDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (dialog && dialog->isVisible() && isOptionDialog(dialog))
            return dialog;
    }
    return nullptr;
}

// Whether the model's option dialog is part of this program (a model branch not merged yet leaves
// it out); unknown model names are tried.
bool dialogIsPartOfProgram(const ProgramObjects& o, const QString& model)
{
    const QHash<QString, bool> present{
        {QStringLiteral("8107"), o.pdc8107 != nullptr},
        {QStringLiteral("8102"), o.pdc8102 != nullptr},
        {QStringLiteral("8109"), o.pdc8109 != nullptr},
        {QStringLiteral("8101"), o.pdc8101 != nullptr},
        {QStringLiteral("8106"), o.pdc8106 != nullptr},
        {QStringLiteral("8113"), o.intercom != nullptr},
        {QStringLiteral("8114"), o.intercom != nullptr},
        {QStringLiteral("8115"), o.intercom != nullptr},
        {QStringLiteral("8127"), o.ioModule8127 != nullptr},
        {QStringLiteral("8128"), o.ipInterface8128 != nullptr},
        {QStringLiteral("8118"), o.audioIntercom != nullptr},
        {QStringLiteral("8117"), o.intercom8117 != nullptr},
        {QStringLiteral("8116"), o.intercom8116 != nullptr},
    };
    return present.value(model, true);
}

bool save(QWidget* window, const QDir& folder, const QString& name)
{
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("_"));
    const QString path = folder.filePath(file + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "cannot write", qPrintable(path));
    return saved;
}

// Tab widgets and page stacks on the level of `root` (not within another one).
template <class T> QList<T*> onLevel(QWidget* root)
{
    QList<T*> out;
    QList<QWidget*> queue{root};
    while (!queue.isEmpty()) {
        for (QObject* o : queue.takeFirst()->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (!child || child->isWindow())
                continue;
            if (auto* t = qobject_cast<T*>(child))
                out << t;
            else if (!qobject_cast<QTabWidget*>(child) && !qobject_cast<QStackedWidget*>(child))
                queue << child;
        }
    }
    return out;
}

// Saves `window` as it shows, then each tab (clicked) and each page of a page stack in turn,
// going into the tabs and pages within them.
bool saveEveryTab(QWidget* window, QWidget* root, const QDir& folder, const QString& name)
{
    bool saved = true;
    for (QTabWidget* tabs : onLevel<QTabWidget>(root)) {
        if (!tabs->isVisible())
            continue;
        const int start = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i))
                continue;
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            if (tabs->currentIndex() != i)
                tabs->setCurrentIndex(i); // a tab scrolled out of the bar
            QTest::qWait(TabSettleMs);
            if (tabs->currentIndex() != i)
                continue; // refused (the firmware lacks it)
            const QString tabName = name + QLatin1Char('-') + tabs->tabText(i).simplified();
            saved = save(window, folder, tabName) && saved;
            saved = saveEveryTab(window, tabs->widget(i), folder, tabName) && saved;
        }
        tabs->setCurrentIndex(start);
    }
    for (QStackedWidget* stack : onLevel<QStackedWidget>(root)) {
        if (!stack->isVisible())
            continue;
        const int start = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            QTest::qWait(300);
            const QString pageName = name + QStringLiteral("-page%1").arg(i);
            saved = save(window, folder, pageName) && saved;
            saved = saveEveryTab(window, stack->widget(i), folder, pageName) && saved;
        }
        stack->setCurrentIndex(start);
    }
    return saved;
}

// Opens the first row of `model` that has an enabled properties button and saves its option dialog
// with every tab; false when it could not.
bool saveDialogOf(QTableWidget* table, const QString& model, const QDir& folder, int timeoutMs)
{
    int row = 0;
    QPushButton* button = nullptr;
    for (; row < table->rowCount(); ++row) {
        const QTableWidgetItem* type = table->item(row, ColumnType);
        button = qobject_cast<QPushButton*>(table->cellWidget(row, ColumnSettings));
        if (type && type->text().contains(model) && button && button->isEnabled())
            break;
        button = nullptr;
    }
    if (!button) {
        std::fprintf(stderr, "no properties button for %s\n", qPrintable(model));
        return false;
    }
    table->scrollToItem(table->item(row, ColumnType));
    QTest::mouseClick(button, Qt::LeftButton);
    QDialog* dialog = nullptr;
    QElapsedTimer clock;
    clock.start();
    while (!(dialog = shownOptionDialog()) && clock.elapsed() < timeoutMs)
        QTest::qWait(100);
    if (!dialog) {
        std::fprintf(stderr, "no option dialog for %s\n", qPrintable(model));
        return false;
    }
    QTest::qWait(800);
    const QString name = QStringLiteral("dialog-") + model;
    bool saved = save(dialog, folder, name);
    saved = saveEveryTab(dialog, dialog, folder, name) && saved;
    dialog->close();
    QTest::qWait(300);
    return saved;
}

// The program's other windows at their own size, then the cloud link wizard page by page.
bool saveOtherWindows(MainWindow* window, NorvaDevices* devices, const QDir& folder)
{
    bool saved = true;
    for (QDialog* dialog : window->findChildren<QDialog*>()) {
        bool inOptionDialog = false;
        for (const QWidget* w = dialog; w; w = w->parentWidget())
            inOptionDialog = inOptionDialog || isOptionDialog(w);
        if (dialog->isVisible() || inOptionDialog)
            continue;
        const QString name =
            QStringLiteral("window-") + QString::fromLatin1(dialog->metaObject()->className());
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog, 5000))
            std::fprintf(stderr, "%s was not exposed\n", qPrintable(name));
        QTest::qWait(300);
        saved = save(dialog, folder, name) && saved;
        saved = saveEveryTab(dialog, dialog, folder, name) && saved;
        dialog->hide();
    }
    QVector<wizard_upload_to_cloud_dev_tables> offered;
    for (const NorvaDevice& d : devices->GetDevicesSortedByTypeAndID())
        offered.append({d.DeviceID, d.Description, d.ModelID, 0});
    window->OnStartLinkDevicesToNorvaCloudWizard(offered);
    if (QWizard* wizard = window->LinkWizard()) {
        if (!QTest::qWaitForWindowExposed(wizard, 5000))
            std::fprintf(stderr, "the link wizard was not exposed\n");
        for (int id : wizard->pageIds()) {
            wizard->setStartId(id);
            wizard->restart();
            QTest::qWait(300);
            saved =
                save(wizard, folder, QStringLiteral("window-Wizard__LinkSiteToNorvaCloud-page%1").arg(id)) &&
                saved;
        }
        wizard->reject();
    }
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    QStringList dialogModels;
    if (const int d = arguments.indexOf(QStringLiteral("--dialogs")); d > 0) {
        dialogModels = arguments.mid(d + 1);
        arguments = arguments.mid(0, d);
    }
    QString language = QStringLiteral("en");
    QString windowsFolder;
    for (const char* option : {"--language", "--windows"}) {
        const int at = arguments.indexOf(QLatin1String(option));
        if (at < 0)
            continue;
        (qstrcmp(option, "--language") == 0 ? language : windowsFolder) = arguments.value(at + 1);
        arguments.erase(arguments.begin() + at, arguments.begin() + qMin(at + 2, arguments.size()));
    }
    if (arguments.size() < 2 || dialogModels.size() == 1 ||
        (language != QLatin1String("en") && language != QLatin1String("it"))) {
        std::fprintf(stderr, "usage: mainwindowshot <output.png> [timeout seconds] [--language en|it] "
                             "[--windows <folder>] [--dialogs <folder> <model>...]\n");
        return 2;
    }
    const QString output = arguments.at(1);
    const int timeoutMs = (arguments.size() > 2 ? arguments.at(2).toInt() : 120) * 1000;
    AutoAnswerPrompts prompts(qEnvironmentVariable("LUMAQ_ANSWER_PROMPTS") == QLatin1String("yes"));
    Prompts::setInstance(&prompts);
    {
        // Read by the start-up, as the language menu leaves it.
        QSettings settings(ProgramFolder::filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("CURRENT_LANG"), QStringLiteral("Wizard_") + language);
    }

    // The program's own start-up, as the program's main() runs it: the machine's lock, which the
    // script makes this run's own by giving it a /run of its own (tools/lockfolder-run.sh).
    ProgramEntry entry;
    if (const std::optional<int> status = entry.start({arguments.first()}))
        return *status == 0 ? 3 : *status;
    MainWindow* window = entry.mainWindow();
    if (!QTest::qWaitForWindowExposed(window, 10000))
        std::fprintf(stderr, "the main window was not exposed\n");
    QTest::qWait(500);

    QPushButton* discover = window->Form()->btnDiscoveryNorvaDevices;
    QTest::mouseClick(discover, Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    while (!discover->isEnabled() && clock.elapsed() < timeoutMs)
        QTest::qWait(100);
    QTest::qWait(800);
    bool saved = window->grab().save(output);
    std::fprintf(stderr, "%s %s: %d devices in the table\n", saved ? "saved" : "cannot write",
                 qPrintable(output), window->Form()->tableNorvaDevices->rowCount());
    if (!dialogModels.isEmpty()) {
        const QDir folder(dialogModels.takeFirst());
        for (const QString& model : qAsConst(dialogModels)) {
            if (!dialogIsPartOfProgram(entry.objects(), model)) {
                std::fprintf(stderr, "skipped %s: its option dialog is not part of this program yet\n",
                             qPrintable(model));
                continue;
            }
            saved = saveDialogOf(window->Form()->tableNorvaDevices, model, folder, timeoutMs) && saved;
        }
    }
    if (!windowsFolder.isEmpty())
        saved = saveOtherWindows(window, entry.devices(), QDir(windowsFolder)) && saved;
    window->close();
    Prompts::setInstance(nullptr);
    return saved ? 0 : 1;
}
