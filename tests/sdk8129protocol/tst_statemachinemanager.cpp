// The state-machine manager's thread: ticks, event offering, the listener, Add's lock, teardown.
#include "sdk8129testqueues.h"

#include "sdk8129protocol/isdk8129evtsqueue_pop.h"
#include "sdk8129protocol/isdk8129operationlist_push.h"
#include "sdk8129protocol/istatemachine.h"
#include "sdk8129protocol/istatemachinemanager__async.h"
#include "sdk8129protocol/sdk8129evt.h"
#include "sdk8129protocol/sdk8129requestout.h"
#include "sdk8129protocol/statemachinemanager.h"

#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// Every call of every machine and of the listener, in order.
class Journal
{
public:
    void add(const QString& line)
    {
        // The manager's thread writes lines while the test's thread polls them, so both sides take
        // the lock.
        QMutexLocker l(&lock);
        lines.append(line);
    }
    // Returns a snapshot, so indexes found in it stay valid while the manager's thread goes on
    // adding lines.
    QStringList all() const
    {
        QMutexLocker l(&lock);
        return lines;
    }
    // Matches whole lines, so a search for "a:evt:1" does not find "a:evt:10".
    bool has(const QString& line) const { return all().contains(line); }
    int count(const QString& line) const { return all().count(line); }

private:
    mutable QMutex lock;
    QStringList lines;
};

// Owns the events until they are popped; the destructor deletes those that never were.
class FakeEvts : public ISDK8129EvtsQueue_Pop
{
public:
    ~FakeEvts()
    {
        for (SDK8129Evt* e : qAsConst(evts))
            delete e;
    }
    // The timeout limits only the wait for the lock. An empty queue returns null at once rather
    // than waiting for an event, so null can mean either case. A popped event belongs to the
    // caller.
    SDK8129Evt* Pop(int timeoutMs) override
    {
        if (!lock.tryLock(timeoutMs))
            return nullptr;
        SDK8129Evt* e = evts.isEmpty() ? nullptr : evts.takeFirst();
        lock.unlock();
        return e;
    }
    // All at once, so that one cycle sees them together.
    void add(const QList<quint16>& timestamps)
    {
        QMutexLocker l(&lock);
        for (quint16 ts : timestamps) {
            auto* e = new SDK8129Evt;
            SDK8129EvtInit(e);
            e->type = SDK8129Evt_Notification;
            e->timestamp = ts;
            evts.append(e);
        }
    }
    // Falls as events are popped, so zero does not yet mean that the last one has been dealt with.
    int size()
    {
        QMutexLocker l(&lock);
        return evts.size();
    }

private:
    QMutex lock;
    QList<SDK8129Evt*> evts;
};

// Takes ownership of each operation and deletes it on the spot, keeping only a count. The count is
// atomic because the manager's thread raises it while the test reads it.
class FakeOperations : public ISDK8129OperationList_Push
{
public:
    bool Push(SDK8129Operation* operation, int) override
    {
        delete operation;
        ++pushed;
        return true;
    }
    std::atomic<int> pushed{0};
};

// The defaults of -1 can never match: ticks are counted from 1, and an event's timestamp is
// unsigned 16-bit, so it compares as 0 to 65535.
struct Behaviour
{
    int finishOnTick = -1;     // finish on this tick (1-based)
    int finishOnEvt = -1;      // finish on the event with this timestamp
    bool markHandled = false;  // mark every event handled
    int slowTickMs = 0;        // the first tick takes this long
    bool addFromTick = false;  // call Add on the manager from inside the first tick
    bool pushFromTick = false; // push an operation from the first tick
};

