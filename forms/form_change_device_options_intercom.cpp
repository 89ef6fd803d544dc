#include "form_change_device_options_intercom.h"
#include "ui_form_change_device_options_intercom.h"

#include "forms/dialogpanels.h"
#include "forms/optiondialogshared.h"
#include "panels/changecheck.h"
#include "panels/changemark.h"
#include "panels/combofield.h"
#include "panels/firmwaregates.h"
#include "panels/panelmessages.h"
#include "panels/panelstyles.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_address_book.h"
#include "panels/widget_device_output_settings.h"
#include "panels/widget_options_base.h"
#include "platform/lumaqlog.h"
#include "registry/norvadevice_filemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QIcon>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr uint32_t Size = Eeprom_Intercom::ImageSize;
constexpr uint32_t Out1Offset = 13568;
constexpr uint32_t Out2Offset = 13648;
using OptionDialogShared::BindingCodeLength;
constexpr unsigned char SettingsWindow = 2;
constexpr uint16_t Model8113 = 17;

const QString TabRules = QStringLiteral("\nQTabWidget { font: bold 11px \"MS Shell Dlg 2\"; }"
                                        "\nQTabBar { font: bold 9px \"MS Shell Dlg 2\"; }"
                                        "\nQTabBar::tab { height: 35px; width: 92px; }");
const QString InnerTabRules = QStringLiteral("QTabBar { font: bold 9px \"MS Shell Dlg 2\"; }"
                                             "\nQTabBar::tab { height: 30px; width: 110px; }");

} // namespace

using DialogPanels::place;

