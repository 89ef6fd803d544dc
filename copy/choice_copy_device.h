#pragma once

#include <QMetaType>

// What the settings copy takes from the source device: 103 one-byte flags in nine model groups,
// one group after the other without gaps. The copy wizard fills every group from the same check
// boxes; the copy procedure reads only the group of the source's model. A default value has every
// flag off. The wizard names this type form_copy_device_setting::CHOICE_COPY_DEVICE; it lives here
// so that the network layer can take it without the wizard's widgets.
struct CHOICE_COPY_DEVICE
{
    struct PDC_8107
    {
        bool Buttons = false;
        bool IO = false;
        bool SIPSettings = false;
        bool HTTP = false;
        bool RTSP = false;
        bool Users = false;
        bool RFID = false;
        bool VideoQuality = false;
        bool Levels = false;
        bool CameraSettings = false;
        bool Echo = false;
        bool Others = false;
        bool OutcomingCall = false;
    };
    struct PDC_8109
    {
        bool Buttons = false;
        bool IO = false;
        bool SIPSettings = false;
        bool HTTP = false;
        bool RTSP = false;
        bool Users = false;
        bool RFID = false;
        bool VideoQuality = false;
        bool Levels = false;
        bool CameraSettings = false;
        bool Echo = false;
        bool Others = false;
        bool Wiegand = false;
        bool OutcomingCall = false;
    };
    struct PDC_8101
    {
        bool Buttons = false;
        bool IO = false;
        bool SIPSettings = false;
        bool HTTP = false;
        bool Users = false;
        bool RFID = false;
        bool Levels = false;
        bool Echo = false;
        bool Others = false;
        bool Wiegand = false;
        bool OutcomingCall = false;
    };
    // 8102V and 8106V
    struct PDC_KEYPAD
    {
        bool Apt = false;
        bool Users = false;
        bool Codes = false;
        bool RFID = false;
        bool IO = false;
        bool SIPSettings = false;
        bool HTTP = false;
        bool RTSP = false;
        bool VideoQuality = false;
        bool Levels = false;
        bool CameraSettings = false;
        bool HomeScreen = false;
        bool Echo = false;
        bool Others = false;
        bool Wiegand = false;
        bool OutcomingCall = false;
    };
    // 8113, 8114, 8115 and 8117
    struct INTERCOM
    {
        bool Service = false;
        bool Buttons = false;
        bool IO = false;
        bool Ringtone = false;
        bool AudioSettings = false;
        bool Intercoms = false;
        bool Others = false;
        bool Cameras = false;
        bool SIPSettings = false;
        bool WebService = false;
        bool ThermostatHeating = false;
        bool ThermostatCooling = false;
    };
    struct INTERCOM_8116
    {
        bool Service = false;
        bool Buttons = false;
        bool IO = false;
        bool Ringtone = false;
        bool AudioSettings = false;
        bool Others = false;
        bool Cameras = false;
        bool WebService = false;
        bool ThermostatHeating = false;
        bool ThermostatCooling = false;
    };
    struct AUDIO_INTERCOM_8118
    {
        bool Buttons = false;
        bool IO = false;
        bool Ringtone = false;
        bool SIPSettings = false;
        bool AudioSettings = false;
        bool Others = false;
    };
    // Never read: the wizard does not offer the input/output module.
    struct IO_MODULE_8127
    {
        bool IO = false;
        bool Spare1 = false;
        bool HTTP = false;
        bool Ringtone = false;
        bool Spare2 = false;
    };

    PDC_8107 pdc_8107;
    PDC_8109 pdc_8109;
    PDC_8101 pdc_8101;
    PDC_KEYPAD pdc_8102v;
    PDC_KEYPAD pdc_8106v;
    INTERCOM intercom;
    INTERCOM_8116 intercom_8116;
    AUDIO_INTERCOM_8118 audio_intercom_8118;
    IO_MODULE_8127 io_module_8127;
};

static_assert(sizeof(CHOICE_COPY_DEVICE) == 103, "the copy options are 103 one-byte flags without gaps");

Q_DECLARE_METATYPE(CHOICE_COPY_DEVICE)
