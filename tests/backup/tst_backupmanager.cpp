/*
 * Runs a BackupManager in the test's own thread on real files in a temporary folder made anew for
 * each test function and data row. A save goes through OnBackupProcessInitHeader,
 * OnAddDeviceToSystemBackup, OnBackupModifyInitHeader and OnBackupCompleted in that order, and its
 * file is compared with the bytes SbkFixture builds from the same records. Reading tests plant
 * such a file, whole or damaged, and look at the signals through QSignalSpy. Saves that need other
 * ids, capabilities or a hidden /proc run in child processes, which answer with bytes because
 * their memory is not shared. Hooks let a test act in mid-save.
 */
#include "backup/backupmanager.h"
#include "common/childprocess.h"
#include "common/plantedfiles.h"
#include "common/sbkfixture.h"
#include "platform/programfolder.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using SbkFixture::Damage;

// The backup manager with real files: a backup written record by record and saved whole (compared
// with the file the layout gives for the same records), saving failures that keep the records, and
// the reader on good files and on every damaged variant, which it refuses with its codes.
class tst_backupmanager : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and around each data row
    // of a function that has rows, so m_dir and m_manager never carry state over. Process-wide
    // state is another matter: the umask and the environment outlive a row, so a test that changes
    // them puts them back before its first check that could end it.
    void init();
    void cleanup();

    void backupFileIsTheLayoutsFile();
    void backupOfNoDevice();
    void secondBackupStartsAfresh();
    void existingFileReplacedWhole();
    void unwritableDestinationKeepsTheRecords();
    void discardDeletesTheRecords();
    void temporaryFileThatCannotBeMade();
    void recordWithoutABackup();
    void leftoversRemovedAtStart();
    void destinationStates_data();
    void destinationStates();
    void savesByRoot_data();
    void savesByRoot();
    void saveWithoutTheUsersRights();
    void stagingNameSwappedBeforeRename();
    void stagingNameReplacedBeforeReadBack_data();
    void stagingNameReplacedBeforeReadBack();
    void twoSavesOfOneName_data();
    void twoSavesOfOneName();
    void secondRecordOfAMacRefused();
    void recordOfAnotherDeviceRefused_data();
    void recordOfAnotherDeviceRefused();

    void analysis();
    void analysisOfEmptyBackup();
    void damagedFilesRefused_data();
    void damagedFilesRefused();
    void unopenableFile();
    void emptyOrRandomFile_data();
    void emptyOrRandomFile();
    void sparseFileDeclaringHugeRecord();
    void recordsForRestore();
    void blocksOfOneRecord();
    void lookupsThatFindNothing_data();
    void lookupsThatFindNothing();
    void replacementRecord();
    void replacementOfMissingRecord();
    void replacementFromARecordOfAnotherDevice();

private:
    // Joins the name to the test folder and touches nothing on disk, so it also serves for files
    // that must not exist, such as missing/site.sbk.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    bool writeFile(const QString& name, const QByteArray& bytes) const;
    QList<SbkFixture::Record> siteRecords() const;
    // The codes in the order the signals came, so a comparison with a list checks the number of
    // reports as well as their values: {1, 1} is two reports of code 1.
    static QList<int> errorCodes(const QSignalSpy& spy);
    // What the folders under the test folder hold: "name=bytes" ("name=new" for the new backup),
    // "name->link target", "name/" for a folder.
    QStringList contents(const QStringList& folders, const QByteArray& newFile) const;

    // Both are held by pointer because init() builds a new pair for each test and cleanup() has to
    // end them at a fixed moment, the manager before the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BackupManager> m_manager;
    // The settings images before compression. siteRecords() puts them into records, and the
    // reading tests compare the Eeprom block they get back with the same bytes.
    QByteArray m_panelImage;
    QByteArray m_intercomImage;
    QByteArray m_moduleImage;
};

void tst_backupmanager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_manager = std::make_unique<BackupManager>();
    // The slots run in this thread from here on.
    m_manager->stopThread();

    // The panel keeps the fixture's default type, model and firmware version. analysis() expects
    // them to read back as model 8107 and version 2.8.0, so a change of those defaults in the
    // fixture shows up there.
    SbkFixture::ImageFields panel;
    panel.description = "Main gate";
    panel.mac = QStringLiteral("02:00:00:00:03:01");
    m_panelImage = SbkFixture::image(panel);
    SbkFixture::ImageFields intercom;
    intercom.type = 0xAA;
    intercom.modelId = 17;
    intercom.id = 101;
    intercom.ip = QStringLiteral("192.168.1.21");
    intercom.description = "Flat 1";
    intercom.mac = QStringLiteral("02:00:00:00:03:02");
    m_intercomImage = SbkFixture::image(intercom);
    // The module differs from the other two where it matters to the tests: its image has 8192
    // bytes, and its MAC address ends in letters. With "AB" the tests can tell the calls that
    // accept "ab" as the same device from OnGetAllDataFromMac, which does not.
    SbkFixture::ImageFields module;
    module.size = 8192;
    module.type = 0xCC;
    module.modelId = 20;
    module.id = 7;
    module.ip = QStringLiteral("192.168.1.7");
    module.description = "Relays";
    module.mac = QStringLiteral("02:00:00:00:03:AB");
    m_moduleImage = SbkFixture::image(module);
}

void tst_backupmanager::cleanup()
{
    // The hooks are static, so they would outlive the manager and run in the next test's save. A
    // failing QVERIFY or QCOMPARE returns from the test function at once, before the test's own
    // reset of the hook, and this is the place that is reached in that case too. The hooks also
    // capture locals of the test by reference, which are gone by now.
    BackupManager::setReadBackHook(nullptr);
    StagedFile::setCommitHook(nullptr);
    m_manager.reset();
    m_dir.reset();
}

// Opening with WriteOnly truncates, so a file planted twice holds the last bytes alone. The answer
// is false when the file cannot be opened or when fewer bytes were taken than given; callers wrap
// it in QVERIFY so that a test never goes on with a half-planted file.
bool tst_backupmanager::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(path(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Three records in the order of their MAC addresses, built from the images that init() made, so it
// must not be called before init(). The third argument is the QSPI data and the fourth the FLASH
// data: the panel has both, the other two have an empty QSPI. The fill letters differ (q, f, g,
// h), so a block taken from the wrong record or the wrong memory cannot compare equal.
QList<SbkFixture::Record> tst_backupmanager::siteRecords() const
{
    return {SbkFixture::record(QStringLiteral("02:00:00:00:03:01"), m_panelImage, QByteArray(3000, 'q'),
                               QByteArray(6000, 'f')),
            SbkFixture::record(QStringLiteral("02:00:00:00:03:02"), m_intercomImage, QByteArray(),
                               QByteArray(5000, 'g')),
            SbkFixture::record(QStringLiteral("02:00:00:00:03:AB"), m_moduleImage, QByteArray(),
                               QByteArray(4000, 'h'))};
}

QList<int> tst_backupmanager::errorCodes(const QSignalSpy& spy)
{
    QList<int> codes;
    for (const QList<QVariant>& args : spy)
        codes << args.at(0).toInt();
    return codes;
}

// The whole path of a good backup. The two flags before the FLASH and EEPROM blocks are false here
// and true in the later tests, and in both cases the file must equal the fixture's for the same
// records. The header is corrected from four devices to three before the save; without that step
// the announced number would not match the records handed over.
void tst_backupmanager::backupFileIsTheLayoutsFile()
{
    const QList<SbkFixture::Record> records = siteRecords();
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    // The procedure announces four devices and hands over three.
    QVERIFY(m_manager->OnBackupProcessInitHeader(4));
    // The path has to be taken while the backup is open: after a successful save
    // TemporaryFilePath() is empty, and the check that the temporary file is gone would have no
    // name to look for.
    const QString temp = m_manager->TemporaryFilePath();
    QVERIFY(temp.startsWith(ProgramFolder::path()));
    QVERIFY(QFile::exists(temp));
    for (const SbkFixture::Record& r : records) {
        const QString mac = QString::fromLatin1(r.mac.toHex(':')).toLower(); // the case does not matter
        QVERIFY(m_manager->OnAddDeviceToSystemBackup(mac, false, r.flash, false, r.eeprom, true, r.qspi));
    }
    m_manager->OnBackupModifyInitHeader(3);
    m_manager->OnBackupCompleted(path(QStringLiteral("site.sbk")));
    // BackupFileSaved carries the destination first, then whether the save succeeded, then the
    // message, which is empty on success. The tests below read these three by index.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(1).toBool(), true);
    QFile f(path(QStringLiteral("site.sbk")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    // The sizes are compared first because a mismatch then prints two numbers, while the byte
    // comparison below it can tell no more than that the files differ.
    QCOMPARE(written.size(), SbkFixture::file(records).size());
    QVERIFY(written == SbkFixture::file(records));
    QVERIFY(!QFile::exists(temp));
    QVERIFY(m_manager->TemporaryFilePath().isEmpty());
    QCOMPARE(m_manager->OnGetDeviceNum(), 3);
}

// A backup in which no announced device answered is still a valid file: the header goes from two
// devices to none, no record is added, and the result is the layout's file without records.
void tst_backupmanager::backupOfNoDevice()
{
    QVERIFY(m_manager->OnBackupProcessInitHeader(2));
    m_manager->OnBackupModifyInitHeader(0);
    m_manager->OnBackupCompleted(path(QStringLiteral("empty.sbk")));
    QFile f(path(QStringLiteral("empty.sbk")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), SbkFixture::file({}));
}

// One manager makes two backups in a row, with different numbers of records. The second file must
// hold its one record alone: records or a count left over from the first backup would make it
// differ from the fixture's file for {r}.
void tst_backupmanager::secondBackupStartsAfresh()
{
    const QList<SbkFixture::Record> records = siteRecords();
    QVERIFY(m_manager->OnBackupProcessInitHeader(2));
    for (const SbkFixture::Record& r : records.mid(0, 2))
        QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash,
                                                     true, r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(2);
    m_manager->OnBackupCompleted(path(QStringLiteral("first.sbk")));

    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    const SbkFixture::Record& r = records.at(2);
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    m_manager->OnBackupCompleted(path(QStringLiteral("second.sbk")));
    QFile f(path(QStringLiteral("second.sbk")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), SbkFixture::file({r}));
}

void tst_backupmanager::existingFileReplacedWhole()
{
    // The earlier file is longer than the new one. The layout places record 0 at byte 262166, and
    // this record's image and FLASH data add far less than the remaining 137834 bytes, so if the
    // old file were overwritten in place, a tail of 'x' would stay behind and the comparison would
    // fail.
    QVERIFY(writeFile(QStringLiteral("old.sbk"), QByteArray(400000, 'x')));
    const SbkFixture::Record r = siteRecords().at(1);
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    m_manager->OnBackupCompleted(path(QStringLiteral("old.sbk")));
    QFile f(path(QStringLiteral("old.sbk")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), SbkFixture::file({r}));
}

// A failed save must not cost the installer the data already read from the devices. The same
// manager is asked to save three times: twice to places that cannot take the file, then to a good
// one, without collecting the records again in between.
void tst_backupmanager::unwritableDestinationKeepsTheRecords()
{
    const SbkFixture::Record r = siteRecords().at(0);
    QVERIFY(writeFile(QStringLiteral("keep.sbk"), "the installer's earlier backup"));
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    const QString temp = m_manager->TemporaryFilePath();

    // A folder in place of the file, and a folder that does not exist.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("a folder.sbk")));
    // Both failures are reported through BackupFileSaved with the path asked for and false. The
    // temporary file is looked for after each of them, because it is what the next attempt is
    // written from.
    for (const QString& bad :
         {path(QStringLiteral("a folder.sbk")), path(QStringLiteral("missing/site.sbk"))}) {
        m_manager->OnBackupCompleted(bad);
        QCOMPARE(saved.last().at(0).toString(), bad);
        QCOMPARE(saved.last().at(1).toBool(), false);
        QVERIFY(QFile::exists(temp));
    }
    // A destination that cannot be written is answered by BackupFileSaved alone. An error signal
    // beside it would report the same failure a second time.
    QVERIFY(errors.isEmpty());
    QFile kept(path(QStringLiteral("keep.sbk")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the installer's earlier backup"));

    // Another path: the collected records are written whole.
    m_manager->OnBackupCompleted(path(QStringLiteral("site.sbk")));
    QCOMPARE(saved.last().at(1).toBool(), true);
    QFile f(path(QStringLiteral("site.sbk")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), SbkFixture::file({r}));
    QVERIFY(!QFile::exists(temp));
}

// After a discard the manager is as if no backup had been started: a save that still comes is
// answered with false instead of being left without an answer, and it makes no file at the
// destination.
void tst_backupmanager::discardDeletesTheRecords()
{
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    const QString temp = m_manager->TemporaryFilePath();
    QVERIFY(QFile::exists(temp));
    m_manager->OnDiscardSystemBackup();
    QVERIFY(!QFile::exists(temp));
    // Nothing is left to save.
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    m_manager->OnBackupCompleted(path(QStringLiteral("site.sbk")));
    QCOMPARE(saved.last().at(1).toBool(), false);
    QVERIFY(!QFile::exists(path(QStringLiteral("site.sbk"))));
}

// The start of a backup fails as a whole when its temporary file cannot be made:
// OnBackupProcessInitHeader answers false, one error names the path, and a record handed over
// afterwards is refused because there is no open backup to add it to.
void tst_backupmanager::temporaryFileThatCannotBeMade()
{
    // The program folder is a plain file here (a folder without write permission does not stop
    // root, who runs these tests).
    const QString folder = path(QStringLiteral("program"));
    const QByteArray previous = qgetenv("LUMAQ_PROGRAM_DIR");
    QVERIFY(writeFile(QStringLiteral("program"), "x"));
    // The manager exists since init(), yet the expected message names the folder set here, so the
    // program folder has to be looked up when a backup starts and not once at construction.
    qputenv("LUMAQ_PROGRAM_DIR", folder.toUtf8());
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    const bool started = m_manager->OnBackupProcessInitHeader(1);
    // Put back before the first check. A failing check leaves the function at once, and the tests
    // after it would then look for the program folder at a path that is a plain file.
    qputenv("LUMAQ_PROGRAM_DIR", previous);
    QVERIFY(!started);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), 1024);
    // The file that could not be written is named.
    QCOMPARE(errors.first().at(1).toString(),
             QStringLiteral("cannot write ") + folder + QStringLiteral("/temp.o"));
    QVERIFY(!m_manager->OnAddDeviceToSystemBackup(QStringLiteral("02:00:00:00:00:01"), true, "F", true, "E",
                                                  false, QByteArray()));
}

// Nothing was started, so there is no temporary file to append to. The call must answer with a
// refusal, which converts to false, rather than open a backup by itself.
void tst_backupmanager::recordWithoutABackup()
{
    QVERIFY(!m_manager->OnAddDeviceToSystemBackup(QStringLiteral("02:00:00:00:00:01"), true, "F", true, "E",
                                                  false, QByteArray()));
}

// Covers both forms a leftover can have in the program folder: the plain name temp.o and the name
// with a random-looking ending. They are planted while m_manager already exists, so it is the new
// manager that has to remove them.
void tst_backupmanager::leftoversRemovedAtStart()
{
    const QString folder = ProgramFolder::path();
    for (const QString& name : {QStringLiteral("temp.o"), QStringLiteral("temp.o.AbC123")}) {
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Building a manager clears such files, which sets a rule for the tests with two managers: the
    // second one has to exist before the first one starts a backup, or the records being collected
    // are cleared with the leftovers.
    BackupManager another;
    another.stopThread();
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("temp.o"))));
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("temp.o.AbC123"))));
}

