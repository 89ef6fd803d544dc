#include "programentry.h"

#include "app/form_change_global_params.h"
#include "app/settingsfilenotice.h"
#include "forms/shellresources.h"
#include "cloud/norvareport.h"
#include "cloud/norvaupdate.h"
#include "cloud/tz_cloud_siteinfo_typedef.h"
#include "cloud/wizard_upload_to_cloud_dev_tables.h"
#include "backup/backupmanager.h"
#include "backup/form_backup_choose_on_application_startup.h"
#include "backup/form_backup_system.h"
#include "backup/form_backup_viewer.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "backup/form_restore_system_backup.h"
#include "copy/form_copy_device_setting.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "maintenance/form_update_multi_devices.h"
#include "maintenance/form_update_one_or_more_devices.h"
#include "network/command.h"
#include "network/norvaftpclient.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"
#include "network/tzfs_file_header_typedef.h"
#include "panels/widget_options_base.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsfile.h"
#include "platform/singleinstanceguard.h"
#include "common/genlib_address.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"
#include "platform/lumaqlog.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QMetaType>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSplashScreen>
#include <QStyle>
#include <QTranslator>
#include <QWaitCondition>

const char* const ProgramEntry::InstanceKey = "NorvaLumaqWizard";

namespace {

// The update library's start signals of the network manager and the main window's status slot, as
// the library's facade takes them.
const char* const UpdateSignal =
    "2StartDeviceSearchAndUpdateProcess(QString,uint32_t,bool,bool,QString,QString,"
    "QStringList)";
const char* const BackupSignal =
    "2StartDeviceSearchAndBackupProcess(uint32_t, bool, QString, QString, QStringList, "
    "bool, QByteArray *, bool, QByteArray *, bool, QByteArray *)";
const char* const RestoreSignal = "2StartDeviceSearchAndRestoreProcess(uint32_t, bool, QString, QString, "
                                  "QStringList, bool, QByteArray *, bool, QByteArray *, bool, QByteArray *)";
const char* const ReleaseSignal =
    "2SIGNAL_StartDeviceSearchAndReleaseAfterAWhile(uint32_t, bool, QString, QString, QStringList)";
const char* const StatusSlot = "1OnUpdateDeviceProcess_NewStatus(int,int,int,QString, bool, bool, bool,bool)";

// Every box of the start is centred on the main window (its parent), as Qt centres a box on its
// parent's geometry as Qt knows it. A window that the window manager places by itself is at 0,0 for
// Qt until it is mapped, and a hidden one stays there: the boxes would open at the screen's upper
// left. So the window is given its place before anything is shown over it: the middle of the screen
// with the cursor, its top left kept on that screen.
void placeOnScreen(QWidget* window)
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect middle = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), room);
    window->move(qMax(middle.left(), room.left()), qMax(middle.top(), room.top()));
}

template <typename Worker> bool endWorker(Worker* worker)
{
    return !worker || worker->stopThread();
}

} // namespace

void ProgramEntry::setApplicationAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
}

ProgramEntry::ProgramEntry() : ProgramEntry(Options()) {}

ProgramEntry::ProgramEntry(Options options) : m_options(std::move(options)) {}

ProgramEntry::~ProgramEntry()
{
    shutdown();
    if (!m_workersEnded) {
        // Workers still running may touch what they share until the process ends, and may still
        // send: the next program starts only once this process has died.
        (void)m_waitCondition.release();
        (void)m_mutex.release();
        (void)m_devices.release();
        (void)m_sentFrame.release();
        (void)m_receivedFrame.release();
        (void)m_instanceGuard.release();
    }
    m_objects.mainWindow = nullptr;
    m_mainWindow.reset(); // with the option dialogs, which give the base panel back as they go
    m_objects.optionsBase = nullptr;
    m_optionsBase.reset();
    m_waitCondition.reset();
    m_mutex.reset();
    m_devices.reset();
    m_sentFrame.reset();
    m_receivedFrame.reset();
    m_splash.reset();
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    if (m_programTranslator)
        QCoreApplication::removeTranslator(m_programTranslator.get());
    // This run has ended (its workers joined, the firmware library's record written): the next one,
    // asked for by the language switch, starts now and waits for the lock, which goes last.
    launchPendingRestart();
    m_instanceGuard.reset();
}

