#include "shelltestsupport.h"

#include "app/mainwindow.h"
#include "app/programentry.h"
#include "common/devicesimprocess.h"
#include "common/scriptedprompts.h"
#include "network/norvanetwork.h"
#include "platform/platformdelay.h"
#include "ui_mainwindow.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

// Closing the main window while the network thread works, against the device simulator on the
// loopback tier: the window closes at once, the program's own end (ProgramEntry::shutdown, what
// main() runs when the event loop ends) stops the procedure, releases the devices and joins every
// worker within a bound, and the devices keep a whole image.
class tst_programshutdown : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closingDuringDiscovery_data();
    void closingDuringDiscovery();
    void closingDuringImageWrite();
    void closingDuringDirectImageWrite_data();
    void closingDuringDirectImageWrite();
    void endWithoutClosingTheWindow();

private:
    bool startProgram(const QStringList& deviceFields);
    bool discover();
    // Closes the window and ends the program as main() does; false (with a message) when either
    // step went past its bound.
    void closeAndEnd(int closeBoundMs, int endBoundMs);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DeviceSimProcess> m_sim;
    std::unique_ptr<ShellTest::FixedCards> m_cards;
    std::unique_ptr<ShellTest::FakeArpCache> m_arp;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ProgramEntry> m_entry;
};

namespace {

// Closes the window from inside the GUI's answer to a blocking call of the network thread: the
// first progress dialog is shown while that thread waits for the GUI.
class CloseOnProgress : public QObject
{
public:
    explicit CloseOnProgress(MainWindow* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched) && !m_closed) {
            m_closed = true;
            QElapsedTimer clock;
            clock.start();
            m_window->close();
            closeMs = int(clock.elapsed());
        }
        return false;
    }
    int closeMs = -1;

private:
    MainWindow* m_window;
    bool m_closed = false;
};

} // namespace

void tst_programshutdown::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(ShellTest::prepareProgramFolder(m_dir->path()));
    PlatformDelay::setScale(0.1);
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_arp = std::make_unique<ShellTest::FakeArpCache>(true);
}

void tst_programshutdown::cleanup()
{
    m_entry.reset();
    m_sim.reset();
    m_prompts.reset();
    m_arp.reset();
    m_cards.reset();
    ShellTest::releaseProgramFolder();
    PlatformDelay::setScale(1.0);
    m_dir.reset();
}

bool tst_programshutdown::startProgram(const QStringList& deviceFields)
{
    m_sim = std::make_unique<DeviceSimProcess>();
    DeviceSimProcess::Options o;
    o.devices << DeviceSimProcess::device(QStringLiteral("8107"), 120, DeviceSimProcess::newAddress(),
                                          QStringList{QStringLiteral("mac=02:00:00:00:03:01")} + deviceFields);
    if (!m_sim->start(o)) {
        qWarning() << m_sim->errorString();
        return false;
    }
    m_entry = ShellTest::startOnLoopback(*m_sim, m_dir->path(), &m_cards);
    return m_entry != nullptr;
}

bool tst_programshutdown::discover()
{
    return ShellTest::discover(m_entry->mainWindow(), 1, 60000);
}

void tst_programshutdown::closeAndEnd(int closeBoundMs, int endBoundMs)
{
    MainWindow* w = m_entry->mainWindow();
    QPointer<QThread> networkThread = m_entry->objects().network->WorkerThread();
    QElapsedTimer clock;
    clock.start();
    if (w->isVisible())
        QVERIFY(w->close());
    const qint64 closeMs = clock.elapsed();
    QVERIFY2(closeMs < closeBoundMs, qPrintable(QString::number(closeMs)));
    clock.restart();
    QVERIFY2(m_entry->shutdown(), "a worker did not end");
    const qint64 endMs = clock.elapsed();
    QVERIFY2(endMs < endBoundMs, qPrintable(QString::number(endMs)));
    // Stopped, joined and deleted: the workers went with their threads.
    QVERIFY(networkThread.isNull());
    QVERIFY(!m_entry->objects().network);
    QVERIFY(!m_entry->objects().socket);
    QVERIFY(!m_entry->objects().timer);
    QVERIFY(!m_entry->objects().ftp);
}

void tst_programshutdown::closingDuringDiscovery_data()
{
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<bool>("insideBlockingCall");
    // The window closes while the network thread waits for the GUI (its first progress dialog).
    QTest::newRow("inside a blocking call") << QStringList() << true;
    // The window closes while the network thread waits for an answer the device keeps dropping.
    QTest::newRow("during a retry") << QStringList{QStringLiteral("fault=drop:527:4")} << false;
}

