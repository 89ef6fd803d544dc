/*
 * Edits the RTSP server section of a device's EEPROM image and reports whether it differs from the
 * device and whether the input is valid. Two section objects sit over two images of the same
 * layout: the widgets are filled from the local one and accepted input is written back to it,
 * while the device one is only read for comparison. SetWidgetParameters has to run first, because
 * the slots return at once while no section exists. After that a user action is stored, the texts
 * are checked where needed, and UpdateChangeState compares both sections and emits the result.
 */
#include "widget_rtsp_server_settings.h"
#include "ui_widget_rtsp_server_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "loadguard.h"

#include "common/genlib_address.h"
#include "devicemodel/eeprom__section_rtsp_server_settings.h"

#include <QDebug>

namespace {

// Both limits are themselves accepted: 10 and 180 pass, 9 and 181 are refused.
constexpr uint16_t kMinTimeout = 10;
constexpr uint16_t kMaxTimeout = 180;

} // namespace

widget_rtsp_server_settings::widget_rtsp_server_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_rtsp_server_settings)
{
    ui->setupUi(this);
    QStringList texts;
    QVector<int> values;
    // 96 to 127 is the range RTP leaves for dynamically assigned payload types. Both lists grow in
    // step, so index 0 is type 96 and index 31 is type 127.
    for (int type = 96; type <= 127; ++type) {
        texts << QString::number(type);
        values << type;
    }
    ComboField::fill(ui->cmbH263pOrH264_PayloadType, texts, values);
    ui->cmbH263pOrH264_PayloadType->setCurrentIndex(0);
    ui->txtRtspStreamUrl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->txtRtspStreamUrl->setTextFormat(Qt::PlainText);

    // The getter answers -1 while no section is attached. The setter has no such test and relies
    // on edits coming after SetWidgetParameters.
    m_payload = new ComboField(
        ui->cmbH263pOrH264_PayloadType,
        [this] { return m_local ? m_local->Get_RtspServerSettings__VideoPayloadType().toInt() : -1; },
        [this](int v) { m_local->Set_RtspServerSettings__VideoPayloadType(uint8_t(v)); }, this);
    connect(m_payload, &ComboField::edited, this, &widget_rtsp_server_settings::OnComboBoxParameter_CurrentIndexChanged);
    // textChanged also fires when code calls setText, not only on typing, so the fills below are
    // done under a LoadGuard.
    for (QLineEdit* edit : {ui->txtRtspKeepAliveTimeoutInSeconds, ui->txtRtspListenPort, ui->txtRtspRtpLocalPort})
        connect(edit, &QLineEdit::textChanged, this, &widget_rtsp_server_settings::OnTextBoxParameterChanged);
    // clicked fires on user action only; the setChecked calls made while loading do not start this
    // slot.
    for (QCheckBox* box : {ui->chkRtspServerEnabled, ui->chkRtspServerKeepAliveEnabled})
        connect(box, &QCheckBox::clicked, this, &widget_rtsp_server_settings::OnCheckBoxParameter_Changed);
}

// Has to stay in this source file: the unique_ptr members need the complete section type to
// destroy it, and the header only forward-declares that type.
widget_rtsp_server_settings::~widget_rtsp_server_settings()
{
    delete ui;
}

// Can be called again for another image: the previous section objects are replaced and the page
// starts over. Loading only reads the sections; texts are not checked until the first edit.
void widget_rtsp_server_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                      uint32_t imageSize, uint32_t sectionOffset)
{
    ChangeMark::hideAllWarnings(this);
    m_local = std::make_unique<eeprom__section_rtsp_server_settings>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<eeprom__section_rtsp_server_settings>(deviceImage, imageSize, sectionOffset);
    ui->lblH263pOrH264_PayloadType->setText(m_local->Get_RtspServerSettings__ModelIs8109Or8106()
                                                ? QStringLiteral("H264  Payload Type:")
                                                : QStringLiteral("H263+  Payload Type:"));
    // A fresh page: no refused entry until the installer edits (the warnings are hidden).
    m_invalidInput = false;
    const LoadGuard guard = LoadGuard::forFields(this);
    ui->chkRtspServerEnabled->setChecked(m_local->Get_RtspServerSettings__Enabled());
    FillWidgetsFromEeprom();
    if (m_local->Get_RtspServerSettings__Enabled())
        UpdateWidgetsVisibility();
    else
        HideAllWidgets();
}