namespace {

constexpr uid_t kNobody = 65534;

using ChildProcess::Ids;

const Ids kNobodyIds{kNobody, kNobody, {}};

// `as` null keeps the caller's ids, withoutProc hides /proc from the work, and timeoutMs bounds
// it, so work that blocks fails the test instead of hanging it. The child has its own copy of the
// manager and the spies. What it does to files is real, but the parent's manager and signal counts
// stay as they were, so the work has to pack its result into the bytes it returns.
QByteArray inChild(const std::function<QByteArray()>& work, const Ids* as, bool withoutProc = false,
                   int timeoutMs = 30000)
{
    return ChildProcess::run(work, as, withoutProc, timeoutMs);
}

// Runs `work` as the user nobody in a child process (as root; an unprivileged test runs it
// itself) and returns what it answered.
QByteArray asNobody(const std::function<QByteArray()>& work)
{
    return ::geteuid() == 0 ? inChild(work, &kNobodyIds) : work();
}

// For the system calls used here, which take bytes and not a QString. encodeName gives the
// encoding that QFile itself uses, so both name the same file.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Added to the message of a save that failed in a folder others can write, where a file's name
// says little about who put it there. %base stands for the test folder and has to be replaced
// before a comparison; the text begins with a line break because it follows another sentence.
const char kSharedFolderNote[] =
    "\nThe folder %base/site can be written by other users: any of them can move "
    "or replace the files in it.";

} // namespace

// Bytes equal to newFile are shown as "new", so an expected state stays one short line instead of
// a file of over 262166 bytes. Other bytes are shown as they are, which lets a row prove that an
// earlier file kept its content: "site/site.sbk=earlier site/site.sbk".
QStringList tst_backupmanager::contents(const QStringList& folders, const QByteArray& newFile) const
{
    return PlantedFiles::contents(m_dir->path(), folders, [&newFile](const QByteArray& bytes) {
        return bytes == newFile ? QStringLiteral("new") : QString::fromLatin1(bytes);
    });
}

