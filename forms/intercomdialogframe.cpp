#include "intercomdialogframe.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_input_settings.h"
#include "devicemodel/eeprom__section_sip_settings.h"
#include "devicemodel/modelfields.h"
#include "forms/dialogpanels.h"
#include "panels/combofield.h"
#include "panels/panelstyles.h"
#include "panels/widget_action_settings.h"
#include "panels/widget_advanced_network_settings.h"
#include "panels/widget_device_input_settings.h"
#include "panels/widget_options_base.h"
#include "panels/widget_ringtone_repeater_settings.h"
#include "panels/widget_sip_settings_base.h"
#include "panels/widget_sip_settings_codec.h"
#include "panels/widget_sip_settings_dtmf.h"
#include "panels/widget_tz_cloud_settings.h"
#include "platform/lumaqlog.h"
#include "registry/genlib_firmware.h"
#include "registry/norvadevice_filemanager.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned char SettingsWindow = 2; // progress of the device-settings window

} // namespace

using DialogPanels::place;
using DialogPanels::relink;

IntercomDialogFrame::IntercomDialogFrame(QWidget* parent, widget_options_base* base) : OptionDialogFrame(parent, base)
{
    m_cloud = new widget_tz_cloud_settings(this);
    m_advancedNetwork = new widget_advanced_network_settings(this);
    m_ringtone = new widget_ringtone_repeater_settings(this);
    m_in1 = new widget_device_input_settings(this);
    m_in2 = new widget_device_input_settings(this);
    m_sip = new widget_sip_settings_base(this);
    m_dtmf = new widget_sip_settings_dtmf(this);
    m_codec = new widget_sip_settings_codec(this);
    m_baseDebugLine = QStringLiteral("--------  DEVICE INTERCOM BASE PARAMETER CHANGED   ----------------");
}

IntercomDialogFrame::~IntercomDialogFrame()
{
    if (!m_cloud->parent()) // detached by the last close
        delete m_cloud;
}

void IntercomDialogFrame::finishFrame(const FormParts& parts, const Layout& layout, std::vector<ActionSlot> actionSlots)
{
    m_parts = parts;
    m_layout = layout;
    m_slots = std::move(actionSlots);
    auto* baseLayout = new QGridLayout(parts.baseArea);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    parts.gatewayOrDnsWarnings->setStyleSheet(PanelStyles::WarningLabel);
    parts.gatewayOrDnsWarnings->hide();
    setFixedSize(width(), height());
    setWindowModality(Qt::WindowModal);
}

IntercomDialogFrame::ActionSlot IntercomDialogFrame::actionSlot(const char* file, QWidget* area, bool standby,
                                                                 int input)
{
    auto* editor = new widget_action_settings(this);
    DialogPanels::place(area, editor);
    return ActionSlot{QString::fromLatin1(file), editor, standby, input};
}

bool IntercomDialogFrame::firmwareAtLeast(unsigned char major, unsigned char minor, unsigned char patch,
                                          bool comparePatch) const
{
    return GENLIB__FirmwareVersionAtLeast(m_firmware[0], m_firmware[1], m_firmware[2], major, minor, patch,
                                          comparePatch);
}

void IntercomDialogFrame::showDevice(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                     const QByteArray& image)
{
    if (image.size() < int(m_layout.imageSize)) {
        qCDebug(lumaqDebug).noquote() << QStringLiteral("ERROR IN %1: short image").arg(QLatin1String(className()))
                                      << image.size();
        return;
    }
    LoadDeviceParameters(id, ip4, ipText, image);
    showPlaced();
}

void IntercomDialogFrame::beginLoad(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                    const QByteArray& image)
{
    loadIdentity(id, ip4, ipText);
    m_parts.tabs->setCurrentIndex(0);
    m_parts.gatewayOrDnsWarnings->hide();
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.constData());
    localImage().Set_EepromMapData(bytes);
    deviceImage().Set_EepromMapData(bytes);
    m_pairs.fill(Pair{});
    unsigned char version[3];
    localImage().Get_BaseSettings__FirmwareVersion(version); // patch, minor, major
    m_firmware[0] = version[2];
    m_firmware[1] = version[1];
    m_firmware[2] = version[0];
    chooseFileTable();
    attachBasePanel(m_parts.baseArea, localImage().Get_EepromMapPointer(), deviceImage().Get_EepromMapPointer(),
                    m_layout.imageSize);
    m_parts.baseArea->show();
}

