#include "widget_sip_settings_codec.h"
#include "ui_widget_sip_settings_codec.h"

#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "panelmessages.h"

#include "devicemodel/eeprom__section_sip_settings_codec.h"

#include <QDebug>

namespace {

using Codec = eeprom__section_sip_settings_codec;

// Video codec IDs and their names in the lists (0 is an empty slot).
const char* const kCodecNames[] = {"", "H263", "H263+", "H264"};
constexpr unsigned char kH264 = 3;

unsigned char codecIdOf(const QString& name)
{
    for (unsigned char id = 1; id <= kH264; ++id) {
        if (name == QLatin1String(kCodecNames[id]))
            return id;
    }
    return 0;
}

void fillPayloadTypes(QComboBox* combo)
{
    QStringList texts;
    QVector<int> values;
    for (int type = 96; type <= 127; ++type) {
        texts << QString::number(type);
        values << type;
    }
    ComboField::fill(combo, texts, values);
}

} // namespace

widget_sip_settings_codec::widget_sip_settings_codec(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_sip_settings_codec)
{
    ui->setupUi(this);
    ui->listAvailableAudioCodecs->setSelectionMode(QAbstractItemView::NoSelection);
    ui->listSelectedAudioCodecs->setSelectionMode(QAbstractItemView::NoSelection);
    ui->listSelectedAudioCodecs->addItems({QStringLiteral("PCMU"), QStringLiteral("PCMA")});
    ui->btnAddAudioCodec->setEnabled(false);
    ui->btnRemoveAudioCodec->setEnabled(false);
    ui->listAvailableVideoCodecs->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->listSelectedVideoCodecs->setSelectionMode(QAbstractItemView::SingleSelection);
    ComboField::fill(ui->cmbH263VideoFrameSize, {QStringLiteral("176x144 (QCIF)"), QStringLiteral("352x288 (CIF)")},
                     {1, 2});
    ComboField::fill(ui->cmbH264VideoFrameSize,
                     {QStringLiteral("320x240 (QVGA)"), QStringLiteral("640x480 (VGA)"), QStringLiteral("1280x720 (720p)")},
                     {3, 4, 5});
    fillPayloadTypes(ui->cmbH263PPayloadType);
    fillPayloadTypes(ui->cmbH264PayloadType);

    m_h263FrameSize = new ComboField(
        ui->cmbH263VideoFrameSize, [this] { return m_local ? int(m_local->Get_SipSettingsCodec__H263VideoFrameSize()) : -1; },
        [this](int v) { m_local->Set_SipSettingsCodec__H263VideoFrameSize(uint8_t(v)); }, this);
    m_h263pPayload = new ComboField(
        ui->cmbH263PPayloadType, [this] { return m_local ? int(m_local->Get_SipSettingsCodec__H263P_Payload_Type()) : -1; },
        [this](int v) { m_local->Set_SipSettingsCodec__H263P_Payload_Type(uint8_t(v)); }, this);
    m_h264FrameSize = new ComboField(
        ui->cmbH264VideoFrameSize,
        [this] { return m_local && hasH264() ? int(m_local->Get_SipSettingsCodec__H264VideoFrameSize()) : -1; },
        [this](int v) { m_local->Set_SipSettingsCodec__H264VideoFrameSize(uint8_t(v)); }, this);
    m_h264Payload = new ComboField(
        ui->cmbH264PayloadType,
        [this] { return m_local && hasH264() ? int(m_local->Get_SipSettingsCodec__H264_Payload_Type()) : -1; },
        [this](int v) { m_local->Set_SipSettingsCodec__H264_Payload_Type(uint8_t(v)); }, this);
    for (ComboField* field : {m_h263FrameSize, m_h263pPayload, m_h264FrameSize, m_h264Payload})
        connect(field, &ComboField::edited, this, &widget_sip_settings_codec::OnComboBoxParameter_CurrentIndexChanged);
    connect(ui->listAvailableVideoCodecs, &QListWidget::itemSelectionChanged, this,
            &widget_sip_settings_codec::OnlistAvailableVideoCodecs_itemSelectionChanged);
    connect(ui->listSelectedVideoCodecs, &QListWidget::itemSelectionChanged, this,
            &widget_sip_settings_codec::OnlistSelectedVideoCodecs_itemSelectionChanged);
}

