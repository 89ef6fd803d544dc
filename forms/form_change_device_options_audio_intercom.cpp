#include "form_change_device_options_audio_intercom.h"
#include "ui_form_change_device_options_audio_intercom.h"

#include "panels/changecheck.h"
#include "panels/changemark.h"
#include "panels/combofield.h"
#include "panels/panelstyles.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_options_base.h"
#include "platform/lumaqlog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QIcon>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr uint32_t Size = Eeprom_Audio_Intercom::ImageSize;

const QString TabRules = QStringLiteral("\nQTabWidget { font: bold 11px \"MS Shell Dlg 2\"; }"
                                        "\nQTabBar { height: 35px; width: 85px; font: 9px; }"
                                        "\nQTabBar::tab { height: 35px; width: 90px; }");

} // namespace

form_change_device_options_audio_intercom::form_change_device_options_audio_intercom(QWidget* parent,
                                                                                     widget_options_base* base)
    : IntercomDialogFrame(parent, base), ui(new Ui::form_change_device_options_audio_intercom)
{
    ui->setupUi(this);

    ui->lblAdminPasswordWarnings->setStyleSheet(PanelStyles::WarningLabel);
    ui->lblAdminPasswordWarnings->hide();
    setUpAdminPassword(ui->txtDeviceAdminPassword);

    // In the order the files are asked for.
    std::vector<ActionSlot> actionSlots = {
        actionSlot("action_settings__button_key__short_pressure__standby_state",
               ui->widgetButtonKey_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_key__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonKey_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__button_s1__short_pressure__standby_state",
               ui->widgetButtonS1_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_s1__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonS1_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__button_s2__short_pressure__standby_state",
               ui->widgetButtonS2_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_s2__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonS2_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__button_s3__short_pressure__standby_state",
               ui->widgetButtonS3_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_s3__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonS3_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__button_s4__short_pressure__standby_state",
               ui->widgetButtonS4_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_s4__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonS4_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__in1__status_changed_to_on__standby_state",
               ui->widgetIN1_StatusChangedToOn_StandbyState_Action_Settings, true, 1),
        actionSlot("action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
               ui->widgetIN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings, false, 1),
        actionSlot("action_settings__in2__status_changed_to_on__standby_state",
               ui->widgetIN2_StatusChangedToOn_StandbyState_Action_Settings, true, 2),
        actionSlot("action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
               ui->widgetIN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings, false, 2),
    };

    const FormParts parts = partsOf(ui);
    Layout layout;
    layout.imageSize = Size;
    layout.cloudOffset = 0x1100;
    layout.advancedNetworkOffset = 0x0900;
    layout.ringtoneOffset = 0x0980;
    layout.in1Offset = 0x0B00;
    layout.in2Offset = 0x0B40;
    layout.sipOffset = 0x1200;
    layout.dtmfOffset = 0x1800;
    finishFrame(parts, layout, std::move(actionSlots));

    const QIcon service(QStringLiteral(":/images/IconKeys/IconKey_Service20x20.png"));
    ui->tabWidgetButtonsSettings->setTabIcon(0, QIcon(QStringLiteral(":/images/IconKeys/IconKey_OpenDoor20x20.png")));
    for (int i = 1; i <= 4; ++i)
        ui->tabWidgetButtonsSettings->setTabIcon(i, service);
    const QIcon input(QStringLiteral(":/images/IconKeys/Icon_Input20x20.png"));
    ui->tabWidgetInputsSettings->setTabIcon(0, input);
    ui->tabWidgetInputsSettings->setTabIcon(1, input);
    for (QTabWidget* tabs : {ui->tabWidget, ui->tabWidgetButtonsSettings, ui->tabWidgetInputsSettings})
        tabs->setStyleSheet(QString());
    setStyleSheet(styleSheet() + TabRules);
    ui->tabWidget->setStyleSheet(TabRules);

    bindAudioCombos(&m_local, ui->cmbNumberOfRings, ui->cmbRingTone, ui->cmbPrivacyTime, false);
    using D = form_change_device_options_audio_intercom;
    connect(ui->chkEnableNoiseAttenuation, &QCheckBox::clicked, this, &D::OnCheckBoxParameter_Changed);
    connect(ui->txtDeviceAdminPassword, &QLineEdit::textEdited, this, &D::OnTextBoxParameter_TextEdited);
    m_closeDebugLine = QStringLiteral("form_change_device_options_audio_intercom CLOSE EVENT");
}

form_change_device_options_audio_intercom::~form_change_device_options_audio_intercom()
{
    delete ui;
}

void form_change_device_options_audio_intercom::OnShow_AudioIntercom_OptionsForm(unsigned short DeviceID,
                                                                                 QByteArray IpAddress,
                                                                                 QString IpAddress_Str,
                                                                                 QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}