void tst_programshutdown::closingDuringDiscovery()
{
    QFETCH(QStringList, fault);
    QFETCH(bool, insideBlockingCall);
    QVERIFY(startProgram(fault));
    MainWindow* w = m_entry->mainWindow();
    CloseOnProgress closer(w);
    if (insideBlockingCall)
        qApp->installEventFilter(&closer);
    QTest::mouseClick(w->Form()->btnDiscoveryNorvaDevices, Qt::LeftButton);
    if (insideBlockingCall) {
        QTRY_VERIFY_WITH_TIMEOUT(closer.closeMs >= 0, 30000);
        qApp->removeEventFilter(&closer);
        QVERIFY2(closer.closeMs < 2000, qPrintable(QString::number(closer.closeMs)));
    } else {
        // The model request (527) is in its retries.
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestCount(0, 527) >= 1, 30000);
    }
    closeAndEnd(2000, 10000);
    // The devices joined by the discovery were released once; nothing was asked of them after.
    QCOMPARE(m_sim->requestCount(0, 523), 1);
    QVERIFY(m_sim->requestCount(0, 527) <= 2);
    QVERIFY(m_prompts->shown().isEmpty());
}

void tst_programshutdown::closingDuringImageWrite()
{
    // 560 answered late: the write of the whole image takes far longer than the bounds below.
    QVERIFY(startProgram({QStringLiteral("fault=delay:560:150")}));
    QVERIFY(discover());
    const QByteArray before = m_sim->image(0);
    QVERIFY(before.size() >= 32 * 1024);
    QByteArray changed = before;
    for (int i = 1024; i < changed.size() - 1024; i += 97)
        changed[i] = char(changed.at(i) ^ 0x5A);

    NorvaNetwork* network = m_entry->objects().network;
    auto result = std::make_shared<std::atomic<int>>(-1);
    QMetaObject::invokeMethod(
        network,
        [network, changed, result]() mutable {
            *result = network->WriteAllDeviceEEPROM(120, reinterpret_cast<unsigned char*>(changed.data()),
                                                    uint32_t(changed.size()), true, 1)
                          ? 1
                          : 0;
        },
        Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestCount(0, 560) >= 4, 30000);
    closeAndEnd(2000, 10000);

    QCOMPARE(result->load(), 0);
    // Never flushed: the device keeps the image it had, whole.
    QCOMPARE(m_sim->requestCount(0, 621), 0);
    QVERIFY(m_sim->image(0) == before);
    QCOMPARE(m_sim->requestCount(0, 523), 1);
}

void tst_programshutdown::closingDuringDirectImageWrite_data()
{
    QTest::addColumn<bool>("fallsSilent");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("endBoundMs");
    // Firmware without the virtual memory stores every block as it comes: the write goes on to its
    // last block, so the device never keeps half of each image.
    QTest::newRow("device answers") << false << true << 10000;
    // A device that stops answering holds the end back for a bounded time only.
    QTest::newRow("device falls silent") << true << false << 14000;
}

void tst_programshutdown::closingDuringDirectImageWrite()
{
    QFETCH(bool, fallsSilent);
    QFETCH(bool, written);
    QFETCH(int, endBoundMs);
    QVERIFY(startProgram({QStringLiteral("fault=novep"), QStringLiteral("fault=delay:560:50")}));
    QVERIFY(discover());
    NorvaNetwork* network = m_entry->objects().network;
    network->setWaitScale(0.1);
    const QByteArray before = m_sim->image(0);
    QVERIFY(before.size() >= 32 * 1024);
    QByteArray changed = before;
    for (int i = 1024; i < changed.size() - 1024; i += 97)
        changed[i] = char(changed.at(i) ^ 0x5A);

    auto result = std::make_shared<std::atomic<int>>(-1);
    QMetaObject::invokeMethod(
        network,
        [network, changed, result]() mutable {
            *result = network->WriteAllDeviceEEPROM(120, reinterpret_cast<unsigned char*>(changed.data()),
                                                    uint32_t(changed.size()), true, 1)
                          ? 1
                          : 0;
        },
        Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->requestCount(0, 560) >= 4, 30000);
    if (fallsSilent)
        QVERIFY(m_sim->command(QStringLiteral("fault 0 silent")).startsWith(QLatin1String("OK")));
    closeAndEnd(2000, endBoundMs);

    QCOMPARE(result->load(), written ? 1 : 0);
    QCOMPARE(m_sim->requestCount(0, 621), 0);
    const QByteArray after = m_sim->image(0);
    QCOMPARE(after.size(), before.size());
    if (written) {
        // The last 8 bytes (end of the factory area) are never stored.
        QVERIFY(after.left(after.size() - 8) == changed.left(changed.size() - 8));
        QCOMPARE(m_sim->requestCount(0, 523), 1);
    }
}

void tst_programshutdown::endWithoutClosingTheWindow()
{
    // The language switch ends the event loop without closing the window: the end is the same.
    QVERIFY(startProgram({}));
    QVERIFY(discover());
    QVERIFY(m_entry->objects().network->IsDevicesJoined());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_entry->shutdown());
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_sim->requestCount(0, 523), 1);
    QVERIFY(!m_entry->objects().network);
}

QTEST_MAIN(tst_programshutdown)
#include "tst_programshutdown.moc"
