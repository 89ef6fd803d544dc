#include "form_change_device_options_pdc_8102.h"
#include "ui_form_change_device_options_pdc_8102.h"

#include "panels/widget_door_panel_8107_8102_common_settings.h"

namespace {
using E = Eeprom_OutdoorPanel__8102;
}

form_change_device_options_pdc_8102::form_change_device_options_pdc_8102(QWidget* parent, widget_options_base* base)
    : KeypadDialogOf(parent, base), ui(new Ui::form_change_device_options_pdc_8102)
{
    ui->setupUi(this);
    m_commonPanel = new widget_door_panel_8107_8102_common_settings(this);
    finishModel(true, m_commonPanel);
}

form_change_device_options_pdc_8102::~form_change_device_options_pdc_8102()
{
    delete ui;
}

void form_change_device_options_pdc_8102::OnShow_Pdc_8102_OptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                                                      QString IpAddress_Str, QByteArray Eeprom)
{
    showWholeImage(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}

unsigned char form_change_device_options_pdc_8102::languageIdx() const
{
    return m_edited.Get_DeviceLanguageIdx();
}

KeypadPanelDialog::Gates form_change_device_options_pdc_8102::evaluateGates() const
{
    Gates gates;
    gates.dns = firmwareAtLeast(2, 1, 1, true);
    gates.sipTab = firmwareAtLeast(2, 1, 2, true);
    gates.cascade = firmwareAtLeast(2, 2, 0, false);
    gates.leadingZero = firmwareAtLeast(2, 3, 0, false);
    gates.inputs = firmwareAtLeast(2, 4, 0, false);
    gates.directIpCalls = firmwareAtLeast(2, 5, 0, false);
    gates.sipArgs[0] = gates.directIpCalls;
    gates.sipArgs[1] = firmwareAtLeast(2, 5, 0, true);
    gates.sipArgs[2] = firmwareAtLeast(2, 7, 0, false);
    gates.outgoingCall = firmwareAtLeast(2, 6, 0, false);
    gates.httpRequest = firmwareAtLeast(2, 8, 0, false);
    return gates;
}

void form_change_device_options_pdc_8102::loadCommonPanel(bool reconnect)
{
    using Panel = widget_door_panel_8107_8102_common_settings;
    if (reconnect) {
        disconnect(m_commonPanel, &Panel::EepromDoorPanel__CommonParametersChanged, this,
                   &form_change_device_options_pdc_8102::OnEepromDoorPanel__CommonParametersChanged);
        connect(m_commonPanel, &Panel::EepromDoorPanel__CommonParametersChanged, this,
                &form_change_device_options_pdc_8102::OnEepromDoorPanel__CommonParametersChanged);
    }
    m_commonPanel->SetWidgetParameters(&m_edited, &m_device, E::ImageSize);
}
