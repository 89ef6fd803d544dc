/*
 * Drives the backup dialogs through their own widgets and checks what they show, emit and
 * remember. A typical test builds a dialog on the shared parent, connects it to the backup
 * manager, queues the answers for the prompts, clicks, and then waits with the QTRY macros,
 * because the manager's replies come from another thread. Other tests leave the manager out and
 * either watch the dialog's signals or hand records to its slots themselves. init() makes the
 * folder, prompts, manager and parent anew for each run of a test, and cleanup() takes them down
 * in the opposite order.
 */
#include "app/mainwindow.h"
#include "backup/backupmanager.h"
#include "backup/form_backup_choose_on_application_startup.h"
#include "backup/form_backup_system.h"
#include "backup/form_backup_viewer.h"
#include "backup/form_replace_device.h"
#include "backup/form_restore_one_or_more_devices.h"
#include "backup/form_restore_system_backup.h"
#include "common/appsettings.h"
#include "common/filedialogtyper.h"
#include "common/queuedsignalspy.h"
#include "common/sbkfixture.h"
#include "common/scriptedprompts.h"
#include "common/testenv.h"
#include "forms/shellresources.h"
#include "registry/norvadevices.h"
#include "ui_form_backup_choose_on_application_startup.h"
#include "ui_form_backup_system.h"
#include "ui_form_backup_viewer.h"
#include "ui_form_replace_device.h"
#include "ui_form_restore_one_or_more_devices.h"
#include "ui_form_restore_system_backup.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The backup dialogs, offscreen, with real clicks, prompts answered by script and the backup
// manager in its own thread reading files of the layout's generator: the device table with its
// colours, groups and orders, its columns holding their texts in both languages, one analysis at a
// time, the choice of devices and what each dialog asks of the manager, the replacement's stages and
// candidates, the backup saved (or saved again elsewhere), and the start-up choice.
class tst_backup_dialogs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each row of a test with data,
    // so no run sees the files or prompts of another.
    void init();
    // Called after each run, also when the test has failed and returned early.
    void cleanup();

    void viewerTable();
    void viewerOrders();
    void viewerOneAnalysisAtATime();
    void viewerPresetUsedOnce();
    void ordersOfHandMadeRecords();
    void restoreOfChosenDevices();
    void wholeSiteRestoreDialog();
    void replaceStagesAndCandidates();
    void replaceModelOfTheChosenRow();
    void replaceRefusals();
    void columnsHoldTheirTexts_data();
    void columnsHoldTheirTexts();
    void backupDialogSaves();
    void backupDialogSavesABareName();
    void backupSavedElsewhereAfterAFailure();
    void backupThatDoesNotReadBack();
    void refusedLinkInASharedFolder_data();
    void refusedLinkInASharedFolder();
    void startupChoice_data();
    void startupChoice();
    void startupClosedWithoutAChoice();

private:
    QString writeSite(const QString& name);
    static QByteArray imageOf(const QString& mac, quint16 modelId, quint8 type, quint16 id, const QString& ip,
                              const QByteArray& description, int size = 32768);
    static QStringList column(const QTableWidget* table, int c);
    // Every text of `table` within its column, and no column past the table's right edge.
    static void checkColumnsFit(const QTableWidget* table, int descriptionColumn);
    // The dialog's completion goes to the manager, the manager's saving back to the dialog.
    void connectBackupDialog(form_backup_system* dialog);
    // One device's record collected in the manager's thread, as the network worker hands it over.
    bool collectOneDevice(const QByteArray& flash, const QByteArray& eeprom);

    // Holds the files a test writes and is deleted together with them.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Answers are queued here before the click that needs them. The test that types into a real
    // file dialog destroys this object first.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Its slots run in a thread of its own, so its thread is stopped before the object is
    // destroyed.
    std::unique_ptr<BackupManager> m_manager;
    // Parent of the dialogs that the tests keep on the stack. Those are gone when a test returns,
    // so destroying the parent in cleanup() finds no child to delete a second time.
    std::unique_ptr<QWidget> m_parent;
};

void tst_backup_dialogs::init()
{
    initShellResources(); // the fonts the program draws its forms with
    // Queued signals between threads copy their arguments through the meta-type system. Without
    // the registration Qt drops such a call with a warning and the dialogs would wait in vain.
    registerBaseDeviceInfoBackupMetaTypes();
    registerInfoDeviceBackupMetaTypes();
    // Registered with its name written out, because queued calls look argument types up by name.
    qRegisterMetaType<QList<QString>>("QList<QString>");
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_manager = std::make_unique<BackupManager>();
    m_parent = std::make_unique<QWidget>();
}

void tst_backup_dialogs::connectBackupDialog(form_backup_system* dialog)
{
    // Dialog and manager live in different threads, so both connections are queued. The dialog's
    // slot therefore runs when the test processes events, for instance inside a QTRY macro.
    connect(dialog, &form_backup_system::BackupCompleted, m_manager.get(), &BackupManager::OnBackupCompleted);
    connect(m_manager.get(), &BackupManager::BackupFileSaved, dialog, &form_backup_system::OnBackupFileSaved);
}

namespace {

// The smallest settings image of the device 02:00:00:00:00:01: its factory area, naming it.
QByteArray deviceImage()
{
    // The address is the one collectOneDevice() reports. The tests build the expected file from
    // this same image, so both sides have to name the same device.
    return SbkFixture::macBytes(QStringLiteral("02:00:00:00:00:01")) + QByteArray(122, '\0');
}

} // namespace

// Takes both images in compressed form: the callers pass the result of compress() or the members
// of a ready record. Returns true only when the collection was started and the device was
// accepted.
bool tst_backup_dialogs::collectOneDevice(const QByteArray& flash, const QByteArray& eeprom)
{
    bool started = false;
    // Runs the lambda in the manager's thread and waits for it, so the locals captured by
    // reference stay valid and the result is set on return. Calling this from the manager's own
    // thread would deadlock.
    QMetaObject::invokeMethod(
        m_manager.get(),
        [this, &started, &flash, &eeprom] {
            // The device is not handed over when the header could not be started.
            started = m_manager->OnBackupProcessInitHeader(1) &&
                      m_manager->OnAddDeviceToSystemBackup(QStringLiteral("02:00:00:00:00:01"), true, flash,
                                                           true, eeprom, false, QByteArray());
            // Closes the collection with the same count of one device that it was opened with.
            m_manager->OnBackupModifyInitHeader(1);
        },
        Qt::BlockingQueuedConnection);
    return started;
}

void tst_backup_dialogs::cleanup()
{
    // The hook belongs to the class and outlives the manager of one test.
    // backupThatDoesNotReadBack() installs a lambda that refers to a local counter, which no
    // longer exists at this point.
    BackupManager::setReadBackHook(nullptr);
    m_parent.reset();
    // The thread has to end before the object whose slots it runs goes away.
    m_manager->stopThread();
    m_manager.reset();
    m_prompts.reset();
    // Last, when the manager can no longer use files in the folder.
    m_dir.reset();
}

QByteArray tst_backup_dialogs::imageOf(const QString& mac, quint16 modelId, quint8 type, quint16 id,
                                       const QString& ip, const QByteArray& description, int size)
{
    // Fields that are not set here keep the fixture's defaults.
    SbkFixture::ImageFields f;
    f.size = size;
    f.mac = mac;
    f.modelId = modelId;
    f.type = type;
    f.id = id;
    f.ip = ip;
    f.description = description;
    return SbkFixture::image(f);
}

