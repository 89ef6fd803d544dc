// Debian's Qt is not built with ThreadSanitizer: its mutexes lock with futexes that the sanitizer
// cannot see, so every access guarded by a QMutex would be reported as a race. The executables of the
// sanitizer build define the Qt entry points our code calls (they take precedence over the library's
// own), tell the sanitizer what happens, and call Qt's implementation.
//
// Covered: QMutex::lock, tryLock and unlock (QMutexLocker goes through them), QWaitCondition::wait
// (which unlocks and relocks the mutex inside Qt), the end of a QThread seen by wait(), isRunning()
// and isFinished() in another thread, and the hand-over of queued and blocking signal
// calls (QMetaObject::activate and invokeMethodImpl in the sender; QObject::event, QWidget::event and QMainWindow::event
// in the receiver, the handlers our classes inherit, and Qt's notification callback for its own).
// A functor or member function posted with invokeMethod or QTimer::singleShot is handed over on its
// own as well: released once built, acquired where it runs, whatever event brings it there; a call
// invoked by name is handed over like a signal. What stays invisible happens inside Qt alone and is
// suppressed in tsan.supp.
#include <QDeadlineTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWaitCondition>
#include <QWidget>

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/tsan_interface.h>

namespace {

template <typename Function> Function qtOwn(const char* symbol)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

// Qt's libraries lock their own mutexes through the same entry points. Those locks still order
// memory, but they are told to the sanitizer as try-locks, which take no part in its lock-order
// graph: the order in which Qt nests its own locks is Qt's, and the sanitizer cannot see the locks
// Qt's core takes inside itself, so a cycle among them is not one it could judge.
unsigned lockFlagsFor(void* caller)
{
    thread_local const void* lastModule = nullptr;
    thread_local bool lastIsQt = false;
    dl_find_object found;
    if (_dl_find_object(caller, &found) != 0)
        return 0;
    if (found.dlfo_link_map != lastModule) {
        lastModule = found.dlfo_link_map;
        const char* name = found.dlfo_link_map->l_name;
        lastIsQt = name && (std::strstr(name, "/libQt5") || std::strstr(name, "/qt5/plugins/"));
    }
    return lastIsQt ? __tsan_mutex_try_lock : 0;
}

void annotateLocked(void* mutex, unsigned flags)
{
    __tsan_mutex_pre_lock(mutex, flags);
    __tsan_mutex_post_lock(mutex, flags, 0);
}

void annotateUnlocked(void* mutex)
{
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
}

// One point of hand-over for signal calls across threads: an emission releases it, a delivered call
// acquires it, and the end of a delivered call releases it for the emitter that waits for the result.
char g_signalHandOver;

// Calls delivered to Qt's own classes (an event loop told to quit) do not pass our event() handlers:
// Qt's notification callback, run before every delivery in every thread, acquires for them.
bool acquireBeforeDelivery(void** data)
{
    const auto* e = static_cast<const QEvent*>(data[1]);
    if (e && e->type() == QEvent::MetaCall)
        __tsan_acquire(&g_signalHandOver);
    return false;
}
const bool g_deliveryCallback = QInternal::registerCallback(QInternal::EventNotifyCallback, acquireBeforeDelivery);

// A posted functor (or member function) wrapped by its poster: the wrapper's own address is the
// hand-over of that one call, released once the functor is built and acquired where it runs; the end
// of the call releases it again for a poster that waits for the result, and for whichever thread drops
// the last reference and deletes the functor.
class HandOverSlot final : public QtPrivate::QSlotObjectBase
{
public:
    explicit HandOverSlot(QtPrivate::QSlotObjectBase* posted) : QSlotObjectBase(&impl), m_posted(posted)
    {
        __tsan_release(this);
    }

private:
    static void impl(int which, QSlotObjectBase* base, QObject* receiver, void** args, bool* ret)
    {
        auto* self = static_cast<HandOverSlot*>(base);
        switch (which) {
        case Destroy:
            __tsan_acquire(self);
            self->m_posted->destroyIfLastRef();
            delete self;
            break;
        case Call:
            __tsan_acquire(self);
            self->m_posted->call(receiver, args);
            __tsan_release(self);
            break;
        case Compare:
            *ret = self->m_posted->compare(args);
            break;
        }
    }

    QtPrivate::QSlotObjectBase* const m_posted;
};

} // namespace

// Referenced by the link of every executable of the build, so that the linker takes this file from
// its archive even where nothing else of it is called by name (Qt's entry points are found in Qt first).
extern "C" void lumaqTsanQtAnnotations();
extern "C" void lumaqTsanQtAnnotations() {}

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto own = qtOwn<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
    const unsigned flags = lockFlagsFor(__builtin_return_address(0));
    __tsan_mutex_pre_lock(this, flags);
    own(this);
    __tsan_mutex_post_lock(this, flags, 0);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto own = qtOwn<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
    __tsan_mutex_pre_lock(this, __tsan_mutex_try_lock);
    const bool locked = own(this, timeout);
    __tsan_mutex_post_lock(this, __tsan_mutex_try_lock | (locked ? 0 : __tsan_mutex_try_lock_failed), 0);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto own = qtOwn<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
    __tsan_mutex_pre_unlock(this, 0);
    own(this);
    __tsan_mutex_post_unlock(this, 0);
}

