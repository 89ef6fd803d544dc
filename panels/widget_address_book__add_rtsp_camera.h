#pragma once

#include "addressbookurleditor.h"

namespace Ui {
class widget_address_book__add_rtsp_camera;
}

// Adds and edits the RTSP camera (type 4) elements of an address book.
class widget_address_book__add_rtsp_camera : public AddressBookUrlEditor
{
    Q_OBJECT

public:
    explicit widget_address_book__add_rtsp_camera(QWidget* parent = nullptr);
    ~widget_address_book__add_rtsp_camera() override;

    void AddRtspCameraToAddressBook() { addElement(); }
    void EditRtspCameraInAddressBook() { editElement(); }

public slots:
    void on_btnSaveRtspCameraToAddressBook_clicked();
    void on_btnCancelRtspCameraChanges_clicked();

protected:
    const char* debugName() const override { return "widget_address_book__add_rtsp_camera"; }
    QString fullText() const override;

private:
    Ui::widget_address_book__add_rtsp_camera* ui;
};
