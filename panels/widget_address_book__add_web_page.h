#pragma once

#include "addressbookurleditor.h"

namespace Ui {
class widget_address_book__add_web_page;
}

// Adds and edits the web page (type 16) elements of an address book.
class widget_address_book__add_web_page : public AddressBookUrlEditor
{
    Q_OBJECT

public:
    explicit widget_address_book__add_web_page(QWidget* parent = nullptr);
    ~widget_address_book__add_web_page() override;

    void AddWebPageToAddressBook() { addElement(); }
    void EditWebPageInAddressBook() { editElement(); }

public slots:
    void on_btnSaveWebPageToAddressBook_clicked();
    void on_btnCancelWebPageChanges_clicked();

protected:
    const char* debugName() const override { return "widget_address_book__add_web_page"; }
    QString fullText() const override;

private:
    Ui::widget_address_book__add_web_page* ui;
};
