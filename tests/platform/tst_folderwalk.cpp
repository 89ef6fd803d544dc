#include "common/appsettings.h"
#include "common/plantedfiles.h"
#include "common/testenv.h"
#include "fwupdater/fwrunstate.h"
#include "platform/filesave.h"
#include "platform/programfolder.h"
#include "platform/settingsfile.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The one rule for whose folders count (root's, the running user's, the sudo user's; no group, ACL or
// others' write), as the program's writer, the firmware library's run-state record and the check
// for folders only they can change all apply it; and the sudo user's own folder, reached with that
// user's rights. Run as root: the user nobody (65534) plays the user who started the program through
// sudo or pkexec, 4242 another user (no entry in the user database needed).
class tst_folderwalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settingsInTheSudoUsersFolder_data();
    void settingsInTheSudoUsersFolder();
    void settingsStoreInTheSudoUsersFolder();
    void linksOfTheSudoUser_data();
    void linksOfTheSudoUser();
    void recordInTheSudoUsersFolder_data();
    void recordInTheSudoUsersFolder();
    void threeJudgesAgree_data();
    void threeJudgesAgree();
    void rootsRunLeavesTheUsersSavesWorking_data();
    void rootsRunLeavesTheUsersSavesWorking();
    void lockFilesInTheSudoUsersFolder_data();
    void lockFilesInTheSudoUsersFolder();
    void programFolderMadeOnTheWalk_data();
    void programFolderMadeOnTheWalk();

private:
    QString path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
    void plant(const QStringList& entries);
    // The variables sudo (or pkexec) sets for the user nobody; "" sets none.
    void startedBy(const QString& how);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
};

namespace {

constexpr uid_t kSudoUser = 65534;
const char* const kVariables[] = {"SUDO_UID", "SUDO_GID", "SUDO_USER", "PKEXEC_UID"};
QByteArray g_saved[4];
bool g_was[4];

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

const QByteArray kUsersSettings = "[GENERAL]\nFirstIP=10.9.9.100\n";
const QByteArray kSaved = "[GENERAL]\nFirstIP=10.9.9.101\n";

} // namespace

void tst_folderwalk::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root: other users' folders and files are made for the test");
    if (TestEnv::reachableParent().isEmpty())
        QSKIP("no folder that only root changes and that other users may pass");
    ::umask(022);
    for (int i = 0; i < 4; ++i) {
        g_was[i] = qEnvironmentVariableIsSet(kVariables[i]);
        g_saved[i] = qgetenv(kVariables[i]);
    }
}

void tst_folderwalk::init()
{
    // The variables are read by the program's platform layer and by the firmware library's own copy
    // of it: both from the process's environment.
    UserFileRights::setEnvironment(nullptr);
    startedBy(QString());
    // Every folder down to it counts and others may pass: a child of another user reaches it.
    m_dir = TestEnv::reachableFolder(QStringLiteral("tst_folderwalk"));
    QVERIFY(m_dir);
}

void tst_folderwalk::cleanup()
{
    for (int i = 0; i < 4; ++i) {
        if (g_was[i])
            qputenv(kVariables[i], g_saved[i]);
        else
            qunsetenv(kVariables[i]);
    }
    m_dir.reset();
}

void tst_folderwalk::plant(const QStringList& entries)
{
    QString error;
    if (!PlantedFiles::plant(m_dir->path(), entries, &error)) {
        if (error.contains(QLatin1String(PlantedFiles::kNoAcl)))
            QSKIP(qPrintable(error));
        QFAIL(qPrintable(error));
    }
}

void tst_folderwalk::startedBy(const QString& how)
{
    for (const char* name : kVariables)
        qunsetenv(name);
    const QByteArray id = QByteArray::number(kSudoUser);
    if (how == QLatin1String("sudo")) {
        qputenv("SUDO_UID", id);
        qputenv("SUDO_GID", id);
        qputenv("SUDO_USER", "nobody");
    } else if (how == QLatin1String("pkexec")) {
        qputenv("PKEXEC_UID", id);
    }
}