bool QWaitCondition::wait(QMutex* lockedMutex, QDeadlineTimer deadline)
{
    static const auto own =
        qtOwn<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    annotateUnlocked(lockedMutex);
    const bool woken = own(this, lockedMutex, deadline);
    annotateLocked(lockedMutex, lockFlagsFor(__builtin_return_address(0)));
    return woken;
}

bool QWaitCondition::wait(QMutex* lockedMutex, unsigned long time)
{
    static const auto own = qtOwn<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    annotateUnlocked(lockedMutex);
    const bool woken = own(this, lockedMutex, time);
    annotateLocked(lockedMutex, lockFlagsFor(__builtin_return_address(0)));
    return woken;
}

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* ret)
{
    static const auto own = qtOwn<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    auto* handOver = new HandOverSlot(slot);
    // Held until the call returns here: a blocking call's result is acquired from it.
    handOver->ref();
    __tsan_release(&g_signalHandOver);
    const bool invoked = own(object, handOver, type, ret);
    __tsan_acquire(handOver);
    handOver->destroyIfLastRef();
    __tsan_acquire(&g_signalHandOver);
    return invoked;
}

bool QMetaObject::invokeMethod(QObject* object, const char* member, Qt::ConnectionType type,
                               QGenericReturnArgument ret, QGenericArgument val0, QGenericArgument val1,
                               QGenericArgument val2, QGenericArgument val3, QGenericArgument val4,
                               QGenericArgument val5, QGenericArgument val6, QGenericArgument val7,
                               QGenericArgument val8, QGenericArgument val9)
{
    using Arg = QGenericArgument;
    static const auto own = qtOwn<bool (*)(QObject*, const char*, Qt::ConnectionType, QGenericReturnArgument, Arg,
                                           Arg, Arg, Arg, Arg, Arg, Arg, Arg, Arg, Arg)>(
        "_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22QGenericReturnArgument16QGenericArgument"
        "S7_S7_S7_S7_S7_S7_S7_S7_S7_");
    __tsan_release(&g_signalHandOver);
    const bool invoked = own(object, member, type, ret, val0, val1, val2, val3, val4, val5, val6, val7, val8, val9);
    __tsan_acquire(&g_signalHandOver);
    return invoked;
}

// The timer's slot runs on a timer event in the receiver's thread (or, without delay, is invoked from
// inside Qt): the functor carries its own hand-over.
void QTimer::singleShotImpl(int msec, Qt::TimerType timerType, const QObject* receiver,
                            QtPrivate::QSlotObjectBase* slotObj)
{
    static const auto own = qtOwn<void (*)(int, Qt::TimerType, const QObject*, QtPrivate::QSlotObjectBase*)>(
        "_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObjectBaseE");
    own(msec, timerType, receiver, new HandOverSlot(slotObj));
}

void QMetaObject::activate(QObject* sender, const QMetaObject* metaObject, int localSignalIndex, void** argv)
{
    static const auto own = qtOwn<void (*)(QObject*, const QMetaObject*, int, void**)>(
        "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    __tsan_release(&g_signalHandOver);
    own(sender, metaObject, localSignalIndex, argv);
    __tsan_acquire(&g_signalHandOver);
}

namespace {
// A delivered signal call: acquired before the slot runs, released once it has returned.
template <typename Receiver> bool deliver(Receiver* receiver, QEvent* e, const char* symbol)
{
    const auto own = qtOwn<bool (*)(Receiver*, QEvent*)>(symbol);
    const bool call = e->type() == QEvent::MetaCall;
    if (call)
        __tsan_acquire(&g_signalHandOver);
    const bool handled = own(receiver, e);
    if (call)
        __tsan_release(&g_signalHandOver);
    return handled;
}
} // namespace

bool QObject::event(QEvent* e)
{
    return deliver(this, e, "_ZN7QObject5eventEP6QEvent");
}

bool QWidget::event(QEvent* e)
{
    return deliver(this, e, "_ZN7QWidget5eventEP6QEvent");
}

bool QMainWindow::event(QEvent* e)
{
    return deliver(this, e, "_ZN11QMainWindow5eventEP6QEvent");
}

// A thread's end: released by a direct slot on finished(), which runs in the ending thread after
// run() and before Qt marks the thread finished and wakes its waiters; acquired by whoever sees the
// end through wait(), isRunning() or isFinished().
void QThread::start(Priority priority)
{
    static const auto own = qtOwn<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
    static const char* const watched = "lumaqTsanEndWatched";
    if (!property(watched).toBool()) {
        setProperty(watched, true);
        connect(this, &QThread::finished, this, [this] { __tsan_release(this); }, Qt::DirectConnection);
    }
    own(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto own = qtOwn<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = own(this, deadline);
    if (ended)
        __tsan_acquire(this);
    return ended;
}

bool QThread::wait(unsigned long time)
{
    static const auto own = qtOwn<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
    const bool ended = own(this, time);
    if (ended)
        __tsan_acquire(this);
    return ended;
}

bool QThread::isRunning() const
{
    static const auto own = qtOwn<bool (*)(const QThread*)>("_ZNK7QThread9isRunningEv");
    const bool running = own(this);
    if (!running)
        __tsan_acquire(const_cast<QThread*>(this));
    return running;
}

bool QThread::isFinished() const
{
    static const auto own = qtOwn<bool (*)(const QThread*)>("_ZNK7QThread10isFinishedEv");
    const bool finished = own(this);
    if (finished)
        __tsan_acquire(const_cast<QThread*>(this));
    return finished;
}
