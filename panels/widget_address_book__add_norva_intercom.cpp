#include "widget_address_book__add_norva_intercom.h"

#include "ui_widget_address_book__add_norva_intercom.h"

widget_address_book__add_norva_intercom::widget_address_book__add_norva_intercom(QWidget* parent)
    : AddressBookDeviceAdder(AddressBookElement::NorvaIntercom, parent), ui(new Ui::widget_address_book__add_norva_intercom)
{
    ui->setupUi(this);
    finishForm(ui->cmbAvailableIntercomsToAdd, ui->btnAddIntercomToAddressBook, ui->btnAddAllIntercomsToAddressBook);
}

widget_address_book__add_norva_intercom::~widget_address_book__add_norva_intercom()
{
    delete ui;
}

QString widget_address_book__add_norva_intercom::allAddedText() const
{
    return tr("All intercoms already added");
}

QString widget_address_book__add_norva_intercom::noCandidateText() const
{
    return tr("No Norva intercoms available");
}

QString widget_address_book__add_norva_intercom::fullText() const
{
    return tr("Address book is full!");
}

void widget_address_book__add_norva_intercom::on_btnAddIntercomToAddressBook_clicked()
{
    addOne();
}

void widget_address_book__add_norva_intercom::on_btnAddAllIntercomsToAddressBook_clicked()
{
    addAll();
}