void tst_folderwalk::settingsInTheSudoUsersFolder_data()
{
    // The program folder "home" is the sudo user's (extracted or copied there by the installer); the
    // settings file in it is read with its values and saved as that user's.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("found");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("refusal"); // of the save; empty: saved
    QTest::addColumn<QString>("owner");   // of the file afterwards
    const int file = int(FileSave::Found::File);
    QTest::newRow("sudo: the user's Settings.ini")
        << "sudo" << QStringList{"home/ 0755 65534:65534", "home/Settings.ini 0644 65534:65534"} << file
        << kUsersSettings << QString() << "65534:65534 644";
    QTest::newRow("pkexec: the user's Settings.ini")
        << "pkexec" << QStringList{"home/ 0755 65534:65534", "home/Settings.ini 0644 65534:65534"} << file
        << kUsersSettings << QString() << "65534:65534 644";
    QTest::newRow("sudo: no file yet: made the user's")
        << "sudo" << QStringList{"home/ 0755 65534:65534"} << int(FileSave::Found::None) << QByteArray()
        << QString() << "65534:65534 644";
    QTest::newRow("sudo: root's file left by an earlier run: replaced by the user's")
        << "sudo" << QStringList{"home/ 0755 65534:65534", "home/Settings.ini 0644"} << file << kUsersSettings
        << QString() << "65534:65534 644";
    QTest::newRow("sudo: the user's file, write-protected by the user")
        << "sudo" << QStringList{"home/ 0755 65534:65534", "home/Settings.ini 0444 65534:65534"} << file
        << kUsersSettings
        << "cannot write %base/home/Settings.ini: the file is write-protected (Permission denied)"
        << "65534:65534 444";
}

void tst_folderwalk::settingsInTheSudoUsersFolder()
{
    QFETCH(QString, how);
    QFETCH(QStringList, entries);
    QFETCH(int, found);
    QFETCH(QByteArray, read);
    QFETCH(QString, refusal);
    QFETCH(QString, owner);
    plant(entries);
    const QString settings = path(QStringLiteral("home/Settings.ini"));
    if (QFileInfo::exists(settings)) {
        // Its bytes, as the installer left them (the owner and mode planted stay).
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(kUsersSettings), qint64(kUsersSettings.size()));
    }
    startedBy(how);

    QByteArray bytes;
    QString problem;
    QCOMPARE(int(FileSave::read(settings, SettingsFile::kind(), SettingsFile::MaxBytes, &bytes, &problem)),
             found);
    QCOMPARE(problem, QString());
    QCOMPARE(bytes, read);

    const bool saved = FileSave::write(settings, kSaved, SettingsFile::kind(), &problem);
    QCOMPARE(problem, QString(refusal).replace(QLatin1String("%base"), m_dir->path()));
    QCOMPARE(saved, refusal.isEmpty());
    QCOMPARE(readFile(settings), saved ? kSaved : read);
    QCOMPARE(PlantedFiles::owner(settings), owner);
    // Nothing else is left in the folder.
    QCOMPARE(QDir(path(QStringLiteral("home")))
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Settings.ini"});
}

void tst_folderwalk::settingsStoreInTheSudoUsersFolder()
{
    // The settings store itself (its lock file beside the file, the read under it, the save) in the
    // sudo user's folder: every file it leaves there is the user's.
    plant({"home/ 0755 65534:65534", "home/Settings.ini 0644 65534:65534"});
    const QString settings = path(QStringLiteral("home/Settings.ini"));
    {
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(kUsersSettings), qint64(kUsersSettings.size()));
    }
    startedBy(QStringLiteral("sudo"));
    SettingsFile file(settings);
    QCOMPARE(file.reason(), QString());
    QCOMPARE(file.value(QStringLiteral("FirstIP")).toString(), QStringLiteral("10.9.9.100"));
    // "[GENERAL]" is the INI reader's section of keys without a group, whatever its case.
    file.setValue(QStringLiteral("FirstIP"), QStringLiteral("10.9.9.101"));
    QString problem;
    QVERIFY2(file.save(&problem), qPrintable(problem));
    QCOMPARE(readFile(settings), QByteArray("[General]\nFirstIP=10.9.9.101\n"));
    QCOMPARE(PlantedFiles::owner(settings), QStringLiteral("65534:65534 644"));
    QCOMPARE(PlantedFiles::owner(settings + QStringLiteral(".flock")), QStringLiteral("65534:65534 600"));
}