// A row with an empty message must end with the backup in place. The rows with a message also list
// the state afterwards, in which the earlier entries are unchanged and no staging file of the
// failed save is left, so a refusal that damages something fails as well.
void tst_backupmanager::destinationStates_data()
{
    // The backup is saved as site/site.sbk. Planted entries: "name->link target", "name/" for a
    // folder, "name" for a file holding "earlier <name>"; then words: "staged" for a file like a
    // staging file of the program ("TZBP earlier <name>", mode 0600), "content=<bytes>" for a file
    // holding those bytes, an octal mode, "locked" for a file that a running save holds; then
    // "@nobody" for an entry of another user ("site/@nobody": the folder itself), made by root only.
    // Messages and entries: %base is the test folder.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<int>("destinationMode"); // of site/site.sbk, -1: as made
    QTest::addColumn<int>("folderMode");      // of site, -1: as made
    QTest::addColumn<bool>("unprivileged");   // saved by the user nobody
    QTest::addColumn<int>("mask");            // the umask of the save, -1: as it is
    QTest::addColumn<bool>("withoutProc");    // saved where /proc cannot be read
    QTest::addColumn<QString>("message");     // empty: saved
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("modeAfter"); // of the file replaced, -1: not looked at

    const QString note = QString::fromLatin1(kSharedFolderNote);
    // The mode is not looked at here, because it depends on the umask the tests are started with.
    // The rows at the end of this function set the umask and check the mode.
    QTest::newRow("new file") << QStringList() << -1 << -1 << false << -1 << false << QString()
                              << QStringList{"site/site.sbk=new"} << -1;
    QTest::newRow("earlier file, its permissions kept")
        << QStringList{"site/site.sbk"} << 0640 << -1 << false << -1 << false << QString()
        << QStringList{"site/site.sbk=new"} << 0640;
    // The link itself stays and the file it leads to gets the new content. Replacing the name
    // without following the link would leave other/real.sbk with the earlier bytes and turn the
    // link into a plain file.
    QTest::newRow("link to a file in another folder")
        << QStringList{"other/real.sbk", "site/site.sbk->../other/real.sbk"} << -1 << -1 << false << -1
        << false << QString() << QStringList{"other/real.sbk=new", "site/site.sbk->../other/real.sbk"} << -1;
    QTest::newRow("link that leads to no file")
        << QStringList{"site/site.sbk->../other/gone.sbk"} << -1 << -1 << false << -1 << false
        << QStringLiteral(
               "cannot write %base/site/site.sbk: it is a link to %base/other/gone.sbk, which is no file")
        << QStringList{"site/site.sbk->../other/gone.sbk"} << -1;
    // The save makes its file under a staging name first, site.sbk.part, and puts it in place by a
    // rename. A link at that name must not be followed: other/stolen.sbk is absent from the
    // expected state, so it was never created, and the save went on under another name.
    QTest::newRow("dangling link at the staging name")
        << QStringList{"site/site.sbk.part->../other/stolen.sbk"} << -1 << -1 << false << -1 << false
        << QString() << QStringList{"site/site.sbk.part->../other/stolen.sbk", "site/site.sbk=new"} << -1;
    // The first link leads to an existing file and the second to none, since an open that follows
    // links would overwrite in the first case and create in the second. The victim must keep its
    // bytes, and both links stay where they are because they are no leftovers of a save.
    QTest::newRow("links at the first two staging names, one to a file")
        << QStringList{"other/victim", "site/site.sbk.part->../other/victim",
                       "site/site.sbk.part1->../other/stolen.sbk"}
        << -1 << -1 << false << -1 << false << QString()
        << QStringList{"other/victim=earlier other/victim", "site/site.sbk.part->../other/victim",
                       "site/site.sbk.part1->../other/stolen.sbk", "site/site.sbk=new"}
        << -1;
    // Neither entry can be taken over: one is a folder, the other belongs to another user. The
    // save passes over both names and leaves them in place.
    QTest::newRow("a folder and another user's file at staging names")
        << QStringList{"site/site.sbk", "site/site.sbk.part/", "site/site.sbk.part1@nobody"} << -1 << -1
        << false << -1 << false << QString()
        << QStringList{"site/site.sbk.part/", "site/site.sbk.part1=earlier site/site.sbk.part1",
                       "site/site.sbk=new"}
        << -1;
    // Ten staging names exist: the one without a number and those with 1 to 9. With a link at each
    // of them there is nowhere to write, so the save must give up with a message that lists all
    // ten, and the earlier backup has to stay. The expected list grows in the same loop because
    // each link must still be there afterwards.
    QStringList everyName{"site/site.sbk"};
    QStringList everyNameAfter{"site/site.sbk=earlier site/site.sbk"};
    for (const char* suffix : {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        everyName << QStringLiteral("site/site.sbk.part") + suffix + QStringLiteral("->../other/stolen.sbk");
        everyNameAfter << QStringLiteral("site/site.sbk.part") + suffix +
                              QStringLiteral("->../other/stolen.sbk");
    }
    QTest::newRow("links at every staging name")
        << everyName << -1 << -1 << false << -1 << false
        << QStringLiteral("cannot write %base/site/site.sbk: every name a new file could take in the folder "
                          "%base/site is held by a file left there by an earlier save or another program: "
                          "site.sbk.part, site.sbk.part1, site.sbk.part2, site.sbk.part3, site.sbk.part4, "
                          "site.sbk.part5, site.sbk.part6, site.sbk.part7, site.sbk.part8, site.sbk.part9")
        << everyNameAfter << -1;
    // A successful save removes every leftover of the user's own, not just the one whose name it
    // needs: .part, .part1 and .part9 are gone. .part3 looks the same but belongs to nobody,
    // .partial is no staging name, and other.sbk.part belongs to another destination, so these
    // three stay.
    QTest::newRow("leftovers of interrupted saves")
        << QStringList{"site/site.sbk",
                       "site/site.sbk.part staged",
                       "site/site.sbk.part1 staged",
                       "site/site.sbk.part9 staged",
                       "site/site.sbk.part3 staged@nobody",
                       "site/site.sbk.partial staged",
                       "site/other.sbk.part staged"}
        << -1 << -1 << false << -1 << false << QString()
        << QStringList{"site/other.sbk.part=TZBP earlier site/other.sbk.part",
                       "site/site.sbk.part3=TZBP earlier site/site.sbk.part3",
                       "site/site.sbk.partial=TZBP earlier site/site.sbk.partial", "site/site.sbk=new"}
        << -1;
    // A backup saved under such a name, a download still being written, names that only look alike.
    QTest::newRow("files of the user at staging-like names that are no leftovers")
        << QStringList{"site/site.sbk.part 0600", "site/site.sbk.part4 content=TZX 0600",
                       "site/site.sbk.part10 staged", "site/site.sbk.part007 staged",
                       "site/site.sbk.part\n staged"}
        << -1 << -1 << false << -1 << false << QString()
        << QStringList{"site/site.sbk.part=earlier site/site.sbk.part",
                       "site/site.sbk.part4=TZX",
                       "site/site.sbk.part10=TZBP earlier site/site.sbk.part10",
                       "site/site.sbk.part007=TZBP earlier site/site.sbk.part007",
                       "site/site.sbk.part\n=TZBP earlier site/site.sbk.part\n",
                       "site/site.sbk=new"}
        << -1;
    // Saves killed before their first write, within the magic, and after the mode change that comes
    // right before the rename (the mode of the file replaced, or of a new file).
    QTest::newRow("leftover of a save killed before its first write")
        << QStringList{"site/site.sbk", "site/site.sbk.part content= 0600"} << -1 << -1 << false << -1
        << false << QString() << QStringList{"site/site.sbk=new"} << -1;
    // "TZ" is the beginning of the bytes a staging file starts with, as a save cut off after two
    // bytes leaves it. Compare "TZX" in the row of the user's files above: its third byte differs,
    // so that file is kept.
    QTest::newRow("leftover of a save killed within the magic")
        << QStringList{"site/site.sbk", "site/site.sbk.part1 content=TZ 0600"} << -1 << -1 << false << -1
        << false << QString() << QStringList{"site/site.sbk=new"} << -1;
    QTest::newRow("leftovers of saves killed after the mode change")
        << QStringList{"site/site.sbk", "site/site.sbk.part2 staged 0644", "site/site.sbk.part3 staged 0400"}
        << -1 << -1 << false << -1 << false << QString() << QStringList{"site/site.sbk=new"} << -1;
    // The same ten names as in the row with the links, but here each holds a leftover of the
    // user's own. The save can clear them, so it succeeds where the links made it give up.
    QStringList tenLeftovers{"site/site.sbk"};
    for (const char* suffix : {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
        tenLeftovers << QStringLiteral("site/site.sbk.part") + suffix + QStringLiteral(" staged 0644");
    QTest::newRow("leftovers at every staging name") << tenLeftovers << -1 << -1 << false << -1 << false
                                                     << QString() << QStringList{"site/site.sbk=new"} << -1;
    // A lock on the staging file marks a save that is still running. Nine names are free, yet the
    // save must not take one of them: two saves of one destination would then both reach the
    // rename, and the later one would silently replace the earlier.
    QTest::newRow("a staging file that a running save holds")
        << QStringList{"site/site.sbk", "site/site.sbk.part staged locked"} << -1 << -1 << false << -1
        << false << QStringLiteral("cannot write %base/site/site.sbk: another save is writing it")
        << QStringList{"site/site.sbk.part=TZBP earlier site/site.sbk.part",
                       "site/site.sbk=earlier site/site.sbk"}
        << -1;
    // Mode 0777 on the folder would let the user rename a new file over the protected one, since a
    // rename asks for rights on the folder and not on the file. The save has to respect the file's
    // own mode all the same. The note follows because others can write the folder.
    QTest::newRow("write-protected file, unprivileged user")
        << QStringList{"site/site.sbk"} << 0444 << 0777 << true << -1 << false
        << QStringLiteral(
               "cannot write %base/site/site.sbk: the file is write-protected (Permission denied)") +
               note
        << QStringList{"site/site.sbk=earlier site/site.sbk"} << 0444;
    // The reverse case: the file itself could be written (0666), but the folder takes no new file
    // (0555). The save does not fall back to writing in place, because an interruption would then
    // leave neither the old backup nor the new one.
    QTest::newRow("folder without room for a new file, unprivileged user")
        << QStringList{"site/site.sbk"} << 0666 << 0555 << true << -1 << false
        << QStringLiteral("cannot write %base/site/site.sbk: no new file can be made in the folder "
                          "%base/site (Permission denied)")
        << QStringList{"site/site.sbk=earlier site/site.sbk"} << 0666;
    // Permission bits do not stop root, so the save succeeds, and the new file takes over mode
    // 0444. The "@root" in the entry changes no owner; it makes the row skip when the tests run
    // without root.
    QTest::newRow("write-protected file replaced by root, still write-protected")
        << QStringList{"site/site.sbk@root"} << 0444 << -1 << false << -1 << false << QString()
        << QStringList{"site/site.sbk=new"} << 0444;
    // Mode 0733 gives others write and search permission but no read permission, so the folder
    // cannot be listed. The leftover is removed all the same, which means that the staging names
    // have to be tried one by one and not taken from a listing.
    QTest::newRow("folder the user may write but not list, unprivileged user")
        << QStringList{"site/site.sbk.part staged@nobody"} << -1 << 0733 << true << -1 << false << QString()
        << QStringList{"site/site.sbk=new"} << -1;

    // Folders every user can write: sticky, as /tmp, and not.
    const QString foreignLink =
        QStringLiteral("cannot write %base/site/site.sbk: %1 is a link of the user nobody in "
                       "%base/site, a folder that other users can write");
    const QString foreignFile =
        QStringLiteral("cannot write %base/site/site.sbk: it is a file of the user nobody "
                       "in %base/site, a folder that other users can write");
    // foreignLink keeps its %1 for the link at fault, which differs from row to row. arg()
    // replaces numbered markers only, so %base survives it and is filled in by the test function.
    QTest::newRow("sticky folder: another user's link")
        << QStringList{"other/victim", "site/site.sbk->../other/victim@nobody"} << -1 << 01777 << false << -1
        << false << foreignLink.arg(QStringLiteral("%base/site/site.sbk"))
        << QStringList{"other/victim=earlier other/victim", "site/site.sbk->../other/victim"} << -1;
    // site.sbk is a link of the user's own, and the link it leads to is the foreign one. Looking
    // at the first link alone would let this through, so each link of the chain has to be checked,
    // and the message names the one at fault.
    QTest::newRow("sticky folder: another user's link further on")
        << QStringList{"other/victim", "site/site.sbk->hop", "site/hop->../other/victim@nobody"} << -1
        << 01777 << false << -1 << false << foreignLink.arg(QStringLiteral("%base/site/hop"))
        << QStringList{"other/victim=earlier other/victim", "site/hop->../other/victim", "site/site.sbk->hop"}
        << -1;
    // Here the foreign link stands for a folder in the middle of the path: site.sbk leads to
    // sub/victim, and sub is the link. The folders on the way therefore need the same check as the
    // last name.
    QTest::newRow("sticky folder: another user's link to a folder on the way")
        << QStringList{"other/victim", "site/site.sbk->sub/victim", "site/sub->../other@nobody"} << -1
        << 01777 << false << -1 << false << foreignLink.arg(QStringLiteral("%base/site/sub"))
        << QStringList{"other/victim=earlier other/victim", "site/site.sbk->sub/victim", "site/sub->../other"}
        << -1;
    // The counterpart of the refusals: in the same sticky folder a link made by the user who saves
    // is followed as usual, so the check goes by who owns the link and not by the folder alone.
    QTest::newRow("sticky folder: the user's own link")
        << QStringList{"other/real.sbk", "site/site.sbk->../other/real.sbk"} << -1 << 01777 << false << -1
        << false << QString() << QStringList{"other/real.sbk=new", "site/site.sbk->../other/real.sbk"} << -1;
    // Root trusts no other user's folder, not even with that user's own links and files.
    QTest::newRow("sticky folder: a link of the folder's owner")
        << QStringList{"site/@nobody", "other/real.sbk", "site/site.sbk->../other/real.sbk@nobody"} << -1
        << 01777 << false << -1 << false << foreignLink.arg(QStringLiteral("%base/site/site.sbk"))
        << QStringList{"other/real.sbk=earlier other/real.sbk", "site/site.sbk->../other/real.sbk"} << -1;
    // The folder mode 01777 and the file mode 0666 would both let the save happen. It is refused
    // for the owner of the file, and the mode is checked afterwards to show that the file was not
    // replaced by one of the same content.
    QTest::newRow("sticky folder: another user's file")
        << QStringList{"site/site.sbk@nobody"} << 0666 << 01777 << false << -1 << false << foreignFile
        << QStringList{"site/site.sbk=earlier site/site.sbk"} << 0666;
    QTest::newRow("sticky folder: a file of the folder's owner")
        << QStringList{"site/@nobody", "site/site.sbk@nobody"} << 0640 << 01777 << false << -1 << false
        << foreignFile << QStringList{"site/site.sbk=earlier site/site.sbk"} << 0640;
    // The odd mode 0604 is neither a default nor what a common umask gives, so finding it on the
    // new file shows that it was copied from the file replaced.
    QTest::newRow("sticky folder: the user's own file")
        << QStringList{"site/site.sbk"} << 0604 << 01777 << false << -1 << false << QString()
        << QStringList{"site/site.sbk=new"} << 0604;
    QTest::newRow("folder every user can write: another user's link")
        << QStringList{"other/victim", "site/site.sbk->../other/victim@nobody"} << -1 << 0777 << false << -1
        << false << foreignLink.arg(QStringLiteral("%base/site/site.sbk"))
        << QStringList{"other/victim=earlier other/victim", "site/site.sbk->../other/victim"} << -1;
    QTest::newRow("folder every user can write: another user's file")
        << QStringList{"site/site.sbk@nobody"} << 0666 << 0777 << false << -1 << false << foreignFile
        << QStringList{"site/site.sbk=earlier site/site.sbk"} << 0666;

    // A new file: at most what the umask allows; 0600 where it cannot be read.
    QTest::newRow("new file, umask 027") << QStringList() << -1 << -1 << false << 027 << false << QString()
                                         << QStringList{"site/site.sbk=new"} << 0640;
    // A new file starts from 0666 less the umask: with 027 that gives 0640, with 077 it gives
    // 0600.
    QTest::newRow("new file, umask 077") << QStringList() << -1 << -1 << false << 077 << false << QString()
                                         << QStringList{"site/site.sbk=new"} << 0600;
    QTest::newRow("new file, umask 077 that cannot be read")
        << QStringList() << -1 << -1 << false << 077 << true << QString() << QStringList{"site/site.sbk=new"}
        << 0600;
    // The umask 022 would allow 0644, but the save cannot find that out without /proc and falls
    // back to 0600. The row before has the same result for either reason; this one tells the
    // fallback from the calculation.
    QTest::newRow("new file, umask 022 that cannot be read")
        << QStringList() << -1 << -1 << false << 022 << true << QString() << QStringList{"site/site.sbk=new"}
        << 0600;
}

// Plants the entries of the row, sets the modes, saves in this process or in a child, and compares
// the answer and then both folders. The order matters: modes and owners that would stop the
// planting are set after the content is written, and the mode of the folder comes last.
void tst_backupmanager::destinationStates()
{
    QFETCH(QStringList, planted);
    QFETCH(int, destinationMode);
    QFETCH(int, folderMode);
    QFETCH(bool, unprivileged);
    QFETCH(int, mask);
    QFETCH(bool, withoutProc);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    QFETCH(int, modeAfter);
    const bool root = ::geteuid() == 0;
    // Looked at before anything is made, so that a row is skipped whole when the tests run without
    // root, instead of stopping with half of its entries planted.
    for (const QString& entry : planted) {
        if ((entry.endsWith(QLatin1String("@nobody")) || entry.endsWith(QLatin1String("@root"))) && !root)
            QSKIP("only root can make a file of another user, or write a write-protected file");
    }
    if (withoutProc && !root)
        QSKIP("only root can hide /proc from a save");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("site")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("other")));
    std::vector<int> locks; // held by the test as a running save holds its staging file
    // Closing the descriptors also releases the locks taken through them. The guard does it on
    // every way out, including a failing check.
    auto unlock = qScopeGuard([&locks] {
        for (const int fd : locks)
            ::close(fd);
    });
    // The loop takes a copy because the owner is cut off below. Example: "site/site.sbk.part3
    // staged@nobody" gives the owner nobody, the name site/site.sbk.part3, the word "staged", mode
    // 0600 and the content "TZBP earlier site/site.sbk.part3". For "site/@nobody" the name left is
    // "site/", so the folder made above changes its owner.
    for (QString entry : planted) {
        const int at = entry.lastIndexOf(QLatin1Char('@'));
        const QString owner = at > 0 ? entry.mid(at + 1) : QString();
        if (at > 0)
            entry.truncate(at);
        QStringList words = entry.split(QLatin1Char(' '));
        const QString name = words.takeFirst();
        const bool staged = words.contains(QStringLiteral("staged"));
        int mode = staged ? 0600 : -1;
        // A word counts as a mode when the whole of it reads as an octal number: "0644" does,
        // "staged", "locked" and "content=TZ" do not. The mode found replaces the 0600 that
        // "staged" stands for.
        for (const QString& word : words) {
            bool octal = false;
            const int m = word.toInt(&octal, 8);
            if (octal)
                mode = m;
        }
        const int arrow = name.indexOf(QLatin1String("->"));
        const QByteArray made = native(path(arrow > 0 ? name.left(arrow) : name));
        if (arrow > 0) {
            // The target is stored as written, so "../other/real.sbk" is taken from the folder of
            // the link, not from the current folder of the test.
            QCOMPARE(::symlink(name.mid(arrow + 2).toLocal8Bit().constData(), made.constData()), 0);
        } else if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(m_dir->path()).mkpath(name.chopped(1)));
        } else {
            QByteArray content = (staged ? "TZBP earlier " : "earlier ") + name.toLatin1();
            // "content=" with nothing behind it gives an empty file, which stands for a save that
            // ended before its first write. A word cannot contain a space, because the entry was
            // split at spaces.
            for (const QString& word : words) {
                if (word.startsWith(QLatin1String("content=")))
                    content = word.mid(8).toLatin1();
            }
            QVERIFY(writeFile(name, content));
        }
        if (mode >= 0)
            QCOMPARE(::chmod(made.constData(), mode_t(mode)), 0);
        // lchown changes the link itself. chown would follow it and give the file behind it away,
        // so the victim and not the link would be nobody's.
        if (owner == QLatin1String("nobody"))
            QCOMPARE(::lchown(made.constData(), kNobody, kNobody), 0);
        if (words.contains(QStringLiteral("locked"))) {
            // A flock lock belongs to the open file description, not to the process. The manager
            // opens the file anew, so it meets this lock as it would meet that of another program,
            // although both run in this process.
            locks.push_back(::open(made.constData(), O_RDONLY | O_CLOEXEC));
            QVERIFY(locks.back() >= 0);
            QCOMPARE(::flock(locks.back(), LOCK_EX), 0);
        }
    }
    const QString destination = path(QStringLiteral("site/site.sbk"));
    if (destinationMode >= 0)
        QVERIFY(::chmod(native(destination).constData(), mode_t(destinationMode)) == 0);
    // The user nobody reaches the folders.
    QVERIFY(::chmod(native(m_dir->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(native(path(QStringLiteral("other"))).constData(), 0755) == 0);
    // Set after the planting, since a folder with mode 0555 would refuse the entries to a test
    // that runs without root.
    if (folderMode >= 0)
        QVERIFY(::chmod(native(path(QStringLiteral("site"))).constData(), mode_t(folderMode)) == 0);

    const SbkFixture::Record r = siteRecords().at(1);
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    // Works the same in this process and in a child: the result is one byte, "1" or "0" for saved
    // or not, with the message behind it. "no answer" stands for a signal that did not come or
    // came more than once. The umask is set in here so that it is in force in the process that
    // saves.
    auto save = [&]() {
        if (mask >= 0)
            ::umask(mode_t(mask));
        m_manager->OnBackupCompleted(destination);
        if (saved.count() != 1)
            return QByteArray("no answer");
        return QByteArray(saved.first().at(1).toBool() ? "1" : "0") + saved.first().at(2).toString().toUtf8();
    };
    // A save in this process changes the test's umask: it is put back.
    const mode_t umaskBefore = ::umask(022);
    ::umask(umaskBefore);
    // Hiding /proc needs a child but no change of ids, so root saves there. An unprivileged row
    // goes to the user nobody, the rest run here. Afterwards the folder gets mode 0755 back, or
    // its content could not be listed and the test folder not be removed in rows such as 0555.
    const QByteArray answer =
        withoutProc ? inChild(save, nullptr, true) : (unprivileged ? asNobody(save) : save());
    ::umask(umaskBefore);
    ::chmod(native(path(QStringLiteral("site"))).constData(), 0755);

    message.replace(QLatin1String("%base"), m_dir->path());
    // The message is compared before the success byte, so a save that failed unexpectedly shows
    // its reason in the test's output.
    QCOMPARE(QString::fromUtf8(answer.mid(1)), message);
    QCOMPARE(answer.left(1), QByteArray(message.isEmpty() ? "1" : "0"));
    after.sort();
    // Both folders are compared whole, so a staging file left behind, a link that vanished or a
    // file that appeared in other/ fails the row even when the answer was right.
    QCOMPARE(contents({QStringLiteral("other"), QStringLiteral("site")}, SbkFixture::file({r})), after);
    if (modeAfter >= 0) {
        struct stat st
        {
        };
        QCOMPARE(::stat(native(destination).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), modeAfter);
    }
}

// These rows are about who could have put something at the destination: the owner of the folder,
// its group, a user or group named in an ACL, or everyone. Root may write all of it, so the kernel
// refuses nothing in the rows without sudo, and the save has to refuse by itself.
void tst_backupmanager::savesByRoot_data()
{
    // Saves of the program run as root (for the user `sudo` started it for: SUDO_UID and SUDO_GID
    // that uid, 65534 nobody, 4321 no user of the system; empty: no sudo), umask 077, into folders that other users own or share, in the test folder %base.
    // Planted, in order: "name/ mode [uid:gid] [acl=u:<uid>|acl=g:<gid>]" a folder of root's given
    // to uid:gid, with an ACL entry that lets that user or group write it; "name mode [uid:gid]
    // [staged]" a file of root's holding "earlier <name>" ("TZBP earlier <name>" when staged);
    // "name mode @uid:gid[:groups]" such a file made by a child process of those ids;
    // "name->target [@ids]" a link, "name=>file [@ids]" a hard link, "name~>new name [@ids]" a
    // rename, by root or by a child of those ids. `after` lists every folder planted; `owner` is
    // "uid:gid mode" of the destination afterwards (empty: not looked at).
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QByteArray>("sudo");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("owner");

    // secret/ stands for a place that root alone can enter. If a save followed a planted link into
    // it, victim would read "new" or have lost its "earlier" text.
    const QStringList secret{"secret/ 0700", "secret/victim 0600"};
    QTest::newRow("another user's folder: that user's link to root's file")
        << "nd/site.sbk"
        << secret + QStringList{"nd/ 0755 65534:65534", "nd/site.sbk->../secret/victim @65534:65534"} << QByteArray()
        << "cannot write %base/nd/site.sbk: %base/nd/site.sbk is a link of the user nobody in %base/nd, a "
           "folder of the user nobody"
        << QStringList{"nd/site.sbk->../secret/victim", "secret/victim=earlier secret/victim"} << QString();
    // The outer folder is sticky and root's, the inner one belongs to nobody, and the link is a
    // folder on the way. The message must name the folder that holds the link, not the
    // destination's. `after` shows the inner folder as the entry "tmp/nd/" of tmp; the folders
    // planted at the top are not listed themselves.
    QTest::newRow("another user's folder in a sticky folder: that user's link as a folder on the way")
        << "tmp/nd/sub/site.sbk"
        << QStringList{"tmp/ 1777", "secret/ 0700", "tmp/nd/ 0755 65534:65534",
                       "tmp/nd/sub->../../secret @65534:65534"}
        << QByteArray()
        << "cannot write %base/tmp/nd/sub/site.sbk: %base/tmp/nd/sub is a link of the user nobody in "
           "%base/tmp/nd, a folder of the user nobody"
        << QStringList{"tmp/nd/", "tmp/nd/sub->../../secret"} << QString();
    // The owner of the folder is root, and others have no write permission in mode 2775. It is the
    // group's write permission that lets user 4321, a member of 4242, make the link, so looking at
    // the owner and the last digit is not enough.
    QTest::newRow("group folder: a member's link to root's file")
        << "grp/site.sbk"
        << secret + QStringList{"grp/ 2775 0:4242", "grp/site.sbk->../secret/victim @4321:4321:4242"} << QByteArray()
        << "cannot write %base/grp/site.sbk: %base/grp/site.sbk is a link of the user 4321 in %base/grp, a "
           "folder that the group 4242 can write"
        << QStringList{"grp/site.sbk->../secret/victim", "secret/victim=earlier secret/victim"} << QString();
    // The order of the entries tells the story: root's backup is there first, the member renames
    // it to grp/moved, and then puts a link at the free name. Write permission on a folder that is
    // not sticky is enough to rename other users' files in it, so an earlier save by root proves
    // nothing about the name now.
    QTest::newRow("group folder: root's backup moved away by a member, a link in its place")
        << "grp/site.sbk"
        << secret + QStringList{"grp/ 2775 0:4242", "grp/site.sbk 0600",
                                "grp/site.sbk~>grp/moved @4321:4321:4242",
                                "grp/site.sbk->../secret/victim @4321:4321:4242"}
        << QByteArray()
        << "cannot write %base/grp/site.sbk: %base/grp/site.sbk is a link of the user 4321 in %base/grp, a "
           "folder that the group 4242 can write"
        << QStringList{"grp/moved=earlier grp/site.sbk", "grp/site.sbk->../secret/victim",
                       "secret/victim=earlier secret/victim"}
        << QString();
    // The folder is root's and no group is involved; the ACL entry alone gives user 4321 the right
    // to write. The next row does the same through an entry for a group.
    QTest::newRow("ACL folder: the link of the user the ACL lets write")
        << "acl/site.sbk"
        << secret + QStringList{"acl/ 0755 acl=u:4321", "acl/site.sbk->../secret/victim @4321:4321"} << QByteArray()
        << "cannot write %base/acl/site.sbk: %base/acl/site.sbk is a link of the user 4321 in %base/acl, a "
           "folder that an ACL lets the user 4321 write"
        << QStringList{"acl/site.sbk->../secret/victim", "secret/victim=earlier secret/victim"} << QString();
    QTest::newRow("ACL folder: the link of a member of the group the ACL lets write")
        << "acl/site.sbk"
        << secret + QStringList{"acl/ 0755 acl=g:4242", "acl/site.sbk->../secret/victim @4321:4321:4242"}
        << QByteArray()
        << "cannot write %base/acl/site.sbk: %base/acl/site.sbk is a link of the user 4321 in %base/acl, a "
           "folder that an ACL lets the group 4242 write"
        << QStringList{"acl/site.sbk->../secret/victim", "secret/victim=earlier secret/victim"} << QString();
    QTest::newRow("another user's 0666 file in that user's folder")
        << "nd/site.sbk" << QStringList{"nd/ 0755 65534:65534", "nd/site.sbk 0666 @65534:65534"} << QByteArray()
        << "cannot write %base/nd/site.sbk: it is a file of the user nobody in %base/nd, a folder of the "
           "user nobody"
        << QStringList{"nd/site.sbk=earlier nd/site.sbk"} << "65534:65534 666";
    // The file's group is 4242 although its maker's own group is 4321: the setgid bit in 2775
    // hands the folder's group to new files. That is why the owner afterwards reads "4321:4242
    // 666", the state before the save.
    QTest::newRow("another user's 0666 file in the group folder")
        << "grp/site.sbk" << QStringList{"grp/ 2775 0:4242", "grp/site.sbk 0666 @4321:4321:4242"} << QByteArray()
        << "cannot write %base/grp/site.sbk: it is a file of the user 4321 in %base/grp, a folder that the "
           "group 4242 can write"
        << QStringList{"grp/site.sbk=earlier grp/site.sbk"} << "4321:4242 666";
    // No one but root can change entries in this folder, so the name itself is under root's
    // control and the save goes on. The result is a new file of root's with 0600 from umask 077:
    // the mode 0666 of another user's file is not carried over.
    QTest::newRow("another user's 0666 file in root's folder: replaced by root's own")
        << "own/site.sbk" << QStringList{"own/ 0755", "own/site.sbk 0666 65534:65534"} << QByteArray() << QString()
        << QStringList{"own/site.sbk=new"} << "0:0 600";
    // By its owner this file is root's own, and only the link count of 2 shows that the name was
    // made from another one. Keeping owner and mode of data/shared here would hand the backup to
    // the group 4242.
    QTest::newRow("a member's hard link to root's 0660 file in a sticky folder")
        << "tmp/site.sbk"
        << QStringList{"tmp/ 1777", "data/ 0755", "data/shared 0660 0:4242",
                       "tmp/site.sbk=>data/shared @4321:4321:4242"}
        << QByteArray()
        << "cannot write %base/tmp/site.sbk: it is a file of the user root with 2 names (hard links) in "
           "%base/tmp, a folder that other users can write"
        << QStringList{"data/shared=earlier data/shared", "tmp/site.sbk=earlier data/shared"} << "0:4242 660";
    // The same kind of file in a folder that root alone can write is no reason to refuse. The
    // rename gives the name a file of its own, so own/keep keeps its content, and neither the
    // group 4242 nor the mode 0660 passes to the backup.
    QTest::newRow("a hard link to root's 0660 file in root's folder: replaced by a file of its own")
        << "own/site.sbk" << QStringList{"own/ 0755", "own/keep 0660 0:4242", "own/site.sbk=>own/keep"}
        << QByteArray() << QString() << QStringList{"own/keep=earlier own/keep", "own/site.sbk=new"} << "0:0 600";
    // A link made by root is refused here too. The owner of a folder can rename entries in it
    // whoever made them, so root's link may stand at this name without root having put it there.
    // The message says where it leads, since the owner of the link is not the reason.
    QTest::newRow("root's link in another user's folder to root's file")
        << "nd/site.sbk" << secret + QStringList{"nd/ 0755 65534:65534", "nd/site.sbk->../secret/victim"}
        << QByteArray()
        << "cannot write %base/nd/site.sbk: %base/nd/site.sbk is a link in %base/nd, a folder of the user "
           "nobody, and leads to %base/secret/victim of the user root"
        << QStringList{"nd/site.sbk->../secret/victim", "secret/victim=earlier secret/victim"} << QString();
    QTest::newRow("root's link in another user's folder as a folder on the way")
        << "nd/sub/site.sbk" << QStringList{"secret/ 0700", "nd/ 0755 65534:65534", "nd/sub->../secret"}
        << QByteArray()
        << "cannot write %base/nd/sub/site.sbk: %base/nd/sub is a link in %base/nd, a folder of the user "
           "nobody, and leads to %base/secret of the user root"
        << QStringList{"nd/sub->../secret"} << QString();

    // Started through sudo: the kernel checks the user's rights, and the file is the user's.
    QTest::newRow("sudo: the backup is the user's")
        << "nd/site.sbk" << QStringList{"nd/ 0755 65534:65534"} << QByteArray("65534") << QString()
        << QStringList{"nd/site.sbk=new"} << "65534:65534 600";
    // The link is the user's own in the user's own folder, so it is followed. With the user's
    // rights the kernel then stops the save at secret/, and the message names the place the link
    // led to, not the name that was asked for.
    QTest::newRow("sudo: the user's link into root's folder")
        << "nd/site.sbk"
        << secret + QStringList{"nd/ 0755 65534:65534", "nd/site.sbk->../secret/victim @65534:65534"} << QByteArray("65534")
        << "cannot write %base/secret/victim: no new file can be made in the folder %base/secret "
           "(Permission denied)"
        << QStringList{"nd/site.sbk->../secret/victim", "secret/victim=earlier secret/victim"} << QString();
    QTest::newRow("sudo: root's folder") << "secret/site.sbk" << QStringList{"secret/ 0700"} << QByteArray("65534")
                                         << "cannot write %base/secret/site.sbk: no new file can be made in "
                                            "the folder %base/secret (Permission denied)"
                                         << QStringList() << QString();
    // The target is the user's own file, so the kernel would allow the write. The link is still
    // refused, because user 4321 chose where it leads. The owner column describes the link itself,
    // read with lstat: Linux shows mode 777 for links.
    QTest::newRow("sudo: another user's link in a sticky folder to the user's own file")
        << "tmp/site.sbk"
        << QStringList{"tmp/ 1777", "nd/ 0755 65534:65534", "nd/own.sbk 0644 @65534:65534",
                       "tmp/site.sbk->../nd/own.sbk @4321:4321"}
        << QByteArray("65534")
        << "cannot write %base/tmp/site.sbk: %base/tmp/site.sbk is a link of the user 4321 in %base/tmp, a "
           "folder that other users can write"
        << QStringList{"nd/own.sbk=earlier nd/own.sbk", "tmp/site.sbk->../nd/own.sbk"} << "4321:4321 777";
    // Uid 4321 has no account on the system. The save must not go on with root's rights instead;
    // the next row shows that the same message comes for a folder of root's, so the user is looked
    // up before the folder is judged.
    QTest::newRow("sudo: the user who started the program is unknown")
        << "nd/site.sbk" << QStringList{"nd/ 0755 65534:65534"} << QByteArray("4321")
        << "cannot write %base/nd/site.sbk: the user who started the program (SUDO_UID 4321) is unknown to "
           "this system"
        << QStringList() << QString();
    QTest::newRow("sudo: the user who started the program is unknown, root's private folder")
        << "secret/site.sbk" << QStringList{"secret/ 0700"} << QByteArray("4321")
        << "cannot write %base/secret/site.sbk: the user who started the program (SUDO_UID 4321) is unknown "
           "to this system"
        << QStringList() << QString();
    QTest::newRow("sudo: root's 0666 file in the user's folder replaced by the user's own")
        << "nd/site.sbk" << QStringList{"nd/ 0755 65534:65534", "nd/site.sbk 0666"} << QByteArray("65534") << QString()
        << QStringList{"nd/site.sbk=new"} << "65534:65534 600";

    // A name as long as a file's name can be: the staging names are shortened to fit beside it.
    const QString longName = QString(251, QLatin1Char('n')) + QStringLiteral(".sbk");
    // Here 251 letters and ".sbk" make 255 bytes, the limit for one name, so ".part" cannot be
    // added. The shortened staging name has 240 letters and 14 further characters, 254 in all,
    // which leaves one byte for the digit of the numbered names.
    const QString longStaging = QString(240, QLatin1Char('n')) + QStringLiteral("~cea98779.part");
    QTest::newRow("a name of 255 bytes")
        << "long/" + longName << QStringList{"long/ 0755"} << QByteArray() << QString()
        << QStringList{"long/" + longName + "=new"} << "0:0 600";
    // The shortened names must come out the same in every save of this destination, or leftovers
    // under them would not be recognised. One is planted without a number and one with 3, and both
    // must be gone.
    QTest::newRow("a name of 255 bytes, leftovers of earlier saves at its staging names")
        << "long/" + longName
        << QStringList{"long/ 0755", "long/" + longStaging + " 0600 staged",
                       "long/" + longStaging + "3 0644 staged"}
        << QByteArray() << QString() << QStringList{"long/" + longName + "=new"} << "0:0 600";
}

// Plants the row's entries, saves as root or for the user in `sudo`, and compares message, folders
// and owner. The process-wide settings, umask and environment, are changed just before the save
// and put back right after it.
void tst_backupmanager::savesByRoot()
{
    QFETCH(QString, destination);
    QFETCH(QStringList, planted);
    QFETCH(QByteArray, sudo);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    QFETCH(QString, owner);
    if (::geteuid() != 0)
        QSKIP("other users' folders, files and links are made by root");
    // QTemporaryDir makes its folder with mode 0700. The children that plant entries under other
    // ids have to pass through it, so it is opened to them first.
    QVERIFY(::chmod(native(m_dir->path()).constData(), 0755) == 0);
    QString error;
    // Entries are planted in their order, since later ones rename or link earlier ones. A file
    // system without ACLs is a property of the machine and skips the row; another planting error
    // is a failure.
    if (!PlantedFiles::plant(m_dir->path(), planted, &error)) {
        if (error.contains(QLatin1String(PlantedFiles::kNoAcl)))
            QSKIP(qPrintable(error));
        QFAIL(qPrintable(error));
    }
    const QStringList folders = PlantedFiles::folders(planted);

    const SbkFixture::Record r = siteRecords().at(1);
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    if (!sudo.isEmpty()) {
        // Stands in for the environment of a program started through sudo, with one value for both
        // the uid and the gid. Other names read as unset. The value is captured by copy, because
        // the function is kept and called later, during the save.
        UserFileRights::setEnvironment([sudo](const char* name) {
            return qstrcmp(name, "SUDO_UID") == 0 || qstrcmp(name, "SUDO_GID") == 0 ? sudo : QByteArray();
        });
    }
    const mode_t umaskBefore = ::umask(077);
    m_manager->OnBackupCompleted(path(destination));
    ::umask(umaskBefore);
    // Reset before the checks, as a failing one would leave the following tests saving for this
    // row's user. The line below then checks that the save left the process with root's rights
    // again.
    UserFileRights::setEnvironment(nullptr);
    QCOMPARE(UserFileRights::fileUid(), uid_t(0));

    message.replace(QLatin1String("%base"), m_dir->path());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(2).toString(), message);
    QCOMPARE(saved.first().at(1).toBool(), message.isEmpty());
    after.sort();
    QCOMPARE(contents(folders, SbkFixture::file({r})), after);
    if (!owner.isEmpty()) {
        struct stat st
        {
        };
        // lstat and not stat, so a link at the destination is described itself. The mode is
        // printed in octal without a leading zero, for example "65534:65534 600".
        QCOMPARE(::lstat(native(path(destination)).constData(), &st), 0);
        QCOMPARE(QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8),
                 owner);
    }
}

