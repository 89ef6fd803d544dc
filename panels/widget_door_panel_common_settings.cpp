/*
 * Binds the controls of one settings page to a section of a working image and tells the host
 * whether that section differs from the device's copy. The constructor makes the bindings once;
 * SetWidgetParameters then supplies the two images, builds a section view on each, fills the lists
 * and loads the controls. An edit goes from the control into the working section and then to
 * CheckParametersChanged, which compares the two sections field by field and emits the result.
 * Until the first load there are no sections, so the check box slot and the comparison return
 * early.
 */
#include "widget_door_panel_common_settings.h"

#include "ui_widget_door_panel_common_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "doorpanelcommonitems.h"
#include "loadguard.h"
#include "panelmessages.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom__section_door_panel_common_settings.h"

using Section = eeprom__section_door_panel_common_settings;

namespace {

// These are compared with the model id read from the working image. They decide whether the system
// language combo is shown and loaded, and which voice languages are listed.
constexpr uint16_t kModel8106 = 26;
constexpr uint16_t kModel8109 = 25;
constexpr uint16_t kModel8101 = 28;

} // namespace

// Runs before any image is known, so it only creates bindings and connections; no section field is
// read here.
widget_door_panel_common_settings::widget_door_panel_common_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_door_panel_common_settings)
{
    // The pointers in ui are set by this call, so it has to come before everything below that uses
    // them.
    ui->setupUi(this);
    // The relay message lists depend on neither model nor image, so they are filled once here; the
    // other lists are filled again at every load.
    ComboField::fill(ui->cmbRelay1_VoiceAnnunciations_Message, DoorPanelCommonItems::relayMessages());
    ComboField::fill(ui->cmbRelay2_VoiceAnnunciations_Message, DoorPanelCommonItems::relayMessages());

    // Each combo reads and writes its own field of the working section, looked up at the moment of
    // use: the views are replaced at every load.
    const auto view = [this] { return m_work.get(); };
    // Routes the binding's edited signal to the comparison slot and hands the same pointer back,
    // so that a binding can be created, connected and stored in one expression.
    auto bound = [this](ComboField* f) {
        connect(f, &ComboField::edited, this,
                &widget_door_panel_common_settings::OnComboBoxParameter_CurrentIndexChanged);
        return f;
    };
    // Kept apart from m_combos because these three are loaded only when the section says that
    // video quality is available.
    m_videoQualities = {
        bound(ComboField::ofView(ui->cmbVideoQuality_ToNorvaMonitor, view,
                                 &Section::Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor,
                                 &Section::Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor, this)),
        bound(ComboField::ofView(ui->cmbVideoQuality_ToLanVoipClient, view,
                                 &Section::Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient,
                                 &Section::Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient, this)),
        bound(ComboField::ofView(ui->cmbVideoQuality_ToWanVoipClient, view,
                                 &Section::Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient,
                                 &Section::Set_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient, this)),
    };
    // Loaded at every SetWidgetParameters, whatever the model, in one loop after their lists have
    // been filled.
    m_combos = {
        bound(ComboField::ofView(ui->cmbRingToneVolume, view,
                                 &Section::Get_DoorPanelCommonSettings__RingtoneVolume,
                                 &Section::Set_DoorPanelCommonSettings__RingtoneVolume, this)),
        bound(ComboField::ofView(ui->cmbMicrophoneGain, view,
                                 &Section::Get_DoorPanelCommonSettings__MicrophoneGain,
                                 &Section::Set_DoorPanelCommonSettings__MicrophoneGain, this)),
        bound(ComboField::ofView(ui->cmbLoudspeakerGain, view,
                                 &Section::Get_DoorPanelCommonSettings__LoudspeakerGain,
                                 &Section::Set_DoorPanelCommonSettings__LoudspeakerGain, this)),
        bound(ComboField::ofView(ui->cmbRelay1_VoiceAnnunciations_Message, view,
                                 &Section::Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx,
                                 &Section::Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx,
                                 this)),
        bound(ComboField::ofView(ui->cmbRelay2_VoiceAnnunciations_Message, view,
                                 &Section::Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx,
                                 &Section::Set_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx,
                                 this)),
        bound(ComboField::ofView(ui->cmbVoiceAnnunciationsLanguage, view,
                                 &Section::Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx,
                                 &Section::Set_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx,
                                 this)),
    };
    // In neither list, because it is loaded for one model only.
    m_systemLanguage = bound(ComboField::ofView(
        ui->cmbSystemLanguage, view, &Section::Get_DoorPanelCommonSettings__DeviceLanguageIdx,
        &Section::Set_DoorPanelCommonSettings__DeviceLanguageIdx, this));
    // The guard reads m_deviceLanguage when it is called, not now, so its answer follows the model
    // of the latest load. The index passed in plays no part.
    m_systemLanguage->setGuard([this](int) { return m_deviceLanguage; });

    // clicked is emitted for user action but not by setChecked(), so loading the boxes in
    // SetWidgetParameters does not write back to the section.
    connect(ui->chkEnableNoiseAttenuation, &QCheckBox::clicked, this,
            &widget_door_panel_common_settings::OnCheckBoxParameter_Changed);
    connect(ui->chkEnableVoiceAnnunciations, &QCheckBox::clicked, this,
            &widget_door_panel_common_settings::OnCheckBoxParameter_Changed);
}

