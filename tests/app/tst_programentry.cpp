#include "shelltestsupport.h"

#include "app/form_app_preferences.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "backup/backupmanager.h"
#include "backup/form_backup_choose_on_application_startup.h"
#include "common/debuglogcapture.h"
#include "common/plantedfiles.h"
#include "common/scriptedprompts.h"
#include "copy/form_copy_device_setting.h"
#include "forms/form_change_device_options_audio_intercom.h"
#include "forms/form_change_device_options_intercom.h"
#include "forms/form_change_device_options_intercom_8116.h"
#include "forms/form_change_device_options_intercom_8117.h"
#include "forms/form_change_device_options_io_module_8127.h"
#include "forms/form_change_device_options_ip_interface_8128.h"
#include "forms/form_change_device_options_pdc_8101.h"
#include "forms/form_change_device_options_pdc_8102.h"
#include "forms/form_change_device_options_pdc_8106.h"
#include "forms/form_change_device_options_pdc_8107.h"
#include "forms/form_change_device_options_pdc_8109.h"
#include "fwupdater/fwplatform.h"
#include "network/norvaftpclient.h"
#include "network/norvanetwork.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"
#include "panels/widget_options_base.h"
#include "platform/programfolder.h"
#include "platform/singleinstanceguard.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The program's start-up, driven in this process: its order, its three checks that end the
// program, the single-instance guard, the language, the command line, the wiring and the restart
// of the language switch. Cards and ARP rights are stand-ins; the device table is the shipped one,
// copied into a data folder of the test.
class tst_programentry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsInOrderAndWiresEverything();
    void fatalChecks_data();
    void fatalChecks();
    void secondInstanceIsRefused();
    void unusableLockIsSaid();
    void language_data();
    void language();
    void commandLine_data();
    void commandLine();
    void languageSwitchStartsTheNextProgramOnceThisOneEnded();
    void languageSwitchWaitsForARunningFirmwareUpdate();
    void spoiledSettingsFileSaidAtStart_data();
    void spoiledSettingsFileSaidAtStart();
    void spoiledLanguageFileRefusesTheSwitch_data();
    void spoiledLanguageFileRefusesTheSwitch();
    void restartArguments_data();
    void restartArguments();
    void closingClosesTheOtherWindowsFirst();
    void endStopsAndJoinsEveryWorker();

private:
    std::unique_ptr<ProgramEntry> makeEntry();
    // Worked out at each call from the program folder in force, not stored at the start of a test.
    QString languageFile() const { return ProgramFolder::filePath(QStringLiteral("language.ini")); }

    // Holds the data folder and the lock folder, so it is created first and removed last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ShellTest::FakeArpCache> m_arp;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // The launched program followed by its arguments, as one list. Empty means that nothing was
    // launched.
    QStringList m_launched;
    // The quit hook counts instead of ending the event loop, so a test can tell one quit from none
    // or from several.
    int m_quits = 0;
    // At the start of the next program: whether this run's lock was still held, and its network
    // manager still there.
    bool m_lockHeldAtLaunch = false;
    // Turns null when the network manager is destroyed. The launch hook reads it to learn whether
    // the workers were already gone.
    QPointer<QObject> m_network;
    bool m_networkAtLaunch = false;
};

void tst_programentry::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(ShellTest::prepareStartFolders(m_dir->path()));
    // languageSwitchStartsTheNextProgramOnceThisOneEnded() leaves such a file behind, and it would
    // decide the language of the next start.
    QFile::remove(languageFile());
    // One enabled card is enough for the network card check to pass; fatalChecks() empties this
    // list to make it fail.
    m_cards = std::make_unique<ShellTest::FixedCards>(
        QVector<NetworkCardInfo>{ShellTest::card(QStringLiteral("eth0"), QStringLiteral("127.0.0.5"))});
    // True grants the administrator rights the start-up asks for; fatalChecks() takes them away.
    m_arp = std::make_unique<ShellTest::FakeArpCache>(true);
    m_prompts = std::make_unique<ScriptedPrompts>();
    // One test object runs all the functions and rows, so the traces of the previous one are wiped
    // here.
    m_launched.clear();
    m_quits = 0;
    m_lockHeldAtLaunch = false;
    m_network = nullptr;
    m_networkAtLaunch = false;
}

void tst_programentry::cleanup()
{
    m_prompts.reset();
    m_arp.reset();
    m_cards.reset();
    // Called while m_dir still exists; the folder itself is deleted only after this.
    ShellTest::releaseProgramFolder();
    m_dir.reset();
}

// The hooks keep a pointer to this test object, not to the entry, so a test may make several
// entries one after the other and they all write to the same members. The caller owns the entry,
// and destroying it can still call launchDetached.
std::unique_ptr<ProgramEntry> tst_programentry::makeEntry()
{
    ProgramEntry::Options o;
    // A lock folder of the test's own keeps a copy of the program running on the same machine from
    // refusing these starts.
    o.instanceLockFolder = m_dir->filePath(QStringLiteral("lock"));
    o.quitApplication = [this]() { ++m_quits; };
    o.launchDetached = [this](const QString& program, const QStringList& arguments) {
        m_launched = QStringList{program} + arguments;
        // Tries the same key in the same folder as the entry's own guard: if the probe cannot take
        // the lock, the ending run still has it. The probe goes at the end of the hook, so it
        // keeps nothing locked itself.
        SingleInstanceGuard probe(QString::fromLatin1(ProgramEntry::InstanceKey),
                                  m_dir->filePath(QStringLiteral("lock")));
        m_lockHeldAtLaunch = !probe.tryAcquire();
        m_networkAtLaunch = !m_network.isNull();
        // Reports a successful launch although no process was started.
        return true;
    };
    return std::make_unique<ProgramEntry>(o);
}

