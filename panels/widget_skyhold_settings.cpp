#include "widget_skyhold_settings.h"
#include "ui_widget_skyhold_settings.h"

#include "candidatelabels.h"
#include "panelmessages.h"

#include "common/genlib_address.h"
#include "devicemodel/eeprom__section_output_settings.h"
#include "devicemodel/eeprom__section_skyhold_settings.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QHeaderView>
#include <QPushButton>

#include <cstring>

namespace {

using Skyhold = eeprom__section_skyhold_settings;

bool sameTarget(const address_book_device_info_typedef& c, const SkyholdElement& e)
{
    return c.DeviceID == e.deviceId && std::memcmp(c.IpAddress, e.ipAddress, 4) == 0;
}

} // namespace

widget_skyhold_settings::widget_skyhold_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_skyhold_settings)
{
    ui->setupUi(this);
    for (QTableWidget* table : {ui->tableOutdoorPanelsAddressBook, ui->tableOutputsAddressBook}) {
        table->setColumnWidth(0, 260);
        table->setColumnWidth(1, 70);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
}

widget_skyhold_settings::~widget_skyhold_settings()
{
    delete ui;
}

void widget_skyhold_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                  uint32_t imageSize, uint32_t sectionOffset, bool offline,
                                                  NorvaDevices* devices)
{
    auto module = std::make_unique<Eeprom_IO_Module_8127>();
    if (localImage && imageSize >= module->Get_EepromMapSize())
        module->Set_EepromMapData(localImage);
    const uint16_t ownId = module->Get_BaseSettings__Id();
    unsigned char ownIp[4] = {};
    module->Get_BaseSettings__IpAddress(ownIp);

    m_local = std::make_unique<Skyhold>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Skyhold>(deviceImage, imageSize, sectionOffset);
    m_offline = offline;
    m_doorPanels = devices ? devices->GetDeviceList_DoorPanels(ownId, ownIp, offline)
                           : QVector<address_book_device_info_typedef>();
    m_outputDevices = devices ? devices->GetDeviceList_DoorPanelsAndIoModules(ownId, ownIp, offline)
                              : QVector<address_book_device_info_typedef>();
    address_book_device_info_typedef self;
    self.DeviceID = ownId;
    std::memcpy(self.IpAddress, ownIp, 4);
    self.Description = module->Get_BaseSettings__Description_Str();
    self.OutputNames[0] = module->OUT1->Get_OutputSettings__Name();
    self.OutputNames[1] = module->OUT2->Get_OutputSettings__Name();
    self.NumOfOutputs = 2;
    m_outputDevices.append(self);

    const QSignalBlocker blocker(ui->cmbOutputs_ChooseDevice);
    FillComboBox_OutdoorPanelsAvailableToAdd();
    enableOrPlaceholderDoorPanels();
    UpdateTable_OutdoorPanelsAddressBook();
    FillComboBox_Outputs_ChooseDevice();
    OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
    UpdateTable_OutputsAddressBook();
    disconnect(ui->cmbOutputs_ChooseDevice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, nullptr);
    connect(ui->cmbOutputs_ChooseDevice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_skyhold_settings::OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged);
}

// The door panels not yet in the book, each item holding its candidate's index.
void widget_skyhold_settings::FillComboBox_OutdoorPanelsAvailableToAdd()
{
    QComboBox* combo = ui->cmbOutdoorPanelsAvailableToAdd;
    const QSignalBlocker blocker(combo);
    combo->clear();
    const uint32_t used = m_local->Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements();
    for (int c = 0; c < m_doorPanels.size(); ++c) {
        bool listed = false;
        for (uint32_t i = 0; i < used && !listed; ++i)
            listed = sameTarget(m_doorPanels.at(c), m_local->Get_SkyholdSettings__OutdoorPanels_Element(i));
        if (!listed)
            combo->addItem(CandidateLabels::label(m_doorPanels.at(c).DeviceID, m_doorPanels.at(c).Description), c);
    }
}

void widget_skyhold_settings::enableOrPlaceholderDoorPanels()
{
    QComboBox* combo = ui->cmbOutdoorPanelsAvailableToAdd;
    const bool any = combo->count() > 0;
    if (!any) {
        const QSignalBlocker blocker(combo);
        combo->addItem(m_doorPanels.isEmpty() ? tr("No door stations available") : tr("All door stations already added"));
    }
    combo->setEnabled(any);
    ui->btnAddOutdoorPanelToAddressBook->setEnabled(any);
}

void widget_skyhold_settings::FillComboBox_Outputs_ChooseDevice()
{
    CandidateLabels::fillDevices(ui->cmbOutputs_ChooseDevice, m_outputDevices);
    const QSignalBlocker blocker(ui->cmbOutputs_ChooseDevice);
    ui->cmbOutputs_ChooseDevice->setCurrentIndex(m_outputDevices.isEmpty() ? -1 : 0);
}

