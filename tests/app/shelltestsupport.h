#pragma once

#include "platform/arpcache.h"
#include "platform/networkcardsource.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <Qt>

#include <atomic>
#include <memory>

class DeviceSimProcess;
class MainWindow;
class ProgramEntry;
class QAction;
class QMainWindow;
class QTableWidget;
class QWidget;

// Small stand-ins and helpers shared by the shell's tests.
namespace ShellTest {

// A fixed card list, put in place for the scope of the object.
class FixedCards : public NetworkCardSource
{
public:
    explicit FixedCards(const QVector<NetworkCardInfo>& list = {});
    ~FixedCards() override;
    bool cards(QVector<NetworkCardInfo>* out) const override;
    QVector<NetworkCardInfo> list;
};

// An ARP cache that only counts, and says whether the process has the rights; in place for the
// scope of the object.
class FakeArpCache : public ArpCache
{
public:
    explicit FakeArpCache(bool rights = true);
    ~FakeArpCache() override;
    bool flush(QString* errorText) override;
    bool hasAdministratorRights(QString* reason) override;
    bool rights;
    std::atomic<int> flushes{0};
};

NetworkCardInfo card(const QString& name, const QString& ipv4,
                     const QString& netmask = QStringLiteral("255.0.0.0"),
                     const QString& mac = QStringLiteral("02:AA:00:00:00:01"));

// Copies the device table that the program ships (fwupdater/data) into `folder`.
bool copyShippedDeviceTable(const QString& folder);

// Gives the program a data folder of its own: the shipped device table copied into `folder`,
// LUMAQ_DATA_DIR pointed at it, and the settings of a program that picks its network card itself
// and works online. releaseProgramFolder() takes the variable back.
bool prepareProgramFolder(const QString& folder);
void releaseProgramFolder();

// The folders a start of the program is given, under `base`: "data", holding the shipped device
// table, with LUMAQ_DATA_DIR pointed at it (releaseProgramFolder() takes it back), and "lock" for
// the single-instance lock, closed to others' writes whatever the umask (a lock's folder that others
// may write is refused).
bool prepareStartFolders(const QString& base);

// Starts the whole program on the loopback tier: one card on a fresh loopback address (kept in
// `cards` while the program runs), the socket pointed at the simulator's hub and port. Null when the
// program ended at start-up or its window did not show.
std::unique_ptr<ProgramEntry> startOnLoopback(const DeviceSimProcess& sim, const QString& lockFolder,
                                              std::unique_ptr<FixedCards>* cards);

// Presses "Detect Norva Devices" and waits (at most `timeoutMs`) until the discovery has ended;
// true when the table then holds `rows` rows.
bool discover(MainWindow* window, int rows, int timeoutMs);

// Clicks the action in its menu with a real mouse click (the menu is popped up first).
bool clickMenuAction(QAction* action, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types into a table cell as the installer does (its editor opened, the text typed, Return); an
// empty text deletes. True once the editor has closed (within 5 s).
bool typeIntoCell(QTableWidget* table, int row, int column, const QString& text);

// Records the warnings and messages written while it is alive, the program's debug lines among them.
class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    QStringList lines() const;
    QStringList matching(const QString& part) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous;
};

} // namespace ShellTest