// Follows one ordinary start in depth: the order of the steps, the banner, the connections, the
// windows and the lock. Counts and lists are compared exactly, so a deliberate change to the
// start-up has to be made here too.
void tst_programentry::startsInOrderAndWiresEverything()
{
    auto entry = makeEntry();
    std::optional<int> status;
    QStringList log;
    {
        // The log lives only around start() and its lines are copied out before it goes, so
        // messages of the later checks do not mix with those of the start.
        ShellTest::MessageLog messages;
        status = entry->start({QStringLiteral("lumaq-revura")});
        log = messages.lines();
    }
    QVERIFY2(!status.has_value(), "the start-up ended the program");
    // Compared as a whole, so an added, dropped or moved step fails. The single-instance step
    // stands before the workers, so a refused second copy has started none. When a check ends the
    // program, a step of another name closes the list, such as "no network card".
    const QStringList expected{"identity",
                               "banner",
                               "language",
                               "splash",
                               "arguments",
                               "device meta types",
                               "shared objects",
                               "single instance",
                               "option dialogs",
                               "workers",
                               "worker meta types",
                               "connections A",
                               "network card check",
                               "administrator check",
                               "device list handed over",
                               "connections B",
                               "list meta types",
                               "connections C",
                               "connections D",
                               "connections E",
                               "firmware updater",
                               "device table check",
                               "firmware updater version",
                               "splash finished",
                               "main window shown"};
    QCOMPARE(entry->steps(), expected);
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Norva Electronics S.p.A."));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Lumaq Revura"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2.8.2"));

    // The banner: five lines of 100 characters.
    const QString hashes(100, QLatin1Char('#'));
    // The first line made of 100 hashes is the top of the banner. The two checks below come before
    // the reads by index, which would otherwise leave the list if the banner were absent or cut
    // short.
    const int first = log.indexOf(hashes);
    QVERIFY(first >= 0);
    QVERIFY(log.size() >= first + 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(log.at(first + i).size(), 100);
    // The widths add up: 8 hashes, 36 spaces, 14 characters of text, 34 spaces and 8 hashes make
    // 100.
    QCOMPARE(log.at(first + 2), QStringLiteral("########") + QString(36, QLatin1Char(' ')) +
                                    QStringLiteral("NUOVA SESSIONE") + QString(34, QLatin1Char(' ')) +
                                    QStringLiteral("########"));
    QCOMPARE(log.at(first + 4), hashes);

    // Every connection made succeeded, the facade's by signature text included.
    QVERIFY2(entry->wiring().allMade(), qPrintable(entry->wiring().failures().join(QLatin1Char('\n'))));
    // Qt only warns at run time when a connection given by signature text fails, so the log is
    // searched as well. This also catches connections that were made without the wiring object.
    for (const QString& line : log)
        QVERIFY2(!line.contains(QLatin1String("QObject::connect")), qPrintable(line));
    // The option dialogs add the base panel's progress dialog to A; to B the base panel's nine rows
    // (two for the tag reader), five of the 8127 and 8128 dialogs, five each of the 8116 and 8117,
    // nine of the 8113/8114/8115 and 8118 dialogs, six of each call-button panel's dialog (8107,
    // 8109, 8101) and five of each keypad panel's (8102, 8106); the cloud link adds its five rows to B.
    // Every dialog but the 8128's adds its two cloud-unlink rows to A, and the wait before a device's
    // bootloader mode and the wait until no other device announces itself, shown by the main window,
    // one more each.
    QCOMPARE(entry->wiring().count(SignalWiring::Group::A), 34);
    // The totals are exact: a connection added to or taken from a dialog changes the number of its
    // group, and the breakdown above has to follow.
    QCOMPARE(entry->wiring().count(SignalWiring::Group::B), 104);
    QCOMPARE(entry->wiring().count(SignalWiring::Group::C), 3);
    // The update dialogs' six rows and the end of a run closing the per-model dialog.
    QCOMPARE(entry->wiring().count(SignalWiring::Group::D), 7);
    // The 34 rows of the backup side (the two cloud relink rows among them, wired with the settings
    // copy) and five of this program: the saving answer and the discard of the backup dialog, the
    // discard of a stopped backup, the abandoned replacement's reset and the expected end of a
    // backup or restore.
    QCOMPARE(entry->wiring().count(SignalWiring::Group::E), 39);
    // Only a lower bound here, while the groups above are compared with exact numbers.
    QVERIFY(entry->wiring().count(SignalWiring::Group::F) >= 1);

    MainWindow* w = entry->mainWindow();
    QVERIFY(w->isVisible());
    // The settings copy wizard, kept hidden by the main window.
    QVERIFY(w->CopyDeviceSettingForm());
    QVERIFY(!w->CopyDeviceSettingForm()->isVisible());
    // As a child widget the form is deleted together with the main window.
    QCOMPARE(w->CopyDeviceSettingForm()->parentWidget(), static_cast<QWidget*>(w));
    QVERIFY(!entry->splashScreen()->isVisible());
    // Dividing by the device pixel ratio gives the size as seen on the screen, so the check holds
    // on scaled displays: at a ratio of 2, a pixmap of 1560 x 1060 counts as 780 x 530.
    QCOMPARE(entry->splashScreen()->pixmap().size() / entry->splashScreen()->pixmap().devicePixelRatio(),
             QSize(780, 530));
    QCOMPARE(w->FirmwareUpdaterVersion(), QStringLiteral("2.0.8"));
    // The firmware library keeps what its next run must know of this one in the program's folder.
    QCOMPARE(FwPlatform::runStateFolder(), ProgramFolder::path());
    // The option dialogs: hidden children of the main window; the base panel they share has no parent.
    const ProgramObjects& o = entry->objects();
    // Having no parent, the base panel is not deleted by Qt along with the window, unlike the
    // dialogs checked next.
    QVERIFY(o.optionsBase && !o.optionsBase->parentWidget());
    // The element type is spelled out because the members point to different dialog classes, from
    // which no common type could be deduced.
    for (QWidget* dialog : std::initializer_list<QWidget*>{
             o.pdc8107, o.pdc8102, o.pdc8109, o.pdc8101, o.pdc8106, o.intercom, o.ioModule8127,
             o.ipInterface8128, o.audioIntercom, o.intercom8117, o.intercom8116}) {
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(w));
        QVERIFY(!dialog->isVisible());
    }
    QVERIFY(entry->holdsInstanceLock());
    // An ordinary start asks and announces nothing; any prompt here would hold up a user.
    QVERIFY(m_prompts->shown().isEmpty());
    // The reset of the hand-over left the window in its initial state.
    QCOMPARE(w->Form()->btnDiscoveryNorvaDevices->text(), QStringLiteral("Detect Norva Devices"));
    QVERIFY(!w->Form()->actionCopy_Setting->isEnabled());
}

