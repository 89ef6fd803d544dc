#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_rtsp_server_settings;
}
class ComboField;
class eeprom__section_rtsp_server_settings;

// The RTSP server page of the door-panel dialogs: server on or off, listen port, video RTP port,
// payload type, keep-alive and its timeout, and the stream address the device serves.
class widget_rtsp_server_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_rtsp_server_settings(QWidget* parent = nullptr);
    ~widget_rtsp_server_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset);

signals:
    void EepromSection__RtspServerParametersChanged(bool changed, bool valid);

public slots:
    void OnTextBoxParameterChanged();
    void OnCheckBoxParameter_Changed(bool checked);
    void OnComboBoxParameter_CurrentIndexChanged(int index);

private:
    void FillWidgetsFromEeprom();
    void UpdateWidgetsVisibility();
    void HideAllWidgets();
    void UpdateStreamUrlLabel();
    void checkTexts();
    void UpdateChangeState();

    Ui::widget_rtsp_server_settings* ui;
    std::unique_ptr<eeprom__section_rtsp_server_settings> m_local;
    std::unique_ptr<eeprom__section_rtsp_server_settings> m_device;
    ComboField* m_payload = nullptr;
    bool m_invalidInput = false;
};
