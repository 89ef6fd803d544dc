/*
 * Edits a door panel's common settings in a working model and reports how that model differs from
 * the device's one. The constructor ties combo boxes to getter and setter pairs of the model and
 * lists which firmware opens which feature. SetWidgetParameters then stores the two model
 * pointers, evaluates those gates and fills the controls, so it has to run before an edit can have
 * an effect. Edits end in CheckParametersChanged, which compares the two models and emits one
 * signal with a changed and a valid flag. A refused camera name stays out of the model and lives
 * on only as an error flag.
 */
#include "widget_door_panel_8107_8102_common_settings.h"

#include "ui_widget_door_panel_8107_8102_common_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "doorpanelcommonitems.h"
#include "firmwaregates.h"
#include "loadguard.h"
#include "panelmessages.h"

#include "common/genlib_text.h"
#include "devicemodel/eeprom_outdoorpanel.h"

namespace {

// These are compared with the modelId that m_gates reads from the image, so they are ids, not the
// product numbers in their names.
constexpr uint16_t kModel8107 = 16;
constexpr uint16_t kModel8102 = 18;
// Used both as the length limit of the line edits and as the cut in acceptCameraName. Both count
// QString characters, not bytes.
constexpr int kNameRoom = 31;
// The one loudspeaker gain value that needs an open SpeakerPot gate; the other values of that
// combo box are not gated.
constexpr unsigned char kUsePotentiometer = 3;

} // namespace

