/*
 * Lets tests drive the real main window without real network cards or devices. A prepare function
 * first fills a data folder and points LUMAQ_DATA_DIR at it; startOnLoopback() then starts the
 * program against the device simulator, and discover(), clickMenuAction() and typeIntoCell()
 * operate its widgets. The card list, the ARP cache and the message handler are replaced through
 * objects that undo this when they are destroyed, so keep only one object of each kind alive at a
 * time.
 */
#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "common/devicesimprocess.h"
#include "common/testenv.h"
#include "network/norvanetworksocket.h"
#include "common/appsettings.h"
#include "ui_mainwindow.h"
#include "common/typedtext.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace ShellTest {

FixedCards::FixedCards(const QVector<NetworkCardInfo>& l) : list(l)
{
    NetworkCardSource::setOverride(this);
}

// Clears the override rather than restoring an earlier one, so after a nested object ends, the
// outer one no longer has any effect.
FixedCards::~FixedCards()
{
    NetworkCardSource::setOverride(nullptr);
}

bool FixedCards::cards(QVector<NetworkCardInfo>* out) const
{
    *out = list;
    return true;
}

FakeArpCache::FakeArpCache(bool r) : rights(r)
{
    ArpCache::setOverride(this);
}

FakeArpCache::~FakeArpCache()
{
    ArpCache::setOverride(nullptr);
}

// Counts the call even when the rights are missing, so a test sees refused attempts too. errorText
// may be null.
bool FakeArpCache::flush(QString* errorText)
{
    ++flushes;
    if (!rights && errorText)
        *errorText = QStringLiteral("Operation not permitted");
    return rights;
}

bool FakeArpCache::hasAdministratorRights(QString* reason)
{
    if (!rights && reason)
        *reason = QStringLiteral("Operation not permitted");
    return rights;
}

NetworkCardInfo card(const QString& name, const QString& ipv4, const QString& netmask, const QString& mac)
{
    NetworkCardInfo c;
    c.name = name;
    c.description = name;
    c.humanReadableName = name;
    // Each part is read as a hexadecimal byte, so "02:AA" gives 0x02 and 0xAA.
    for (const QString& part : mac.split(QLatin1Char(':')))
        c.mac.append(char(part.toUInt(nullptr, 16)));
    c.ipv4 = ipv4;
    c.netmask = netmask;
    c.hasAddressEntry = !ipv4.isEmpty();
    return c;
}

bool copyShippedDeviceTable(const QString& folder)
{
    const QDir source(TestEnv::sourceDir() + QStringLiteral("/fwupdater/data"));
    // Without this test a wrong source folder would copy nothing and still return true.
    if (!source.exists(QStringLiteral("DEVICES.cfg")))
        return false;
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(folder).filePath(source.relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).path());
        // QFile::copy() does not overwrite, so a file left by an earlier run has to go first.
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return false;
    }
    return true;
}

bool prepareProgramFolder(const QString& folder)
{
    if (!copyShippedDeviceTable(folder))
        return false;
    // The variable stays set when a setting below cannot be saved, so releaseProgramFolder() is
    // due after that failure too.
    qputenv("LUMAQ_DATA_DIR", folder.toUtf8());
    AppSettings settings;
    return settings.SetValue(QString::fromLatin1(APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE),
                             QStringLiteral("1")) &&
           settings.SetValue(QString::fromLatin1(APP_SETTING__NETWORK_CARD_TO_USE_IDX), QStringLiteral("0")) &&
           settings.SetValue(QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED), QStringLiteral("0"));
}

void releaseProgramFolder()
{
    qunsetenv("LUMAQ_DATA_DIR");
}