void tst_backupmanager::saveWithoutTheUsersRights()
{
    // Root without the right to change ids (as in some containers): the save for the user who started
    // the program is refused, never made with root's rights instead.
    if (::geteuid() != 0)
        QSKIP("the user who started the program counts for root only");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("nd")));
    QVERIFY(::chmod(native(m_dir->path()).constData(), 0755) == 0);
    // With the folder in nobody's hands, a save for nobody would succeed if the ids could be
    // changed. The refusal can then come from the missing right alone.
    QVERIFY(::chown(native(path(QStringLiteral("nd"))).constData(), kNobody, kNobody) == 0);
    const SbkFixture::Record r = siteRecords().at(1);
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    const QString destination = path(QStringLiteral("nd/site.sbk"));
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    // Runs in a child because dropping capabilities lasts for the process, and the tests after
    // this one still need them. The null ids keep the child root, which is the point: root, but
    // unable to become the user.
    const QByteArray answer = inChild(
        [&] {
            // Version 3 of the interface describes the 64 capabilities in two blocks of 32 bits,
            // so the array needs two elements even though both bits cleared here are in the first.
            // The process id 0 stands for the caller.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2] = {};
            if (::syscall(SYS_capget, &header, data) != 0)
                return QByteArray("no capget");
            // Clearing the effective bits is enough: the kernel checks these when ids are changed,
            // and the call fails with "Operation not permitted", the text expected at the end of
            // the message.
            data[0].effective &= ~((1u << CAP_SETUID) | (1u << CAP_SETGID));
            if (::syscall(SYS_capset, &header, data) != 0)
                return QByteArray("no capset");
            UserFileRights::setEnvironment([](const char* name) {
                return qstrcmp(name, "SUDO_UID") == 0 || qstrcmp(name, "SUDO_GID") == 0 ? QByteArray("65534")
                                                                                        : QByteArray();
            });
            m_manager->OnBackupCompleted(destination);
            return saved.count() == 1 ? QByteArray(saved.first().at(1).toBool() ? "1" : "0") +
                                            saved.first().at(2).toString().toUtf8()
                                      : QByteArray("no answer");
        },
        nullptr);
    QCOMPARE(QString::fromUtf8(answer),
             QStringLiteral("0cannot write ") + destination +
                 QStringLiteral(" with the rights of the user nobody, who started the program (Operation not "
                                "permitted)"));
    QVERIFY(!QFile::exists(destination));
    // Hidden files and, through QDir::System, broken links count as well, so a staging file left
    // in the user's folder would show up here.
    QCOMPARE(QDir(path(QStringLiteral("nd")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_backupmanager::stagingNameSwappedBeforeRename()
{
    // A folder every user can write, not sticky: another user swaps the staging name for a link of
    // theirs after the save's last look at it, right before the rename.
    if (::geteuid() != 0)
        QSKIP("the other user is nobody, which needs root");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("site")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("other")));
    QVERIFY(writeFile(QStringLiteral("other/victim"), "root's own file"));
    QVERIFY(writeFile(QStringLiteral("site/site.sbk"), "earlier site/site.sbk"));
    QVERIFY(::chmod(native(m_dir->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(native(path(QStringLiteral("site"))).constData(), 0777) == 0);
    const QString destination = path(QStringLiteral("site/site.sbk"));
    QByteArray swapped;
    // The hook gets the staging path at the last moment before the rename and runs in the test's
    // process; the swap itself is done by nobody in a child. Afterwards the save renames whatever
    // stands at the staging name, which is now the link, so the link lands at site.sbk and the new
    // backup is found as site/moved.
    StagedFile::setCommitHook([&](const QString& staging) {
        swapped = asNobody([&] {
            const bool done = ::rename(native(staging).constData(),
                                       native(path(QStringLiteral("site/moved"))).constData()) == 0 &&
                              ::symlink("../other/victim", native(staging).constData()) == 0;
            return QByteArray(done ? "swapped" : "not swapped");
        });
    });
    const SbkFixture::Record r = siteRecords().at(1);
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    m_manager->OnBackupCompleted(destination);
    StagedFile::setCommitHook(nullptr);
    // Shows that the swap took place. Without this check a hook that did nothing, or a rename that
    // was denied, would have to be guessed from the message below.
    QCOMPARE(swapped, QByteArray("swapped"));
    QString note = QString::fromLatin1(kSharedFolderNote);
    note.replace(QLatin1String("%base"), m_dir->path());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.last().at(1).toBool(), false);
    QCOMPARE(
        saved.last().at(2).toString(),
        QStringLiteral("cannot write ") + destination +
            QStringLiteral(": once put in place, the new file was not found at that name (another program "
                           "moved or replaced it)") +
            note);
    // The other user's link took the name (as they could have at any time); nothing went through it.
    const QStringList swappedState{"other/victim=root's own file", "site/moved=new",
                                   "site/site.sbk->../other/victim"};
    QCOMPARE(contents({QStringLiteral("other"), QStringLiteral("site")}, SbkFixture::file({r})),
             swappedState);

    // Nor does the next save write through it.
    m_manager->OnBackupCompleted(destination);
    // The manager still has its records after the failed save, so the same backup is tried again.
    // This time the foreign link stands at the destination itself and is refused before anything
    // is written, and the state of both folders must not change.
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.last().at(1).toBool(), false);
    QCOMPARE(saved.last().at(2).toString(),
             QStringLiteral("cannot write ") + destination + QStringLiteral(": ") + destination +
                 QStringLiteral(" is a link of the user nobody in ") + path(QStringLiteral("site")) +
                 QStringLiteral(", a folder that other users can write"));
    QCOMPARE(contents({QStringLiteral("other"), QStringLiteral("site")}, SbkFixture::file({r})),
             swappedState);
}

void tst_backupmanager::stagingNameReplacedBeforeReadBack_data()
{
    QTest::addColumn<QString>("planted"); // at the staging name, by another user
    // PlantedFiles shows a FIFO as its name with "|" behind it and a link with "->" and its
    // target.
    QTest::addColumn<QString>("shown");   // as the folder's contents show it
    QTest::newRow("a FIFO") << "fifo"
                            << "site/site.sbk.part|";
    QTest::newRow("a link to another file") << "link"
                                            << "site/site.sbk.part->../other/victim";
}

void tst_backupmanager::stagingNameReplacedBeforeReadBack()
{
    // In a folder every user can write, another user moves the staging file away and puts something
    // of theirs at its name before the read-back: the read-back reads the file written, through its
    // descriptor, and the save fails without blocking or touching the earlier file.
    QFETCH(QString, planted);
    QFETCH(QString, shown);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("site")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("other")));
    QVERIFY(writeFile(QStringLiteral("other/victim"), "root's own file"));
    QVERIFY(writeFile(QStringLiteral("site/site.sbk"), "earlier site/site.sbk"));
    QVERIFY(::chmod(native(m_dir->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(native(path(QStringLiteral("site"))).constData(), 0777) == 0);
    const QString destination = path(QStringLiteral("site/site.sbk"));
    // The hook is set before the child is started, so the child inherits it. The save runs there
    // as root, and the swap in a further child as nobody. Whether the swap worked is not asked
    // here; the folder contents compared at the end show it.
    BackupManager::setReadBackHook([&](const QString& staging) {
        asNobody([&] {
            const QByteArray name = native(staging);
            if (::rename(name.constData(), native(path(QStringLiteral("site/moved"))).constData()) != 0)
                return QByteArray("not moved");
            const int made = planted == QLatin1String("fifo")
                                 ? ::mkfifo(name.constData(), 0666)
                                 : ::symlink("../other/victim", name.constData());
            return QByteArray(made == 0 ? "planted" : "not planted");
        });
    });
    const SbkFixture::Record r = siteRecords().at(1);
    QVERIFY(m_manager->OnBackupProcessInitHeader(1));
    QVERIFY(m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi));
    m_manager->OnBackupModifyInitHeader(1);
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    // In a child, so that a read-back that blocks is ended.
    const QByteArray answer = inChild(
        [&] {
            m_manager->OnBackupCompleted(destination);
            return saved.count() == 1 ? saved.first().at(2).toString().toUtf8() : QByteArray("no answer");
        },
        nullptr, false, 10000);
    QString note = QString::fromLatin1(kSharedFolderNote);
    note.replace(QLatin1String("%base"), m_dir->path());
    QCOMPARE(QString::fromUtf8(answer),
             QStringLiteral("cannot write ") + destination + QStringLiteral(": the new file ") + destination +
                 QStringLiteral(".part was moved or replaced by another program before it was put in place") +
                 note);
    // The planted entry stays at the staging name: it belongs to another user, so the failed save
    // must not remove it. The earlier backup is untouched because the rename was never reached.
    // The list is sorted since `shown` differs from row to row.
    QStringList expected{"other/victim=root's own file", "site/moved=new", shown,
                         "site/site.sbk=earlier site/site.sbk"};
    expected.sort();
    QCOMPARE(contents({QStringLiteral("other"), QStringLiteral("site")}, SbkFixture::file({r})), expected);
}

