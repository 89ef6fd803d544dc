#pragma once

#include "platform/razevoravimanager.h"

#include <QHostAddress>
#include <QWidget>

#include <cstdint>

namespace Ui {
class widget_8128_calibration;
}
class Config8129CalibrationPage;
class QLineEditTZ8130BlockId;
class QLineEditTZ8130DoorId;
class QLineEditTZ8130PhoneId;

// "CALIBRATION" page of the IP interface 8128: starts audio calibration calls to a two-wire phone
// ("BUS OUT", phone and block ID) or door ("BUS IN", door ID) through the calibration component,
// whose call window shows the echo amplitude while the call runs. Hidden until the installer
// reveals it on the two-wire page.
class widget_8128_calibration : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LocalCalibrationPort = 40000;

    explicit widget_8128_calibration(QWidget* parent = nullptr);
    ~widget_8128_calibration() override;

    void SetLocalIpAddress(const QString& address);
    void SetDeviceIpAddress(const QString& address);
    void SetSDK8129ProtocolPort(uint16_t port);

public slots:
    void OnCalibApt();
    void OnCalibDoor();
    void on_stop();
    void on_error(RazevoraviManager_ErrorEnum error);
    void OnPhoneChanged();
    void OnDoorChanged();

private:
    Ui::widget_8128_calibration* ui;
    RazevoraviManager* m_component = nullptr;
    Config8129CalibrationPage* m_callWindow = nullptr;
    QLineEditTZ8130DoorId* m_doorId = nullptr;
    QLineEditTZ8130PhoneId* m_phoneId = nullptr;
    QLineEditTZ8130BlockId* m_blockId = nullptr;
    QHostAddress m_localAddress;
    QHostAddress m_deviceAddress;
    unsigned int m_devicePort = 0;
    bool m_callRunning = false;
};
