/*
 * Declares a settings panel that works on one section of an EEPROM image, given as a local and a
 * device copy plus an offset. Edits enter through one slot per kind of input field, and a single
 * signal carries two answers out: whether the parameters changed and whether they are valid.
 */
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_advanced_network_settings;
}
class CautionOnce;
class ComboField;
class FirmwareGates;
class eeprom__section_network_advanced_settings;

// The "KEEP ALIVE SETTINGS" panel: how the device checks its network link (keep-alive mode and the
// address it pings) and the ESD protection of its network port ("Check devices connection").
class widget_advanced_network_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_advanced_network_settings(QWidget* parent = nullptr);
    // Defined out of line because the unique_ptr members point to a type that is only forward
    // declared here, and deleting it needs the complete type.
    ~widget_advanced_network_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset);
    bool IsSupported() const { return !m_notSupported; }

signals:
    void EepromSection__AdvancedNetworkParametersChanged(bool changed, bool valid);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void OnTextBoxParameter_TextChanged(QString text);
    void OnCheckBoxParameter_Changed(bool checked);
    void on_btnRestoreDefaultValues_clicked();

private:
    void UpdateWidgetsFromLocalImage();
    void CheckIfParametersChanged__AndEmitSignal();
    void showPingRow(bool show);

    Ui::widget_advanced_network_settings* ui;
    std::unique_ptr<eeprom__section_network_advanced_settings> m_local;
    std::unique_ptr<eeprom__section_network_advanced_settings> m_device;
    uint32_t m_offset = 0;
    // Starts true, so IsSupported() answers false until other code clears the flag.
    bool m_notSupported = true;
    bool m_pingAddressInvalid = false;
    ComboField* m_mode = nullptr;
    FirmwareGates* m_gates = nullptr;
    CautionOnce* m_caution = nullptr;
};