// The relay message lists do not depend on the model, so they are filled once here, while the
// other lists are filled on each load. The guards set below ask m_gates when they run, not now, so
// they follow the result of the latest evaluate().
widget_door_panel_8107_8102_common_settings::widget_door_panel_8107_8102_common_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_door_panel_8107_8102_common_settings)
{
    ui->setupUi(this);
    ComboField::fill(ui->cmbRelay1_VoiceAnnunciations_Message, DoorPanelCommonItems::relayMessages());
    ComboField::fill(ui->cmbRelay2_VoiceAnnunciations_Message, DoorPanelCommonItems::relayMessages());

    const FirmwareRule from120a{kModel8107, 1, 2, 0, true}, from120b{kModel8102, 1, 2, 0, true};
    // CameraNames and Noise share the same two rules. SpeakerPot names no widget because it covers
    // a single entry of the gain combo box, not the whole control; the guard on that field
    // enforces it instead.
    m_gates = new FirmwareGates(
        this,
        {
            {CameraNames, {from120a, from120b}, {ui->txtBuiltinCameraName, ui->txtExtCameraName}, QString()},
            {Noise, {from120a, from120b}, {ui->chkEnableNoiseAttenuation}, QString()},
            {SpeakerPot, {{kModel8107, 1, 2, 1, true}, {kModel8102, 1, 2, 1, true}}, {}, QString()},
            {Voice,
             {{kModel8102, 0, 0, 0, false}, {kModel8107, 2, 2, 0, true}},
             {ui->chkEnableVoiceAnnunciations},
             QString()},
            {RelayMessages,
             {{kModel8107, 2, 2, 0, true}, {kModel8102, 2, 2, 0, true}},
             {ui->cmbRelay1_VoiceAnnunciations_Message, ui->cmbRelay2_VoiceAnnunciations_Message},
             QString()},
            {DeviceLanguage, {{kModel8102, 2, 3, 0, false}}, {ui->cmbSystemLanguage}, QString()},
            {VoiceLanguage,
             {{kModel8107, 2, 3, 0, false}, {kModel8102, 2, 3, 0, false}},
             {ui->cmbVoiceAnnunciationsLanguage},
             QString()},
        });

    using Model = Eeprom_OutdoorPanel;
    // Captures the page and not the model pointer, so a call made after SetWidgetParameters
    // returns the new model. Before the first load it returns null.
    const auto view = [this] { return m_work; };
    // Binds one combo box to one getter and setter pair of the model and sends its edits to the
    // shared slot. A new combo box needs a call here, a fill and load in SetWidgetParameters and a
    // line in CheckParametersChanged.
    auto field = [this, view](QComboBox* combo, unsigned char (Model::*get)() const,
                              void (Model::*set)(unsigned char)) {
        ComboField* f = ComboField::ofView(combo, view, get, set, this);
        connect(f, &ComboField::edited, this,
                &widget_door_panel_8107_8102_common_settings::OnComboBoxParameter_CurrentIndexChanged);
        return f;
    };
    ComboField* speaker =
        field(ui->cmbLoudspeakerGain, &Model::Get_LoudspeakerGain, &Model::Set_LoudspeakerGain);
    // Value 2 passes without a look at the gate; value 3 passes only with SpeakerPot open,
    // otherwise the user gets the firmware message and the choice is refused.
    speaker->setGuard([this](int v) {
        if (v != kUsePotentiometer || m_gates->isOpen(SpeakerPot))
            return true;
        PanelMessages::showMessageBox(this, PanelMessages::firmwareLockedText(), 2);
        return false;
    });
    // The two relay fields and the two language fields are kept as separate members because
    // SetWidgetParameters loads each of them only behind its gate.
    m_relay1 =
        field(ui->cmbRelay1_VoiceAnnunciations_Message, &Model::Get_VoiceAnnunciations_Relay1_MessageIdx,
              &Model::Set_VoiceAnnunciations_Relay1_MessageIdx);
    m_relay2 =
        field(ui->cmbRelay2_VoiceAnnunciations_Message, &Model::Get_VoiceAnnunciations_Relay2_MessageIdx,
              &Model::Set_VoiceAnnunciations_Relay2_MessageIdx);
    m_deviceLanguage =
        field(ui->cmbSystemLanguage, &Model::Get_DeviceLanguageIdx, &Model::Set_DeviceLanguageIdx);
    m_voiceLanguage = field(ui->cmbVoiceAnnunciationsLanguage, &Model::Get_VoiceAnnunciations_LanguageIdx,
                            &Model::Set_VoiceAnnunciations_LanguageIdx);
    // A gated combo never writes, whatever reaches it.
    m_relay1->setGuard([this](int) { return m_gates->isOpen(RelayMessages); });
    m_relay2->setGuard([this](int) { return m_gates->isOpen(RelayMessages); });
    m_deviceLanguage->setGuard([this](int) { return m_gates->isOpen(DeviceLanguage); });
    m_voiceLanguage->setGuard([this](int) { return m_gates->isOpen(VoiceLanguage); });
    // These fields are loaded on every load without asking a gate, so a field for a gated feature
    // does not belong in this list.
    m_combos = {
        field(ui->cmbVideoQuality_ToNorvaMonitor, &Model::Get_VideoQuality__ToTzMonitor,
              &Model::Set_VideoQuality__ToTzMonitor),
        field(ui->cmbVideoQuality_ToLanVoipClient, &Model::Get_VideoQuality__ToLanVoipClient,
              &Model::Set_VideoQuality__ToLanVoipClient),
        field(ui->cmbVideoQuality_ToWanVoipClient, &Model::Get_VideoQuality__ToWanVoipClient,
              &Model::Set_VideoQuality__ToWanVoipClient),
        field(ui->cmbRingToneVolume, &Model::Get_RingtoneVolume, &Model::Set_RingtoneVolume),
        field(ui->cmbMicrophoneGain, &Model::Get_MicrophoneGain, &Model::Set_MicrophoneGain),
        speaker,
        field(ui->cmbDefaultCamera, &Model::Get_DefaultCameraId, &Model::Set_DefaultCameraId),
    };

    // clicked comes from the user and not from setChecked, so the load can set the boxes without
    // entering the slot.
    for (QCheckBox* box :
         {ui->chkExternalCameraConnected, ui->chkEnableVoiceAnnunciations, ui->chkEnableNoiseAttenuation})
        connect(box, &QCheckBox::clicked, this,
                &widget_door_panel_8107_8102_common_settings::OnCheckBoxParameter_Changed);
    // textEdited is likewise not emitted for setText, which lets the load and the corrections
    // below replace a text without a new check.
    for (QLineEdit* edit : {ui->txtBuiltinCameraName, ui->txtExtCameraName})
        connect(edit, &QLineEdit::textEdited, this,
                &widget_door_panel_8107_8102_common_settings::OnTextBoxParameter_TextEdited);
}