void tst_folderwalk::linksOfTheSudoUser_data()
{
    // Links the sudo user planted in that user's folder lead only where the user could write anyway:
    // to a file of the user's, followed and written; to root's, refused as the user is refused.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("refusal");      // of a save through "home/Settings.ini"; empty: saved
    QTest::addColumn<QString>("target");       // where the link leads
    QTest::addColumn<QByteArray>("afterward"); // what it holds after the save
    QTest::addColumn<QString>("owner");        // its owner and mode after the save
    QTest::addColumn<int>("found");            // a read through the link
    QTest::addColumn<QString>("readProblem");
    const QStringList user{"home/ 0755 65534:65534", "own/ 0755 65534:65534",
                           "own/Settings.ini 0644 65534:65534",
                           "home/Settings.ini->../own/Settings.ini @65534:65534"};
    QTest::newRow("to a file of the user's, in another folder of the user's")
        << user << QString() << "own/Settings.ini" << kSaved << "65534:65534 644"
        << int(FileSave::Found::File) << QString();
    const QStringList root{"home/ 0755 65534:65534", "rootonly/ 0755", "rootonly/Settings.ini 0644",
                           "home/Settings.ini->../rootonly/Settings.ini @65534:65534"};
    QTest::newRow("to root's file in root's folder")
        << root << "cannot write %base/rootonly/Settings.ini: the file is write-protected (Permission denied)"
        << "rootonly/Settings.ini" << QByteArray("earlier rootonly/Settings.ini") << "0:0 644"
        << int(FileSave::Found::File) << QString();
    const QStringList secret{"home/ 0755 65534:65534", "rootonly/ 0755", "rootonly/Settings.ini 0600",
                             "home/Settings.ini->../rootonly/Settings.ini @65534:65534"};
    QTest::newRow("to root's secret file (0600): neither read nor written")
        << secret
        << "cannot write %base/rootonly/Settings.ini: the file is write-protected (Permission denied)"
        << "rootonly/Settings.ini" << QByteArray("earlier rootonly/Settings.ini") << "0:0 600"
        << int(FileSave::Found::Unreadable) << "cannot read %base/home/Settings.ini: Permission denied";
    const QStringList folder{"home/ 0755 65534:65534", "rootonly/ 0755",
                             "home/prog->../rootonly @65534:65534"};
    QTest::newRow("a folder link to root's folder: no new file there")
        << folder
        << "cannot write %base/rootonly/Settings.ini: no new file can be made in the folder %base/rootonly "
           "(Permission denied)"
        << "rootonly/Settings.ini" << QByteArray("(none)") << "none" << int(FileSave::Found::None)
        << QString();
}

void tst_folderwalk::linksOfTheSudoUser()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, refusal);
    QFETCH(QString, target);
    QFETCH(QByteArray, afterward);
    QFETCH(QString, owner);
    QFETCH(int, found);
    QFETCH(QString, readProblem);
    plant(entries);
    startedBy(QStringLiteral("sudo"));
    const QString through =
        path(entries.last().contains(QLatin1String("home/prog")) ? QStringLiteral("home/prog/Settings.ini")
                                                                 : QStringLiteral("home/Settings.ini"));
    auto expand = [this](QString text) { return text.replace(QLatin1String("%base"), m_dir->path()); };

    QByteArray bytes;
    QString problem;
    QCOMPARE(int(FileSave::read(through, SettingsFile::kind(), SettingsFile::MaxBytes, &bytes, &problem)),
             found);
    QCOMPARE(problem, expand(readProblem));
    if (found == int(FileSave::Found::File))
        QCOMPARE(bytes, readFile(path(target)));
    else
        QCOMPARE(bytes, QByteArray());

    const bool saved = FileSave::write(through, kSaved, SettingsFile::kind(), &problem);
    QCOMPARE(problem, expand(refusal));
    QCOMPARE(saved, refusal.isEmpty());
    QCOMPARE(readFile(path(target)), afterward);
    QCOMPARE(PlantedFiles::owner(path(target)), owner);
    // The link stays a link.
    QVERIFY(QFileInfo(path(entries.last().section(QStringLiteral("->"), 0, 0))).isSymLink());
}

