#include "widget_8128_video_quality.h"
#include "ui_widget_8128_video_quality.h"

#include "devicemodel/eeprom_section_ip_interface_8128_video_quality.h"

namespace {

constexpr unsigned char LowestQuality = 1;
constexpr unsigned char HighestQuality = 5;
constexpr unsigned char DefaultWanQuality = 3; // MEDIUM
constexpr unsigned char DefaultLanQuality = 5; // VERY HIGH

bool inRange(unsigned char quality)
{
    return quality >= LowestQuality && quality <= HighestQuality;
}

void fillQualities(QComboBox* combo)
{
    for (unsigned char quality = LowestQuality; quality <= HighestQuality; ++quality)
        combo->addItem(GetVideoQualityName(quality), int(quality));
}

unsigned char chosenQuality(const QComboBox* combo)
{
    return static_cast<unsigned char>(combo->currentData(Qt::UserRole).toInt() & 0xFF);
}

} // namespace

widget_8128_video_quality::widget_8128_video_quality(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_8128_video_quality)
{
    ui->setupUi(this);
    fillQualities(ui->comboWAN);
    fillQualities(ui->comboLAN);
    connect(ui->comboWAN, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &widget_8128_video_quality::onWANVideoQualityChanged);
    connect(ui->comboLAN, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &widget_8128_video_quality::onLANVideoQualityChanged);
}

widget_8128_video_quality::~widget_8128_video_quality()
{
    disconnect(ui->comboWAN, nullptr, this, nullptr);
    disconnect(ui->comboLAN, nullptr, this, nullptr);
    m_block.reset();
    delete ui;
}

void widget_8128_video_quality::SetWidgetParameters(unsigned char* blockStart)
{
    m_block = std::make_unique<eeprom_section_ip_interface_8128_video_quality>(blockStart);

    unsigned char wan = m_block->Get_WanVideoQuality();
    if (!inRange(wan)) {
        wan = DefaultWanQuality;
        m_block->Set_WanVideoQuality(wan);
        emit value_changed();
    }
    ui->comboWAN->setCurrentIndex(wan - 1);

    unsigned char lan = m_block->Get_LanVideoQuality();
    if (!inRange(lan)) {
        lan = DefaultLanQuality;
        m_block->Set_LanVideoQuality(lan);
        emit value_changed();
    }
    ui->comboLAN->setCurrentIndex(lan - 1);
}

bool widget_8128_video_quality::IsContentChanged() const
{
    return m_block && m_block->content_changed;
}

void widget_8128_video_quality::ResetContentChanged()
{
    if (m_block)
        m_block->content_changed = 0;
}

void widget_8128_video_quality::onWANVideoQualityChanged(int)
{
    storeChoice(ui->comboWAN, &Block::Get_WanVideoQuality, &Block::Set_WanVideoQuality);
}

void widget_8128_video_quality::onLANVideoQualityChanged(int)
{
    storeChoice(ui->comboLAN, &Block::Get_LanVideoQuality, &Block::Set_LanVideoQuality);
}

void widget_8128_video_quality::storeChoice(const QComboBox* combo, Getter get, Setter set)
{
    const unsigned char quality = chosenQuality(combo);
    if (!m_block || ((*m_block).*get)() == quality)
        return;
    ((*m_block).*set)(quality);
    emit value_changed();
}
