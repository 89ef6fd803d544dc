#include "copyrules.h"

#include "copyrules_sections.h"

#include "devicemodel/eeprom__base.h"
#include "devicemodel/eeprom_ip_interface_8128.h"

#include <QCoreApplication>

#include <cstring>

namespace CopyRules {

Family familyOf(unsigned short modelId)
{
    switch (modelId) {
    case 16:
        return Family::Pdc8107;
    case 17:
    case 19:
    case 21:
        return Family::Intercom;
    case 18:
        return Family::Pdc8102;
    case 22:
        return Family::AudioIntercom8118;
    case 23:
        return Family::IpInterface8128;
    case 24:
        return Family::Intercom8117;
    case 25:
        return Family::Pdc8109;
    case 26:
        return Family::Pdc8106;
    case 27:
        return Family::Intercom8116;
    case 28:
        return Family::Pdc8101;
    default:
        return Family::None;
    }
}

bool isOutdoorPanel(Family family)
{
    return family == Family::Pdc8107 || family == Family::Pdc8109 || family == Family::Pdc8101 ||
           family == Family::Pdc8102 || family == Family::Pdc8106;
}

bool isIntercom(Family family)
{
    return family == Family::Intercom || family == Family::Intercom8116 || family == Family::Intercom8117 ||
           family == Family::AudioIntercom8118;
}

namespace {

// The flags that the groups of the panels with call buttons (8107, 8109, 8101) all have.
template <typename Group> Flags callButtonPanelFlags(const Group& g)
{
    Flags f;
    f.Buttons = g.Buttons;
    f.IO = g.IO;
    f.SIPSettings = g.SIPSettings;
    f.HTTP = g.HTTP;
    f.Users = g.Users;
    f.RFID = g.RFID;
    f.Levels = g.Levels;
    f.Others = g.Others;
    f.OutcomingCall = g.OutcomingCall;
    return f;
}

// The camera and streaming flags of the 8107 and 8109.
template <typename Group> void takeVideoFlags(Flags* f, const Group& g)
{
    f->RTSP = g.RTSP;
    f->VideoQuality = g.VideoQuality;
    f->CameraSettings = g.CameraSettings;
}

Flags keypadFlags(const CHOICE_COPY_DEVICE::PDC_KEYPAD& g)
{
    Flags f;
    f.Apt = g.Apt;
    f.Users = g.Users;
    f.Codes = g.Codes;
    f.RFID = g.RFID;
    f.IO = g.IO;
    f.SIPSettings = g.SIPSettings;
    f.HTTP = g.HTTP;
    f.HomeScreen = g.HomeScreen;
    f.Others = g.Others;
    f.Wiegand = g.Wiegand;
    f.OutcomingCall = g.OutcomingCall;
    f.Levels = g.Levels;
    takeVideoFlags(&f, g);
    return f;
}

// The flags that the groups of the video intercoms (8113 to 8117) both have.
template <typename Group> Flags videoIntercomFlags(const Group& g)
{
    Flags f;
    f.Service = g.Service;
    f.Buttons = g.Buttons;
    f.IO = g.IO;
    f.Ringtone = g.Ringtone;
    f.AudioSettings = g.AudioSettings;
    f.Others = g.Others;
    f.Cameras = g.Cameras;
    f.WebService = g.WebService;
    f.ThermostatHeating = g.ThermostatHeating;
    f.ThermostatCooling = g.ThermostatCooling;
    return f;
}

// Each family's share of the progress, per target: (flag set, steps, milliseconds) rows.
struct EstimateRow
{
    bool set;
    uint32_t steps;
    uint32_t milliseconds;
};

Estimate sum(std::initializer_list<EstimateRow> rows)
{
    Estimate e;
    for (const EstimateRow& r : rows) {
        if (r.set) {
            e.steps += r.steps;
            e.milliseconds += r.milliseconds;
        }
    }
    return e;
}

} // namespace

Flags flagsOf(Family family, const CHOICE_COPY_DEVICE& options)
{
    Flags f;
    switch (family) {
    case Family::Pdc8107:
        f = callButtonPanelFlags(options.pdc_8107);
        takeVideoFlags(&f, options.pdc_8107);
        break;
    case Family::Pdc8109:
        f = callButtonPanelFlags(options.pdc_8109);
        takeVideoFlags(&f, options.pdc_8109);
        f.Wiegand = options.pdc_8109.Wiegand;
        break;
    case Family::Pdc8101:
        f = callButtonPanelFlags(options.pdc_8101);
        f.Wiegand = options.pdc_8101.Wiegand;
        break;
    case Family::Pdc8102:
        f = keypadFlags(options.pdc_8102v);
        break;
    case Family::Pdc8106:
        f = keypadFlags(options.pdc_8106v);
        break;
    case Family::Intercom:
    case Family::Intercom8117:
        f = videoIntercomFlags(options.intercom);
        f.Intercoms = options.intercom.Intercoms;
        f.SIPSettings = options.intercom.SIPSettings;
        break;
    case Family::Intercom8116:
        f = videoIntercomFlags(options.intercom_8116);
        break;
    case Family::AudioIntercom8118: {
        const auto& g = options.audio_intercom_8118;
        f.Buttons = g.Buttons;
        f.IO = g.IO;
        f.Ringtone = g.Ringtone;
        f.SIPSettings = g.SIPSettings;
        f.AudioSettings = g.AudioSettings;
        f.Others = g.Others;
        break;
    }
    case Family::IpInterface8128:
    case Family::None:
        break;
    }
    return f;
}

Estimate estimatePerTarget(Family family, const CHOICE_COPY_DEVICE& options)
{
    const Flags f = flagsOf(family, options);
    switch (family) {
    case Family::Pdc8107:
        return sum({{f.RFID, 1, 750},
                    {f.Users, 1, 750},
                    {f.RTSP || f.SIPSettings || f.Buttons || f.HTTP || f.OutcomingCall, 1, 750},
                    {f.IO, 4, 0}});
    case Family::Pdc8109:
        return sum({{f.RFID, 1, 1200},
                    {f.Users, 1, 1200},
                    {f.RTSP || f.SIPSettings || f.Buttons || f.HTTP || f.Wiegand || f.OutcomingCall, 1, 1200},
                    {f.IO, 4, 0}});
    case Family::Pdc8101:
        return sum({{f.RFID, 1, 1200},
                    {f.Users, 1, 1200},
                    {f.SIPSettings || f.Buttons || f.HTTP || f.OutcomingCall || f.Wiegand, 1, 1200},
                    {f.IO, 4, 0}});
    case Family::Pdc8102:
    case Family::Pdc8106:
        return sum({{f.Apt, 2, 7776},
                    {f.IO, 4, 3888},
                    {f.Codes, 1, 3888},
                    {f.HTTP, 1, 3888},
                    {f.RFID, 1, 3888},
                    {f.RTSP, 1, 3888},
                    {f.SIPSettings, 1, 3888},
                    {f.Users, 1, 3888},
                    {f.Wiegand, 1, 3888},
                    {f.OutcomingCall, 1, 3888}});
    case Family::Intercom:
        return sum({{f.Buttons, 9, 7650},
                    {!f.Buttons, 1, 850},
                    {f.IO, 5, 4250},
                    {f.Ringtone || f.Service, 1, 850},
                    {f.SIPSettings, 1, 850}});
    case Family::Intercom8116:
        return sum({{f.Buttons, 9, 3600},
                    {!f.Buttons, 1, 400},
                    {f.IO, 5, 2000},
                    {f.Ringtone || f.Service, 1, 400},
                    {f.ThermostatCooling, 1, 400},
                    {f.ThermostatHeating, 1, 400}});
    case Family::Intercom8117:
        return sum({{f.Buttons, 9, 3600},
                    {!f.Buttons, 1, 400},
                    {f.IO, 5, 2000},
                    {f.Ringtone || f.Service, 1, 400},
                    {f.SIPSettings, 1, 400},
                    {f.ThermostatCooling, 1, 400},
                    {f.ThermostatHeating, 1, 400}});
    case Family::AudioIntercom8118:
        return sum({{f.Buttons, 11, 6600},
                    {!f.Buttons, 1, 600},
                    {f.IO, 4, 2400},
                    {f.Ringtone || f.SIPSettings, 1, 600}});
    case Family::IpInterface8128:
    case Family::None:
        break;
    }
    return Estimate();
}

Plan planCopy(Family family, const Input& input)
{
    if (isOutdoorPanel(family))
        return planOutdoorPanel(family, input);
    if (isIntercom(family))
        return planIntercom(family, input);
    if (family == Family::IpInterface8128)
        return planIpInterface(input);
    Plan plan;
    plan.error = QCoreApplication::translate("CopyRules", "This model has no settings to copy.");
    return plan;
}

QStringList sourceFilesFor(Family family, const CHOICE_COPY_DEVICE& options, const QByteArray& targetImage)
{
    if (!isIntercom(family))
        return QStringList();
    return intercomSourceFiles(family, flagsOf(family, options), Firmware::of(targetImage));
}

Plan planIpInterface(const Input& input)
{
    Plan plan;
    Eeprom_Ip_Interface_8128 source;
    Eeprom_Ip_Interface_8128 target;
    if (!loadImage(source, input.sourceImage) || !loadImage(target, input.targetImage)) {
        plan.error =
            QCoreApplication::translate("CopyRules", "A settings image has not the size of its model.");
        return plan;
    }
    // Everything of the source but the target's identity: its ID, description, IP address and the
    // fields the device writes itself (type, model, firmware version, factory area).
    source.Set_BaseSettings__Id(input.targetId);
    unsigned char description[eeprom__base::DescriptionSize];
    target.Get_BaseSettings__Description(description);
    source.Set_BaseSettings__Description(description);
    unsigned char ip[4];
    target.Get_BaseSettings__IpAddress(ip);
    source.Set_BaseSettings__IpAddress(ip);
    source.Set_BaseSettings__MacAddress(target.Get_FactoryAreaPointer());
    for (uint32_t offset : {eeprom__base::OffsetTypeOfDevice, eeprom__base::OffsetModelId,
                            eeprom__base::OffsetModelId + 1, eeprom__base::OffsetFirmwareVersion,
                            eeprom__base::OffsetFirmwareVersion + 1, eeprom__base::OffsetFirmwareVersion + 2})
        source.Set_ByteOnEEPROM(offset, target.Get_ByteFromEEPROM(offset));
    std::memcpy(source.Get_FactoryAreaPointer(), target.Get_FactoryAreaPointer(),
                eeprom__base::FactoryAreaSize);
    plan.targetImage = imageBytes(source);
    plan.bytesToWrite = Eeprom_Ip_Interface_8128::ImageSize;
    return plan;
}

} // namespace CopyRules
