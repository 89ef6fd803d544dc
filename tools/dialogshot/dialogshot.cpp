// dialogshot <output folder> <model>... [--timeout seconds]
//
// The program as it starts for the installer (same start-up, real defaults), on the display of the
// environment: it presses "Detect Norva Devices", then, for each model asked for ("8116", "8128"),
// presses the properties button of that model's first row, waits for its option dialog and saves
// it as <output folder>/dialog-<model>.png. Boxes are answered as LUMAQ_ANSWER_PROMPTS says ("no"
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

int rowOfModel(QTableWidget* table, const QString& model)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (const QTableWidgetItem* item = table->item(row, ColumnType); item && item->text().contains(model))
            return row;
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    int timeoutMs = 120000;
    if (const int t = arguments.indexOf(QStringLiteral("--timeout")); t > 0 && t + 1 < arguments.size()) {
        timeoutMs = arguments.at(t + 1).toInt() * 1000;
        arguments.erase(arguments.begin() + t, arguments.begin() + t + 2);
    }
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: dialogshot <output folder> <model>... [--timeout seconds]\n");
        return 2;
    }
    const QDir output(arguments.at(1));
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

    int failures = 0;
    QTableWidget* table = window->Form()->tableNorvaDevices;
    for (const QString& model : arguments.mid(2)) {
        const int row = rowOfModel(table, model);
        auto* button = row < 0 ? nullptr : qobject_cast<QPushButton*>(table->cellWidget(row, ColumnSettings));
        if (!button || !button->isEnabled()) {
            std::fprintf(stderr, "no properties button for %s\n", qPrintable(model));
            ++failures;
            continue;
        }
        table->scrollToItem(table->item(row, ColumnType));
        QTest::mouseClick(button, Qt::LeftButton);
        QDialog* dialog = nullptr;
        clock.restart();
        while (!(dialog = shownOptionDialog()) && clock.elapsed() < timeoutMs)
            QTest::qWait(100);
        if (!dialog) {
            std::fprintf(stderr, "no option dialog for %s\n", qPrintable(model));
            ++failures;
            continue;
        }
        QTest::qWait(800);
        const QString path = output.filePath(QStringLiteral("dialog-%1.png").arg(model));
        const bool saved = dialog->grab().save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "saved" : "cannot write", qPrintable(path));
        failures += saved ? 0 : 1;
        dialog->close();
        QTest::qWait(300);
    }
    window->close();
    Prompts::setInstance(nullptr);
    return failures == 0 ? 0 : 1;
}
