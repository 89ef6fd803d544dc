#pragma once

#include "devicemodel/eeprom_audio_intercom.h"
#include "forms/intercomdialogframe.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Ui {
class form_change_device_options_audio_intercom;
}
class ComboField;

// Option dialog of the audio intercom 8118: audio, privacy time and admin password of its own,
// the ringtone repeater, the two inputs, SIP with DTMF, advanced network and cloud link, and the
// fourteen action slots (door key, buttons 1 to 4, inputs) that the device keeps as files.
class form_change_device_options_audio_intercom : public IntercomDialogFrame
{
    Q_OBJECT

public:
    form_change_device_options_audio_intercom(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_audio_intercom() override;

public slots:
    void OnShow_AudioIntercom_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                          QByteArray Eeprom);
    void OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void OnCheckBoxParameter_Changed(bool checked);
    void OnTextBoxParameter_TextEdited(QString text);
    void OnRadioButton_Clicked();
    void on_tabWidget_currentChanged(int index);

protected:
    eeprom__base& localImage() override { return m_local; }
    eeprom__base& deviceImage() override { return m_device; }
    eeprom__section_sip_settings& localSip() override { return m_local; }
    void LoadDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText,
                              const QByteArray& image) override;
    void ownFieldsEdited() override { ValidateIntercomParameters(); }
    const char* className() const override { return "form_change_device_options_audio_intercom"; }

private:
    void loadOwnFields();
    void ValidateIntercomParameters();

    Ui::form_change_device_options_audio_intercom* ui;
    Eeprom_Audio_Intercom m_device;
    Eeprom_Audio_Intercom m_local;
};
