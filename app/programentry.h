#pragma once

#include "app/mainwindow.h"
#include "app/programobjects.h"
#include "app/signalwiring.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Command;
class NorvaDevices;
class NorvaFirmwareUpdater;
class QMutex;
class QSplashScreen;
class QTranslator;
class QWaitCondition;
class SingleInstanceGuard;
class widget_options_base;

// The program's start-up: builds the whole running system in the GUI thread, in one fixed order,
// and owns it for the run. main() creates the application and one entry, and runs the event loop
// unless the start-up ended the program. Tests drive the same start-up with the network cards, the
// ARP cache and the data folder put in place (platform stand-ins, LUMAQ_DATA_DIR), and answer the
// boxes through Prompts.
class ProgramEntry
{
public:
    struct Options
    {
        // Where the single-instance lock lives; empty: the machine's (SingleInstanceGuard). Only test
        // executables set it: the program's own main() has no way to give a run another lock, so
        // nothing of a run's environment can let two programs run side by side.
        QString instanceLockFolder;
        // How the language switch ends this run and starts the next, once this run has ended (at
        // the end of the entry's destructor, before its lock is freed); empty: quit the application
        // and start the program detached.
        std::function<void()> quitApplication;
        MainWindow::DetachedLauncher launchDetached;
    };

    static constexpr int AlreadyRunningStatus = -42;
    // How long a program started by the language switch waits for the one before it to end.
    static constexpr int RestartLockWaitMs = 30000;
    static const char* const InstanceKey; // "NorvaLumaqWizard"

    // Before the application object exists.
    static void setApplicationAttributes();

    ProgramEntry();
    explicit ProgramEntry(Options options);
    ~ProgramEntry();
    ProgramEntry(const ProgramEntry&) = delete;
    ProgramEntry& operator=(const ProgramEntry&) = delete;

    // Runs the start-up on the existing application object with its argument list (the program's
    // path first). An exit status when the start-up ends the program; nothing when the event loop
    // is to run.
    std::optional<int> start(const QStringList& arguments);

    // Names of the start-up steps done so far, in order.
    QStringList steps() const { return m_steps; }
    QString language() const { return m_language; }
    bool programTranslationInstalled() const { return m_programTranslationInstalled; }
    bool qtTranslationInstalled() const { return m_qtTranslationInstalled; }
    QString qtTranslationFile() const { return m_qtTranslationFile; }
    QString startupBackupPath() const { return m_startupBackupPath; }
    QSplashScreen* splashScreen() const { return m_splash.get(); }
    const SignalWiring& wiring() const { return m_wiring; }
    const ProgramObjects& objects() const { return m_objects; }
    MainWindow* mainWindow() const { return m_objects.mainWindow; }
    NorvaDevices* devices() const { return m_devices.get(); }
    NorvaFirmwareUpdater* firmwareUpdater() const { return m_firmwareUpdater; }
    bool holdsInstanceLock() const;

    // The splash screen's fixed notice line (not translated).
    static QString noticeLine();
    // What the splash screen paints on its picture: the notice, the translated lines, and the
    // room and font they are painted with (pixmap coordinates).
    static QString splashText();
    static QRect splashTextRect();
    static QFont splashFont();

    // The end of the run (also done by the destructor, once): stops the procedure under way,
    // releases the devices when some are joined, then stops and joins every worker thread and
    // deletes the workers. Never blocks on a worker without serving its calls into the GUI thread,
    // and each join is bounded; a worker that does not end in time is left to the process (with what
    // it shares). True when every worker ended.
    bool shutdown();

private:
    void step(const char* name);
    void writeStartBanner();
    void loadLanguage();
    void showSplash();
    void takeArguments(const QStringList& arguments);
    bool fourStartSignalsOf(const char* signalText) const;
    // The option dialogs, children of the main window, each given the shared base panel
    // (programentry_optiondialogs.cpp); the device list reaches them at the hand-over.
    void createOptionDialogs();
    void handDevicesToOptionDialogs();
    void launchPendingRestart();

    Options m_options;
    QStringList m_steps;
    QString m_language;
    bool m_programTranslationInstalled = false;
    bool m_qtTranslationInstalled = false;
    QString m_qtTranslationFile;
    QString m_startupBackupPath;
    std::unique_ptr<QTranslator> m_programTranslator;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<QSplashScreen> m_splash;

    // Owned for the run; released in the reverse order.
    std::unique_ptr<Command> m_receivedFrame;
    std::unique_ptr<Command> m_sentFrame;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<QMutex> m_mutex;
    std::unique_ptr<QWaitCondition> m_waitCondition;
    std::unique_ptr<widget_options_base> m_optionsBase; // outlives the dialogs that borrow it
    std::unique_ptr<MainWindow> m_mainWindow;
    std::vector<std::function<void(NorvaDevices*)>> m_optionDialogHandOvers;
    std::unique_ptr<SingleInstanceGuard> m_instanceGuard;
    std::optional<std::pair<QString, QStringList>> m_pendingRestart; // the language switch's next run
    ProgramObjects m_objects;
    SignalWiring m_wiring;
    NorvaFirmwareUpdater* m_firmwareUpdater = nullptr;
    bool m_shutDown = false;
    bool m_workersEnded = true;
};
