// mainwindowshot <output.png> [timeout seconds]
//
// The program as it starts for the installer (same start-up, real defaults), on the display of the
// environment. It presses "Detect Norva Devices" with a real click, waits for the discovery to end,
// and saves the main window as a PNG. Boxes are answered as LUMAQ_ANSWER_PROMPTS says ("no" when
// unset) and written to the standard error.
#include "app/autoanswerprompts.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: mainwindowshot <output.png> [timeout seconds]\n");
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
    const bool saved = window->grab().save(output);
    std::fprintf(stderr, "%s %s: %d devices in the table\n", saved ? "saved" : "cannot write",
                 qPrintable(output), window->Form()->tableNorvaDevices->rowCount());
    window->close();
    Prompts::setInstance(nullptr);
    return saved ? 0 : 1;
}