form_change_device_options_intercom::form_change_device_options_intercom(QWidget* parent,
                                                                         widget_options_base* base)
    : IntercomDialogFrame(parent, base), ui(new Ui::form_change_device_options_intercom)
{
    ui->setupUi(this);

    for (QLabel* label : {ui->lblMqttTopicWarnings, ui->lblAdminPasswordWarnings}) {
        label->setStyleSheet(PanelStyles::WarningLabel);
        label->hide();
    }
    ui->lblMqttTopicWarnings->setText(tr("TOPIC LEN MUST BE ") + QString::number(BindingCodeLength));
    ui->txtDeviceBindingCode->setMaxLength(BindingCodeLength);
    setUpAdminPassword(ui->txtDeviceAdminPassword);
    ui->lblBindingCode->hide();
    ui->txtDeviceBindingCode->hide();

    // In the order the files are asked for.
    std::vector<ActionSlot> actionSlots = {
        actionSlot("action_settings__button_answer__short_pressure__standby_state",
               ui->widgetButtonRecall_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_answer__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonRecall_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__button_key__short_pressure__standby_state",
               ui->widgetButtonKey_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_key__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonKey_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__button_privacy__short_pressure__standby_state",
               ui->widgetButtonPrivacy_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_privacy__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonPrivacy_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__button_service__short_pressure__standby_state",
               ui->widgetButtonService_ShortPressure_StandbyState_Action_Settings, true, 0),
        actionSlot("action_settings__button_service__short_pressure__conversation_and_ringing_state",
               ui->widgetButtonService_ShortPressure_ConversationAndRingingState_Action_Settings, false, 0),
        actionSlot("action_settings__in1__status_changed_to_on__standby_state",
               ui->widgetIN1_StatusChangedToOn_StandbyState_Action_Settings, true, 1),
        actionSlot("action_settings__in1__status_changed_to_on__conversation_and_ringing_state",
               ui->widgetIN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings, false, 1),
        actionSlot("action_settings__in2__status_changed_to_on__standby_state",
               ui->widgetIN2_StatusChangedToOn_StandbyState_Action_Settings, true, 2),
        actionSlot("action_settings__in2__status_changed_to_on__conversation_and_ringing_state",
               ui->widgetIN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings, false, 2),
    };
    m_books = {
        {QStringLiteral("address_book__intercoms"), new widget_address_book(this, false), {2, 5, 17}, 5},
        {QStringLiteral("address_book__cameras"), new widget_address_book(this, false), {1, 5, 17}, 6},
        {QStringLiteral("address_book__outputs"), new widget_address_book(this, false), {3}, 7},
    };
    m_out1 = new widget_device_output_settings(this);
    m_out2 = new widget_device_output_settings(this);
    using D = form_change_device_options_intercom;
    connect(m_out1, &widget_device_output_settings::TrigOutput, this, &D::OnTrigRemoteRelay);
    connect(m_out2, &widget_device_output_settings::TrigOutput, this, &D::OnTrigRemoteRelay);

    const FormParts parts = partsOf(ui);
    Layout layout;
    layout.imageSize = Size;
    layout.cloudOffset = 11856;
    layout.advancedNetworkOffset = 12032;
    layout.ringtoneOffset = 12288;
    layout.in1Offset = 13312;
    layout.in2Offset = 13392;
    layout.sipOffset = 1280;
    layout.dtmfOffset = 2560;
    layout.codecOffset = 3024;
    finishFrame(parts, layout, std::move(actionSlots));

    const char* buttonIcons[] = {":/images/IconKeys/IconKey_Privacy20x20.png",
                                 ":/images/IconKeys/IconKey_Service20x20.png",
                                 ":/images/IconKeys/IconKey_OpenDoor20x20.png"};
    for (int i = 0; i < 3; ++i)
        ui->tabWidgetButtonsSettings->setTabIcon(i, QIcon(QString::fromLatin1(buttonIcons[i])));
    const QIcon input(QStringLiteral(":/images/IconKeys/Icon_Input20x20.png"));
    const QIcon output(QStringLiteral(":/images/IconKeys/Icon_Output20x20.png"));
    for (int i = 0; i < 2; ++i) {
        ui->tabWidgetInputsSettings->setTabIcon(i, input);
        ui->tabWidgetOutputsSettings->setTabIcon(i, output);
    }
    for (QTabWidget* tabs : {ui->tabWidgetButtonsSettings, ui->tabWidgetInputsSettings, ui->tabWidgetOutputsSettings}) {
        tabs->setIconSize(QSize(16, 16));
        tabs->setStyleSheet(InnerTabRules);
    }
    ui->tabWidget->setStyleSheet(TabRules);

    bindAudioCombos(&m_local, ui->cmbNumberOfRings, ui->cmbRingTone, ui->cmbPrivacyTime, true);
    ComboField::fill(ui->cmbSystemLanguage, {tr("English"), tr("Italian"), tr("French"), tr("Spanish"), tr("German"),
                                             tr("Norwegian"), tr("Portuguese")});
    ComboField::fill(ui->cmbUI_Style, {tr("Black"), tr("White")}, {1, 2});
    m_language = new ComboField(ui->cmbSystemLanguage, [this] { return int(m_local.Get_DeviceLanguageIdx()); },
                                [this](int v) { m_local.Set_DeviceLanguageIdx(uint8_t(v)); }, this);
    m_style = new ComboField(ui->cmbUI_Style, [this] { return int(m_local.Get_UiStyle()); },
                             [this](int v) { m_local.Set_UiStyle(uint8_t(v)); }, this);
    for (ComboField* field : {m_language, m_style})
        connect(field, &ComboField::edited, this, [this] { ValidateIntercomParameters(); });
    connect(ui->chkEnableNoiseAttenuation, &QCheckBox::clicked, this, &D::OnCheckBoxParameter_Changed);
    connect(ui->chkStartCameraRecallMute, &QCheckBox::clicked, this, &D::OnCheckBoxParameter_Changed);
    connect(ui->txtDeviceBindingCode, &QLineEdit::textEdited, this, &D::OnTextBoxParameter_TextEdited);
    connect(ui->txtDeviceAdminPassword, &QLineEdit::textEdited, this, &D::OnTextBoxParameter_TextEdited);

    // Only the 8113 has gates; the 8114 and 8115 have every feature with any firmware.
    m_gates = new FirmwareGates(
        this, {{NoiseAttenuation,
                {{Model8113, 1, 0, 5, true}, {19, 0, 0, 0, false}, {21, 0, 0, 0, false}},
                {ui->chkEnableNoiseAttenuation},
                PanelMessages::firmwareUnsupportedChoiceText()},
               {LanguageAndStyle,
                {{Model8113, 1, 3, 0, false}, {19, 0, 0, 0, false}, {21, 0, 0, 0, false}},
                {ui->cmbSystemLanguage, ui->cmbUI_Style},
                PanelMessages::firmwareLockedText()}});
    m_closeDebugLine = QStringLiteral("form_change_device_options_intercom CLOSE EVENT");
}

