#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class ComboField;
class eeprom__section_door_panel_common_settings;

namespace Ui {
class widget_door_panel_common_settings;
}

// Common settings page of the 8101, 8106 and 8109 option dialogs: levels, video quality (not on
// the 8101), noise attenuation, device language (8106 only) and voice annunciations, edited in the
// door-panel common settings section of the dialog's working image. Each control writes only its
// own field; the page compares with the device's image and reports (changed, valid), valid being
// always true here. The host loads the page again whenever it replaces either image.
class widget_door_panel_common_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_door_panel_common_settings(QWidget* parent = nullptr);
    ~widget_door_panel_common_settings() override;

    void SetWidgetParameters(unsigned char* workingImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset);

signals:
    void EepromDoorPanel__CommonParametersChanged(bool changed, bool valid);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int);
    void OnCheckBoxParameter_Changed(bool);
    void OnTextBoxParameter_TextEdited(QString);

private:
    void CheckParametersChanged();
    void enableVoiceCombos(bool enabled);

    Ui::widget_door_panel_common_settings* ui;
    std::unique_ptr<eeprom__section_door_panel_common_settings> m_work;
    std::unique_ptr<eeprom__section_door_panel_common_settings> m_device;
    bool m_deviceLanguage = false;
    std::vector<ComboField*> m_videoQualities;
    std::vector<ComboField*> m_combos;
    ComboField* m_systemLanguage = nullptr;
};