// Writes a site of five devices, each of another model and type, and returns the path. Two devices
// share the ID 12, and the addresses are chosen so that sorting them as text would give another
// order than sorting them as numbers. The table tests rely on both.
QString tst_backup_dialogs::writeSite(const QString& name)
{
    const QList<SbkFixture::Record> records{
        SbkFixture::record("02:00:00:00:00:01",
                           imageOf("02:00:00:00:00:01", 16, 0xBB, 12, "10.0.0.10", "Gate"), QByteArray(),
                           "f1"),
        SbkFixture::record("02:00:00:00:00:02",
                           imageOf("02:00:00:00:00:02", 17, 0xAA, 3, "10.0.0.2", "Flat 1"), QByteArray(),
                           "f2"),
        SbkFixture::record("02:00:00:00:00:03",
                           imageOf("02:00:00:00:00:03", 22, 0xDD, 12, "9.255.255.255", "Flat 2"),
                           QByteArray(), "f3"),
        SbkFixture::record("02:00:00:00:00:04",
                           imageOf("02:00:00:00:00:04", 20, 0xCC, 5, "10.0.0.5", "Relays", 8192),
                           QByteArray(), "f4"),
        SbkFixture::record("02:00:00:00:00:05",
                           imageOf("02:00:00:00:00:05", 23, 0xEE, 1, "10.0.0.1", "Bridge", 1024),
                           QByteArray(), "f5")};
    const QString path = m_dir->filePath(name);
    QFile f(path);
    // On failure the path is empty. The file prompt then acts as if cancelled, and the test fails
    // when it waits for rows.
    if (!f.open(QIODevice::WriteOnly) || f.write(SbkFixture::file(records)) <= 0)
        return QString();
    return path;
}

// Gives one entry for each row, with an empty text where a cell has no item, so positions in the
// list match row numbers.
QStringList tst_backup_dialogs::column(const QTableWidget* table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return out;
}

void tst_backup_dialogs::viewerTable()
{
    form_backup_viewer viewer(m_parent.get());
    // The manager replies from its own thread, and the reply is delivered when this thread
    // processes events. That leaves time to look at the busy box after the click.
    connect(&viewer, &form_backup_viewer::AnalizeAndPrepareDataBackup, m_manager.get(),
            &BackupManager::OnAnalizeAndPrepareDataBackupForViewer);
    connect(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted, &viewer,
            &form_backup_viewer::OnAnalizeAndPrepareDataBackupCompleted);
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Lumaq Backup Viewer"));
    QCOMPARE(viewer.size(), QSize(600, 535));
    viewer.show();
    const QString path = writeSite(QStringLiteral("site.sbk"));
    // The answer must be waiting before the click, because the click itself opens the file prompt.
    m_prompts->answerFile(path);
    QTest::mouseClick(viewer.Form()->pbSelectFile, Qt::LeftButton);
    // Checked before events are processed again, so the analysis cannot have been reported as
    // finished yet.
    QVERIFY(viewer.BusyBox());
    QCOMPARE(viewer.BusyBox()->text(), QStringLiteral("Analyzing .sbk file. Please wait ...      "));
    QTableWidget* table = viewer.Form()->table;
    // Processes events until the rows are in, or fails after its time limit.
    QTRY_COMPARE(table->rowCount(), 5);
    QVERIFY(!viewer.BusyBox()->isVisible());
    // What is remembered is the folder, not the path of the file.
    QCOMPARE(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__LAST_BACKUP_PATHNAME)), m_dir->path());
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"ID", "IP", "MAC", "DESCRIPTION", "FW VERS"}));
    QCOMPARE(table->columnWidth(3), 190);
    // Listed by model number, those with a letter first; coloured by model.
    for (int r = 0; r < 5; ++r) {
        // The whole record travels with the row in the MAC cell. This lets each row be checked
        // against its own data, wherever sorting has put it.
        const BaseDeviceInfoBackup record =
            table->item(r, 2)->data(Qt::UserRole).value<BaseDeviceInfoBackup>();
        QCOMPARE(record.MacAddr, table->item(r, 2)->text());
        const QHash<QString, QColor> colours{{"8107", QColor(253, 166, 102)},
                                             {"8113", QColor(255, 255, 138)},
                                             {"8118", QColor(99, 160, 5)},
                                             {"8127", QColor(153, 230, 255)},
                                             {"8128", QColor(231, 186, 228)}};
        for (int c = 0; c < 5; ++c) {
            // A model that is not in the table above gives an invalid colour, so an unexpected
            // model fails here too.
            QCOMPARE(table->item(r, c)->background().color(), colours.value(record.ModelName));
            QVERIFY(!(table->item(r, c)->flags() & Qt::ItemIsEditable));
        }
    }
    // This is also the order in which writeSite() writes the records.
    QCOMPARE(column(table, 3), (QStringList{"Gate", "Flat 1", "Flat 2", "Relays", "Bridge"}));
    QCOMPARE(column(table, 4).first(), QStringLiteral("2.8.0"));
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);

    // Exit forgets the file and the rows.
    QTest::mouseClick(viewer.Form()->pbExite, Qt::LeftButton);
    QVERIFY(!viewer.isVisible());
    QCOMPARE(table->rowCount(), 0);
    // With the path forgotten, the next press of the file button has to ask again.
    QVERIFY(viewer.BackupFilePath().isEmpty());
}

