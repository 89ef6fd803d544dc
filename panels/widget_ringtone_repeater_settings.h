#pragma once

#include "common/address_book_device_info_typedef.h"

#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_ringtone_repeater_settings;
}
class ComboField;
class FirmwareGates;
class NorvaDevices;
class eeprom__section_ringtone_repeater_settings;

// Where an intercom or the I/O module repeats its ringtone as a relay activation: on a relay of its
// own (mode 1), on a relay of an I/O module of the site (mode 2), or nowhere (mode 3).
class widget_ringtone_repeater_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_ringtone_repeater_settings(QWidget* parent = nullptr);
    ~widget_ringtone_repeater_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset, bool offline, NorvaDevices* devices);

signals:
    void EepromSection__RingtoneRepeaterParametersChanged(bool changed, bool valid);

public slots:
    void OnRadioButton_Clicked();
    void OnComboBoxParameter_CurrentIndexChanged(int index);

private:
    void showMode(unsigned char mode);
    void onDeviceChosen(int index);
    void CheckParametersChanged();

    Ui::widget_ringtone_repeater_settings* ui;
    std::unique_ptr<eeprom__section_ringtone_repeater_settings> m_local;
    std::unique_ptr<eeprom__section_ringtone_repeater_settings> m_device;
    QVector<address_book_device_info_typedef> m_candidates;
    bool m_repeaterAvailable = false;
    bool m_fixedLocalRelay = false;
    bool m_localOutputs = true;
    ComboField* m_localRelay = nullptr;
    ComboField* m_remoteRelay = nullptr;
    FirmwareGates* m_gates = nullptr;
};
