#include "widget_address_book__add_sip_device.h"

#include "ui_widget_address_book__add_sip_device.h"

#include "common/genlib_text.h"

#include <QCheckBox>

widget_address_book__add_sip_device::widget_address_book__add_sip_device(QWidget* parent)
    : AddressBookSipEditor(parent), ui(new Ui::widget_address_book__add_sip_device)
{
    ui->setupUi(this);
    ui->txtSipIdToCall->setMaxLength(126);
    finishSipForm(ui->txtSipIdToCall, ui->txtSipDeviceDescription, ui->chkEnableVideo,
                  ui->btnSaveSipDeviceToAddressBook, ui->btnCancelSipDeviceChanges);
}

widget_address_book__add_sip_device::~widget_address_book__add_sip_device()
{
    delete ui;
}

void widget_address_book__add_sip_device::loadFields(const AddressBookElement& element)
{
    using S = AddressBookElement::Sip;
    m_call->setText(element.textAt(S::IdToCall, S::TextSize));
    m_description->setText(element.textAt(S::Description, S::TextSize));
    m_video->setChecked(element.Data[S::EnableVideo] == 1);
}

bool widget_address_book__add_sip_device::callFieldValid() const
{
    return GENLIB__IsStringNotBlank(m_call->text());
}

bool widget_address_book__add_sip_device::buildRecord(AddressBookElement* record) const
{
    const QString id = m_call->text();
    *record = AddressBookElement::sipId(id, descriptionOr(m_description->text(), id), m_video->isChecked());
    return true;
}


QString widget_address_book__add_sip_device::fullText() const
{
    return tr("Address book is full!");
}
