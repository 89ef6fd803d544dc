#include "widget_options_base.h"
#include "ui_widget_options_base.h"

#include "candidatelabels.h"
#include "devicetextinput.h"
#include "firmwaregates.h"
#include "panelmessages.h"
#include "panelstyles.h"

#include "common/appsettings.h"
#include "common/genlib_address.h"
#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom_audio_intercom.h"
#include "devicemodel/eeprom_intercom.h"
#include "devicemodel/eeprom_intercom_8116.h"
#include "devicemodel/eeprom_intercom_8117.h"
#include "devicemodel/eeprom_io_module_8127.h"
#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "devicemodel/eeprom_outdoorpanel__8109.h"
#include "platform/prompts.h"
#include "registry/devicefieldtext.h"
#include "registry/norvadevices.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalBlocker>

namespace {

enum Feature { DnsFields };

// Model name, variant and title by model ID. The variant text applies to sub-model bytes from
// `variantFrom` to `variantTo` (-1: no variant).
struct ModelRow
{
    uint16_t modelId;
    const char* name;
    const char* variant;
    int variantFrom;
    int variantTo;
    const char* title;
};

const ModelRow kModels[] = {
    {16, "8107", "8107X", 128, 254, QT_TRANSLATE_NOOP("widget_options_base", "OUTDOOR PANEL SETTINGS")},
    {17, "8113", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "INTERCOM SETTINGS")},
    {18, "8102V", "8102RV", 1, 1, QT_TRANSLATE_NOOP("widget_options_base", "OUTDOOR PANEL SETTINGS")},
    {19, "8114", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "INTERCOM SETTINGS")},
    {20, "8127", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "I/O MODULE SETTINGS")},
    {21, "8115", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "INTERCOM SETTINGS")},
    {22, "8118", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "INTERCOM SETTINGS")},
    {23, "8128", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "8128 SETTINGS")},
    {24, "8117", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "INTERCOM SETTINGS")},
    {25, "8109", "8109X", 128, 254, QT_TRANSLATE_NOOP("widget_options_base", "OUTDOOR PANEL SETTINGS")},
    {26, "8106V", "8106RV", 1, 1, QT_TRANSLATE_NOOP("widget_options_base", "OUTDOOR PANEL SETTINGS")},
    {27, "8116", nullptr, -1, -1, QT_TRANSLATE_NOOP("widget_options_base", "INTERCOM SETTINGS")},
    {28, "8101", "8101X", 128, 254, QT_TRANSLATE_NOOP("widget_options_base", "OUTDOOR PANEL SETTINGS")},
};

// The DNS fields exist on the 8107 and 8102V from 2.1.1, on the 8113 from 1.2.1, on the others always.
std::vector<FirmwareRule> dnsRules()
{
    std::vector<FirmwareRule> rules{{16, 2, 1, 1, true}, {18, 2, 1, 1, true}, {17, 1, 2, 1, true}};
    for (uint16_t model = 19; model <= 28; ++model) {
        if (model != 17 && model != 18)
            rules.push_back({model, 0, 0, 0, false});
    }
    return rules;
}

template <class Model> bool linkedOf(const unsigned char* image, uint32_t size)
{
    auto model = std::make_unique<Model>();
    if (size < model->Get_EepromMapSize())
        return false;
    model->Set_EepromMapData(image);
    return model->Get_NorvaCloudSettings__Linked();
}

QString blankForNoAddress(const QString& address)
{
    return address == QLatin1String("0.0.0.0") ? QString() : address;
}

} // namespace

widget_options_base::widget_options_base(QWidget* parent) : QWidget(parent), ui(new Ui::widget_options_base)
{
    ui->setupUi(this);
    ui->btnApplyAllChanges->setEnabled(false);
    ui->btnLoadDeviceEEPROM_FromFile->hide();
    ui->btnSaveDeviceEEPROM_ToFile->hide();
    ui->chkEnableGateway->hide();
    ui->chkEnableGateway->setEnabled(false);
    // The panel takes the form's top layout as its own; the form's holder of it stays empty.
    setLayout(ui->verticalLayout);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayoutWidget->hide();
    m_eepromLocal = std::make_unique<eeprom__base>(nullptr, 0);
    m_eepromDevice = std::make_unique<eeprom__base>(nullptr, 0);
    for (bool& valid : m_fieldIsValid)
        valid = true;
    m_description = std::make_unique<DeviceTextInput>(ui->txtDeviceDescription, DescriptionMaxLength + 1,
                                                      ui->lblDeviceDescription__Warnings);
    m_description->setMessageInLabel(true);
    m_gates = new FirmwareGates(this, {{DnsFields, dnsRules(), {ui->txtDNS_1, ui->txtDNS_2}, {}}});
}

