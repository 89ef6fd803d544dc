#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class widget_8128_video_quality;
}
class eeprom_section_ip_interface_8128_video_quality;
class QComboBox;

// "VIDEO QUALITY" page of the IP interface 8128: the quality streamed to LAN and to WAN clients.
// Bound to the 16-byte block at image offset 624; every value it can hold is valid.
class widget_8128_video_quality : public QWidget
{
    Q_OBJECT

public:
    explicit widget_8128_video_quality(QWidget* parent = nullptr);
    ~widget_8128_video_quality() override;

    // Binds a fresh view at `blockStart` and shows its values; an out-of-range value is replaced by
    // the default (WAN medium, LAN very high), written into the image and reported as a change.
    void SetWidgetParameters(unsigned char* blockStart);
    bool IsContentChanged() const;
    // After a write: the bound block matches the device again.
    void ResetContentChanged();

signals:
    void value_changed();

public slots:
    void onWANVideoQualityChanged(int);
    void onLANVideoQualityChanged(int);

private:
    using Block = eeprom_section_ip_interface_8128_video_quality;
    using Getter = unsigned char (Block::*)() const;
    using Setter = void (Block::*)(unsigned char);
    // Writes the combo's quality into the bound block and reports it, unless the block holds it.
    void storeChoice(const QComboBox* combo, Getter get, Setter set);

    Ui::widget_8128_video_quality* ui;
    std::unique_ptr<eeprom_section_ip_interface_8128_video_quality> m_block;
};
