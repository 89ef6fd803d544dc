#include "form_change_device_options_pdc_8101.h"
#include "ui_form_change_device_options_pdc_8101.h"

form_change_device_options_pdc_8101::form_change_device_options_pdc_8101(QWidget* parent, widget_options_base* base)
    : CallButtonPanelDialogOf(parent, base), ui(new Ui::form_change_device_options_pdc_8101)
{
    ui->setupUi(this);
    Layout layout;
    layout.imageSize = Eeprom_OutdoorPanel__8101::ImageSize;
    layout.outputs = 0x4400;
    layout.wiegand = 0x4D00;
    layout.rtspHttpTitle = tr("HTTP");
    buildDialog(layout);
}

form_change_device_options_pdc_8101::~form_change_device_options_pdc_8101()
{
    delete ui;
}

void form_change_device_options_pdc_8101::OnShow_Pdc_8101_OptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                                                      QString IpAddress_Str, QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}