void IntercomDialogFrame::loadCloudPanel()
{
    relink(m_cloud, &widget_tz_cloud_settings::StartUnlinkDeviceFromNorvaCloud, this,
           &IntercomDialogFrame::StartUnlinkDeviceFromNorvaCloud);
    place(m_parts.cloudArea, m_cloud);
    m_cloud->SetWidgetParameters(localImage().Get_EepromMapPointer(), deviceImage().Get_EepromMapPointer(),
                                 m_layout.imageSize, m_layout.cloudOffset, 0, this, m_offline);
}

void IntercomDialogFrame::loadAdvancedNetworkPanel()
{
    relink(m_advancedNetwork, &widget_advanced_network_settings::EepromSection__AdvancedNetworkParametersChanged,
           this, &IntercomDialogFrame::OnEepromSection__AdvancedNetworkParametersChanged);
    place(m_parts.advancedNetworkArea, m_advancedNetwork);
    m_advancedNetwork->SetWidgetParameters(localImage().Get_EepromMapPointer(), deviceImage().Get_EepromMapPointer(),
                                           m_layout.imageSize, m_layout.advancedNetworkOffset);
}

void IntercomDialogFrame::loadRingtonePanel()
{
    relink(m_ringtone, &widget_ringtone_repeater_settings::EepromSection__RingtoneRepeaterParametersChanged, this,
           &IntercomDialogFrame::OnEepromSection__RingtoneRepeaterParametersChanged);
    place(m_parts.ringtoneArea, m_ringtone);
    m_ringtone->SetWidgetParameters(localImage().Get_EepromMapPointer(), deviceImage().Get_EepromMapPointer(),
                                    m_layout.imageSize, m_layout.ringtoneOffset, m_offline, m_devices);
}

void IntercomDialogFrame::loadInputPanels(bool placeAndEnableGroups)
{
    using F = IntercomDialogFrame;
    const struct
    {
        widget_device_input_settings* panel;
        uint32_t offset;
        uint32_t number;
        QWidget* area;
        void (F::*slot)(bool, bool);
        const QList<QWidget*>& groups;
    } inputs[] = {
        {m_in1, m_layout.in1Offset, 1, m_parts.in1Area, &F::OnEepromSection__IN1_ParametersChanged,
         m_parts.in1ActionGroups},
        {m_in2, m_layout.in2Offset, 2, m_parts.in2Area, &F::OnEepromSection__IN2_ParametersChanged,
         m_parts.in2ActionGroups},
    };
    for (const auto& in : inputs) {
        relink(in.panel, &widget_device_input_settings::EepromSection__InputParametersChanged, this, in.slot);
        in.panel->SetWidgetParameters(localImage().Get_EepromMapPointer(), deviceImage().Get_EepromMapPointer(),
                                      m_layout.imageSize, in.offset, in.number);
        if (!placeAndEnableGroups)
            continue;
        place(in.area, in.panel);
        relink(in.panel, &widget_device_input_settings::InputActionSettings_SetEnabled, this,
               &F::OnInputActionSettings_SetEnabled);
        const eeprom__section_input_settings mode(localImage().Get_EepromMapPointer(), m_layout.imageSize,
                                                  in.offset);
        const bool localBell = mode.Get_InputSettings__Mode() == IN_MODE__LOCAL_BELL;
        for (QWidget* group : in.groups)
            group->setEnabled(!localBell);
    }
}