widget_options_base::~widget_options_base()
{
    qDebug() << "~widget_options_base()";
    delete ui;
}

void widget_options_base::SetWidgetParameters(unsigned short* deviceId, unsigned char* deviceIp4,
                                              QString* deviceIpText, unsigned char* workingImage,
                                              unsigned char* deviceImage, uint32_t imageSize, NorvaDevices* devices,
                                              QWidget* ownerForm, NorvaDevice_FileManager* files, bool offline)
{
    m_offlineMode = offline;
    ui->btnApplyAllChanges->setText(offline ? tr("Confirm Changes") : tr("Apply All Changes"));
    ui->btnApplyAllChanges->setEnabled(false);
    ui->progBarUpdate->hide();

    m_deviceIdRef = deviceId;
    m_deviceIpBytesRef = deviceIp4;
    m_deviceIpTextRef = deviceIpText;
    m_devices = devices;
    m_ownerForm = ownerForm;
    m_fileManager = files;
    m_deviceMacText = devices ? devices->GetDeviceMAC_StringFromDeviceID(*deviceId) : QStringLiteral("00:00:00:00:00:00");
    m_deviceDescription = devices ? devices->GetDeviceParameter_DeviceDescription_Str(m_deviceMacText)
                                  : QStringLiteral("ERROR getDEVDESCR");

    m_eepromLocal->Set_EepromMapPointer(workingImage, imageSize);
    m_eepromDevice->Set_EepromMapPointer(deviceImage, imageSize);
    m_writeEepromData = false;

    const DeviceFirmware firmware = DeviceFirmware::ofImage(workingImage, imageSize);
    m_gates->evaluate(firmware);
    m_dnsEditable = m_gates->isOpen(DnsFields);
    for (const ModelRow& row : kModels) {
        if (row.modelId != firmware.modelId)
            continue;
        const bool variant = row.variant && firmware.subModel >= row.variantFrom && firmware.subModel <= row.variantTo;
        ui->lblDeviceModelName->setText(QLatin1String(variant ? row.variant : row.name));
        ui->lbl_FormTitle->setText(tr(row.title));
    }

    {
        const QSignalBlocker a(ui->txtGatewayIP);
        const QSignalBlocker b(ui->txtSubnetMask);
        const QSignalBlocker c(ui->txtDNS_1);
        const QSignalBlocker d(ui->txtDNS_2);
        ui->txtGatewayIP->setText(blankForNoAddress(m_eepromLocal->Get_BaseSettings__GatewayIp_Str()));
        ui->txtSubnetMask->setText(m_eepromLocal->Get_BaseSettings__SubnetMask_Str());
        ui->txtDNS_1->setText(m_dnsEditable ? blankForNoAddress(m_eepromLocal->Get_BaseSettings__Dns1_Str()) : QString());
        ui->txtDNS_2->setText(m_dnsEditable ? blankForNoAddress(m_eepromLocal->Get_BaseSettings__Dns2_Str()) : QString());
        ui->chkEnableGateway->setChecked(m_eepromLocal->Get_BaseSettings__GatewayIpEnabled());
    }
    ui->lblFirmwareVersion->setText(m_eepromLocal->Get_BaseSettings__FirmwareVersion_Str());
    ui->lblHardwareVersion->setText(m_eepromLocal->Get_BaseSettings__HardwareVersion_Str());

    for (QLabel* label : {ui->lblDeviceID__Warnings, ui->lblDeviceIP__Warnings, ui->lblDeviceDescription__Warnings,
                          ui->lblGatewayIP__Warnings, ui->lblSubnetMask__Warnings, ui->lblDNS_1_IP__Warnings,
                          ui->lblDNS_2_IP__Warnings}) {
        label->setStyleSheet(PanelStyles::WarningLabel);
        label->setTextFormat(Qt::PlainText); // a refused text's character is quoted in it
        label->hide();
    }
    for (bool& valid : m_fieldIsValid)
        valid = true;

    {
        const QSignalBlocker a(ui->txtDeviceIP);
        const QSignalBlocker b(ui->txtDeviceID);
        const QSignalBlocker c(ui->txtDeviceDescription);
        if (offline) {
            ui->txtDeviceID->setText(m_eepromLocal->Get_BaseSettings__Id_Str());
            ui->txtDeviceIP->setText(m_eepromLocal->Get_BaseSettings__IpAddress_Str());
            ui->txtDeviceDescription->setText(m_eepromLocal->Get_BaseSettings__Description_Str());
        } else {
            ui->txtDeviceID->setText(QString::number(*deviceId));
            ui->txtDeviceIP->setText(deviceIpText ? *deviceIpText : QString());
            ui->txtDeviceDescription->setText(m_deviceDescription);
        }
    }
    ui->btnLoadDeviceEEPROM_FromFile->setEnabled(false);
    ui->btnSaveDeviceEEPROM_ToFile->setEnabled(false);
}