void tst_backupmanager::twoSavesOfOneName_data()
{
    QTest::addColumn<QString>("during"); // of the first save, when the second one runs
    QTest::newRow("the read-back") << "read-back";
    QTest::newRow("the rename") << "rename";
}

void tst_backupmanager::twoSavesOfOneName()
{
    // A second save of the same file runs whole while the first is at the point given: the one
    // refused says that another save is writing the file, the other is saved whole.
    QFETCH(QString, during);
    // Made before the first backup starts: a new manager clears the program folder's leftovers.
    BackupManager second;
    second.stopThread();
    const QList<SbkFixture::Record> records = siteRecords();
    // Starts a backup of one record on the manager given. Both backups are then open at once in
    // the same program folder, so each needs a temporary file of its own, or the two files below
    // would not hold different records.
    auto start = [](BackupManager& manager, const SbkFixture::Record& r) {
        return manager.OnBackupProcessInitHeader(1) &&
               manager.OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                 r.eeprom, true, r.qspi);
    };
    QVERIFY(start(*m_manager, records.at(0)));
    m_manager->OnBackupModifyInitHeader(1);
    QVERIFY(start(second, records.at(2)));
    second.OnBackupModifyInitHeader(1);
    const QString destination = path(QStringLiteral("site.sbk"));
    QSignalSpy firstSaved(m_manager.get(), &BackupManager::BackupFileSaved);
    QSignalSpy secondSaved(&second, &BackupManager::BackupFileSaved);
    int runs = 0;
    // The hook is shared by both managers, so a second save that got as far as the hook would call
    // it again from within itself. The counter lets the first call alone start a save; without it
    // the calls could nest without end.
    auto secondSave = [&](const QString&) {
        if (runs++ == 0)
            second.OnBackupCompleted(destination);
    };
    if (during == QLatin1String("read-back"))
        BackupManager::setReadBackHook(secondSave);
    else
        StagedFile::setCommitHook(secondSave);
    m_manager->OnBackupCompleted(destination);
    BackupManager::setReadBackHook(nullptr);
    StagedFile::setCommitHook(nullptr);

    QVERIFY(runs >= 1);
    // The save that began first wins, although the second one runs from start to end within it.
    // The first save uses record 0 and the second record 2, so the content of the file tells which
    // of them was put in place.
    QCOMPARE(secondSaved.count(), 1);
    QCOMPARE(secondSaved.first().at(2).toString(),
             QStringLiteral("cannot write ") + destination + QStringLiteral(": another save is writing it"));
    QCOMPARE(secondSaved.first().at(1).toBool(), false);
    QCOMPARE(firstSaved.count(), 1);
    QCOMPARE(firstSaved.first().at(2).toString(), QString());
    QCOMPARE(firstSaved.first().at(1).toBool(), true);
    QFile f(destination);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == SbkFixture::file({records.at(0)}));
    f.close();
    // The refused save must not have left a staging file, nor have removed the one the first save
    // was still using.
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"site.sbk"});

    // The refused save kept its records: asked again once the first is done, it saves them.
    second.OnBackupCompleted(destination);
    QCOMPARE(secondSaved.count(), 2);
    QCOMPARE(secondSaved.last().at(1).toBool(), true);
    // The file is opened again because the save put a new file at the name. A descriptor still
    // open from before would go on reading the old one.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == SbkFixture::file({records.at(2)}));
}

