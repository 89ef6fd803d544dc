/*
 * Both start methods end in refuseCall(), which returns false at once and leaves the error signal
 * to the event loop; create() chooses between an installed factory and this class.
 */
#include "razevoravimanager.h"

#include <QDebug>
#include <QMetaObject>

RazevoraviManager::RazevoraviManager()
{
    registerMetaTypes();
}

RazevoraviManager::~RazevoraviManager() = default;

void RazevoraviManager::registerMetaTypes()
{
    // Spelled as in the signal's signature, since a queued connection can look the type up by that
    // text.
    qRegisterMetaType<RazevoraviManager_ErrorEnum>("RazevoraviManager_ErrorEnum");
    qRegisterMetaType<uint16_t>("uint16_t");
}

bool RazevoraviManager::start_apartment_calibration(const QString&, int, const QString&, unsigned int, uint8_t,
                                                    uint8_t)
{
    return refuseCall();
}

bool RazevoraviManager::start_door_calibration(const QString&, int, const QString&, unsigned int, uint8_t)
{
    return refuseCall();
}

void RazevoraviManager::stop_calibration()
{
    // No call is ever running here.
}

// The signal needs a running event loop in this object's thread; destroying the object first drops
// it.
bool RazevoraviManager::refuseCall()
{
    qDebug() << "RazevoraviManager: calibration calls are not available on this platform";
    // Reported after the caller has handled the result, as a real call's failure would be.
    QMetaObject::invokeMethod(
        this, [this] { emit error(RAZEVORAVI_ERROR__CALL_8129_FAILED); }, Qt::QueuedConnection);
    return false;
}

namespace RazevoraviFactory {

namespace {
// Built on first use, so setFactory() works even during static initialisation.
Factory& installed()
{
    static Factory factory;
    return factory;
}
} // namespace

RazevoraviManager* create()
{
    if (installed())
        return installed()();
    // No parent is set, so deleting it falls to the caller.
    return new RazevoraviManager();
}

void setFactory(Factory factory)
{
    installed() = std::move(factory);
}

} // namespace RazevoraviFactory