// The clicks build on one another: a reorder starts from the rows as they stand, so the results
// below depend on the sequence.
void tst_backup_dialogs::viewerOrders()
{
    form_backup_viewer viewer(m_parent.get());
    connect(&viewer, &form_backup_viewer::AnalizeAndPrepareDataBackup, m_manager.get(),
            &BackupManager::OnAnalizeAndPrepareDataBackupForViewer);
    connect(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted, &viewer,
            &form_backup_viewer::OnAnalizeAndPrepareDataBackupCompleted);
    viewer.show();
    m_prompts->answerFile(writeSite(QStringLiteral("site.sbk")));
    QTest::mouseClick(viewer.Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* table = viewer.Form()->table;
    QTRY_COMPARE(table->rowCount(), 5);

    QTest::mouseClick(viewer.Form()->rb_order_by_Ip, Qt::LeftButton);
    QCOMPARE(column(table, 1),
             (QStringList{"9.255.255.255", "10.0.0.1", "10.0.0.2", "10.0.0.5", "10.0.0.10"}));
    QVERIFY(viewer.Form()->rb_order_by_Ip->isChecked());
    QVERIFY(!viewer.Form()->rb_order_by_Id->isChecked());

    // Groups by device type, each in the order the rows stood (here by IP); no IP interface.
    QTest::mouseClick(viewer.Form()->rb_order_by_Model, Qt::LeftButton);
    QCOMPARE(column(table, 2),
             (QStringList{"Door Panel", "02:00:00:00:00:01", "Indoor Stations", "02:00:00:00:00:03",
                          "02:00:00:00:00:02", "I/O Devices", "02:00:00:00:00:04"}));
    // A group row has its name in the MAC column and is filled with # signs in the other text
    // columns checked here.
    QCOMPARE(column(table, 0).at(0), QStringLiteral("#####"));
    QCOMPARE(column(table, 1).at(0), QStringLiteral("##########"));
    QCOMPARE(column(table, 3).at(0), QStringLiteral("########################"));
    QCOMPARE(table->item(0, 4)->background().color(), QColor(220, 220, 220));

    // The IP interface left out by the model order stays out.
    QTest::mouseClick(viewer.Form()->rb_order_by_Id, Qt::LeftButton);
    // The group rows are gone and four devices remain. IDs are compared as numbers, since as text
    // 12 would come before 3.
    QCOMPARE(column(table, 0), (QStringList{"3", "5", "12", "12"}));
    // The two devices with ID 12 keep the order they had in the grouped table, where the door
    // panel stood above the indoor station.
    QCOMPARE(column(table, 3).mid(2), (QStringList{"Gate", "Flat 2"}));
}

void tst_backup_dialogs::viewerOneAnalysisAtATime()
{
    form_backup_viewer viewer(m_parent.get());
    connect(&viewer, &form_backup_viewer::AnalizeAndPrepareDataBackup, m_manager.get(),
            &BackupManager::OnAnalizeAndPrepareDataBackupForViewer);
    connect(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted, &viewer,
            &form_backup_viewer::OnAnalizeAndPrepareDataBackupCompleted);
    viewer.show();
    const QString path = writeSite(QStringLiteral("site.sbk"));
    m_prompts->answerFile(path);
    // The second answer is not for the second press, which must not ask. It waits for the third
    // press further down.
    m_prompts->answerFile(path);
    QTest::mouseClick(viewer.Form()->pbSelectFile, Qt::LeftButton);
    // Kept to show that the ignored press leaves this very box in place and does not replace it.
    QMessageBox* box = viewer.BusyBox();
    // A second press while the first file is analysed is ignored: no dialog, no second box.
    QTest::mouseClick(viewer.Form()->pbSelectFile, Qt::LeftButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(viewer.BusyBox(), box);
    QTRY_COMPARE(viewer.Form()->table->rowCount(), 5);
    // Gives a wrongly started second analysis time to report, which would change the row count.
    QTest::qWait(200);
    QCOMPARE(viewer.Form()->table->rowCount(), 5);

    // Exit while a file is analysed: the box goes, and the late answer fills nothing.
    QTest::mouseClick(viewer.Form()->pbSelectFile, Qt::LeftButton);
    // A QPointer turns null when its object is deleted, so the check after Exit tells a destroyed
    // box from a hidden one.
    QPointer<QMessageBox> second = viewer.BusyBox();
    QTest::mouseClick(viewer.Form()->pbExite, Qt::LeftButton);
    QVERIFY(!second);
    // Leaves the manager time to finish, so that its late answer does reach the dialog and has to
    // be ignored there.
    QTest::qWait(500);
    QCOMPARE(viewer.Form()->table->rowCount(), 0);
}

void tst_backup_dialogs::viewerPresetUsedOnce()
{
    form_backup_viewer viewer(m_parent.get());
    // The manager is not connected in this test. The spy alone sees the request, so the path need
    // not exist.
    QSignalSpy asked(&viewer, &form_backup_viewer::AnalizeAndPrepareDataBackup);
    viewer.SetBackupFilePath(QStringLiteral("/site/plant.sbk"));
    // Called directly as the button's slot. The preset path takes the place of the file prompt.
    viewer.on_pbSelectFile_released();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().at(0).toString(), QStringLiteral("/site/plant.sbk"));
    QVERIFY(m_prompts->shown().isEmpty());
    viewer.ResetAndHide();
    // An empty answer stands for a cancelled file dialog.
    m_prompts->answerFile(QString());
    viewer.on_pbSelectFile_released();
    QCOMPARE(m_prompts->shown().size(), 1);
    // Still one: a cancelled dialog asks for no analysis.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(viewer.Form()->table->rowCount(), 0);
}

void tst_backup_dialogs::ordersOfHandMadeRecords()
{
    form_backup_viewer viewer;
    // A table helper of the test's own. It works on whichever widget it is given, so it can sort
    // rows that the viewer has added.
    BackupDeviceTable table(BackupDeviceTable::Columns::Viewer);
    table.setHeaders(viewer.Form()->table);
    // A duplicate and a text that is not a number, the two cases where the ID order has to decide
    // something.
    const QStringList ids{"12", "3", "12", "abc"};
    for (int i = 0; i < ids.size(); ++i) {
        BaseDeviceInfoBackup r;
        r.DeviceID = ids.at(i);
        r.MacAddr = QStringLiteral("02:00:00:00:00:0%1").arg(i);
        // The description holds the position at which the row was added, so column 3 later shows
        // where each row went.
        r.Description = QString::number(i);
        r.ModelName = i == 3 ? QStringLiteral("NO_MODEL_NAME") : QStringLiteral("8107");
        viewer.AddDeviceRow(r);
    }
    // A model name without a colour of its own leaves the invalid colour.
    QCOMPARE(viewer.Form()->table->item(3, 0)->background().color(), QColor());
    table.reorder(viewer.Form()->table, BackupDeviceTable::Order::Id);
    // "abc" goes ahead of the numbers.
    QCOMPARE(column(viewer.Form()->table, 0), (QStringList{"abc", "3", "12", "12"}));
    // Added as 0 to 3, the rows now stand as 3, 1, 0, 2: the two with ID 12 keep their order, 0
    // before 2.
    QCOMPARE(column(viewer.Form()->table, 3), (QStringList{"3", "1", "0", "2"}));
    // Only group rows left: the model order shows the three groups and nothing else.
    BackupDeviceTable::clear(viewer.Form()->table);
    // Set again after clear(), so that there are columns for the group row to go into.
    table.setHeaders(viewer.Form()->table);
    viewer.AddGroupRow(QStringLiteral("x"));
    table.reorder(viewer.Form()->table, BackupDeviceTable::Order::Model);
    // The row "x" is dropped. Group rows are not carried over but made anew by the model order.
    QCOMPARE(column(viewer.Form()->table, 2), (QStringList{"Door Panel", "Indoor Stations", "I/O Devices"}));
    // An empty table gets its headers and nothing else.
    BackupDeviceTable::clear(viewer.Form()->table);
    table.reorder(viewer.Form()->table, BackupDeviceTable::Order::Model);
    QCOMPARE(viewer.Form()->table->rowCount(), 0);
    // The five columns come from reorder() itself, as no headers were set after the last clear().
    QCOMPARE(viewer.Form()->table->columnCount(), 5);
}

// Ticks devices by clicking cells, follows the state of the restore button through the reorders,
// and checks which records the manager finally hands on.
void tst_backup_dialogs::restoreOfChosenDevices()
{
    form_restore_one_or_more_devices dialog(m_parent.get());
    connect(&dialog, &form_restore_one_or_more_devices::AnalizeAndPrepareDataBackup, m_manager.get(),
            &BackupManager::OnAnalizeAndPrepareDataBackup);
    connect(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupCompleted, &dialog,
            &form_restore_one_or_more_devices::OnAnalizeAndPrepareDataBackupCompleted);
    connect(&dialog, &form_restore_one_or_more_devices::RestoreSpecificDeviceBackup, m_manager.get(),
            &BackupManager::OnRestoreSpecificDeviceBackup);
    // Direct, so that the manager's slot has run when the signal returns and GetDevicesCount() can
    // use the answer at once. A queued call would come too late for that.
    connect(&dialog, &form_restore_one_or_more_devices::GetDeviceNum, m_manager.get(),
            &BackupManager::OnGetDeviceNum, Qt::DirectConnection);
    // Emitted in the manager's thread: recorded in this one.
    QueuedSignalSpy restore(m_manager.get(), &BackupManager::RestoreSystemBackup);
    dialog.show();
    // The cell positions used for the clicks below need a window that has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    m_prompts->answerFile(writeSite(QStringLiteral("site.sbk")));
    QTest::mouseClick(dialog.Form()->pbSelectFile, Qt::LeftButton);
    QTableWidget* table = dialog.Form()->table;
    QTRY_COMPARE(table->rowCount(), 5);
    // One column more than in the viewer: the check box column comes first and moves the others
    // one place to the right.
    QCOMPARE(table->columnCount(), 6);
    QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("FW VERS"));
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Unchecked);
    QVERIFY(table->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
    // The click goes to the viewport, because that is the widget in which the cells lie and to
    // which visualItemRect() refers.
    auto clickCell = [table](int row, int c) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(row, c)).center());
    };
    // A click on a text cell of the row ticks its box, and the click in another column below takes
    // the tick away.
    clickCell(0, 4);
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Checked);
    // Waited for, since the button need not follow the tick within the click itself.
    QTRY_VERIFY(dialog.Form()->pbRestore->isEnabled());
    clickCell(0, 2);
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Unchecked);
    QTRY_VERIFY(!dialog.Form()->pbRestore->isEnabled());

    // Any order unticks every device; "Order by Id" names the version column as its form does.
    clickCell(1, 1);
    // Row 1 was ticked just before, so there is a tick for the reorder to take away.
    QTest::mouseClick(dialog.Form()->rb_order_by_Id, Qt::LeftButton);
    QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("FE VERS"));
    QTRY_VERIFY(!dialog.Form()->pbRestore->isEnabled());
    QTest::mouseClick(dialog.Form()->rb_order_by_Model, Qt::LeftButton);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("#"));
    clickCell(0, 3); // a group row: nothing
    // No check state at all, which differs from unticked: a group row has no box to tick.
    QVERIFY(table->item(0, 0)->data(Qt::CheckStateRole).isNull());
    // The module (row 6, under its group row) and the panel (row 1); sent in table order.
    clickCell(6, 1);
    clickCell(1, 1);
    QTRY_VERIFY(dialog.Form()->pbRestore->isEnabled());
    QTest::mouseClick(dialog.Form()->pbRestore, Qt::LeftButton);
    QVERIFY(!dialog.isEnabled());
    QVERIFY(dialog.CurrentBox());
    QCOMPARE(dialog.CurrentBox()->text(), QStringLiteral("Please wait ...      "));
    // The manager has work to do between the click and this signal, hence the wait.
    QTRY_COMPARE(restore.count(), 1);
    QStringList macs;
    for (const InfoDeviceBackup& r : restore.first().at(0).value<QList<InfoDeviceBackup>>())
        macs << r.MacAddr;
    // Row 1 comes before row 6 although it was ticked later.
    QCOMPARE(macs, (QStringList{"02:00:00:00:00:01", "02:00:00:00:00:04"}));
    // Five, the number of devices in the file, not the two that were chosen.
    QCOMPARE(dialog.GetDevicesCount(), 5); // the count of the last analysed file
    // Called by hand in place of the signal that ends a restore. The dialog has to drop its rows,
    // its box and the chosen order.
    dialog.OnCloseRestoreBackupEmitted();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!dialog.CurrentBox());
    QVERIFY(!dialog.Form()->rb_order_by_Model->isChecked());
}

