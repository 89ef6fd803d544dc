// mainwindowshot <output.png> [timeout seconds] [--dialogs <folder> <model>...]
//
// The program as it starts for the installer (same start-up, real defaults), on the display of the
// environment. It presses "Detect Norva Devices" with a real click, waits for the discovery to end,
// and saves the main window as a PNG. With --dialogs it then presses, for each model asked for
// ("8116", "8128"), the properties button of that model's first row, waits for its option dialog
// and saves it as <folder>/dialog-<model>.png. Boxes are answered as LUMAQ_ANSWER_PROMPTS says ("no"
// when unset) and written to the standard error.
#include "app/autoanswerprompts.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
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

// Opens the first row of `model` from the table and saves its option dialog; false when it could not.
bool saveDialogOf(QTableWidget* table, const QString& model, const QDir& folder, int timeoutMs)
{
    int row = 0;
    while (row < table->rowCount() && !(table->item(row, ColumnType) && table->item(row, ColumnType)->text().contains(model)))
        ++row;
    auto* button = row < table->rowCount() ? qobject_cast<QPushButton*>(table->cellWidget(row, ColumnSettings)) : nullptr;
    if (!button || !button->isEnabled()) {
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
        for (const QString& model : qAsConst(dialogModels))
            saved = saveDialogOf(window->Form()->tableNorvaDevices, model, folder, timeoutMs) && saved;
    }
    window->close();
    Prompts::setInstance(nullptr);
    return saved ? 0 : 1;
}
