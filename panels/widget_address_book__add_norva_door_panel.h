#pragma once

#include "addressbookdeviceadder.h"

namespace Ui {
class widget_address_book__add_norva_door_panel;
}

// Adds the door panel (type 1) elements of an address book from the site's devices.
class widget_address_book__add_norva_door_panel : public AddressBookDeviceAdder
{
    Q_OBJECT

public:
    explicit widget_address_book__add_norva_door_panel(QWidget* parent = nullptr);
    ~widget_address_book__add_norva_door_panel() override;

public slots:
    void on_btnAddDoorPanelToAddressBook_clicked();
    void on_btnAddAllDoorPanelsToAddressBook_clicked();

protected:
    QString allAddedText() const override;
    QString noCandidateText() const override;
    QString fullText() const override;

private:
    Ui::widget_address_book__add_norva_door_panel* ui;
};
