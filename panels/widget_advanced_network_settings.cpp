#include "widget_advanced_network_settings.h"
#include "ui_widget_advanced_network_settings.h"

#include "cautiononce.h"
#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "firmwaregates.h"
#include "panelmessages.h"

#include "common/genlib_address.h"
#include "devicemodel/eeprom__section_network_advanced_settings.h"

#include <QSignalBlocker>

namespace {

using Network = eeprom__section_network_advanced_settings;
enum Feature { KeepAlive };

} // namespace

widget_advanced_network_settings::widget_advanced_network_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_advanced_network_settings)
{
    ui->setupUi(this);
    ComboField::fill(ui->cmbKeepAliveMode, {tr("Disabled"), tr("Broadcast to Norva Devices"), tr("Ping Device")});
    ui->lblDeviceToPingIP__Warnings->setText(tr("Wrong Device IP"));
    ui->lblDeviceToPingIP__Warnings->hide();
    ui->lblEthTimeout1_Value->hide();
    ui->lblEthTimeout2_Value->hide();
    ui->lblEthTimeout3_Value->hide();

    // A stored mode above 2 shows no item and stays as stored until the installer picks one.
    m_mode = new ComboField(
        ui->cmbKeepAliveMode,
        [this] { return m_local ? int(m_local->Get_ByteFromEEPROM(m_offset + Network::KeepAliveMode)) : -1; },
        [this](int v) { m_local->Set_NetworkAdvancedSettings__KeepAliveMode(uint8_t(v)); }, this);
    connect(m_mode, &ComboField::edited, this, &widget_advanced_network_settings::OnComboBoxParameter_CurrentIndexChanged);
    connect(ui->txtDeviceToPingIP, &QLineEdit::textChanged, this,
            &widget_advanced_network_settings::OnTextBoxParameter_TextChanged);
    connect(ui->chkEnableEthEsdProtection, &QCheckBox::clicked, this,
            &widget_advanced_network_settings::OnCheckBoxParameter_Changed);

    const std::vector<QWidget*> controls{ui->txtDeviceToPingIP, ui->cmbKeepAliveMode, ui->chkEnableEthEsdProtection,
                                         ui->btnRestoreDefaultValues};
    m_gates = new FirmwareGates(this, {{KeepAlive,
                                        {{20, 0, 0, 0, false}, {22, 0, 0, 0, false}, {25, 0, 0, 0, false},
                                         {26, 0, 0, 0, false}, {27, 0, 0, 0, false}, {28, 0, 0, 0, false},
                                         {16, 1, 2, 0, false}, {18, 1, 2, 0, false}, {17, 1, 1, 0, false},
                                         {19, 1, 1, 0, false}, {21, 1, 1, 0, false}, {24, 1, 1, 3, true}},
                                        controls,
                                        PanelMessages::firmwareUnsupportedChoiceText()}});
    m_caution = new CautionOnce(this,
                                tr("Take care changing these values! Changing settings to invalid values may cause "
                                   "communications problems"),
                                {ui->txtDeviceToPingIP, ui->cmbKeepAliveMode, ui->chkEnableEthEsdProtection,
                                 ui->btnRestoreDefaultValues});
}

widget_advanced_network_settings::~widget_advanced_network_settings()
{
    delete ui;
}

void widget_advanced_network_settings::showPingRow(bool show)
{
    ui->txtDeviceToPingIP->setVisible(show);
    ui->lblDeviceToPingIP->setVisible(show);
    if (!show)
        ui->lblDeviceToPingIP__Warnings->hide();
}

void widget_advanced_network_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                           uint32_t imageSize, uint32_t sectionOffset)
{
    m_gates->evaluate(localImage, imageSize);
    m_notSupported = !m_gates->isOpen(KeepAlive);
    m_pingAddressInvalid = false;
    if (m_notSupported) {
        // A fixed display; every control refuses input. The views of an earlier load stay idle.
        const QSignalBlocker blockBox(ui->chkEnableEthEsdProtection);
        const QSignalBlocker blockCombo(ui->cmbKeepAliveMode);
        ui->chkEnableEthEsdProtection->setChecked(false);
        ui->cmbKeepAliveMode->setCurrentIndex(NETWORK_KEEP_ALIVE_MODE__USING_BROADCAST_TO_TZ_DEVICE);
        ChangeMark::clearAll(this);
        showPingRow(false);
        m_caution->disarm();
        return;
    }
    m_offset = sectionOffset;
    m_local = std::make_unique<Network>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Network>(deviceImage, imageSize, sectionOffset);
    ChangeMark::clearAll(this);
    UpdateWidgetsFromLocalImage();
    m_caution->arm();
}

