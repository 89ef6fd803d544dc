#include "widget_address_book__add_sip_device_direct.h"

#include "ui_widget_address_book__add_sip_device_direct.h"

#include "common/genlib_address.h"

#include <QCheckBox>
#include <QDebug>

widget_address_book__add_sip_device_direct::widget_address_book__add_sip_device_direct(QWidget* parent)
    : AddressBookSipEditor(parent), ui(new Ui::widget_address_book__add_sip_device_direct)
{
    ui->setupUi(this);
    ui->txtSip_IpAndPort_ToCall->setMaxLength(31);
    ui->txtSip_IpAndPort_ToCall->setPlaceholderText(QStringLiteral("IP / IP:PORT"));
    finishSipForm(ui->txtSip_IpAndPort_ToCall, ui->txtSipDeviceDescription, ui->chkEnableVideo,
                  ui->btnSaveSipDeviceToAddressBook, ui->btnCancelSipDeviceChanges);
}

widget_address_book__add_sip_device_direct::~widget_address_book__add_sip_device_direct()
{
    delete ui;
}

void widget_address_book__add_sip_device_direct::loadFields(const AddressBookElement& element)
{
    using S = AddressBookElement::SipDirect;
    m_call->setText(element.sipDirectText());
    m_description->setText(element.textAt(S::Description, S::TextSize));
    m_video->setChecked(element.Data[S::EnableVideo] == 1);
}

bool widget_address_book__add_sip_device_direct::callFieldValid() const
{
    unsigned char ip[4];
    unsigned short port = 0;
    return GENLIB__ParseIpAddressAndPort(m_call->text(), ip, &port);
}

bool widget_address_book__add_sip_device_direct::buildRecord(AddressBookElement* record) const
{
    unsigned char ip[4];
    unsigned short port = 0;
    if (!GENLIB__ParseIpAddressAndPort(m_call->text(), ip, &port)) {
        qDebug() << (bCreatingNewElementMode
                         ? "widget_address_book__add_sip_device_direct::AddSipDeviceToAddressBook  IP O PORTA NON VALIDI!!"
                         : "widget_address_book__add_sip_device_direct::EditSipDeviceInAddressBook  IP O PORTA NON VALIDI!!");
        return false;
    }
    *record = AddressBookElement::sipDirect(descriptionOr(m_description->text(), m_call->text()), ip, port,
                                            m_video->isChecked());
    return true;
}


QString widget_address_book__add_sip_device_direct::fullText() const
{
    return tr("Address book is full!");
}