void tst_backupmanager::secondRecordOfAMacRefused()
{
    // Two records of one MAC beside a third device: the second is refused alone, with its reason.
    const QList<SbkFixture::Record> records = siteRecords();
    // A different description, no QSPI data and a shorter FLASH, so that a second record written
    // by mistake, or put in place of the first, would change the file's bytes.
    SbkFixture::ImageFields again;
    again.description = "Gate again";
    again.mac = QStringLiteral("02:00:00:00:03:01");
    const SbkFixture::Record twiceRecord = SbkFixture::record(again.mac, SbkFixture::image(again), QByteArray(),
                                                              QByteArray(100, 'f'));
    SbkFixture::ImageFields spelt;
    spelt.mac = QStringLiteral("02:00:00:00:03:0A");
    SbkFixture::Record second = SbkFixture::record(spelt.mac, SbkFixture::image(spelt), QByteArray(),
                                                   QByteArray(5000, 'g'));
    // Of the five records handed over below, three are accepted, and the header keeps the three
    // announced. A refused record must leave the temporary file as it was, or the ones after it
    // would land at the wrong offsets.
    QVERIFY(m_manager->OnBackupProcessInitHeader(3));
    auto add = [this](const SbkFixture::Record& r, const QString& mac) {
        return m_manager->OnAddDeviceToSystemBackup(mac, true, r.flash, true, r.eeprom, true, r.qspi);
    };
    QVERIFY(add(records.at(0), QStringLiteral("02:00:00:00:03:01")));
    const BackupRecordResult twice = add(twiceRecord, QStringLiteral("02:00:00:00:03:01"));
    QVERIFY(twice.outcome == BackupRecordResult::Outcome::Refused);
    QCOMPARE(twice.reason, QStringLiteral("a device with this MAC address is already in this backup"));
    // Another spelling of the same MAC is the same device.
    QVERIFY(add(second, QStringLiteral("02:00:00:00:03:0a")));
    QVERIFY(!add(second, QStringLiteral("02:00:00:00:03:0A")));
    QVERIFY(add(records.at(2), QStringLiteral("02:00:00:00:03:AB")));
    m_manager->OnBackupModifyInitHeader(3);
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    m_manager->OnBackupCompleted(path(QStringLiteral("site.sbk")));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(1).toBool(), true);
    QFile f(path(QStringLiteral("site.sbk")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == SbkFixture::file({records.at(0), second, records.at(2)}));
}