void widget_options_base::EnableApplyChangesButton(bool enable, bool writeImage)
{
    m_writeEepromData = writeImage;
    ui->btnApplyAllChanges->setEnabled(enable);
}

bool widget_options_base::IsApplyChangesButtonEnabled() const
{
    return ui->btnApplyAllChanges->isEnabled();
}

void widget_options_base::setFieldValidity(Field field, bool valid, const QString& message)
{
    QLabel* labels[FieldCount] = {ui->lblDeviceID__Warnings,  ui->lblDeviceIP__Warnings,   ui->lblDeviceDescription__Warnings,
                                  ui->lblGatewayIP__Warnings, ui->lblSubnetMask__Warnings, ui->lblDNS_1_IP__Warnings,
                                  ui->lblDNS_2_IP__Warnings};
    m_fieldIsValid[field] = valid;
    if (valid) {
        labels[field]->hide();
        return;
    }
    labels[field]->setText(message);
    labels[field]->show();
    ui->btnApplyAllChanges->setEnabled(false);
}

void widget_options_base::on_txtDeviceID_textEdited(QString)
{
    if (!m_eepromLocal->Get_EepromMapPointer())
        return;
    const QString text = ui->txtDeviceID->text();
    if (!GENLIB__IsValidPortNumber(text)) {
        setFieldValidity(DeviceId, false, tr("ID NOT VALID"));
    } else {
        const unsigned short id = text.toUShort();
        m_eepromLocal->Set_BaseSettings__Id(id);
        const bool free = !m_devices || m_devices->IsDeviceIDNotUsedByAnotherDevice(id, m_deviceMacText, m_offlineMode);
        setFieldValidity(DeviceId, free, tr("ID USED BY ANOTHER DEVICE"));
    }
    CompareAndReportBaseParameters();
}

void widget_options_base::on_txtDeviceIP_textEdited(QString)
{
    if (!m_eepromLocal->Get_EepromMapPointer())
        return;
    const QString text = ui->txtDeviceIP->text();
    if (!GENLIB__IsValidDeviceIpAddress(text, true)) {
        setFieldValidity(DeviceIp, false, tr("IP NOT VALID"));
    } else if (m_devices && !m_devices->IsDeviceIpNotUsedByAnotherDevice(text, m_deviceMacText, m_offlineMode)) {
        setFieldValidity(DeviceIp, false, tr("IP USED BY ANOTHER DEVICE"));
    } else {
        unsigned char ip[4];
        GENLIB__IpAddressStringToBytes(text, ip);
        m_eepromLocal->Set_BaseSettings__IpAddress(ip);
        setFieldValidity(DeviceIp, true, QString());
    }
    CompareAndReportBaseParameters();
}

void widget_options_base::on_txtDeviceDescription_textEdited(QString)
{
    if (!m_eepromLocal->Get_EepromMapPointer())
        return;
    DeviceTextInput::cutToLength(ui->txtDeviceDescription, DescriptionMaxLength);
    const QString text = ui->txtDeviceDescription->text();
    if (text.isEmpty()) {
        setFieldValidity(Description, false, tr("DESCR. CANNOT BE EMPTY"));
    } else if (m_devices && !m_devices->IsDeviceDescriptionNotUsedByAnotherDevice(text, m_deviceMacText, m_offlineMode)) {
        setFieldValidity(Description, false, tr("DESCR. USED BY ANOTHER DEVICE"));
    } else if (!m_description->check()) {
        // A character the device code page lacks: refused, never stored as '?'.
        setFieldValidity(Description, false, m_description->message());
    } else if (m_eepromLocal->fitsInImage(eeprom__base::OffsetDescription, eeprom__base::DescriptionSize,
                                          "on_txtDeviceDescription_textEdited")) {
        DeviceFieldText::write(m_eepromLocal->Get_EepromMapPointer() + eeprom__base::OffsetDescription,
                               eeprom__base::DescriptionSize, text);
        setFieldValidity(Description, true, QString());
    }
    CompareAndReportBaseParameters();
}