form_change_device_options_intercom::~form_change_device_options_intercom()
{
    delete ui;
}

void form_change_device_options_intercom::OnShow_IntercomOptionsForm(unsigned short DeviceID, QByteArray IpAddress,
                                                                     QString IpAddress_Str, QByteArray Eeprom)
{
    showDevice(DeviceID, IpAddress, IpAddress_Str, Eeprom);
}

void form_change_device_options_intercom::LoadDeviceParameters(unsigned short id, const QByteArray& ip4,
                                                               const QString& ipText, const QByteArray& image)
{
    ui->tabWidgetButtonsSettings->setCurrentIndex(0);
    ui->tabWidgetInputsSettings->setCurrentIndex(0);
    ui->tabWidgetOutputsSettings->setCurrentIndex(0);
    beginLoad(id, ip4, ipText, image);

    const uint16_t model = m_local.Get_BaseSettings__ModelId();
    QIcon recall;
    if (model == Model8113)
        recall = QIcon(QStringLiteral(":/images/IconKeys/IconKey_CamerRecall20x20.png"));
    else if (model == 19 || model == 21)
        recall = QIcon(QStringLiteral(":/images/IconKeys/IconKey_Answer20x20.png"));
    ui->tabWidgetButtonsSettings->setTabIcon(3, recall);

    m_flags.registrationSwitchable = firmwareAtLeast(2, 1, 0, true);
    m_directIpSip = firmwareAtLeast(2, 1, 0, false);
    m_flags.serverOptional = m_directIpSip;
    m_flags.sipDirectCall = m_directIpSip;
    m_flags.mediaPreview = firmwareAtLeast(2, 2, 0, false);
    m_flags.httpRequest = firmwareAtLeast(2, 3, 0, true);
    m_gates->evaluate(m_local.Get_EepromMapPointer(), Size);

    loadCloudPanel();
    loadAdvancedNetworkPanel();
    loadRingtonePanel();
    loadAddressBooks();
    loadInputPanels(true);
    clearActionSlots(1);
    clearActionSlots(2);
    loadOutputPanels(true);
    loadOwnFields();
    ui->grpMirtaSettings->hide();
    clearActionSlots(0);
    loadSipPanels(true);
    QStringList files;
    for (const ActionSlot& slot : m_slots)
        files << slot.file;
    requestActionFiles(files);
    passActionFlags();
}

void form_change_device_options_intercom::loadAddressBooks()
{
    using D = form_change_device_options_intercom;
    QWidget* areas[] = {ui->widgetIntercomsAddressBook, ui->widgetCamerasAddressBook, ui->widgetOutputsAddressBook};
    for (int i = 0; i < m_books.size(); ++i) {
        const Book& book = m_books[i];
        place(areas[i], book.editor);
        disconnect(book.editor, &widget_address_book::FileChanged, this, &D::OnFileChanged);
        book.editor->ClearWidget();
        connect(book.editor, &widget_address_book::FileChanged, this, &D::OnFileChanged);
        book.editor->ClearElementTypeComboBox();
        for (unsigned short type : book.elementTypes)
            book.editor->FillElementTypeComboBox(type);
        if (m_offline)
            loadAddressBook(book);
    }
}

void form_change_device_options_intercom::loadAddressBook(const Book& book)
{
    if (!m_files || !m_files->Is_FilePresent(book.file))
        return;
    using D = form_change_device_options_intercom;
    disconnect(book.editor, &widget_address_book::FileChanged, this, &D::OnFileChanged);
    book.editor->SetWidgetParameters(m_deviceId, m_deviceIp, book.file, m_devices, m_files, m_directIpSip);
    connect(book.editor, &widget_address_book::FileChanged, this, &D::OnFileChanged);
}