void tst_backup_dialogs::wholeSiteRestoreDialog()
{
    form_restore_system_backup dialog(m_parent.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Lumaq Restore Backup"));
    QCOMPARE(dialog.size(), QSize(261, 140));
    // No manager takes part. The test ends at the request that the dialog emits.
    QSignalSpy analyse(&dialog, &form_restore_system_backup::AnalizeBackup);
    dialog.show();
    // Nothing can be restored before a file has been chosen.
    QVERIFY(!dialog.Form()->pbRestoreBackup->isEnabled());
    // A preset path spares the file prompt, which the empty list of shown prompts confirms.
    dialog.SetBackupFilePath(QStringLiteral("/site/plant.sbk"));
    dialog.on_pbSelectFile_released();
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(dialog.Form()->pbRestoreBackup->isEnabled());
    QTest::mouseClick(dialog.Form()->pbRestoreBackup, Qt::LeftButton);
    QCOMPARE(analyse.count(), 1);
    QCOMPARE(analyse.first().at(0).toString(), QStringLiteral("/site/plant.sbk"));
    QVERIFY(dialog.BusyBox());
    // Locked while the restore runs, so that it cannot be started twice from here.
    QVERIFY(!dialog.isEnabled());
    dialog.OnCloseRestoreBackupEmitted();
    QVERIFY(!dialog.BusyBox());
    QVERIFY(!dialog.isVisible());
    // Back to the state of a fresh dialog, with no file chosen.
    QVERIFY(!dialog.Form()->pbRestoreBackup->isEnabled());
    // The preset went with its first use; a cancelled dialog empties the remembered folder.
    m_prompts->answerFile(QString());
    dialog.on_pbSelectFile_released();
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__LAST_BACKUP_PATHNAME)).isEmpty());
}

// Follows the dialog through its three sizes: compact, with the backup's table, and with the
// candidates beside it. It then checks the request for the replacement.
void tst_backup_dialogs::replaceStagesAndCandidates()
{
    form_replace_device dialog(m_parent.get());
    connect(&dialog, &form_replace_device::AnalizeAndPrepareDataBackup, m_manager.get(),
            &BackupManager::OnAnalizeAndPrepareDataBackupForReplaceDevice);
    connect(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForReplaceDeviceCompleted, &dialog,
            &form_replace_device::OnAnalizeAndPrepareDataBackupCompleted);
    // Asks for the devices present on the network. Nothing answers it here, so the test calls the
    // reply slot itself.
    QSignalSpy scanned(&dialog, &form_replace_device::GetDeviceScanned);
    QSignalSpy request(&dialog, &form_replace_device::RestoreReplaceDeviceBackup);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(320, 85));
    const QString path = writeSite(QStringLiteral("site.sbk"));
    m_prompts->answerFile(path);
    QTest::mouseClick(dialog.Form()->pbSelectFile, Qt::LeftButton);
    // The dialog grows and asks for the scan as soon as the file is chosen, without waiting for
    // the analysis.
    QCOMPARE(dialog.size(), QSize(570, 500));
    QCOMPARE(scanned.count(), 1);
    // The network manager's answer: a panel of the backup, a new panel and an intercom.
    BaseDeviceInfoBackup known{"12", "10.0.0.10", "02:00:00:00:00:01", "Gate", "8107", "", 0xBB};
    // The only one of the three whose MAC address is not in the backup, and so the natural
    // replacement.
    BaseDeviceInfoBackup fresh{"200", "10.0.0.20", "02:00:00:00:00:77", "New", "8107", "", 0xBB};
    BaseDeviceInfoBackup other{"3", "10.0.0.2", "02:00:00:00:00:02", "Flat 1", "8113", "", 0xAA};
    // Handed over before the test waits for the backup's rows. The dialog has to keep the scan
    // until a row is chosen.
    dialog.OnGetDeviceScannedCompleted({known, fresh, other});
    QTableWidget* backup = dialog.Form()->tableBackup;
    QTRY_COMPARE(backup->rowCount(), 5);
    QCOMPARE(backup->columnCount(), 5);
    QCOMPARE(backup->columnWidth(4), 215);
    // Takes the table as a parameter and clicks the middle of the given cell.
    auto clickCell = [](QTableWidget* table, int row, int c) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(row, c)).center());
    };
    // A click on the check box column widens the dialog but chooses nothing.
    clickCell(backup, 0, 0);
    QCOMPARE(dialog.size(), QSize(1141, 540));
    QCOMPARE(backup->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.Form()->tableCompatibleDevice->rowCount(), 0);
    clickCell(backup, 0, 1); // the 8107 of the backup
    QTableWidget* candidates = dialog.Form()->tableCompatibleDevice;
    // Two of the three scanned devices are of the model 8107. The intercom is left out.
    QCOMPARE(column(candidates, 3), (QStringList{"02:00:00:00:00:01", "02:00:00:00:00:77"}));
    // The device the backup does not know is the one offered.
    QCOMPARE(candidates->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(candidates->item(1, 0)->checkState(), Qt::Checked);
    QVERIFY(dialog.Form()->pbRestore->isEnabled());
    QTest::mouseClick(dialog.Form()->pbRestore, Qt::LeftButton);
    QCOMPARE(request.count(), 1);
    // The order of the arguments matters: the backup file, the MAC address of the device in the
    // backup, then that of the device taking its place.
    QCOMPARE(request.first(), (QList<QVariant>{path, "02:00:00:00:00:01", "02:00:00:00:00:77"}));
    QVERIFY(!dialog.isEnabled());
    dialog.ResetAndHide();
    // The reset brings back the compact size together with an enabled, empty dialog.
    QCOMPARE(dialog.size(), QSize(320, 85));
    QVERIFY(dialog.isEnabled());
    QCOMPARE(backup->rowCount(), 0);
}