void ProgramEntry::launchPendingRestart()
{
    if (!m_pendingRestart)
        return;
    const auto [program, arguments] = *m_pendingRestart;
    m_pendingRestart.reset();
    const QStringList next = arguments + QStringList{QString::fromLatin1(MainWindow::AfterRestartArgument)};
    const bool started = m_options.launchDetached ? m_options.launchDetached(program, next)
                                                  : QProcess::startDetached(program, next);
    if (!started)
        qWarning().noquote() << "The program could not be started again:" << program;
}

bool ProgramEntry::shutdown()
{
    if (m_shutDown)
        return m_workersEnded;
    m_shutDown = true;
    if (m_mainWindow)
        m_mainWindow->setClosing();
    // First what the network thread may be waiting for (a firmware procedure, a transfer), then the
    // network thread itself, which releases the devices when some are joined and ends. The transport
    // and the keep-alive serve that release, so they end after it.
    if (m_firmwareUpdater)
        m_firmwareUpdater->RequestStop();
    if (m_objects.ftp)
        m_objects.ftp->RequestStop();
    if (m_objects.network) {
        m_objects.network->RequestStop();
        m_objects.network->OnShutdownNorvaNetwork();
        if (!m_objects.network->stopThread()) {
            qWarning() << "The network thread did not end in time; it is left to the process";
            m_workersEnded = false;
            return false;
        }
    }
    delete m_firmwareUpdater; // joins its own threads
    m_firmwareUpdater = nullptr;
    // Its link has stopped: the next run waits for this one's replies only until the late horizon
    // after its last send, not after the lease the sends held.
    FwPlatform::noteSendsEnded();
    m_workersEnded = endWorker(m_objects.update) && endWorker(m_objects.backupManager) &&
                     endWorker(m_objects.ftp) && endWorker(m_objects.timer) && endWorker(m_objects.socket);
    if (!m_workersEnded) {
        qWarning() << "A worker thread did not end in time; it is left to the process";
        return false;
    }
    // Reverse order of creation.
    for (QObject* worker : std::initializer_list<QObject*>{m_objects.update, m_objects.backupManager, m_objects.ftp,
                                                           m_objects.timer, m_objects.socket, m_objects.network})
        delete worker;
    m_objects.update = nullptr;
    m_objects.backupManager = nullptr;
    m_objects.ftp = nullptr;
    m_objects.timer = nullptr;
    m_objects.socket = nullptr;
    m_objects.network = nullptr;
    return true;
}

void ProgramEntry::step(const char* name)
{
    m_steps << QString::fromLatin1(name);
}

bool ProgramEntry::holdsInstanceLock() const
{
    return m_instanceGuard && m_instanceGuard->isHeld();
}

QString ProgramEntry::noticeLine()
{
    return QStringLiteral("Lumaq Revura (C) Norva Electronics S.p.A. All rights reserved.");
}

QString ProgramEntry::splashText()
{
    return noticeLine() + QStringLiteral("\n\n") +
           QObject::tr("Per ulteriori dettagli e note legali, consulta la schermata \"about\" "
                       "\n\n\nInizializzazione..");
}

QRect ProgramEntry::splashTextRect()
{
    // The whole blank left part of the picture: the last line ("Initialization..") stays in.
    return QRect(60, 190, 340, 160);
}

QFont ProgramEntry::splashFont()
{
    return QFont(QStringLiteral("Fira Sans"), 8);
}

