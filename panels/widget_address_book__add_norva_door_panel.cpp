#include "widget_address_book__add_norva_door_panel.h"

#include "ui_widget_address_book__add_norva_door_panel.h"

widget_address_book__add_norva_door_panel::widget_address_book__add_norva_door_panel(QWidget* parent)
    : AddressBookDeviceAdder(AddressBookElement::NorvaVideoDoorPanel, parent), ui(new Ui::widget_address_book__add_norva_door_panel)
{
    ui->setupUi(this);
    finishForm(ui->cmbAvailableDoorPanelsToAdd, ui->btnAddDoorPanelToAddressBook, ui->btnAddAllDoorPanelsToAddressBook);
}

widget_address_book__add_norva_door_panel::~widget_address_book__add_norva_door_panel()
{
    delete ui;
}

QString widget_address_book__add_norva_door_panel::allAddedText() const
{
    return tr("All door panels already added");
}

QString widget_address_book__add_norva_door_panel::noCandidateText() const
{
    return tr("No Norva door panels available");
}

QString widget_address_book__add_norva_door_panel::fullText() const
{
    return tr("Address book is full!");
}

void widget_address_book__add_norva_door_panel::on_btnAddDoorPanelToAddressBook_clicked()
{
    addOne();
}

void widget_address_book__add_norva_door_panel::on_btnAddAllDoorPanelsToAddressBook_clicked()
{
    addAll();
}
