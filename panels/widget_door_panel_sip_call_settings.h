#pragma once

#include <QString>
#include <QWidget>

class FirmwareGates;
class QComboBox;
class QLineEdit;

// Editor of the SIP call made by one call button or one flat: none, a SIP user ID, or a direct
// call to an IP address with an optional port. It holds no image or file: the owner feeds it the
// element with UpdateWidget and stores what ButtonOrApt__SipCall_ParametersChanged reports. While
// the owner's SIP client is off the editor refuses every input with "Requires the SIP client
// enabled"; a direct call the firmware cannot make is refused when chosen.
class widget_door_panel_sip_call_settings : public QWidget
{
    Q_OBJECT

public:
    enum CallType : unsigned char
    {
        NoCall = 0,
        SipId = 1,
        DirectIp = 2
    };
    // The room of a SIP user ID in the devices' address books (and its NUL), and what the box takes.
    static constexpr int SipIdRoom = 30;
    static constexpr int TextMaxLength = 31;

    explicit widget_door_panel_sip_call_settings(QWidget* parent = nullptr);
    ~widget_door_panel_sip_call_settings() override;

    // Shows one element without reporting anything; index -1 hides the editor.
    void UpdateWidget(bool sipClientEnabled, bool directIpCallSupported, int elementIndex,
                      unsigned char callType, const QString& text);

signals:
    void ButtonOrApt__SipCall_ParametersChanged(unsigned char callType, QString text);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int index);
    void OnTextBoxParameterChanged();

private:
    void showType(int index, bool clearText);
    void reportSipId(const QString& text);

    QComboBox* m_type = nullptr;
    QLineEdit* m_text = nullptr;
    FirmwareGates* m_gates = nullptr;
    bool m_sipClientEnabled = false;
    bool m_directIpCallSupported = false;
    int m_elementIndex = -1;
    unsigned char m_callType = NoCall;
    int m_shownType = NoCall;
};