void tst_programentry::fatalChecks_data()
{
    // The first column only names what fatalChecks() spoils before the start. The other columns
    // are what must then be seen, with the texts compared letter for letter.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("lastStep");
    QTest::addColumn<QString>("text");
    // The warning line after its first words, "{data}" the test's data folder, "{bin}" the test's own
    // folder (where the table is looked for when the data folder has none); empty: no line.
    QTest::addColumn<QString>("reason");
    QTest::newRow("no card") << "cards"
                             << "no network card"
                             << "No enabled netowrk card detected, the application will be closed"
                             << QString();
    QTest::newRow("no rights") << "rights"
                               << "no administrator rights"
                               << "Please run the program with amministrative privileges" << QString();
    QTest::newRow("no device table")
        << "table missing"
        << "device table missing"
        << "DEVICES CONFIGURATION FILE IS CORRUPTED, THE APPLICATION WILL BE CLOSED"
        << "{bin}/DEVICES.cfg: cannot be opened";
    // Ends in the same step and with the same box as the row before it; only the warning line in
    // the log tells the two cases apart.
    QTest::newRow("corrupted device table")
        << "table corrupted"
        << "device table missing"
        << "DEVICES CONFIGURATION FILE IS CORRUPTED, THE APPLICATION WILL BE "
           "CLOSED"
        << "{data}/DEVICES.cfg: line \"a line without its separator\" is not ID:FOLDER";
}

// Spoils one condition, starts the program and expects it to end by itself with a single critical
// box. The condition has to be spoiled before start(), since the checks run inside that call.
void tst_programentry::fatalChecks()
{
    QFETCH(QString, failure);
    QFETCH(QString, lastStep);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QString data = m_dir->filePath(QStringLiteral("data"));
    // The placeholders are filled in here, because the temporary folder is new for each row.
    reason.replace(QStringLiteral("{data}"), data);
    reason.replace(QStringLiteral("{bin}"), QCoreApplication::applicationDirPath());
    // Announced before start(), which is when the warning comes. The rows about the card and the
    // rights have no reason text and expect no such line.
    if (!reason.isEmpty()) // fails the test when the line does not come
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("DEVICES CONFIGURATION FILE REFUSED: ") + reason));
    if (failure == QLatin1String("cards"))
        m_cards->list.clear();
    else if (failure == QLatin1String("rights"))
        m_arp->rights = false;
    else if (failure == QLatin1String("table missing"))
        QVERIFY(QFile::remove(QDir(data).filePath(QStringLiteral("DEVICES.cfg"))));
    else {
        // Appending keeps the valid lines of the shipped table, so this row shows that a single
        // bad line is enough to refuse the whole file.
        QFile f(QDir(data).filePath(QStringLiteral("DEVICES.cfg")));
        QVERIFY(f.open(QIODevice::Append));
        f.write("a line without its separator\n");
    }

    auto entry = makeEntry();
    const std::optional<int> status = entry->start({QStringLiteral("lumaq-revura")});
    QVERIFY(status.has_value());
    // A failed check ends with status 0, unlike the refused second instance, which ends with -42.
    QCOMPARE(*status, 0);
    QCOMPARE(entry->steps().last(), lastStep);
    // The window already exists when the checks run, but it has not been shown yet.
    QVERIFY(!entry->mainWindow()->isVisible());
    const QList<ScriptedPrompts::Shown> shown = m_prompts->shown();
    // One box only: the start-up stops at the first failed check and does not go on to the next.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, Prompts::Icon::Critical);
    QCOMPARE(shown.first().title, QString());
    QCOMPARE(shown.first().text, text);
    // The splash stays up until the process ends.
    QVERIFY(entry->splashScreen()->isVisible());
}

void tst_programentry::secondInstanceIsRefused()
{
    // This guard plays the running program: it uses the same key and folder as the entry made
    // below.
    SingleInstanceGuard first(QString::fromLatin1(ProgramEntry::InstanceKey),
                              m_dir->filePath(QStringLiteral("lock")));
    QVERIFY(first.tryAcquire());

    auto entry = makeEntry();
    const std::optional<int> status = entry->start({QStringLiteral("lumaq-revura")});
    QVERIFY(status.has_value());
    QCOMPARE(*status, -42);
    QCOMPARE(entry->steps().last(), QStringLiteral("already running"));
    // The refusal comes before any worker is made, so there is no thread to stop.
    QVERIFY(!entry->steps().contains(QStringLiteral("workers")));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Information);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("The Lumaq Revura is already running!"));
    // The refused start must not take the lock away from the copy that holds it.
    QVERIFY(first.isHeld());
    entry.reset();

    // Once the first instance is gone, the program starts.
    first.~SingleInstanceGuard();
    // The guard was destroyed by hand to free the lock in the middle of the function. A new object
    // is built in its place because the destructor runs again at the end of the scope and needs a
    // live object. The new guard never tries to take a lock, so it does not stand in the way of
    // the next start.
    new (&first) SingleInstanceGuard(QStringLiteral("unused"), m_dir->filePath(QStringLiteral("lock")));
    auto again = makeEntry();
    QVERIFY(!again->start({QStringLiteral("lumaq-revura")}).has_value());
}

void tst_programentry::unusableLockIsSaid()
{
    // A link at the lock's name is never followed: the program does not start, and says why.
    const QString lock = m_dir->filePath(QStringLiteral("lock/NorvaLumaqWizard.lock"));
    // The target does not exist, so opening the lock through the link would create it. The last
    // check of this test looks for exactly that file.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere")), lock));
    // Has to be announced before start(), or the warning would go to the test's output unmatched.
    QTest::ignoreMessage(
        QtWarningMsg,
        qPrintable(
            QStringLiteral("SINGLE-INSTANCE LOCK REFUSED: %1 is a link, which is not followed").arg(lock)));
    auto entry = makeEntry();
    const std::optional<int> status = entry->start({QStringLiteral("lumaq-revura")});
    QVERIFY(status.has_value());
    // The same status and last step as for a copy that is already running; only the text of the
    // box tells the user which case it is.
    QCOMPARE(*status, -42);
    QCOMPARE(entry->steps().last(), QStringLiteral("already running"));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text,
             QStringLiteral(
                 "The Lumaq Revura does not start: it cannot make sure that no other copy of it runs on "
                 "this PC.\n%1 is a link, which is not followed.\nRemove what is at that name, then "
                 "start the program again.")
                 .arg(lock));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("elsewhere"))));
}