// Takes the texts from the section, so a text that was refused, and therefore not stored, gives
// way to the last accepted value.
void widget_rtsp_server_settings::FillWidgetsFromEeprom()
{
    const LoadGuard guard = LoadGuard::forFields(this);
    ui->txtRtspListenPort->setText(m_local->Get_RtspServerSettings__ListenPort());
    ui->txtRtspRtpLocalPort->setText(m_local->Get_RtspServerSettings__LocalRtpPort1());
    ui->chkRtspServerKeepAliveEnabled->setChecked(m_local->Get_RtspServerSettings__KeepAliveIsEnabled());
    ui->txtRtspKeepAliveTimeoutInSeconds->setText(m_local->Get_RtspServerSettings__KeepAliveTimeout());
    m_payload->load();
    UpdateStreamUrlLabel();
}

void widget_rtsp_server_settings::UpdateStreamUrlLabel()
{
    ui->txtRtspStreamUrl->setText(m_local->Get_RtspServerSettings__StreamUrl());
}

// Visibility follows the section and not the checkboxes, so a caller stores the box states first.
// The timeout needs both flags: with the server off it is hidden even if keep-alive is stored as
// on.
void widget_rtsp_server_settings::UpdateWidgetsVisibility()
{
    const bool server = m_local->Get_RtspServerSettings__Enabled();
    const bool keepAlive = server && m_local->Get_RtspServerSettings__KeepAliveIsEnabled();
    ui->chkRtspServerKeepAliveEnabled->setVisible(server);
    ui->lblRtspKeepAliveTimeoutInSeconds->setVisible(keepAlive);
    ui->txtRtspKeepAliveTimeoutInSeconds->setVisible(keepAlive);
    for (QWidget* w : {static_cast<QWidget*>(ui->lblH263pOrH264_PayloadType),
                       static_cast<QWidget*>(ui->cmbH263pOrH264_PayloadType), static_cast<QWidget*>(ui->lblRtspListenPort),
                       static_cast<QWidget*>(ui->txtRtspListenPort), static_cast<QWidget*>(ui->lblRtspRtpLocalPort),
                       static_cast<QWidget*>(ui->txtRtspRtpLocalPort), static_cast<QWidget*>(ui->lblRtspStreamUrl),
                       static_cast<QWidget*>(ui->txtRtspStreamUrl)})
        w->setVisible(server);
    // Marks and warnings are wiped here, so checkTexts and UpdateChangeState have to come after
    // this call to bring back those that still apply.
    ChangeMark::clearAll(this);
    ChangeMark::hideAllWarnings(this);
}

void widget_rtsp_server_settings::HideAllWidgets()
{
    // findChildren also descends into nested widgets. The enable box is spared, or the server
    // could not be switched on again.
    for (QWidget* w : ui->groupBoxSipClientSettings->findChildren<QWidget*>()) {
        if (w != ui->chkRtspServerEnabled)
            w->hide();
    }
    ChangeMark::clearAll(this);
}

