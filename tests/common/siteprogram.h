#pragma once

#include "common/devicesimprocess.h"
#include "common/scriptedprompts.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class MainWindow;
class form_backup_system;
class ProgramEntry;
class QPushButton;
struct ProgramObjects;

// The whole program as the installer runs it, on the site tier: its real defaults (the card on the
// service address 172.20.0.1, limited broadcasts, ports 1001/1002) in the "pc" namespace, and a
// simulated site in the "site" namespace (the address a device takes in bootloader mode, one above
// the PC's, is added there). Prompts are answered by script; fixed pauses and the update library's
// pauses are shortened, protocol time-outs are not (unless a test asks).
class SiteProgram
{
public:
    SiteProgram();
    ~SiteProgram();

    // Starts the simulator with `devices` (devicesim --device specs) and the program; false with
    // the reason in `error`.
    bool start(const QStringList& devices, QString* error, const QStringList& arguments = {});
    // Ends the program (a procedure still running let finish first, bounded) and starts it again on
    // the same program folder and simulator, as an installer who closes and reopens it. A new process
    // hashes with a new seed, and the program's device list is a hash: the global seed is drawn anew,
    // so that the order of the devices may change from one run to the next as it does on a PC.
    bool restartProgram(QString* error, const QStringList& arguments = {});
    // Presses "Detect Norva Devices" and waits until the table holds `rows` rows.
    bool discover(int rows, int timeoutMs = 120000);
    // Waits until a prompt whose text contains `part` has been shown; its index, or -1.
    int waitForPrompt(const QString& part, int timeoutMs);
    // Opens "Create System Backup", picks `file` and presses the button that starts the backup; the
    // dialog, or null when a step could not be taken.
    form_backup_system* startSystemBackup(const QString& file);
    // Opens "Restore All System", picks `file` and presses the button that starts the restore.
    bool restoreSystem(const QString& file);

    MainWindow* window() const;
    const ProgramObjects& objects() const;
    ProgramEntry* entry() const { return m_entry.get(); }
    int rowOfId(int id) const;
    QPushButton* rowButton(int row, int column) const; // 6: properties, 7: update
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString dataFolder() const { return m_dir.path(); }

    DeviceSimProcess sim;
    ScriptedPrompts prompts;

private:
    bool startProgram(const QStringList& arguments, QString* error);
    void stopProgram();

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramEntry> m_entry;
};
