#pragma once

#include "addressbooksipeditor.h"

namespace Ui {
class widget_address_book__add_sip_device;
}

// Adds and edits the SIP-ID (type 5) elements of an address book.
class widget_address_book__add_sip_device : public AddressBookSipEditor
{
    Q_OBJECT

public:
    explicit widget_address_book__add_sip_device(QWidget* parent = nullptr);
    ~widget_address_book__add_sip_device() override;

protected:
    void loadFields(const AddressBookElement& element) override;
    bool callFieldValid() const override;
    bool buildRecord(AddressBookElement* record) const override;
    QString fullText() const override;
    const char* debugName() const override { return "widget_address_book__add_sip_device"; }

private:
    Ui::widget_address_book__add_sip_device* ui;
};
