#include "widget_action__send_message_to_lumaq_logger_settings.h"

#include "actiontext.h"
#include "changecheck.h"
#include "changemark.h"
#include "loadguard.h"

#include "common/genlib_address.h"

#include "ui_widget_action__send_message_to_lumaq_logger_settings.h"

#include <cstring>

namespace {
constexpr int Destinations = 4;
const QString kNewDestinationIp = QStringLiteral("0.0.0.0");
constexpr uint16_t NewDestinationPort = 50010;
} // namespace

widget_action__send_message_to_lumaq_logger_settings::widget_action__send_message_to_lumaq_logger_settings(
    QWidget* parent)
    : ActionEditorBase(parent), ui(new Ui::widget_action__send_message_to_lumaq_logger_settings)
{
    ui->setupUi(this);
    m_destinations[0] = {ui->chkEnable_Sw1, ui->txtSw1_IpAddress, ui->txtSw1_ListenPort,
                         ui->lblSw1_IpOrPort__Warnings};
    m_destinations[1] = {ui->chkEnable_Sw2, ui->txtSw2_IpAddress, ui->txtSw2_ListenPort,
                         ui->lblSw2_IpOrPort__Warnings};
    m_destinations[2] = {ui->chkEnable_Sw3, ui->txtSw3_IpAddress, ui->txtSw3_ListenPort,
                         ui->lblSw3_IpOrPort__Warnings};
    m_destinations[3] = {ui->chkEnable_Sw4, ui->txtSw4_IpAddress, ui->txtSw4_ListenPort,
                         ui->lblSw4_IpOrPort__Warnings};
    QStringList warnings{QStringLiteral("lblMessageToSend__Warnings")};
    for (const Destination& d : m_destinations)
        warnings << d.warning->objectName();
    finishForm(ui->cmbActionDummy, warnings);
    // The field holds 127 bytes and its NUL: one byte per character in the device code page.
    ui->txtMessageToSend->setMaxLength(127);

    connect(ui->txtMessageToSend, &QLineEdit::textChanged, this,
            &widget_action__send_message_to_lumaq_logger_settings::OnTextBoxParameterChanged);
    for (const Destination& d : m_destinations) {
        connect(d.ip, &QLineEdit::textChanged, this,
                &widget_action__send_message_to_lumaq_logger_settings::OnTextBoxParameterChanged);
        connect(d.port, &QLineEdit::textChanged, this,
                &widget_action__send_message_to_lumaq_logger_settings::OnTextBoxParameterChanged);
        connect(d.enable, &QCheckBox::clicked, this,
                &widget_action__send_message_to_lumaq_logger_settings::OnCheckBoxParameter_Changed);
    }
}

widget_action__send_message_to_lumaq_logger_settings::~widget_action__send_message_to_lumaq_logger_settings()
{
    delete ui;
}

void widget_action__send_message_to_lumaq_logger_settings::showDestination(int k, bool enabled,
                                                                           const QString& ip,
                                                                           const QString& port)
{
    const Destination& d = m_destinations[k];
    d.enable->setChecked(enabled);
    d.ip->setEnabled(enabled);
    d.port->setEnabled(enabled);
    d.ip->setText(ip);
    d.port->setText(port);
}

void widget_action__send_message_to_lumaq_logger_settings::SetWidgetParameters(
    action_settings__send_message_to_lumaq_logger_typedef* edited,
    action_settings__send_message_to_lumaq_logger_typedef* device)
{
    m_edited = edited;
    m_device = device;
    ChangeMark::hideAllWarnings(this);
    {
        LoadGuard guard = LoadGuard::forFields(this);
        ui->txtMessageToSend->setText(ActionText::read(edited->MessageToSend));
        for (int k = 0; k < Destinations; ++k) {
            if (edited->LumaqLoggerEnabled[k] == 1)
                showDestination(k, true, GENLIB__IpAddressToString(edited->LumaqLoggerIpAddress[k]),
                                QString::number(edited->LumaqLoggerListenPort[k]));
            else
                showDestination(k, false, QString(), QString());
        }
    }
    OnTextBoxParameterChanged(QString());
    CheckParametersChanged();
}

void widget_action__send_message_to_lumaq_logger_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_edited)
        return;
    {
        LoadGuard guard = LoadGuard::forFields(this);
        for (int k = 0; k < Destinations; ++k) {
            const bool ticked = m_destinations[k].enable->isChecked();
            // Any byte other than 1 reads as disabled, so ticking always starts a fresh destination.
            if (ticked && m_edited->LumaqLoggerEnabled[k] != 1) {
                showDestination(k, true, kNewDestinationIp, QString::number(NewDestinationPort));
                m_edited->LumaqLoggerEnabled[k] = 1;
            } else if (!ticked && m_edited->LumaqLoggerEnabled[k] == 1) {
                showDestination(k, false, QString(), QString());
                m_edited->LumaqLoggerEnabled[k] = 0;
            }
        }
    }
    OnTextBoxParameterChanged(QString());
    CheckParametersChanged();
}

void widget_action__send_message_to_lumaq_logger_settings::OnTextBoxParameterChanged(QString)
{
    if (!m_edited)
        return;
    ChangeMark::hideAllWarnings(this);
    m_textInvalid = false;
    ActionText::keepStorable(ui->txtMessageToSend);
    if (ui->txtMessageToSend->text().isEmpty()) {
        ChangeMark::showWarning(ui->lblMessageToSend__Warnings);
        m_textInvalid = true;
    } else {
        ActionText::write(m_edited->MessageToSend, ui->txtMessageToSend->text());
    }
    for (int k = 0; k < Destinations; ++k) {
        const Destination& d = m_destinations[k];
        m_destinationInvalid[k] = false;
        if (!d.enable->isChecked())
            continue;
        if (GENLIB__IsValidDeviceIpAddress(d.ip->text(), true))
            GENLIB__IpAddressStringToBytes(d.ip->text(), m_edited->LumaqLoggerIpAddress[k]);
        else
            m_destinationInvalid[k] = true;
        if (GENLIB__IsValidPortNumber(d.port->text()))
            m_edited->LumaqLoggerListenPort[k] = quint16(d.port->text().toUInt());
        else
            m_destinationInvalid[k] = true;
        if (m_destinationInvalid[k])
            ChangeMark::showWarning(d.warning);
    }
    CheckParametersChanged();
}

void widget_action__send_message_to_lumaq_logger_settings::CheckParametersChanged()
{
    ChangeMark::clearAll(this);
    bool invalid = m_textInvalid;
    for (bool destinationInvalid : m_destinationInvalid)
        invalid = invalid || destinationInvalid;
    if (invalid) {
        emit ActionParameters_Changed(true, false);
        return;
    }
    ChangeCheck check;
    check.field(ui->txtMessageToSend, !ActionText::same(m_edited->MessageToSend, m_device->MessageToSend));
    check.difference(m_edited->ActionType != m_device->ActionType);
    for (int k = 0; k < Destinations; ++k) {
        const Destination& d = m_destinations[k];
        if (!d.enable->isChecked())
            continue;
        check.difference(m_edited->LumaqLoggerEnabled[k] != m_device->LumaqLoggerEnabled[k]);
        check.field(
            d.ip, std::memcmp(m_edited->LumaqLoggerIpAddress[k], m_device->LumaqLoggerIpAddress[k], 4) != 0);
        check.field(d.port, m_edited->LumaqLoggerListenPort[k] != m_device->LumaqLoggerListenPort[k]);
    }
    emit ActionParameters_Changed(check.changed(), check.valid());
}