widget_door_panel_8107_8102_common_settings::~widget_door_panel_8107_8102_common_settings()
{
    // The Ui struct is no QObject, so the parent-child cleanup of Qt does not reach it.
    delete ui;
}

bool widget_door_panel_8107_8102_common_settings::featureIsOpen(Feature feature) const
{
    return m_gates->isOpen(feature);
}

// The answer comes from the last evaluate() of the gates, so it is meaningful only after
// SetWidgetParameters has got that far.
bool widget_door_panel_8107_8102_common_settings::isKnownModel() const
{
    const uint16_t model = m_gates->firmware().modelId;
    return model == kModel8107 || model == kModel8102;
}

// Loads the page from the working model; the device model is only stored, for later comparisons.
// With either pointer null it stops before touching a control, and the slots return early as well.
// The size argument is unused because the working model supplies its own image and size.
void widget_door_panel_8107_8102_common_settings::SetWidgetParameters(Eeprom_OutdoorPanel* working,
                                                                      Eeprom_OutdoorPanel* device, unsigned)
{
    m_work = working;
    m_device = device;
    // A load replaces the texts that were refused, so old errors must not keep the page invalid.
    m_builtinNameError = m_externalNameError = false;
    if (!m_work || !m_device)
        return;
    // Has to come before the first isOpen() or isKnownModel() below, or they would answer for the
    // previously loaded image.
    m_gates->evaluate(m_work->Get_EepromMapPointer(), m_work->Get_EepromMapSize());
    const uint16_t model = m_gates->firmware().modelId;
    // Lives until the function returns, so it spans each fill, load and text set below.
    LoadGuard guard = LoadGuard::forFields(this);

    for (QComboBox* combo : {ui->cmbVideoQuality_ToNorvaMonitor, ui->cmbVideoQuality_ToLanVoipClient,
                             ui->cmbVideoQuality_ToWanVoipClient})
        ComboField::fill(combo, DoorPanelCommonItems::videoQualities());
    ComboField::fill(ui->cmbRingToneVolume, DoorPanelCommonItems::ringtoneVolumes());
    ComboField::fill(ui->cmbMicrophoneGain, DoorPanelCommonItems::microphoneGains());
    ComboField::fill(ui->cmbLoudspeakerGain, DoorPanelCommonItems::loudspeakerGains(true));
    ComboField::fill(ui->cmbDefaultCamera, {tr("BUILT-IN"), tr("EXTERNAL")});
    // Runs after the fills, since a field can select an entry only once its list exists.
    for (ComboField* f : m_combos)
        f->load();
    ui->chkExternalCameraConnected->setChecked(m_work->Get_ExternalCameraIsConnected());

    // Cameras: the names the device has always shown unless the firmware stores its own.
    if (isKnownModel()) {
        ui->txtBuiltinCameraName->setText(QStringLiteral("BUILTIN CAM"));
        ui->txtExtCameraName->setText(QStringLiteral("EXT. CAM"));
    } else {
        PanelMessages::showMessageBox(this, tr("Door Panel Model Not Detected 0900"), 2);
        ui->txtBuiltinCameraName->clear();
        ui->txtExtCameraName->clear();
    }
    // Replaces the fixed names set just above. With the gate closed those stay on screen and the
    // model's name getters are not called.
    if (m_gates->isOpen(CameraNames)) {
        ui->txtBuiltinCameraName->setText(m_work->Get_InternalCameraName());
        ui->txtExtCameraName->setText(m_work->Get_ExternalCameraName());
    }
    // QLineEdit cuts a text that is already longer than the new limit. A stored name of more than
    // 31 characters is therefore shown cut, while the working model keeps it whole until the field
    // is edited.
    ui->txtBuiltinCameraName->setMaxLength(kNameRoom);
    ui->txtExtCameraName->setMaxLength(kNameRoom);

    if (!isKnownModel())
        PanelMessages::showMessageBox(this, tr("Door Panel Model Not Detected 0901"), 2);
    // The gate is asked first, so with a closed gate the getter is not called and the box is
    // simply unchecked. The voice box below works the same way.
    ui->chkEnableNoiseAttenuation->setChecked(m_gates->isOpen(Noise) && m_work->Get_NoiseAttenuation());
    enableCameraFields(ui->chkExternalCameraConnected->isChecked());
    ui->groupBoxOtherSettings->show();

    if (!isKnownModel())
        PanelMessages::showMessageBox(this, tr("UNKNOWN DEVICE 123456"), 3);
    ui->chkEnableVoiceAnnunciations->setChecked(m_gates->isOpen(Voice) && m_work->Get_VoiceAnnunciations());
    enableVoiceCombos(ui->chkEnableVoiceAnnunciations->isChecked());

    if (m_gates->isOpen(RelayMessages)) {
        m_relay1->load();
        m_relay2->load();
    } else {
        // Entry 1 is the fixed display for a closed gate, unlike the language lists, which fall
        // back to entry 0. It is not written to the model, because the guards on both fields
        // refuse while the gate is closed.
        ui->cmbRelay1_VoiceAnnunciations_Message->setCurrentIndex(1);
        ui->cmbRelay2_VoiceAnnunciations_Message->setCurrentIndex(1);
    }

    ui->lblSystemLanguage->setVisible(model == kModel8102);
    ui->cmbSystemLanguage->setVisible(model == kModel8102);
    // The only model named in the DeviceLanguage rule. For other models the combo box is hidden
    // and keeps whatever list it had.
    if (model == kModel8102) {
        ComboField::fill(ui->cmbSystemLanguage, DoorPanelCommonItems::deviceLanguages());
        if (m_gates->isOpen(DeviceLanguage))
            m_deviceLanguage->load();
        else
            ui->cmbSystemLanguage->setCurrentIndex(0);
    }

    // The list depends on the model, so it is rebuilt on each load. An unknown model gets a single
    // placeholder entry, which keeps index 0 below valid.
    if (isKnownModel())
        ComboField::fill(ui->cmbVoiceAnnunciationsLanguage, DoorPanelCommonItems::voiceLanguages(model));
    else
        ComboField::fill(ui->cmbVoiceAnnunciationsLanguage, {QStringLiteral("ERROR_676")});
    if (m_gates->isOpen(VoiceLanguage))
        m_voiceLanguage->load();
    else
        ui->cmbVoiceAnnunciationsLanguage->setCurrentIndex(0);

    // The loaded values are the new starting point, so marks and warnings of the earlier load go.
    // The load does not run CheckParametersChanged and so emits no result of its own.
    ChangeMark::clearAll(this);
    ChangeMark::hideAllWarnings(this);
}

