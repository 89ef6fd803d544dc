#pragma once

#include "common/address_book_device_info_typedef.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class ComboField;
class FirmwareGates;
class NorvaDevices;
class eeprom__section_outputs_settings;

namespace Ui {
class widget_device_outputs_settings;
}

// "OUTPUTS" page of the outdoor-panel option dialogs: name, mode, closing time or pulse length and
// number of pulses of the two relays, the end of a call after a relay activation, and each relay's
// remotization (a relay of another door panel or I/O module triggered together with it), edited in
// the outputs section of the dialog's working image. Each chooser writes only its own field. The
// test buttons ask the host to trigger a relay (TrigRemoteRelay); the host sends the trigger to
// the edited device's configuration address.
class widget_device_outputs_settings : public QWidget
{
    Q_OBJECT

public:
    enum Feature
    {
        Remotization
    };

    explicit widget_device_outputs_settings(QWidget* parent = nullptr);
    ~widget_device_outputs_settings() override;

    void SetWidgetParameters(unsigned char* dialogImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset, bool offlineMode, NorvaDevices* devices);

    bool remotizationSupported() const { return m_remotizationSupported; }
    bool pulseModeSupported() const { return m_pulseModeSupported; }

signals:
    void EepromSection__OutputsParametersChanged(bool changed, bool valid);
    void TrigRemoteRelay(uint32_t relay);
    void RelayNamesChanged();

public slots:
    void OnCheckBoxParameter_Changed(bool);
    void OnComboBoxParameter_CurrentIndexChanged(int);
    void OnTextBoxParameter_TextEdited(QString);
    void on_btnTrigRelay1_clicked();
    void on_btnTrigRelay2_clicked();
    void OnTimer1Elapsed();
    void OnTimer2Elapsed();
    void on_cmbRemotizeRelay1_ChooseRemoteDevice_currentIndexChanged(int index);
    void on_cmbRemotizeRelay2_ChooseRemoteDevice_currentIndexChanged(int index);

private:
    struct Relay;

    void applyModeRule(int relay, unsigned char mode);
    void refillRemoteRelays(int relay, int deviceIndex);
    void showRemoteWidgets(int relay, bool shown);
    void remotizationClicked(int relay);
    void nameEdited(int relay);
    void trigger(int relay);
    void timerElapsed(int relay);
    void CheckParametersChanged();

    Ui::widget_device_outputs_settings* ui;
    std::vector<std::unique_ptr<Relay>> m_relays;
    FirmwareGates* m_gates = nullptr;
    ComboField* m_endCall = nullptr;
    std::unique_ptr<eeprom__section_outputs_settings> m_work;
    std::unique_ptr<eeprom__section_outputs_settings> m_device;
    bool m_remotizationSupported = false;
    bool m_pulseModeSupported = false;
    bool m_offlineMode = false;
    bool m_unsavedChanges = false;
    NorvaDevices* m_devices = nullptr;
    QVector<address_book_device_info_typedef> m_candidates;
};
