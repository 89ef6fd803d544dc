// progressboxshot <folder> [en|it]
//
// The main window's shared progress box as a backup and a restore of 12 devices show it (with the
// "Expected end:" line), also while the next device may not yet be put into bootloader mode, and
// the main window while a close waits for a device's firmware update, in the language asked for
// (English when none). Saves <folder>/progress-backup-<lang>.png, progress-backup-wait-<lang>.png,
// progress-restore-<lang>.png, progress-restore-wait-<lang>.png and closing-<lang>.png. Nothing is
// sent anywhere: no network manager runs, the statuses are handed to the window as the workers would.
// Runs on any display (QT_QPA_PLATFORM=offscreen will do).
#include "app/autoanswerprompts.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "registry/norvadevices.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstdio>

namespace {

bool save(QWidget* widget, const QString& path)
{
    const bool saved = widget->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "cannot write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    // Settings.ini and language.ini of this run go to a folder of its own.
    QTemporaryDir programFolder;
    qputenv("LUMAQ_PROGRAM_DIR", programFolder.path().toLocal8Bit());
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString language = arguments.value(2, QStringLiteral("en"));
    if (arguments.size() < 2 || (language != QLatin1String("en") && language != QLatin1String("it"))) {
        std::fprintf(stderr, "usage: progressboxshot <folder> [en|it]\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    QTranslator translator;
    if (!translator.load(QStringLiteral(":/translator/Languages/Wizard_") + language)) {
        std::fprintf(stderr, "no translation Wizard_%s\n", qPrintable(language));
        return 1;
    }
    QCoreApplication::installTranslator(&translator);
    AutoAnswerPrompts prompts(false);
    Prompts::setInstance(&prompts);

    NorvaDevices devices;
    MainWindow window(nullptr, &devices);
    window.setNorvaDeviceList(&devices);
    window.OnResetMainWindow();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        std::fprintf(stderr, "the main window was not exposed\n");
    bool saved = true;

    window.OnCalculateTimeToFinish(5400);
    for (const auto& [kind, name] : {std::pair{MainWindow::CountedOperation::Backup, "backup"},
                                     std::pair{MainWindow::CountedOperation::Restore, "restore"}}) {
        // The operation's own dialog, visible while the statuses come.
        auto* operation = new QDialog(&window);
        MainWindow::CountedOperationDialog counted;
        counted.dialog = operation;
        counted.kind = kind;
        counted.deviceCount = [] { return 12; };
        window.addCountedOperationDialog(counted);
        window.startCountedOperation(kind);
        operation->show();
        window.OnUpdateDeviceProcess_NewStatus(0, 100, 40, QString(), false, false, false, false);
        QProgressDialog* box = window.ProgressDialog();
        if (!QTest::qWaitForWindowExposed(box, 5000))
            std::fprintf(stderr, "the progress box was not exposed\n");
        QTest::qWait(300);
        const QString file = QStringLiteral("progress-%1-%2.png").arg(QLatin1String(name), language);
        saved = save(box, folder.filePath(file)) && saved;
        // The same box while the next device may not yet be put into bootloader mode.
        window.OnBootloaderModeWait(10);
        QTest::qWait(300);
        const QString waiting = QStringLiteral("progress-%1-wait-%2.png").arg(QLatin1String(name), language);
        saved = save(box, folder.filePath(waiting)) && saved;
        window.OnBootloaderModeWait(0);
        window.OnShow_ProgramMainWindow_ProgressDialog(false, QString(), true, QString(), 0, 0, 0);
        operation->hide();
    }

    // A device's update from its settings window, and a close that has to wait for its end.
    window.setFirmwareUpdateProbe([] { return true; }, 60000);
    window.OnUpdateDeviceProcess_NewStatus(0, 1024, 512, QStringLiteral("Updating Firmware..."), false, false,
                                           false, false);
    window.close();
    QTest::qWait(300);
    saved = save(&window, folder.filePath(QStringLiteral("closing-%1.png").arg(language))) && saved;
    window.setClosing();
    Prompts::setInstance(nullptr);
    return saved ? 0 : 1;
}