void tst_backupmanager::recordOfAnotherDeviceRefused_data()
{
    // The record handed over for the 8107 at 02:4E:C0:A8:01:35, and why it is not written.
    QTest::addColumn<QByteArray>("eeprom"); // the stored settings-image block
    QTest::addColumn<QString>("reason");
    // What answered at the shared bootloader address was the 8102V at 02:4E:C0:A8:01:32 (ID 102).
    SbkFixture::ImageFields other;
    other.modelId = 18;
    other.id = 102;
    other.description = "DP__102";
    other.mac = QStringLiteral("02:4E:C0:A8:01:32");
    QTest::newRow("the image of another device")
        << SbkFixture::compress(SbkFixture::image(other))
        << "the memories read are another device's: the settings image names the MAC address 02:4E:C0:A8:01:32";
    // The same MAC one byte further on: the factory area is the image's last 128 bytes.
    SbkFixture::ImageFields shifted;
    shifted.mac = QStringLiteral("02:4E:C0:A8:01:35");
    QByteArray moved = SbkFixture::image(shifted);
    // The area starts at 32768 - 128 = 32640. Seven bytes replace seven, so the size stays, but a
    // 00 now comes first and the address begins one byte late. The first six bytes then read
    // 00:02:4E:C0:A8:01, as in the reason below. The explicit length 7 is needed because the
    // literal starts with a zero byte.
    moved.replace(32768 - 128, 7, QByteArray("\0\x02\x4E\xC0\xA8\x01\x35", 7));
    QTest::newRow("its MAC out of place")
        << SbkFixture::compress(moved)
        << "the memories read are another device's: the settings image names the MAC address 00:02:4E:C0:A8:01";
    const QString notWhole =
        QStringLiteral("the settings image read is not whole: whose device it is cannot be told");
    QTest::newRow("no settings image") << QByteArray() << notWhole;
    // Six address bytes and 121 zeros make 127, one byte less than the 128 of the factory area.
    // The right address is in it, but an image this short has no place to look for it.
    QTest::newRow("shorter than a factory area")
        << SbkFixture::compress(SbkFixture::macBytes(QStringLiteral("02:4E:C0:A8:01:35")) + QByteArray(121, '\0'))
        << notWhole;
    QByteArray spoilt = SbkFixture::compress(SbkFixture::image(shifted));
    // The XOR with 0x55 is certain to change the byte, whatever it was, so the block is damaged on
    // every run.
    spoilt[10] = char(spoilt.at(10) ^ 0x55);
    QTest::newRow("a block that does not uncompress") << spoilt << notWhole;
}

// The odd record comes between two good ones, which shows that a refusal neither ends the backup
// nor spoils the record after it. The header then goes from three devices to two.
void tst_backupmanager::recordOfAnotherDeviceRefused()
{
    // The device whose record holds what another device sent fails with its reason; the backup goes on
    // and the file holds the other devices' records only.
    QFETCH(QByteArray, eeprom);
    QFETCH(QString, reason);
    const QList<SbkFixture::Record> records = siteRecords();
    QVERIFY(m_manager->OnBackupProcessInitHeader(3));
    auto add = [this](const SbkFixture::Record& r) {
        return m_manager->OnAddDeviceToSystemBackup(QString::fromLatin1(r.mac.toHex(':')), true, r.flash, true,
                                                    r.eeprom, true, r.qspi);
    };
    QVERIFY(add(records.at(0)));
    const BackupRecordResult refused = m_manager->OnAddDeviceToSystemBackup(
        QStringLiteral("02:4E:C0:A8:01:35"), true, SbkFixture::compress("firmware"), true, eeprom, false,
        QByteArray());
    QVERIFY(refused.outcome == BackupRecordResult::Outcome::Refused);
    QCOMPARE(refused.reason, reason);
    QVERIFY(add(records.at(1)));
    m_manager->OnBackupModifyInitHeader(2);
    QSignalSpy saved(m_manager.get(), &BackupManager::BackupFileSaved);
    m_manager->OnBackupCompleted(path(QStringLiteral("site.sbk")));
    QCOMPARE(saved.count(), 1);
    QVERIFY(saved.first().at(1).toBool());
    QFile f(path(QStringLiteral("site.sbk")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == SbkFixture::file({records.at(0), records.at(1)}));
}

// Reads a file of three good records for the viewer. The list carries text fields ready to show,
// such as the ID "101" and the model name, which come from the settings image in each record and
// not from the record's header alone.
void tst_backupmanager::analysis()
{
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file(siteRecords())));
    QSignalSpy done(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted);
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    m_manager->OnAnalizeAndPrepareDataBackupForViewer(path(QStringLiteral("site.sbk")));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(done.count(), 1);
    const auto list = done.first().at(0).value<QList<BaseDeviceInfoBackup>>();
    QCOMPARE(list.size(), 3);
    // By model number: 8107, 8113, 8127.
    QCOMPARE(list.at(0).ModelName, QStringLiteral("8107"));
    QCOMPARE(list.at(0).MacAddr, QStringLiteral("02:00:00:00:03:01"));
    QCOMPARE(list.at(0).Description, QStringLiteral("Main gate"));
    QCOMPARE(list.at(0).FwVersion, QStringLiteral("2.8.0"));
    QCOMPARE(list.at(1).ModelName, QStringLiteral("8113"));
    QCOMPARE(list.at(1).DeviceID, QStringLiteral("101"));
    QCOMPARE(list.at(1).IpAddress, QStringLiteral("192.168.1.21"));
    QCOMPARE(list.at(1).TypeOfDevice, 0xAA);
    QCOMPARE(list.at(2).ModelName, QStringLiteral("8127"));
    QCOMPARE(m_manager->OnGetDeviceNum(), 3);
    // The viewer's analysis leaves the remembered path alone.
    QVERIFY(m_manager->ReplaceFilePath().isEmpty());
}

// A backup without devices is a valid file. The signal must still come, with an empty list, since
// a caller that waits for it would otherwise see neither a result nor an error.
void tst_backupmanager::analysisOfEmptyBackup()
{
    QVERIFY(writeFile(QStringLiteral("empty.sbk"), SbkFixture::file({})));
    QSignalSpy restore(m_manager.get(), &BackupManager::RestoreSystemBackup);
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    m_manager->OnAnalizeBackup(path(QStringLiteral("empty.sbk")));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(restore.count(), 1);
    QVERIFY(restore.first().at(0).value<QList<InfoDeviceBackup>>().isEmpty());
}

// Two codes are told apart: 1 for a file that does not start as a backup, and 256 for one that
// does but is damaged further on. Seven kinds of damage share the second code.
void tst_backupmanager::damagedFilesRefused_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("no magic") << int(Damage::NoMagic) << QList<int>{1};
    QTest::newRow("bad CRC") << int(Damage::BadCrc) << QList<int>{256};
    QTest::newRow("short record") << int(Damage::ShortRecord) << QList<int>{256};
    QTest::newRow("truncated") << int(Damage::Truncated) << QList<int>{256};
    QTest::newRow("count larger than the records") << int(Damage::CountTooLarge) << QList<int>{256};
    QTest::newRow("offsets out of order") << int(Damage::OffsetsOutOfOrder) << QList<int>{256};
    QTest::newRow("block that does not uncompress") << int(Damage::NotCompressed) << QList<int>{256};
    QTest::newRow("oversized declared size") << int(Damage::OversizedDeclared) << QList<int>{256};
}

// One damaged file goes through four ways of reading it. Each of them must report the code once
// and give no result, so the expected list is the row's list four times. The device asked for may
// have an intact record: the file is refused all the same.
void tst_backupmanager::damagedFilesRefused()
{
    QFETCH(int, damage);
    QFETCH(QList<int>, codes);
    QVERIFY(writeFile(QStringLiteral("bad.sbk"), SbkFixture::damaged(Damage(damage), siteRecords())));
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QSignalSpy restore(m_manager.get(), &BackupManager::RestoreSystemBackup);
    QSignalSpy listed(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupCompleted);
    QSignalSpy replace(m_manager.get(), &BackupManager::RestoreReplaceSystemBackup);
    const QString file = path(QStringLiteral("bad.sbk"));
    m_manager->OnAnalizeBackup(file);
    QCOMPARE(errorCodes(errors), codes);
    m_manager->OnAnalizeAndPrepareDataBackup(file);
    m_manager->OnRestoreSpecificDeviceBackup(file, {QStringLiteral("02:00:00:00:03:01")});
    m_manager->OnRestoreReplaceDeviceBackup(file, QStringLiteral("02:00:00:00:03:02"),
                                            QStringLiteral("02:00:00:00:09:09"));
    QCOMPARE(errorCodes(errors), codes + codes + codes + codes);
    QCOMPARE(restore.count(), 0);
    QCOMPARE(listed.count(), 0);
    QCOMPARE(replace.count(), 0);
}

void tst_backupmanager::unopenableFile()
{
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    // The second argument is a text of its own for the error. It is empty here, so the code alone
    // describes the fault.
    m_manager->OnAnalizeAndPrepareDataBackupForReplaceDevice(path(QStringLiteral("nowhere.sbk")));
    // One report for one fault: the installer sees one box.
    QCOMPARE(errorCodes(errors), QList<int>{256});
    QVERIFY(errors.first().at(1).toString().isEmpty());
}

void tst_backupmanager::emptyOrRandomFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // A fixed seed gives the same bytes on every run. quint32 wraps at 2^32 by definition, and the
    // top byte is used because the low bits of such a generator repeat quickly. The first step
    // gives 3554416254, so the first byte is 211, not the 'T' a backup starts with. The 300000
    // bytes are more than the 262166 before the first record, so the file is not refused for being
    // too short.
    QByteArray random(300000, '\0');
    quint32 x = 12345;
    for (char& c : random) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    QTest::newRow("random") << random;
    // Three bytes that agree with the start of a backup and then end: a comparison with the magic
    // must not read past them.
    QTest::newRow("a few bytes") << QByteArray("TZB");
}

void tst_backupmanager::emptyOrRandomFile()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(writeFile(QStringLiteral("bad.sbk"), bytes));
    const QString file = path(QStringLiteral("bad.sbk"));
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QSignalSpy listed(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted);
    // "Backup file corrupted, please try again." once, not followed by "Damaged file ...".
    m_manager->OnAnalizeAndPrepareDataBackupForViewer(file);
    QCOMPARE(errorCodes(errors), QList<int>{1});
    m_manager->OnAnalizeBackup(file);
    // The extra brackets keep the comma of the list from being taken as a further argument of the
    // macro.
    QCOMPARE(errorCodes(errors), (QList<int>{1, 1}));
    QCOMPARE(listed.count(), 0);
}

