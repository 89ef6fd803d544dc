#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "fwupdater/norvafirmwareupdater.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/singleinstanceguard.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The boxes shown at start, as the program shows them (real boxes, closed with a click on OK): each
// opens over the main window, its parent, which the start puts in the middle of the screen with the
// cursor before anything is shown; the "already running" box, shown before the window is, so opens
// in the middle of that screen. The offscreen screen is given twice its logical size
// (QT_SCALE_FACTOR=0.5, see main()) so that the main window fits in it and a box at the screen's upper
// left cannot pass for one in its middle.
class tst_startboxes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void overTheMainWindow_data();
    void overTheMainWindow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ShellTest::FakeArpCache> m_arp;
};

namespace {

struct SeenBox
{
    QString text;
    QRect geometry;
    QPointer<QWidget> parent;
};

// Finds every message box shown, notes it, and presses its OK button with the mouse.
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxCloser::look);
        m_timer.start(20);
    }
    QList<SeenBox> seen() const { return m_seen; }

private:
    void look()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible() || m_closing.contains(box))
                continue;
            m_seen << SeenBox{box->text(), box->geometry(), box->parentWidget()};
            m_closing << box;
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->reject();
        }
    }

    QTimer m_timer;
    QList<SeenBox> m_seen;
    QList<QPointer<QMessageBox>> m_closing;
};

// How far apart the middles of two rectangles are, the larger of the two axes.
int apart(const QRect& a, const QRect& b)
{
    const QPoint d = a.center() - b.center();
    return qMax(qAbs(d.x()), qAbs(d.y()));
}

} // namespace

void tst_startboxes::init()
{
    Prompts::setInstance(nullptr); // the real boxes
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(ShellTest::prepareStartFolders(m_dir->path()));
    m_cards = std::make_unique<ShellTest::FixedCards>(
        QVector<NetworkCardInfo>{ShellTest::card(QStringLiteral("eth0"), QStringLiteral("127.0.0.5"))});
    m_arp = std::make_unique<ShellTest::FakeArpCache>(true);
    QFile::remove(ProgramFolder::filePath(QStringLiteral("Settings.ini")));
}

void tst_startboxes::cleanup()
{
    QFile::remove(ProgramFolder::filePath(QStringLiteral("Settings.ini")));
    m_arp.reset();
    m_cards.reset();
    ShellTest::releaseProgramFolder();
    m_dir.reset();
}

void tst_startboxes::overTheMainWindow_data()
{
    // The box, the command line after the program's path (a backup file: the start-up choice opens
    // first and the main window waits, hidden), the box's first words, and whether the main window is
    // on screen under it.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mainShown");
    const QStringList backup{QStringLiteral("/home/site/plant.sbk")};
    QTest::newRow("already running") << "running" << QStringList() << "The Lumaq Revura is already running!"
                                     << false;
    QTest::newRow("the lock refused")
        << "refused" << QStringList() << "The Lumaq Revura does not start: it cannot make sure" << false;
    QTest::newRow("a spoiled settings file")
        << "spoiled" << QStringList() << "{settings} holds lines" << true;
    QTest::newRow("a spoiled settings file, the start-up choice open")
        << "spoiled" << backup << "{settings} holds lines" << false;
    QTest::newRow("the last run's release")
        << "release" << QStringList() << "8107 was left in bootloader mode" << true;
    QTest::newRow("the last run's release, the start-up choice open")
        << "release" << backup << "8107 was left in bootloader mode" << false;
    // A program folder in /tmp: the firmware library's run-state record cannot count there.
    QTest::newRow("a program folder where the run-state record cannot count")
        << "runstate" << QStringList() << "The program keeps its record of the devices" << true;
    QTest::newRow("a program folder where the run-state record cannot count, the start-up choice open")
        << "runstate" << backup << "The program keeps its record of the devices" << false;
}

void tst_startboxes::overTheMainWindow()
{
    QFETCH(QString, box);
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    QFETCH(bool, mainShown);
    const QString lockFolder = m_dir->filePath(QStringLiteral("lock"));
    const QByteArray programDir = qgetenv("LUMAQ_PROGRAM_DIR");
    auto restore = qScopeGuard([&programDir] { qputenv("LUMAQ_PROGRAM_DIR", programDir); });
    if (box == QLatin1String("runstate"))
        qputenv("LUMAQ_PROGRAM_DIR", QFile::encodeName(m_dir->filePath(QStringLiteral("program"))));
    std::unique_ptr<SingleInstanceGuard> other;
    if (box == QLatin1String("running")) {
        other =
            std::make_unique<SingleInstanceGuard>(QString::fromLatin1(ProgramEntry::InstanceKey), lockFolder);
        QVERIFY(other->tryAcquire());
    } else if (box == QLatin1String("refused")) {
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere")),
                            lockFolder + QStringLiteral("/NorvaLumaqWizard.lock")));
    } else if (box == QLatin1String("spoiled")) {
        QFile f(ProgramFolder::filePath(QStringLiteral("Settings.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("just one line of text\n");
    }
    text.replace(QStringLiteral("{settings}"),
                 QDir::toNativeSeparators(ProgramFolder::filePath(QStringLiteral("Settings.ini"))));

    ProgramEntry::Options options;
    options.instanceLockFolder = lockFolder;
    options.quitApplication = [] {};
    options.launchDetached = [](const QString&, const QStringList&) { return true; };
    auto entry = std::make_unique<ProgramEntry>(options);
    BoxCloser closer;
    const std::optional<int> status = entry->start(QStringList{QStringLiteral("lumaq-revura")} + arguments);
    QCOMPARE(status.has_value(), box == QLatin1String("running") || box == QLatin1String("refused"));
    if (box == QLatin1String("release"))
        emit entry->firmwareUpdater()->LastRunReport(
            QStringLiteral("8107 was left in bootloader mode by the program's last run: released"));
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen().size(), 1, 10000);
    const SeenBox seen = closer.seen().first();
    QVERIFY2(seen.text.startsWith(text), qPrintable(seen.text));

    MainWindow* window = entry->mainWindow();
    QCOMPARE(seen.parent.data(), static_cast<QWidget*>(window));
    QCOMPARE(window->isVisible(), mainShown);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.width() > window->width() && screen.height() > window->height(),
             "the screen is too small to tell its middle from its upper left");
    // The window in the middle of the screen, the box in the middle of the window (a frame's width
    // apart at most).
    QVERIFY2(apart(window->geometry(), screen) <= 8,
             qPrintable(QStringLiteral("the main window at %1,%2 %3x%4 on a screen of %5x%6")
                            .arg(window->x())
                            .arg(window->y())
                            .arg(window->width())
                            .arg(window->height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QVERIFY2(apart(seen.geometry, window->geometry()) <= 8,
             qPrintable(QStringLiteral("the box at %1,%2 %3x%4 over the main window at %5,%6 %7x%8")
                            .arg(seen.geometry.x())
                            .arg(seen.geometry.y())
                            .arg(seen.geometry.width())
                            .arg(seen.geometry.height())
                            .arg(window->x())
                            .arg(window->y())
                            .arg(window->width())
                            .arg(window->height())));
    entry.reset();
}

int main(int argc, char* argv[])
{
    // A logical screen of 1600 x 1200 on the offscreen platform's 800 x 600.
    qputenv("QT_SCALE_FACTOR", "0.5");
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);
    tst_startboxes t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_startboxes.moc"
