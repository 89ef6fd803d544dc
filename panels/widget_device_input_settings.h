#pragma once

#include "devicetextinput.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_device_input_settings;
}
class eeprom__section_input_settings;

// The page of one wired input (IN1 or IN2): its name and, on the intercoms, whether it rings the
// local bell or runs the input's actions.
class widget_device_input_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NameMaxLength = 31;

    explicit widget_device_input_settings(QWidget* parent = nullptr);
    ~widget_device_input_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset, uint32_t inputNumber);

signals:
    void InputActionSettings_SetEnabled(uint32_t inputNumber, bool enabled);
    void EepromSection__InputParametersChanged(bool changed, bool valid);

public slots:
    void OnTextBoxParameter_TextEdited(QString text);
    void OnCheckBoxParameter_Changed(bool checked);

private:
    void CheckParametersChanged();

    Ui::widget_device_input_settings* ui;
    std::unique_ptr<eeprom__section_input_settings> m_local;
    std::unique_ptr<eeprom__section_input_settings> m_device;
    DeviceTextInput m_name;
    uint32_t m_inputNumber = 0;
    bool m_nameInvalid = false;
    bool m_localBell = false;
};
