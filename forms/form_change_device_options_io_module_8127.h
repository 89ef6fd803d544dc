#pragma once

#include "devicemodel/eeprom_io_module_8127.h"
#include "forms/optiondialogframe.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <array>
#include <cstdint>

namespace Ui {
class form_change_device_options_io_module_8127;
}
class widget_action_settings;
class widget_advanced_network_settings;
class widget_device_input_settings;
class widget_device_output_settings;
class widget_http_server_settings;
class widget_ringtone_repeater_settings;
class widget_skyhold_settings;
class widget_tz_cloud_settings;

// Option dialog of the input/output module 8127: ringtone repeater, the two inputs with the action
// each runs when it turns on (kept in the image), the two outputs, the web server, Skyhold, and the
// advanced network and cloud link. INPUTS needs firmware 1.2, HTTP and SKYHOLD 1.1.
class form_change_device_options_io_module_8127 : public OptionDialogFrame
{
    Q_OBJECT

public:
    form_change_device_options_io_module_8127(QWidget* parent, widget_options_base* base);
    ~form_change_device_options_io_module_8127() override;

signals:
    void TrigRemoteRelay(unsigned short DeviceID, QString DeviceIP, uint32_t RelayNumber);
    void StartUnlinkDeviceFromNorvaCloud(unsigned short DeviceID);

public slots:
    void OnShow_Module_8127_OptionsForm(unsigned short DeviceID, QByteArray IpAddress, QString IpAddress_Str,
                                        QByteArray Eeprom);
    void on_tabWidget_currentChanged(int index);
    void OnWrite_EepromAndFiles_Esit(unsigned short DeviceID, bool ok);
    void OnTrigRemoteRelay(uint32_t output);
    void OnEepromSection__IN1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN2_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN1_StatusChangedToOn_AllState_ActionParametersChanged(bool changed, bool valid);
    void OnEepromSection__IN2_StatusChangedToOn_AllState_ActionParametersChanged(bool changed, bool valid);
    void OnEepromSection__OUT1_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__OUT2_ParametersChanged(bool changed, bool valid);
    void OnEepromSection__AdvancedNetworkParametersChanged(bool changed, bool valid);
    void OnEepromSection__RingtoneRepeaterParametersChanged(bool changed, bool valid);
    void OnEepromSection__HttpServerParametersChanged(bool changed, bool valid);
    void OnEepromSection__SkyholdParametersChanged(bool changed, bool valid);
    void OnOperation__UnlinkDeviceFromNorvaCloud__Finished(unsigned short id, bool ok, QString text,
                                                            QByteArray image, QByteArrayList files);
    void ValidateAllDeviceParameters__AndEnableApplyChangesButton() override;

protected:
    void closing() override;
    void baseParametersChanged() override;

private:
    // The section pairs besides the base panel's, which the frame keeps.
    enum Section { Mqtt, In1, In2, In1Action, In2Action, Out1, Out2, AdvancedNetwork, Ringtone, Http, Skyhold, Count };
    struct Pair
    {
        bool changed = false;
        bool valid = true;
    };

    void LoadDeviceParameters(unsigned short id, const QByteArray& ip4, const QString& ipText, const QByteArray& image);
    void loadSectionPanels(bool reconnect);
    void loadInputActions(bool clearAndFill);
    void fillMqttGroup();
    void sectionChanged(Section section, bool changed, bool valid, const char* debugLine);
    void passOutputNamesToSkyhold();
    bool firmwareAtLeast(unsigned char major, unsigned char minor, unsigned char patch, bool comparePatch) const;

    Ui::form_change_device_options_io_module_8127* ui;
    Eeprom_IO_Module_8127 m_device;
    Eeprom_IO_Module_8127 m_local;
    std::array<Pair, Count> m_pairs;
    bool m_inputsSupported = false;
    bool m_httpRequestSupported = false;

    widget_device_input_settings* m_in1 = nullptr;
    widget_device_input_settings* m_in2 = nullptr;
    widget_device_output_settings* m_out1 = nullptr;
    widget_device_output_settings* m_out2 = nullptr;
    widget_tz_cloud_settings* m_cloud = nullptr;
    widget_advanced_network_settings* m_advancedNetwork = nullptr;
    widget_ringtone_repeater_settings* m_ringtone = nullptr;
    widget_http_server_settings* m_http = nullptr;
    widget_skyhold_settings* m_skyhold = nullptr;
    widget_action_settings* m_in1Action = nullptr;
    widget_action_settings* m_in2Action = nullptr;
};
