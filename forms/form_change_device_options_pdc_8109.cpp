#include "form_change_device_options_pdc_8109.h"
#include "ui_form_change_device_options_pdc_8109.h"

form_change_device_options_pdc_8109::form_change_device_options_pdc_8109(QWidget* parent, widget_options_base* base)
    : CallButtonPanelDialogOf(parent, base), ui(new Ui::form_change_device_options_pdc_8109)
{
    ui->setupUi(this);
    Layout layout;
    layout.imageSize = Eeprom_OutdoorPanel__8109::ImageSize;
    layout.outputs = 0x4400;
    layout.wiegand = 0x4D00;
    layout.codec = 0x2820;
    layout.camera = 0x1780;
    layout.rtsp = 0x3D00;
    layout.rtspHttpTitle = tr("RTSP\nHTTP");
    buildDialog(layout);
}

form_change_device_options_pdc_8109::~form_change_device_options_pdc_8109()
{
    delete ui;
}

void form_change_device_options_pdc_8109::OnShow_Pdc_8109_OptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                                                      QString IpAddress_Str, QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}
