#include "widget_address_book__add_norva_device_single_output.h"

#include "ui_widget_address_book__add_norva_device_single_output.h"

#include "addressbookstyle.h"
#include "panelmessages.h"

#include <cstring>

namespace {
const QString separator = QStringLiteral(" -  ");
constexpr uint32_t maxOutputs = 16;
} // namespace

widget_address_book__add_norva_device_single_output::widget_address_book__add_norva_device_single_output(
    QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_address_book__add_norva_device_single_output)
{
    ui->setupUi(this);
    setStyleSheet(AddressBookStyle::Editor);
}

widget_address_book__add_norva_device_single_output::~widget_address_book__add_norva_device_single_output()
{
    delete ui;
}

void widget_address_book__add_norva_device_single_output::ShowMessageBox(const QString& text, unsigned char kind)
{
    PanelMessages::showMessageBox(this, text, kind);
}

void widget_address_book__add_norva_device_single_output::connectDeviceChoice(bool on)
{
    if (on)
        connect(ui->cmbOutputs_ChooseDevice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &widget_address_book__add_norva_device_single_output::OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged,
                Qt::UniqueConnection);
    else
        disconnect(ui->cmbOutputs_ChooseDevice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &widget_address_book__add_norva_device_single_output::OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged);
}

void widget_address_book__add_norva_device_single_output::SetWidgetParameters(
    address_book_device_info_typedef* candidates, uint32_t candidateCount, AddressBookElement* elements,
    uint32_t maxElements, uint32_t* numberOfElements)
{
    pCandidateDevices = candidates;
    nCandidateDevices = candidates ? candidateCount : 0;
    pAddressBookElements = elements;
    nMaxElements = maxElements;
    pNumberOfElements = numberOfElements;
    connectDeviceChoice(false);
    ui->cmbOutputs_ChooseDevice->clear();
    if (nCandidateDevices > 0) {
        ui->cmbOutputs_ChooseDeviceSpecificOutput->clear();
        ui->cmbOutputs_ChooseDevice->setEnabled(true);
        ui->cmbOutputs_ChooseDeviceSpecificOutput->setEnabled(true);
        ui->btnAddOutputToAddressBook->setEnabled(true);
        setFocus(Qt::OtherFocusReason);
        FillDevicesComboBox();
        OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
    } else {
        ui->cmbOutputs_ChooseDevice->addItem(tr("No Norva devices available"));
        ui->cmbOutputs_ChooseDeviceSpecificOutput->clear();
        ui->cmbOutputs_ChooseDeviceSpecificOutput->addItem(QStringLiteral("-"));
        ui->cmbOutputs_ChooseDevice->setEnabled(false);
        ui->cmbOutputs_ChooseDeviceSpecificOutput->setEnabled(false);
        ui->btnAddOutputToAddressBook->setEnabled(false);
        setFocus(Qt::OtherFocusReason);
    }
    connectDeviceChoice(true);
}

void widget_address_book__add_norva_device_single_output::FillDevicesComboBox()
{
    for (uint32_t i = 0; i < nCandidateDevices; ++i)
        ui->cmbOutputs_ChooseDevice->addItem(pCandidateDevices[i].Description);
}

bool widget_address_book__add_norva_device_single_output::isInBook(const address_book_device_info_typedef& row,
                                                                   uint32_t output) const
{
    using R = AddressBookElement::RemoteOutput;
    if (!pAddressBookElements || !pNumberOfElements)
        return false;
    for (uint32_t i = 0; i < *pNumberOfElements && i < nMaxElements; ++i) {
        const AddressBookElement& e = pAddressBookElements[i];
        if (e.type() == AddressBookElement::NorvaDeviceSingleOutput && e.uint16At(R::RemoteDeviceId) == row.DeviceID &&
            std::memcmp(e.Data + R::RemoteDeviceIp, row.IpAddress, 4) == 0 &&
            e.textAt(R::RemoteDeviceDescription, R::TextSize) == row.Description && e.uint32At(R::Id) == output &&
            e.textAt(R::Description, R::TextSize) == row.OutputNames[output - 1])
            return true;
    }
    return false;
}

void widget_address_book__add_norva_device_single_output::OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged()
{
    QComboBox* outputs = ui->cmbOutputs_ChooseDeviceSpecificOutput;
    const int index = ui->cmbOutputs_ChooseDevice->currentIndex();
    outputs->clear();
    if (index >= 0 && uint32_t(index) < nCandidateDevices) {
        const address_book_device_info_typedef& row = pCandidateDevices[index];
        for (uint32_t n = 1; n <= qMin(row.NumOfOutputs, maxOutputs); ++n) {
            if (!isInBook(row, n))
                outputs->addItem(QString::number(n) + separator + row.OutputNames[n - 1], n);
        }
    }
    const bool offering = outputs->count() > 0;
    if (!offering)
        outputs->addItem(tr("All outputs already added"));
    outputs->setEnabled(offering);
    ui->btnAddOutputToAddressBook->setEnabled(offering);
}

void widget_address_book__add_norva_device_single_output::OnAddressBookElementRemoved()
{
    if (nCandidateDevices > 0)
        OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
}

void widget_address_book__add_norva_device_single_output::on_btnAddOutputToAddressBook_clicked()
{
    QComboBox* outputs = ui->cmbOutputs_ChooseDeviceSpecificOutput;
    const int device = ui->cmbOutputs_ChooseDevice->currentIndex();
    const int item = outputs->currentIndex();
    if (!pNumberOfElements || *pNumberOfElements >= nMaxElements) {
        ShowMessageBox(tr("Address book is full!"), 1);
        return;
    }
    if (device < 0 || uint32_t(device) >= nCandidateDevices || item < 0)
        return;
    const uint32_t output = outputs->itemData(item).toUInt();
    if (output < 1 || output > maxOutputs)
        return;
    const address_book_device_info_typedef& row = pCandidateDevices[device];
    outputs->removeItem(item);
    AddressBookRows::append(pAddressBookElements, nMaxElements, pNumberOfElements,
                            AddressBookElement::remoteOutput(row.DeviceID, row.IpAddress, row.Description, output,
                                                             row.OutputNames[output - 1]));
    emit AddressBook_ElementAddedOrEdited();
    const bool offering = outputs->count() > 0;
    if (!offering) {
        outputs->addItem(tr("All outputs already added"));
        setFocus(Qt::OtherFocusReason);
    }
    outputs->setEnabled(offering);
    ui->btnAddOutputToAddressBook->setEnabled(offering);
}