void IntercomDialogFrame::clearActionSlots(int input)
{
    for (const ActionSlot& slot : m_slots) {
        if (slot.input != input)
            continue;
        disconnect(slot.editor, &widget_action_settings::FileChanged, this, &IntercomDialogFrame::OnFileChanged);
        slot.editor->ClearWidget();
        connect(slot.editor, &widget_action_settings::FileChanged, this, &IntercomDialogFrame::OnFileChanged);
        if (slot.standby)
            slot.editor->FillActionsComboBox__StandbyState(localImage().Get_EepromMapPointer());
        else
            slot.editor->FillActionsComboBox__ConversationAndRingingState(localImage().Get_EepromMapPointer());
        // Offline the device's own table holds the files already; the flags go first, so the
        // editor judges the loaded action by this device's firmware.
        if (m_offline) {
            slot.editor->SetSipDirectCallSupported(m_flags.sipDirectCall);
            slot.editor->SetSendHttpRequestSupported(m_flags.httpRequest);
            loadActionEditorFromFile(slot);
        }
    }
}

void IntercomDialogFrame::loadActionEditorFromFile(const ActionSlot& slot)
{
    if (!m_files || !m_files->Is_FilePresent(slot.file))
        return;
    disconnect(slot.editor, &widget_action_settings::FileChanged, this, &IntercomDialogFrame::OnFileChanged);
    slot.editor->SetWidgetParameters_FromFile(m_deviceId, m_deviceIp, slot.file, m_devices, m_files);
    connect(slot.editor, &widget_action_settings::FileChanged, this, &IntercomDialogFrame::OnFileChanged);
}

void IntercomDialogFrame::requestActionFiles(const QStringList& order)
{
    if (m_offline)
        return;
    for (const QString& file : order)
        emit ReadFileFromDevice(m_deviceId, file, false, SettingsWindow);
}

void IntercomDialogFrame::loadSipPanels(bool placePanels)
{
    using F = IntercomDialogFrame;
    unsigned char* local = localImage().Get_EepromMapPointer();
    unsigned char* device = deviceImage().Get_EepromMapPointer();
    relink(m_sip, &widget_sip_settings_base::EepromSection__SipParametersChanged, this,
           &F::OnEepromSection__SipParametersChanged);
    relink(m_dtmf, &widget_sip_settings_dtmf::EepromSection__DtmfParametersChanged, this,
           &F::OnEepromSection__DtmfParametersChanged);
    relink(m_codec, &widget_sip_settings_codec::EepromSection__SipCodecParametersChanged, this,
           &F::OnEepromSection__SipCodecParametersChanged);
    if (placePanels) {
        place(m_parts.sipArea, m_sip);
        place(m_parts.dtmfArea, m_dtmf);
        place(m_parts.codecArea, m_codec);
    }
    m_sip->SetWidgetParameters(local, device, m_layout.imageSize, m_layout.sipOffset, m_flags.serverOptional,
                               m_flags.registrationSwitchable, m_flags.mediaPreview);
    m_dtmf->SetWidgetParameters(local, device, m_layout.imageSize, m_layout.dtmfOffset);
    if (m_layout.codecOffset)
        m_codec->SetWidgetParameters(local, device, m_layout.imageSize, m_layout.codecOffset);
    else
        m_codec->SetWidgetParameters(nullptr, nullptr, 0, 0);
    const bool client = localSip().Get_SipSettings__ClientIsEnabled();
    m_dtmf->setVisible(client);
    m_codec->setVisible(client);
}

void IntercomDialogFrame::passActionFlags()
{
    for (const ActionSlot& slot : m_slots) {
        slot.editor->SetSipDirectCallSupported(m_flags.sipDirectCall);
        slot.editor->SetSendHttpRequestSupported(m_flags.httpRequest);
    }
}

void IntercomDialogFrame::reloadAfterWrite()
{
    m_pairs.fill(Pair{});
    m_baseChanged = false;
    m_baseValid = true;
    commitFiles();
    loadAdvancedNetworkPanel();
    loadRingtonePanel();
    loadInputPanels(false);
    reloadActionEditorsFromFiles();
    loadSipPanels(false);
}

void IntercomDialogFrame::reloadActionEditorsFromFiles()
{
    for (const ActionSlot& slot : m_slots)
        loadActionEditorFromFile(slot);
}

const IntercomDialogFrame::ActionSlot* IntercomDialogFrame::slotOfFile(const QString& fileName) const
{
    for (const ActionSlot& slot : m_slots)
        if (slot.file == fileName)
            return &slot;
    return nullptr;
}