// Returning true from OnTick or OnEvt tells the manager that the machine has finished, and the
// manager then deletes it. The journal is held by reference and written even in the destructor, so
// it must outlive the manager.
class Machine : public IStateMachine
{
public:
    Machine(QString name, Journal& journal, Behaviour b = Behaviour())
        : name(std::move(name)), journal(journal), b(b)
    {
    }
    // This line is how the tests see a machine being deleted, since they may not touch the pointer
    // once the manager owns it.
    ~Machine() override { journal.add(name + QStringLiteral(":gone")); }
    bool OnTick(ISDK8129OperationList_Push* operations) override
    {
        ++ticks;
        journal.add(name + QStringLiteral(":tick"));
        if (ticks == 1 && b.slowTickMs > 0) {
            // Raised only during the sleep, so a test that sees it knows the loop is inside OnTick
            // at that moment.
            inSlowTick = true;
            QThread::msleep(static_cast<unsigned long>(b.slowTickMs));
            inSlowTick = false;
        }
        if (ticks == 1 && b.addFromTick && manager) {
            // The extra machine gets default behaviour and no manager, so it would not add another
            // one in turn. When refused it still belongs to this code, which deletes it.
            auto* extra = new Machine(QStringLiteral("extra"), journal);
            addResult = manager->Add(extra) ? 1 : 0;
            if (addResult == 0)
                delete extra;
        }
        if (ticks == 1 && b.pushFromTick) {
            QHostAddress peer(QStringLiteral("127.0.0.9"));
            operations->Push(new SDK8129RequestOut(&peer, 1, 1, SDK8129Cmd_GetEndpointList, nullptr), 10);
        }
        // With finishOnTick at 1, the first call has already raised ticks to 1 and returns true,
        // so there is no second tick.
        return ticks == b.finishOnTick;
    }
    // Handling and finishing are independent. A machine may finish on an event without marking it,
    // and the event then still goes to the listener.
    bool OnEvt(SDK8129Evt* evt, ISDK8129OperationList_Push*) override
    {
        journal.add(name + QStringLiteral(":evt:") + QString::number(evt->timestamp));
        if (b.markHandled)
            evt->handled = 1;
        return evt->timestamp == b.finishOnEvt;
    }

    QString name;
    Journal& journal;
    Behaviour b;
    int ticks = 0;
    StateMachineManager* manager = nullptr;
    // Static, so the test can read these two after the manager has deleted the machine. For
    // addResult, -1 means that no Add was tried, 0 refused and 1 accepted.
    static std::atomic<bool> inSlowTick;
    static std::atomic<int> addResult;
};
std::atomic<bool> Machine::inSlowTick{false};
std::atomic<int> Machine::addResult{-1};

// Called in the manager's thread, hence the atomic flags that the test sets or reads. It does not
// delete the event.
class Listener : public IStateMachineManager__Async
{
public:
    explicit Listener(Journal& journal) : journal(journal) {}
    void OnUnhandledEvt(SDK8129Evt* evt, ISDK8129OperationList_Push*) override
    {
        journal.add(QStringLiteral("listener:") + QString::number(evt->timestamp));
        // The exchange lets only the first event add a machine. The manager is tested first, so
        // the flag is not used up while no manager is set.
        if (manager && addOnce.exchange(false))
            addedFromListener = manager->Add(new Machine(QStringLiteral("late"), journal));
    }
    Journal& journal;
    StateMachineManager* manager = nullptr;
    std::atomic<bool> addOnce{false};
    std::atomic<bool> addedFromListener{false};
};
} // namespace

class TestStateMachineManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void eventsGoToListenerWithoutMachines();
    void eventsReleasedWithoutListener();
    void handledEventsDrainedInOneCycle();
    void firstFinisherTakesTheEvent();
    void finishingMachineStillForwardsUnhandledEvent();
    void finishOnFirstTick();
    void addFromInsideTickFails();
    void addWhileLoopHoldsLockFails();
    void listenerMayAdd();
    void callbacksCanPushOperations();
    void destroyedWithMachinesRegistered();
};

void TestStateMachineManager::init()
{
    // Static values outlive a single test, so they are reset before each one.
    Machine::inSlowTick = false;
    Machine::addResult = -1;
}

void TestStateMachineManager::eventsGoToListenerWithoutMachines()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    Listener listener(j);
    // Declared last, so it is destroyed first and its loop ends while the journal, queues and
    // listener it uses still exist. The other tests keep the same order.
    StateMachineManager m(&evts, &ops, &listener);
    evts.add({1, 2, 3});
    // Events are delivered in order, so seeing the third means the first two are already in the
    // journal and the whole of it can be compared.
    QVERIFY(waitUntil([&] { return j.has(QStringLiteral("listener:3")); }));
    QCOMPARE(j.all(), (QStringList{"listener:1", "listener:2", "listener:3"}));
}