void tst_backup_dialogs::replaceModelOfTheChosenRow()
{
    form_replace_device dialog(m_parent.get());
    dialog.show();
    // Two records of the backup share the ID 12: the chosen row's own record decides the model.
    BaseDeviceInfoBackup panel{"12", "10.0.0.10", "02:00:00:00:00:01", "Gate", "8107", "2.8.0", 0xBB};
    BaseDeviceInfoBackup intercom{"12", "10.0.0.12", "02:00:00:00:00:03", "Flat", "8113", "2.3.0", 0xAA};
    // The file need not exist, as no manager is connected. Choosing it just takes the dialog to
    // the stage where it accepts records.
    m_prompts->answerFile(m_dir->filePath(QStringLiteral("any.sbk")));
    dialog.on_pbSelectFile_released();
    // Given directly, so the test decides which two records stand in the table.
    dialog.OnAnalizeAndPrepareDataBackupCompleted({panel, intercom});
    dialog.OnGetDeviceScannedCompleted(
        {BaseDeviceInfoBackup{"40", "10.0.0.40", "02:00:00:00:00:40", "A", "8107", "", 0xBB},
         BaseDeviceInfoBackup{"41", "10.0.0.41", "02:00:00:00:00:41", "B", "8113", "", 0xAA}});
    QTableWidget* backup = dialog.Form()->tableBackup;
    QTest::mouseClick(backup->viewport(), Qt::LeftButton, Qt::NoModifier,
                      backup->visualItemRect(backup->item(1, 2)).center());
    // Row 1 was clicked. A search by ID alone would find row 0 first, which also has 12, and give
    // 8107.
    QCOMPARE(dialog.GetCheckedBackupModelName(), QStringLiteral("8113"));
    // The candidates follow the model of the chosen row, so the scanned 8107 is not listed.
    QCOMPARE(column(dialog.Form()->tableCompatibleDevice, 3), QStringList{"02:00:00:00:00:41"});
}

namespace {

// The widest texts a device of each group can show: a five-digit ID, a full address, a MAC
// address, a two-line description and one of 31 wide letters, three two-digit version numbers.
QList<BaseDeviceInfoBackup> widestRecords()
{
    // The members are given as ID, IP address, MAC address, description, model name, firmware
    // version and type. The eleven records cover the five models, with 8107 and 8113 more than
    // once.
    return {
        {"65534", "255.255.255.255", "DD:DD:DD:DD:DD:01", "MAIN ENTRANCE GATE - BUILDING A", "8107",
         "255.255.255", 0xBB},
        {"65533", "255.255.255.254", "DD:DD:DD:DD:DD:02", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "8113",
         "255.255.255", 0xAA},
        {"65532", "255.255.255.253", "DD:DD:DD:DD:DD:03", "Porter", "8118", "255.255.255", 0xDD},
        {"65531", "255.255.255.252", "DD:DD:DD:DD:DD:04", "Relays of the car park barriers", "8127",
         "255.255.255", 0xCC},
        {"65530", "255.255.255.251", "DD:DD:DD:DD:DD:05", "Bridge", "8128", "255.255.255", 0xEE},
        {"65529", "255.255.255.250", "DD:DD:DD:DD:DD:06", "Garage", "8107", "255.255.255", 0xBB},
        {"65528", "255.255.255.249", "DD:DD:DD:DD:DD:07", "Flat 2", "8113", "255.255.255", 0xAA},
        {"65527", "255.255.255.248", "DD:DD:DD:DD:DD:08", "Flat 3", "8113", "255.255.255", 0xAA},
        {"65526", "255.255.255.247", "DD:DD:DD:DD:DD:09", "Flat 4", "8113", "255.255.255", 0xAA},
        {"65525", "255.255.255.246", "DD:DD:DD:DD:DD:10", "Flat 5", "8113", "255.255.255", 0xAA},
        {"65524", "255.255.255.245", "DD:DD:DD:DD:DD:11", "Flat 6", "8113", "255.255.255", 0xAA},
    };
}

} // namespace

// Needs an item in each cell, group rows included. A failed check returns from this helper only:
// the test is marked as failed, but the calling function goes on.
void tst_backup_dialogs::checkColumnsFit(const QTableWidget* table, int descriptionColumn)
{
    // An empty table would pass the loops below without a single check.
    QVERIFY(table->rowCount() > 0);
    // A cell's text has the style's focus-frame margin and a pixel on either side, and shares its
    // column with a grid line.
    const int margins =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
    // Measured with the table's own font, since the style sheet of the parent may have changed it.
    const QFontMetrics metrics(table->font());
    const int last = table->columnCount() - 1;
    // True when the last column ends within a pixel of the right edge: in a viewport 600 wide, at
    // 599 or beyond. There is then no unused room to give to the description.
    const bool descriptionAtTheEdge =
        table->columnViewportPosition(last) + table->columnWidth(last) >= table->viewport()->width() - 1;
    for (int c = 0; c <= last; ++c) {
        const QString header = table->horizontalHeaderItem(c)->text();
        // The hint covers the header text with the header's own margins, so the calculation for
        // cells is not needed here.
        QVERIFY2(table->horizontalHeader()->sectionSizeHint(c) <= table->columnWidth(c), qPrintable(header));
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString text = table->item(r, c)->text();
            // With a focus-frame margin of 3 pixels, margins is 2 * (3 + 1) + 1 = 9, so a text 100
            // pixels wide needs a column of 109.
            const int need = metrics.horizontalAdvance(text) + margins;
            if (need <= table->columnWidth(c))
                continue;
            // Only a description may be too long, and only once its column takes all the room left.
            const QString where =
                QStringLiteral("%1 (%2): %3 px in %4").arg(text, header).arg(need).arg(table->columnWidth(c));
            QVERIFY2(c == descriptionColumn && descriptionAtTheEdge, qPrintable(where));
        }
    }
    // Without this, columns could be made wide enough for their texts simply by running out of
    // sight.
    QVERIFY2(table->columnViewportPosition(last) + table->columnWidth(last) <= table->viewport()->width(),
             qPrintable(QStringLiteral("the last column ends at %1 in a viewport of %2")
                            .arg(table->columnViewportPosition(last) + table->columnWidth(last))
                            .arg(table->viewport()->width())));
}

