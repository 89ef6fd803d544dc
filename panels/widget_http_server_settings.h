#pragma once

#include "devicetextinput.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class widget_http_server_settings;
}
class ComboField;
class QCheckBox;
class QLabel;
class QLineEdit;
class eeprom__section_http_server_settings;

// The HTTP server page: server on or off, listen port, login, the outputs control page with its
// refresh period, and six URL paths with their enable flags, each shown as the full address the
// device will answer.
class widget_http_server_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TextMaxLength = 31;
    static constexpr int UrlCount = 6;

    explicit widget_http_server_settings(QWidget* parent = nullptr);
    ~widget_http_server_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset);

    // The password "Defaults" writes: the program setting, or its shipped value.
    static QString DefaultPassword();

signals:
    void EepromSection__HttpServerParametersChanged(bool changed, bool valid);

public slots:
    void OnTextBoxParameterChanged();
    void OnCheckBoxParameter_Changed(bool checked);
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void on_btnRestoreDefaults_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Url
    {
        QCheckBox* enable;
        QLineEdit* edit;
        QLabel* address;
        QLabel* warning;
        DeviceTextInput text;
        int bit;
        QString (eeprom__section_http_server_settings::*get)() const;
        void (eeprom__section_http_server_settings::*set)(const QString&);
        const char* defaultPath;
    };

    bool urlShown(const Url& url) const;
    void FillWidgetsFromEeprom();
    void UpdateUrlLabels();
    void UpdateWidgetsVisibility();
    void HideAllWidgets();
    bool AreUrlsValid();
    void checkTexts();
    void writeFlagBits();
    void UpdateChangeState();
    bool refusesToggle(QObject* watched);

    Ui::widget_http_server_settings* ui;
    std::unique_ptr<eeprom__section_http_server_settings> m_local;
    std::unique_ptr<eeprom__section_http_server_settings> m_device;
    std::array<Url, UrlCount> m_urls;
    DeviceTextInput m_username;
    DeviceTextInput m_password;
    ComboField* m_refresh = nullptr;
    bool m_invalidInput = false;
};
