#include "addressbookdeviceadder.h"

#include "addressbookstyle.h"
#include "panelmessages.h"

#include <QComboBox>
#include <QPushButton>

#include <cstring>

AddressBookDeviceAdder::AddressBookDeviceAdder(uint16_t elementType, QWidget* parent)
    : QWidget(parent), m_type(elementType)
{
}

void AddressBookDeviceAdder::finishForm(QComboBox* combo, QPushButton* add, QPushButton* addAll)
{
    m_combo = combo;
    m_add = add;
    m_addAll = addAll;
    setStyleSheet(AddressBookStyle::Editor);
}

void AddressBookDeviceAdder::ShowMessageBox(const QString& text, unsigned char kind)
{
    PanelMessages::showMessageBox(this, text, kind);
}

bool AddressBookDeviceAdder::isInBook(const address_book_device_info_typedef& row) const
{
    using D = AddressBookElement::Device;
    if (!pAddressBookElements || !pNumberOfElements)
        return false;
    const QByteArray description = AddressBookElement::storedBytes(row.Description, D::DescriptionSize);
    for (uint32_t i = 0; i < *pNumberOfElements && i < nMaxElements; ++i) {
        const AddressBookElement& e = pAddressBookElements[i];
        if (e.type() == m_type && e.uint16At(D::Id) == row.DeviceID &&
            std::memcmp(e.Data + D::IpAddress, row.IpAddress, 4) == 0 &&
            e.textBytesAt(D::Description, D::DescriptionSize) == description)
            return true;
    }
    return false;
}

bool AddressBookDeviceAdder::isAvailable(const address_book_device_info_typedef& row) const
{
    for (const address_book_device_info_typedef& a : vAvailableDevices) {
        if (a.DeviceID == row.DeviceID && std::memcmp(a.IpAddress, row.IpAddress, 4) == 0 &&
            a.Description == row.Description)
            return true;
    }
    return false;
}

AddressBookElement AddressBookDeviceAdder::elementOf(const address_book_device_info_typedef& row) const
{
    return AddressBookElement::device(m_type, row.DeviceID, row.IpAddress, row.Description);
}

void AddressBookDeviceAdder::setOffering(bool offering)
{
    m_combo->setEnabled(offering);
    m_add->setEnabled(offering);
    m_addAll->setEnabled(offering);
}

void AddressBookDeviceAdder::showExhausted(const QString& placeholder)
{
    m_combo->clear();
    m_combo->addItem(placeholder);
    setOffering(false);
}

void AddressBookDeviceAdder::SetWidgetParameters(address_book_device_info_typedef* candidates,
                                                 uint32_t candidateCount, AddressBookElement* elements,
                                                 uint32_t maxElements, uint32_t* numberOfElements)
{
    pCandidateDevices = candidates;
    nCandidateDevices = candidates ? candidateCount : 0;
    pAddressBookElements = elements;
    nMaxElements = maxElements;
    pNumberOfElements = numberOfElements;
    m_combo->clear();
    vAvailableDevices.clear();
    for (uint32_t i = 0; i < nCandidateDevices; ++i) {
        if (!isInBook(pCandidateDevices[i]))
            vAvailableDevices.append(pCandidateDevices[i]);
    }
    nAvailableDevices = uint32_t(vAvailableDevices.size());
    if (vAvailableDevices.isEmpty()) {
        showExhausted(nCandidateDevices > 0 ? allAddedText() : noCandidateText());
        return;
    }
    for (const address_book_device_info_typedef& row : vAvailableDevices)
        m_combo->addItem(row.Description);
    setOffering(true);
}

void AddressBookDeviceAdder::OnAddressBookElementRemoved()
{
    for (uint32_t i = 0; i < nCandidateDevices; ++i) {
        const address_book_device_info_typedef& row = pCandidateDevices[i];
        if (isInBook(row) || isAvailable(row))
            continue;
        if (vAvailableDevices.isEmpty())
            m_combo->clear();
        vAvailableDevices.append(row);
        m_combo->addItem(row.Description);
        setOffering(true);
    }
    nAvailableDevices = uint32_t(vAvailableDevices.size());
}

void AddressBookDeviceAdder::addOne()
{
    if (!pNumberOfElements || *pNumberOfElements >= nMaxElements) {
        ShowMessageBox(fullText(), 1);
        return;
    }
    const int index = m_combo->currentIndex();
    if (index < 0 || index >= vAvailableDevices.size())
        return;
    AddressBookRows::append(pAddressBookElements, nMaxElements, pNumberOfElements,
                            elementOf(vAvailableDevices.at(index)));
    emit AddressBook_ElementAddedOrEdited();
    vAvailableDevices.remove(index);
    nAvailableDevices = uint32_t(vAvailableDevices.size());
    m_combo->removeItem(index);
    if (vAvailableDevices.isEmpty()) {
        showExhausted(allAddedText());
        setFocus(Qt::OtherFocusReason);
    }
}

void AddressBookDeviceAdder::addAll()
{
    if (!pNumberOfElements || uint64_t(*pNumberOfElements) + uint64_t(vAvailableDevices.size()) > nMaxElements) {
        ShowMessageBox(fullText(), 1);
        return;
    }
    for (const address_book_device_info_typedef& row : vAvailableDevices)
        AddressBookRows::append(pAddressBookElements, nMaxElements, pNumberOfElements, elementOf(row));
    showExhausted(allAddedText());
    setFocus(Qt::OtherFocusReason);
    vAvailableDevices.clear();
    nAvailableDevices = 0;
    emit AddressBook_ElementAddedOrEdited();
}