void tst_folderwalk::recordInTheSudoUsersFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("folder"); // the record's
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("owner"); // of the record at "<folder>/bootloader-sends.txt"
    const QStringList own{"home/ 0755 65534:65534"};
    QTest::newRow("sudo: the user's folder, written as the user")
        << "sudo" << own << "home" << true << int(FwRunState::File::Read) << "65534:65534 644";
    QTest::newRow("pkexec: the user's folder, written as the user")
        << "pkexec" << own << "home" << true << int(FwRunState::File::Read) << "65534:65534 644";
    // A record a run of root's left there: still trusted, and replaced by the user's.
    QTest::newRow("sudo: root's record left there")
        << "sudo" << QStringList{"home/ 0755 65534:65534", "home/bootloader-sends.txt 0644"} << "home" << true
        << int(FwRunState::File::Read) << "65534:65534 644";
    QTest::newRow("no sudo: the folder of another user")
        << "" << own << "home" << true << int(FwRunState::File::Unsafe) << "0:0 644";
    QTest::newRow("sudo: a folder of another user") << "sudo" << QStringList{"home/ 0755 4242:4242"} << "home"
                                                    << true << int(FwRunState::File::Unsafe) << "0:0 644";
    // The user's link to a folder of root's: the user could not write there, nor can the record.
    QTest::newRow("sudo: the user's link to root's folder")
        << "sudo"
        << QStringList{"home/ 0755 65534:65534", "rootonly/ 0755", "home/prog->../rootonly @65534:65534"}
        << "home/prog" << false << int(FwRunState::File::Unsafe) << "none";
}

void tst_folderwalk::recordInTheSudoUsersFolder()
{
    QFETCH(QString, how);
    QFETCH(QStringList, entries);
    QFETCH(QString, folder);
    QFETCH(bool, written);
    QFETCH(int, read);
    QFETCH(QString, owner);
    plant(entries);
    startedBy(how);
    const FwRunState::Machine here = FwRunState::thisMachine();
    const QByteArray record = FwRunState::record(here, FwRunState::Kind::Ended, here.monotonicUs);
    QString why;
    QCOMPARE(FwRunState::write(path(folder), record, &why), written);
    QByteArray bytes;
    QCOMPARE(int(FwRunState::read(path(folder), &bytes, &why)), read);
    QCOMPARE(bytes, read == int(FwRunState::File::Read) ? record : QByteArray());
    QCOMPARE(PlantedFiles::owner(path(folder + QStringLiteral("/bootloader-sends.txt"))), owner);
    QCOMPARE(PlantedFiles::owner(path(QStringLiteral("rootonly/bootloader-sends.txt"))),
             QStringLiteral("none"));
}

void tst_folderwalk::threeJudgesAgree_data()
{
    // One rule, whoever asks: the check for folders only the users who count can change, the
    // run-state record's trust, and the writer's (another user's file at the name taken or refused).
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("entry"); // the folder "f"
    QTest::addColumn<uid_t>("running"); // the thread's file-system user (0: root)
    QTest::addColumn<bool>("counts");
    QTest::newRow("root's, 0755") << ""
                                  << "f/ 0755" << uid_t(0) << true;
    QTest::newRow("the running user's") << ""
                                        << "f/ 0755 4300:4300" << uid_t(4300) << true;
    QTest::newRow("the sudo user's") << "sudo"
                                     << "f/ 0755 65534:65534" << uid_t(0) << true;
    QTest::newRow("the pkexec user's") << "pkexec"
                                       << "f/ 0755 65534:65534" << uid_t(0) << true;
    QTest::newRow("another user's") << "sudo"
                                    << "f/ 0755 4242:4242" << uid_t(0) << false;
    QTest::newRow("the sudo user's, without sudo") << ""
                                                   << "f/ 0755 65534:65534" << uid_t(0) << false;
    QTest::newRow("root's, its group may write") << ""
                                                 << "f/ 0775 0:4242" << uid_t(0) << false;
    QTest::newRow("the sudo user's, its group may write") << "sudo"
                                                          << "f/ 0775 65534:4242" << uid_t(0) << false;
    QTest::newRow("root's, an ACL lets another user write") << ""
                                                            << "f/ 0755 acl=u:4242" << uid_t(0) << false;
    QTest::newRow("root's, an ACL lets the sudo user write") << "sudo"
                                                             << "f/ 0755 acl=u:65534" << uid_t(0) << true;
    QTest::newRow("root's, sticky, every user may write (1777)") << "sudo"
                                                                 << "f/ 01777" << uid_t(0) << false;
    QTest::newRow("root's, every user may write, not sticky (0777)") << "sudo"
                                                                     << "f/ 0777" << uid_t(0) << false;
    // The running user (in the group 4242 too) by the same rule.
    QTest::newRow("the running user in root's folder that its group may write")
        << ""
        << "f/ 0775 0:4242" << uid_t(4300) << false;
    QTest::newRow("the running user in root's sticky folder (1777)") << ""
                                                                     << "f/ 01777" << uid_t(4300) << false;
}