void widget_advanced_network_settings::UpdateWidgetsFromLocalImage()
{
    {
        const QSignalBlocker blockBox(ui->chkEnableEthEsdProtection);
        const QSignalBlocker blockEdit(ui->txtDeviceToPingIP);
        ui->chkEnableEthEsdProtection->setChecked(m_local->Get_NetworkAdvancedSettings__EsdProtectionForPhyEnabled() == 1);
        ui->txtDeviceToPingIP->setText(m_local->Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str());
    }
    m_mode->load();
    ui->lblDeviceToPingIP__Warnings->hide();
    showPingRow(m_mode->storedValue() == NETWORK_KEEP_ALIVE_MODE__USING_SEND_PING_TO_DEVICE);
    ui->lblEthTimeout1_Value->setText(QString::number(m_local->Get_NetworkAdvancedSettings__TimeOut1Value()));
    ui->lblEthTimeout2_Value->setText(QString::number(m_local->Get_NetworkAdvancedSettings__TimeOut2Value()));
    ui->lblEthTimeout3_Value->setText(QString::number(m_local->Get_NetworkAdvancedSettings__TimeOut3Value()));
}

void widget_advanced_network_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    if (m_notSupported || !m_local)
        return;
    const bool ping = ui->cmbKeepAliveMode->currentIndex() == NETWORK_KEEP_ALIVE_MODE__USING_SEND_PING_TO_DEVICE;
    showPingRow(ping);
    if (!ping && m_pingAddressInvalid) {
        // A refused address in a row that is no longer shown must not hold Apply back: the field
        // and the working copy take the device's address again.
        const QString deviceAddress = m_device->Get_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str();
        {
            const QSignalBlocker blocker(ui->txtDeviceToPingIP);
            ui->txtDeviceToPingIP->setText(deviceAddress);
        }
        m_local->Set_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str(deviceAddress);
        m_pingAddressInvalid = false;
    }
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_advanced_network_settings::OnTextBoxParameter_TextChanged(QString)
{
    if (m_notSupported || !m_local)
        return;
    const QString text = ui->txtDeviceToPingIP->text();
    if (GENLIB__IsValidDeviceIpAddress(text, true)) {
        m_pingAddressInvalid = false;
        ui->lblDeviceToPingIP__Warnings->hide();
        m_local->Set_NetworkAdvancedSettings__KeepAliveDeviceToPingIp_Str(text);
    } else {
        m_pingAddressInvalid = true;
        ChangeMark::showWarning(ui->lblDeviceToPingIP__Warnings);
    }
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_advanced_network_settings::OnCheckBoxParameter_Changed(bool)
{
    if (m_notSupported || !m_local)
        return;
    m_local->Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(ui->chkEnableEthEsdProtection->isChecked() ? 1 : 0);
    CheckIfParametersChanged__AndEmitSignal();
}

void widget_advanced_network_settings::on_btnRestoreDefaultValues_clicked()
{
    if (m_notSupported || !m_local)
        return;
    ui->lblDeviceToPingIP__Warnings->hide();
    {
        const QSignalBlocker blocker(ui->txtDeviceToPingIP);
        ui->txtDeviceToPingIP->setText(QStringLiteral("192.168.1.1"));
    }
    OnTextBoxParameter_TextChanged(ui->txtDeviceToPingIP->text());
    ui->chkEnableEthEsdProtection->setChecked(false);
    m_local->Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(0);
    {
        const QSignalBlocker blocker(m_mode);
        m_mode->choose(NETWORK_KEEP_ALIVE_MODE__USING_BROADCAST_TO_TZ_DEVICE);
    }
    OnComboBoxParameter_CurrentIndexChanged(NETWORK_KEEP_ALIVE_MODE__USING_BROADCAST_TO_TZ_DEVICE);
}

void widget_advanced_network_settings::CheckIfParametersChanged__AndEmitSignal()
{
    // Stored bytes are compared: a mode above 2 (or an ESD byte above 1) reads as 0, and the
    // installer's pick over it must still count as a change.
    auto differs = [this](uint32_t field, uint32_t width) {
        for (uint32_t i = 0; i < width; ++i) {
            if (m_local->Get_ByteFromEEPROM(m_offset + field + i) != m_device->Get_ByteFromEEPROM(m_offset + field + i))
                return true;
        }
        return false;
    };
    ChangeCheck check;
    check.field(ui->txtDeviceToPingIP, differs(Network::KeepAliveDeviceToPingIp, 4));
    check.field(ui->cmbKeepAliveMode, differs(Network::KeepAliveMode, 1));
    check.difference(differs(Network::EsdProtectionForPhyEnabled, 1));
    check.difference(differs(Network::TimeOut1Value, 6));
    check.invalid(m_pingAddressInvalid);
    emit EepromSection__AdvancedNetworkParametersChanged(check.changed(), check.valid());
}