void TestStateMachineManager::eventsReleasedWithoutListener()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    StateMachineManager m(&evts, &ops, nullptr);
    evts.add({1, 2, 3, 4});
    QVERIFY(waitUntil([&] { return evts.size() == 0; })); // one per cycle; ASan checks they are freed
}

void TestStateMachineManager::handledEventsDrainedInOneCycle()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    Listener listener(j);
    StateMachineManager m(&evts, &ops, &listener);
    Behaviour b;
    b.markHandled = true;
    QVERIFY(m.Add(new Machine(QStringLiteral("a"), j, b)));
    QVERIFY(waitUntil([&] { return j.count(QStringLiteral("a:tick")) >= 2; }));
    evts.add({1, 2, 3});
    QVERIFY(waitUntil([&] { return j.has(QStringLiteral("a:evt:3")); }));
    // A tick after the last event shows that the loop has moved on, so the journal is not read in
    // the middle of the events.
    QVERIFY(waitUntil(
        [&] { return j.all().lastIndexOf(QStringLiteral("a:tick")) > j.all().indexOf("a:evt:3"); }));
    const QStringList all = j.all();
    // If each event took its own cycle, the journal would read a:evt:1, a:tick, a:evt:2, and the
    // three lines taken from here would not match.
    const int first = all.indexOf(QStringLiteral("a:evt:1"));
    QCOMPARE(all.mid(first, 3), (QStringList{"a:evt:1", "a:evt:2", "a:evt:3"})); // no tick between them
    for (const QString& line : all)
        QVERIFY(!line.startsWith(QStringLiteral("listener")));
}

void TestStateMachineManager::firstFinisherTakesTheEvent()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    Listener listener(j);
    StateMachineManager m(&evts, &ops, &listener);
    Behaviour b;
    b.finishOnEvt = 7;
    b.markHandled = true;
    QVERIFY(m.Add(new Machine(QStringLiteral("a"), j, b)));
    QVERIFY(m.Add(new Machine(QStringLiteral("b"), j, b)));
    // Added after both machines are registered, so that b is there to be offered the event if a
    // did not take it.
    evts.add({7});
    QVERIFY(waitUntil([&] { return j.has(QStringLiteral("a:gone")); }));
    // Once a is gone its tick count stands still, while b goes on. If a stopped at 4, b must reach
    // 6, so b has had later cycles in which a wrongly offered event would have shown.
    QVERIFY(waitUntil(
        [&] { return j.count(QStringLiteral("b:tick")) >= j.count(QStringLiteral("a:tick")) + 2; }));
    QVERIFY(!j.has(QStringLiteral("b:evt:7")));
    QVERIFY(!j.has(QStringLiteral("b:gone")));
    QVERIFY(!j.has(QStringLiteral("listener:7")));
}

void TestStateMachineManager::finishingMachineStillForwardsUnhandledEvent()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    Listener listener(j);
    StateMachineManager m(&evts, &ops, &listener);
    Behaviour b;
    b.finishOnEvt = 5;
    QVERIFY(m.Add(new Machine(QStringLiteral("a"), j, b)));
    evts.add({5});
    QVERIFY(waitUntil([&] { return j.has(QStringLiteral("listener:5")); }));
    // Not waited for, so this also checks the order: the finished machine is deleted before the
    // listener gets the event.
    QVERIFY(j.has(QStringLiteral("a:gone")));
}

void TestStateMachineManager::finishOnFirstTick()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    StateMachineManager m(&evts, &ops, nullptr);
    Behaviour b;
    b.finishOnTick = 1;
    QVERIFY(m.Add(new Machine(QStringLiteral("a"), j, b)));
    QVERIFY(waitUntil([&] { return j.has(QStringLiteral("a:gone")); }));
    // Leaves time for a further tick to show up if the machine were still registered.
    QTest::qWait(50);
    QCOMPARE(j.count(QStringLiteral("a:tick")), 1);
}