// Changes only what can be operated. The stored messages and language stay in the working model
// while annunciations are off, and switching them on again shows the same choices.
void widget_door_panel_8107_8102_common_settings::enableVoiceCombos(bool enabled)
{
    ui->cmbRelay1_VoiceAnnunciations_Message->setEnabled(enabled);
    ui->cmbRelay2_VoiceAnnunciations_Message->setEnabled(enabled);
    ui->cmbVoiceAnnunciationsLanguage->setEnabled(enabled);
}

void widget_door_panel_8107_8102_common_settings::enableCameraFields(bool enabled)
{
    ui->cmbDefaultCamera->setEnabled(enabled);
    ui->txtBuiltinCameraName->setEnabled(enabled);
    ui->txtExtCameraName->setEnabled(enabled);
}

// Writes nothing: the field was given the model's setter, and this slot only starts the
// comparison.
void widget_door_panel_8107_8102_common_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    CheckParametersChanged();
}

// One slot serves three boxes and uses sender() to write just the clicked one. A plain call,
// outside a signal, matches no box and only compares.
void widget_door_panel_8107_8102_common_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_work || !m_device)
        return;
    QObject* box = sender();
    // The gate is checked again here so that a click which gets through to a locked box changes
    // neither the model nor the combo boxes. The noise box below is treated alike.
    if (box == ui->chkEnableVoiceAnnunciations && m_gates->isOpen(Voice)) {
        m_work->Set_VoiceAnnunciations(ui->chkEnableVoiceAnnunciations->isChecked());
        enableVoiceCombos(ui->chkEnableVoiceAnnunciations->isChecked());
    }
    if (box == ui->chkExternalCameraConnected) {
        const bool connected = ui->chkExternalCameraConnected->isChecked();
        m_work->Set_ExternalCameraIsConnected(connected);
        enableCameraFields(connected);
        // The mark on the default camera is cleared by hand because CheckParametersChanged skips
        // that field while no camera is connected and would leave the mark standing.
        if (!connected) {
            // Without the camera its names go back to the device's, so no refused name stays.
            ChangeMark::clear(ui->cmbDefaultCamera);
            ChangeMark::hideWarning(ui->lblBuiltinCameraName__Warnings);
            ChangeMark::hideWarning(ui->lblExternalCameraName__Warnings);
            // The name fields are disabled by now. An error left set, say after the user emptied a
            // name and then unchecked the camera, would keep the page invalid with no way to
            // correct the text.
            m_builtinNameError = m_externalNameError = false;
            if (m_gates->isOpen(CameraNames)) {
                m_work->Set_InternalCameraName(m_device->Get_InternalCameraName());
                m_work->Set_ExternalCameraName(m_device->Get_ExternalCameraName());
                LoadGuard guard{ui->txtBuiltinCameraName, ui->txtExtCameraName};
                ui->txtBuiltinCameraName->setText(m_device->Get_InternalCameraName());
                ui->txtExtCameraName->setText(m_device->Get_ExternalCameraName());
            }
        }
    }
    if (box == ui->chkEnableNoiseAttenuation && m_gates->isOpen(Noise))
        m_work->Set_NoiseAttenuation(ui->chkEnableNoiseAttenuation->isChecked());
    CheckParametersChanged();
}