void tst_programentry::language_data()
{
    // The first five columns serve every row: what language.ini holds, the language in use
    // afterwards, whether the program's own catalogue was found, which Qt catalogue was taken and
    // which menu entry is ticked.
    QTest::addColumn<QString>("stored"); // "-": no language.ini
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("programTranslation");
    QTest::addColumn<QString>("qtFile");
    QTest::addColumn<bool>("italianChecked");
    // Run as root, the program folder `folder` in a folder of the test, %base, where other users
    // planted what PlantedFiles makes; the planted files named in `foreign` hold `stored`. Nothing of
    // it counts, nor is anything written over it, at the start or at the language switch: `after`
    // (every folder planted, the other user's language file "FOREIGN"), `lines` (the settings file's
    // debug lines). Empty: the program folder of the test.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QStringList>("foreign");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("lines");
    // Stands in the columns for planted files in the rows that use the ordinary program folder.
    const QStringList none;
    QTest::newRow("no file") << "-"
                             << "Wizard_en" << true << ":/translator/Languages/qt_en.qm" << false << none
                             << none << QString() << none << none;
    // A file with an empty value counts like no file: the program starts in English.
    QTest::newRow("empty") << ""
                           << "Wizard_en" << true << ":/translator/Languages/qt_en.qm" << false << none
                           << none << QString() << none << none;
    QTest::newRow("italian") << "Wizard_it"
                             << "Wizard_it" << true << ":/translator/Languages/qt_it.qm" << true << none
                             << none << QString() << none << none;
    QTest::newRow("english") << "Wizard_en"
                             << "Wizard_en" << true << ":/translator/Languages/qt_en.qm" << false << none
                             << none << QString() << none << none;
    // An unknown name is kept as the language although there is no catalogue for it. The Qt texts
    // fall back to English, and so does the ticked menu entry.
    QTest::newRow("no such catalogue") << "Wizard_fr"
                                       << "Wizard_fr" << false << ":/translator/Languages/qt_en.qm" << false
                                       << none << none << QString() << none << none;
    // The name is matched with its case: "wizard_it" is not taken for Italian, neither for the
    // catalogue nor for the menu.
    QTest::newRow("lower case") << "wizard_it"
                                << "wizard_it" << false << ":/translator/Languages/qt_en.qm" << false << none
                                << none << QString() << none << none;

    // Said of the file read, then of each save refused.
    auto row = [&](const char* tag, const QStringList& planted, const QString& foreign, const QString& folder,
                   const QStringList& after, const QString& why) {
        // These rows store Italian and expect English, so a start that read the planted file would
        // show it at once. The reason is expected twice: once with the file that counts for
        // nothing, once alone for the refused save.
        QTest::newRow(tag) << "Wizard_it"
                           << "Wizard_en" << true << ":/translator/Languages/qt_en.qm" << false << planted
                           << QStringList{foreign} << folder << after
                           << QStringList{"SettingsFile: %base/" + folder +
                                              "/language.ini counts for nothing: " + why,
                                          "SettingsFile: " + why};
    };
    // In the planted entries a trailing slash makes a folder, "->" a symbolic link and "=>" a hard
    // link; the octal number is the mode. User 65534 is the "nobody" of the expected lines.
    const QStringList secret{"secret/ 0700", "secret/victim 0600"};
    row("sticky program folder: another user's link at the name to root's file",
        secret + QStringList{"tmp/ 1777", "tmp/language.ini->../secret/victim @65534:65534"}, "secret/victim",
        "tmp", {"secret/victim=FOREIGN", "tmp/language.ini->../secret/victim"},
        "cannot write %base/tmp/language.ini: %base/tmp/language.ini is a link of the user nobody in "
        "%base/tmp, a "
        "folder that other users can write");
    row("sticky program folder: another user's 0666 file at the name",
        {"tmp/ 1777", "tmp/language.ini 0666 @65534:65534"}, "tmp/language.ini", "tmp",
        {"tmp/language.ini=FOREIGN"},
        "cannot write %base/tmp/language.ini: it is a file of the user nobody in %base/tmp, a folder that "
        "other "
        "users can write");
    // Here the owner alone tells nothing, because the file does belong to root. Its second name
    // gives it away: the count of two hard links is the reason expected in the line. Both names
    // show the same bytes afterwards, since they are one file.
    row("sticky program folder: a member's hard link at the name to root's 0660 file",
        {"tmp/ 1777", "shared/ 0755", "shared/file 0660 0:4242",
         "tmp/language.ini=>shared/file @4321:4321:4242"},
        "shared/file", "tmp", {"shared/file=FOREIGN", "tmp/language.ini=FOREIGN"},
        "cannot write %base/tmp/language.ini: it is a file of the user root with 2 names (hard links) in "
        "%base/tmp, "
        "a folder that other users can write");
    // The folder's mode of 0755 does not help here: the owner of a folder can replace what is in
    // it, so its contents count for nothing.
    row("another user's program folder: that user's link at the name to root's file",
        secret + QStringList{"nd/ 0755 65534:65534", "nd/language.ini->../secret/victim @65534:65534"},
        "secret/victim", "nd", {"nd/language.ini->../secret/victim", "secret/victim=FOREIGN"},
        "cannot write %base/nd/language.ini: %base/nd/language.ini is a link of the user nobody in %base/nd, "
        "a "
        "folder of the user nobody");
    row("another user's program folder: that user's 0666 file at the name",
        {"nd/ 0755 65534:65534", "nd/language.ini 0666 @65534:65534"}, "nd/language.ini", "nd",
        {"nd/language.ini=FOREIGN"},
        "cannot write %base/nd/language.ini: it is a file of the user nobody in %base/nd, a folder of the "
        "user "
        "nobody");
}

