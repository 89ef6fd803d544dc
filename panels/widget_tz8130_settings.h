#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class widget_tz8130_settings;
}
class QTimer;
class eeprom_section_tz8130_settings;

// "TZ8130 SETTINGS" of the IP interface 8128: how the interface drives the two-wire bus, and the
// hidden switch (seven quick clicks on "VIDEO MODE:") that reveals the dialog's calibration page.
class widget_tz8130_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClickWindowMs = 1000;
    static constexpr int ClicksToReveal = 7;

    explicit widget_tz8130_settings(QWidget* parent = nullptr);
    ~widget_tz8130_settings() override;

    void SetWidgetParameters(unsigned char* blockStart);
    bool IsContentChanged() const;
    void ResetContentChanged();

signals:
    void value_changed();
    void set_hidden_calibration(bool hidden);

public slots:
    void onBusModeChanged();
    void onVideoModeChanged();
    void onOpenDoorChanged();
    void on8136nCheckBoxChanged();
    void onVideoModeLabelClicked();
    void reset_click_cnt();

private:
    bool store(bool chosen, bool (eeprom_section_tz8130_settings::*get)() const, const std::function<void()>& write);

    Ui::widget_tz8130_settings* ui;
    std::unique_ptr<eeprom_section_tz8130_settings> m_block;
    QTimer* m_clickTimer = nullptr;
    int m_clickCount = 0;
    bool m_connected = false;
};