void tst_folderwalk::threeJudgesAgree()
{
    QFETCH(QString, how);
    QFETCH(QString, entry);
    QFETCH(uid_t, running);
    QFETCH(bool, counts);
    plant({entry, QStringLiteral("f/Settings.ini 0666 4242:4242")});
    startedBy(how);
    std::unique_ptr<UserFileRights> rights;
    if (running != 0) {
        UserFileRights::User user;
        user.uid = running;
        user.gid = running;
        user.groups = {gid_t(running), 4242};
        rights = std::make_unique<UserFileRights>(user);
        QVERIFY(rights->switched());
    }
    const QString folder = path(QStringLiteral("f"));

    QCOMPARE(StagedFile::everyFolderCounts(folder), counts);

    const FwRunState::Machine here = FwRunState::thisMachine();
    const QByteArray record = FwRunState::record(here, FwRunState::Kind::Ended, here.monotonicUs);
    QString why;
    QVERIFY2(FwRunState::write(folder, record, &why), qPrintable(why));
    QByteArray bytes;
    QCOMPARE(FwRunState::read(folder, &bytes, &why),
             counts ? FwRunState::File::Read : FwRunState::File::Unsafe);

    // Another user's file at the name: in a folder that counts it is the folder's to hold (nobody else
    // could have put it there); elsewhere it is that user's, not replaced.
    QString problem;
    const bool saved =
        FileSave::write(folder + QStringLiteral("/Settings.ini"), kSaved, SettingsFile::kind(), &problem);
    QVERIFY2(saved == counts, qPrintable(problem));
    QCOMPARE(readFile(folder + QStringLiteral("/Settings.ini")),
             saved ? kSaved : QByteArray("earlier f/Settings.ini"));
    if (!saved)
        QVERIFY2(problem.contains(QLatin1String("it is a file of the user 4242")), qPrintable(problem));
}

void tst_folderwalk::rootsRunLeavesTheUsersSavesWorking_data()
{
    // Runs of the program, one after another, in the program folder "home" of the user nobody, each a
    // process of its own saving a setting and the language: "root" a real root session (no sudo),
    // "sudo" root started through sudo by nobody, "user" nobody itself (setpriv). Each run's answer
    // ("settings|language": "saved" or why not) and the owners of the files it leaves.
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QStringList>("answers"); // %base: the test folder
    QTest::addColumn<QStringList>("owners");  // Settings.ini, its lock file, language.ini, its lock file
    const QString saved = QStringLiteral("saved|saved");
    const QStringList roots{"0:0 644", "0:0 600", "0:0 644", "0:0 600"};
    const QStringList users{"65534:65534 644", "65534:65534 600", "65534:65534 644", "65534:65534 600"};
    QTest::newRow("root, then the user through sudo")
        << QStringList{"root", "sudo", "sudo"} << QStringList{saved, saved, saved} << users;
    QTest::newRow("root, then the user") << QStringList{"root", "user"} << QStringList{saved, saved} << users;
    QTest::newRow("root alone") << QStringList{"root", "root"} << QStringList{saved, saved} << roots;
    // Once the files are the user's, a real root session takes nothing of theirs in their folder.
    QTest::newRow("the user through sudo, then root, then the user through sudo")
        << QStringList{"sudo", "root", "sudo"}
        << QStringList{saved,
                       "cannot write %base/home/Settings.ini: it is a file of the user nobody in %base/home, "
                       "a "
                       "folder of the user nobody|cannot write %base/home/language.ini: it is a file of the "
                       "user nobody in %base/home, a folder of the user nobody",
                       saved}
        << users;
}

