#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class widget_concierge_server_settings;
}
class QLineEditIP;
class QLineEditPort;
class eeprom_section_ip_interface_8128_settings;

// "SERVER SETTINGS" of the IP interface 8128: address and port of the concierge server. Works on the
// dialog's working image only, through a block view that notes whether it was changed.
class widget_concierge_server_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_concierge_server_settings(QWidget* parent = nullptr);
    ~widget_concierge_server_settings() override;

    void SetWidgetParameters(unsigned char* blockStart);
    bool IsContentChanged() const;
    void ResetContentChanged();
    bool AreParametersValid() const;

signals:
    void value_changed();

public slots:
    void onPortChanged();
    void onIPChanged();

private:
    Ui::widget_concierge_server_settings* ui;
    QLineEditPort* m_port = nullptr;
    QLineEditIP* m_ip = nullptr;
    std::unique_ptr<eeprom_section_ip_interface_8128_settings> m_block;
};