void widget_skyhold_settings::OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged()
{
    QComboBox* outputs = ui->cmbOutputs_ChooseDeviceSpecificOutput;
    const QSignalBlocker blocker(outputs);
    outputs->clear();
    const int index = ui->cmbOutputs_ChooseDevice->currentIndex();
    if (m_local && index >= 0 && index < m_outputDevices.size()) {
        const address_book_device_info_typedef& c = m_outputDevices.at(index);
        const uint32_t used = m_local->Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements();
        for (uint32_t n = 1; n <= c.NumOfOutputs && n <= 16; ++n) {
            bool listed = false;
            for (uint32_t i = 0; i < used && !listed; ++i) {
                const SkyholdElement e = m_local->Get_SkyholdSettings__Outputs_Element(i);
                listed = sameTarget(c, e) && e.outputNumber == n;
            }
            if (!listed)
                outputs->addItem(CandidateLabels::label(n, c.OutputNames[n - 1]), n);
        }
    }
    const bool any = outputs->count() > 0;
    if (!any)
        outputs->addItem(tr("All outputs already added"));
    outputs->setEnabled(any);
    ui->btnAddOutputToAddressBook->setEnabled(any);
}

QTableWidgetItem* widget_skyhold_settings::addRow(QTableWidget* table, const QString& text,
                                                  void (widget_skyhold_settings::*remove)(QTableWidgetItem*))
{
    const int row = table->rowCount();
    table->insertRow(row);
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, 0, item);
    auto* button = new QPushButton(tr("Delete"), table);
    table->setCellWidget(row, 1, button);
    // The row's first item travels with the button, so a row keeps deleting itself after earlier
    // rows were removed.
    connect(button, &QPushButton::clicked, this, [this, item, remove] { (this->*remove)(item); });
    return item;
}

void widget_skyhold_settings::UpdateTable_OutdoorPanelsAddressBook()
{
    QTableWidget* table = ui->tableOutdoorPanelsAddressBook;
    table->clearContents();
    table->setRowCount(0);
    const uint32_t used = m_local->Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements();
    for (uint32_t i = 0; i < used; ++i) {
        const SkyholdElement e = m_local->Get_SkyholdSettings__OutdoorPanels_Element(i);
        QString text = CandidateLabels::label(e.deviceId, GENLIB__IpAddressToString(e.ipAddress) + tr("  (Not Found)"));
        for (const address_book_device_info_typedef& c : m_doorPanels) {
            if (sameTarget(c, e)) {
                text = CandidateLabels::label(c.DeviceID, c.Description);
                break;
            }
        }
        addRow(table, text, &widget_skyhold_settings::OnBtnDeleteOutdoorPanelFromAddressBookClicked);
    }
}

void widget_skyhold_settings::UpdateTable_OutputsAddressBook()
{
    QTableWidget* table = ui->tableOutputsAddressBook;
    table->clearContents();
    table->setRowCount(0);
    const uint32_t used = m_local->Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements();
    for (uint32_t i = 0; i < used; ++i) {
        const SkyholdElement e = m_local->Get_SkyholdSettings__Outputs_Element(i);
        QString text = CandidateLabels::label(e.deviceId, GENLIB__IpAddressToString(e.ipAddress)) +
                       QStringLiteral("  ") + tr("Output ") + QString::number(e.outputNumber) +
                       tr("  (Not Found)");
        for (const address_book_device_info_typedef& c : m_outputDevices) {
            if (sameTarget(c, e) && e.outputNumber >= 1 && e.outputNumber <= c.NumOfOutputs && e.outputNumber <= 16) {
                text = c.OutputNames[e.outputNumber - 1];
                break;
            }
        }
        addRow(table, text, &widget_skyhold_settings::OnBtnDeleteOutputFromAddressBookClicked);
    }
}

void widget_skyhold_settings::on_btnAddOutdoorPanelToAddressBook_clicked()
{
    if (!m_local)
        return;
    if (m_local->Get_SkyholdSettings__OutdoorPanels_AddressBook_NumberOfElements() >= Skyhold::OutdoorPanelsCapacity) {
        PanelMessages::showMessageBox(this, tr("Address Book is full, cannot add other door stations"), 3);
        return;
    }
    QComboBox* combo = ui->cmbOutdoorPanelsAvailableToAdd;
    const int candidate = combo->currentData().isValid() ? combo->currentData().toInt() : -1;
    if (candidate < 0 || candidate >= m_doorPanels.size())
        return;
    // The chosen candidate's own ID and address: no lookup that could find another device.
    const address_book_device_info_typedef& c = m_doorPanels.at(candidate);
    {
        const QSignalBlocker blocker(combo);
        combo->removeItem(combo->currentIndex());
    }
    m_local->Set_SkyholdSettings__Put_ElementInOutdoorPanels_AddressBook(c.DeviceID, c.IpAddress);
    UpdateTable_OutdoorPanelsAddressBook();
    CheckParametersChanged();
    if (combo->count() == 0)
        enableOrPlaceholderDoorPanels();
}

