#pragma once

#include "common/address_book_device_info_typedef.h"

#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_skyhold_settings;
}
class NorvaDevices;
class QTableWidget;
class QTableWidgetItem;
class eeprom__section_skyhold_settings;

// The Skyhold page of the I/O module 8127: the door panels (up to 32) and the outputs (up to 64)
// that the Skyvane app may reach through the module, each list a table with a Delete button per row.
class widget_skyhold_settings : public QWidget
{
    Q_OBJECT

public:
    explicit widget_skyhold_settings(QWidget* parent = nullptr);
    ~widget_skyhold_settings() override;

    void SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage, uint32_t imageSize,
                             uint32_t sectionOffset, bool offline, NorvaDevices* devices);
    // The module's own OUT1 and OUT2 have new names in the dialog.
    void UpdateCurrentDeviceOutputNames(const QString& name1, const QString& name2);
    // The module's own ID, address or description changed in the dialog.
    void UpdateCurrentDeviceParameters(uint16_t id, const unsigned char ip[4], const QString& description);

signals:
    void EepromSection__SkyholdParameters_Changed(bool changed, bool valid);

public slots:
    void on_btnAddOutdoorPanelToAddressBook_clicked();
    void on_btnAddOutputToAddressBook_clicked();
    void OnComboBox_Outputs_ChooseDevice_CurrentIndexChanged();
    void OnBtnDeleteOutdoorPanelFromAddressBookClicked(QTableWidgetItem* item);
    void OnBtnDeleteOutputFromAddressBookClicked(QTableWidgetItem* item);
    void OnComboBoxParameter_CurrentIndexChanged(int index);

private:
    void CheckParametersChanged();
    void FillComboBox_OutdoorPanelsAvailableToAdd();
    void enableOrPlaceholderDoorPanels();
    void FillComboBox_Outputs_ChooseDevice();
    void UpdateTable_OutdoorPanelsAddressBook();
    void UpdateTable_OutputsAddressBook();
    QTableWidgetItem* addRow(QTableWidget* table, const QString& text, void (widget_skyhold_settings::*remove)(QTableWidgetItem*));

    Ui::widget_skyhold_settings* ui;
    std::unique_ptr<eeprom__section_skyhold_settings> m_local;
    std::unique_ptr<eeprom__section_skyhold_settings> m_device;
    bool m_offline = false;
    QVector<address_book_device_info_typedef> m_doorPanels;
    QVector<address_book_device_info_typedef> m_outputDevices; // the module itself last
};