void widget_options_base::on_txtGatewayIP_textEdited(QString)
{
    if (!m_eepromLocal->Get_EepromMapPointer())
        return;
    const QString text = ui->txtGatewayIP->text();
    m_eepromLocal->Set_BaseSettings__GatewayIp_Str(QStringLiteral("0.0.0.0"));
    const bool valid = text.isEmpty() || GENLIB__IsValidDeviceIpAddress(text, true);
    if (valid && !text.isEmpty())
        m_eepromLocal->Set_BaseSettings__GatewayIp_Str(text);
    setFieldValidity(Gateway, valid, tr("IP NOT VALID, INSERT A VALID ADDRESS OR KEEP BLANK"));
    if (valid)
        CompareAndReportBaseParameters();
}

void widget_options_base::on_txtSubnetMask_textEdited(QString)
{
    if (!m_eepromLocal->Get_EepromMapPointer())
        return;
    const QString text = ui->txtSubnetMask->text();
    const bool valid = GENLIB__IsValidSubnetMaskString(text);
    if (valid)
        m_eepromLocal->Set_BaseSettings__SubnetMask_Str(text);
    setFieldValidity(SubnetMask, valid, tr("SUBNET MASK NOT VALID!"));
    if (valid)
        CompareAndReportBaseParameters();
}

bool widget_options_base::checkDns(QLineEdit* edit, Field field, uint32_t offset)
{
    if (!m_dnsEditable) {
        {
            const QSignalBlocker blocker(edit);
            edit->clear();
        }
        PanelMessages::showMessageBox(this, PanelMessages::firmwareLockedText(), 2);
        return false;
    }
    const QString text = edit->text();
    const bool valid = text.isEmpty() || GENLIB__IsValidDeviceIpAddress(text, true);
    m_eepromLocal->Set_IpAddressStringOnEEPROM(offset, QStringLiteral("0.0.0.0"));
    if (valid && !text.isEmpty())
        m_eepromLocal->Set_IpAddressStringOnEEPROM(offset, text);
    setFieldValidity(field, valid, tr("IP NOT VALID, INSERT A VALID ADDRESS OR KEEP BLANK"));
    return valid;
}

void widget_options_base::on_txtDNS_1_textChanged(QString)
{
    if (m_eepromLocal->Get_EepromMapPointer() && checkDns(ui->txtDNS_1, Dns1, eeprom__base::OffsetDns1))
        CompareAndReportBaseParameters();
}

void widget_options_base::on_txtDNS_2_textChanged(QString)
{
    if (m_eepromLocal->Get_EepromMapPointer() && checkDns(ui->txtDNS_2, Dns2, eeprom__base::OffsetDns2))
        CompareAndReportBaseParameters();
}

void widget_options_base::on_chkEnableGateway_clicked() {}

void widget_options_base::on_btnLoadDeviceEEPROM_FromFile_clicked() {}

void widget_options_base::on_btnSaveDeviceEEPROM_ToFile_clicked() {}

void widget_options_base::CompareAndReportBaseParameters()
{
    for (bool valid : m_fieldIsValid) {
        if (!valid) {
            emit EepromDevice__BaseParametersChanged(true, false);
            return;
        }
    }
    const eeprom__base& a = *m_eepromLocal;
    const eeprom__base& b = *m_eepromDevice;
    const bool changed =
        a.Get_BaseSettings__IpAddress_Str() != b.Get_BaseSettings__IpAddress_Str() ||
        a.Get_BaseSettings__Id() != b.Get_BaseSettings__Id() ||
        a.Get_BaseSettings__SubnetMask_Str() != b.Get_BaseSettings__SubnetMask_Str() ||
        a.Get_BaseSettings__GatewayIp_Str() != b.Get_BaseSettings__GatewayIp_Str() ||
        a.Get_BaseSettings__Dns1_Str() != b.Get_BaseSettings__Dns1_Str() ||
        a.Get_BaseSettings__Dns2_Str() != b.Get_BaseSettings__Dns2_Str() ||
        a.Get_BaseSettings__GatewayIpEnabled() != b.Get_BaseSettings__GatewayIpEnabled() ||
        a.Get_StringFromEEPROM(eeprom__base::OffsetDescription) != b.Get_StringFromEEPROM(eeprom__base::OffsetDescription);
    emit EepromDevice__BaseParametersChanged(changed, true);
}