// Stores a language, starts the program and checks what it is shown in. The rows with planted
// files then go on: they try the language switch, collect the settings file's debug lines and
// compare the folders with what was planted.
void tst_programentry::language()
{
    QFETCH(QString, stored);
    QFETCH(QString, language);
    QFETCH(bool, programTranslation);
    QFETCH(QString, qtFile);
    QFETCH(bool, italianChecked);
    QFETCH(QStringList, planted);
    QFETCH(QStringList, foreign);
    QFETCH(QString, folder);
    QFETCH(QStringList, after);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.path();
    const QByteArray programDir = qgetenv("LUMAQ_PROGRAM_DIR");
    // Puts the variable back however the function is left, since a failed check returns early and
    // the next tests need the usual program folder.
    auto restore = qScopeGuard([&programDir] { qputenv("LUMAQ_PROGRAM_DIR", programDir); });
    // The same bytes serve twice: they are written into the planted files here and recognised as
    // "FOREIGN" at the end, so a single changed byte would show.
    const QByteArray theirs = "[General]\nCURRENT_LANG=" + stored.toUtf8() + "\n";
    QStringList folders;
    if (!planted.isEmpty()) {
        // Only root can give files to other users, so these rows are skipped for an ordinary user.
        if (::geteuid() != 0)
            QSKIP("other users' folders, files and links are made by root");
        // QTemporaryDir makes a folder that only its owner can enter. This mode lets other users
        // pass through to what is planted inside.
        QVERIFY(::chmod(QFile::encodeName(base).constData(), 0755) == 0);
        QString error;
        QVERIFY2(PlantedFiles::plant(base, planted, &error), qPrintable(error));
        for (const QString& name : foreign) {
            // Written after planting: truncating an existing file keeps the owner and mode it was
            // given.
            QFile f(base + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(theirs), qint64(theirs.size()));
        }
        folders = PlantedFiles::folders(planted);
        // Moves the program folder to the planted one. This has to come before the entry is made
        // and started, as the language is read during the start.
        qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(base + QLatin1Char('/') + folder));
    } else if (stored != QLatin1String("-")) {
        // The value reaches the disk at the latest when this object is destroyed at the end of the
        // branch, and so before the start.
        QSettings s(languageFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("CURRENT_LANG"), stored);
    }
    // Declared outside the block below, because the log and the entry end with it while the lines
    // are compared afterwards.
    QStringList said;
    {
        DebugLogCapture log;
        auto entry = makeEntry();
        QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
        QCOMPARE(entry->language(), language);
        QCOMPARE(entry->programTranslationInstalled(), programTranslation);
        QCOMPARE(entry->qtTranslationFile(), qtFile);
        // Holds for every row, as an unknown language still gets the English Qt texts.
        QVERIFY(entry->qtTranslationInstalled());
        // After the start the file holds the language in use, so the rows without a file or with
        // an empty value now find Wizard_en there.
        if (planted.isEmpty())
            QCOMPARE(QSettings(languageFile(), QSettings::IniFormat)
                         .value(QStringLiteral("CURRENT_LANG"))
                         .toString(),
                     language);
        QCOMPARE(entry->mainWindow()->Form()->actionItalian->isChecked(), italianChecked);
        // English is ticked whenever Italian is not, and so for Wizard_fr as well.
        QCOMPARE(entry->mainWindow()->Form()->actionEnglish->isChecked(), !italianChecked);
        if (planted.isEmpty())
            return;
        // The language switch writes nothing there either, says so, and the program goes on.
        m_prompts->clear();
        QVERIFY(ShellTest::clickMenuAction(entry->mainWindow()->Form()->actionItalian));
        QTRY_COMPARE(m_prompts->shown().size(), 1);
        QVERIFY(
            m_prompts->shown().first().text.startsWith(QStringLiteral("The language was not changed.\n")));
        // A language that could not be stored must not restart the program, which would only come
        // back in the old one.
        QCOMPARE(m_quits, 0);
        QVERIFY(entry->mainWindow()->isVisible());
        // The capture takes in the debug output of the whole start, so only the lines of the
        // settings file are kept.
        for (const QString& line : log.lines()) {
            if (line.startsWith(QLatin1String("SettingsFile: ")))
                said << line;
        }
    }
    // Several refused saves repeat the same line. Dropping the repeats leaves each text once, in
    // the order of its first appearance, which is how the rows list them.
    said.removeDuplicates();
    lines.replaceInStrings(QStringLiteral("%base"), base);
    QCOMPARE(said, lines);
    QStringList found;
    // The callback decides how a file's content is written in the result: "FOREIGN" for the
    // untouched bytes, the text itself for anything else. An overwritten file therefore shows up
    // with its new content.
    for (const QString& entry : PlantedFiles::contents(base, folders, [&theirs](const QByteArray& bytes) {
             return bytes == theirs ? QStringLiteral("FOREIGN") : QString::fromUtf8(bytes);
         })) {
        // The program's own settings (and their lock file) are made anew beside it, as root's.
        if (!entry.startsWith(folder + QStringLiteral("/Settings.ini=")) &&
            entry != folder + QStringLiteral("/Settings.ini.flock="))
            found << entry;
    }
    // The rows list their entries in no fixed order, while the two lists are compared position by
    // position.
    after.sort();
    QCOMPARE(found, after);
}

void tst_programentry::commandLine_data()
{
    // The arguments here stand after the program's name, which commandLine() puts in front of
    // them.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("backupPath");
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("backup file") << QStringList{"/home/site/plant.sbk"} << "/home/site/plant.sbk";
    // The extension is looked for anywhere in the argument, not only at its end.
    QTest::newRow("extension inside")
        << QStringList{"/home/site/plant.sbk.old"} << "/home/site/plant.sbk.old";
    // With a comma in the path the first character is dropped, here the opening quote, and the
    // rest is taken as it stands.
    QTest::newRow("comma") << QStringList{"\"/home/a,b/plant.sbk"} << "/home/a,b/plant.sbk";
    // The dropped character need not be a quote: "x/plant,1.sbk" loses its x and becomes
    // "/plant,1.sbk".
    QTest::newRow("comma, any first character") << QStringList{"x/plant,1.sbk"} << "/plant,1.sbk";
    // The extension is matched with its case, so this file is not taken for a backup.
    QTest::newRow("upper-case extension") << QStringList{"/home/site/PLANT.SBK"} << QString();
    QTest::newRow("other file") << QStringList{"/home/site/notes.txt"} << QString();
    // Only the first argument is looked at; a backup file in second place is ignored.
    QTest::newRow("second argument only") << QStringList{"", "/home/site/plant.sbk"} << QString();
}

