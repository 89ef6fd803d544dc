#pragma once

#include "devicemodel/eeprom_intercom.h"
#include "forms/intercomdialogframe.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Ui {
class form_change_device_options_intercom;
}
class ComboField;
class FirmwareGates;
class widget_address_book;
class widget_device_output_settings;

// Option dialog of the video intercoms 8113, 8114 and 8115 (model IDs 17, 19, 21): audio,
// language, UI style, privacy time and admin password of its own, the ringtone repeater, inputs,
// outputs with their relay test, SIP with DTMF and codecs, three address books read when their tab
// is first shown, twelve action slots kept as files, advanced network and cloud link. On the 8113
// old firmware lacks noise attenuation (before 1.0.5) and language and UI style (before 1.3).
class form_change_device_options_intercom : public IntercomDialogFrame
{
    Q_OBJECT

public:
    form_change_device_options_intercom(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_intercom() override;

signals:
    void TrigRemoteRelay(unsigned short DeviceID, QString DeviceIP, uint32_t RelayNumber);

public slots:
    void OnShow_IntercomOptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                    QByteArray Eeprom);
    void OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void OnTrigRemoteRelay(uint32_t output);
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
    const char* className() const override { return "form_change_device_options_intercom"; }
    QStringList otherFiles() const override;
    void loadOtherFileEditor(const QString& fileName) override;

private:
    enum Feature { NoiseAttenuation, LanguageAndStyle };
    struct Book
    {
        QString file;
        widget_address_book* editor = nullptr;
        QVector<unsigned short> elementTypes;
        int tab = 0;
    };

    void loadAddressBooks();
    void loadAddressBook(const Book& book);
    void loadOutputPanels(bool placePanels);
    void loadOwnFields();
    void ValidateIntercomParameters();
    bool bindingCodeAcceptable() const;

    Ui::form_change_device_options_intercom* ui;
    Eeprom_Intercom m_device;
    Eeprom_Intercom m_local;
    FirmwareGates* m_gates = nullptr;
    ComboField* m_language = nullptr;
    ComboField* m_style = nullptr;
    widget_device_output_settings* m_out1 = nullptr;
    widget_device_output_settings* m_out2 = nullptr;
    QVector<Book> m_books;
    bool m_directIpSip = false; // firmware 2.1: the books offer SIP devices by direct IP
    QString m_loadedBindingCode;
};