widget_sip_settings_codec::~widget_sip_settings_codec()
{
    delete ui;
}

bool widget_sip_settings_codec::hasH264() const
{
    return m_local && m_local->Get_SipSettingsCodec__H264Available();
}

void widget_sip_settings_codec::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                    uint32_t imageSize, uint32_t sectionOffset)
{
    const QList<QWidget*> h263{ui->cmbH263VideoFrameSize, ui->lbl_H263VideoFrameSize, ui->cmbH263PPayloadType,
                               ui->lbl_H263P_PayloadType};
    const QList<QWidget*> h264{ui->cmbH264VideoFrameSize, ui->lbl_H264VideoFrameSize, ui->cmbH264PayloadType,
                               ui->lbl_H264_PayloadType};
    ui->btnAddVideoCodec->setEnabled(true);
    ui->btnRemoveVideoCodec->setEnabled(true);
    for (QWidget* w : h263 + h264)
        w->show();

    const QSignalBlocker blockAvailable(ui->listAvailableVideoCodecs);
    const QSignalBlocker blockSelected(ui->listSelectedVideoCodecs);
    if (!localImage && !deviceImage) {
        // No codec section on this model: an empty, inactive video group.
        m_local.reset();
        m_device.reset();
        ui->listAvailableVideoCodecs->clear();
        ui->listSelectedVideoCodecs->clear();
        ui->btnAddVideoCodec->setEnabled(false);
        ui->btnRemoveVideoCodec->setEnabled(false);
        for (QWidget* w : h263 + h264)
            w->hide();
        return;
    }
    m_local = std::make_unique<Codec>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Codec>(deviceImage, imageSize, sectionOffset);
    const bool h264Available = hasH264();
    for (QWidget* w : h264)
        w->setVisible(h264Available);

    for (ComboField* field : {m_h263FrameSize, m_h263pPayload, m_h264FrameSize, m_h264Payload})
        field->load();
    ChangeMark::clearAll(this);

    ui->listAvailableVideoCodecs->clear();
    ui->listSelectedVideoCodecs->clear();
    unsigned char codecs[Codec::CodecSlots] = {};
    unsigned char count = 0;
    m_local->Get_SipSettingsCodec__EnabledVideoCodecs(codecs, &count);
    QList<unsigned char> used;
    for (unsigned char slot = 0; slot < count && slot < Codec::CodecSlots; ++slot) {
        if (codecs[slot] >= 1 && codecs[slot] <= kH264) {
            ui->listSelectedVideoCodecs->addItem(QLatin1String(kCodecNames[codecs[slot]]));
            used << codecs[slot];
        }
    }
    for (unsigned char id = 1; id <= kH264; ++id) {
        if (!used.contains(id) && (id != kH264 || h264Available))
            ui->listAvailableVideoCodecs->addItem(QLatin1String(kCodecNames[id]));
    }
    ui->listAvailableVideoCodecs->setCurrentRow(-1);
    ui->listSelectedVideoCodecs->setCurrentRow(-1);
}

