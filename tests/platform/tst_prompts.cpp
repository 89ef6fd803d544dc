/*
 * Exercises the program's prompts both ways: answered by a script, and as real Qt dialogs driven
 * from timers. A real dialog blocks its caller in a nested event loop, so each test sets up its
 * helper or timer before the call; the helper then finds the active modal window, reads or fills
 * it, and closes it. The checks run once the call has returned. They cover scripted answers, the
 * suffix added to saved names, start folders, the files each filter lists, and whether a box is
 * wide enough for its title.
 */
#include "tests/common/filedialogtyper.h"
#include "tests/common/scriptedprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads what the next real file dialog shows: once it is the active modal window and its file view
// (list or detail) has listed the folder (the same names for 300 ms, at most 10 s), the names it
// lists as choosable and the texts of its filter list are kept and the dialog is cancelled.
class FileDialogLister : public QObject
{
public:
    // Create the lister before opening the dialog: its timer then fires inside the dialog's own
    // event loop, while the calling test is blocked.
    FileDialogLister()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(20);
    }

    // Read the results after the dialog call has returned. When seen() is false the list never
    // settled, and listed() may be empty or incomplete.
    bool seen() const { return m_seen; }
    QStringList listed() const { return m_listed; }
    QStringList filterTexts() const { return m_filterTexts; }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The 10 s limit counts from the first poll that finds the dialog, not from construction,
        // so time spent before it opens is not charged.
        if (!m_clock.isValid())
            m_clock.start();
        // The dialog holds both a list and a detail view, and the one in use is the visible one.
        // Without a visible view, no names are read in this round.
        QAbstractItemView* view = nullptr;
        for (const char* name : {"listView", "treeView"}) {
            auto* candidate = dialog->findChild<QAbstractItemView*>(QString::fromLatin1(name));
            if (candidate && candidate->isVisible() && candidate->model())
                view = candidate;
        }
        if (view) {
            QStringList names;
            // The rows of the shown folder are the children of the view's root index; the model's
            // top level would be the file system's root.
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                const QModelIndex index = view->model()->index(row, 0, root);
                // Entries that are shown but disabled cannot be chosen, so they do not count.
                if (view->model()->flags(index) & Qt::ItemIsEnabled)
                    names << index.data().toString();
            }
            // Sorting makes the comparison below independent of row order, and it is why the
            // expected lists in the test data are in alphabetical order.
            names.sort();
            // Any change restarts the 300 ms wait, since the model fills in the background. The
            // validity check covers a folder that lists nothing: its empty list equals the initial
            // m_listed, and the wait would otherwise never start.
            if (names != m_listed || !m_stable.isValid()) {
                m_listed = names;
                m_stable.start();
            }
        }
        const bool settled = m_stable.isValid() && m_stable.elapsed() >= 300;
        // Keep polling until the list has settled or the time is up. After 10 s the dialog is
        // closed anyway, so the blocked test can go on and fail on seen().
        if (!settled && m_clock.elapsed() < 10000)
            return;
        // Stopped before the dialog closes, so no later poll can append the filter texts a second
        // time or act on another dialog.
        m_timer.stop();
        m_seen = settled;
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < combo->count(); ++i)
                m_filterTexts << combo->itemText(i);
        }
        // Cancelling makes the chooser return an empty result, which the test checks.
        dialog->reject();
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    // Time since the listed names last changed; invalid until a view has been read once.
    QElapsedTimer m_stable;
    QStringList m_listed;
    QStringList m_filterTexts;
    bool m_seen = false;
};

} // namespace

class tst_prompts : public QObject
{
    Q_OBJECT
private slots:
    void scriptAnswersInOrderThenDefault();
    void scriptIsRemovedWithItsScope();
    void saveDialogAddsTheFilterSuffix_data();
    void saveDialogAddsTheFilterSuffix();
    void saveDialogStartsAtTheLastFile();
    void choosersListTheirFiles_data();
    void choosersListTheirFiles();
    void openDialogStartsAtTheLastFile();
    void boxesAreWideEnoughForTheirTitle_data();
    void boxesAreWideEnoughForTheirTitle();
};