widget_door_panel_common_settings::~widget_door_panel_common_settings()
{
    // Frees only the struct of pointers; the widgets it points to are children in this page's Qt
    // object tree and are deleted with it.
    delete ui;
}

// Can be called again for a new pair of images. Both sections are built with the same size and
// offset, so the two images must share one layout.
void widget_door_panel_common_settings::SetWidgetParameters(unsigned char* workingImage,
                                                            unsigned char* deviceImage, uint32_t imageSize,
                                                            uint32_t sectionOffset)
{
    const uint16_t model = eeprom__base(workingImage, imageSize).Get_BaseSettings__ModelId();
    // Replacing the views is enough to redirect the combos: their bindings fetch m_work through
    // the lambda at each use and hold no pointer to the old section.
    m_work = std::make_unique<Section>(workingImage, imageSize, sectionOffset);
    m_device = std::make_unique<Section>(deviceImage, imageSize, sectionOffset);
    // A local that lives until the method returns, so it spans all the filling and loading below.
    LoadGuard guard = LoadGuard::forFields(this);

    // Without video quality the combos show a single "-" and load() is skipped, so the stored
    // values are not displayed. CheckParametersChanged leaves out the same three fields.
    if (m_work->Get_DoorPanelCommonSettings__VideoQualityNotAvailable()) {
        ui->groupBox_VideoQuality->setEnabled(false);
        for (ComboField* f : m_videoQualities) {
            ComboField::fill(f->combo(), {QStringLiteral("-")});
            f->combo()->setCurrentIndex(0);
        }
    } else {
        ui->groupBox_VideoQuality->setEnabled(true);
        for (ComboField* f : m_videoQualities) {
            ComboField::fill(f->combo(), DoorPanelCommonItems::videoQualities());
            f->load();
        }
    }
    ComboField::fill(ui->cmbRingToneVolume, DoorPanelCommonItems::ringtoneVolumes());
    ComboField::fill(ui->cmbMicrophoneGain, DoorPanelCommonItems::microphoneGains());
    ComboField::fill(ui->cmbLoudspeakerGain, DoorPanelCommonItems::loudspeakerGains(false));

    ui->chkEnableNoiseAttenuation->setChecked(m_work->Get_DoorPanelCommonSettings__NoiseAttenuation());
    ui->groupBoxOtherSettings->show();
    ui->chkEnableVoiceAnnunciations->setChecked(m_work->Get_DoorPanelCommonSettings__VoiceAnnunciations());
    // Needed explicitly, since setChecked() does not run the check box slot that otherwise does
    // this.
    enableVoiceCombos(ui->chkEnableVoiceAnnunciations->isChecked());

    // Reset first, so the flag does not survive from an earlier load. After a load with model 26
    // and then one with 28 it is false, and the device language is neither loaded nor compared.
    m_deviceLanguage = false;
    if (model == kModel8106) {
        ui->lblSystemLanguage->show();
        ui->cmbSystemLanguage->show();
        ComboField::fill(ui->cmbSystemLanguage, DoorPanelCommonItems::deviceLanguages());
        m_deviceLanguage = true;
        m_systemLanguage->load();
    } else if (model == kModel8101 || model == kModel8109) {
        ui->lblSystemLanguage->hide();
        ui->cmbSystemLanguage->hide();
    } else {
        PanelMessages::showMessageBox(this, tr("ERROR 5559 Model not found"), 3);
    }

    // An id such as 27 matches none of the three: both error messages appear and the voice
    // language list is filled from an empty list, yet loading goes on with the remaining combos.
    const bool known = model == kModel8106 || model == kModel8101 || model == kModel8109;
    ComboField::fill(ui->cmbVoiceAnnunciationsLanguage,
                     known ? DoorPanelCommonItems::voiceLanguages(model) : QStringList());
    if (!known)
        PanelMessages::showMessageBox(this, tr("ERROR 5560 Model not found"), 3);
    // Comes last because the voice language list is known only after the model test, and each list
    // must be in place before its stored value is loaded.
    for (ComboField* f : m_combos)
        f->load();
    // Removes marks left by edits to the previous images. This method does not call
    // CheckParametersChanged itself.
    ChangeMark::clearAll(this);
}