void tst_backup_dialogs::columnsHoldTheirTexts_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("byModel");
    QTest::addColumn<bool>("italian");
    // Three dialogs, two orders and two languages make twelve rows, with names such as "viewer, by
    // model, it".
    for (const char* dialog : {"viewer", "restore", "replace"}) {
        for (bool byModel : {false, true}) {
            for (bool italian : {false, true})
                QTest::addRow("%s, %s, %s", dialog, byModel ? "by model" : "as listed", italian ? "it" : "en")
                    << QString::fromLatin1(dialog) << byModel << italian;
        }
    }
}

// The backup dialogs' tables at their fixed sizes, in both languages: no column clips its header or
// its texts (a long description excepted, which wraps once it has all the room left), and none
// runs off the table's right edge.
void tst_backup_dialogs::columnsHoldTheirTexts()
{
    QFETCH(QString, dialog);
    QFETCH(bool, byModel);
    QFETCH(bool, italian);
    QTranslator translator;
    if (italian) {
        // Read from the build folder and not from the program's resources, so the catalogue has to
        // be built before this test runs.
        QVERIFY(
            translator.load(TestEnv::buildDir() + QStringLiteral("/resources/translations/Wizard_it.qm")));
        // Installed before the windows are built, so that texts taken during construction are
        // translated too.
        QCoreApplication::installTranslator(&translator);
    }
    // QVERIFY and QCOMPARE leave the function early, so the removal is tied to the scope. The
    // guard is declared after the translator and therefore runs before it is destroyed. In the
    // English rows there is nothing to remove.
    auto done = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // The dialogs' parent is the main window, as in the program: its style sheet and fonts reach them.
    NorvaDevices devices;
    // Declared after the device list it is given, so that the list outlives it.
    MainWindow window(nullptr, &devices);
    window.setNorvaDeviceList(&devices);
    QWidget* parent = &window;
    const QList<BaseDeviceInfoBackup> records = widestRecords();
    // Waits until the window is on screen and then a little longer, so that the widths are
    // measured after the layout. A QVERIFY in here leaves just the lambda.
    auto settle = [](QWidget* w) {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50);
    };
    // Clicks six pixels from the left edge, on the round mark. A radio button reacts on its mark
    // and text, so the middle of a wide one may hit nothing.
    auto order = [byModel](QRadioButton* model) {
        if (byModel)
            QTest::mouseClick(model, Qt::LeftButton, Qt::NoModifier, QPoint(6, model->height() / 2));
    };
    if (dialog == QLatin1String("viewer")) {
        form_backup_viewer viewer(parent);
        viewer.show();
        settle(&viewer);
        // Puts the dialog in the state of a running analysis. An answer that arrives outside one
        // is ignored, so the records below would not be shown.
        viewer.ShowAnalysisBox();
        viewer.OnAnalizeAndPrepareDataBackupCompleted(records);
        order(viewer.Form()->rb_order_by_Model);
        QTest::qWait(50);
        // Shows that the language of the row is really in force, since widths measured in the
        // wrong language would prove little.
        if (byModel)
            QCOMPARE(column(viewer.Form()->table, 2).mid(0, 1),
                     QStringList{italian ? "Posti Esterni" : "Door Panel"});
        // The description is column 3 here. In the other two dialogs it is column 4, as the check
        // box column comes first.
        checkColumnsFit(viewer.Form()->table, 3);
    } else if (dialog == QLatin1String("restore")) {
        form_restore_one_or_more_devices restore(parent);
        restore.show();
        settle(&restore);
        restore.ShowAnalysisBox();
        restore.OnAnalizeAndPrepareDataBackupCompleted(records);
        order(restore.Form()->rb_order_by_Model);
        QTest::qWait(50);
        checkColumnsFit(restore.Form()->table, 4);
    } else {
        form_replace_device replace(parent);
        replace.show();
        settle(&replace);
        // Just a name to get past the file prompt. The records are given by hand below.
        m_prompts->answerFile(m_dir->filePath(QStringLiteral("any.sbk")));
        replace.on_pbSelectFile_released();
        replace.OnAnalizeAndPrepareDataBackupCompleted(records);
        // The same devices also stand for the scanned ones, so the chosen model has candidates.
        replace.OnGetDeviceScannedCompleted(records);
        order(replace.Form()->rb_order_by_Model);
        QTest::qWait(50);
        QTableWidget* backup = replace.Form()->tableBackup;
        checkColumnsFit(backup, 4);
        // The site's devices of the chosen one's model, beside it.
        int row = 0;
        // Group rows choose nothing, so they are skipped. The first device is at row 0 as listed
        // and at row 1 when grouped by model.
        while (BackupDeviceTable::isGroupRow(backup, row))
            ++row;
        // Column 2 and not 0, as a click on the check box column does not choose the device.
        QTest::mouseClick(backup->viewport(), Qt::LeftButton, Qt::NoModifier,
                          backup->visualItemRect(backup->item(row, 2)).center());
        QTest::qWait(50);
        // The chosen device is an 8107, of which the records hold two, so the second table has
        // rows to measure.
        checkColumnsFit(replace.Form()->tableCompatibleDevice, 4);
    }
}

// Covers a restore pressed with one side missing: first no candidate, then no device of the
// backup. Neither press may emit a request.
void tst_backup_dialogs::replaceRefusals()
{
    form_replace_device dialog(m_parent.get());
    QSignalSpy request(&dialog, &form_replace_device::RestoreReplaceDeviceBackup);
    dialog.show();
    m_prompts->answerFile(m_dir->filePath(QStringLiteral("any.sbk")));
    dialog.on_pbSelectFile_released();
    BaseDeviceInfoBackup panel{"12", "10.0.0.10", "02:00:00:00:00:01", "Gate", "8107", "2.8.0", 0xBB};
    dialog.OnAnalizeAndPrepareDataBackupCompleted({panel});
    // Every discovered 8107 is in the backup: none is offered.
    dialog.OnGetDeviceScannedCompleted({panel});
    QTableWidget* backup = dialog.Form()->tableBackup;
    // Chooses the device of the backup. Its only candidate is the same device, so it is listed but
    // not ticked.
    QTest::mouseClick(backup->viewport(), Qt::LeftButton, Qt::NoModifier,
                      backup->visualItemRect(backup->item(0, 3)).center());
    QVERIFY(!dialog.Form()->pbRestore->isEnabled());
    // Enabled by hand so that the press reaches the dialog's own check, which would otherwise stay
    // behind the disabled button.
    dialog.Form()->pbRestore->setEnabled(true);
    QTest::mouseClick(dialog.Form()->pbRestore, Qt::LeftButton);
    QVERIFY(dialog.Form()->lblErrScan->isVisible());
    QCOMPARE(dialog.Form()->lblErrScan->text(), QStringLiteral(" - Select any device\n "));
    // The message stands on the side where the choice is missing and nowhere else.
    QVERIFY(!dialog.Form()->lblErrBackup->isVisible());
    // Right side chosen, left side unticked by a re-order.
    QTableWidget* candidates = dialog.Form()->tableCompatibleDevice;
    // Ticks the candidate, which the user may still do although it was not offered.
    QTest::mouseClick(candidates->viewport(), Qt::LeftButton, Qt::NoModifier,
                      candidates->visualItemRect(candidates->item(0, 2)).center());
    // The reorder takes away the tick on the backup's side and leaves the candidate's in place,
    // which turns the missing side around.
    QTest::mouseClick(dialog.Form()->rb_order_by_Id, Qt::LeftButton);
    QTest::mouseClick(dialog.Form()->pbRestore, Qt::LeftButton);
    QVERIFY(!dialog.Form()->lblErrScan->isVisible());
    QCOMPARE(dialog.Form()->lblErrBackup->text(), QStringLiteral(" - Select any device\n "));
    QCOMPARE(request.count(), 0);
    QVERIFY(dialog.isEnabled());
    // Closing at any stage: compact, empty, enabled.
    dialog.close();
    // Shown again because the reset on closing can only be seen in the size and contents of the
    // next use.
    dialog.show();
    QCOMPARE(dialog.size(), QSize(320, 85));
    QCOMPARE(candidates->rowCount(), 0);
}