void IntercomDialogFrame::OnFileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok, QByteArray data)
{
    if (DeviceID != m_deviceId || m_offline)
        return;
    if (!ok) {
        ShowMessageBox(tr("Error Reading Settings") + QStringLiteral(" (") + FileName + QStringLiteral(")"), 3);
        m_parts.tabs->setCurrentIndex(0);
        return;
    }
    const ActionSlot* slot = slotOfFile(FileName);
    if ((!slot && !otherFiles().contains(FileName)) || !m_files)
        return;
    // A file enters the table once: a later answer for it only reloads its editor.
    if (!m_files->Is_FilePresent(FileName))
        m_files->AddFile(FileName, data);
    if (slot)
        loadActionEditorFromFile(*slot);
    else
        loadOtherFileEditor(FileName);
}

void IntercomDialogFrame::OnInputActionSettings_SetEnabled(uint32_t input, bool enabled)
{
    if (input != 1 && input != 2)
        return;
    if (!enabled) {
        for (const ActionSlot& slot : m_slots)
            if (slot.input == int(input) && slot.standby)
                disableInputAction(slot);
        for (const ActionSlot& slot : m_slots)
            if (slot.input == int(input) && !slot.standby)
                disableInputAction(slot);
    }
    for (QWidget* group : input == 1 ? m_parts.in1ActionGroups : m_parts.in2ActionGroups)
        group->setEnabled(enabled);
}

void IntercomDialogFrame::disableInputAction(const ActionSlot& slot)
{
    if (disableActionRecord(slot.file))
        loadActionEditorFromFile(slot);
}

void IntercomDialogFrame::OnFileChanged(QString)
{
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void IntercomDialogFrame::sectionChanged(Section section, bool changed, bool valid, const char* debugLine)
{
    if (debugLine)
        qCDebug(lumaqDebug).noquote() << debugLine;
    m_pairs[section] = Pair{changed, valid};
    if (section == Out1 || section == Out2)
        outputsChanged();
    ValidateAllDeviceParameters__AndEnableApplyChangesButton();
}

void IntercomDialogFrame::OnEepromSection__AdvancedNetworkParametersChanged(bool changed, bool valid)
{
    sectionChanged(AdvancedNetwork, changed, valid,
                   "--------  DEVICE INTERCOM ADVANCED NETWORK PARAMETER CHANGED   ----------------");
}

void IntercomDialogFrame::OnEepromSection__RingtoneRepeaterParametersChanged(bool changed, bool valid)
{
    sectionChanged(Ringtone, changed, valid,
                   "--------  DEVICE INTERCOM RINGTONE REPEATER PARAMETER CHANGED   ----------------");
}

void IntercomDialogFrame::OnEepromSection__IN1_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(In1, changed, valid, "--------  DEVICE INTERCOM in1 PARAMETER CHANGED   ----------------");
}

void IntercomDialogFrame::OnEepromSection__IN2_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(In2, changed, valid, "--------  DEVICE INTERCOM in2 PARAMETER CHANGED   ----------------");
}

void IntercomDialogFrame::OnEepromSection__OUT1_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(Out1, changed, valid, "--------  DEVICE INTERCOM OUT1 PARAMETER CHANGED   ----------------");
}

void IntercomDialogFrame::OnEepromSection__OUT2_ParametersChanged(bool changed, bool valid)
{
    sectionChanged(Out2, changed, valid, "--------  DEVICE INTERCOM OUT2 PARAMETER CHANGED   ----------------");
}

void IntercomDialogFrame::OnEepromSection__SipParametersChanged(bool changed, bool valid)
{
    sectionChanged(Sip, changed, valid, nullptr);
}

void IntercomDialogFrame::OnEepromSection__DtmfParametersChanged(bool changed, bool valid)
{
    sectionChanged(Dtmf, changed, valid, nullptr);
}

void IntercomDialogFrame::OnEepromSection__SipCodecParametersChanged(bool changed, bool valid)
{
    sectionChanged(Codec, changed, valid, nullptr);
}