// Only the fields the page shows are checked: a value hidden with its feature never holds Apply back.
void widget_rtsp_server_settings::checkTexts()
{
    m_invalidInput = false;
    const bool server = m_local->Get_RtspServerSettings__Enabled();
    const bool keepAlive = server && m_local->Get_RtspServerSettings__KeepAliveIsEnabled();
    if (!server)
        return;
    const QString listen = ui->txtRtspListenPort->text();
    if (GENLIB__IsValidPortNumber(listen)) {
        ui->lblRtspListenPort__Warnings->hide();
        m_local->Set_RtspServerSettings__ListenPort(listen.toUShort());
        // The address is read from the section, so it is refreshed only after the new port is
        // stored.
        UpdateStreamUrlLabel();
    } else {
        ui->lblRtspListenPort__Warnings->show();
        m_invalidInput = true;
    }
    const QString rtp = ui->txtRtspRtpLocalPort->text();
    if (GENLIB__IsValidPortNumber(rtp)) {
        ui->lblRtspRtpLocalPort__Warnings->hide();
        // The second RTP port is not editable here and follows the first: 5000 stores 5000 and
        // 5001.
        const uint16_t port = rtp.toUShort();
        m_local->Set_RtspServerSettings__LocalRtpPort1(port);
        m_local->Set_RtspServerSettings__LocalRtpPort2(uint16_t(port + 1));
    } else {
        ui->lblRtspRtpLocalPort__Warnings->show();
        m_invalidInput = true;
    }
    ui->lblRtspKeepAliveTimeoutInSeconds__Warnings->hide();
    if (keepAlive) {
        // toUShort yields 0 for an empty or non-numeric text and for one above 65535, so the lower
        // limit refuses those too.
        const uint16_t timeout = ui->txtRtspKeepAliveTimeoutInSeconds->text().toUShort();
        if (timeout >= kMinTimeout && timeout <= kMaxTimeout) {
            m_local->Set_RtspServerSettings__KeepAliveTimeout(timeout);
        } else {
            ui->lblRtspKeepAliveTimeoutInSeconds__Warnings->show();
            m_invalidInput = true;
        }
    }
}

void widget_rtsp_server_settings::OnTextBoxParameterChanged()
{
    if (!m_local)
        return;
    // The check runs first because it stores the accepted texts and sets m_invalidInput, both of
    // which UpdateChangeState reads.
    checkTexts();
    UpdateChangeState();
}

// Stores nothing itself: the payload type is written by the setter handed to ComboField in the
// constructor.
void widget_rtsp_server_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    if (!m_local)
        return;
    qDebug() << "widget_rtsp_server_settings::OnComboBoxParameter_CurrentIndexChanged";
    UpdateChangeState();
}

void widget_rtsp_server_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_local)
        return;
    qDebug() << "widget_rtsp_server_settings::OnCheckBoxParameter_Changed";
    // Both flags are stored before anything else, since the visibility and text checks below read
    // them from the section.
    m_local->Set_RtspServerSettings__Enabled(ui->chkRtspServerEnabled->isChecked());
    m_local->Set_RtspServerSettings__KeepAliveIsEnabled(ui->chkRtspServerKeepAliveEnabled->isChecked());
    if (ui->chkRtspServerEnabled->isChecked()) {
        // The order matters: reload the stored values, show the fields, which clears the warnings,
        // then check, which shows warnings again for stored values that are out of range.
        FillWidgetsFromEeprom();
        UpdateWidgetsVisibility();
        checkTexts();
    } else {
        HideAllWidgets();
        ChangeMark::hideAllWarnings(this);
        // An entry refused earlier no longer counts once its field is hidden with the server.
        m_invalidInput = false;
    }
    UpdateChangeState();
}

// Compares section with section, not the texts on screen. A refused text leaves the stored value
// alone and would pass unnoticed here, so m_invalidInput carries it separately.
void widget_rtsp_server_settings::UpdateChangeState()
{
    ChangeCheck check;
    check.difference(m_local->Get_RtspServerSettings__KeepAliveIsEnabled() !=
                     m_device->Get_RtspServerSettings__KeepAliveIsEnabled());
    check.difference(m_local->Get_RtspServerSettings__Enabled() != m_device->Get_RtspServerSettings__Enabled());
    check.field(ui->txtRtspListenPort,
                m_local->Get_RtspServerSettings__ListenPort() != m_device->Get_RtspServerSettings__ListenPort());
    check.field(ui->txtRtspRtpLocalPort,
                m_local->Get_RtspServerSettings__LocalRtpPort1() != m_device->Get_RtspServerSettings__LocalRtpPort1());
    check.field(ui->txtRtspKeepAliveTimeoutInSeconds, m_local->Get_RtspServerSettings__KeepAliveTimeout() !=
                                                          m_device->Get_RtspServerSettings__KeepAliveTimeout());
    check.field(ui->cmbH263pOrH264_PayloadType, m_local->Get_RtspServerSettings__VideoPayloadType() !=
                                                    m_device->Get_RtspServerSettings__VideoPayloadType());
    check.invalid(m_invalidInput);
    emit EepromSection__RtspServerParametersChanged(check.changed(), check.valid());
}
