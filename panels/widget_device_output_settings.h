#pragma once

#include "devicetextinput.h"

#include "common/address_book_device_info_typedef.h"

#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_device_output_settings;
}
class ComboField;
class FirmwareGates;
class NorvaDevices;
class QTimer;
class eeprom__section_output_settings;

// The page of one relay output of an intercom or the I/O module: mode (timed, latch, pulses),
// closing time or pulse length, number of pulses, name, remotization (another device's relay
// activated together with this one) and a test button.
class widget_device_output_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NameMaxLength = 31;
    static constexpr int MaxSeconds = 180;
    static constexpr int MaxPulses = 15;
    static constexpr int LatchLockMs = 200;

    explicit widget_device_output_settings(QWidget* parent = nullptr);
    ~widget_device_output_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset, bool offline, NorvaDevices* devices, uint32_t outputNumber);

signals:
    void EepromSection__OutputParametersChanged(bool changed, bool valid);
    void TrigOutput(uint32_t outputNumber);
    void OutputNameChanged();

public slots:
    void OnRadioButton_Clicked();
    void OnCheckBoxParameter_Changed(bool checked);
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void OnTextBoxParameter_TextEdited(QString text);
    void OnTimer1Elapsed();
    void on_btnTrigOutput_clicked();
    void on_cmbRemotizeOutput_SelectDevice_currentIndexChanged(int index);

private:
    void showMode(int mode);
    void showRemotization(bool show);
    void writeRemoteTarget();
    void CheckParametersChanged();

    Ui::widget_device_output_settings* ui;
    std::unique_ptr<eeprom__section_output_settings> m_local;
    std::unique_ptr<eeprom__section_output_settings> m_device;
    QTimer* m_trigTimer = nullptr;
    bool m_remotizationAvailable = false;
    bool m_pulsesAvailable = false;
    bool m_nameInvalid = false;
    bool m_offline = false;
    bool m_unsaved = false;
    uint32_t m_outputNumber = 0;
    QVector<address_book_device_info_typedef> m_candidates;
    DeviceTextInput m_name;
    ComboField* m_closingTime = nullptr;
    ComboField* m_pulseLength = nullptr;
    ComboField* m_pulses = nullptr;
    ComboField* m_remoteOutput = nullptr;
    FirmwareGates* m_gates = nullptr;
};