void tst_prompts::scriptAnswersInOrderThenDefault()
{
    ScriptedPrompts script;
    script.answerQuestion(true);
    script.answerQuestion(false);
    script.answerFile(QStringLiteral("/tmp/site.sbk"));
    // Fetched after the script is created, because the script takes the place of the instance for
    // as long as it lives.
    Prompts& p = Prompts::instance();
    QVERIFY(p.question(nullptr, Prompts::Icon::Question, QStringLiteral("T"), QStringLiteral("first?")));
    QVERIFY(!p.question(nullptr, Prompts::Icon::Question, QStringLiteral("T"), QStringLiteral("second?")));
    QCOMPARE(p.openFileName(nullptr, QStringLiteral("Open"), QString(), QString()), QStringLiteral("/tmp/site.sbk"));
    // Both queued answers are used up by now, so the third question gets this default.
    script.setDefaultQuestionAnswer(true);
    QVERIFY(p.question(nullptr, Prompts::Icon::Warning, QStringLiteral("T"), QStringLiteral("third?")));
    p.message(nullptr, Prompts::Icon::Critical, QStringLiteral("Lumaq Revura"), QStringLiteral("boom"));
    // Every prompt is recorded in the order shown, whatever its kind. The file dialog has no
    // message text, so it stands as the empty third entry.
    QCOMPARE(script.texts(), (QStringList{QStringLiteral("first?"), QStringLiteral("second?"), QString(),
                                          QStringLiteral("third?"), QStringLiteral("boom")}));
    QCOMPARE(script.shown().last().icon, Prompts::Icon::Critical);
}

void tst_prompts::scriptIsRemovedWithItsScope()
{
    // The address is kept to prove that the same object comes back, not merely one of the same
    // type. The inner block ends the script's life before the last check.
    Prompts* before = &Prompts::instance();
    {
        ScriptedPrompts script;
        QCOMPARE(&Prompts::instance(), static_cast<Prompts*>(&script));
    }
    QCOMPARE(&Prompts::instance(), before);
}

void tst_prompts::saveDialogAddsTheFilterSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    const QString backup = QStringLiteral("Lumaq System Backup Files (*.sbk)");
    QTest::newRow("backup, bare name") << backup << "site1"
                                       << "site1.sbk";
    QTest::newRow("backup, with its suffix") << backup << "site1.sbk"
                                             << "site1.sbk";
    // A suffix is added only to a name that has none: "site1.old" is kept as typed and does not
    // become "site1.old.sbk".
    QTest::newRow("backup, another suffix") << backup << "site1.old"
                                            << "site1.old";
    QTest::newRow("report, bare name") << "Lumaq Report (*.pdf)"
                                       << "site1"
                                       << "site1.pdf";
    QTest::newRow("QR code sheet, bare name") << "Lumaq QR Code (*.pdf)"
                                              << "gate"
                                              << "gate.pdf";
    QTest::newRow("settings file, bare name") << "Lumaq Settings Files (*.tzc)"
                                              << "gate"
                                              << "gate.tzc";
}

void tst_prompts::saveDialogAddsTheFilterSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    FileDialogTyper typer(typed);
    const QString path =
        Prompts::instance().saveFileName(nullptr, QStringLiteral("Save"), dir.path(), filter);
    QVERIFY(typer.typed());
    // The typed name is relative, so the result must also be completed with the folder the dialog
    // was opened in.
    QCOMPARE(path, dir.filePath(saved));
}