QStringList form_change_device_options_intercom::otherFiles() const
{
    QStringList files;
    for (const Book& book : m_books)
        files << book.file;
    return files;
}

void form_change_device_options_intercom::loadOtherFileEditor(const QString& fileName)
{
    for (const Book& book : m_books)
        if (book.file == fileName)
            loadAddressBook(book);
}

void form_change_device_options_intercom::loadOutputPanels(bool placePanels)
{
    using D = form_change_device_options_intercom;
    const struct
    {
        widget_device_output_settings* panel;
        uint32_t offset;
        uint32_t number;
        QWidget* area;
        void (D::*slot)(bool, bool);
    } outputs[] = {
        {m_out1, Out1Offset, 1, ui->widgetOUT1_Settings, &D::OnEepromSection__OUT1_ParametersChanged},
        {m_out2, Out2Offset, 2, ui->widgetOUT2_Settings, &D::OnEepromSection__OUT2_ParametersChanged},
    };
    for (const auto& out : outputs) {
        out.panel->SetWidgetParameters(m_local.Get_EepromMapPointer(), m_device.Get_EepromMapPointer(), Size,
                                       out.offset, m_offline, m_devices, out.number);
        disconnect(out.panel, &widget_device_output_settings::EepromSection__OutputParametersChanged, this, out.slot);
        connect(out.panel, &widget_device_output_settings::EepromSection__OutputParametersChanged, this, out.slot);
        if (placePanels)
            place(out.area, out.panel);
    }
}

void form_change_device_options_intercom::loadOwnFields()
{
    {
        const QSignalBlocker mute(ui->chkStartCameraRecallMute);
        const QSignalBlocker noise(ui->chkEnableNoiseAttenuation);
        ui->chkStartCameraRecallMute->setChecked(m_local.Get_StartMuteAudioFromMeInCameraRecall());
        ui->chkEnableNoiseAttenuation->setChecked(m_gates->isOpen(NoiseAttenuation) &&
                                                  m_local.Get_NoiseAttenuation());
    }
    for (ComboField* field : {m_rings, m_ringTone, m_privacy, m_language, m_style}) {
        ChangeMark::clear(field->combo());
        field->load();
    }
    // Values the lists lack show a default and stay as stored until the installer picks; with the
    // language and UI style locked by old firmware the combos show English and White.
    const bool styled = m_gates->isOpen(LanguageAndStyle);
    const struct
    {
        QComboBox* combo;
        int shownIndex;
        bool force;
    } defaults[] = {{ui->cmbPrivacyTime, 0, false},
                    {ui->cmbSystemLanguage, 0, !styled},
                    {ui->cmbUI_Style, 1, !styled}};
    for (const auto& d : defaults) {
        if (d.combo->currentIndex() >= 0 && !d.force)
            continue;
        const QSignalBlocker blocker(d.combo);
        d.combo->setCurrentIndex(d.shownIndex);
    }

    for (QLineEdit* edit : {ui->txtDeviceBindingCode, ui->txtDeviceAdminPassword})
        ChangeMark::clear(edit);
    const QSignalBlocker code(ui->txtDeviceBindingCode);
    const QSignalBlocker password(ui->txtDeviceAdminPassword);
    m_loadedBindingCode = m_local.Get_NorvaCloudSettings__BindingCode();
    ui->txtDeviceBindingCode->setText(m_loadedBindingCode);
    ui->txtDeviceAdminPassword->setText(m_local.Get_AdminPassword());
    ui->lblMqttTopicWarnings->hide();
    ui->lblAdminPasswordWarnings->hide();
}

void form_change_device_options_intercom::OnCheckBoxParameter_Changed(bool)
{
    m_local.Set_StartMuteAudioFromMeInCameraRecall(ui->chkStartCameraRecallMute->isChecked() ? 1 : 0);
    if (m_gates->isOpen(NoiseAttenuation))
        m_local.Set_NoiseAttenuation(ui->chkEnableNoiseAttenuation->isChecked() ? 1 : 0);
    ValidateIntercomParameters();
}

