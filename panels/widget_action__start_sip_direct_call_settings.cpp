/*
 * Supplies the address part of the shared SIP call editor: the record's four bytes and port are
 * joined into one text for the form, and a typed text is parsed back into them. checkFirst parses
 * into m_ip and m_port, storeFirst copies these into the record, and firstDiffers compares the
 * record with the device's.
 */
#include "widget_action__start_sip_direct_call_settings.h"

#include "common/genlib_address.h"

#include "ui_widget_action__start_sip_direct_call_settings.h"

#include <cstring>

namespace {
SipCallActionEditor::Common commonOf(action_settings__start_sip_direct_call_typedef* r)
{
    return {&r->ActionType, r->Description, &r->ClientToUseId, &r->EnableVideo};
}
} // namespace

widget_action__start_sip_direct_call_settings::widget_action__start_sip_direct_call_settings(QWidget* parent)
    : SipCallActionEditor(parent,
                          "widget_action__start_sip_direct_call_settings::OnTextBoxParameterChanged()"),
      ui(new Ui::widget_action__start_sip_direct_call_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy, {QStringLiteral("lblSipIpOrPort__Warnings"),
                                    QStringLiteral("lblSipDeviceDescription__Warnings")});
    ui->txtSip_IpAndPort_ToCall->setMaxLength(31);
    ui->txtSip_IpAndPort_ToCall->setPlaceholderText(tr("IP / IP:PORT"));
    bindForm(ui->txtSip_IpAndPort_ToCall, ui->lblSipIpOrPort__Warnings, ui->txtSipDeviceDescription,
             ui->lblSipDeviceDescription__Warnings, ui->chkEnableVideo);
}

widget_action__start_sip_direct_call_settings::~widget_action__start_sip_direct_call_settings()
{
    delete ui;
}

void widget_action__start_sip_direct_call_settings::SetWidgetParameters(
    action_settings__start_sip_direct_call_typedef* edited,
    action_settings__start_sip_direct_call_typedef* device)
{
    m_edited = edited;
    m_device = device;
    const unsigned char* ip = edited->IpAddressToCall;
    QString text = QString::asprintf("%d.%d.%d.%d:%d", ip[0], ip[1], ip[2], ip[3], int(edited->PortToCall));
    if (text == QLatin1String("0.0.0.0:0"))
        text.clear();
    loadRecords(commonOf(edited), commonOf(device), text);
}

bool widget_action__start_sip_direct_call_settings::checkFirst(const QString& text)
{
    // The result goes to members, not to the record, so a check alone leaves the record as it was.
    return GENLIB__ParseIpAddressAndPort(text, m_ip, &m_port);
}

void widget_action__start_sip_direct_call_settings::storeFirst()
{
    std::memcpy(m_edited->IpAddressToCall, m_ip, 4);
    m_edited->PortToCall = m_port;
}

bool widget_action__start_sip_direct_call_settings::firstDiffers() const
{
    return std::memcmp(m_edited->IpAddressToCall, m_device->IpAddressToCall, 4) != 0 ||
           m_edited->PortToCall != m_device->PortToCall;
}
