#include "widget_address_book__add_rtsp_camera.h"

#include "ui_widget_address_book__add_rtsp_camera.h"

widget_address_book__add_rtsp_camera::widget_address_book__add_rtsp_camera(QWidget* parent)
    : AddressBookUrlEditor(AddressBookElement::RtspCamera, parent), ui(new Ui::widget_address_book__add_rtsp_camera)
{
    ui->setupUi(this);
    finishUrlForm({ui->txtCameraURL, ui->txtCameraDescription, ui->chkAuthenticationEnabled, ui->lblRtspCameraAuthenticationUsername,
                   ui->txtRtspCameraAuthenticationUsername, ui->lblRtspCameraAuthenticationPassword,
                   ui->txtRtspCameraAuthenticationPassword, ui->btnSaveRtspCameraToAddressBook, ui->btnCancelRtspCameraChanges});
}

widget_address_book__add_rtsp_camera::~widget_address_book__add_rtsp_camera()
{
    delete ui;
}

QString widget_address_book__add_rtsp_camera::fullText() const
{
    return tr("Address book is full!");
}

void widget_address_book__add_rtsp_camera::on_btnSaveRtspCameraToAddressBook_clicked()
{
    saveClicked();
}

void widget_address_book__add_rtsp_camera::on_btnCancelRtspCameraChanges_clicked()
{
    cancelClicked();
}
