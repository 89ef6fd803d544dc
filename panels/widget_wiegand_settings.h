#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class ComboField;
class FirmwareGates;
class eeprom__section_wiegand_settings;

namespace Ui {
class widget_wiegand_settings;
}

// Wiegand page of the 8101, 8109, 8106 and 8102 option dialogs: enable, 26 or 34 bits, key length,
// pulse length and distance, local relay, edited in the Wiegand section of the dialog's working
// image. Firmware without the section (the host says so) leaves the page inert: "Enable" refuses
// every input with the firmware warning. Each control writes only its own field.
class widget_wiegand_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_wiegand_settings(QWidget* parent = nullptr);
    ~widget_wiegand_settings() override;

    void SetWidgetParameters(unsigned char* workingImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset, bool supported);

signals:
    void EepromSection__WiegandParametersChanged(bool changed, bool valid);

public slots:
    void OnRadioButton_Clicked();
    void OnCheckBoxParameter_Changed(bool);
    void OnComboBoxParameter_CurrentIndexChanged(int);

private:
    void SetControlsEnabled(bool enabled);
    void CheckParametersChanged();

    Ui::widget_wiegand_settings* ui;
    FirmwareGates* m_gates = nullptr;
    std::unique_ptr<eeprom__section_wiegand_settings> m_work;
    std::unique_ptr<eeprom__section_wiegand_settings> m_device;
    std::vector<ComboField*> m_combos;
};
