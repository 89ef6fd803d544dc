// mainwindowshot <output.png> [timeout seconds] [--dialogs <folder> <model>...]
//
// The program as it starts for the installer (same start-up, real defaults), on the display of the
// environment. It presses "Detect Norva Devices" with a real click, waits for the discovery to end,
// and saves the main window as a PNG. With --dialogs it then presses, for each model asked for
// ("8107", "8102", "8116", "8128"), the properties button of that model's first row that has one,
// waits for its option dialog and saves it as <folder>/dialog-<model>.png; a model whose dialog is
// not part of the program is skipped with a line. Boxes are answered as LUMAQ_ANSWER_PROMPTS says
// ("no" when unset) and written to the standard error.
#include "app/autoanswerprompts.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/programobjects.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int ColumnType = 4;
constexpr int ColumnSettings = 6;

QDialog* shownOptionDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (dialog && dialog->isVisible() &&
            QString::fromLatin1(dialog->metaObject()->className()).startsWith(QLatin1String("form_change_device_options")))
            return dialog;
    }
    return nullptr;
}

// Whether the model's option dialog is part of this program (a model branch not merged yet leaves
// it out); unknown model names are tried.
bool dialogIsPartOfProgram(const ProgramObjects& o, const QString& model)
{
    const QHash<QString, bool> present{
        {QStringLiteral("8107"), o.pdc8107 != nullptr},          {QStringLiteral("8102"), o.pdc8102 != nullptr},
        {QStringLiteral("8109"), o.pdc8109 != nullptr},          {QStringLiteral("8101"), o.pdc8101 != nullptr},
        {QStringLiteral("8106"), o.pdc8106 != nullptr},          {QStringLiteral("8113"), o.intercom != nullptr},
        {QStringLiteral("8114"), o.intercom != nullptr},         {QStringLiteral("8115"), o.intercom != nullptr},
        {QStringLiteral("8127"), o.ioModule8127 != nullptr},     {QStringLiteral("8128"), o.ipInterface8128 != nullptr},
        {QStringLiteral("8118"), o.audioIntercom != nullptr},    {QStringLiteral("8117"), o.intercom8117 != nullptr},
        {QStringLiteral("8116"), o.intercom8116 != nullptr},
    };
    return present.value(model, true);
}

// Opens the first row of `model` that has an enabled properties button and saves its option dialog;
// false when it could not.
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
    const QString path = folder.filePath(QStringLiteral("dialog-%1.png").arg(model));
    const bool saved = dialog->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "cannot write", qPrintable(path));
    dialog->close();
    QTest::qWait(300);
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
    if (arguments.size() < 2 || dialogModels.size() == 1) {
        std::fprintf(stderr, "usage: mainwindowshot <output.png> [timeout seconds] [--dialogs <folder> <model>...]\n");
        return 2;
    }
    const QString output = arguments.at(1);
    const int timeoutMs = (arguments.size() > 2 ? arguments.at(2).toInt() : 120) * 1000;
    AutoAnswerPrompts prompts(qEnvironmentVariable("LUMAQ_ANSWER_PROMPTS") == QLatin1String("yes"));
    Prompts::setInstance(&prompts);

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
    window->close();
    Prompts::setInstance(nullptr);
    return saved ? 0 : 1;
}
