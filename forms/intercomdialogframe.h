#pragma once

#include "forms/optiondialogframe.h"
#include "panels/combofield.h"
#include "registry/norvadevice_filemanager.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class eeprom__base;
class eeprom__section_sip_settings;
class widget_action_settings;
class widget_advanced_network_settings;
class widget_device_input_settings;
class widget_ringtone_repeater_settings;
class widget_sip_settings_base;
class widget_sip_settings_codec;
class widget_sip_settings_dtmf;
class widget_tz_cloud_settings;

// What the option dialogs of the intercoms share on top of the option dialog frame: the pairs of
// (changed, valid) of their sections and the Apply rule that also weighs the files and the SIP
// client's gateway and DNS needs, the common panels, the action slots kept as device files (read
// on demand, loaded when they arrive, disabled with their input), and the cloud unlink result.
// A model's dialog gives its form, its images and offsets, its own fields and its extra editors.
class IntercomDialogFrame : public OptionDialogFrame
{
    Q_OBJECT

public:
    IntercomDialogFrame(QWidget* parent, widget_options_base* base);
    ~IntercomDialogFrame() override;

signals:
    void StartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID);
    void ReadFileFromDevice(unsigned short DeviceID, QString FileName, bool bShowProgressDialog,
                            unsigned char WindowID);

public slots:
    void OnEepromSection__AdvancedNetworkParametersChanged(bool changed, bool valid);
    void OnEepromSection__RingtoneRepeaterParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN2_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__OUT1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__OUT2_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__SipParametersChanged(bool changed, bool valid);
    void OnEepromSection__DtmfParametersChanged(bool changed, bool valid);
    void OnEepromSection__SipCodecParametersChanged(bool changed, bool valid);
    void OnFileChanged(QString fileName);
    void OnFileReadedFromDevice(unsigned short DeviceID, QString FileName, bool ok, QByteArray data);
    void OnInputActionSettings_SetEnabled(uint32_t input, bool enabled);
    void OnOperation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short id, bool ok, QString text,
                                                            QByteArray image, QByteArrayList files);
    void ValidateAllDeviceParameters__AndEnableApplyChangesButton() override;

protected:
    enum Section { OwnFields, AdvancedNetwork, Ringtone, Out1, Out2, In1, In2, Sip, Dtmf, Codec, SectionCount };
    struct Pair
    {
        bool changed = false;
        bool valid = true;
    };
    // One action slot kept as a device file: its editor, its state's list, the input it belongs to.
    struct ActionSlot
    {
        QString file;
        widget_action_settings* editor = nullptr;
        bool standby = true;
        int input = 0; // 1 or 2 for the slots an input runs
    };
    // Where the common panels and the frame's labels sit in the model's form.
    struct FormParts
    {
        QTabWidget* tabs = nullptr;
        QWidget* baseArea = nullptr;
        QLabel* gatewayOrDnsWarnings = nullptr;
        QWidget* cloudArea = nullptr;
        QWidget* advancedNetworkArea = nullptr;
        QWidget* ringtoneArea = nullptr;
        QWidget* in1Area = nullptr;
        QWidget* in2Area = nullptr;
        QWidget* sipArea = nullptr;
        QWidget* dtmfArea = nullptr;
        QWidget* codecArea = nullptr;
        QList<QWidget*> in1ActionGroups;
        QList<QWidget*> in2ActionGroups;
    };
    // Image facts of the model.
    struct Layout
    {
        uint32_t imageSize = 0;
        uint32_t cloudOffset = 0;
        uint32_t advancedNetworkOffset = 0;
        uint32_t ringtoneOffset = 0;
        uint32_t in1Offset = 0;
        uint32_t in2Offset = 0;
        uint32_t sipOffset = 0;
        uint32_t dtmfOffset = 0;
        uint32_t codecOffset = 0; // 0: the model has no codec section
    };
    // The capability flags of the SIP page and the action editors, worked out at each load.
    struct SipFlags
    {
        bool serverOptional = false;
        bool registrationSwitchable = false;
        bool mediaPreview = false;
        bool sipDirectCall = false;
        bool httpRequest = false;
    };

    // After setupUi in the model's constructor: places the action editors and styles the labels.
    void finishFrame(const FormParts& parts, const Layout& layout, std::vector<ActionSlot> actionSlots);
    // The parts every intercom form names alike.
    template <class Form>
    static FormParts partsOf(Form* ui);
    // An action editor of this dialog put into its container at once.
    ActionSlot actionSlot(const char* file, QWidget* area, bool standby, int input);
    // Rings, ringtone and privacy time, bound to the edited image (whose accessors the intercoms
    // name alike); each pick runs ownFieldsEdited().
    template <class Image>
    void bindAudioCombos(Image* edited, QComboBox* rings, QComboBox* ringTone, QComboBox* privacy,
                         bool translatedRingTones);
    virtual void ownFieldsEdited() = 0;
    // The admin password goes into the edited image only with its four digits; until then the
    // warning shows and the image keeps the last valid one.
    template <class Image>
    static void takeAdminPassword(Image* edited, const QLineEdit* edit, QLabel* warning);

    virtual eeprom__base& localImage() = 0;
    virtual eeprom__base& deviceImage() = 0;
    virtual eeprom__section_sip_settings& localSip() = 0;
    virtual void LoadDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText,
                                      const QByteArray& image) = 0;
    // Files of the model's other editors (address books), and the load of one of them.
    virtual QStringList otherFiles() const { return {}; }
    virtual void loadOtherFileEditor(const QString& fileName) { Q_UNUSED(fileName); }
    virtual const char* className() const = 0;
    // OUT1 or OUT2 changed (the thermostat books of some models follow the output names).
    virtual void outputsChanged() {}

    // The show slot: an image of the model's size is loaded, then the dialog is shown and placed.
    void showDevice(unsigned short id, const QByteArray& ip4, const QString& ipText, const QByteArray& image);
    // Load steps shared by the models, in the order the loads run them.
    void beginLoad(unsigned short id, const QByteArray& ip4, const QString& ipText, const QByteArray& image);
    void loadCloudPanel();
    void loadAdvancedNetworkPanel();
    void loadRingtonePanel();
    void loadInputPanels(bool placeAndEnableGroups);
    void clearActionSlots(int input);    // 0: the button slots, 1 or 2: that input's slots
    void requestActionFiles(const QStringList& order);
    void loadSipPanels(bool place);
    void passActionFlags();
    // After a successful write: pairs reset, files equal, panels and file editors reloaded.
    void reloadAfterWrite();
    void reloadActionEditorsFromFiles();
    void loadActionEditorFromFile(const ActionSlot& slot);
    void setPair(Section section, bool changed, bool valid) { m_pairs[section] = Pair{changed, valid}; }
    const Pair& pair(Section section) const { return m_pairs[section]; }
    bool firmwareAtLeast(unsigned char major, unsigned char minor, unsigned char patch, bool comparePatch) const;

    // Own fields shared by the intercoms.
    static void fillRingsCombo(QComboBox* combo);
    static void fillRingToneCombo(QComboBox* combo, bool translated);
    static void fillPrivacyTimeCombo(QComboBox* combo);
    // Digits only, at most four, never shown in the clear.
    static void setUpAdminPassword(QLineEdit* edit);

    FormParts m_parts;
    Layout m_layout;
    SipFlags m_flags;
    std::vector<ActionSlot> m_slots;
    widget_tz_cloud_settings* m_cloud = nullptr;
    widget_advanced_network_settings* m_advancedNetwork = nullptr;
    widget_ringtone_repeater_settings* m_ringtone = nullptr;
    widget_device_input_settings* m_in1 = nullptr;
    widget_device_input_settings* m_in2 = nullptr;
    widget_sip_settings_base* m_sip = nullptr;
    widget_sip_settings_dtmf* m_dtmf = nullptr;
    widget_sip_settings_codec* m_codec = nullptr;
    ComboField* m_rings = nullptr;
    ComboField* m_ringTone = nullptr;
    ComboField* m_privacy = nullptr;

