#pragma once

#include "registry/norvadevice_filemanager.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class widget_options_base;
}
class DeviceTextInput;
class FirmwareGates;
class NorvaDevices;
class QLineEdit;
class QProgressDialog;
class eeprom__base;

// The base settings at the top of every option dialog (one panel for the whole run, re-parented into
// the dialog that shows a device): device ID, IP address, description, subnet mask, gateway and DNS,
// with model, title, firmware and hardware versions, the Apply button, the firmware update button and
// the progress dialog of the network manager's reads and writes.
class widget_options_base : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DescriptionMaxLength = 31;
    enum Field { DeviceId, DeviceIp, Description, Gateway, SubnetMask, Dns1, Dns2, FieldCount };

    explicit widget_options_base(QWidget* parent = nullptr);
    ~widget_options_base() override;

    void SetWidgetParameters(unsigned short* deviceId, unsigned char* deviceIp4, QString* deviceIpText,
                             unsigned char* workingImage, unsigned char* deviceImage, uint32_t imageSize,
                             NorvaDevices* devices, QWidget* ownerForm, NorvaDevice_FileManager* files, bool offline);
    void EnableApplyChangesButton(bool enable, bool writeImage);
    bool IsApplyChangesButtonEnabled() const;
    // The result of a write for the dialog's device (Apply); other IDs are ignored.
    void OnWrite_EepromAndFiles_Esit(unsigned short deviceId, bool ok);
    bool IsFieldValid(Field field) const { return m_fieldIsValid[field]; }

signals:
    void EepromDevice__BaseParametersChanged(bool changed, bool valid);
    void NewRfidTagDetected(uint32_t code);
    // A tag code and the device whose reader sent it ("101 -  Gate").
    void NewRfidTagDetectedFromDevice(uint32_t code, QString sender);
    // The image and the file table travel as copies: the network thread never holds the dialog's.
    void WriteAllDeviceEEPROM_AndFiles(unsigned short DeviceID, QString DeviceMAC_Str, bool bWriteEeprom,
                                       QByteArray Eeprom, uint32_t EepromSize, NorvaDevice_FileManager FileManager);
    void Update_MainWindow_TableRow(QString DeviceMAC_Str, QString DeviceID, QString DeviceIP, QString Description);
    void PutDeviceInBootloaderMode(unsigned short DeviceID);
    void PutDeviceInBootloaderModeAndStartUpdateProcess(unsigned short DeviceID, QString FilePath);
    void PutDeviceInBootloaderModeAndStartUpdateProcessRPI(unsigned short DeviceID, QString FilePath);
    bool CheckIfCurrentNetworkCardHasTheTzMagicIP();
    void CloseApplication();

public slots:
    void on_txtDeviceID_textEdited(QString text);
    void on_txtDeviceIP_textEdited(QString text);
    void on_txtDeviceDescription_textEdited(QString text);
    void on_txtGatewayIP_textEdited(QString text);
    void on_txtSubnetMask_textEdited(QString text);
    void on_txtDNS_1_textChanged(QString text);
    void on_txtDNS_2_textChanged(QString text);
    void on_chkEnableGateway_clicked();
    void on_btnLoadDeviceEEPROM_FromFile_clicked();
    void on_btnSaveDeviceEEPROM_ToFile_clicked();
    void on_btnApplyAllChanges_clicked();
    void on_btnUpdateDevice_clicked();
    void OnShow_DeviceSettingsWindow_ProgressDialog(bool show, QString title, QString label, uint32_t minimum,
                                                    uint32_t maximum, uint32_t value);
    // A tag code from a device's reader (event 591): relayed with the sender's ID and description.
    void OnRfidTagDetectedByDevice(uint32_t code, unsigned short deviceId);

private:
    void CompareAndReportBaseParameters();
    void setFieldValidity(Field field, bool valid, const QString& message);
    bool checkDns(QLineEdit* edit, Field field, uint32_t offset);
    bool deviceIsLinkedToCloud(uint16_t modelId, bool* modelKnown) const;
    void startUpdate(const QString& filter, bool rpi);

    Ui::widget_options_base* ui;
    std::unique_ptr<eeprom__base> m_eepromLocal;
    std::unique_ptr<eeprom__base> m_eepromDevice;
    bool m_writeEepromData = false;
    NorvaDevice_FileManager* m_fileManager = nullptr;
    bool m_fieldIsValid[FieldCount];
    NorvaDevices* m_devices = nullptr;
    unsigned short* m_deviceIdRef = nullptr;
    unsigned char* m_deviceIpBytesRef = nullptr;
    QString* m_deviceIpTextRef = nullptr;
    QString m_deviceMacText;
    QString m_deviceDescription;
    bool m_dnsEditable = false;
    QWidget* m_ownerForm = nullptr;
    QProgressDialog* m_progressDialog = nullptr;
    bool m_offlineMode = false;
    FirmwareGates* m_gates = nullptr;
    std::unique_ptr<DeviceTextInput> m_description;
};