void widget_options_base::OnShow_DeviceSettingsWindow_ProgressDialog(bool show, QString title, QString label,
                                                                     uint32_t minimum, uint32_t maximum, uint32_t value)
{
    if (!show) {
        delete m_progressDialog;
        m_progressDialog = nullptr;
        return;
    }
    if (m_progressDialog) {
        m_progressDialog->setLabelText(label);
        m_progressDialog->setMinimum(int(minimum));
        m_progressDialog->setMaximum(int(maximum));
        m_progressDialog->setValue(int(value));
        return;
    }
    m_progressDialog = new QProgressDialog(this);
    m_progressDialog->setWindowModality(Qt::WindowModal);
    m_progressDialog->setWindowTitle(title);
    m_progressDialog->setFixedSize(300, 100);
    m_progressDialog->setCancelButton(nullptr);
    m_progressDialog->setWindowFlags(m_progressDialog->windowFlags() & ~Qt::WindowCloseButtonHint &
                                     ~Qt::WindowContextHelpButtonHint);
    m_progressDialog->setEnabled(true);
    m_progressDialog->setLabelText(label);
    m_progressDialog->setMinimum(int(minimum));
    m_progressDialog->setMaximum(int(maximum));
    m_progressDialog->setAutoClose(false);
    m_progressDialog->setAutoReset(false);
    m_progressDialog->setValue(int(value));
    m_progressDialog->show();
}

void widget_options_base::OnRfidTagDetectedByDevice(uint32_t code, unsigned short deviceId)
{
    QString sender = QString::number(deviceId);
    if (m_devices) {
        const QString mac = m_devices->GetDeviceMAC_StringFromDeviceID(deviceId);
        sender = CandidateLabels::label(deviceId, m_devices->GetDeviceParameter_DeviceDescription_Str(mac));
    }
    emit NewRfidTagDetectedFromDevice(code, sender);
}

// ----- Apply, the write result and the firmware update -------------------------------------------

void widget_options_base::on_btnApplyAllChanges_clicked()
{
    if (!m_deviceIdRef || !m_eepromLocal->Get_EepromMapPointer())
        return;
    const QByteArray image(reinterpret_cast<const char*>(m_eepromLocal->Get_EepromMapPointer()),
                           int(m_eepromLocal->Get_EepromMapSize()));
    emit WriteAllDeviceEEPROM_AndFiles(*m_deviceIdRef, m_deviceMacText, m_writeEepromData, image,
                                       m_eepromLocal->Get_EepromMapSize(),
                                       m_fileManager ? *m_fileManager : NorvaDevice_FileManager());
}

bool widget_options_base::deviceIsLinkedToCloud(uint16_t modelId, bool* modelKnown) const
{
    const unsigned char* image = m_eepromLocal->Get_EepromMapPointer();
    const uint32_t size = m_eepromLocal->Get_EepromMapSize();
    *modelKnown = true;
    switch (modelId) {
    case 16: return linkedOf<Eeprom_OutdoorPanel__8107>(image, size);
    case 18: return linkedOf<Eeprom_OutdoorPanel__8102>(image, size);
    case 22: return linkedOf<Eeprom_Audio_Intercom>(image, size);
    case 25: return linkedOf<Eeprom_OutdoorPanel__8109>(image, size);
    case 26: return linkedOf<Eeprom_OutdoorPanel__8106>(image, size);
    case 28: return linkedOf<Eeprom_OutdoorPanel__8101>(image, size);
    case 17: case 19: case 21: return linkedOf<Eeprom_Intercom>(image, size);
    case 20: return linkedOf<Eeprom_IO_Module_8127>(image, size);
    case 24: return linkedOf<Eeprom_Intercom_8117>(image, size);
    case 27: return linkedOf<Eeprom_Intercom_8116>(image, size);
    case 23: return false;
    default:
        *modelKnown = false;
        return false;
    }
}