void tst_prompts::saveDialogStartsAtTheLastFile()
{
    // The start path of the backup and report dialogs is the last file saved: the dialog opens in
    // its folder with its name given.
    QTemporaryDir dir;
    FileDialogTyper typer{QString()};
    const QString path = Prompts::instance().saveFileName(
        nullptr, QStringLiteral("Save"), dir.filePath(QStringLiteral("last.sbk")),
        QStringLiteral("Lumaq System Backup Files (*.sbk)"));
    QVERIFY(typer.typed());
    // The start path names a file that does not exist, so the dialog must split it into folder and
    // name by itself.
    QCOMPARE(typer.shownFolder(), dir.path());
    QCOMPARE(path, dir.filePath(QStringLiteral("last.sbk")));
}

void tst_prompts::choosersListTheirFiles_data()
{
    QTest::addColumn<QString>("kind"); // "open", "openMany" or "save"
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");

    // The filters of the program's choosers, as the installer reads them. Qt's own dialog splits a
    // filter's patterns at spaces only, so "*.tzfw;" would match no package.
    const QString packagesAndHex = QStringLiteral("Norva Update Files (*.tzfw; *.hex)");
    const QString raspberry = QStringLiteral("Norva Update Files (*.tgz)");
    const QString chosenDevices = QStringLiteral("Norva Update Files (*.tzfw; *.tgz;)");
    const QString chosenDevicesDeveloper = QStringLiteral("Norva Update Files (*.tzfw; *.tgz; *.hex;)");
    const QString backup = QStringLiteral("Lumaq System Backup Files (*.sbk)");
    const QString italianPackages = QStringLiteral("File di aggiornamento Norva (*.tzfw; *.tgz;)");
    QTest::newRow("row or settings window: package or HEX file")
        << "open" << packagesAndHex << QStringList{"a.tzfw", "c.hex"};
    QTest::newRow("8116/8117") << "open" << raspberry << QStringList{"b.tgz"};
    QTest::newRow("chosen devices") << "open" << chosenDevices << QStringList{"a.tzfw", "b.tgz"};
    QTest::newRow("chosen devices, developer mode")
        << "open" << chosenDevicesDeveloper << QStringList{"a.tzfw", "b.tgz", "c.hex"};
    QTest::newRow("chosen devices, Italian") << "open" << italianPackages << QStringList{"a.tzfw", "b.tgz"};
    QTest::newRow("by model") << "openMany" << chosenDevices << QStringList{"a.tzfw", "b.tgz"};
    QTest::newRow("by model, developer mode")
        << "openMany" << chosenDevicesDeveloper << QStringList{"a.tzfw", "b.tgz", "c.hex"};
    QTest::newRow("restore") << "open" << backup << QStringList{"site.sbk"};
    // The save dialog filters as well: existing files of other types must not be offered for
    // overwriting.
    QTest::newRow("backup") << "save" << backup << QStringList{"site.sbk"};
    QTest::newRow("site report") << "save" << "Lumaq Report (*.pdf)" << QStringList{"report.pdf"};
    QTest::newRow("QR code sheet") << "save" << "Lumaq QR Code (*.pdf)" << QStringList{"report.pdf"};
}

void tst_prompts::choosersListTheirFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);

    QTemporaryDir dir;
    // One file per type in use, plus a text file that no filter matches, so a filter that lets
    // everything through fails in each row.
    for (const char* name : {"a.tzfw", "b.tgz", "c.hex", "site.sbk", "report.pdf", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("x") == 1);
    }
    FileDialogLister lister;
    Prompts& prompts = Prompts::instance();
    if (kind == QLatin1String("open"))
        QVERIFY(prompts.openFileName(nullptr, QStringLiteral("Open"), dir.path(), filter).isEmpty());
    else if (kind == QLatin1String("openMany"))
        QVERIFY(prompts.openFileNames(nullptr, QStringLiteral("Open"), dir.path(), filter).isEmpty());
    else
        QVERIFY(prompts.saveFileName(nullptr, QStringLiteral("Save"), dir.path(), filter).isEmpty());
    // Checked before the names, so a list that never settled is reported as such and not as a
    // wrong list.
    QVERIFY(lister.seen());
    QCOMPARE(lister.listed(), listed);
    // The installer reads the filter as it is written.
    QCOMPARE(lister.filterTexts(), QStringList{filter});
}

