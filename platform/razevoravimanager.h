#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

// What a calibration call reports when it fails. The underlying type is fixed, so that a code the
// outside library adds later is a valid value wherever it travels.
enum RazevoraviManager_ErrorEnum : int {
    RAZEVORAVI_ERROR__NO_ANSWER = 0,       // the device did not answer
    RAZEVORAVI_ERROR__DEVICE_BUSY = 1,     // the device is busy
    RAZEVORAVI_ERROR__CALL_8129_FAILED = 2 // calling the calibration bridge device 8129 failed
};
Q_DECLARE_METATYPE(RazevoraviManager_ErrorEnum)

// Calibration calls to the two-wire system behind an IP interface. The maker's library that makes
// these calls exists for Windows only; this class has the interface the calibration page uses and,
// on this platform, answers every call with "calling the 8129 failed". Its signals may come from
// any thread, so receivers connect with automatic connections.
class RazevoraviManager : public QObject
{
    Q_OBJECT

public:
    RazevoraviManager();
    ~RazevoraviManager() override;

    // True when the call was started; a failure of the call itself comes later through error().
    virtual bool start_apartment_calibration(const QString& localAddress, int localPort,
                                             const QString& deviceAddress, unsigned int devicePort,
                                             uint8_t phoneId, uint8_t blockId);
    virtual bool start_door_calibration(const QString& localAddress, int localPort,
                                        const QString& deviceAddress, unsigned int devicePort, uint8_t doorId);

    // Registers the types of the signals for queued connections; the constructor calls it.
    static void registerMetaTypes();

signals:
    void started();
    void stopped();
    void error(RazevoraviManager_ErrorEnum error);
    void value_received(uint16_t value);

public slots:
    virtual void stop_calibration();

private:
    bool refuseCall();
};

// Where the calibration page gets its component: the platform's manager by default; tests install
// a factory that returns a double. An empty function restores the default.
namespace RazevoraviFactory {
using Factory = std::function<RazevoraviManager*()>;
RazevoraviManager* create();
void setFactory(Factory factory);
} // namespace RazevoraviFactory
