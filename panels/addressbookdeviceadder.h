#pragma once

#include "common/address_book_device_info_typedef.h"
#include "registry/addressbookelement.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QPushButton;

// The door-panel and intercom adders of the address book: one design twice, differing in the
// element type they write, the candidates they are given and their texts. Only candidates that are
// not yet elements of the book are offered; an added candidate leaves the list.
class AddressBookDeviceAdder : public QWidget
{
    Q_OBJECT

public:
    AddressBookDeviceAdder(uint16_t elementType, QWidget* parent);

    void SetWidgetParameters(address_book_device_info_typedef* candidates, uint32_t candidateCount,
                             AddressBookElement* elements, uint32_t maxElements, uint32_t* numberOfElements);
    void OnAddressBookElementRemoved();
    void ShowMessageBox(const QString& text, unsigned char kind);

signals:
    void AddressBook_ElementAddedOrEdited();

protected:
    void finishForm(QComboBox* combo, QPushButton* add, QPushButton* addAll);
    virtual QString allAddedText() const = 0;
    virtual QString noCandidateText() const = 0;
    virtual QString fullText() const = 0;

    void addOne();
    void addAll();

    address_book_device_info_typedef* pCandidateDevices = nullptr;
    uint32_t nCandidateDevices = 0;
    QVector<address_book_device_info_typedef> vAvailableDevices;
    uint32_t nAvailableDevices = 0;
    AddressBookElement* pAddressBookElements = nullptr;
    uint32_t nMaxElements = 0;
    uint32_t* pNumberOfElements = nullptr;

private:
    bool isInBook(const address_book_device_info_typedef& row) const;
    bool isAvailable(const address_book_device_info_typedef& row) const;
    AddressBookElement elementOf(const address_book_device_info_typedef& row) const;
    void setOffering(bool offering);
    void showExhausted(const QString& placeholder);

    uint16_t m_type;
    QComboBox* m_combo = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_addAll = nullptr;
};
