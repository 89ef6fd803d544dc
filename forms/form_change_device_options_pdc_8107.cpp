#include "form_change_device_options_pdc_8107.h"
#include "ui_form_change_device_options_pdc_8107.h"

#include "panels/widget_door_panel_8107_8102_common_settings.h"

form_change_device_options_pdc_8107::form_change_device_options_pdc_8107(QWidget* parent, widget_options_base* base)
    : CallButtonPanelDialogOf(parent, base), ui(new Ui::form_change_device_options_pdc_8107)
{
    ui->setupUi(this);
    m_common = new widget_door_panel_8107_8102_common_settings(this);
    connect(m_common, &widget_door_panel_8107_8102_common_settings::EepromDoorPanel__CommonParametersChanged, this,
            &OutdoorPanelDialogFrame::OnEepromDoorPanel__CommonParametersChanged);
    Layout layout;
    layout.imageSize = Eeprom_OutdoorPanel__8107::ImageSize;
    layout.outputs = 0x1600;
    layout.codec = 0x2820;
    layout.camera = 0x1780;
    layout.rtsp = 0x3D00;
    layout.rtspPreviewCheck = true;
    layout.rtspHttpTitle = tr("RTSP\nHTTP");
    buildDialog(layout, m_common);
}

form_change_device_options_pdc_8107::~form_change_device_options_pdc_8107()
{
    delete ui;
}

void form_change_device_options_pdc_8107::OnShow_Pdc_8107_OptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                                                      QString IpAddress_Str, QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}

CallButtonPanelDialog::Rules form_change_device_options_pdc_8107::rules() const
{
    Rules r;
    r.inputs = atLeast(2, 4, 0);
    r.accessControl = atLeast(2, 2, 0);
    r.outgoingCall = atLeast(2, 6, 0, false);
    r.directIpCall = atLeast(2, 5, 0, false);
    // Server optional, registration switchable, media preview.
    r.sipFlags[0] = r.directIpCall;
    r.sipFlags[1] = atLeast(2, 5, 0);
    r.sipFlags[2] = atLeast(2, 7, 0, false);
    r.httpRequest = atLeast(2, 8, 0);
    r.cascadeSupported = atLeast(2, 0, 1);
    r.advancedCascade = atLeast(2, 1, 2);
    r.cascadeSwitchUsable = r.cascadeSupported;
    return r;
}

bool form_change_device_options_pdc_8107::tabRefused(int index) const
{
    switch (index) {
    case 2: // INPUTS
        return !atLeast(2, 4, 0);
    case 4: // ACCESS CONTROL
        return !atLeast(2, 2, 0);
    case 5: // SIP
        return !atLeast(2, 1, 2);
    case 6: // RTSP / HTTP
        return !atLeast(2, 2, 0, false);
    default:
        return false;
    }
}

bool form_change_device_options_pdc_8107::dnsCheckApplies() const
{
    return atLeast(2, 1, 1);
}

void form_change_device_options_pdc_8107::loadCommonPanel()
{
    m_common->SetWidgetParameters(&m_edited, &m_device, Eeprom_OutdoorPanel__8107::ImageSize);
}
