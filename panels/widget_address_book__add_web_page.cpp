#include "widget_address_book__add_web_page.h"

#include "ui_widget_address_book__add_web_page.h"

widget_address_book__add_web_page::widget_address_book__add_web_page(QWidget* parent)
    : AddressBookUrlEditor(AddressBookElement::ThirdPartyWebIntegration, parent), ui(new Ui::widget_address_book__add_web_page)
{
    ui->setupUi(this);
    finishUrlForm({ui->txtPageURL, ui->txtPageDescription, ui->chkAuthenticationEnabled, ui->lblWebPageAuthenticationUsername,
                   ui->txtWebPageAuthenticationUsername, ui->lblWebPageAuthenticationPassword,
                   ui->txtWebPageAuthenticationPassword, ui->btnSaveWebPageToAddressBook, ui->btnCancelWebPageChanges});
}

widget_address_book__add_web_page::~widget_address_book__add_web_page()
{
    delete ui;
}

QString widget_address_book__add_web_page::fullText() const
{
    return tr("Address book is full!");
}

void widget_address_book__add_web_page::on_btnSaveWebPageToAddressBook_clicked()
{
    saveClicked();
}

void widget_address_book__add_web_page::on_btnCancelWebPageChanges_clicked()
{
    cancelClicked();
}
