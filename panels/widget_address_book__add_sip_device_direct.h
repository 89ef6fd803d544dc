#pragma once

#include "addressbooksipeditor.h"

namespace Ui {
class widget_address_book__add_sip_device_direct;
}

// Adds and edits the direct-IP SIP (type 17) elements of an address book.
class widget_address_book__add_sip_device_direct : public AddressBookSipEditor
{
    Q_OBJECT

public:
    explicit widget_address_book__add_sip_device_direct(QWidget* parent = nullptr);
    ~widget_address_book__add_sip_device_direct() override;

protected:
    void loadFields(const AddressBookElement& element) override;
    bool callFieldValid() const override;
    bool buildRecord(AddressBookElement* record) const override;
    QString fullText() const override;
    const char* debugName() const override { return "widget_address_book__add_sip_device_direct"; }

private:
    Ui::widget_address_book__add_sip_device_direct* ui;
};
