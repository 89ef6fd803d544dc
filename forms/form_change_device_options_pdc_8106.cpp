#include "form_change_device_options_pdc_8106.h"
#include "ui_form_change_device_options_pdc_8106.h"

#include "panels/widget_door_panel_common_settings.h"

namespace {
using E = Eeprom_OutdoorPanel__8106;
}

form_change_device_options_pdc_8106::form_change_device_options_pdc_8106(QWidget* parent, widget_options_base* base)
    : KeypadDialogOf(parent, base), ui(new Ui::form_change_device_options_pdc_8106)
{
    ui->setupUi(this);
    m_commonPanel = new widget_door_panel_common_settings(this);
    finishModel(false, m_commonPanel);
}

form_change_device_options_pdc_8106::~form_change_device_options_pdc_8106()
{
    delete ui;
}

void form_change_device_options_pdc_8106::OnShow_Pdc_8106_OptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                                                      QString IpAddress_Str, QByteArray Eeprom)
{
    showWholeImage(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}

KeypadPanelDialog::Gates form_change_device_options_pdc_8106::evaluateGates() const
{
    Gates gates; // everything open but these two
    gates.sipArgs[2] = firmwareAtLeast(1, 1, 0, false);
    gates.httpRequest = firmwareAtLeast(1, 2, 0, true);
    return gates;
}

unsigned char form_change_device_options_pdc_8106::languageIdx() const
{
    return m_edited.Get_DoorPanelCommonSettings__DeviceLanguageIdx();
}

void form_change_device_options_pdc_8106::loadCommonPanel(bool reconnect)
{
    using Panel = widget_door_panel_common_settings;
    if (reconnect) {
        disconnect(m_commonPanel, &Panel::EepromDoorPanel__CommonParametersChanged, this,
                   &form_change_device_options_pdc_8106::OnEepromDoorPanel__CommonParametersChanged);
        connect(m_commonPanel, &Panel::EepromDoorPanel__CommonParametersChanged, this,
                &form_change_device_options_pdc_8106::OnEepromDoorPanel__CommonParametersChanged);
    }
    m_commonPanel->SetWidgetParameters(m_edited.Get_EepromMapPointer(), m_device.Get_EepromMapPointer(), E::ImageSize,
                                       E::DoorPanelCommonSettingsOffset);
}