void widget_skyhold_settings::on_btnAddOutputToAddressBook_clicked()
{
    if (!m_local)
        return;
    if (m_local->Get_SkyholdSettings__Outputs_AddressBook_NumberOfElements() >= Skyhold::OutputsCapacity) {
        PanelMessages::showMessageBox(this, tr("Services List is full, cannot add other outputs"), 3);
        return;
    }
    const int device = ui->cmbOutputs_ChooseDevice->currentIndex();
    QComboBox* outputs = ui->cmbOutputs_ChooseDeviceSpecificOutput;
    const int output = outputs->currentData().isValid() ? outputs->currentData().toInt() : 0;
    if (device < 0 || device >= m_outputDevices.size() || output <= 0)
        return;
    const address_book_device_info_typedef& c = m_outputDevices.at(device);
    {
        const QSignalBlocker blocker(outputs);
        outputs->removeItem(outputs->currentIndex());
    }
    m_local->Set_SkyholdSettings__Put_ElementInOutputs_AddressBook(c.DeviceID, c.IpAddress, uint32_t(output));
    UpdateTable_OutputsAddressBook();
    CheckParametersChanged();
    if (outputs->count() == 0) {
        const QSignalBlocker blocker(outputs);
        outputs->addItem(tr("All outputs already added"));
        outputs->setEnabled(false);
        ui->btnAddOutputToAddressBook->setEnabled(false);
    }
}

void widget_skyhold_settings::OnBtnDeleteOutdoorPanelFromAddressBookClicked(QTableWidgetItem* item)
{
    QTableWidget* table = ui->tableOutdoorPanelsAddressBook;
    const int row = table->row(item);
    if (!m_local || row < 0)
        return;
    qDebug() << "ROW INDEX:" << row;
    table->removeRow(row);
    m_local->Set_SkyholdSettings__Remove_ElementFromOutdoorPanels_AddressBook(static_cast<unsigned char>(row));
    FillComboBox_OutdoorPanelsAvailableToAdd();
    enableOrPlaceholderDoorPanels();
    CheckParametersChanged();
}

void widget_skyhold_settings::OnBtnDeleteOutputFromAddressBookClicked(QTableWidgetItem* item)
{
    QTableWidget* table = ui->tableOutputsAddressBook;
    const int row = table->row(item);
    if (!m_local || row < 0)
        return;
    qDebug() << "ROW INDEX:" << row;
    table->removeRow(row);
    m_local->Set_SkyholdSettings__Remove_ElementFromOutputs_AddressBook(static_cast<unsigned char>(row));
    OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
    CheckParametersChanged();
}

void widget_skyhold_settings::OnComboBoxParameter_CurrentIndexChanged(int) {}

void widget_skyhold_settings::CheckParametersChanged()
{
    bool changed = false;
    for (uint32_t i = 0; i < Skyhold::OutdoorPanelsCapacity && !changed; ++i) {
        const SkyholdElement a = m_local->Get_SkyholdSettings__OutdoorPanels_Element(i);
        const SkyholdElement b = m_device->Get_SkyholdSettings__OutdoorPanels_Element(i);
        changed = a.deviceId != b.deviceId || std::memcmp(a.ipAddress, b.ipAddress, 4) != 0;
    }
    for (uint32_t i = 0; i < Skyhold::OutputsCapacity && !changed; ++i) {
        const SkyholdElement a = m_local->Get_SkyholdSettings__Outputs_Element(i);
        const SkyholdElement b = m_device->Get_SkyholdSettings__Outputs_Element(i);
        changed = a.deviceId != b.deviceId || a.outputNumber != b.outputNumber ||
                  std::memcmp(a.ipAddress, b.ipAddress, 4) != 0;
    }
    emit EepromSection__SkyholdParameters_Changed(changed, true);
}

void widget_skyhold_settings::UpdateCurrentDeviceOutputNames(const QString& name1, const QString& name2)
{
    if (m_outputDevices.isEmpty())
        return;
    m_outputDevices.last().OutputNames[0] = name1;
    m_outputDevices.last().OutputNames[1] = name2;
    if (ui->cmbOutputs_ChooseDevice->currentIndex() == m_outputDevices.size() - 1)
        OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
    UpdateTable_OutputsAddressBook();
}

void widget_skyhold_settings::UpdateCurrentDeviceParameters(uint16_t id, const unsigned char ip[4],
                                                           const QString& description)
{
    if (m_outputDevices.isEmpty() || !m_local)
        return;
    address_book_device_info_typedef self = m_outputDevices.last();
    const uint16_t oldId = self.DeviceID;
    unsigned char oldIp[4];
    std::memcpy(oldIp, self.IpAddress, 4);
    self.DeviceID = id;
    std::memcpy(self.IpAddress, ip, 4);
    self.Description = description;
    m_outputDevices.last() = self;
    {
        const QSignalBlocker blocker(ui->cmbOutputs_ChooseDevice);
        FillComboBox_Outputs_ChooseDevice();
        OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
    }
    m_local->Set_SkyholdSettings__Outputs_RetargetDevice(oldId, oldIp, id, ip);
    UpdateTable_OutputsAddressBook();
}