bool form_change_device_options_intercom::bindingCodeAcceptable() const
{
    return OptionDialogShared::bindingCodeAcceptable(ui->txtDeviceBindingCode->text(), m_loadedBindingCode);
}

void form_change_device_options_intercom::OnTextBoxParameter_TextEdited(QString)
{
    const QString code = ui->txtDeviceBindingCode->text();
    if (code.size() == BindingCodeLength)
        m_local.Set_NorvaCloudSettings__BindingCode(code);
    ui->lblMqttTopicWarnings->setVisible(!bindingCodeAcceptable());

    takeAdminPassword(&m_local, ui->txtDeviceAdminPassword, ui->lblAdminPasswordWarnings);
    ValidateIntercomParameters();
}

void form_change_device_options_intercom::OnRadioButton_Clicked()
{
    ValidateIntercomParameters();
}

void form_change_device_options_intercom::ValidateIntercomParameters()
{
    if (!bindingCodeAcceptable() || ui->txtDeviceAdminPassword->text().size() != 4) {
        setPair(OwnFields, pair(OwnFields).changed, false);
        ValidateAllDeviceParameters__AndEnableApplyChangesButton();
        return;
    }
    ChangeCheck check;
    check.field(ui->cmbPrivacyTime, m_local.Get_PrivacyModeTime() != m_device.Get_PrivacyModeTime());
    check.field(ui->cmbRingTone, m_local.Get_RingMelodyIndex() != m_device.Get_RingMelodyIndex());
    check.field(ui->cmbNumberOfRings, m_local.Get_NumberOfRings() != m_device.Get_NumberOfRings());
    if (m_gates->isOpen(LanguageAndStyle)) {
        check.field(ui->cmbSystemLanguage, m_local.Get_DeviceLanguageIdx() != m_device.Get_DeviceLanguageIdx());
        check.field(ui->cmbUI_Style, m_local.Get_UiStyle() != m_device.Get_UiStyle());
    }
    check.difference(m_local.Get_StartMuteAudioFromMeInCameraRecall() !=
                     m_device.Get_StartMuteAudioFromMeInCameraRecall());
    if (m_gates->isOpen(NoiseAttenuation))
        check.difference(m_local.Get_NoiseAttenuation() != m_device.Get_NoiseAttenuation());
    check.difference(m_local.Get_NorvaCloudSettings__BindingCode() != m_device.Get_NorvaCloudSettings__BindingCode());
    check.difference(m_local.Get_AdminPassword() != m_device.Get_AdminPassword());
    setPair(OwnFields, check.changed(), true);
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void form_change_device_options_intercom::on_tabWidget_currentChanged(int index)
{
    qCDebug(lumaqDebug) << "form_change_device_options_intercom::on_tabWidget_currentChanged";
    if (m_deviceId == 0 || !m_files)
        return;
    for (const Book& book : m_books)
        if (book.tab == index && !m_files->Is_FilePresent(book.file))
            emit ReadFileFromDevice(m_deviceId, book.file, true, SettingsWindow);
}

void form_change_device_options_intercom::OnTrigRemoteRelay(uint32_t output)
{
    for (const RelayCommand& command : relayTestCommands(output, m_local.OUT1, m_local.OUT2))
        emit TrigRemoteRelay(command.deviceId, command.address, command.relay);
}

void form_change_device_options_intercom::OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok)
{
    if (DeviceID != m_deviceId)
        return;
    m_base->OnWrite_EepromAndFiles_Esit(DeviceID, ok);
    if (!ok)
        return;
    for (QComboBox* combo :
         {ui->cmbNumberOfRings, ui->cmbRingTone, ui->cmbPrivacyTime, ui->cmbSystemLanguage, ui->cmbUI_Style})
        ChangeMark::clear(combo);
    reloadAfterWrite();
    loadOutputPanels(false);
    for (const Book& book : m_books)
        loadAddressBook(book);
}