void tst_programentry::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, backupPath);
    auto entry = makeEntry();
    QVERIFY(!entry->start(QStringList{QStringLiteral("lumaq-revura")} + arguments).has_value());
    QCOMPARE(entry->startupBackupPath(), backupPath);
    // With a backup file the start-up choice comes first; the main window waits for it.
    QCOMPARE(entry->objects().startupChoiceForm->isVisible(), !backupPath.isEmpty());
    QCOMPARE(entry->mainWindow()->isVisible(), backupPath.isEmpty());
}

// Goes through the whole restart: the click stores the language, closes the window and asks to
// quit, but the next program is launched only while the entry is being destroyed. The hook of
// makeEntry() records what was still alive at that moment.
void tst_programentry::languageSwitchStartsTheNextProgramOnceThisOneEnded()
{
    const QStringList arguments = QCoreApplication::arguments();
    // The list comes from the arguments of the test process, not from those given to start(). The
    // path appears twice: first as the program to launch, then at the head of its arguments.
    // Started as "./t" alone, the test expects "./t", "./t", "--after-language-switch".
    const QStringList next =
        QStringList{arguments.first()} + arguments + QStringList{QStringLiteral("--after-language-switch")};
    // language.ini stays between the rounds, so the second round starts in Italian and picks
    // Italian again, and the third switches back to English.
    for (const char* language : {"Wizard_it", "Wizard_it", "Wizard_en"}) {
        // The language in use restarts the program too.
        m_launched.clear();
        m_quits = 0;
        auto entry = makeEntry();
        QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
        MainWindow* w = entry->mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Kept so that the launch hook can see whether the network manager was destroyed before
        // the next program was started.
        m_network = entry->objects().network;

        QVERIFY(ShellTest::clickMenuAction(qstrcmp(language, "Wizard_it") == 0 ? w->Form()->actionItalian
                                                                               : w->Form()->actionEnglish));
        QTRY_COMPARE(m_quits, 1);
        QVERIFY(!w->isVisible()); // closed as on any close
        QCOMPARE(
            QSettings(languageFile(), QSettings::IniFormat).value(QStringLiteral("CURRENT_LANG")).toString(),
            QString::fromLatin1(language));
        // Nothing started while this run goes on: it still holds the lock.
        QVERIFY(m_launched.isEmpty());
        QVERIFY(entry->holdsInstanceLock());

        // Its end: every worker joined, then the next program, and then the lock is freed.
        entry.reset();
        QCOMPARE(m_launched, next);
        // The network manager was gone at the launch, while the lock was still held. Freeing the
        // lock earlier would let another copy start in between.
        QVERIFY(!m_networkAtLaunch);
        QVERIFY(m_lockHeldAtLaunch);
        // Takes the lock once the entry is gone and gives it back at the end of the round, so the
        // next round can start.
        SingleInstanceGuard nextRun(QString::fromLatin1(ProgramEntry::InstanceKey),
                                    m_dir->filePath(QStringLiteral("lock")));
        QVERIFY(nextRun.tryAcquire());
    }
}

// A restart must not cut off a running firmware update. The probe stands in for the updater: while
// it answers true the window stays open, and the close goes through once it answers false.
void tst_programentry::languageSwitchWaitsForARunningFirmwareUpdate()
{
    auto entry = makeEntry();
    QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
    MainWindow* w = entry->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    bool underWay = true;
    w->setFirmwareUpdateProbe([&underWay] { return underWay; }, 60000);

    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionItalian));
    // That nothing happens cannot be polled for, so the test gives a wrong quit a fixed time to
    // show itself.
    QTest::qWait(600);
    // The update goes on to its end; the window says why it waits.
    QCOMPARE(m_quits, 0);
    QVERIFY(w->isVisible());
    QCOMPARE(w->Form()->lblStatus->text(),
             QStringLiteral("Closing: waiting for the end of the device's firmware update..."));
    // Nothing is clicked again: the pending close has to notice the end of the update by itself.
    underWay = false;
    QTRY_COMPARE(m_quits, 1);
    QVERIFY(!w->isVisible());
    // Quitting alone launches nothing; that is left to the end of the entry, as in the ordinary
    // switch.
    QVERIFY(m_launched.isEmpty());
    entry.reset();
    QCOMPARE(m_launched.last(), QStringLiteral("--after-language-switch"));
}

void tst_programentry::spoiledSettingsFileSaidAtStart_data()
{
    // What the program folder holds ("-": nothing, "/": a folder at the name), the box said at start
    // ("{settings}" and "{language}" the files; empty: none), then what the preferences show (first
    // IP, gateway, first ID, offline mode ticked) and say when saved (empty: they save and close).
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("saveSays");
    // The messages are put together from shared parts, because the box at the start and the
    // refusal to save use the same sentences around different middles.
    const QString malformed =
        "{settings} holds lines that cannot be read as settings, and the program never writes over such a "
        "file.";
    const QString mendMalformed =
        "To mend it, correct the file or delete it: the program then makes it anew with its defaults.";
    const QString notAFile =
        "The program does not use {settings}: cannot write {settings}: it is not a file.";
    const QString mendRefused =
        "To mend it, remove what is at that name: the program then makes the file anew.";
    const QString languageMalformed =
        "{language} holds lines that cannot be read as settings, and the program never writes over such a "
        "file. Meanwhile the program keeps the language it is shown in, and the language cannot be "
        "changed.\n" +
        mendMalformed;
    // The shown values in their order: first IP, gateway, first ID and "0" for offline mode not
    // ticked.
    const QStringList defaults{"192.168.1.100", "192.168.1.1", "100", "0"};

    QTest::newRow("sound files") << QByteArray("-") << QByteArray("-") << QString() << defaults << QString();
    QTest::newRow("Settings.ini: one line of text")
        << QByteArray("just one line of text\n") << QByteArray("-")
        << malformed +
               " Meanwhile the program uses the settings it could read and the default of every other one, "
               "and the preferences cannot be saved.\n" +
               mendMalformed
        << defaults << "The preferences could not be saved.\n" + malformed + "\n" + mendMalformed;
    // The readable lines still count: the IP and the offline mode come from the file, while the
    // gateway and the first ID, which it does not set, show their defaults.
    QTest::newRow("Settings.ini: one malformed line among its settings")
        << QByteArray("[General]\nAPP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES=10.9.9.100\n"
                      "APP_SETTING__OFFLINE_WORKING_MODE_ENABLED=1\na line without its value\n")
        << QByteArray("-")
        << malformed +
               " Meanwhile the program uses the settings it could read and the default of every other one, "
               "and the preferences cannot be saved.\n" +
               mendMalformed
        << QStringList{"10.9.9.100", "192.168.1.1", "100", "1"}
        << "The preferences could not be saved.\n" + malformed + "\n" + mendMalformed;
    // With a folder at the name there is nothing to read, so every setting falls back to its
    // default and the advice is to remove the folder.
    QTest::newRow("Settings.ini: a folder at its name")
        << QByteArray("/") << QByteArray("-")
        << notAFile +
               " Meanwhile the program uses the default of every setting, and the preferences cannot be "
               "saved.\n" +
               mendRefused
        << defaults << "The preferences could not be saved.\n" + notAFile + "\n" + mendRefused;
    // A spoiled language file does not touch the preferences: they are saved and the dialog
    // closes.
    QTest::newRow("language.ini: a malformed line")
        << QByteArray("-") << QByteArray("[General]\nCURRENT_LANG=Wizard_en\nnot a setting\n")
        << languageMalformed << defaults << QString();
    // One box says both, the settings file first, with an empty line between them. The refusal to
    // save speaks of the settings file only.
    QTest::newRow("both, in one box")
        << QByteArray("just one line of text\n")
        << QByteArray("[General]\nCURRENT_LANG=Wizard_en\nnot a setting\n")
        << malformed +
               " Meanwhile the program uses the settings it could read and the default of every other one, "
               "and the preferences cannot be saved.\n" +
               mendMalformed + "\n\n" + languageMalformed
        << defaults << "The preferences could not be saved.\n" + malformed + "\n" + mendMalformed;
}

