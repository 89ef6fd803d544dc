#pragma once

#include <QMetaType>

// What the PDF site report shows of each device model: 83 one-byte flags (1 shows the section,
// 0 leaves it out), in this order. The report dialog fills it, it crosses to the network thread
// by value and the report library reads it as SiteDossier::CHOICE_REPORT. Bytes 8, 18 and 30 are
// spare.
struct choice_report_typedef
{
    static constexpr int Size = 83;

    unsigned char OutdoorPanel8107_Buttons = 0; // 0
    unsigned char OutdoorPanel8107_IO = 0;
    unsigned char OutdoorPanel8107_SIPSettings = 0;
    unsigned char OutdoorPanel8107_HTTP = 0;
    unsigned char OutdoorPanel8107_RTSP = 0;
    unsigned char OutdoorPanel8107_Users = 0;
    unsigned char OutdoorPanel8107_RFID = 0;
    unsigned char OutdoorPanel8107_Other = 0;
    unsigned char Spare8 = 0;
    unsigned char OutdoorPanel8107_OutcomingCall = 0;
    unsigned char OutdoorPanel8102_Apt = 0; // 10
    unsigned char OutdoorPanel8102_Users = 0;
    unsigned char OutdoorPanel8102_Codes = 0;
    unsigned char OutdoorPanel8102_RFID = 0;
    unsigned char OutdoorPanel8102_IO = 0;
    unsigned char OutdoorPanel8102_SIPSettings = 0;
    unsigned char OutdoorPanel8102_HTTP = 0;
    unsigned char OutdoorPanel8102_RTSP = 0;
    unsigned char Spare18 = 0;
    unsigned char OutdoorPanel8102_Other = 0;
    unsigned char OutdoorPanel8102_Wiegand = 0; // 20
    unsigned char OutdoorPanel8102_OutcomingCall = 0;
    unsigned char OutdoorPanel8106_Apt = 0;
    unsigned char OutdoorPanel8106_Users = 0;
    unsigned char OutdoorPanel8106_Codes = 0;
    unsigned char OutdoorPanel8106_RFID = 0;
    unsigned char OutdoorPanel8106_IO = 0;
    unsigned char OutdoorPanel8106_SIPSettings = 0;
    unsigned char OutdoorPanel8106_HTTP = 0;
    unsigned char OutdoorPanel8106_RTSP = 0;
    unsigned char Spare30 = 0; // 30
    unsigned char OutdoorPanel8106_Other = 0;
    unsigned char OutdoorPanel8106_Wiegand = 0;
    unsigned char OutdoorPanel8106_OutcomingCall = 0;
    unsigned char OutdoorPanel8109_Buttons = 0;
    unsigned char OutdoorPanel8109_IO = 0;
    unsigned char OutdoorPanel8109_SIPSettings = 0;
    unsigned char OutdoorPanel8109_HTTP = 0;
    unsigned char OutdoorPanel8109_RTSP = 0;
    unsigned char OutdoorPanel8109_Users = 0;
    unsigned char OutdoorPanel8109_RFID = 0; // 40
    unsigned char OutdoorPanel8109_Other = 0;
    unsigned char OutdoorPanel8109_Wiegand = 0;
    unsigned char OutdoorPanel8109_OutcomingCall = 0;
    unsigned char OutdoorPanel8101_Buttons = 0;
    unsigned char OutdoorPanel8101_IO = 0;
    unsigned char OutdoorPanel8101_SIPSettings = 0;
    unsigned char OutdoorPanel8101_HTTP = 0;
    unsigned char OutdoorPanel8101_Users = 0;
    unsigned char OutdoorPanel8101_RFID = 0;
    unsigned char OutdoorPanel8101_Other = 0; // 50
    unsigned char OutdoorPanel8101_Wiegand = 0;
    unsigned char OutdoorPanel8101_OutcomingCall = 0;
    unsigned char VideoIntercom_Service = 0;
    unsigned char VideoIntercom_Buttons = 0;
    unsigned char VideoIntercom_IO = 0;
    unsigned char VideoIntercom_Ringtone = 0;
    unsigned char VideoIntercom_SIPSettings = 0;
    unsigned char VideoIntercom_Other = 0;
    unsigned char VideoIntercom_Intercoms = 0;
    unsigned char VideoIntercom_Cameras = 0; // 60
    unsigned char VideoIntercom_WebService = 0;
    unsigned char VideoIntercom_Thermostat = 0;
    unsigned char VideoIntercom8116_Service = 0;
    unsigned char VideoIntercom8116_Buttons = 0;
    unsigned char VideoIntercom8116_IO = 0;
    unsigned char VideoIntercom8116_Ringtone = 0;
    unsigned char VideoIntercom8116_Intercoms = 0;
    unsigned char VideoIntercom8116_Other = 0;
    unsigned char VideoIntercom8116_Cameras = 0;
    unsigned char VideoIntercom8116_WebService = 0; // 70
    unsigned char VideoIntercom8116_Thermostat = 0;
    unsigned char AudioIntercom_Buttons = 0;
    unsigned char AudioIntercom_IO = 0;
    unsigned char AudioIntercom_Ringtone = 0;
    unsigned char AudioIntercom_SIPSettings = 0;
    unsigned char AudioIntercom_Other = 0;
    unsigned char RelayModule_Inputs = 0;
    unsigned char RelayModule_Relays = 0;
    unsigned char RelayModule_HTTP = 0;
    unsigned char RelayModule_Ringtone = 0; // 80
    unsigned char RelayModule_Other = 0;
    unsigned char RelayModule_Skyhold = 0;

    // The record as its 83 bytes, in table order.
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
    bool operator==(const choice_report_typedef& other) const;
    bool operator!=(const choice_report_typedef& other) const { return !(*this == other); }
};

static_assert(sizeof(choice_report_typedef) == choice_report_typedef::Size,
              "the report options are 83 bytes, one per flag");

Q_DECLARE_METATYPE(choice_report_typedef)

// Registers the record as "CHOICE_REPORT" for queued signals. Safe to call more than once.
void registerChoiceReportMetaType();