// Changes the controls only. The message and language indexes stay in the section and are still
// compared while annunciations are off.
void widget_door_panel_common_settings::enableVoiceCombos(bool enabled)
{
    ui->cmbRelay1_VoiceAnnunciations_Message->setEnabled(enabled);
    ui->cmbRelay2_VoiceAnnunciations_Message->setEnabled(enabled);
    ui->cmbVoiceAnnunciationsLanguage->setEnabled(enabled);
}

void widget_door_panel_common_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    // The combo's own field is written by its binding; what is left is the comparison.
    CheckParametersChanged();
}

void widget_door_panel_common_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_work)
        return;
    // Each box writes its own byte only.
    if (sender() != ui->chkEnableNoiseAttenuation) {
        m_work->Set_DoorPanelCommonSettings__VoiceAnnunciations(ui->chkEnableVoiceAnnunciations->isChecked());
        enableVoiceCombos(ui->chkEnableVoiceAnnunciations->isChecked());
    }
    if (sender() != ui->chkEnableVoiceAnnunciations)
        m_work->Set_DoorPanelCommonSettings__NoiseAttenuation(ui->chkEnableNoiseAttenuation->isChecked());
    CheckParametersChanged();
}

void widget_door_panel_common_settings::OnTextBoxParameter_TextEdited(QString)
{
    CheckParametersChanged();
}

// Compares stored values, not what the widgets show. If the device holds 3, an edit to 5 counts as
// a difference and going back to 3 removes it.
void widget_door_panel_common_settings::CheckParametersChanged()
{
    if (!m_work || !m_device)
        return;
    const Section& w = *m_work;
    const Section& d = *m_device;
    ChangeCheck check;
    // Availability is taken from the working section alone, as in SetWidgetParameters.
    if (!w.Get_DoorPanelCommonSettings__VideoQualityNotAvailable()) {
        check.field(ui->cmbVideoQuality_ToNorvaMonitor,
                    w.Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor() !=
                        d.Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor());
        check.field(ui->cmbVideoQuality_ToLanVoipClient,
                    w.Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient() !=
                        d.Get_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient());
        check.field(ui->cmbVideoQuality_ToWanVoipClient,
                    w.Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient() !=
                        d.Get_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient());
    }
    check.field(ui->cmbRingToneVolume, w.Get_DoorPanelCommonSettings__RingtoneVolume() !=
                                           d.Get_DoorPanelCommonSettings__RingtoneVolume());
    check.field(ui->cmbMicrophoneGain, w.Get_DoorPanelCommonSettings__MicrophoneGain() !=
                                           d.Get_DoorPanelCommonSettings__MicrophoneGain());
    check.field(ui->cmbLoudspeakerGain, w.Get_DoorPanelCommonSettings__LoudspeakerGain() !=
                                            d.Get_DoorPanelCommonSettings__LoudspeakerGain());
    // The two check box values count as differences without a control being passed along, unlike
    // the combo fields.
    check.difference(w.Get_DoorPanelCommonSettings__NoiseAttenuation() !=
                     d.Get_DoorPanelCommonSettings__NoiseAttenuation());
    check.difference(w.Get_DoorPanelCommonSettings__VoiceAnnunciations() !=
                     d.Get_DoorPanelCommonSettings__VoiceAnnunciations());
    check.field(ui->cmbRelay1_VoiceAnnunciations_Message,
                w.Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx() !=
                    d.Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay1_MessageIdx());
    check.field(ui->cmbRelay2_VoiceAnnunciations_Message,
                w.Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx() !=
                    d.Get_DoorPanelCommonSettings__VoiceAnnunciations_Relay2_MessageIdx());
    // Compared only for the model whose language combo is shown; otherwise a difference in this
    // field would be reported with no visible control to explain it.
    if (m_deviceLanguage)
        check.field(ui->cmbSystemLanguage, w.Get_DoorPanelCommonSettings__DeviceLanguageIdx() !=
                                               d.Get_DoorPanelCommonSettings__DeviceLanguageIdx());
    check.field(ui->cmbVoiceAnnunciationsLanguage,
                w.Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx() !=
                    d.Get_DoorPanelCommonSettings__VoiceAnnunciations_LanguageIdx());
    // Emitted on every completed comparison, also when the outcome is the same as before, so the
    // host also hears when the last difference has gone.
    emit EepromDoorPanel__CommonParametersChanged(check.changed(), check.valid());
}