// Puts the row's files in place and starts the program, then checks the box shown at the start,
// the values in the preferences, the answer to saving them and that a malformed file keeps its
// bytes.
void tst_programentry::spoiledSettingsFileSaidAtStart()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, language);
    QFETCH(QString, said);
    QFETCH(QStringList, shown);
    QFETCH(QString, saveSays);
    const QString settingsPath = ProgramFolder::filePath(QStringLiteral("Settings.ini"));
    // Makes what the row describes at the path, after removing a file left there: nothing for "-",
    // a folder for "/", and otherwise a file with exactly these bytes. Returns false if that did
    // not work.
    auto put = [](const QString& path, const QByteArray& bytes) {
        QFile::remove(path);
        if (bytes == "-")
            return true;
        if (bytes == "/")
            return QDir().mkdir(path);
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // init() removes only language.ini, so a spoiled Settings.ini left here would reach the next
    // row. Either a folder or a file can stand at the name; the call that does not apply simply
    // fails.
    auto clear = qScopeGuard([&] {
        QDir().rmdir(settingsPath);
        QFile::remove(settingsPath);
        QFile::remove(languageFile());
    });
    QVERIFY(put(settingsPath, settings));
    QVERIFY(put(languageFile(), language));
    // Keeps the bytes of the malformed files only, whose contents begin with "[" or "j". For "-"
    // and "/" it stays empty, which skips the comparison at the end.
    const QByteArray settingsBefore =
        settings.startsWith('[') || settings.startsWith('j') ? settings : QByteArray();

    auto entry = makeEntry();
    QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
    MainWindow* w = entry->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    said.replace(QStringLiteral("{settings}"), QDir::toNativeSeparators(settingsPath))
        .replace(QStringLiteral("{language}"), QDir::toNativeSeparators(languageFile()));
    const QList<ScriptedPrompts::Shown> atStart = m_prompts->shown();
    if (said.isEmpty()) {
        QCOMPARE(atStart.size(), 0);
    } else {
        QCOMPARE(atStart.size(), 1);
        QCOMPARE(atStart.first().icon, Prompts::Icon::Warning);
        QCOMPARE(atStart.first().title, QStringLiteral("Lumaq Revura"));
        QCOMPARE(atStart.first().text, said);
        // The box comes as a step of its own at the very end, after the main window has been
        // shown.
        QCOMPARE(entry->steps().last(), QStringLiteral("spoiled settings file said"));
    }
    m_prompts->clear();

    // The preferences show the values in use.
    QTest::keyClick(w, Qt::Key_F2);
    form_app_preferences* preferences = w->PreferencesDialog();
    QTRY_VERIFY(preferences->isVisible());
    // A field that is not found gives "(none)", so the comparison fails with a readable text
    // instead of the test crashing on a null pointer.
    auto field = [preferences](const char* name) {
        auto* edit = preferences->findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit ? edit->text() : QStringLiteral("(none)");
    };
    auto* offline = preferences->findChild<QCheckBox*>(QStringLiteral("chkWorkOffline"));
    QVERIFY(offline);
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    QCOMPARE((QStringList{field("txtDefaultFirstIpForNewDevices"), field("txtDefaultGatewayForNewDevices"),
                          field("txtDefaultFirstIdForNewDevices"),
                          offline->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}),
             shown);
    // No row sets these two, so they show their defaults whatever the file holds.
    QCOMPARE(field("txtDefaultNewDoorPanelsName"), QStringLiteral("DP__"));
    QCOMPARE(field("txtDefaultSubnetForNewDevices"), QStringLiteral("255.255.255.0"));

    // Saved: the real cause of a refusal, and a malformed file left as it was.
    auto* save = preferences->findChild<QPushButton*>(QStringLiteral("btnSavePreferences"));
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    saveSays.replace(QStringLiteral("{settings}"), QDir::toNativeSeparators(settingsPath));
    if (saveSays.isEmpty()) {
        QTRY_VERIFY(!preferences->isVisible());
        QVERIFY(m_prompts->shown().isEmpty());
    } else {
        // Checked first, because last() must not be called on an empty list.
        QVERIFY(!m_prompts->shown().isEmpty());
        QCOMPARE(m_prompts->shown().last().icon, Prompts::Icon::Critical);
        QCOMPARE(m_prompts->shown().last().text, saveSays);
        // A refused save leaves the dialog open with the values typed in it, so the test has to
        // close it by hand.
        QVERIFY(preferences->isVisible());
        preferences->close();
    }
    // Byte for byte: the refused save must not have rewritten the malformed file, not even its
    // readable lines.
    if (!settingsBefore.isEmpty()) {
        QFile f(settingsPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), settingsBefore);
    }
}