void widget_options_base::OnWrite_EepromAndFiles_Esit(unsigned short deviceId, bool ok)
{
    if (!m_deviceIdRef || deviceId != *m_deviceIdRef)
        return;
    if (ok) {
        PanelMessages::showMessageBox(this,
                                      m_offlineMode
                                          ? tr("Settings Changed (Apply these settings to the device from main window)")
                                          : tr("Device Correctly Updated"),
                                      1);
        m_eepromDevice->Set_EepromMapData(m_eepromLocal->Get_EepromMapPointer());
        const uint16_t modelId = m_eepromLocal->Get_BaseSettings__ModelId();
        bool known = true;
        const bool linked = deviceIsLinkedToCloud(modelId, &known);
        if (!known)
            PanelMessages::showMessageBox(this, tr("DEVICE MODEL NOT FOUND    ERR 56"), 3);
        if (linked && modelId != 27 && modelId != 23)
            PanelMessages::showMessageBox(
                this,
                tr("Remember to repeat the 'Link to Norva Cloud' process to update the site information on the cloud "
                   "when you finish editing all device settings (Failure to do this may result in the Skyvane App not "
                   "working correctly)"),
                2);
        ui->btnApplyAllChanges->setEnabled(false);
        ui->progBarUpdate->hide();

        *m_deviceIdRef = m_eepromLocal->Get_BaseSettings__Id();
        if (m_deviceIpBytesRef)
            m_eepromLocal->Get_BaseSettings__IpAddress(m_deviceIpBytesRef);
        QString ipText = ui->txtDeviceIP->text();
        ipText.remove(QLatin1Char(' '));
        if (m_deviceIpTextRef)
            *m_deviceIpTextRef = ipText;
        {
            const QSignalBlocker blocker(ui->txtDeviceIP);
            ui->txtDeviceIP->setText(ipText);
        }
        m_deviceDescription = ui->txtDeviceDescription->text();
        if (!m_offlineMode) {
            unsigned char ip[4] = {};
            m_eepromLocal->Get_BaseSettings__IpAddress(ip);
            if (m_devices) {
                m_devices->SetDeviceParameter_DeviceID(m_deviceMacText, *m_deviceIdRef);
                m_devices->SetDeviceIpAddress(*m_deviceIdRef, ip);
                m_devices->SetDeviceDescription(*m_deviceIdRef, m_deviceDescription);
            }
            emit Update_MainWindow_TableRow(m_deviceMacText, QString::number(*m_deviceIdRef), ipText, m_deviceDescription);
        } else {
            emit Update_MainWindow_TableRow(m_deviceMacText, m_eepromLocal->Get_BaseSettings__Id_Str(),
                                            m_eepromLocal->Get_BaseSettings__IpAddress_Str(),
                                            m_eepromLocal->Get_BaseSettings__Description_Str());
        }
    } else {
        PanelMessages::showMessageBox(this, tr("Error Updating Device"), 3);
    }
    if (m_ownerForm)
        m_ownerForm->setEnabled(true);
}

void widget_options_base::on_btnUpdateDevice_clicked()
{
    if (m_offlineMode) {
        PanelMessages::showMessageBox(this, PanelMessages::offlineModeText(), 2);
        return;
    }
    if (!m_deviceIdRef)
        return;
    const uint16_t modelId = m_eepromLocal->Get_BaseSettings__ModelId();
    if (modelId == 24 || modelId == 27) {
        startUpdate(tr("Norva Update Files (*.tgz)"), true);
        return;
    }
    if (QApplication::keyboardModifiers() == Qt::ShiftModifier) {
        if (PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"),
                                      tr("The device will be put in firmware update mode, and this program will be "
                                         "closed, are you sure to continue?"),
                                      2)) {
            emit PutDeviceInBootloaderMode(*m_deviceIdRef);
            emit CloseApplication();
        }
        return;
    }
    if (!emit CheckIfCurrentNetworkCardHasTheTzMagicIP()) {
        PanelMessages::showMessageBox(
            this, tr("The IP address of the PC's network card must be set to 172.20.0.1 for device firmware updates"), 2);
        return;
    }
    startUpdate(tr("Norva Update Files (*.tzfw; *.hex)"), false);
}

void widget_options_base::startUpdate(const QString& filter, bool rpi)
{
    AppSettings settings;
    const QString file = Prompts::instance().openFileName(
        this, tr("Open Firmware File"), settings.GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH)),
        filter);
    if (file.isEmpty())
        return;
    if (!PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"),
                                   tr("The device will be put in firmware update mode, are you sure to continue?"), 2))
        return;
    ui->btnApplyAllChanges->setEnabled(false);
    settings.SetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH), QFileInfo(file).absolutePath());
    if (rpi)
        emit PutDeviceInBootloaderModeAndStartUpdateProcessRPI(*m_deviceIdRef, file);
    else
        emit PutDeviceInBootloaderModeAndStartUpdateProcess(*m_deviceIdRef, file);
    // Apply is disabled now, so the dialog closes without asking to save.
    if (m_ownerForm)
        m_ownerForm->close();
}