// Runs on each edit of a name. It filters the text, cuts it to the limit, puts the result back if
// it changed, and then either writes it or raises the error flag.
void widget_door_panel_8107_8102_common_settings::acceptCameraName(QLineEdit* edit, QLabel* warning,
                                                                   bool external)
{
    QString text = edit->text();
    GENLIB__RemoveNotAllowedCharacters(text);
    text.truncate(kNameRoom);
    if (text != edit->text()) {
        const int removed = edit->text().size() - text.size();
        // setText moves the cursor to the end, so its place is worked out first. If one character
        // is dropped from a 4-character text with the cursor at 3, the cursor goes to 2; qMax and
        // qMin keep it inside the new text.
        const int cursor = qMax(0, edit->cursorPosition() - removed);
        LoadGuard guard{edit};
        edit->setText(text);
        edit->setCursorPosition(qMin(cursor, text.size()));
    }
    // A refused name leaves the last accepted one in the model. Deleting GATE from the end writes
    // GAT, GA and G; the empty text is then refused, so the model holds G while the error flag
    // marks the page invalid.
    const bool accepted = !GENLIB__IsStringBlank(text);
    (external ? m_externalNameError : m_builtinNameError) = !accepted;
    if (!accepted) {
        ChangeMark::showWarning(warning);
        return;
    }
    ChangeMark::hideWarning(warning);
    if (external)
        m_work->Set_ExternalCameraName(text);
    else
        m_work->Set_InternalCameraName(text);
}

// Refuses the edit while the names are gated, otherwise passes the one edited field on. A sender
// other than the external name field counts as the built-in one.
void widget_door_panel_8107_8102_common_settings::OnTextBoxParameter_TextEdited(QString)
{
    if (!m_work || !m_device)
        return;
    if (!m_gates->isOpen(CameraNames)) {
        // The fields are locked; a text set around the lock is put back and nothing is written.
        PanelMessages::showMessageBox(this, PanelMessages::firmwareLockedText(), 2);
        LoadGuard guard{ui->txtBuiltinCameraName, ui->txtExtCameraName};
        ui->txtBuiltinCameraName->setText(isKnownModel() ? QStringLiteral("BUILTIN CAM") : QString());
        ui->txtExtCameraName->setText(isKnownModel() ? QStringLiteral("EXT. CAM") : QString());
        return;
    }
    // Only the edited field is filtered and written.
    if (sender() == ui->txtExtCameraName)
        acceptCameraName(ui->txtExtCameraName, ui->lblExternalCameraName__Warnings, true);
    else
        acceptCameraName(ui->txtBuiltinCameraName, ui->lblBuiltinCameraName__Warnings, false);
    CheckParametersChanged();
}