protected:
    void closing() override;

private:
    void sectionChanged(Section section, bool changed, bool valid, const char* debugLine);
    void disableInputAction(const ActionSlot& slot);
    const ActionSlot* slotOfFile(const QString& fileName) const;

    std::array<Pair, SectionCount> m_pairs;
};

template <class Form>
IntercomDialogFrame::FormParts IntercomDialogFrame::partsOf(Form* ui)
{
    FormParts parts;
    parts.tabs = ui->tabWidget;
    parts.baseArea = ui->widgetOptionsBase;
    parts.gatewayOrDnsWarnings = ui->lblGatewayOrDnsWarnings;
    parts.cloudArea = ui->widgetNorvaCloudSettings;
    parts.advancedNetworkArea = ui->widgetAdvancedNetworkSettings;
    parts.ringtoneArea = ui->widgetRingtoneRepeaterSettings;
    parts.in1Area = ui->widgetIN1Settings;
    parts.in2Area = ui->widgetIN2Settings;
    parts.sipArea = ui->widgetSipSettingsBase;
    parts.dtmfArea = ui->widgetSipSettingsDtmf;
    parts.codecArea = ui->widgetSipSettingsCodec;
    parts.in1ActionGroups = {ui->groupBox_IN1_StatusChangedToOn_StandbyState_Action_Settings,
                             ui->groupBox_IN1_StatusChangedToOn_ConversationAndRingingState_Action_Settings};
    parts.in2ActionGroups = {ui->groupBox_IN2_StatusChangedToOn_StandbyState_Action_Settings,
                             ui->groupBox_IN2_StatusChangedToOn_ConversationAndRingingState_Action_Settings};
    return parts;
}

template <class Image>
void IntercomDialogFrame::bindAudioCombos(Image* edited, QComboBox* rings, QComboBox* ringTone, QComboBox* privacy,
                                          bool translatedRingTones)
{
    fillRingsCombo(rings);
    fillRingToneCombo(ringTone, translatedRingTones);
    fillPrivacyTimeCombo(privacy);
    m_rings = new ComboField(rings, [edited] { return int(edited->Get_NumberOfRings()); },
                             [edited](int v) { edited->Set_NumberOfRings(static_cast<unsigned char>(v)); }, this);
    m_ringTone = new ComboField(ringTone, [edited] { return int(edited->Get_RingMelodyIndex()); },
                                [edited](int v) { edited->Set_RingMelodyIndex(static_cast<unsigned char>(v)); }, this);
    m_privacy = new ComboField(privacy, [edited] { return int(edited->Get_PrivacyModeTime()); },
                               [edited](int v) { edited->Set_PrivacyModeTime(uint32_t(v)); }, this);
    for (ComboField* field : {m_rings, m_ringTone, m_privacy})
        connect(field, &ComboField::edited, this, [this] { ownFieldsEdited(); });
}

template <class Image>
void IntercomDialogFrame::takeAdminPassword(Image* edited, const QLineEdit* edit, QLabel* warning)
{
    const QString password = edit->text();
    if (password.size() < 4) {
        warning->show();
        return;
    }
    edited->Set_AdminPassword(password);
    warning->hide();
}
