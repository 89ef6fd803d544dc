/*
 * Shows one settings block as radio buttons and a check box and writes the user's choices straight
 * back into it. SetWidgetParameters has to come first: it builds the view over the block, sets the
 * widgets and, the first time, connects the slots. Each settings slot then reads its widget and
 * hands the choice to store(), which writes it and emits value_changed. Apart from that, a click
 * counter with a timer watches for a run of quick clicks.
 */
#include "widget_tz8130_settings.h"
#include "ui_widget_tz8130_settings.h"

#include "devicemodel/eeprom_section_tz8130_settings.h"

#include <QTimer>

widget_tz8130_settings::widget_tz8130_settings(QWidget* parent) : QWidget(parent), ui(new Ui::widget_tz8130_settings)
{
    ui->setupUi(this);
    m_clickTimer = new QTimer(this);
    m_clickTimer->setInterval(ClickWindowMs);
    connect(ui->btn_VideoMode, &QPushButton::clicked, this, &widget_tz8130_settings::onVideoModeLabelClicked);
    connect(m_clickTimer, &QTimer::timeout, this, &widget_tz8130_settings::reset_click_cnt);
}

widget_tz8130_settings::~widget_tz8130_settings()
{
    delete ui;
}

void widget_tz8130_settings::SetWidgetParameters(unsigned char* blockStart)
{
    m_block = std::make_unique<eeprom_section_tz8130_settings>(blockStart);
    // A slot that runs while the widgets are set finds its widget equal to the new block.
    const bool main = m_block->Get_BusInMode();
    (main ? ui->radio_BusIn_Main : ui->radio_BusIn_Local)->setChecked(true);
    (m_block->Get_VideoMode() ? ui->radio_Video_Balanced : ui->radio_Video_Coax)->setChecked(true);
    (m_block->Get_OpenDoorMode() ? ui->radio_OpenDoor_Special : ui->radio_OpenDoor_Normal)->setChecked(true);
    ui->checkBox_8136n->setChecked(m_block->Get_BusOut8136nEnabled());
    ui->checkBox_8136n->setEnabled(main);
    // Connected after the first fill, so opening the page runs no slot; the flag keeps a later
    // call from connecting again, which would run each slot twice per change. One radio of each
    // pair is enough, as a switch toggles both. The check box uses clicked, which setChecked does
    // not emit.
    if (!m_connected) {
        m_connected = true;
        connect(ui->radio_BusIn_Main, &QRadioButton::toggled, this, &widget_tz8130_settings::onBusModeChanged);
        connect(ui->radio_Video_Balanced, &QRadioButton::toggled, this, &widget_tz8130_settings::onVideoModeChanged);
        connect(ui->radio_OpenDoor_Special, &QRadioButton::toggled, this, &widget_tz8130_settings::onOpenDoorChanged);
        connect(ui->checkBox_8136n, &QCheckBox::clicked, this, &widget_tz8130_settings::on8136nCheckBoxChanged);
    }
}

bool widget_tz8130_settings::IsContentChanged() const
{
    return m_block && m_block->content_changed != 0;
}

void widget_tz8130_settings::ResetContentChanged()
{
    if (m_block)
        m_block->content_changed = 0;
}

// Writes a choice that differs from the stored field (the view then notes the change) and says so.
bool widget_tz8130_settings::store(bool chosen, bool (eeprom_section_tz8130_settings::*get)() const,
                                   const std::function<void()>& write)
{
    // An equal choice is dropped here, so toggles caused by loading a block neither write nor
    // emit.
    if (!m_block || ((*m_block).*get)() == chosen)
        return false;
    write();
    emit value_changed();
    return true;
}

void widget_tz8130_settings::onBusModeChanged()
{
    const bool main = ui->radio_BusIn_Main->isChecked();
    // The 8136N works on the main bus only; its state is kept while the box is disabled.
    if (store(main, &eeprom_section_tz8130_settings::Get_BusInMode, [&] { m_block->Set_BusInMode(main ? 1 : 0); }))
        ui->checkBox_8136n->setEnabled(main);
}

void widget_tz8130_settings::onVideoModeChanged()
{
    const bool balanced = ui->radio_Video_Balanced->isChecked();
    store(balanced, &eeprom_section_tz8130_settings::Get_VideoMode, [&] { m_block->Set_VideoMode(balanced ? 1 : 0); });
}

void widget_tz8130_settings::onOpenDoorChanged()
{
    const bool special = ui->radio_OpenDoor_Special->isChecked();
    store(special, &eeprom_section_tz8130_settings::Get_OpenDoorMode, [&] { m_block->Set_OpenDoorMode(special); });
}

void widget_tz8130_settings::on8136nCheckBoxChanged()
{
    const bool enabled = ui->checkBox_8136n->isChecked();
    store(enabled, &eeprom_section_tz8130_settings::Get_BusOut8136nEnabled,
          [&] { m_block->Set_BusOut8136nEnabled(enabled); });
}

void widget_tz8130_settings::onVideoModeLabelClicked()
{
    // start() on a running timer restarts it, so the window counts from the latest click, not the
    // first: seven clicks 900 ms apart still reach the count, while a longer pause lets
    // reset_click_cnt set it back to 0.
    m_clickTimer->start();
    if (++m_clickCount >= ClicksToReveal)
        emit set_hidden_calibration(false);
}

void widget_tz8130_settings::reset_click_cnt()
{
    m_clickTimer->stop();
    m_clickCount = 0;
}
