#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class ComboField;
class Eeprom_OutdoorPanel;
class FirmwareGates;
class QLabel;
class QLineEdit;

namespace Ui {
class widget_door_panel_8107_8102_common_settings;
}

// Common settings page of the 8107 and 8102 option dialogs: cameras, levels, video quality, noise
// attenuation, device language (8102) and voice annunciations, edited through the dialog's working
// model. What the device's firmware lacks is gated: the control shows a fixed default, is neither
// read, written nor compared, and refuses mouse, keys and wheel. Each control writes only its own
// field. The page keeps the two model pointers until the next load: the host loads it again
// whenever it replaces them.
class widget_door_panel_8107_8102_common_settings : public QWidget
{
    Q_OBJECT

public:
    enum Feature
    {
        CameraNames,
        Noise,
        SpeakerPot,
        Voice,
        RelayMessages,
        DeviceLanguage,
        VoiceLanguage
    };

    explicit widget_door_panel_8107_8102_common_settings(QWidget* parent = nullptr);
    ~widget_door_panel_8107_8102_common_settings() override;

    void SetWidgetParameters(Eeprom_OutdoorPanel* working, Eeprom_OutdoorPanel* device, unsigned imageSize);
    bool featureIsOpen(Feature feature) const;

signals:
    void EepromDoorPanel__CommonParametersChanged(bool changed, bool valid);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int);
    void OnCheckBoxParameter_Changed(bool);
    void OnTextBoxParameter_TextEdited(QString);

private:
    void CheckParametersChanged();
    void enableVoiceCombos(bool enabled);
    void enableCameraFields(bool enabled);
    bool isKnownModel() const;
    // Filters and checks one name field; writes it when accepted.
    void acceptCameraName(QLineEdit* edit, QLabel* warning, bool external);

    Ui::widget_door_panel_8107_8102_common_settings* ui;
    Eeprom_OutdoorPanel* m_work = nullptr;
    Eeprom_OutdoorPanel* m_device = nullptr;
    FirmwareGates* m_gates = nullptr;
    bool m_builtinNameError = false;
    bool m_externalNameError = false;
    std::vector<ComboField*> m_combos;
    ComboField* m_relay1 = nullptr;
    ComboField* m_relay2 = nullptr;
    ComboField* m_deviceLanguage = nullptr;
    ComboField* m_voiceLanguage = nullptr;
};