void tst_folderwalk::rootsRunLeavesTheUsersSavesWorking()
{
    QFETCH(QStringList, runs);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, owners);
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QFAIL("setpriv (util-linux) is needed to run a process as the user");
    plant({"home/ 0755 65534:65534"});
    const QString home = path(QStringLiteral("home"));
    QStringList said;
    for (const QString& run : runs) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : kVariables)
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LUMAQ_PROGRAM_DIR"), home);
        if (run == QLatin1String("sudo")) {
            env.insert(QStringLiteral("SUDO_UID"), QStringLiteral("65534"));
            env.insert(QStringLiteral("SUDO_GID"), QStringLiteral("65534"));
            env.insert(QStringLiteral("SUDO_USER"), QStringLiteral("nobody"));
        }
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString self = QCoreApplication::applicationFilePath();
        const QString value = QString::number(100 + said.size()); // each run changes both files
        if (run == QLatin1String("user")) {
            const QString theirs = TestEnv::executableOthersMayRun(self);
            QVERIFY2(!theirs.isEmpty(), "the user cannot reach the test's executable");
            p.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", "--", theirs,
                              "--child-saves", value});
        } else {
            p.start(self, {"--child-saves", value});
        }
        QVERIFY2(p.waitForFinished(30000), qPrintable(run));
        said << QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    answers.replaceInStrings(QStringLiteral("%base"), m_dir->path());
    QCOMPARE(said, answers);
    QStringList found;
    for (const char* name : {"Settings.ini", "Settings.ini.flock", "language.ini", "language.ini.flock"})
        found << PlantedFiles::owner(home + QLatin1Char('/') + QLatin1String(name));
    QCOMPARE(found, owners);
    // Nothing else is left there.
    QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"language.ini", "language.ini.flock", "Settings.ini", "Settings.ini.flock"}));
}

void tst_folderwalk::lockFilesInTheSudoUsersFolder_data()
{
    // What stands at the lock file's name in the sudo user's folder "home", the refusal of a save
    // (empty: saved) and what the folders hold afterwards.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("refusal"); // %base: the test folder
    QTest::addColumn<QStringList>("after");
    const QString notTheUsers =
        "cannot write %base/home/Settings.ini: its lock file %base/home/Settings.ini.flock "
        "is not a file of the user nobody alone";
    const QStringList home{"home/ 0755 65534:65534"};
    QTest::newRow("root's lock file, left by a run of root's: the user's in its place")
        << home + QStringList{"home/Settings.ini.flock 0600 empty"} << QString()
        << QStringList{"home/Settings.ini=saved", "home/Settings.ini.flock="};
    QTest::newRow("root's lock file there with mode 0644: the user's in its place")
        << home + QStringList{"home/Settings.ini.flock 0644 empty"} << QString()
        << QStringList{"home/Settings.ini=saved", "home/Settings.ini.flock="};
    QTest::newRow("root's file there with something in it")
        << home + QStringList{"home/Settings.ini.flock 0600"} << notTheUsers
        << QStringList{"home/Settings.ini.flock=earlier home/Settings.ini.flock"};
    QTest::newRow("root's lock file with a second name")
        << home + QStringList{"rootonly/ 0700", "rootonly/lock 0600 empty",
                              "home/Settings.ini.flock=>rootonly/lock"}
        << notTheUsers << QStringList{"home/Settings.ini.flock=", "rootonly/lock="};
    QTest::newRow("another user's lock file")
        << home + QStringList{"home/Settings.ini.flock 0600 4242:4242 empty"} << notTheUsers
        << QStringList{"home/Settings.ini.flock="};
    QTest::newRow("the user's link to root's file")
        << home + QStringList{"rootonly/ 0700", "rootonly/lock 0600 empty",
                              "home/Settings.ini.flock->../rootonly/lock @65534:65534"}
        << notTheUsers << QStringList{"home/Settings.ini.flock->../rootonly/lock", "rootonly/lock="};
    // What the user may not remove there is not removed for the user either.
    QTest::newRow("root's lock file in the user's sticky folder")
        << QStringList{"home/ 01755 65534:65534", "home/Settings.ini.flock 0600 empty"} << notTheUsers
        << QStringList{"home/Settings.ini.flock="};
}