void ProgramEntry::writeStartBanner()
{
    const QString hashes(100, QLatin1Char('#'));
    const QString frame =
        QStringLiteral("########") + QString(84, QLatin1Char(' ')) + QStringLiteral("########");
    const QString title = QStringLiteral("########") + QString(36, QLatin1Char(' ')) +
                          QStringLiteral("NUOVA SESSIONE") + QString(34, QLatin1Char(' ')) +
                          QStringLiteral("########");
    for (const QString& line : {hashes, frame, title, frame, hashes})
        qCDebug(lumaqDebug).noquote() << line;
}

void ProgramEntry::loadLanguage()
{
    {
        // A file that counts for nothing holds no language: the default holds, and nothing is written.
        SettingsFile settings(ProgramFolder::filePath(QStringLiteral("language.ini")));
        m_language = settings.value(QStringLiteral("CURRENT_LANG")).toString();
        if (m_language.isEmpty()) {
            m_language = QStringLiteral("Wizard_en");
            QString problem;
            settings.setValue(QStringLiteral("CURRENT_LANG"), m_language);
            settings.save(&problem);
        }
    }

    m_programTranslator = std::make_unique<QTranslator>();
    if (m_programTranslator->load(QStringLiteral(":/translator/Languages/") + m_language)) {
        QCoreApplication::installTranslator(m_programTranslator.get());
        m_programTranslationInstalled = true;
        qCDebug(lumaqDebug) << " <<< LINGUA CARICATA";
    }
    m_qtTranslator = std::make_unique<QTranslator>();
    m_qtTranslationFile = m_language == QLatin1String("Wizard_it")
                              ? QStringLiteral(":/translator/Languages/qt_it.qm")
                              : QStringLiteral(":/translator/Languages/qt_en.qm");
    if (m_qtTranslator->load(m_qtTranslationFile)) {
        QCoreApplication::installTranslator(m_qtTranslator.get());
        m_qtTranslationInstalled = true;
        qCDebug(lumaqDebug) << " <<< LINGUA QTBASE CARICATA";
    }
}

void ProgramEntry::showSplash()
{
    const QPixmap pixmap(QStringLiteral(":/images/icon/norva-lumaq-wizard-splash.png"));
    m_splash = std::make_unique<QSplashScreen>(pixmap, Qt::WindowFlags());
    QPixmap painted = m_splash->pixmap();
    {
        QPainter painter(&painted);
        painter.setFont(splashFont());
        const QColor grey(142, 142, 142);
        painter.setPen(grey);
        painter.setBrush(QBrush(grey, Qt::SolidPattern));
        painter.drawText(splashTextRect(), Qt::AlignLeft | Qt::TextWordWrap, splashText());
    }
    m_splash->setPixmap(painted);
    m_splash->repaint();
    m_splash->show();
    QCoreApplication::processEvents();
}

void ProgramEntry::takeArguments(const QStringList& arguments)
{
    const QString first = arguments.value(1);
    if (first.isEmpty() || !first.contains(QLatin1String(".sbk")))
        return;
    m_startupBackupPath = first;
    // A path handed over with a comma in it comes with one character too many in front.
    if (m_startupBackupPath.contains(QLatin1Char(',')))
        m_startupBackupPath.remove(0, 1);
}

bool ProgramEntry::fourStartSignalsOf(const char* signalText) const
{
    const QByteArray normalized = QMetaObject::normalizedSignature(signalText + 1);
    return m_objects.network && m_objects.network->metaObject()->indexOfSignal(normalized.constData()) >= 0;
}

