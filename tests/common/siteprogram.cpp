/*
 * Runs the program inside the test process against a simulated site and works its windows as a
 * user would. start() checks the namespaces, prepares the program folder, shortens the pauses,
 * then starts the simulator and last the program. The backup and restore steps go through menu
 * actions and buttons, with file dialogs answered from the queue in `prompts`. window() and
 * objects() go through m_entry, so they need a successful start() first.
 */
#include "siteprogram.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/programobjects.h"
#include "app/shelltestsupport.h"
#include "backup/form_backup_system.h"
#include "backup/form_restore_system_backup.h"
#include "common/sitenetns.h"
#include "fwupdater/fwplatform.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"
#include "ui_form_backup_system.h"
#include "ui_form_restore_system_backup.h"
#include "ui_mainwindow.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <atomic>

SiteProgram::SiteProgram() = default;

SiteProgram::~SiteProgram()
{
    // The program goes first, so that a procedure still running has the simulator to talk to until
    // it ends; the folder is released last.
    stopProgram();
    sim.stop();
    ShellTest::releaseProgramFolder();
}

void SiteProgram::stopProgram()
{
    // A test that ends early may leave a procedure running in the network thread, waiting for the
    // window over a blocking connection: it is let finish (bounded) before the program goes.
    if (m_entry && m_entry->objects().network) {
        std::atomic<bool> idle{false}; // set in the network thread
        // A queued call runs once the network thread is back in its event loop. qWaitFor() handles
        // this thread's events meanwhile; a plain sleep would leave the blocking call into the
        // window unanswered and both threads stuck.
        QMetaObject::invokeMethod(
            m_entry->objects().network, [&idle] { idle = true; }, Qt::QueuedConnection);
        (void)QTest::qWaitFor([&idle] { return idle.load(); }, 180000);
    }
    m_entry.reset();
}

bool SiteProgram::startProgram(const QStringList& arguments, QString* error)
{
    ProgramEntry::Options options;
    options.instanceLockFolder = m_dir.path();
    m_entry = std::make_unique<ProgramEntry>(options);
    // The first entry stands where argv[0] would. A returned value means the program has already
    // ended; an empty optional means it goes on running.
    if (m_entry->start(QStringList{QStringLiteral("lumaq-revura")} + arguments).has_value()) {
        *error = QStringLiteral("the program ended at start-up");
        return false;
    }
    return true;
}

bool SiteProgram::restartProgram(QString* error, const QStringList& arguments)
{
    stopProgram();
    // -1 lets Qt draw a random seed. This falls between stop and start, so the new program builds
    // its hashes with it.
    qSetGlobalQHashSeed(-1);
    return startProgram(arguments, error);
}

bool SiteProgram::start(const QStringList& devices, QString* error, const QStringList& arguments)
{
    if (!SiteNetns::available(error))
        return false;
    if (!m_dir.isValid() || !ShellTest::prepareProgramFolder(m_dir.path())) {
        *error = QStringLiteral("no device table");
        return false;
    }
    // These settings are static and stopProgram() leaves them alone, so restartProgram() need not
    // repeat them.
    FwPlatform::setDataFolder(m_dir.path());
    FwPlatform::setDelayScale(0.02);
    PlatformDelay::setScale(0.1);
    // The site is the README's: the namespaces as tools/sitens.sh makes them (with the address a
    // device in bootloader mode moves to), the devices from the simulator.
    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.devices = devices;
    if (!sim.start(o)) {
        *error = sim.errorString();
        return false;
    }
    return startProgram(arguments, error);
}

bool SiteProgram::discover(int rows, int timeoutMs)
{
    return ShellTest::discover(window(), rows, timeoutMs);
}

// Looks through the prompts recorded since the last clear(), so an older one with the same text
// matches at once; the index is that of the oldest match and also fits prompts.shown(). The texts
// are checked at least once, even with a time-out of 0.
int SiteProgram::waitForPrompt(const QString& part, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const QStringList texts = prompts.texts();
        for (int i = 0; i < texts.size(); ++i) {
            if (texts.at(i).contains(part))
                return i;
        }
        QTest::qWait(50);
    } while (clock.elapsed() < timeoutMs);
    return -1;
}

form_backup_system* SiteProgram::startSystemBackup(const QString& file)
{
    if (!ShellTest::clickMenuAction(window()->Form()->actionCreateSystemBackup))
        return nullptr;
    form_backup_system* dialog = objects().backupForm;
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return nullptr;
    // Queued before the click, because the file dialog takes its answer while the click is
    // handled. An unused answer still in the queue would be taken instead.
    prompts.answerFile(file);
    QTest::mouseClick(dialog->Form()->pbSelectFolder, Qt::LeftButton);
    if (!dialog->Form()->pbCreateBackup->isEnabled())
        return nullptr;
    QTest::mouseClick(dialog->Form()->pbCreateBackup, Qt::LeftButton);
    return dialog;
}

// True means only that the restore button was pressed; the outcome has to be followed through the
// prompts or the dialog.
bool SiteProgram::restoreSystem(const QString& file)
{
    if (!ShellTest::clickMenuAction(window()->Form()->actionAllSystem))
        return false;
    form_restore_system_backup* dialog = objects().restoreForm;
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return false;
    prompts.answerFile(file);
    QTest::mouseClick(dialog->Form()->pbSelectFile, Qt::LeftButton);
    if (!dialog->Form()->pbRestoreBackup->isEnabled())
        return false;
    QTest::mouseClick(dialog->Form()->pbRestoreBackup, Qt::LeftButton);
    return true;
}

MainWindow* SiteProgram::window() const
{
    return m_entry->mainWindow();
}

const ProgramObjects& SiteProgram::objects() const
{
    return m_entry->objects();
}

int SiteProgram::rowOfId(int id) const
{
    const QTableWidget* table = window()->Form()->tableNorvaDevices;
    for (int r = 0; r < table->rowCount(); ++r) {
        // Column 0 holds the ID as decimal text. A cell without an item gives null, so that is
        // tested before the text is read.
        if (table->item(r, 0) && table->item(r, 0)->text() == QString::number(id))
            return r;
    }
    return -1;
}

QPushButton* SiteProgram::rowButton(int row, int column) const
{
    // Null when the cell holds no widget or one that is not a QPushButton.
    return qobject_cast<QPushButton*>(window()->Form()->tableNorvaDevices->cellWidget(row, column));
}