void tst_folderwalk::lockFilesInTheSudoUsersFolder()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, refusal);
    QFETCH(QStringList, after);
    plant(entries);
    startedBy(QStringLiteral("sudo"));
    const QString settings = path(QStringLiteral("home/Settings.ini"));
    QString problem;
    const bool saved = SettingsFile::change(
        settings, [](IniText& text) { text.setValue(QStringLiteral("k"), QStringLiteral("v")); }, &problem);
    QCOMPARE(problem, QString(refusal).replace(QLatin1String("%base"), m_dir->path()));
    QCOMPARE(saved, refusal.isEmpty());
    const QStringList found =
        PlantedFiles::contents(m_dir->path(), PlantedFiles::folders(entries), [](const QByteArray& b) {
            return b.startsWith("[General]") ? QStringLiteral("saved") : QString::fromUtf8(b);
        });
    after.sort();
    QCOMPARE(found, after);
    if (saved)
        QCOMPARE(PlantedFiles::owner(settings + QStringLiteral(".flock")), QStringLiteral("65534:65534 600"));
}

void tst_folderwalk::programFolderMadeOnTheWalk_data()
{
    // The program folder (LUMAQ_PROGRAM_DIR) "<reach>/prog" made where the walk of every file the
    // program writes would make it: never through another user's link in a folder others can change.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("reach");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("in root's folder") << QStringList{"data/ 0755"} << "data" << QStringList{"data/prog/"};
    QTest::newRow("through root's own link")
        << QStringList{"data/ 0755", "link->data"} << "link" << QStringList{"data/prog/"};
    QTest::newRow("through another user's link in a sticky folder to root's folder")
        << QStringList{"secret/ 0700", "tmp/ 01777", "tmp/data->../secret @65534:65534"} << "tmp/data"
        << QStringList{"tmp/data->../secret"};
}

void tst_folderwalk::programFolderMadeOnTheWalk()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, reach);
    QFETCH(QStringList, after);
    plant(entries);
    const QByteArray before = qgetenv("LUMAQ_PROGRAM_DIR");
    const auto restore = qScopeGuard([&before] { qputenv("LUMAQ_PROGRAM_DIR", before); });
    qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(path(reach + QStringLiteral("/prog"))));
    QCOMPARE(ProgramFolder::path(), path(reach + QStringLiteral("/prog")));
    const QStringList found =
        PlantedFiles::contents(m_dir->path(), PlantedFiles::folders(entries),
                               [](const QByteArray& b) { return QString::fromUtf8(b); });
    after.sort();
    QCOMPARE(found, after);
}

namespace {

// A run of the program's settings saves in its program folder (LUMAQ_PROGRAM_DIR): a value of
// "Settings.ini" and the language in "language.ini", both changed by each run, each "saved" or why not.
int childSaves(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString out;
    AppSettings store;
    const int run = app.arguments().value(2).toInt();
    out +=
        store.SetValue(QStringLiteral("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES"), QString::number(run))
            ? QStringLiteral("saved")
            : store.problem();
    SettingsFile language(ProgramFolder::filePath(QStringLiteral("language.ini")));
    language.setValue(QStringLiteral("CURRENT_LANG"),
                      run % 2 ? QStringLiteral("Wizard_it") : QStringLiteral("Wizard_en"));
    QString problem;
    out += QLatin1Char('|') + (language.save(&problem) ? QStringLiteral("saved") : problem);
    std::printf("%s\n", qPrintable(out));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--child-saves") == 0)
        return childSaves(argc, argv);
    QCoreApplication app(argc, argv);
    tst_folderwalk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_folderwalk.moc"