std::optional<int> ProgramEntry::start(const QStringList& arguments)
{
    initShellResources();
    QCoreApplication::setOrganizationName(QStringLiteral("Norva Electronics S.p.A."));
    QCoreApplication::setApplicationName(QStringLiteral("Lumaq Revura"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(2).arg(8).arg(2));
    step("identity");

    m_startupBackupPath.clear();
    qRegisterMetaType<uint32_t>("uint32_t");
    writeStartBanner();
    step("banner");

    loadLanguage();
    step("language");
    showSplash();
    step("splash");
    takeArguments(arguments);
    step("arguments");

    registerNorvaDeviceMetaTypes();
    step("device meta types");

    m_receivedFrame = std::make_unique<Command>();
    m_sentFrame = std::make_unique<Command>();
    m_devices = std::make_unique<NorvaDevices>();
    m_mutex = std::make_unique<QMutex>();
    m_waitCondition = std::make_unique<QWaitCondition>();
    m_optionsBase = std::make_unique<widget_options_base>();
    m_objects.optionsBase = m_optionsBase.get();
    m_mainWindow = std::make_unique<MainWindow>(nullptr, m_devices.get());
    m_objects.mainWindow = m_mainWindow.get();
    placeOnScreen(m_mainWindow.get());
    m_mainWindow->setRestartHooks(m_options.quitApplication,
                                  [this](const QString& program, const QStringList& args) {
                                      // Started at the very end of this run (launchPendingRestart).
                                      m_pendingRestart = std::make_pair(program, args);
                                      return true;
                                  });
    step("shared objects");

    // Taken before anything reads what an earlier run left (the firmware library's record): that run
    // has ended. A program started by the language switch waits for the one that started it to end.
    m_instanceGuard =
        std::make_unique<SingleInstanceGuard>(QString::fromLatin1(InstanceKey), m_options.instanceLockFolder);
    const bool restarted = arguments.contains(QString::fromLatin1(MainWindow::AfterRestartArgument));
    if (!(restarted ? m_instanceGuard->acquire(RestartLockWaitMs) : m_instanceGuard->tryAcquire())) {
        const QString problem = m_instanceGuard->problem();
        if (!problem.isEmpty())
            qCWarning(lumaqDebug).noquote() << "SINGLE-INSTANCE LOCK REFUSED:" << problem;
        if (m_instanceGuard->needsRoot()) {
            // Only root's programs hold the machine's lock: a run of another user, with the network
            // rights or without, is told what the administrator check tells and ends as it does.
            step("not started as root");
            m_instanceGuard.reset();
            Prompts::instance().message(
                m_mainWindow.get(), Prompts::Icon::Critical, QString(),
                QCoreApplication::translate("ProgramEntry",
                                            "Please run the program with amministrative privileges"));
            return 0;
        }
        step("already running");
        Prompts::instance().message(
            m_mainWindow.get(), Prompts::Icon::Information,
            QCoreApplication::translate("ProgramEntry", "Information"),
            problem.isEmpty()
                ? QCoreApplication::translate("ProgramEntry", "The Lumaq Revura is already running!")
                : QCoreApplication::translate("ProgramEntry",
                                              "The Lumaq Revura does not start: it cannot make sure that no "
                                              "other copy of it runs on this PC.\n%1.\nRemove what is at "
                                              "that name, then start the program again.")
                      .arg(problem));
        m_instanceGuard.reset();
        return AlreadyRunningStatus;
    }
    step("single instance");

    createOptionDialogs();
    step("option dialogs");
    m_objects.globalParams = new form_change_global_params(m_mainWindow.get());
    m_objects.globalParams->setNorvaDeviceList(m_devices.get());
    m_objects.network = new NorvaNetwork(m_devices.get(), m_receivedFrame.get(), m_sentFrame.get(),
                                         m_mutex.get(), m_waitCondition.get());
    m_objects.socket = new NorvaNetworkSocket(m_devices.get(), m_receivedFrame.get(), m_sentFrame.get(),
                                              m_mutex.get(), m_waitCondition.get());
    m_objects.network->setTransport(m_objects.socket);
    m_objects.timer = new NorvaNetworkTimer();
    m_objects.ftp = new NorvaFtpClient();
    m_objects.update = new NorvaUpdate();
    step("workers");

    qRegisterMetaType<QVector<unsigned short>>("QVector<unsigned short>");
    qRegisterMetaType<QVector<QString>>("QVector<QString>");
    qRegisterMetaType<QVector<uint32_t>>("QVector<uint32_t>");
    qRegisterMetaType<QVector<norva_update__product_last_version_row>>(
        "QVector<norva_update__product_last_version_row>");
    qRegisterMetaType<QVector<tzfs_file_header_typedef>>("QVector<tzfs_file_header_typedef>");
    qRegisterMetaType<QVector<tz_cloud_siteinfo_typedef>>("QVector<tz_cloud_siteinfo_typedef>");
    qRegisterMetaType<NorvaReport::ReportType>("NorvaReport::ReportType");
    qRegisterMetaType<QVector<wizard_upload_to_cloud_dev_tables>>("QVector<wizard_upload_to_cloud_dev_tables>");
    step("worker meta types");

    m_wiring.wire(SignalWiring::Group::A, m_objects);
    step("connections A");

    if (GENLIB__GetNumberOfNetworkAdapters() == 0) {
        step("no network card");
        Prompts::instance().message(
            nullptr, Prompts::Icon::Critical, QString(),
            QCoreApplication::translate("ProgramEntry",
                                        "No enabled netowrk card detected, the application will be closed"));
        return 0;
    }
    step("network card check");
    if (!NorvaNetwork::ClearArpCache()) {
        step("no administrator rights");
        Prompts::instance().message(
            nullptr, Prompts::Icon::Critical, QString(),
            QCoreApplication::translate("ProgramEntry",
                                        "Please run the program with amministrative privileges"));
        return 0;
    }
    step("administrator check");

    handDevicesToOptionDialogs();
    m_mainWindow->setNorvaDeviceList(m_devices.get());
    m_mainWindow->setFirmwareUpdateProbe([network = QPointer<NorvaNetwork>(m_objects.network)]() {
        return network && network->IsFirmwareUpdateUnderWay();
    });
    m_mainWindow->OnResetMainWindow();
    step("device list handed over");

    m_wiring.wire(SignalWiring::Group::B, m_objects);
    const bool announced = m_objects.network->Set_DevicesDetected_EventHandler(
        m_mainWindow.get(), "1UpdateFormDeviceTableAfterDeviceDiscovery(int)");
    m_wiring.record(SignalWiring::Group::B, QStringLiteral("NorvaNetwork"),
                    QStringLiteral("DevicesDetected(int)"), QStringLiteral("MainWindow"),
                    QStringLiteral("UpdateFormDeviceTableAfterDeviceDiscovery(int)"), Qt::AutoConnection,
                    announced);
    step("connections B");

    qRegisterMetaType<QList<unsigned short>>("QList<unsigned short>");
    qRegisterMetaType<QList<QString>>("QList<QString>");
    step("list meta types");

    // The settings copy wizard joins here, then the firmware update dialogs, then the backup
    // manager and the backup dialogs, each with its connections.
    m_objects.copyWizard = new form_copy_device_setting(m_mainWindow.get());
    m_mainWindow->SetCopyDeviceSettingForm(m_objects.copyWizard);
    m_wiring.wire(SignalWiring::Group::C, m_objects);
    step("connections C");
    MainWindow* w = m_mainWindow.get();
    m_objects.updateOneOrMoreForm = new form_update_one_or_more_devices(w);
    m_objects.updateMultiForm = new form_update_multi_devices(w);
    w->SetUpdateOneOrMoreDevicesForm(m_objects.updateOneOrMoreForm);
    w->SetUpdateMultiDevicesForm(m_objects.updateMultiForm);
    m_wiring.wire(SignalWiring::Group::D, m_objects);
    step("connections D");
    m_objects.backupManager = new BackupManager();
    m_objects.backupForm = new form_backup_system(w);
    w->SetBackupSystemForm(m_objects.backupForm);
    m_objects.restoreForm = new form_restore_system_backup(w);
    w->SetRestoreSystemBackupForm(m_objects.restoreForm);
    m_objects.restoreChosenForm = new form_restore_one_or_more_devices(w);
    w->SetRestoreOneOrMoreDevicesForm(m_objects.restoreChosenForm);
    m_objects.replaceForm = new form_replace_device(w);
    w->SetReplaceDeviceForm(m_objects.replaceForm);
    m_objects.viewerForm = new form_backup_viewer(w);
    w->SetBackupViewerForm(m_objects.viewerForm);
    m_objects.startupChoiceForm = new form_backup_choose_on_application_startup(w);
    w->SetBackupChooseOnApplicationStartupForm(m_objects.startupChoiceForm, m_startupBackupPath);
    m_wiring.wire(SignalWiring::Group::E, m_objects);
    step("connections E");

    // The library keeps in the program's folder until when its bootloader requests may have left, so
    // that the next run waits for their replies only as long as they may still come.
    FwPlatform::setRunStateFolder(ProgramFolder::path());
    auto ifPresent = [this](const char* text) { return fourStartSignalsOf(text) ? text : nullptr; };
    m_firmwareUpdater = new NorvaFirmwareUpdater(nullptr, m_objects.network, ifPresent(UpdateSignal),
                                                 ifPresent(BackupSignal), ifPresent(RestoreSignal),
                                                 ifPresent(ReleaseSignal), m_mainWindow.get(), StatusSlot);
    // What the last run left in bootloader mode and the library released at start: told at once.
    QObject::connect(
        m_firmwareUpdater, &NorvaFirmwareUpdater::LastRunReport, m_mainWindow.get(),
        [w = m_mainWindow.get()](QString text) { w->OnViewMessageBox(text, 1); }, Qt::QueuedConnection);
    for (const char* text : {UpdateSignal, BackupSignal, RestoreSignal, ReleaseSignal}) {
        if (fourStartSignalsOf(text))
            m_wiring.record(SignalWiring::Group::F, QStringLiteral("NorvaNetwork"),
                            QString::fromLatin1(text + 1), QStringLiteral("DeviceFirmwareUpdater"), QString(),
                            Qt::BlockingQueuedConnection, true);
    }
    m_wiring.record(SignalWiring::Group::F, QStringLiteral("DeviceFirmwareUpdater"),
                    QStringLiteral("UpdateDeviceProcess_NewStatus"), QStringLiteral("MainWindow"),
                    QString::fromLatin1(StatusSlot + 1), Qt::BlockingQueuedConnection, true);
    step("firmware updater");

    if (!m_firmwareUpdater->CheckDevicesConfigurationFilePresence()) {
        step("device table missing");
        // The box keeps its one text; why the table was refused (its file, the key of a bad value) is
        // for whoever reads the output.
        qCWarning(lumaqDebug).noquote()
            << "DEVICES CONFIGURATION FILE REFUSED:" << DeviceConfs::LastLoadError();
        Prompts::instance().message(
            nullptr, Prompts::Icon::Critical, QString(),
            QCoreApplication::translate(
                "ProgramEntry", "DEVICES CONFIGURATION FILE IS CORRUPTED, THE APPLICATION WILL BE CLOSED"));
        return 0;
    }
    step("device table check");

    if (!m_startupBackupPath.isEmpty()) {
        m_objects.startupChoiceForm->show();
        step("start-up choice shown");
    }
    m_mainWindow->SetFirmwareUpdaterVersion(m_firmwareUpdater->GetNorvaFirmwareUpdater_Version_Str());
    step("firmware updater version");
    m_splash->finish(m_mainWindow.get());
    step("splash finished");
    // While the start-up choice is open, the main window waits for its answer.
    if (!m_objects.startupChoiceForm->isVisible()) {
        m_mainWindow->show();
        step("main window shown");
    }
    // A spoiled settings file is said once, with what the program uses meanwhile.
    if (SettingsFileNotice::sayAtStart(m_mainWindow.get()))
        step("spoiled settings file said");
    return std::nullopt;
}