// Compares model with model and not the controls, so a default shown for a closed gate does not
// count as a change. Differences that belong to a combo box or text field go through field() with
// that widget; check boxes use difference(), which takes none.
void widget_door_panel_8107_8102_common_settings::CheckParametersChanged()
{
    if (!m_work || !m_device)
        return;
    const Eeprom_OutdoorPanel& w = *m_work;
    const Eeprom_OutdoorPanel& d = *m_device;
    ChangeCheck check;
    check.field(ui->cmbVideoQuality_ToNorvaMonitor,
                w.Get_VideoQuality__ToTzMonitor() != d.Get_VideoQuality__ToTzMonitor());
    check.field(ui->cmbVideoQuality_ToLanVoipClient,
                w.Get_VideoQuality__ToLanVoipClient() != d.Get_VideoQuality__ToLanVoipClient());
    check.field(ui->cmbVideoQuality_ToWanVoipClient,
                w.Get_VideoQuality__ToWanVoipClient() != d.Get_VideoQuality__ToWanVoipClient());
    check.field(ui->cmbRingToneVolume, w.Get_RingtoneVolume() != d.Get_RingtoneVolume());
    check.field(ui->cmbMicrophoneGain, w.Get_MicrophoneGain() != d.Get_MicrophoneGain());
    check.field(ui->cmbLoudspeakerGain, w.Get_LoudspeakerGain() != d.Get_LoudspeakerGain());
    // The default camera matters only with an external camera. Turning that camera on or off is
    // counted separately below.
    if (w.Get_ExternalCameraIsConnected())
        check.field(ui->cmbDefaultCamera, w.Get_DefaultCameraId() != d.Get_DefaultCameraId());
    if (m_gates->isOpen(CameraNames)) {
        check.field(ui->txtBuiltinCameraName, w.Get_InternalCameraName() != d.Get_InternalCameraName());
        check.field(ui->txtExtCameraName, w.Get_ExternalCameraName() != d.Get_ExternalCameraName());
    }
    if (m_gates->isOpen(Noise))
        check.difference(w.Get_NoiseAttenuation() != d.Get_NoiseAttenuation());
    check.difference(w.Get_ExternalCameraIsConnected() != d.Get_ExternalCameraIsConnected());
    check.difference(w.Get_VoiceAnnunciations() != d.Get_VoiceAnnunciations());
    check.field(ui->cmbRelay1_VoiceAnnunciations_Message,
                w.Get_VoiceAnnunciations_Relay1_MessageIdx() != d.Get_VoiceAnnunciations_Relay1_MessageIdx());
    check.field(ui->cmbRelay2_VoiceAnnunciations_Message,
                w.Get_VoiceAnnunciations_Relay2_MessageIdx() != d.Get_VoiceAnnunciations_Relay2_MessageIdx());
    if (m_gates->isOpen(DeviceLanguage))
        check.field(ui->cmbSystemLanguage, w.Get_DeviceLanguageIdx() != d.Get_DeviceLanguageIdx());
    if (m_gates->isOpen(VoiceLanguage))
        check.field(ui->cmbVoiceAnnunciationsLanguage,
                    w.Get_VoiceAnnunciations_LanguageIdx() != d.Get_VoiceAnnunciations_LanguageIdx());
    // A refused name is not in the working model, so the comparisons above cannot see it; only the
    // flags carry it.
    check.invalid(m_builtinNameError || m_externalNameError);
    // Emitted even when nothing differs, so the host also learns that an edit was taken back.
    emit EepromDoorPanel__CommonParametersChanged(check.changed(), check.valid());
}
