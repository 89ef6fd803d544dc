#pragma once

#include <QDateTime>
#include <QDialog>

namespace Ui {
class form_change_global_params;
}
class NorvaDevices;

// The site-wide calling (conversation) and ringing maximum times, and the devices' date and time.
// It opens once the network manager has read the current values from a device, hands the chosen
// values back by signal and waits, disabled, until the network manager reports the update done.
class form_change_global_params : public QDialog
{
    Q_OBJECT

public:
    explicit form_change_global_params(QWidget* parent);
    ~form_change_global_params() override;

    void setNorvaDeviceList(NorvaDevices* devices);
    // The values the dialog will send (seconds).
    unsigned short callingMaxTime() const { return m_callingMaxTime; }
    unsigned short ringingMaxTime() const { return m_ringingMaxTime; }
    Ui::form_change_global_params* Form() const { return ui; }

signals:
    void UpdateDevicesGlobalParams(unsigned short CallingMaxTime, unsigned short RingingMaxTime,
                                   QDateTime DateTime, bool bDateAndTimeOnly);

public slots:
    void OnShow_GlobalParamsForm();
    void OnGlobalParamsUpdated(bool bDateAndTimeOnly);
    void closeEvent(QCloseEvent* event) override;
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void on_btnApplyGlobalParams_clicked();
    void on_chkUseThisPcDateAndTime_clicked();
    void on_btnUpdateDevicesTimeAndDate_clicked();

private:
    QDateTime dateAndTimeToSend() const;

    Ui::form_change_global_params* ui;
    QWidget* m_parent;
    NorvaDevices* m_devices = nullptr;
    unsigned short m_ringingMaxTime = 0;
    unsigned short m_callingMaxTime = 0;
};
