#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_advanced_camera_settings;
}
class CautionOnce;
class ComboField;
class eeprom__section_camera_advanced_settings;

// The "CAMERA SETTINGS" panel of the door panels with a camera: brightness, contrast and saturation
// of the built-in camera, each on eleven steps shown as -5 to 5.
class widget_advanced_camera_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_advanced_camera_settings(QWidget* parent = nullptr);
    ~widget_advanced_camera_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset);

signals:
    void EepromSection__AdvancedCameraParametersChanged(bool changed, bool valid);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void on_btnRestoreDefaultValues_clicked();

private:
    void CheckIfParametersChanged__AndEmitSignal();

    Ui::widget_advanced_camera_settings* ui;
    std::unique_ptr<eeprom__section_camera_advanced_settings> m_local;
    std::unique_ptr<eeprom__section_camera_advanced_settings> m_device;
    uint32_t m_offset = 0;
    ComboField* m_brightness = nullptr;
    ComboField* m_contrast = nullptr;
    ComboField* m_saturation = nullptr;
    CautionOnce* m_caution = nullptr;
};