void tst_backupmanager::sparseFileDeclaringHugeRecord()
{
    // A sparse file over 2 GiB whose one record declares 2.25 GiB of data, all of it "there" (holes
    // read as zeros): refused from its header without reading or allocating the declared size.
    QByteArray head = SbkFixture::file({}, 1);
    head[16] = char(0x16); // record 0 at 262166 = 0x00040016
    head[17] = char(0x00);
    head[18] = char(0x04);
    head[19] = char(0x00);
    QByteArray record(32, '\0');
    record.replace(0, 6, SbkFixture::macBytes(QStringLiteral("02:00:00:00:03:01")));
    // Lowest byte first, this is 2415919104, more than a signed 32-bit number can hold. The length
    // is given to QByteArray because the bytes begin with zeros.
    const QByteArray length("\x00\x00\x00\x90", 4); // L = 0x90000000
    record.replace(6, 4, length);
    // 0x120 is 288: the 32 bytes of the record's head and the 256 of the image block. The offsets
    // are thus in order, and it is the size that has to be refused.
    record.replace(14, 4, QByteArray("\x20\x01\x00\x00", 4)); // FLASH at 0x120: a 256-byte image block
    // The file has the exact length its record claims, 262166 + 34 + 2415919104 = 2416181304
    // bytes, so a check against the end of the file finds nothing missing. Only the first 262198
    // bytes are written; the resize adds the rest as a hole that takes up no space.
    const qint64 fileSize = 262166 + 34 + qint64(0x90000000);
    {
        QFile f(path(QStringLiteral("huge.sbk")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(head + record), qint64(262166 + 32));
        QVERIFY(f.resize(fileSize));
    }
    QCOMPARE(QFileInfo(path(QStringLiteral("huge.sbk"))).size(), fileSize);

    struct rusage before
    {
    };
    QCOMPARE(getrusage(RUSAGE_SELF, &before), 0);
    QElapsedTimer clock;
    clock.start();
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    QSignalSpy listed(m_manager.get(), &BackupManager::AnalizeAndPrepareDataBackupForViewerCompleted);
    m_manager->OnAnalizeAndPrepareDataBackupForViewer(path(QStringLiteral("huge.sbk")));
    QCOMPARE(errorCodes(errors), QList<int>{256});
    QCOMPARE(listed.count(), 0);
    const InfoDeviceBackup lookup =
        m_manager->OnGetAllDataFromMac(QStringLiteral("02:00:00:00:03:01"), path(QStringLiteral("huge.sbk")));
    QVERIFY(!lookup.isValid());
    // Generous bounds: reading the declared size took over 2 GB and seconds.
    struct rusage after
    {
    };
    QCOMPARE(getrusage(RUSAGE_SELF, &after), 0);
    // ru_maxrss is the highest memory use of the process so far, in KiB on Linux. The difference
    // is what this test added to the peak, so a block that was allocated and freed again still
    // counts. The bound of 256 * 1024 KiB is 256 MiB.
    const long grownKiB = after.ru_maxrss - before.ru_maxrss;
    QVERIFY2(grownKiB < 256 * 1024, qPrintable(QString::number(grownKiB)));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

// Both calls remember the path of the file, and the lists they send carry the MAC addresses
// without the memories: the three blocks are null. The memories are read one device at a time by
// OnGetAllDataFromMac, as the next test does.
void tst_backupmanager::recordsForRestore()
{
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file(siteRecords())));
    const QString file = path(QStringLiteral("site.sbk"));
    QSignalSpy restore(m_manager.get(), &BackupManager::RestoreSystemBackup);
    m_manager->OnAnalizeBackup(file);
    QCOMPARE(m_manager->ReplaceFilePath(), file);
    QCOMPARE(restore.count(), 1);
    QStringList macs;
    for (const InfoDeviceBackup& r : restore.first().at(0).value<QList<InfoDeviceBackup>>()) {
        macs << r.MacAddr;
        QVERIFY(r.Eeprom.isNull() && r.Flash.isNull() && r.Qspi.isNull());
    }
    QCOMPARE(macs, (QStringList{"02:00:00:00:03:01", "02:00:00:00:03:02", "02:00:00:00:03:AB"}));

    m_manager->OnClearReplaceFilePath();
    // Asked for in another order and with one address in two spellings. The answer follows the
    // order of the file and names each device once, in upper case.
    m_manager->OnRestoreSpecificDeviceBackup(file, {QStringLiteral("02:00:00:00:03:AB"),
                                                    QStringLiteral("02:00:00:00:03:01"),
                                                    QStringLiteral("02:00:00:00:03:ab")});
    QCOMPARE(m_manager->ReplaceFilePath(), file);
    macs.clear();
    for (const InfoDeviceBackup& r : restore.last().at(0).value<QList<InfoDeviceBackup>>())
        macs << r.MacAddr;
    QCOMPARE(macs, (QStringList{"02:00:00:00:03:01", "02:00:00:00:03:AB"}));
}

void tst_backupmanager::blocksOfOneRecord()
{
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file(siteRecords())));
    const InfoDeviceBackup panel =
        m_manager->OnGetAllDataFromMac(QStringLiteral("02:00:00:00:03:01"), path(QStringLiteral("site.sbk")));
    QVERIFY(panel.isValid());
    QCOMPARE(panel.Eeprom, m_panelImage);
    QCOMPARE(panel.Qspi, QByteArray(3000, 'q'));
    QCOMPARE(panel.Flash, QByteArray(6000, 'f'));
    // Analysing the file makes its path the remembered one. The lookup below passes an empty path,
    // which stands for that file.
    m_manager->OnAnalizeBackup(path(QStringLiteral("site.sbk")));
    const InfoDeviceBackup module =
        m_manager->OnGetAllDataFromMac(QStringLiteral("02:00:00:00:03:AB"), QString());
    QCOMPARE(module.MacAddr, QStringLiteral("02:00:00:00:03:AB"));
    QCOMPARE(module.Eeprom, m_moduleImage);
    // Null and empty mean different things here: a record found without QSPI data gives an empty
    // block, while a lookup that finds nothing gives null blocks.
    QVERIFY(!module.Qspi.isNull());
    QVERIFY(module.Qspi.isEmpty());
    QCOMPARE(module.Flash, QByteArray(4000, 'h'));
}

// The codes are those of the lookup alone. A missing or damaged record is answered with an invalid
// result and no error signal; a file that is no backup, or no remembered path, is reported. The
// address in lower case finds nothing, unlike in the calls that choose devices to restore.
void tst_backupmanager::lookupsThatFindNothing_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("damage"); // -1 none
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("MAC in lower case") << "02:00:00:00:03:ab" << false << -1 << QList<int>();
    QTest::newRow("MAC not in the file") << "02:00:00:00:09:09" << false << -1 << QList<int>();
    QTest::newRow("path cleared") << "02:00:00:00:03:01" << true << -1 << QList<int>{256};
    QTest::newRow("record damaged") << "02:00:00:00:03:02" << false << int(Damage::BadCrc) << QList<int>();
    QTest::newRow("block damaged") << "02:00:00:00:03:02" << false << int(Damage::NotCompressed)
                                   << QList<int>();
    QTest::newRow("no magic") << "02:00:00:00:03:01" << false << int(Damage::NoMagic) << QList<int>{1};
}

void tst_backupmanager::lookupsThatFindNothing()
{
    QFETCH(QString, mac);
    QFETCH(bool, cleared);
    QFETCH(int, damage);
    const QByteArray bytes =
        damage < 0 ? SbkFixture::file(siteRecords()) : SbkFixture::damaged(Damage(damage), siteRecords());
    QVERIFY(writeFile(QStringLiteral("site.sbk"), bytes));
    // Called for its side effect: it makes the path the remembered one, also when it refuses the
    // file as damaged, since the rows with damage expect no code 256 for a missing path. The spy
    // is made after this call so that its own error reports are not counted.
    m_manager->OnRestoreSpecificDeviceBackup(path(QStringLiteral("site.sbk")), {});
    if (cleared)
        m_manager->OnClearReplaceFilePath();
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    const InfoDeviceBackup r = m_manager->OnGetAllDataFromMac(mac, QString());
    QVERIFY(!r.isValid());
    QVERIFY(r.Eeprom.isNull() && r.Flash.isNull() && r.Qspi.isNull());
    QTEST(errorCodes(errors), "codes");
}

// The record of the old device is handed on under the address of the new one, with its image
// unchanged. Unlike the lists for a restore, this one carries the memories themselves, and the
// firmware version goes along as three bytes in the order of the image.
void tst_backupmanager::replacementRecord()
{
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file(siteRecords())));
    QSignalSpy replace(m_manager.get(), &BackupManager::RestoreReplaceSystemBackup);
    m_manager->OnRestoreReplaceDeviceBackup(path(QStringLiteral("site.sbk")),
                                            QStringLiteral("02:00:00:00:03:02"),
                                            QStringLiteral("02:00:00:00:07:07"));
    QCOMPARE(replace.count(), 1);
    const auto list = replace.first().at(0).value<QList<InfoDeviceBackup>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().MacAddr, QStringLiteral("02:00:00:00:07:07"));
    QCOMPARE(list.first().Eeprom, m_intercomImage);
    QCOMPARE(list.first().Flash, QByteArray(5000, 'g'));
    // Bytes 48, 49, 50 of the record's image: patch 0, minor 8, major 2.
    QCOMPARE(replace.first().at(1).toByteArray(), QByteArray("\x00\x08\x02", 3));
    QCOMPARE(m_manager->ReplaceFilePath(), path(QStringLiteral("site.sbk")));
}

// The file is good and the device is simply not in it. This is reported with code 256, unlike the
// silent lookup in lookupsThatFindNothing(), because the installer asked for this one device.
void tst_backupmanager::replacementOfMissingRecord()
{
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file(siteRecords())));
    QSignalSpy replace(m_manager.get(), &BackupManager::RestoreReplaceSystemBackup);
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    m_manager->OnRestoreReplaceDeviceBackup(path(QStringLiteral("site.sbk")),
                                            QStringLiteral("02:00:00:00:09:09"),
                                            QStringLiteral("02:00:00:00:07:07"));
    QCOMPARE(replace.count(), 0);
    QCOMPARE(errorCodes(errors), QList<int>{256});
}

void tst_backupmanager::replacementFromARecordOfAnotherDevice()
{
    // A file of an earlier version: the record of the 8107 at 02:4E:C0:A8:01:35 holds the image the
    // 8102V at 02:4E:C0:A8:01:32 sent. A replacement from it would give the new device the 8102V's ID
    // and settings: it is refused, and nothing goes to the network manager.
    SbkFixture::ImageFields other;
    other.modelId = 18;
    other.id = 102;
    other.description = "DP__102";
    other.mac = QStringLiteral("02:4E:C0:A8:01:32");
    // The record is well formed: its header names the 8107 and its CRC belongs to it. The mix-up
    // shows only when the address inside the image is compared with that of the record, so a check
    // of the file's layout alone would let it through.
    QList<SbkFixture::Record> records = siteRecords();
    records << SbkFixture::record(QStringLiteral("02:4E:C0:A8:01:35"), SbkFixture::image(other), QByteArray(),
                                  QByteArray(4000, 'k'));
    QVERIFY(writeFile(QStringLiteral("site.sbk"), SbkFixture::file(records)));
    QSignalSpy replace(m_manager.get(), &BackupManager::RestoreReplaceSystemBackup);
    QSignalSpy errors(m_manager.get(), &BackupManager::BackupManagerError);
    m_manager->OnRestoreReplaceDeviceBackup(path(QStringLiteral("site.sbk")),
                                            QStringLiteral("02:4E:C0:A8:01:35"),
                                            QStringLiteral("02:00:00:00:07:07"));
    QCOMPARE(replace.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), 1024);
    QCOMPARE(errors.first().at(1).toString(),
             QStringLiteral("The backup record of 02:4E:C0:A8:01:35 holds another device's memories (its "
                            "settings image names the MAC address 02:4E:C0:A8:01:32): nothing was sent to "
                            "the replacement device."));
    // The good records of the same file still serve.
    m_manager->OnRestoreReplaceDeviceBackup(path(QStringLiteral("site.sbk")),
                                            QStringLiteral("02:00:00:00:03:02"),
                                            QStringLiteral("02:00:00:00:07:07"));
    QCOMPARE(replace.count(), 1);
}

// Runs the tests under a QCoreApplication, so no display is needed. The include below brings in
// the meta-object code for the class, which moc makes from this source because the class is
// declared here and not in a header.
QTEST_GUILESS_MAIN(tst_backupmanager)
#include "tst_backupmanager.moc"
