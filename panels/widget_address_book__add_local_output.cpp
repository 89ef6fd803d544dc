#include "widget_address_book__add_local_output.h"

#include "ui_widget_address_book__add_local_output.h"

#include "addressbookstyle.h"
#include "panelmessages.h"

widget_address_book__add_local_output::widget_address_book__add_local_output(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_address_book__add_local_output)
{
    ui->setupUi(this);
    setStyleSheet(AddressBookStyle::Editor);
}

widget_address_book__add_local_output::~widget_address_book__add_local_output()
{
    delete ui;
}

void widget_address_book__add_local_output::ShowMessageBox(const QString& text, unsigned char kind)
{
    PanelMessages::showMessageBox(this, text, kind);
}

bool widget_address_book__add_local_output::isInBook(uint32_t output) const
{
    if (!pAddressBookElements || !pNumberOfElements)
        return false;
    for (uint32_t i = 0; i < *pNumberOfElements && i < nMaxElements; ++i) {
        const AddressBookElement& e = pAddressBookElements[i];
        if (e.type() == AddressBookElement::LocalOutput && e.uint32At(AddressBookElement::Local::Id) == output)
            return true;
    }
    return false;
}

bool widget_address_book__add_local_output::isOffered(uint32_t output) const
{
    for (int i = 0; i < ui->cmbChooseOutput->count(); ++i) {
        if (ui->cmbChooseOutput->itemData(i).toUInt() == output)
            return true;
    }
    return false;
}

void widget_address_book__add_local_output::addItemOf(uint32_t output)
{
    const QString& name = output == 1 ? sLocalOutput1Name : sLocalOutput2Name;
    ui->cmbChooseOutput->addItem(QString::number(output) + QStringLiteral(" -  ") + name, output);
}

void widget_address_book__add_local_output::showExhausted()
{
    ui->btnAddLocalOutputToAddressBook->setEnabled(false);
    ui->cmbChooseOutput->addItem(tr("All outputs already added"));
    ui->cmbChooseOutput->setEnabled(false);
}

void widget_address_book__add_local_output::SetWidgetParameters(AddressBookElement* elements, uint32_t maxElements,
                                                                uint32_t* numberOfElements,
                                                                const QString& output1Name,
                                                                const QString& output2Name)
{
    pAddressBookElements = elements;
    nMaxElements = maxElements;
    pNumberOfElements = numberOfElements;
    sLocalOutput1Name = output1Name;
    sLocalOutput2Name = output2Name;
    ui->cmbChooseOutput->clear();
    for (uint32_t output = 1; output <= 2; ++output) {
        if (!isInBook(output))
            addItemOf(output);
    }
    if (ui->cmbChooseOutput->count() > 0) {
        ui->btnAddLocalOutputToAddressBook->setEnabled(true);
        ui->cmbChooseOutput->setEnabled(true);
    } else {
        showExhausted();
    }
}

void widget_address_book__add_local_output::OnAddressBookElementRemoved()
{
    if (!isOffered(1) && !isOffered(2))
        ui->cmbChooseOutput->clear();
    for (uint32_t output = 1; output <= 2; ++output) {
        if (!isInBook(output) && !isOffered(output))
            addItemOf(output);
    }
    if (ui->cmbChooseOutput->count() > 0 && (isOffered(1) || isOffered(2))) {
        ui->btnAddLocalOutputToAddressBook->setEnabled(true);
        ui->cmbChooseOutput->setEnabled(true);
    }
}

void widget_address_book__add_local_output::on_btnAddLocalOutputToAddressBook_clicked()
{
    if (!pNumberOfElements || *pNumberOfElements >= nMaxElements) {
        ShowMessageBox(tr("Address book is full!"), 1);
        return;
    }
    const int item = ui->cmbChooseOutput->currentIndex();
    const uint32_t output = item >= 0 ? ui->cmbChooseOutput->itemData(item).toUInt() : 0;
    if (output != 1 && output != 2)
        return;
    const QString name = (output == 1 ? sLocalOutput1Name : sLocalOutput2Name).left(31);
    AddressBookRows::append(pAddressBookElements, nMaxElements, pNumberOfElements,
                            AddressBookElement::localOutput(output, name));
    ui->cmbChooseOutput->removeItem(item);
    if (ui->cmbChooseOutput->count() == 0)
        showExhausted();
    emit AddressBook_ElementAddedOrEdited();
}
