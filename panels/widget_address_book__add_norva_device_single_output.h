#pragma once

#include "common/address_book_device_info_typedef.h"
#include "registry/addressbookelement.h"

#include <QWidget>

namespace Ui {
class widget_address_book__add_norva_device_single_output;
}

// Adds one output of another device of the site (type 3 elements): a device, then one of its
// outputs that the book does not hold yet under its present name.
class widget_address_book__add_norva_device_single_output : public QWidget
{
    Q_OBJECT

public:
    explicit widget_address_book__add_norva_device_single_output(QWidget* parent = nullptr);
    ~widget_address_book__add_norva_device_single_output() override;

    void SetWidgetParameters(address_book_device_info_typedef* candidates, uint32_t candidateCount,
                             AddressBookElement* elements, uint32_t maxElements, uint32_t* numberOfElements);
    void OnAddressBookElementRemoved();
    void FillDevicesComboBox();
    void ShowMessageBox(const QString& text, unsigned char kind);

signals:
    void AddressBook_ElementAddedOrEdited();

public slots:
    void OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
    void on_btnAddOutputToAddressBook_clicked();

private:
    bool isInBook(const address_book_device_info_typedef& row, uint32_t output) const;
    void connectDeviceChoice(bool on);

    Ui::widget_address_book__add_norva_device_single_output* ui;
    address_book_device_info_typedef* pCandidateDevices = nullptr;
    uint32_t nCandidateDevices = 0;
    AddressBookElement* pAddressBookElements = nullptr;
    uint32_t nMaxElements = 0;
    uint32_t* pNumberOfElements = nullptr;
};
