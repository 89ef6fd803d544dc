/*
 * Tests the warning about an untrustworthy run-state record: when it is given and its exact words.
 * Folders with chosen owners, modes and ACLs are planted under a base that only root can change.
 * One test hands such a folder to FwPlatform and compares the text of RunStateNotice::atStart();
 * the other starts a ProgramEntry on it and reads the box from the scripted prompts, in two
 * languages. In both, an empty expectation in the data row means that nothing may be said. init()
 * builds a fresh base for each row, and cleanup() takes the fakes, the platform settings and the
 * base away again.
 */
#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/runstatenotice.h"
#include "common/plantedfiles.h"
#include "common/scriptedprompts.h"
#include "fwupdater/fwplatform.h"
#include "platform/stagedfile.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <unistd.h>

// Where the firmware library's run-state record cannot count (a folder on the way to the program
// folder that another user can change), the installer is told once at start what that costs.
namespace {

// %1 takes the record's folder, %2 the folder that is to blame and %3 the reason. The tests
// compare the whole text, so a change of wording in the program has to be made here too.
const QString kEnglish =
    "The program keeps its record of the devices it puts into bootloader mode in its folder %1, but the "
    "folder %2 on the way to it can be changed by another user (%3), so the program cannot trust that "
    "record. What this costs: a device left in bootloader mode by a run of the program that was killed or "
    "lost its power is not released by the next run (it stays there until its own time-out, some "
    "minutes), and the first firmware update, backup, restore or replacement of every run first waits "
    "about 10 seconds for what an earlier run may have left on its way over the network.\n"
    "To avoid it, start the program with a program folder that only you or root can change, all the way "
    "down to it (for example a folder made with \"mkdir -m 700\" in your home folder, given in "
    "LUMAQ_PROGRAM_DIR).";

// Same three placeholders in the same order as the English text, so both are filled with the same
// kind of arg() call.
const QString kItalian = QString::fromUtf8(
    "Il programma tiene nella sua cartella %1 la registrazione dei dispositivi che mette in modalità "
    "bootloader, ma la cartella %2 lungo il percorso può essere modificata da un altro utente (%3), quindi "
    "il programma non può fidarsi di quella registrazione. Che cosa comporta: un dispositivo lasciato in "
    "modalità bootloader da un'esecuzione del programma terminata a forza o rimasta senza corrente non "
    "viene rilasciato dall'esecuzione successiva (vi resta fino al suo timeout, alcuni minuti), e il primo "
    "aggiornamento firmware, backup, ripristino o sostituzione di ogni esecuzione attende prima circa 10 "
    "secondi ciò che un'esecuzione precedente può aver lasciato in viaggio sulla rete.\n"
    "Per evitarlo, avviare il programma con una cartella del programma che solo l'utente o root possono "
    "modificare lungo tutto il percorso (per esempio una cartella creata con \"mkdir -m 700\" nella "
    "propria cartella home, indicata in LUMAQ_PROGRAM_DIR).");

} // namespace

class tst_runstatenotice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void whatIsSaid_data();
    void whatIsSaid();
    void saidOnceWhenTheWindowShows_data();
    void saidOnceWhenTheWindowShows();

private:
    std::unique_ptr<QTemporaryDir> m_base;
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ShellTest::FakeArpCache> m_arp;
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

void tst_runstatenotice::init()
{
    // The rows give folders to user and group 65534, which an ordinary user may not do.
    if (::geteuid() != 0)
        QSKIP("other users' folders are made by root");
    // Under the test's program folder, whose whole way counts: what is planted below decides.
    const QString parent = qEnvironmentVariable("LUMAQ_PROGRAM_DIR");
    // An empty variable would put the base at "/notice-XXXXXX", straight under the file system's
    // root. A way that others can change would bring a notice of its own, and the row that expects
    // silence would fail.
    if (parent.isEmpty() || !StagedFile::everyFolderCounts(parent))
        QSKIP("no program folder of the test whose way only root can change");
    m_base = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/notice-XXXXXX"));
    QVERIFY(m_base->isValid());
    // QTemporaryDir makes its folder for the owner alone. 0755 lets others read and pass through
    // but not write, so the base itself gives no reason for a notice.
    QCOMPARE(::chmod(QFile::encodeName(m_base->path()).constData(), 0755), 0);
    FwPlatform::resetToDefaults();
}

void tst_runstatenotice::cleanup()
{
    // The ProgramEntry of the window test is a local of that test, so it is already gone when the
    // fakes it worked with are destroyed here. The base goes last because its folder holds
    // everything planted.
    m_prompts.reset();
    m_arp.reset();
    m_cards.reset();
    FwPlatform::resetToDefaults();
    m_base.reset();
}

void tst_runstatenotice::whatIsSaid_data()
{
    // The folders planted under the base, the record's folder among them, the folder the text names
    // (empty: nothing is said) and who else can change it.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shared");
    QTest::addColumn<QString>("who");
    QTest::newRow("a folder only root changes") << QStringList{"p/ 0755"} << "p" << QString() << QString();
    // The sticky bit in 1777 limits who may delete entries, not who may create them, so the folder
    // still counts as writable by every user.
    QTest::newRow("a program folder every user may write (1777)") << QStringList{"p/ 1777"} << "p"
                                                                  << "p"
                                                                  << "every user may write it";
    // The one row where the two paths of the text differ: the record's folder is tmp/p, closed to
    // others by 0700, while the text must name its parent tmp.
    QTest::newRow("root's folder inside one every user may write (a folder made in /tmp)")
        << QStringList{"tmp/ 1777", "tmp/p/ 0700"} << "tmp/p"
        << "tmp"
        << "every user may write it";
    // With 0755 only the owner may write, so here the owner alone, not the mode, gives the reason.
    QTest::newRow("a folder of another user") << QStringList{"p/ 0755 65534:65534"} << "p"
                                              << "p"
                                              << "it belongs to the user nobody (65534)";
    // Root owns this one; the reason is the group's write bit in 0775 together with the group
    // 65534.
    QTest::newRow("a folder its group may write") << QStringList{"p/ 0775 0:65534"} << "p"
                                                  << "p"
                                                  << "its group nogroup (65534) may write it";
    // Owner and mode are those of the silent row; the ACL entry is the only difference, so a check
    // of the mode bits alone would miss it.
    QTest::newRow("a folder an ACL lets another user write")
        << QStringList{"p/ 0755 acl=u:65534"} << "p"
        << "p"
        << "an ACL lets the user nobody (65534) write it";
}