void IntercomDialogFrame::ValidateAllDeviceParameters__AndEnableApplyChangesButton()
{
    if (!m_base)
        return;
    QLabel* warnings = m_parts.gatewayOrDnsWarnings;
    warnings->hide();
    eeprom__section_sip_settings& sip = localSip();
    bool needMissing = false;
    if (sip.Get_SipSettings__GatewayNeededButNotSet()) {
        warnings->setText(tr("PLEASE, SET GATEWAY IP ADDRESS"));
        warnings->show();
        needMissing = true;
    }
    if (sip.Get_SipSettings__DnsNeededButNotSet()) {
        warnings->setText(tr("PLEASE, SET DNS IP ADDRESS"));
        warnings->show();
        needMissing = true;
    }
    const bool client = sip.Get_SipSettings__ClientIsEnabled();
    m_dtmf->setVisible(client);
    m_codec->setVisible(client);
    if (needMissing) {
        m_base->EnableApplyChangesButton(false, true);
        return;
    }

    bool valid = m_baseValid;
    bool changed = m_baseChanged;
    for (const Pair& p : m_pairs) {
        valid = valid && p.valid;
        changed = changed || p.changed;
    }
    if (!valid || (m_files && m_files->Get_AtLeastOneFileLocal_ContainsErrors() != 0)) {
        m_base->EnableApplyChangesButton(false, true);
        return;
    }
    if (changed)
        m_base->EnableApplyChangesButton(true, true);
    else // only files: Apply writes them and leaves the image alone
        m_base->EnableApplyChangesButton(m_files && m_files->Is_AtLeastOneFile_Modified(), false);
}

void IntercomDialogFrame::OnOperation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short id, bool ok, QString text,
                                                                            QByteArray image, QByteArrayList)
{
    if (id != m_deviceId)
        return;
    setEnabled(true);
    if (ok && image.size() >= int(m_layout.imageSize)) {
        const QByteArray ip(reinterpret_cast<const char*>(m_deviceIp), 4);
        LoadDeviceParameters(m_deviceId, ip, m_deviceIpText, image);
        m_parts.tabs->setCurrentIndex(m_parts.tabs->count() - 1);
    } else {
        m_cloud->SetWidgetParameters(localImage().Get_EepromMapPointer(), deviceImage().Get_EepromMapPointer(),
                                     m_layout.imageSize, m_layout.cloudOffset, 0, this, m_offline);
        ShowMessageBox(text, 3);
    }
    qCDebug(lumaqDebug).noquote() << QString::fromLatin1(className()) +
                                         QStringLiteral("::OnOperation__UnlinkDeviceFromNorvaCloud__Finished");
}

void IntercomDialogFrame::closing()
{
    m_cloud->setParent(nullptr);
}

void IntercomDialogFrame::fillRingsCombo(QComboBox* combo)
{
    QStringList texts;
    QVector<int> values;
    for (int rings = 1; rings <= 10; ++rings) {
        texts << QString::number(rings);
        values << rings;
    }
    ComboField::fill(combo, texts, values);
}

void IntercomDialogFrame::fillRingToneCombo(QComboBox* combo, bool translated)
{
    if (translated)
        ComboField::fill(combo, {tr("Ring Tone 1"), tr("Ring Tone 2"), tr("Ring Tone 3")});
    else
        ComboField::fill(combo, {QStringLiteral("Ring Tone 1"), QStringLiteral("Ring Tone 2"),
                                 QStringLiteral("Ring Tone 3")});
}

void IntercomDialogFrame::fillPrivacyTimeCombo(QComboBox* combo)
{
    const char* hours[] = {"1.5 ", "2 ", "2.5 ", "3 ", "4 ", "6 ", "8 ", "10 ", "12 ", "14 ", "16 ", "18 ",
                           "20 ", "22 ", "24 "};
    QStringList texts{tr("Infinite"), QStringLiteral("1 ") + tr("Hour")};
    for (const char* number : hours)
        texts << QString::fromLatin1(number) + tr("Hours");
    QVector<int> values;
    for (uint32_t seconds : ModelFields::PrivacyModeTimeTable)
        values << int(seconds);
    ComboField::fill(combo, texts, values);
}

void IntercomDialogFrame::setUpAdminPassword(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
    edit->setMaxLength(4);
    edit->setEchoMode(QLineEdit::Password);
}