// Checks the dialog's part of a save without the manager: choosing the file, starting the backup,
// and passing the path on when the devices have been read.
void tst_backup_dialogs::backupDialogSaves()
{
    form_backup_system dialog(m_parent.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Lumaq Backup System"));
    QSignalSpy create(&dialog, &form_backup_system::CreateSystemBackup);
    QSignalSpy completed(&dialog, &form_backup_system::BackupCompleted);
    dialog.show();
    const QString path = m_dir->filePath(QStringLiteral("site.sbk"));
    m_prompts->answerFile(path);
    QTest::mouseClick(dialog.Form()->pbSelectFolder, Qt::LeftButton);
    // The prompt has to be one for saving, where a file that does not exist yet can be named.
    QCOMPARE(m_prompts->shown().first().kind, QStringLiteral("save"));
    QVERIFY(dialog.Form()->pbCreateBackup->isEnabled());
    QCOMPARE(AppSettings().GetValue(QString::fromLatin1(APP_SETTING__LAST_BACKUP_PATHNAME)), m_dir->path());
    QTest::mouseClick(dialog.Form()->pbCreateBackup, Qt::LeftButton);
    // The start is announced without any file being written. The path goes out later, with the
    // completion.
    QCOMPARE(create.count(), 1);
    QVERIFY(!dialog.isEnabled());
    // Called by hand where the program reports that the devices have been collected.
    dialog.OnBackupProcessSaveFile();
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.first().at(0).toString(), path);
    QVERIFY(!dialog.isVisible());
    // The path is forgotten before the result of the save is known, so the result has to bring it
    // along.
    QVERIFY(dialog.BackupFilePath().isEmpty());
    dialog.OnBackupFileSaved(path, true);
    QCOMPARE(m_prompts->texts().last(), QStringLiteral("System Backup completed"));
}

void tst_backup_dialogs::backupDialogSavesABareName()
{
    // The installer types "site1" in the real save dialog: the backup is written as "site1.sbk",
    // where the viewer, restore and replace dialogs (filter *.sbk) find it.
    AppSettings().SetValue(QString::fromLatin1(APP_SETTING__LAST_BACKUP_PATHNAME), m_dir->path());
    // The scripted answers have to go, so that the click opens the real file dialog.
    m_prompts.reset();
    form_backup_system dialog(m_parent.get());
    dialog.show();
    // Created before the click, because the click does not return until the file dialog has been
    // closed.
    FileDialogTyper typer(QStringLiteral("site1"));
    QTest::mouseClick(dialog.Form()->pbSelectFolder, Qt::LeftButton);
    QVERIFY(typer.typed());
    // The suffix is added to the bare name, and the file goes into the folder remembered from the
    // last backup.
    QCOMPARE(dialog.BackupFilePath(), m_dir->filePath(QStringLiteral("site1.sbk")));
    QVERIFY(dialog.Form()->pbCreateBackup->isEnabled());
}

void tst_backup_dialogs::backupSavedElsewhereAfterAFailure()
{
    form_backup_system dialog(m_parent.get());
    connectBackupDialog(&dialog);
    // Needed for the second half of the test, where the user gives up and the dialog asks the
    // manager to drop the records.
    connect(&dialog, &form_backup_system::DiscardSystemBackup, m_manager.get(),
            &BackupManager::OnDiscardSystemBackup);
    QVERIFY(collectOneDevice(SbkFixture::compress("F"), SbkFixture::compress(deviceImage())));
    // Its parent folders do not exist, so writing fails for whichever user runs the test.
    const QString missing = m_dir->filePath(QStringLiteral("no/such/folder/site.sbk"));
    const QString other = m_dir->filePath(QStringLiteral("site.sbk"));
    // First the question is answered with yes, then the file prompt with the new path.
    m_prompts->answerQuestion(true);
    m_prompts->answerFile(other);
    // Emitted from outside to start at the saving step, as the records were collected without the
    // dialog.
    emit dialog.BackupCompleted(missing);
    QTRY_VERIFY(QFile::exists(other));
    // Only the beginning and the end are compared. The reason in between comes from the failed
    // write.
    QVERIFY(m_prompts->texts().first().startsWith(QStringLiteral("cannot write ")));
    QVERIFY(m_prompts->texts().first().endsWith(
        QStringLiteral("Do you want to save the backup in another file?")));
    // A wait of its own: the file appears in the manager's thread, and the message follows after
    // the reply has crossed to this one.
    QTRY_VERIFY(m_prompts->texts().contains(QStringLiteral("System Backup completed")));
    QFile f(other);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The complete contents are compared, which shows that the collected records survived the
    // failed attempt.
    QCOMPARE(f.readAll(), SbkFixture::file({SbkFixture::record(QStringLiteral("02:00:00:00:00:01"),
                                                               deviceImage(), QByteArray(), "F")}));

    // Giving up drops the records.
    m_prompts->clear();
    // Opens a new collection without devices, which gives the manager a temporary file again.
    QMetaObject::invokeMethod(
        m_manager.get(), [this] { m_manager->OnBackupProcessInitHeader(0); }, Qt::BlockingQueuedConnection);
    QString temp;
    // The path is read in the manager's thread, where it is set. Waiting for the call keeps the
    // captured local valid.
    QMetaObject::invokeMethod(
        m_manager.get(), [this, &temp] { temp = m_manager->TemporaryFilePath(); },
        Qt::BlockingQueuedConnection);
    QVERIFY(QFile::exists(temp));
    m_prompts->answerQuestion(false);
    emit dialog.BackupCompleted(missing);
    // The file disappears once the discard request has been handled in the other thread.
    QTRY_VERIFY(!QFile::exists(temp));
}