void tst_prompts::openDialogStartsAtTheLastFile()
{
    // The firmware choosers start at the last file chosen: the dialog opens in its folder.
    QTemporaryDir dir;
    // Unlike in the save test, the start file is created, because an open dialog accepts only an
    // existing file.
    QFile file(dir.filePath(QStringLiteral("old.tzfw")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialogTyper typer{QString()};
    const QString path = Prompts::instance().openFileName(nullptr, QStringLiteral("Open"), file.fileName(),
                                                          QStringLiteral("Norva Update Files (*.tzfw; *.hex)"));
    QVERIFY(typer.typed());
    QCOMPARE(typer.shownFolder(), dir.path());
    QCOMPARE(path, file.fileName());
}

void tst_prompts::boxesAreWideEnoughForTheirTitle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("update completed") << "message" << "Lumaq Revura" << "Update Completed!";
    QTest::newRow("in Italian") << "message" << "Lumaq Revura" << "Aggiornamento completato!";
    // With so short a text the contents ask for almost no width, so the box has to be widened for
    // its title.
    QTest::newRow("one letter") << "message" << "Lumaq Revura" << "!";
    QTest::newRow("question") << "question" << "Lumaq Revura" << "Continue?";
    QTest::newRow("choice") << "choose" << "Lumaq Revura" << "Restore?";
    // Here the title is far longer than the text, so a fixed minimum width fitted to the short
    // title would not do.
    QTest::newRow("long title") << "message"
                                << "Lumaq Revura - Restore of the whole site from its backup"
                                << "OK";
}

// The real box, shown: a title bar of the style as wide as the box (its icon, its three buttons)
// has room for the whole title in the title-bar font.
void tst_prompts::boxesAreWideEnoughForTheirTitle()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Both stay at -1 unless the poll has measured a box, which lets the check after the call tell
    // a missing box from a narrow one.
    int width = -1;
    int room = -1;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped first because qWait runs the event loop: a running timer would enter this
        // handler again while the box is still open.
        poll.stop();
        // Gives pending layout and resize events time to be handled, so the width read next is the
        // final one.
        QTest::qWait(100);
        width = box->width();
        QStyleOptionTitleBar bar;
        bar.initFrom(box);
        bar.text = title;
        bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        // initFrom has set the rectangle to that of the box itself; it is replaced by a strip as
        // wide as the box and as high as the style's title bar.
        bar.rect = QRect(0, 0, width, box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, box));
        // The style takes the icon and the buttons off the strip; what is left for the label is
        // the room for the title.
        room = box->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, box).width();
        // Ends the modal loop, so the blocked call below returns. Its answer is not used.
        box->reject();
    });
    poll.start(20);
    QTimer::singleShot(10000, &poll, &QTimer::stop); // bounded: a box that never shows fails below
    Prompts& p = Prompts::instance();
    if (kind == QLatin1String("message"))
        p.message(nullptr, Prompts::Icon::Information, title, text);
    else if (kind == QLatin1String("question"))
        p.question(nullptr, Prompts::Icon::Question, title, text);
    else
        p.choose(nullptr, Prompts::Icon::Question, title, text,
                 {QStringLiteral("Yes"), QStringLiteral("No")});
    QVERIFY2(width > 0, "the box did not show");
    // Measured in the font that Qt registers for title bars, which may differ from the box's own
    // font in size or weight.
    const int need = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title);
    QVERIFY2(need <= room, qPrintable(QStringLiteral("the title needs %1 px, a title bar of a box %2 px "
                                                     "wide has %3")
                                          .arg(need)
                                          .arg(width)
                                          .arg(room)));
}

// These tests open widgets and need a QApplication, which the guiless main would not create.
QTEST_MAIN(tst_prompts)
#include "tst_prompts.moc"