void tst_runstatenotice::whatIsSaid()
{
    QFETCH(QStringList, planted);
    QFETCH(QString, folder);
    QFETCH(QString, shared);
    QFETCH(QString, who);
    QString error;
    // Where ACLs cannot be planted the row is skipped, as the machine and not the program is the
    // cause. Any other planting error fails the row.
    if (!PlantedFiles::plant(m_base->path(), planted, &error)) {
        if (error.contains(QLatin1String(PlantedFiles::kNoAcl)))
            QSKIP(PlantedFiles::kNoAcl);
        QFAIL(qPrintable(error));
    }
    const QString path = m_base->path() + QLatin1Char('/') + folder;
    // Has to come before atStart(), which takes no argument and so learns the folder from here.
    FwPlatform::setRunStateFolder(path);
    if (shared.isEmpty()) {
        QCOMPARE(RunStateNotice::atStart(), QString());
        return;
    }
    // The arg() with three strings fills all places in one pass, so a "%" in a path is not taken
    // for a placeholder.
    QCOMPARE(RunStateNotice::atStart(),
             QString(kEnglish).arg(path, m_base->path() + QLatin1Char('/') + shared, who));
}

void tst_runstatenotice::saidOnceWhenTheWindowShows_data()
{
    QTest::addColumn<QString>("planted"); // the program folder "p"
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("said"); // empty: nothing
    QTest::newRow("a folder only root changes: nothing said") << "p/ 0755"
                                                              << "Wizard_en" << QString();
    // {p} marks the program folder's path, which is not known yet: the data are made before init()
    // creates the base with its random name. The test puts the path in when it compares.
    QTest::newRow("every user may write it")
        << "p/ 1777"
        << "Wizard_en" << QString(kEnglish).arg("{p}", "{p}", "every user may write it");
    QTest::newRow("every user may write it, in Italian")
        << "p/ 1777"
        << "Wizard_it" << QString(kItalian).arg("{p}", "{p}", QString::fromUtf8("ogni utente può scriverci"));
}

void tst_runstatenotice::saidOnceWhenTheWindowShows()
{
    QFETCH(QString, planted);
    QFETCH(QString, language);
    QFETCH(QString, said);
    QString error;
    QVERIFY2(PlantedFiles::plant(m_base->path(), {planted}, &error), qPrintable(error));
    const QString program = m_base->path() + QStringLiteral("/p");
    const QByteArray programDir = qgetenv("LUMAQ_PROGRAM_DIR");
    // Runs on every way out, a failed check included. It is declared before the entry, so the
    // entry is destroyed first and the program never outlives its folder setting.
    auto restore = qScopeGuard([&programDir] {
        qputenv("LUMAQ_PROGRAM_DIR", programDir);
        ShellTest::releaseProgramFolder();
    });
    QVERIFY(ShellTest::prepareStartFolders(m_base->path()));
    qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(program));
    {
        // The inner block ends the QSettings before the program starts; its destructor writes the
        // language to the file.
        QSettings s(ProgramFolder::filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("CURRENT_LANG"), language);
    }
    m_cards = std::make_unique<ShellTest::FixedCards>(
        QVector<NetworkCardInfo>{ShellTest::card(QStringLiteral("eth0"), QStringLiteral("127.0.0.5"))});
    m_arp = std::make_unique<ShellTest::FakeArpCache>(true);
    m_prompts = std::make_unique<ScriptedPrompts>();

    ProgramEntry::Options o;
    o.instanceLockFolder = m_base->path() + QStringLiteral("/lock");
    // Does nothing, so a quit requested through this callback cannot end the test's own event
    // loop.
    o.quitApplication = [] {};
    auto entry = std::make_unique<ProgramEntry>(o);
    // An empty optional means that the start went through and the program goes on running; a value
    // would be an early end.
    QVERIFY(!entry->start({QStringLiteral("lumaq-revura")}).has_value());
    QVERIFY(QTest::qWaitForWindowExposed(entry->mainWindow()));
    const QList<ScriptedPrompts::Shown> shown = m_prompts->shown();
    if (said.isEmpty()) {
        QCOMPARE(shown.size(), 0);
        QCOMPARE(entry->steps().last(), QStringLiteral("main window shown"));
        return;
    }
    // One box, once the main window shows.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("message"));
    QCOMPARE(shown.first().icon, Prompts::Icon::Warning);
    QCOMPARE(shown.first().title, QStringLiteral("Lumaq Revura"));
    // Both {p} marks become the same path, because the program folder is itself the folder to
    // blame in these rows.
    QCOMPARE(shown.first().text, said.replace(QStringLiteral("{p}"), program));
    const QStringList steps = entry->steps();
    // The last two steps together fix the order: first the window, then the notice.
    QCOMPARE(steps.last(), QStringLiteral("run-state record said"));
    QCOMPARE(steps.at(steps.size() - 2), QStringLiteral("main window shown"));
}

QTEST_MAIN(tst_runstatenotice)
#include "tst_runstatenotice.moc"