void widget_sip_settings_codec::OnComboBoxParameter_CurrentIndexChanged(int)
{
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_sip_settings_codec::storeSelectedCodecs(bool log)
{
    unsigned char codecs[Codec::CodecSlots] = {};
    unsigned char count = 0;
    for (int row = 0; row < ui->listSelectedVideoCodecs->count() && count < Codec::CodecSlots; ++row) {
        const QString name = ui->listSelectedVideoCodecs->item(row)->text();
        if (log)
            qDebug().noquote() << "CODEC NAME: " + name;
        codecs[count++] = codecIdOf(name);
    }
    m_local->Set_SipSettingsCodec__EnabledVideoCodecs(codecs, count);
}

void widget_sip_settings_codec::on_btnAddVideoCodec_clicked()
{
    if (!m_local)
        return;
    QListWidget* available = ui->listAvailableVideoCodecs;
    if (available->count() == 0 || available->currentRow() < 0)
        return;
    {
        const QSignalBlocker blockAvailable(available);
        const QSignalBlocker blockSelected(ui->listSelectedVideoCodecs);
        QListWidgetItem* item = available->takeItem(available->currentRow());
        ui->listSelectedVideoCodecs->addItem(item->text());
        delete item;
    }
    storeSelectedCodecs(true);
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_sip_settings_codec::on_btnRemoveVideoCodec_clicked()
{
    if (!m_local)
        return;
    QListWidget* selected = ui->listSelectedVideoCodecs;
    if (selected->count() == 0 || selected->currentRow() < 0)
        return;
    if (selected->count() == 1 &&
        !PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"),
                                   tr("Video will be disabled during calls, do you want to continue?"), 2))
        return;
    {
        const QSignalBlocker blockAvailable(ui->listAvailableVideoCodecs);
        const QSignalBlocker blockSelected(selected);
        QListWidgetItem* item = selected->takeItem(selected->currentRow());
        // A model without H264 never offers it, also after removing a stored one.
        if (codecIdOf(item->text()) != kH264 || hasH264())
            ui->listAvailableVideoCodecs->addItem(item->text());
        delete item;
    }
    storeSelectedCodecs(false);
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_sip_settings_codec::OnlistAvailableVideoCodecs_itemSelectionChanged()
{
    qDebug() << "on_listAvailableVideoCodecs_itemSelectionChanged     CurrentRow:"
             << ui->listAvailableVideoCodecs->currentRow();
}

void widget_sip_settings_codec::OnlistSelectedVideoCodecs_itemSelectionChanged()
{
    qDebug() << "on_listSelectedVideoCodecs_itemSelectionChanged     CurrentRow:"
             << ui->listSelectedVideoCodecs->currentRow();
}

void widget_sip_settings_codec::CheckIfParametersChanged__AndEmitSignal()
{
    if (!m_local)
        return;
    ChangeCheck check;
    check.field(ui->cmbH263VideoFrameSize, m_local->Get_SipSettingsCodec__H263VideoFrameSize() !=
                                               m_device->Get_SipSettingsCodec__H263VideoFrameSize());
    check.field(ui->cmbH263PPayloadType, m_local->Get_SipSettingsCodec__H263P_Payload_Type() !=
                                             m_device->Get_SipSettingsCodec__H263P_Payload_Type());
    if (hasH264()) {
        check.field(ui->cmbH264VideoFrameSize, m_local->Get_SipSettingsCodec__H264VideoFrameSize() !=
                                                   m_device->Get_SipSettingsCodec__H264VideoFrameSize());
        check.field(ui->cmbH264PayloadType, m_local->Get_SipSettingsCodec__H264_Payload_Type() !=
                                                m_device->Get_SipSettingsCodec__H264_Payload_Type());
    }
    unsigned char local[Codec::CodecSlots] = {};
    unsigned char device[Codec::CodecSlots] = {};
    unsigned char localCount = 0;
    unsigned char deviceCount = 0;
    m_local->Get_SipSettingsCodec__EnabledVideoCodecs(local, &localCount);
    m_device->Get_SipSettingsCodec__EnabledVideoCodecs(device, &deviceCount);
    bool listDiffers = localCount != deviceCount;
    for (unsigned char slot = 0; !listDiffers && slot < localCount && slot < Codec::CodecSlots; ++slot)
        listDiffers = local[slot] != device[slot];
    check.difference(listDiffers);
    emit EepromSection__SipCodecParametersChanged(check.changed(), true);
}
