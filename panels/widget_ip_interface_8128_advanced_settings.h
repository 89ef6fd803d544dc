#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

class QLineEditPort;
class eeprom_section_ip_interface_8128_settings;

// "ADVANCED" page of the IP interface 8128: the UDP port of the calibration-bridge protocol. Its small
// form is built in code.
class widget_ip_interface_8128_advanced_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_ip_interface_8128_advanced_settings(QWidget* parent = nullptr);
    ~widget_ip_interface_8128_advanced_settings() override;

    void SetWidgetParameters(unsigned char* blockStart);
    bool IsContentChanged() const;
    void ResetContentChanged();
    bool AreParametersValid() const;
    uint16_t GetSDK8129ProtocolPort() const;

signals:
    void value_changed();

public slots:
    void onSDK8129ProtocolPortChanged();

private:
    QLineEditPort* m_port = nullptr;
    std::unique_ptr<eeprom_section_ip_interface_8128_settings> m_block;
};