void tst_programentry::spoiledLanguageFileRefusesTheSwitch_data()
{
    QTest::addColumn<QByteArray>("language"); // "/": a folder at the name
    QTest::addColumn<QString>("refusal");     // "{language}": the file
    QTest::newRow("a malformed line")
        << QByteArray("[General]\nCURRENT_LANG=Wizard_en\nnot a setting\n")
        << "The language was not changed.\n{language} holds lines that cannot be read as settings, and the "
           "program never writes over such a file.\nTo mend it, correct the file or delete it: the program "
           "then makes it anew with its defaults.";
    QTest::newRow("a folder at its name")
        << QByteArray("/")
        << "The language was not changed.\nThe program does not use {language}: cannot write {language}: it "
           "is "
           "not a file.\nTo mend it, remove what is at that name: the program then makes the file anew.";
}

// The program starts in spite of the spoiled file and says so once. The switch is then refused
// with the reason, and neither the quit nor the launch of a restart follows.
void tst_programentry::spoiledLanguageFileRefusesTheSwitch()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, refusal);
    // Removes a folder or a file, whichever the row has put at the name, also when a check fails
    // halfway.
    auto clear = qScopeGuard([this] {
        QDir().rmdir(languageFile());
        QFile::remove(languageFile());
    });
    if (language == "/") {
        QVERIFY(QDir().mkdir(languageFile()));
    } else {
        QFile f(languageFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(language), qint64(language.size()));
    }
    auto entry = makeEntry();
    QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
    MainWindow* w = entry->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(m_prompts->shown().size(), 1); // said at start
    // The box of the start is dropped, so that the one counted next belongs to the language
    // switch.
    m_prompts->clear();

    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionItalian));
    QTRY_COMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Warning);
    QCOMPARE(
        m_prompts->shown().first().text,
        QString(refusal).replace(QStringLiteral("{language}"), QDir::toNativeSeparators(languageFile())));
    // Nothing restarts: the program goes on in its language, and the file is as it was.
    QTest::qWait(300);
    QCOMPARE(m_quits, 0);
    QVERIFY(w->isVisible());
    QVERIFY(entry->holdsInstanceLock());
    // The end of an entry launches the next program only after a successful switch, so the list
    // has to stay empty here.
    entry.reset();
    QVERIFY(m_launched.isEmpty());
    // The row with the folder has no bytes to compare.
    if (language != "/") {
        QFile f(languageFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), language);
    }
}

void tst_programentry::restartArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // of this run, the program's path first
    QTest::addColumn<QStringList>("next");      // handed to the next instance
    const QString p = QStringLiteral("/opt/lumaq/lumaq-revura");
    QTest::newRow("plain start") << QStringList{p} << QStringList{p};
    // The backup file of the first start is not offered again: the path stands before it.
    QTest::newRow("started with a backup")
        << QStringList{p, "/home/site/plant.sbk"} << QStringList{p, "/home/site/plant.sbk"};
    // A restarted run restarts with the same list, not with one more path at each switch.
    QTest::newRow("restarted once") << QStringList{p, p, "/home/site/plant.sbk"}
                                    << QStringList{p, "/home/site/plant.sbk"};
    // The path stands twice because a restart hands it over as the first argument, behind the
    // program's own name; one of the two is dropped.
    QTest::newRow("restarted without arguments") << QStringList{p, p} << QStringList{p};
    // The language switch's own argument is given anew by each restart, never handed on.
    QTest::newRow("restarted by the language switch")
        << QStringList{p, p, "/home/site/plant.sbk", "--after-language-switch"}
        << QStringList{p, "/home/site/plant.sbk"};
    // An argument is dropped only when it repeats the path or is the switch's own; foreign options
    // pass through in their order.
    QTest::newRow("other arguments kept")
        << QStringList{p, "-style", "fusion"} << QStringList{p, "-style", "fusion"};
    // An empty list gives an empty list, so the first element must not be read without a check.
    QTest::newRow("nothing") << QStringList() << QStringList();
}

// A static function, so it is tested without a window. The switch launches the program's path with
// this list and its own argument added, and the next run therefore sees the path twice, as in the
// "restarted" rows.
void tst_programentry::restartArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, next);
    QCOMPARE(MainWindow::restartArguments(arguments), next);
}

// Leaves by the Exit action while the preferences are open.
void tst_programentry::closingClosesTheOtherWindowsFirst()
{
    auto entry = makeEntry();
    QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
    MainWindow* w = entry->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::keyClick(w, Qt::Key_F2);
    QTRY_VERIFY(w->PreferencesDialog()->isVisible());
    QVERIFY(ShellTest::clickMenuAction(w->Form()->actionExit));
    QTRY_VERIFY(!w->isVisible());
    // Not polled on purpose: once the main window is hidden, the dialog must already be closed.
    QVERIFY(!w->PreferencesDialog()->isVisible());
}

void tst_programentry::endStopsAndJoinsEveryWorker()
{
    // The program's own end (main() destroys the entry after the event loop): every worker is
    // stopped, its thread joined, and only then deleted.
    auto entry = makeEntry();
    QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
    QVERIFY(QTest::qWaitForWindowExposed(entry->mainWindow()));
    // Tracks the thread object itself, so that its deletion can be seen after the entry has gone.
    QPointer<QThread> networkThread = entry->objects().network->WorkerThread();
    QVERIFY(networkThread && networkThread->isRunning());
    // Each pointer turns null when its worker is deleted, so the list shows afterwards whether one
    // was left over.
    QList<QPointer<QObject>> workers{entry->objects().network, entry->objects().socket,
                                     entry->objects().timer, entry->objects().ftp,
                                     entry->objects().backupManager};
    // The window is closed first, as a user would do it; the entry goes afterwards, just as main()
    // does after its event loop.
    QVERIFY(entry->mainWindow()->close());
    QElapsedTimer clock;
    clock.start();
    entry.reset();
    // A worker that does not stop would hold up the join, so the time of the whole end is bounded
    // at ten seconds.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(networkThread.isNull());
    for (const QPointer<QObject>& w : workers)
        QVERIFY(w.isNull());
}

// As the class is declared in this source file, its moc output is included right below.
QTEST_MAIN(tst_programentry)
#include "tst_programentry.moc"
