#pragma once

#include <QString>
#include <QWidget>

class NorvaDevices;
class OutdoorPanelCallButtons;
class widget_door_panel_cascade_settings;
class widget_door_panel_sip_call_settings;

namespace Ui {
class CallButtonEditor;
}

// The BUTTONS tab of the panels 8101, 8107 and 8109: the chosen button's list of called devices,
// the devices that may still be added, its cascade switch and panel, its SIP call and the identify
// function (a press on the real panel selects its button). Edits go straight into the dialog's
// edited image; the dialog runs its own-fields check on OwnFieldsEdited, tracks the cascade panel's
// report as a section of its own and sets its width on WidthWanted.
class CallButtonEditor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int InternalButton1 = 40;

    struct Setup
    {
        OutdoorPanelCallButtons* edited = nullptr;
        OutdoorPanelCallButtons* device = nullptr;
        NorvaDevices* devices = nullptr;
        bool offline = false;
        unsigned short deviceId = 0;
        bool sipClientEnabled = false;
        bool directIpCallAllowed = false;
        bool cascadeSupported = false;  // the cascade panel's flag A
        bool advancedSupported = false; // the cascade panel's flag B
        bool cascadeSwitchUsable = true; // false: a press on the switch is refused (old firmware)
    };

    explicit CallButtonEditor(QWidget* parent = nullptr);
    ~CallButtonEditor() override;

    // Loads the tab for a shown device and selects "BUTTON INT. 1"; identify mode ends.
    void Load(const Setup& setup);
    // After a successful write: the cascade panel again, for the chosen button.
    void ReloadCascade();
    // The SIP client of the edited image was switched: the chosen button's SIP call is shown again.
    void SipClientSwitched(bool enabled);
    bool cascadeChecked() const;
    int chosenButton() const;
    widget_door_panel_cascade_settings* cascadePanel() const { return m_cascade; }

signals:
    void OwnFieldsEdited();
    void WidthWanted(bool wide);

public slots:
    void OnCmbChooseButtonCurrentIndexChanged(int index);
    void on_btnAddIntercomToButton_clicked();
    void OnBtnDeleteRemoteDeviceFromButtonClicked(int deviceId);
    void OnCheckBox_EnableCascade_Clicked(bool);
    void OnButtonOrApt__SipCall_ParametersChanged(unsigned char callType, QString text);
    void on_btnIdentifyButton_clicked();
    void OnOutdoorPanelButtonPressed(unsigned short deviceId, unsigned short button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillPanelButtonComboBox();
    void FillIntercomsAvailableToAddComboBox(int button);
    void appendRow(const QString& label, unsigned short id);
    void showSipCall(int button);
    unsigned char* editedCascade() const;
    unsigned char* deviceCascade() const;

    Ui::CallButtonEditor* ui;
    widget_door_panel_cascade_settings* m_cascade = nullptr;
    widget_door_panel_sip_call_settings* m_sipCall = nullptr;
    Setup m_setup;
    bool m_identifyMode = false;
};