void form_change_device_options_audio_intercom::LoadDeviceParameters(unsigned short id, const QByteArray& ip4,
                                                                     const QString& ipText, const QByteArray& image)
{
    ui->tabWidgetInputsSettings->setCurrentIndex(0);
    ui->tabWidgetButtonsSettings->setCurrentIndex(0);
    beginLoad(id, ip4, ipText, image);
    m_flags.sipDirectCall = firmwareAtLeast(1, 2, 0, false);
    m_flags.serverOptional = m_flags.sipDirectCall;
    m_flags.registrationSwitchable = firmwareAtLeast(1, 2, 0, true);
    m_flags.mediaPreview = firmwareAtLeast(1, 3, 0, false);
    m_flags.httpRequest = firmwareAtLeast(1, 4, 0, true);

    loadCloudPanel();
    loadAdvancedNetworkPanel();
    loadRingtonePanel();
    loadInputPanels(true);
    clearActionSlots(1);
    clearActionSlots(2);
    clearActionSlots(0);
    loadSipPanels(true);
    loadOwnFields();
    ui->tabWidget->setCurrentIndex(0);
    QStringList files;
    for (const ActionSlot& slot : m_slots)
        files << slot.file;
    requestActionFiles(files);
    passActionFlags();
}

void form_change_device_options_audio_intercom::loadOwnFields()
{
    {
        const QSignalBlocker blocker(ui->chkEnableNoiseAttenuation);
        ui->chkEnableNoiseAttenuation->setChecked(m_local.Get_NoiseAttenuation());
    }
    for (ComboField* field : {m_rings, m_ringTone, m_privacy}) {
        ChangeMark::clear(field->combo());
        field->load();
    }
    // A privacy time the list lacks shows "Infinite" and stays as stored until the installer picks.
    if (ui->cmbPrivacyTime->currentIndex() < 0) {
        const QSignalBlocker blocker(ui->cmbPrivacyTime);
        ui->cmbPrivacyTime->setCurrentIndex(0);
    }
    const QSignalBlocker blocker(ui->txtDeviceAdminPassword);
    ChangeMark::clear(ui->txtDeviceAdminPassword);
    ui->txtDeviceAdminPassword->setText(m_local.Get_AdminPassword());
    ui->lblAdminPasswordWarnings->hide();
}

void form_change_device_options_audio_intercom::OnCheckBoxParameter_Changed(bool)
{
    m_local.Set_NoiseAttenuation(ui->chkEnableNoiseAttenuation->isChecked() ? 1 : 0);
    ValidateIntercomParameters();
}

void form_change_device_options_audio_intercom::OnTextBoxParameter_TextEdited(QString)
{
    takeAdminPassword(&m_local, ui->txtDeviceAdminPassword, ui->lblAdminPasswordWarnings);
    ValidateIntercomParameters();
}

void form_change_device_options_audio_intercom::OnRadioButton_Clicked()
{
    ValidateIntercomParameters();
}

void form_change_device_options_audio_intercom::on_tabWidget_currentChanged(int)
{
    qCDebug(lumaqDebug) << "form_change_device_options_audio_intercom::on_tabWidget_currentChanged";
}

void form_change_device_options_audio_intercom::ValidateIntercomParameters()
{
    if (ui->txtDeviceAdminPassword->text().size() != 4) {
        setPair(OwnFields, pair(OwnFields).changed, false);
        ValidateAllDeviceParameters__AndEnableApplyChangesButton();
        return;
    }
    ChangeCheck check;
    check.field(ui->cmbRingTone, m_local.Get_RingMelodyIndex() != m_device.Get_RingMelodyIndex());
    check.field(ui->cmbPrivacyTime, m_local.Get_PrivacyModeTime() != m_device.Get_PrivacyModeTime());
    check.field(ui->cmbNumberOfRings, m_local.Get_NumberOfRings() != m_device.Get_NumberOfRings());
    check.difference(m_local.Get_NoiseAttenuation() != m_device.Get_NoiseAttenuation());
    check.difference(m_local.Get_AdminPassword() != m_device.Get_AdminPassword());
    setPair(OwnFields, check.changed(), true);
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void form_change_device_options_audio_intercom::OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok)
{
    if (DeviceID != m_deviceId)
        return;
    m_base->OnWrite_EepromAndFiles_Esit(DeviceID, ok);
    if (!ok)
        return;
    for (QComboBox* combo : {ui->cmbNumberOfRings, ui->cmbRingTone, ui->cmbPrivacyTime})
        ChangeMark::clear(combo);
    reloadAfterWrite();
}