void tst_backup_dialogs::backupThatDoesNotReadBack()
{
    // One byte of the new file changes on disk before it is read back: the installer is told, with
    // the file's path, and saves the backup in another file; the earlier file stays as it was.
    form_backup_system dialog(m_parent.get());
    connectBackupDialog(&dialog);
    // One record serves as the input of the collection and as the expected contents of the saved
    // file.
    const SbkFixture::Record record =
        SbkFixture::record(QStringLiteral("02:00:00:00:00:01"), deviceImage(), QByteArray(), "firmware");
    QVERIFY(collectOneDevice(record.flash, record.eeprom));
    const QString path = m_dir->filePath(QStringLiteral("site.sbk"));
    const QString other = m_dir->filePath(QStringLiteral("other.sbk"));
    {
        // The block closes the file, and so flushes it, before the manager gets to that path.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier backup");
    }
    // Atomic, because the hook can be called in the manager's thread while the counter lives in
    // this one.
    QAtomicInt spoiled = 0;
    BackupManager::setReadBackHook([&spoiled](const QString& written) {
        QFile f(written);
        // fetchAndAddOrdered() returns the old value: 0 on the first call, which goes on to change
        // a byte at offset 262206, and 1 on the second. The file saved in the second attempt is
        // left alone and can read back.
        if (spoiled.fetchAndAddOrdered(1) == 0 && f.open(QIODevice::ReadWrite) && f.seek(262166 + 40))
            f.write("X");
    });
    m_prompts->answerQuestion(true);
    m_prompts->answerFile(other);
    emit dialog.BackupCompleted(path);
    QTRY_VERIFY(m_prompts->texts().contains(QStringLiteral("System Backup completed")));
    // The first prompt, the one about the damaged file. The completion message comes later in the
    // same list.
    QCOMPARE(
        m_prompts->texts().first(),
        QStringLiteral("The backup file ") + QDir::toNativeSeparators(path) +
            QStringLiteral(" did not read back as it was written: it was not saved, and an earlier file of "
                           "that name is left as it was.\nDo you want to save the backup in another file?"));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The earlier file is still there, so the new contents did not reach this name before they had
    // been read back.
    QCOMPARE(kept.readAll(), QByteArray("an earlier backup"));
    QFile saved(other);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The second attempt writes the complete record, unaffected by the changed byte in the first
    // file.
    QCOMPARE(saved.readAll(), SbkFixture::file({record}));
}

void tst_backup_dialogs::refusedLinkInASharedFolder_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("folderOwner");
    QTest::addColumn<QString>("why");
    // The modes are octal, hence the leading zero: 01777 is the sticky bit with full access for
    // everyone. The owner is root.
    QTest::newRow("a sticky folder every user can write")
        << 01777 << 0 << "a folder that other users can write";
    // Here the user nobody, number 65534, owns the folder and is the only one who can write to it,
    // root aside.
    QTest::newRow("a folder of that user") << 0755 << 65534 << "a folder of the user nobody";
}

void tst_backup_dialogs::refusedLinkInASharedFolder()
{
    // Another user's link as the chosen file in a folder that other users can change: it is not
    // followed, the installer is told why and saves the backup in another file.
    QFETCH(int, folderMode);
    QFETCH(int, folderOwner);
    QFETCH(QString, why);
    // Giving files to another user is reserved for root, so without it the situation cannot be set
    // up and the test is skipped.
    if (::geteuid() != 0)
        QSKIP("a link of another user needs root");
    form_backup_system dialog(m_parent.get());
    connectBackupDialog(&dialog);
    const SbkFixture::Record record =
        SbkFixture::record(QStringLiteral("02:00:00:00:00:01"), deviceImage(), QByteArray(), "firmware");
    QVERIFY(collectOneDevice(record.flash, record.eeprom));
    const QString shared = m_dir->filePath(QStringLiteral("shared"));
    const QString path = shared + QStringLiteral("/site.sbk");
    // The file the link points to. It must come out of the test unchanged.
    const QString victim = m_dir->filePath(QStringLiteral("victim"));
    const QString other = m_dir->filePath(QStringLiteral("other.sbk"));
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("root's own file");
    }
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("shared")));
    // The owner and the mode from the row make the folder one that someone else can change.
    QCOMPARE(::chown(QFile::encodeName(shared).constData(), uid_t(folderOwner), gid_t(folderOwner)), 0);
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);
    // A relative target is resolved from the folder of the link, so this leads out of the shared
    // folder to the file above.
    QCOMPARE(::symlink("../victim", QFile::encodeName(path).constData()), 0);
    // lchown() changes the owner of the link itself, where chown() would follow it and change the
    // target.
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    m_prompts->answerQuestion(true);
    m_prompts->answerFile(other);
    emit dialog.BackupCompleted(path);
    QTRY_VERIFY(m_prompts->texts().contains(QStringLiteral("System Backup completed")));
    // The path appears twice, first as the file that cannot be written and then as the link that
    // is the reason. The end of the sentence depends on the row.
    QCOMPARE(m_prompts->texts().first(),
             QStringLiteral("cannot write ") + path + QStringLiteral(": ") + path +
                 QStringLiteral(" is a link of the user nobody in ") + shared + QStringLiteral(", ") + why +
                 QStringLiteral("\nDo you want to save the backup in another file?"));
    QFile kept(victim);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Unchanged contents prove that nothing was written through the link.
    QCOMPARE(kept.readAll(), QByteArray("root's own file"));
    QFile saved(other);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), SbkFixture::file({record}));
}

void tst_backup_dialogs::startupChoice_data()
{
    // Each row pairs the object name of a radio button with the text that the dialog emits for it.
    // The two fast variants have texts of their own.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("choice");
    QTest::newRow("replace") << "rbReplaceDevice"
                             << "ReplaceDevice";
    QTest::newRow("all") << "rbRestoreAllSystem"
                         << "RestoreAllSystem";
    QTest::newRow("all fast") << "rbRestoreAllSystem_Fast"
                              << "RestoreAllSystem_Fast";
    QTest::newRow("chosen") << "rbRestoreSpecificDevices"
                            << "RestoreSpecificDevices";
    QTest::newRow("chosen fast") << "rbRestoreSpecificDevices_Fast"
                                 << "RestoreSpecificDevices_Fast";
    QTest::newRow("viewer") << "rbViewer"
                            << "Viewer";
}

void tst_backup_dialogs::startupChoice()
{
    QFETCH(QString, button);
    QFETCH(QString, choice);
    form_backup_choose_on_application_startup dialog(m_parent.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Lumaq Backup"));
    QSignalSpy chosen(&dialog, &form_backup_choose_on_application_startup::BackupChooseOnApplicationStartup);
    dialog.show();
    // Nothing is selected at first, so the user cannot continue by accident.
    QVERIFY(!dialog.Form()->pbContinue->isEnabled());
    // The button is found through the object name given in the row.
    QTest::mouseClick(dialog.findChild<QRadioButton*>(button), Qt::LeftButton);
    QVERIFY(dialog.Form()->pbContinue->isEnabled());
    QTest::mouseClick(dialog.Form()->pbContinue, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().at(0).toString(), choice);
    QVERIFY(dialog.BusyBox());
    // Once chosen, a second press chooses nothing more.
    dialog.Form()->pbContinue->setEnabled(true);
    // The button was enabled by hand just before, so it is the dialog itself that must refuse the
    // second press.
    QTest::mouseClick(dialog.Form()->pbContinue, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.BusyBox());
    // After a choice the parent stays hidden when the dialog closes, in contrast to the next test.
    QVERIFY(!m_parent->isVisible());
}

void tst_backup_dialogs::startupClosedWithoutAChoice()
{
    form_backup_choose_on_application_startup dialog(m_parent.get());
    QSignalSpy chosen(&dialog, &form_backup_choose_on_application_startup::BackupChooseOnApplicationStartup);
    dialog.show();
    // Waits for the window, so that the key press reaches a dialog that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!m_parent->isVisible());
    // Escape rejects a dialog and is used here as the way to close it without choosing.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(chosen.count(), 0);
    // The program goes on with its main window.
    QVERIFY(m_parent->isVisible());
}

// Creates the application object before the tests run, as the dialogs are widgets.
QTEST_MAIN(tst_backup_dialogs)
#include "tst_backup_dialogs.moc"