bool prepareStartFolders(const QString& base)
{
    const QString data = base + QStringLiteral("/data");
    const QString lock = base + QStringLiteral("/lock");
    if (!QDir().mkpath(data) || !QDir().mkpath(lock) || !copyShippedDeviceTable(data))
        return false;
    // These bits are 0755. A umask of 0002 would leave the new folder at 0775, which the group may
    // write.
    if (!QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
        return false;
    qputenv("LUMAQ_DATA_DIR", QFile::encodeName(data));
    return true;
}

// cards should hold nothing on entry: the new list registers itself before the assignment destroys
// an old one, whose destructor would clear the override again.
std::unique_ptr<ProgramEntry> startOnLoopback(const DeviceSimProcess& sim, const QString& lockFolder,
                                              std::unique_ptr<FixedCards>* cards)
{
    const QString pc = DeviceSimProcess::newAddress();
    *cards = std::make_unique<FixedCards>(QVector<NetworkCardInfo>{
        card(QStringLiteral("eth0"), pc, QStringLiteral("255.0.0.0"), QStringLiteral("02:AA:00:00:00:01"))});
    ProgramEntry::Options options;
    options.instanceLockFolder = lockFolder;
    auto entry = std::make_unique<ProgramEntry>(options);
    if (entry->start({QStringLiteral("lumaq-revura")}).has_value())
        return nullptr;
    NorvaNetworkSocket* socket = entry->objects().socket;
    socket->setBroadcastTarget(sim.hub());
    socket->setDevicePort(sim.port());
    socket->setLocalPortOverride(TestEnv::freeUdpPort(pc));
    if (!QTest::qWaitForWindowExposed(entry->mainWindow()))
        return nullptr;
    return entry;
}

bool discover(MainWindow* window, int rows, int timeoutMs)
{
    Ui::MainWindow* ui = window->Form();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::mouseClick(ui->btnDiscoveryNorvaDevices, Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    // The discovery counts as ended once the button is enabled and reads "Release Norva Devices".
    // The rows are then counted once, so a wrong number fails immediately instead of waiting for
    // more.
    while (clock.elapsed() < timeoutMs) {
        QTest::qWait(50);
        if (ui->btnDiscoveryNorvaDevices->isEnabled() &&
            ui->btnDiscoveryNorvaDevices->text() == QLatin1String("Release Norva Devices"))
            return ui->tableNorvaDevices->rowCount() == rows;
    }
    return false;
}

bool clickMenuAction(QAction* action, Qt::KeyboardModifiers modifiers)
{
    QMenu* menu = nullptr;
    // An action can also belong to other widgets, such as a tool bar; menu ends up null when none
    // of them is a menu.
    for (QWidget* w : action->associatedWidgets()) {
        if ((menu = qobject_cast<QMenu*>(w)))
            break;
    }
    if (!menu || !action->isVisible())
        return false;
    menu->popup(QPoint(100, 100));
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    const QRect geometry = menu->actionGeometry(action);
    if (!geometry.isValid())
        return false;
    QTest::mouseMove(menu, geometry.center());
    QTest::mouseClick(menu, Qt::LeftButton, modifiers, geometry.center());
    menu->hide();
    return true;
}

namespace {
// Qt takes a plain function as its message handler, so the lines live in globals. The mutex is
// needed because any thread may log.
QMutex g_logMutex;
QStringList g_log;
} // namespace

MessageLog::MessageLog()
{
    TestEnv::showDebugLines();
    QMutexLocker lock(&g_logMutex);
    g_log.clear();
    m_previous = qInstallMessageHandler(&MessageLog::handler);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(m_previous);
}

// Lines are recorded but not passed on to the previous handler, so that handler sees nothing while
// the log is alive.
void MessageLog::handler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&g_logMutex);
    g_log << text;
}

QStringList MessageLog::lines() const
{
    QMutexLocker lock(&g_logMutex);
    return g_log;
}

QStringList MessageLog::matching(const QString& part) const
{
    QStringList out;
    for (const QString& l : lines()) {
        if (l.contains(part))
            out << l;
    }
    return out;
}

bool typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item || !(item->flags() & Qt::ItemIsEditable))
        return false;
    table->setCurrentCell(row, column);
    table->editItem(item);
    // The delegate's editor is a child of the table's viewport; finding none means that editing
    // did not start.
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    if (!editor)
        return false;
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        TypedText::type(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the typed text from the event loop.
    QPointer<QLineEdit> open(editor);
    QElapsedTimer clock;
    clock.start();
    // A closed editor may be hidden first and deleted later. The QPointer turns null on deletion,
    // so the loop can watch for both without touching a dead object.
    while (open && open->isVisible() && clock.elapsed() < 5000)
        QTest::qWait(10);
    QCoreApplication::processEvents();
    return !open || !open->isVisible();
}

} // namespace ShellTest
