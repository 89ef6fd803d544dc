#pragma once

#include "addressbookdeviceadder.h"

namespace Ui {
class widget_address_book__add_norva_intercom;
}

// Adds the intercom (type 2) elements of an address book from the site's devices.
class widget_address_book__add_norva_intercom : public AddressBookDeviceAdder
{
    Q_OBJECT

public:
    explicit widget_address_book__add_norva_intercom(QWidget* parent = nullptr);
    ~widget_address_book__add_norva_intercom() override;

public slots:
    void on_btnAddIntercomToAddressBook_clicked();
    void on_btnAddAllIntercomsToAddressBook_clicked();

protected:
    QString allAddedText() const override;
    QString noCandidateText() const override;
    QString fullText() const override;

private:
    Ui::widget_address_book__add_norva_intercom* ui;
};