void TestStateMachineManager::addFromInsideTickFails()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    StateMachineManager m(&evts, &ops, nullptr);
    Behaviour b;
    b.addFromTick = true;
    auto* machine = new Machine(QStringLiteral("a"), j, b);
    // Set before Add, because the first tick can run in the manager's thread as soon as the
    // machine is registered.
    machine->manager = &m;
    QVERIFY(m.Add(machine));
    QVERIFY(waitUntil([&] { return Machine::addResult.load() != -1; }));
    QCOMPARE(Machine::addResult.load(), 0); // the lock is held around OnTick
    // The refused machine is deleted after the result is stored: wait for it, do not race it.
    QVERIFY(waitUntil([&] { return j.has(QStringLiteral("extra:gone")); }));
    QVERIFY(!j.has(QStringLiteral("extra:tick")));
}

void TestStateMachineManager::addWhileLoopHoldsLockFails()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    StateMachineManager m(&evts, &ops, nullptr);
    Behaviour b;
    // Long enough for Add to start and give up while the tick is still sleeping with the lock
    // held.
    b.slowTickMs = 3000;
    QVERIFY(m.Add(new Machine(QStringLiteral("slow"), j, b)));
    QVERIFY(waitUntil([&] { return Machine::inSlowTick.load(); }));
    // Kept in a unique_ptr because a refused machine stays with the caller; it is released only
    // for the Add that is expected to succeed.
    auto other = std::make_unique<Machine>(QStringLiteral("other"), j);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m.Add(other.get()));
    // Shows that Add waits for the lock for a while before giving up, rather than failing at the
    // first try.
    QVERIFY(clock.elapsed() >= 90);
    QVERIFY(waitUntil([&] { return !Machine::inSlowTick.load(); }));
    QVERIFY(m.Add(other.release()));
}

void TestStateMachineManager::listenerMayAdd()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    Listener listener(j);
    listener.addOnce = true;
    StateMachineManager m(&evts, &ops, &listener);
    // The manager needs the listener in its constructor, so this link is made afterwards, but
    // before the event that triggers the callback is added.
    listener.manager = &m;
    evts.add({1});
    QVERIFY(waitUntil([&] { return j.has(QStringLiteral("late:tick")); }));
    // Unlike OnTick, the listener is called without the lock held, so Add succeeds from inside it
    // in the same thread.
    QVERIFY(listener.addedFromListener.load());
}

void TestStateMachineManager::callbacksCanPushOperations()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    StateMachineManager m(&evts, &ops, nullptr);
    Behaviour b;
    b.pushFromTick = true;
    QVERIFY(m.Add(new Machine(QStringLiteral("a"), j, b)));
    // Only the first tick pushes, so the count stays at 1 however many ticks follow.
    QVERIFY(waitUntil([&] { return ops.pushed.load() == 1; }));
}

void TestStateMachineManager::destroyedWithMachinesRegistered()
{
    Journal j;
    FakeEvts evts;
    FakeOperations ops;
    {
        // The inner scope destroys the manager while the journal is still there to be read.
        StateMachineManager m(&evts, &ops, nullptr);
        QVERIFY(m.Add(new Machine(QStringLiteral("a"), j)));
        QVERIFY(m.Add(new Machine(QStringLiteral("b"), j)));
        // b was added last, so its first tick shows that the loop is running with both machines
        // registered.
        QVERIFY(waitUntil([&] { return j.has(QStringLiteral("b:tick")); }));
    }
    // Checked without waiting: the manager's destructor returns only after the machines are
    // deleted.
    QVERIFY(j.has(QStringLiteral("a:gone")));
    QVERIFY(j.has(QStringLiteral("b:gone")));
    const int ticks = j.count(QStringLiteral("a:tick"));
    QTest::qWait(50);
    QCOMPARE(j.count(QStringLiteral("a:tick")), ticks); // the loop has ended
}

QTEST_GUILESS_MAIN(TestStateMachineManager)
#include "tst_statemachinemanager.moc"
